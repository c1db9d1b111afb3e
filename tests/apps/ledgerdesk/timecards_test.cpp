// The time card windows: the editor's rules as tables, the navigator's
// delay, and one operator's session on the demonstration company: log in,
// open an employee's period, correct a time, see the totals and the edit
// log, rebuild and see the correction replayed.
#include "windowfixture.h"

#include "support/gridtyping.h"

#include "ledgerdesk/mainwindow/attendance.h"
#include "ledgerdesk/mainwindow/emplocate.h"
#include "ledgerdesk/mainwindow/timebillmain.h"
#include "ledgerdesk/timecards/editdatelog.h"
#include "ledgerdesk/timecards/periodviews.h"
#include "ledgerdesk/timecards/timebilldetail.h"
#include "ledgerdesk/timecards/timebillleave.h"
#include "ledgerdesk/timecards/timebillpayschedule.h"
#include "ledgerdesk/timecards/timebillreset.h"
#include "ledgerdesk/timecards/timebilltimelog.h"
#include "ledgerdesk/timecards/timecardrules.h"
#include "ledgerdesk/timecards/timecardsession.h"

#include "dataset/loginstore.h"
#include "framework/passwordverifier.h"
#include "framework/vlmsession.h"
#include "timebill/specworkflags.h"
#include "timeobject/daystatus.h"
#include "timeobject/editlogvalue.h"
#include "ui/generalprogress.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryDir>
#include <QtGui/QStandardItemModel>
#include <QtSql/QSqlQuery>
#include <QtSql/QSqlRecord>
#include <QtTest/QTest>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDateEdit>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QTableView>
#include <QtWidgets/QTimeEdit>
#include <QtWidgets/QTreeView>
#include <QtWidgets/QTreeWidget>
#include <gtest/gtest.h>

using namespace kronivo;
using namespace kronivo::engine;
using namespace ledgerdesk;
using ledgerdesk::test::DemoWindowTest;
using ledgerdesk::test::saveScreenshot;

