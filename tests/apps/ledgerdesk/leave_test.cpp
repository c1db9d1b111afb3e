// Leave entered, moved and deleted as an operator does it, on a built
// half-month of the demonstration company: the entry dialog's save follows
// every box typed into, and a day a leave leaves holds its punches again,
// in the time card and in the period summary.
#include "windowfixture.h"

#include "support/datetyping.h"
#include "support/gridtyping.h"

#include "ledgerdesk/mainwindow/emplocate.h"
#include "ledgerdesk/mainwindow/timebillmain.h"
#include "ledgerdesk/timecards/timebilldetail.h"
#include "ledgerdesk/timecards/timebillleave.h"
#include "ledgerdesk/timecards/timebillpayschedule.h"
#include "ledgerdesk/timecards/timecardmodel.h"
#include "ledgerdesk/timecards/timecardsession.h"

#include "dataset/schema/sqlvalue.h"
#include "timeobject/attendance/daystatus.h"
#include "ui/forms/datebox.h"
#include "ui/forms/timebox.h"
#include "ui/language/langman.h"
#include "ui/uiparameters.h"

#include <QtGui/QAction>
#include <QtGui/QStandardItemModel>
#include <QtSql/QSqlQuery>
#include <QtSql/QSqlRecord>
#include <QtTest/QTest>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QTableView>
#include <QtWidgets/QToolBar>
#include <QtWidgets/QToolButton>
#include <gtest/gtest.h>

using namespace kronivo;
using namespace kronivo::engine;
using namespace ledgerdesk;
using kronivo::test::clickAndType;
using kronivo::test::showInFront;
using ledgerdesk::test::saveScreenshot;

namespace {

Ms day(int month, int d)
{
    return toMs(zu::encodeDate(2025, month, d));
}

// The button a toolbar shows for its action, clicked.
void clickToolButton(QToolBar *bar, QAction *action)
{
    auto *button = qobject_cast<QToolButton *>(bar->widgetForAction(action));
    ASSERT_NE(button, nullptr) << action->text().toStdString();
    QTest::mouseClick(button, Qt::LeftButton);
}

// E017 (day production, half-monthly) on 1-15 March 2025, built as the
// unattended build does, in the main window.
class LeaveWindowTest : public ledgerdesk::test::EngineWindowTest {
protected:
    void SetUp() override
    {
        EngineWindowTest::SetUp();
        if (HasFatalFailure())
            return;
        empId = scalar(QStringLiteral("SELECT PK_EMPID FROM HR_EMP WHERE EMPCode = 'E017'")).toInt();
        ASSERT_GT(empId, 0);
        bool found = false;
        ASSERT_TRUE(engine->LoadEmployee(empId, employee, &found) && found);
        scheduleId = scalar(QStringLiteral("SELECT PK_PayRLMScheduleID FROM HR_PAYRLMSCHEDULE WHERE PaymentSchTypeID = ? "
                                           "AND YearOf = 2025 AND ScheduleNo = 5"),
                            {employee.paymentTypeId})
                         .toInt();
        ASSERT_GT(scheduleId, 0);
        ASSERT_TRUE(engine->LoadPayPeriod(scheduleId, period, &found) && found);
        ASSERT_EQ(period.beginDate, day(3, 1));
        ASSERT_TRUE(engine->BuildEmployeePeriod(employee, period, false)) << engine->ErrorString().toStdString();
        builtSummary = summary();
        main.reset(makeForm<TfrmTimeBillMain>(*engine));
        main->SetYear(2025);
        main->frmEmpLocate->LocateChosen(empId);
        main->frmPaySchedule->ChoosePeriod(scheduleId);
        ASSERT_TRUE(cards().IsLoaded()) << cards().ErrorString().toStdString();
        for (const int d : {6, 7, 10}) {
            const int row = cards().RowOf(day(3, d));
            ASSERT_GT(row, 0) << "not the first row";
            built[d] = cards().Card(row);
            ASSERT_EQ(built[d].specWorkFlag, DayStatus::Working) << d << " March was worked";
            ASSERT_TRUE(built[d].in(0).filled() && built[d].out(0).filled()) << d << " March";
        }
        ASSERT_TRUE(showInFront(main.get()));
    }
    void TearDown() override
    {
        main.reset();
        GetLangMan().SetLanguageID(kronivo::ui::kLangThai);
        EngineWindowTest::TearDown();
    }

