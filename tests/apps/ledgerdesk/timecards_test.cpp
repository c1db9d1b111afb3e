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

#include <QtGui/QStandardItemModel>
#include <QtTest/QTest>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDateEdit>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QTableView>
#include <QtWidgets/QTimeEdit>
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
        int from, to;
        bool punches;
        bool nothing, warn, cancelOnRefusal, deleteLeave, openLeave;
        int specialFlag, periodType;
    } cases[] = {
        {dsWorking, dsWorking, true, true, false, false, false, false, -1, -1},
        {dsWorking, dsAbsence, true, false, true, false, false, false, -1, -1},
        {dsWorking, dsAbsence, false, false, false, false, false, false, -1, -1},
        {dsLeave, dsWorking, false, false, false, false, true, false, -1, -1},
        {dsMorningFieldWork, dsNotSummarised, false, false, false, false, true, false, -1, -1},
        {dsWorking, dsLeave, true, false, true, true, false, true, ltLeave, lpWholeDay},
        {dsWorking, dsFieldWork, false, false, false, false, false, true, ltFieldWork, lpWholeDay},
        {dsWorking, dsMorningLeave, true, false, false, false, false, true, ltLeave, lpMorning},
        {dsWorking, dsPeriodFieldWork, true, false, false, false, false, true, ltFieldWork, lpTimeRange},
        {dsLeave, dsDayOff, false, false, false, false, false, false, -1, -1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " -> " << c.to << (c.punches ? " with punches" : ""));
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
        int status, workingFlag;
        QColor colour;
    } rows[] = {
        {false, dsAbsence, 1, QColor(255, 255, 224)}, // incomplete wins
        {true, dsAbsence, 0, QColor(255, 224, 224)},
        {true, dsLeave, 0, QColor(224, 224, 255)},
        {true, dsAfternoonLeave, 1, QColor(224, 224, 255)},
        {true, dsNotSummarised, 0, QColor(230, 255, 255)},
        {true, dsPeriodFieldWork, 0, QColor(243, 254, 243)},
        {true, dsDayOff, 1, QColor(224, 224, 224)},
        {true, dsWorking, 0, QColor()},
    };
    for (const Row &r : rows)
        EXPECT_EQ(timeCardRowColour(r.valid, r.status, r.workingFlag), r.colour) << r.status;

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

class TimeCardWindowTest : public DemoWindowTest {
protected:
    void SetUp() override
    {
        DemoWindowTest::SetUp();
        if (HasFatalFailure())
            return;
        engine = std::make_unique<TdmTimeBillMain>(db());
        engine->SetNow(zu::encodeDate(2025, 3, 10));
    }
    void TearDown() override { engine.reset(); }
    // The demo's first employee, January 2025, built as the unattended build does.
    void buildJanuary()
    {
        Employee employee;
        PayPeriod period;
        bool found = false;
        ASSERT_TRUE(engine->Store().loadEmployee(1, employee, &found) && found);
        ASSERT_TRUE(engine->Store().loadPeriod(1, period, &found) && found);
        ASSERT_TRUE(engine->BuildEmployeePeriod(employee, period, false)) << engine->ErrorString().toStdString();
    }
    // The main window on that employee and period.
    std::unique_ptr<TfrmTimeBillMain> openJanuary()
    {
        std::unique_ptr<TfrmTimeBillMain> main(makeForm<TfrmTimeBillMain>(*engine));
        main->SetYear(2025);
        main->frmEmpLocate->LocateChosen(1);
        main->frmPaySchedule->ChoosePeriod(1);
        return main;
    }
    std::unique_ptr<TdmTimeBillMain> engine;
};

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

    // Clear and rebuild: the punches are placed again, the correction replayed.
    prompts->queueAnswer(PromptYes);
    ASSERT_TRUE(period->Reprocess()) << prompts->lastText().toStdString();
    EXPECT_EQ(cards.Card(row).in(0).time, at(2025, 1, 13, 7));
    EXPECT_DOUBLE_EQ(cards.Card(row).totalWork, corrected);
    EXPECT_EQ(ledgerdesk::test::scalar(db(),
                                       QStringLiteral("SELECT COUNT(*) FROM HR_EMPTIMEBILL WHERE EMPID = 1 AND WorkDate >= ? AND "
                                                      "WorkDate < ?"),
                                       {engine->Store().bindTime(at(2025, 1, 1)), engine->Store().bindTime(at(2025, 2, 1))})
                  .toInt(),
              31);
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
    EXPECT_EQ(table->mdlAttendance->rowCount(), employees) << "employees without a row that day are listed too";
    EXPECT_EQ(TfrmTimeBillAttendance::CaptionFor(QDate(2025, 1, 13)), QStringLiteral("ตารางลงเวลา - วันจันทร์ที่ 13 มกราคม 2025"));
    ASSERT_TRUE(saveScreenshot(table.get(), QStringLiteral("attendance_day")));
}

} // namespace