namespace {

Ms at(int y, int m, int d, int h = 0, int min = 0)
{
    return toMs(zu::encodeDate(y, m, d)) + h * kMsPerHour + min * kMsPerMinute;
}

TEST(TimeCardRules, ATypedTimeLandsOnTheDayOrAsksForIt)
{
    ShiftPlan shift;
    for (ShiftDayPlan &day : shift.days)
        day.startOffset = 6 * kMsPerHour; // logical days from 06:00
    const Ms day = at(2024, 3, 5);
    struct Case {
        const char *what;
        Ms typed;
        bool ask;
        Ms stored;
    } cases[] = {
        {"a time inside the day", 8 * kMsPerHour + 30 * kMsPerMinute, false, at(2024, 3, 5, 8, 30)},
        {"the start of the day", 6 * kMsPerHour, false, at(2024, 3, 5, 6)},
        {"after midnight: ask", 1 * kMsPerHour + 30 * kMsPerMinute, true, at(2024, 3, 5, 1, 30)},
        {"before the logical start: ask", 5 * kMsPerHour, true, at(2024, 3, 5, 5)},
        {"a whole moment inside the day", at(2024, 3, 5, 23, 59), false, at(2024, 3, 5, 23, 59)},
        {"a whole moment of the next day: ask", at(2024, 3, 6, 1, 30), true, at(2024, 3, 5, 1, 30)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const TimeEntry entry = resolveTypedTime(c.typed, day, shift);
        EXPECT_EQ(entry.askDay, c.ask);
        EXPECT_EQ(entry.value, c.stored);
        if (c.ask) {
            EXPECT_EQ(entry.timeOfDay, c.stored - day);
        }
    }
}

TEST(TimeCardRules, StatusChangesAskWhatTheirKindNeeds)
{
    struct Case {
        DayStatus from, to;
        bool punches;
        bool nothing, warn, cancelOnRefusal, deleteLeave, openLeave;
        int specialFlag, periodType;
    } cases[] = {
        {DayStatus::Working, DayStatus::Working, true, true, false, false, false, false, -1, -1},
        {DayStatus::Working, DayStatus::Absence, true, false, true, false, false, false, -1, -1},
        {DayStatus::Working, DayStatus::Absence, false, false, false, false, false, false, -1, -1},
        {DayStatus::Leave, DayStatus::Working, false, false, false, false, true, false, -1, -1},
        {DayStatus::MorningFieldWork, DayStatus::NotSummarised, false, false, false, false, true, false, -1, -1},
        {DayStatus::Working, DayStatus::Leave, true, false, true, true, false, true, ltLeave, lpWholeDay},
        {DayStatus::Working, DayStatus::FieldWork, false, false, false, false, false, true, ltFieldWork, lpWholeDay},
        {DayStatus::Working, DayStatus::MorningLeave, true, false, false, false, false, true, ltLeave, lpMorning},
        {DayStatus::Working, DayStatus::PeriodFieldWork, true, false, false, false, false, true, ltFieldWork, lpTimeRange},
        {DayStatus::Leave, DayStatus::DayOff, false, false, false, false, false, false, -1, -1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << codeOf(c.from) << " -> " << codeOf(c.to) << (c.punches ? " with punches" : ""));
        const StatusChange plan = planStatusChange(c.from, c.to, c.punches);
        EXPECT_EQ(plan.nothing, c.nothing);
        EXPECT_EQ(plan.warnPunches, c.warn);
        EXPECT_EQ(plan.cancelOnRefusal, c.cancelOnRefusal);
        EXPECT_EQ(plan.deletePreviousLeave, c.deleteLeave);
        EXPECT_EQ(plan.openLeave, c.openLeave);
        EXPECT_EQ(plan.leaveSpecialFlag, c.specialFlag);
        EXPECT_EQ(plan.leavePeriodType, c.periodType);
    }
}

TEST(TimeCardRules, RowsTimesAndPunchesTakeTheirColours)
{
    struct Row {
        bool valid;
        DayStatus status;
        DayKind workingFlag;
        QColor colour;
    } rows[] = {
        {false, DayStatus::Absence, DayKind::Off, QColor(255, 255, 224)}, // incomplete wins
        {true, DayStatus::Absence, DayKind::Working, QColor(255, 224, 224)},
        {true, DayStatus::Leave, DayKind::Working, QColor(224, 224, 255)},
        {true, DayStatus::AfternoonLeave, DayKind::Off, QColor(224, 224, 255)},
        {true, DayStatus::NotSummarised, DayKind::Working, QColor(230, 255, 255)},
        {true, DayStatus::PeriodFieldWork, DayKind::Working, QColor(243, 254, 243)},
        {true, DayStatus::DayOff, DayKind::Off, QColor(224, 224, 224)},
        {true, DayStatus::Working, DayKind::Working, QColor()},
    };
    for (const Row &r : rows)
        EXPECT_EQ(timeCardRowColour(r.valid, r.status, r.workingFlag), r.colour) << codeOf(r.status);

    struct Time {
        const char *flags;
        bool isIn;
        QColor colour;
    } times[] = {
        {"", true, QColor()},
        {"L", true, QColor(255, 0, 0)},
        {"L", false, QColor()},
        {"E", false, QColor(255, 0, 0)},
        {"FL", true, QColor(255, 0, 0)},
        {"V", false, QColor(255, 0, 255)},
        {"LO", true, QColor(30, 134, 15)},
    };
    for (const Time &t : times)
        EXPECT_EQ(timeCardTimeColour(QString::fromLatin1(t.flags), t.isIn), t.colour) << t.flags << t.isIn;

    EXPECT_EQ(punchRowColour(0), QColor(230, 255, 255));
    EXPECT_EQ(punchRowColour(1), QColor(255, 255, 224));
    for (const QVariant &other : {QVariant(2), QVariant(3), QVariant()})
        EXPECT_FALSE(punchRowColour(other).isValid()) << "flag 2, 3 and NULL keep the cell's colour";
}

TEST(TimeCardRules, EditLogRowsReadAsTheOperatorWroteThem)
{
    struct Case {
        const char *field;
        QVariant value;
        QString shown;
    } cases[] = {
        {"In3", editLogValueText(-1.0, true), QStringLiteral("-")},
        {"In1", editLogValueText(zu::encodeDate(2025, 1, 13) + 8.5 / 24, true), QStringLiteral("08:30:00")},
        {"Out2", editLogNullText(), QStringLiteral("-")},
        {"WorkingFlag", QStringLiteral("1"), QStringLiteral("วันหยุด")},
        {"IsOTAccept", QStringLiteral("0"), QStringLiteral("ไม่ให้ OT")},
        {"SpecWorkFlag", QStringLiteral("2"), GetSpecWorkFlags().FindByCode(2)->GetCaption()},
        {"", editLogNullText(), QStringLiteral("-")},
        {"Punch.InOutFlag", QStringLiteral("1"), QStringLiteral("ออก")},
        {"TotalOT", QStringLiteral("1.5"), QStringLiteral("1.5")},
    };
    for (const Case &c : cases)
        EXPECT_EQ(editLogValueDisplay(QString::fromLatin1(c.field), c.value), c.shown) << c.field;
    EXPECT_EQ(editLogFieldCaption(QStringLiteral("In4")), QStringLiteral("เข้าช่วงที่ 4"));
    EXPECT_EQ(editLogFieldCaption(QStringLiteral("Out6")), QStringLiteral("ออกช่วงที่ 6"));
    EXPECT_EQ(editLogFieldCaption(QStringLiteral("TotalRegularTime")), QStringLiteral("รวมทำงานจริง"));
    EXPECT_TRUE(isPunchLogField(punchLogFieldName(QStringLiteral("WorkTime"))));
    TFieldNameToClassField field;
    field.SetFieldName(punchLogFieldName(QStringLiteral("InOutFlag")));
    EXPECT_EQ(field.GetKind(), TFieldNameToClassField::fkNone) << "the replay skips punch corrections";
    EXPECT_EQ(hoursAsClock(1.5), QStringLiteral("1:30"));
    EXPECT_EQ(hoursAsClock(7.999), QStringLiteral("8:00"));
}

TEST(TimeCardRules, TheDateDialogOffersTheDayBeforeTheDayAndTheNext)
{
    std::unique_ptr<TfrmEditDateLog> dialog(makeForm<TfrmEditDateLog>());
    dialog->SetDayAndTime(zu::encodeDate(2024, 3, 5), 1.5 / 24);
    EXPECT_EQ(dialog->edtTime->text(), QStringLiteral("01:30:00"));
    EXPECT_EQ(dialog->ChosenDate(), zu::encodeDate(2024, 3, 5)) << "the day itself at opening";
    dialog->rbAfter->setChecked(true);
    EXPECT_EQ(dialog->ChosenDate(), zu::encodeDate(2024, 3, 6));
    dialog->rbBefore->setChecked(true);
    EXPECT_EQ(dialog->ChosenDate(), zu::encodeDate(2024, 3, 4));
    ASSERT_TRUE(saveScreenshot(dialog.get(), QStringLiteral("timecard_datedialog")));
}

using TimeCardWindowTest = ledgerdesk::test::EngineWindowTest;

TEST_F(TimeCardWindowTest, TheNavigatorLoadsTheRowTheCursorRestsOn)
{
    std::unique_ptr<TfrmTimeBillEmpLocate> navigator(makeForm<TfrmTimeBillEmpLocate>(db()));
    QList<int> chosen;
    navigator->SetOnSelect([&](int empId) { chosen << empId; });
    navigator->SetTimerEnabled(true);
    QTreeWidget *tree = navigator->grdEmpLocate;
    ASSERT_GT(tree->topLevelItemCount(), 0);
    QTreeWidgetItem *group = tree->topLevelItem(0);
    ASSERT_GE(group->childCount(), 3);
    tree->setCurrentItem(group->child(0));
    tree->setCurrentItem(group->child(1));
    tree->setCurrentItem(group->child(2));
    QTest::qWait(TfrmTimeBillEmpLocate::kDelayMs / 2);
    EXPECT_TRUE(chosen.isEmpty()) << "nothing loads while the cursor moves";
    EXPECT_TRUE(QTest::qWaitFor([&] { return !chosen.isEmpty(); }, 3000));
    QTest::qWait(TfrmTimeBillEmpLocate::kDelayMs + 100);
    ASSERT_EQ(chosen.size(), 1) << "one load, of the row the cursor rests on";
    EXPECT_EQ(chosen.first(), navigator->FocusedEmpID());
    navigator->CheckSelection(false);
    EXPECT_EQ(chosen.size(), 1) << "the row already loaded is not loaded again";
    navigator->CheckSelection(true);
    EXPECT_EQ(chosen.size(), 2);
    navigator->ToggleNameLanguage();
    EXPECT_EQ(navigator->NameLanguage(), QStringLiteral("EN"));
}

TEST_F(TimeCardWindowTest, ACorrectionIsRecalculatedLoggedAndReplayedByARebuild)
{
    buildJanuary();
    // An account made for the test, logged in as the program does it.
    ASSERT_TRUE(db().query(QStringLiteral("INSERT INTO VLM_USER (UserName, Password, Description, UserType, EMPID) "
                                          "VALUES ('clerk', ?, 'Time card clerk', 1, 0)"),
                           {MakePasswordVerifier(QStringLiteral("clerk-pass"))})
                    .isActive());
    SqlUserStore users(&db());
    TVLMSession session(&users);
    ASSERT_EQ(session.Login(QStringLiteral("clerk"), QStringLiteral("clerk-pass")), lrLoggedIn);
    const int clerk = session.CurrentUser()->UserID();
    SetVLMSession(&session);
    std::unique_ptr<TfrmTimeBillMain> main = openJanuary();
    SetVLMSession(nullptr);
    TfrmTimeBillPaySchedule *period = main->frmPaySchedule;
    TimeCardSession &cards = main->Session();
    ASSERT_TRUE(cards.IsLoaded()) << cards.ErrorString().toStdString();
    EXPECT_EQ(cards.UserId(), clerk);
    ASSERT_EQ(cards.RowCount(), 31);
    ASSERT_TRUE(saveScreenshot(main.get(), QStringLiteral("ledgerdesk_main")));

    // 2025-01-13: the clerk moves the morning's In to 07:00.
    const int row = 12;
    TfrmTimeBillDetail *detail = period->frmDetail;
    detail->SetEditing(true);
    const double before = cards.Card(row).totalWork;
    const Ms oldIn = cards.Card(row).in(0).time;
    ASSERT_NE(oldIn, kNoTime);
    TimeCardModel *model = detail->mdlTimeBill;
    ASSERT_TRUE(model->setData(model->index(row, TimeCardModel::colFirstTime), QTime(7, 0)));
    EXPECT_EQ(cards.Card(row).in(0).time, at(2025, 1, 13, 7));
    EXPECT_NE(cards.Card(row).totalWork, before) << "the totals follow the correction at once";
    EXPECT_EQ(model->cellText(row, TimeCardModel::colFirstTime), QStringLiteral("07:00"));
    EXPECT_TRUE(detail->actSave->isEnabled());
    const double corrected = cards.Card(row).totalWork;
    period->pcMain->setCurrentWidget(detail);
    ASSERT_TRUE(saveScreenshot(period, QStringLiteral("timecard_editor")));
    ASSERT_TRUE(detail->Save());
    EXPECT_EQ(ledgerdesk::test::scalar(
                  db(),
                  QStringLiteral("SELECT COUNT(*) FROM HR_EMPTIMEBILLEDITLOG WHERE EmpID = 1 AND Fieldname = 'In1' "
                                 "AND UserID = ?"),
                  {clerk})
                  .toInt(),
              1);
    EXPECT_FALSE(cards.HasPendingChanges());
    ASSERT_EQ(period->frmEditLog->mdlEditLog->rowCount(), 1);
    EXPECT_EQ(period->frmEditLog->mdlEditLog->item(0, 0)->text(), QStringLiteral("clerk"));
    EXPECT_EQ(period->frmEditLog->mdlEditLog->item(0, 3)->text(), QStringLiteral("เข้าช่วงที่ 1"));
    EXPECT_EQ(period->frmEditLog->mdlEditLog->item(0, 5)->text(), QStringLiteral("07:00:00"));
    period->pcMain->setCurrentWidget(period->frmEditLog);
    ASSERT_TRUE(saveScreenshot(period, QStringLiteral("timecard_editlog")));
    period->pcMain->setCurrentWidget(period->frmAttnSum);
    EXPECT_GT(period->frmAttnSum->frmView->mdlSummary->rowCount(), 0);
    ASSERT_TRUE(saveScreenshot(period, QStringLiteral("timecard_summary")));

    // Clear and rebuild from the menu: the punches are placed again and,
    // answered Yes, the correction replayed.
    QStringList phases;
    QObject::connect(&cards, &TimeCardSession::progressText, [&phases](const QString &text) { phases << text; });
    prompts->queueAnswer(PromptYes);
    prompts->queueAnswer(PromptYes);
    period->ActDoAllAction->trigger();
    EXPECT_EQ(phases, QStringList({QStringLiteral("กำลังสร้าง TimeBill"), QStringLiteral("กำลังดึงข้อมูล"),
                                   QStringLiteral("กำลังดึงข้อมูลที่แก้ไข"), QStringLiteral("กำลังสรุปข้อมูลทั้งหมด")}));
    EXPECT_EQ(period->GetProgressForm()->GetProgressLink()->GetStatusText(), QStringLiteral("กำลังสรุปข้อมูลทั้งหมด"));
    phases.clear();
    ASSERT_EQ(prompts->asked().size(), 2);
    EXPECT_EQ(prompts->lastText(), QString(21, u' ') + QStringLiteral("ข้อมูลเวลาทำงานถูกแก้ไข\r")
                                       + QStringLiteral("คุณต้องการดึงข้อมูลที่แก้ไขไปแล้วกลับมาด้วยหรือไม่?"));
    EXPECT_EQ(cards.Card(row).in(0).time, at(2025, 1, 13, 7));
    EXPECT_DOUBLE_EQ(cards.Card(row).totalWork, corrected);
    // Answered No, the period comes from its punches alone; the log stays.
    prompts->queueAnswer(PromptYes);
    prompts->queueAnswer(PromptNo);
    period->ActDoAllAction->trigger();
    EXPECT_FALSE(phases.contains(QStringLiteral("กำลังดึงข้อมูลที่แก้ไข")));
    EXPECT_EQ(cards.Card(row).in(0).time, oldIn);
    EXPECT_DOUBLE_EQ(cards.Card(row).totalWork, before);
    EXPECT_EQ(period->frmEditLog->mdlEditLog->rowCount(), 1);
    EXPECT_EQ(ledgerdesk::test::scalar(db(),
                                       QStringLiteral("SELECT COUNT(*) FROM HR_EMPTIMEBILL WHERE EMPID = 1 AND WorkDate >= ? AND "
                                                      "WorkDate < ?"),
                                       {engine->Store().bindTime(at(2025, 1, 1)), engine->Store().bindTime(at(2025, 2, 1))})
                  .toInt(),
              31);
}

// Rows, punches and summary, each from its own menu entry, come to what the
// one-step rebuild makes; only the last writes the period summary.
TEST_F(TimeCardWindowTest, TheBuildStepsOneByOneComeToTheWholeBuild)
{
    std::unique_ptr<TfrmTimeBillMain> main(makeForm<TfrmTimeBillMain>(*engine));
    main->SetYear(2025);
    main->frmEmpLocate->LocateChosen(1);
    TfrmTimeBillPaySchedule *period = main->frmPaySchedule;
    period->ChoosePeriod(1);
    ASSERT_TRUE(main->Session().IsLoaded()) << main->Session().ErrorString().toStdString();
    const auto count = [this](const char *where) {
        return ledgerdesk::test::scalar(db(), QStringLiteral("SELECT COUNT(*) FROM %1").arg(QString::fromLatin1(where))).toInt();
    };
    const auto stored = [this] {
        QString rows;
        for (const char *statement : {"SELECT WorkDate, In1, Out1, In2, Out2, SpecWorkFlag, WorkingFlag, TotalWorkTime, TotalOT "
                                      "FROM HR_EMPTIMEBILL WHERE EMPID = 1 ORDER BY WorkDate",
                                      "SELECT ATTNTypeID, AmountTime, AmountHour, AmountDay FROM HR_EMPATTNSUM WHERE EmpID = 1 "
                                      "ORDER BY ATTNTypeID, isEffective",
                                      "SELECT PK_EMPTIMELOGID, Processed FROM HR_EMPTIMELOG ORDER BY PK_EMPTIMELOGID"}) {
            QSqlQuery q = db().query(QString::fromLatin1(statement));
            while (q.next())
                for (int i = 0; i < q.record().count(); ++i)
                    rows += q.value(i).toString() + (i + 1 < q.record().count() ? QStringLiteral("|") : QStringLiteral("\n"));
        }
        return rows;
    };
    const struct {
        QAction *action;
        bool placed;
        bool summarised;
    } steps[] = {
        {period->actCreateTimeBill, false, false}, {period->actimportTimeLog, true, false}, {period->actSchSummary, true, true}};
    for (const auto &step : steps) {
        SCOPED_TRACE(step.action->text().toStdString());
        step.action->trigger();
        EXPECT_TRUE(prompts->asked().isEmpty()) << prompts->lastText().toStdString();
        EXPECT_EQ(count("HR_EMPTIMEBILL WHERE EMPID = 1"), 31);
        EXPECT_EQ(count("HR_EMPTIMEBILL WHERE EMPID = 1 AND In1 IS NOT NULL") > 0, step.placed);
        EXPECT_EQ(count("HR_EMPATTNSUM WHERE EmpID = 1") > 0, step.summarised);
    }
    const QString stepped = stored();
    prompts->queueAnswer(PromptYes);
    ASSERT_TRUE(period->Reprocess()) << prompts->lastText().toStdString();
    EXPECT_EQ(stored().toStdString(), stepped.toStdString());
}

// The time card grid: a day type chosen is stored at once; the cells'
// pop-up menu switches editing and deletes a time.
TEST_F(TimeCardWindowTest, ADayTypeIsStoredAtOnceAndThePopUpMenuDeletesATime)
{
    buildJanuary();
    TimeCardSession cards(*engine);
    std::unique_ptr<TfrmTimeBillDetail> detail(makeForm<TfrmTimeBillDetail>(cards));
    ASSERT_TRUE(cards.Load(1, 1)) << cards.ErrorString().toStdString();
    detail->show();
    const int row = 12; // 2025-01-13, a working Monday with punches
    ASSERT_EQ(cards.Card(row).workingFlag, DayKind::Working);
    QTableView *grid = detail->grdTimeBill;
    const QModelIndex dayType = detail->mdlTimeBill->index(row, TimeCardModel::colWorkingFlag);
    const QList<QAction *> popUp = detail->pmCell->actions();
    ASSERT_EQ(popUp.size(), 2);
    EXPECT_EQ(popUp[0], detail->actEditSwitch);
    EXPECT_EQ(popUp[1], detail->actDeleteTime);
    popUp[0]->trigger(); // editing on, from the pop-up menu
    EXPECT_TRUE(detail->IsEditing());
    EXPECT_EQ(popUp[0]->text(), QStringLiteral("ล็อคตาราง"));

    grid->setCurrentIndex(dayType);
    QTest::keyClick(grid, Qt::Key_F2);
    auto *box = qobject_cast<QComboBox *>(grid->indexWidget(dayType));
    ASSERT_NE(box, nullptr);
    box->setCurrentIndex(box->findData(1));
    QTest::keyClick(box, Qt::Key_Return);
    QCoreApplication::processEvents(); // the delegate commits on its next turn
    EXPECT_FALSE(cards.HasPendingChanges()) << "stored without จัดเก็บ";
    EXPECT_EQ(ledgerdesk::test::scalar(db(),
                                       QStringLiteral("SELECT WorkingFlag FROM HR_EMPTIMEBILL WHERE EMPID = 1 AND "
                                                      "WorkDate = ?"),
                                       {engine->Store().bindTime(at(2025, 1, 13))})
                  .toInt(),
              1);

    const QModelIndex firstIn = detail->mdlTimeBill->index(row, TimeCardModel::colFirstTime);
    ASSERT_NE(cards.Card(row).in(0).time, kNoTime);
    grid->setCurrentIndex(firstIn);
    popUp[1]->trigger();
    EXPECT_EQ(cards.Card(row).in(0).time, kNoTime);
    EXPECT_TRUE(cards.HasPendingChanges()) << "a deleted time waits for จัดเก็บ";
}

// The punch grid's group bar shows the punches by in/out kind, and
// "จัดเก็บเป็นไฟล์ Excel" writes the grid under the name it proposes.
TEST_F(TimeCardWindowTest, ThePunchGridGroupsAndExports)
{
    buildJanuary();
    TimeCardSession cards(*engine);
    std::unique_ptr<TfrmTimeBillTimeLog> punches(makeForm<TfrmTimeBillTimeLog>(cards));
    ASSERT_TRUE(cards.Load(1, 1)) << cards.ErrorString().toStdString();
    punches->show();
    const int rows = punches->mdlTimeLog->rowCount();
    ASSERT_GT(rows, 0);
    EXPECT_FALSE(punches->pnGroupBar->isVisible());
    punches->actGroupBar->trigger();
    EXPECT_TRUE(punches->pnGroupBar->isVisible());
    const int byDate = punches->cbGroupBy->findText(QStringLiteral("วันที่"));
    ASSERT_GE(byDate, 0);
    punches->cbGroupBy->setCurrentIndex(byDate);
    emit punches->cbGroupBy->activated(byDate);
    EXPECT_TRUE(punches->tvGrouped->isVisible());
    EXPECT_FALSE(punches->grdTimeLog->isVisible());
    QSet<QString> dates;
    for (int row = 0; row < rows; ++row)
        dates.insert(punches->mdlTimeLog->index(row, PunchGridModel::colDate).data().toString());
    QStandardItemModel *groups = punches->mdlGrouped;
    ASSERT_EQ(groups->rowCount(), dates.size()) << "one group a day";
    ASSERT_GT(groups->rowCount(), 1);
    EXPECT_TRUE(groups->item(0)->text().startsWith(QStringLiteral("วันที่: "))) << groups->item(0)->text().toStdString();
    int grouped = 0;
    for (int g = 0; g < groups->rowCount(); ++g)
        grouped += groups->item(g)->rowCount();
    EXPECT_EQ(grouped, rows);
    ASSERT_TRUE(saveScreenshot(punches.get(), QStringLiteral("timecard_punchgroups")));
    punches->actGroupBar->trigger();
    EXPECT_TRUE(punches->grdTimeLog->isVisible()) << "the bar hidden, the punches are one list again";

    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    QString proposed;
    punches->chooseExportFile = [&](const QString &name) {
        proposed = name;
        return folder.filePath(name);
    };
    punches->actExcel->trigger();
    EXPECT_EQ(proposed, QStringLiteral("LogTime_%1_P1_Y2025").arg(cards.Work().employee.code));
    const QStringList written = QDir(folder.path()).entryList(QDir::Files);
    ASSERT_EQ(written.size(), 1);
    EXPECT_GT(QFileInfo(QDir(folder.path()).filePath(written.first())).size(), 0);
    EXPECT_FALSE(punches->grdTimeLog->isColumnHidden(PunchGridModel::colDate)) << "the date column comes back";
    EXPECT_TRUE(prompts->asked().isEmpty()) << prompts->lastText().toStdString();
}

TEST_F(TimeCardWindowTest, ATimeTypedIntoTheGridShowsWholeAndHasNoSeconds)
{
    buildJanuary();
    std::unique_ptr<TfrmTimeBillMain> main = openJanuary();
    TfrmTimeBillPaySchedule *period = main->frmPaySchedule;
    TimeCardSession &cards = main->Session();
    ASSERT_TRUE(cards.IsLoaded()) << cards.ErrorString().toStdString();
    // A day whose punched In carries seconds, as terminals record them.
    int row = 0;
    while (row < cards.RowCount() && (cards.Card(row).in(0).time == kNoTime || cards.Card(row).in(0).time % kMsPerMinute == 0))
        ++row;
    ASSERT_LT(row, cards.RowCount());
    const Ms day = cards.Card(row).in(0).time - cards.Card(row).in(0).time % (24 * kMsPerHour);

    TfrmTimeBillDetail *detail = period->frmDetail;
    period->pcMain->setCurrentWidget(detail);
    main->show();
    detail->SetEditing(true);
    QTableView *grid = detail->grdTimeBill;
    const QModelIndex cell = detail->mdlTimeBill->index(row, TimeCardModel::colFirstTime);
    auto *editor = qobject_cast<QTimeEdit *>(kronivo::test::openEditorOn(grid, cell));
    ASSERT_TRUE(editor);
    EXPECT_GE(editor->width(), editor->sizeHint().width()) << "the minutes are not cut off";
    EXPECT_EQ(editor->time().second(), 0);
    ASSERT_TRUE(saveScreenshot(period, QStringLiteral("timecard_time_editor")));
    // The hours are selected as the editor opens; the minutes follow the colon.
    kronivo::test::typeKeys(editor, QStringLiteral("07:55"));
    EXPECT_EQ(editor->text(), QStringLiteral("07:55"));
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents(); // the grid commits the editor's value queued
    EXPECT_EQ(cards.Card(row).in(0).time, day + 7 * kMsPerHour + 55 * kMsPerMinute);
}

TEST_F(TimeCardWindowTest, PunchCorrectionsAreLoggedWithTheUserAndSkippedByReplay)
{
    buildJanuary();
    TimeCardSession cards(*engine);
    cards.SetUserId(7);
    std::unique_ptr<TfrmTimeBillTimeLog> punches(makeForm<TfrmTimeBillTimeLog>(cards));
    ASSERT_TRUE(cards.Load(1, 1)) << cards.ErrorString().toStdString();
    PunchGridModel *model = punches->mdlTimeLog;
    ASSERT_GT(model->rowCount(), 2);
    ASSERT_TRUE(saveScreenshot(punches.get(), QStringLiteral("timecard_punches")));
    const int pk = model->rows()[0].pk;
    ASSERT_TRUE(model->setData(model->index(0, PunchGridModel::colCancelled), Qt::Checked, Qt::CheckStateRole));
    ASSERT_TRUE(punches->Save());
    EXPECT_EQ(
        ledgerdesk::test::scalar(db(), QStringLiteral("SELECT Cancelled FROM HR_EMPTIMELOG WHERE PK_EMPTIMELOGID = ?"), {pk})
            .toInt(),
        1);
    EXPECT_EQ(ledgerdesk::test::scalar(
                  db(), QStringLiteral("SELECT UserID FROM HR_EMPTIMEBILLEDITLOG WHERE Fieldname = 'Punch.Cancelled'"))
                  .toInt(),
              7);
    ASSERT_EQ(cards.EditLog().Count(), 1) << "the log view shows the punch correction";
    // A build replays the log without touching any card for it.
    EXPECT_TRUE(cards.BuildPeriod(true)) << cards.ErrorString().toStdString();
}

TEST_F(TimeCardWindowTest, ANewLeaveTakesTheFirstTypeOfItsKindAndTheDialogChecksThePeriod)
{
    std::unique_ptr<TfrmTimeBillLeave> leave(makeForm<TfrmTimeBillLeave>(db()));
    leave->SetRange(1, zu::encodeDate(2025, 1, 1), zu::encodeDate(2025, 1, 31));
    const int firstFieldWork = leave->Lookup().FirstTypeOfKind(ltFieldWork);
    ASSERT_GT(firstFieldWork, 1) << "the demo's field-work types do not start at key 1";
    modals.queue([&](QDialog &dialog) {
        auto &entry = dynamic_cast<TfrmTimeBillLeaveDetail &>(dialog);
        EXPECT_EQ(entry.cbLeaveType->currentData().toInt(), firstFieldWork);
        EXPECT_FALSE(entry.rbNormal->isEnabled()) << "the kind is locked";
        EXPECT_EQ(entry.cbCalcType->currentData().toInt(), int(lcFieldWork));
        saveScreenshot(&entry, QStringLiteral("timecard_leaveentry"));
        entry.edtLeaveDate->setDate(QDate(2025, 2, 3));
        entry.edtLeaveDate->editingFinished();
        EXPECT_EQ(entry.edtLeaveDate->date(), QDate(2025, 1, 1)) << "a date after the period goes back to its first day";
        entry.edtLeaveDate->setDate(QDate(2025, 1, 20));
        return int(QDialog::Accepted);
    });
    ASSERT_TRUE(leave->Insert(ltFieldWork, zu::encodeDate(2025, 1, 20), lpWholeDay, true));
    EXPECT_EQ(prompts->lastText(), QStringLiteral("กรุณาเลือกวันที่ ที่อยู่ในงวด"));
    ASSERT_EQ(leave->RowsOn(zu::encodeDate(2025, 1, 20)).size(), 1);
    EXPECT_EQ(leave->LeaveAt(leave->RowsOn(zu::encodeDate(2025, 1, 20)).first()).LeaveTypeID, firstFieldWork);
    ASSERT_TRUE(saveScreenshot(leave.get(), QStringLiteral("timecard_leave")));
}

// The leave list's docked panel shows the current record; with the edit
// switch on it takes changes, and a part-day record's times can be typed
// in the grid itself; "จัดเก็บ" stores them.
TEST_F(TimeCardWindowTest, TheLeavePanelAndTheEditSwitchChangeARecord)
{
    std::unique_ptr<TfrmTimeBillLeave> leave(makeForm<TfrmTimeBillLeave>(db()));
    leave->SetAllowOutOfPeriod(true);
    leave->SetRange(1, zu::encodeDate(2025, 1, 1), zu::encodeDate(2025, 12, 31));
    leave->show();
    modals.queue([](QDialog &) { return int(QDialog::Accepted); });
    ASSERT_TRUE(leave->Insert(ltLeave, zu::encodeDate(2025, 2, 10), lpWholeDay));
    const int row = leave->RowsOn(zu::encodeDate(2025, 2, 10)).value(0, -1);
    ASSERT_GE(row, 0);
    leave->grdLeave->setCurrentIndex(leave->mdlLeave->index(row, 0));
    TfrmTimeBillLeaveDetail *panel = leave->frmEntry;
    EXPECT_EQ(panel->edtLeaveDate->date(), QDate(2025, 2, 10)) << "the panel shows the current record";
    EXPECT_FALSE(panel->isEnabled()) << "locked, the panel only shows";
    const QModelIndex begin = leave->mdlLeave->index(row, 3);
    EXPECT_FALSE(leave->mdlLeave->flags(begin) & Qt::ItemIsEditable);

    leave->actEdit->trigger();
    EXPECT_EQ(leave->actEdit->text(), QStringLiteral("ล็อคตาราง   "));
    EXPECT_TRUE(panel->isEnabled());
    EXPECT_FALSE(leave->actSave->isEnabled()) << "nothing changed yet";
    EXPECT_FALSE(leave->mdlLeave->flags(begin) & Qt::ItemIsEditable) << "a whole-day record has no times to type";
    panel->cbPeriodType->setCurrentIndex(panel->cbPeriodType->findData(int(lpTimeRange)));
    panel->edtBegin->setTime(QTime(9, 0));
    panel->edtEnd->setTime(QTime(12, 0));
    emit panel->edtEnd->editingFinished();
    ASSERT_TRUE(leave->actSave->isEnabled());
    leave->actSave->trigger();
    const int leaveId = leave->LeaveAt(row).PK_EmpLeaveID;
    const auto stored = [&](const char *field) {
        return ledgerdesk::test::scalar(
            db(), QStringLiteral("SELECT %1 FROM HR_EMPLEAVE WHERE PK_EMPLeaveID = ?").arg(QString::fromLatin1(field)),
            {leaveId});
    };
    EXPECT_EQ(stored("LeavePeriodType").toInt(), int(lpTimeRange));

    // Now a part-day record: its start is typed into the grid.
    const int again = leave->RowsOn(zu::encodeDate(2025, 2, 10)).value(0, -1);
    ASSERT_GE(again, 0);
    const QModelIndex typed = leave->mdlLeave->index(again, 3);
    ASSERT_TRUE(leave->mdlLeave->flags(typed) & Qt::ItemIsEditable);
    leave->grdLeave->setCurrentIndex(typed);
    QTest::keyClick(leave->grdLeave, Qt::Key_F2);
    auto *editor = qobject_cast<QLineEdit *>(leave->grdLeave->indexWidget(typed));
    ASSERT_NE(editor, nullptr);
    editor->selectAll();
    QTest::keyClicks(editor, QStringLiteral("10:15"));
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents(); // the delegate commits on its next turn
    EXPECT_EQ(panel->edtBegin->time(), QTime(10, 15));
    ASSERT_TRUE(leave->actSave->isEnabled());
    ASSERT_TRUE(saveScreenshot(leave.get(), QStringLiteral("timecard_leavepanel")));
    leave->actSave->trigger();
    EXPECT_EQ(leave->mdlLeave->item(again, 3)->text(), QStringLiteral("10:15"));
    EXPECT_TRUE(prompts->asked().isEmpty()) << prompts->lastText().toStdString();
}

TEST_F(TimeCardWindowTest, AResetClearsEachEmployeeInItsOwnTransaction)
{
    buildJanuary();
    std::unique_ptr<TfrmTimeBillReset> dialog(makeForm<TfrmTimeBillReset>(*engine));
    dialog->ChoosePeriod(2025, 1, 1);
    dialog->rbEmpCode->setChecked(true);
    EXPECT_FALSE(dialog->btnOK->isEnabled()) << "only-codes without codes";
    Employee employee;
    bool found = false;
    ASSERT_TRUE(engine->Store().loadEmployee(1, employee, &found) && found);
    ASSERT_TRUE(dialog->AddEmployeeCode(employee.code));
    EXPECT_FALSE(dialog->AddEmployeeCode(employee.code) && dialog->GetResetList().Count() > 1);
    EXPECT_EQ(dialog->GetResetList().Count(), 1) << "an employee is listed once";
    EXPECT_EQ(dialog->mmEmpCode->toPlainText(), employee.code);
    EXPECT_TRUE(dialog->btnOK->isEnabled());
    ASSERT_TRUE(saveScreenshot(dialog.get(), QStringLiteral("timecard_reset")));
    prompts->queueAnswer(PromptYes);
    dialog->TryAccept();
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    QString error;
    int reset = 0;
    ASSERT_TRUE(ResetPeriod(*engine, dialog->GetResetList(), dialog->Options(), &error, &reset)) << error.toStdString();
    EXPECT_EQ(reset, 1);
    EXPECT_EQ(ledgerdesk::test::scalar(db(), QStringLiteral("SELECT COUNT(*) FROM HR_EMPTIMEBILL WHERE EMPID = 1")).toInt(), 0);
    EXPECT_EQ(ledgerdesk::test::scalar(db(), QStringLiteral("SELECT COUNT(*) FROM HR_EMPSHIFTREFMASTER WHERE EmpID = 1")).toInt(),
              0);
}

TEST_F(TimeCardWindowTest, TheDailyTableShowsEveryEmployee)
{
    buildJanuary();
    const int employees = ledgerdesk::test::scalar(db(), QStringLiteral("SELECT COUNT(*) FROM HR_EMP")).toInt();
    std::unique_ptr<TfrmTimeBillAttendance> table(makeForm<TfrmTimeBillAttendance>(db()));
    table->SetDate(QDate(2025, 1, 13));
    EXPECT_EQ(table->frmDetail->mdlTimeBill->rowCount(), employees) << "employees without a row that day are listed too";
    EXPECT_EQ(TfrmTimeBillAttendance::CaptionFor(QDate(2025, 1, 13)), QStringLiteral("ตารางลงเวลา - วันจันทร์ที่ 13 มกราคม 2025"));
    ASSERT_TRUE(saveScreenshot(table.get(), QStringLiteral("attendance_day")));
}

} // namespace