    TimeCardSession &cards() { return main->Session(); }
    const DayCard &card(int d) { return cards().Card(cards().RowOf(day(3, d))); }
    // The stored period summary, one text a row.
    QStringList summary()
    {
        QSqlQuery rows = db().query(QStringLiteral("SELECT ATTNTypeID, AmountTime, AmountHour, AmountDay FROM HR_EMPATTNSUM "
                                                   "WHERE EmpID = ? AND ScheduleID = ? ORDER BY ATTNTypeID"),
                                    {empId, scheduleId});
        QStringList texts;
        while (rows.next())
            texts << QStringLiteral("%1: %2 %3 %4")
                         .arg(rows.value(0).toInt())
                         .arg(rows.value(1).toDouble())
                         .arg(rows.value(2).toDouble())
                         .arg(rows.value(3).toDouble());
        return texts;
    }
    QVariant storedDay(const char *field, int d)
    {
        return scalar(QStringLiteral("SELECT %1 FROM HR_EMPTIMEBILL WHERE EMPID = ? AND WorkDate = ?").arg(QLatin1String(field)),
                      {empId, toSqlValue(fromMs(day(3, d)), ColumnType::DateTime, db().dialect())});
    }
    DayCard storedCard(int d)
    {
        std::vector<DayCard> stored;
        EXPECT_TRUE(engine->LoadCards(empId, day(3, d), day(3, d), stored)) << engine->ErrorString().toStdString();
        engine->FinishReads();
        return stored.empty() ? DayCard() : stored.front();
    }
    // What the time card grid shows of a day.
    QString shown(int d, int column)
    {
        return main->frmPaySchedule->frmDetail->mdlTimeBill->index(cards().RowOf(day(3, d)), column).data().toString();
    }
    // The day is as the build made it: its status, its times, in the window and stored.
    void expectAsBuilt(int d)
    {
        SCOPED_TRACE(d);
        EXPECT_EQ(card(d).specWorkFlag, built[d].specWorkFlag);
        EXPECT_EQ(card(d).places, built[d].places);
        EXPECT_EQ(card(d).totalWork, built[d].totalWork);
        EXPECT_EQ(shown(d, TimeCardModel::colFirstTime),
                  zu::toQDateTime(fromMs(built[d].in(0).time)).toString(QStringLiteral("HH:mm")));
        EXPECT_EQ(storedCard(d).specWorkFlag, built[d].specWorkFlag);
        EXPECT_EQ(storedCard(d).places, built[d].places);
    }
    int yearRowOn(int d) { return main->frmEmpLeave->RowsOn(fromMs(day(3, d))).value(0, -1); }

    int empId = 0;
    int scheduleId = 0;
    Employee employee;
    PayPeriod period;
    std::map<int, DayCard> built;
    QStringList builtSummary;
    std::unique_ptr<TfrmTimeBillMain> main;
};

// A whole-day leave added on the 6th in the year's tab, moved to the 7th,
// then deleted: the day it leaves is the day the punches made, at once in
// the card and in the summary.
TEST_F(LeaveWindowTest, ADayALeaveLeavesIsWorkedOutAgainFromItsPunches)
{
    TfrmTimeBillLeave *year = main->frmEmpLeave;
    main->pcMain->setCurrentWidget(year);
    modals.queue([](QDialog &dialog) {
        auto &entry = dynamic_cast<TfrmTimeBillLeaveDetail &>(dialog);
        entry.edtLeaveDate->setDate(QDate(2025, 3, 6));
        EXPECT_EQ(entry.cbPeriodType->currentData().toInt(), int(lpWholeDay));
        QTest::mouseClick(entry.btnSave, Qt::LeftButton);
        return dialog.result();
    });
    clickToolButton(year->tbMain, year->actInsert);
    ASSERT_EQ(modals.shown(), 1);
    ASSERT_GE(yearRowOn(6), 0);
    EXPECT_EQ(card(6).specWorkFlag, DayStatus::Leave);
    EXPECT_FALSE(card(6).anyPunch());
    EXPECT_NE(summary(), builtSummary);

    // Moved to the 7th in the docked panel: the row clicked, editing on, the date changed, "จัดเก็บ".
    QTest::mouseClick(year->grdLeave->viewport(), Qt::LeftButton, {},
                      year->grdLeave->visualRect(year->mdlLeave->index(yearRowOn(6), 1)).center());
    clickToolButton(year->tbMain, year->actEdit);
    ASSERT_TRUE(year->frmEntry->isEnabled());
    year->frmEntry->edtLeaveDate->setDate(QDate(2025, 3, 7));
    QTest::keyClick(year->frmEntry->edtLeaveDate, Qt::Key_Return);
    clickToolButton(year->tbMain, year->actSave);
    ASSERT_GE(yearRowOn(7), 0);
    EXPECT_EQ(card(7).specWorkFlag, DayStatus::Leave);
    expectAsBuilt(6);
    main->pcMain->setCurrentWidget(main->frmPaySchedule);
    ASSERT_TRUE(saveScreenshot(main.get(), QStringLiteral("leave_moved_daybackfrompunches")));

    // Deleted: the 7th is a worked day again, and the summary is the built one.
    main->pcMain->setCurrentWidget(year);
    QTest::mouseClick(year->grdLeave->viewport(), Qt::LeftButton, {},
                      year->grdLeave->visualRect(year->mdlLeave->index(yearRowOn(7), 1)).center());
    prompts->queueAnswer(PromptYes);
    clickToolButton(year->tbMain, year->actDelete);
    EXPECT_LT(yearRowOn(7), 0);
    expectAsBuilt(6);
    expectAsBuilt(7);
    EXPECT_EQ(summary(), builtSummary);
    EXPECT_FALSE(cards().HasPendingChanges());
}

// The same while the window shows the second half of March: the stored
// days of the first half take the leave and give it back where they are
// stored, with their period's summary.
TEST_F(LeaveWindowTest, AStoredDayOutsideThePeriodShownIsWorkedOutAgainToo)
{
    const int secondHalf = scalar(QStringLiteral("SELECT PK_PayRLMScheduleID FROM HR_PAYRLMSCHEDULE WHERE PaymentSchTypeID = ? "
                                                 "AND YearOf = 2025 AND ScheduleNo = 6"),
                                  {employee.paymentTypeId})
                               .toInt();
    main->frmPaySchedule->ChoosePeriod(secondHalf);
    ASSERT_EQ(cards().RowOf(day(3, 6)), -1);
    TfrmTimeBillLeave *year = main->frmEmpLeave;
    main->pcMain->setCurrentWidget(year);
    modals.queue([](QDialog &dialog) {
        dynamic_cast<TfrmTimeBillLeaveDetail &>(dialog).edtLeaveDate->setDate(QDate(2025, 3, 6));
        QTest::mouseClick(dynamic_cast<TfrmTimeBillLeaveDetail &>(dialog).btnSave, Qt::LeftButton);
        return dialog.result();
    });
    clickToolButton(year->tbMain, year->actInsert);
    ASSERT_GE(yearRowOn(6), 0);
    EXPECT_EQ(storedDay("SpecWorkFlag", 6).toInt(), codeOf(DayStatus::Leave));
    EXPECT_TRUE(storedDay("In1", 6).isNull());
    EXPECT_NE(summary(), builtSummary);

    QTest::mouseClick(year->grdLeave->viewport(), Qt::LeftButton, {},
                      year->grdLeave->visualRect(year->mdlLeave->index(yearRowOn(6), 1)).center());
    prompts->queueAnswer(PromptYes);
    clickToolButton(year->tbMain, year->actDelete);
    EXPECT_LT(yearRowOn(6), 0);
    const DayCard stored = storedCard(6);
    EXPECT_EQ(stored.specWorkFlag, built[6].specWorkFlag);
    EXPECT_EQ(stored.places, built[6].places);
    EXPECT_EQ(summary(), builtSummary);
    EXPECT_EQ(prompts->asked().size(), 1) << prompts->lastText().toStdString();
}

// Whole-day leave given in the time card (OK to its times going) and taken
// back there: the day is the worked day it was, its times not logged away.
TEST_F(LeaveWindowTest, AWholeDayLeaveGivenAndTakenBackInTheCardGivesTheDayBack)
{
    main->pcMain->setCurrentWidget(main->frmPaySchedule);
    TfrmTimeBillDetail *detail = main->frmPaySchedule->frmDetail;
    detail->SetEditing(true);
    const auto chooseStatus = [&](DayStatus status) {
        auto *box = qobject_cast<QComboBox *>(kronivo::test::openEditorOn(
            detail->grdTimeBill, detail->mdlTimeBill->index(cards().RowOf(day(3, 10)), TimeCardModel::colStatus)));
        ASSERT_NE(box, nullptr);
        box->setCurrentIndex(box->findData(codeOf(status)));
        QTest::keyClick(box, Qt::Key_Return);
        QCoreApplication::processEvents();
    };
    prompts->queueAnswer(PromptOk);
    modals.queue([](QDialog &dialog) {
        QTest::mouseClick(dynamic_cast<TfrmTimeBillLeaveDetail &>(dialog).btnSave, Qt::LeftButton);
        return dialog.result();
    });
    ASSERT_NO_FATAL_FAILURE(chooseStatus(DayStatus::Leave));
    EXPECT_EQ(prompts->lastText(), QStringLiteral("คุณจำเป็นต้องลบเวลาทำงานจึงสามารถเลือกสถานะนี้ได้"));
    ASSERT_GE(yearRowOn(10), 0);
    EXPECT_EQ(card(10).specWorkFlag, DayStatus::Leave);
    EXPECT_FALSE(card(10).anyPunch());

    ASSERT_NO_FATAL_FAILURE(chooseStatus(DayStatus::Working));
    EXPECT_LT(yearRowOn(10), 0) << "the day's leave is deleted";
    expectAsBuilt(10);
    EXPECT_EQ(summary(), builtSummary);
}

// A part-day leave typed into the entry dialog: a click into each time box
// and its digits, a remark, the arrow keys; "จัดเก็บ" comes alive once both
// times are there and stays so. The dialog opened by "เพิ่ม" of the year's
// tab, and by the time card's "ลาไม่เต็มวัน" in Thai and in English.
// The leave date typed key by key into the entry dialog is the date of the
// leave, or refused with one message; the period's dialog sets a date
// outside the period back to its first day with one message too.
TEST_F(LeaveWindowTest, TheLeaveDateIsTheDateTyped)
{
    bool typed = false;
    modals.queue([&](QDialog &dialog) {
        auto &entry = dynamic_cast<TfrmTimeBillLeaveDetail &>(dialog);
        EXPECT_TRUE(showInFront(&entry));
        for (const kronivo::test::DateTyping &typing : kronivo::test::dateTypings()) {
            SCOPED_TRACE(typing.name);
            const QDate held = kronivo::test::typeDateAndCheck(entry.edtLeaveDate, typing, *prompts);
            EXPECT_EQ(zu::toQDate(entry.Leave().LeaveDate), held);
            kronivo::test::expectDialogAfterTyping(entry, typing);
        }
        typed = true;
        return int(QDialog::Rejected);
    });
    main->pcMain->setCurrentWidget(main->frmEmpLeave);
    clickToolButton(main->frmEmpLeave->tbMain, main->frmEmpLeave->actInsert);
    EXPECT_TRUE(typed);

    const struct {
        const char *keys;
        QDate held;
        const char *said; // the start of the one message, or none
    } inPeriod[] = {
        {"12/03/2025", QDate(2025, 3, 12), nullptr},
        {"19/04/2025", QDate(2025, 3, 1), "กรุณาเลือกวันที่ ที่อยู่ในงวด"},
        {"31/02/2025", QDate(2025, 3, 15), "\"31/02/2025\""},
    };
    for (const auto &c : inPeriod) {
        SCOPED_TRACE(c.keys);
        prompts->clear();
        modals.queue([&](QDialog &dialog) {
            auto &entry = dynamic_cast<TfrmTimeBillLeaveDetail &>(dialog);
            EXPECT_TRUE(showInFront(&entry));
            EXPECT_EQ(entry.edtLeaveDate->date(), QDate(2025, 3, 15)) << "a new leave starts on the period's last day";
            clickAndType(entry.edtLeaveDate, QString::fromLatin1(c.keys));
            QTest::keyClick(entry.edtLeaveDate, Qt::Key_Tab);
            EXPECT_EQ(entry.edtLeaveDate->date(), c.held);
            EXPECT_EQ(zu::toQDate(entry.Leave().LeaveDate), c.held);
            return int(QDialog::Rejected);
        });
        main->pcMain->setCurrentWidget(main->frmPaySchedule);
        main->frmPaySchedule->pcMain->setCurrentWidget(main->frmPaySchedule->frmLeave);
        main->frmPaySchedule->frmLeave->actInsert->trigger();
        ASSERT_EQ(prompts->asked().size(), c.said ? 1 : 0) << prompts->lastText().toStdString();
        if (c.said) {
            EXPECT_TRUE(prompts->lastText().startsWith(QString::fromUtf8(c.said))) << prompts->lastText().toStdString();
        }
    }
}

TEST_F(LeaveWindowTest, APartDayLeaveTypedIntoTheEntryCanBeSaved)
{
    const struct {
        const char *name;
        bool fromTimeCard;
        int language;
    } cases[] = {
        {"year_add", false, kronivo::ui::kLangThai},
        {"timecard_status", true, kronivo::ui::kLangThai},
        {"timecard_status_en", true, kronivo::ui::kLangEnglish},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(GetLangMan().SetLanguageID(c.language));
        if (yearRowOn(10) >= 0) {
            ASSERT_TRUE(main->frmEmpLeave->DeleteLeave(main->frmEmpLeave->LeaveAt(yearRowOn(10)).PK_EmpLeaveID));
        }
        bool saveEnabledByTimes = false;
        modals.queue([&](QDialog &dialog) {
            auto &entry = dynamic_cast<TfrmTimeBillLeaveDetail &>(dialog);
            EXPECT_TRUE(showInFront(&entry));
            if (!c.fromTimeCard) {
                entry.edtLeaveDate->setDate(QDate(2025, 3, 10));
                entry.cbPeriodType->setCurrentIndex(entry.cbPeriodType->findData(int(lpTimeRange)));
            }
            EXPECT_EQ(entry.cbPeriodType->currentData().toInt(), int(lpTimeRange));
            EXPECT_FALSE(entry.btnSave->isEnabled()) << "no times yet";
            clickAndType(entry.edtBegin, QStringLiteral("1300"));
            EXPECT_FALSE(entry.btnSave->isEnabled()) << "the end is missing";
            clickAndType(entry.edtEnd, QStringLiteral("15:00"));
            saveEnabledByTimes = entry.btnSave->isEnabled();
            clickAndType(entry.edtDesc, QStringLiteral("ไปธนาคาร"));
            EXPECT_TRUE(entry.btnSave->isEnabled()) << "after the remark";
            QTest::mouseClick(entry.edtEnd, Qt::LeftButton);
            QTest::keyClick(entry.edtEnd, Qt::Key_Home);
            QTest::keyClick(entry.edtEnd, Qt::Key_Up);
            EXPECT_EQ(entry.edtEnd->text(), QStringLiteral("16:00")) << "Up steps the hour under the cursor";
            EXPECT_TRUE(entry.btnSave->isEnabled()) << "after the arrow keys";
            saveScreenshot(&entry, QStringLiteral("leave_partday_%1").arg(QLatin1String(c.name)));
            QTest::mouseClick(entry.btnSave, Qt::LeftButton);
            return dialog.result();
        });
        if (c.fromTimeCard) {
            main->pcMain->setCurrentWidget(main->frmPaySchedule);
            TfrmTimeBillDetail *detail = main->frmPaySchedule->frmDetail;
            detail->SetEditing(true);
            auto *status = qobject_cast<QComboBox *>(kronivo::test::openEditorOn(
                detail->grdTimeBill, detail->mdlTimeBill->index(cards().RowOf(day(3, 10)), TimeCardModel::colStatus)));
            ASSERT_NE(status, nullptr);
            status->setCurrentIndex(status->findData(codeOf(DayStatus::PeriodLeave)));
            QTest::keyClick(status, Qt::Key_Return);
            QCoreApplication::processEvents();
        } else {
            main->pcMain->setCurrentWidget(main->frmEmpLeave);
            clickToolButton(main->frmEmpLeave->tbMain, main->frmEmpLeave->actInsert);
        }
        EXPECT_TRUE(saveEnabledByTimes) << "the times typed enable the save";
        const int row = yearRowOn(10);
        ASSERT_GE(row, 0) << "stored";
        const TVLMLeaveTime stored = main->frmEmpLeave->LeaveAt(row);
        EXPECT_EQ(stored.LeavePeriodType, int(lpTimeRange));
        EXPECT_EQ(stored.LeaveDesc, QStringLiteral("ไปธนาคาร"));
        EXPECT_EQ(zu::toQDateTime(stored.LeaveBeginTime).time(), QTime(13, 0));
        EXPECT_EQ(zu::toQDateTime(stored.LeaveEndTime).time(), QTime(16, 0));
        EXPECT_GT(stored.LeaveAmount, 0);
        EXPECT_EQ(card(10).specWorkFlag, DayStatus::PeriodLeave);
        EXPECT_EQ(card(10).places, built[10].places) << "a part day keeps the day's punches";
    }
}

} // namespace
