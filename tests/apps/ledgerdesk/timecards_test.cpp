// The time card windows: the editor's rules as tables, the navigator's
// delay, and one operator's session on the demonstration company: log in,
// open an employee's period, correct a time, see the totals and the edit
// log, rebuild and see the correction replayed.
#include "windowfixture.h"

#include "support/datetyping.h"
#include "support/gridtyping.h"

#include "ledgerdesk/mainwindow/attendance.h"
#include "ledgerdesk/mainwindow/emplocate.h"
#include "ledgerdesk/mainwindow/timebillmain.h"
#include "ledgerdesk/shifts/editempshift.h"
#include "ledgerdesk/shifts/shiftheader.h"
#include "ledgerdesk/timecards/colourlegend.h"
#include "ledgerdesk/timecards/editdatelog.h"
#include "ledgerdesk/timecards/periodviews.h"
#include "ledgerdesk/timecards/timebilldetail.h"
#include "ledgerdesk/timecards/timebillleave.h"
#include "ledgerdesk/timecards/timebillpayschedule.h"
#include "ledgerdesk/timecards/timebillreset.h"
#include "ledgerdesk/timecards/timebilltimelog.h"
#include "ledgerdesk/timecards/timecardrules.h"
#include "ledgerdesk/timecards/timecardsession.h"

#include "dataset/connection/loginstore.h"
#include "dataset/filtering/vlmadodataset.h"
#include "dataset/schema/sqlvalue.h"
#include "framework/login/passwordverifier.h"
#include "framework/login/vlmsession.h"
#include "timebill/status/specworkflags.h"
#include "timeobject/attendance/daystatus.h"
#include "timeobject/attendance/editlogvalue.h"
#include "ui/forms/datebox.h"
#include "ui/forms/timebox.h"
#include "ui/generalprogress.h"
#include "ui/language/langman.h"
#include "ui/uiparameters.h"

#include <QtCore/QDir>
#include <QtCore/QElapsedTimer>
#include <QtCore/QFileInfo>
#include <QtCore/QScopeGuard>
#include <QtCore/QTemporaryDir>
#include <QtGui/QStandardItemModel>
#include <QtSql/QSqlQuery>
#include <QtSql/QSqlRecord>
#include <QtTest/QTest>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QTableView>
#include <QtWidgets/QTimeEdit>
#include <QtWidgets/QToolBar>
#include <QtWidgets/QTreeView>
#include <QtWidgets/QTreeWidget>
#include <gtest/gtest.h>

using namespace kronivo;
using namespace kronivo::engine;
using namespace ledgerdesk;
using ledgerdesk::test::DemoWindowTest;
using ledgerdesk::test::saveScreenshot;

namespace {

// Builds an expected or queried moment from a calendar date plus an optional hour and minute,
// added as multiples of kMsPerHour and kMsPerMinute; for example at(2024, 3, 5, 8, 30) is the
// value for 2024-03-05 plus 8 hours and 30 minutes, and at(2024, 3, 5) is the bare day.
Ms at(int y, int m, int d, int h = 0, int min = 0)
{
    // The hour and minute are added after the date is converted and are not range-checked, so a
    // minute of 90 would land an hour and a half after the given hour.
    return toMs(zu::encodeDate(y, m, d)) + h * kMsPerHour + min * kMsPerMinute;
}

// A moment bound as the engine's database stores it.
QVariant boundTime(TdmBasicTimeBillMain &engine, Ms time)
{
    // Used to bind WorkDate and LeaveDate parameters in the queries below; the dialect is taken
    // from the engine's own Db(), so the bound value follows whichever database the fixture
    // opened.
    return toSqlValue(fromMs(time), ColumnType::DateTime, engine.Db().dialect());
}

// Table of typed entries against one logical day that starts at 06:00: a typed value is either a
// time of day or a whole moment, and anything outside [06:00, next 06:00) of the given day is
// stored on the day itself but flagged so the editor asks which day was meant.
TEST(TimeCardRules, ATypedTimeLandsOnTheDayOrAsksForIt)
{
    // Only each day's startOffset is set; the rest of the plan keeps its defaults.
    ShiftPlan shift;
    // Every day gets the same start, so the result does not depend on which weekday 2024-03-05
    // falls on.
    for (ShiftDayPlan &day : shift.days)
        day.startOffset = 6 * kMsPerHour; // logical days from 06:00
    // The day the entries are typed into, at its calendar midnight; every expected value is
    // measured from it.
    const Ms day = at(2024, 3, 5);
    // typed is the raw entry, ask is whether the day must be asked for, and stored is the moment
    // the entry should carry.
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
    // Each case is traced by its description, so a failing row names itself in the output.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // resolveTypedTime receives the typed value, the day and the shift, and returns the stored
        // value, the ask flag and, when asking, the time of day.
        const TimeEntry entry = resolveTypedTime(c.typed, day, shift);
        EXPECT_EQ(entry.askDay, c.ask);
        EXPECT_EQ(entry.value, c.stored);
        // Only an entry that asks carries a meaningful timeOfDay; for the 01:30 case it is
        // at(2024, 3, 5, 1, 30) minus the day, that is 90 minutes.
        if (c.ask) {
            EXPECT_EQ(entry.timeOfDay, c.stored - day);
        }
    }
}

// Table of day status changes: for each old status, new status and whether the day has punches,
// planStatusChange must say whether nothing happens, whether to warn about the punches, what to do
// when the warning is refused, and whether to delete an old leave or open a new one with its
// special flag and period type.
TEST(TimeCardRules, StatusChangesAskWhatTheirKindNeeds)
{
    // The -1 in specialFlag and periodType marks a change that opens no leave.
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
    // Rows that differ only in punches, such as Working to Absence, show that the warning depends
    // on the day having punches: without them the plan neither warns nor counts as nothing.
    for (const Case &c : cases) {
        // The trace shows the two status codes and whether punches were present, for example "from
        // -> to with punches".
        SCOPED_TRACE(testing::Message() << codeOf(c.from) << " -> " << codeOf(c.to) << (c.punches ? " with punches" : ""));
        // The whole plan is read from one call; the expectations below check each of its fields
        // against the row.
        const StatusChange plan = planStatusChange(c.from, c.to, c.punches);
        EXPECT_EQ(plan.nothing, c.nothing);
        EXPECT_EQ(plan.warnPunches, c.warn);
        // clearTimesOnOk is not a column: it is expected only where the plan warns and the target
        // is Absence, so the Working to Leave row with punches warns but expects false.
        EXPECT_EQ(plan.clearTimesOnOk, c.warn && c.to == DayStatus::Absence) << "a leave empties its day itself";
        EXPECT_EQ(plan.cancelOnRefusal, c.cancelOnRefusal);
        // A day leaving Leave or MorningFieldWork for a non-leave status expects the previous
        // leave to be deleted; Leave to DayOff does not.
        EXPECT_EQ(plan.deletePreviousLeave, c.deleteLeave);
        EXPECT_EQ(plan.openLeave, c.openLeave);
        EXPECT_EQ(plan.leaveSpecialFlag, c.specialFlag);
        EXPECT_EQ(plan.leavePeriodType, c.periodType);
    }
}

// Three colour rules of the grid: a row's background from its completeness, status and day kind; a
// time cell's text colour from its flags and whether it is an In; and a punch row's background
// from its flag value.
TEST(TimeCardRules, RowsTimesAndPunchesTakeTheirColours)
{
    // valid false stands for an incomplete row, whose colour the first entry shows wins over the
    // Absence status.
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
        {true, DayStatus::PeriodLeave, DayKind::Working, QColor(224, 224, 255)},
        {true, DayStatus::MorningLeave, DayKind::Working, QColor(224, 224, 255)},
        {true, DayStatus::NotSummarised, DayKind::Working, QColor(230, 255, 255)},
        {true, DayStatus::FieldWork, DayKind::Off, QColor(243, 254, 243)},
        {true, DayStatus::PeriodFieldWork, DayKind::Working, QColor(243, 254, 243)},
        {true, DayStatus::MorningFieldWork, DayKind::Working, QColor(243, 254, 243)},
        {true, DayStatus::AfternoonFieldWork, DayKind::Working, QColor(243, 254, 243)},
        {true, DayStatus::DayOff, DayKind::Off, QColor(224, 224, 224)},
        {true, DayStatus::OvertimeDay, DayKind::Off, QColor(224, 224, 224)}, // a status without a colour: the day's kind
        {true, DayStatus::Unknown, DayKind::Off, QColor(224, 224, 224)},
        {true, DayStatus::Working, DayKind::Working, QColor()},
        {true, DayStatus::NotEmployed, DayKind::Working, QColor()},
        {true, DayStatus::Unclassified, DayKind::Working, QColor()},
    };
    // The message names the status code, so a failing row is identified even though two rows
    // repeat NotSummarised.
    for (const Row &r : rows)
        EXPECT_EQ(timeCardRowColour(r.valid, r.status, r.workingFlag), r.colour) << codeOf(r.status);

    // flags is a string of letters, checked letter combination by combination; isIn tells whether
    // the cell holds an In or an Out.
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
    // The same flag colours differently by side: "L" reddens only an In and "E" only an Out, while
    // "LO" on an In gives the green rather than the red that "L" alone gives.
    for (const Time &t : times)
        EXPECT_EQ(timeCardTimeColour(QString::fromLatin1(t.flags), t.isIn), t.colour) << t.flags << t.isIn;

    // punchRowColour takes a QVariant, so a NULL flag from the database can be passed as it comes.
    EXPECT_EQ(punchRowColour(0), QColor(230, 255, 255));
    EXPECT_EQ(punchRowColour(1), QColor(255, 255, 224));
    // Flags other than 0 and 1, and NULL, return an invalid QColor, which the grid treats as no
    // colour of its own.
    for (const QVariant &other : {QVariant(2), QVariant(3), QVariant()})
        EXPECT_FALSE(punchRowColour(other).isValid()) << "flag 2, 3 and NULL keep the cell's colour";
}

// A colour a status of the registry brings joins the grid's legend by the
// status's caption, once, unless the legend names it already.
TEST(TimeCardRules, StatusColoursTheLegendDoesNotNameJoinItByCaption)
{
    // The four status colours in the order the function is expected to return them, each with its
    // caption.
    const QList<QPair<QColor, QString>> all = {
        {QColor(255, 224, 224), QStringLiteral("ขาดงาน")},
        {QColor(224, 224, 255), QStringLiteral("ลางาน")},
        {QColor(230, 255, 255), QStringLiteral("ยังไม่สรุป")},
        {QColor(243, 254, 243), QStringLiteral("ปฏิบัติงาน")},
    };
    // An empty legend names nothing, so all four are returned in their order.
    EXPECT_EQ(otherStatusRowColours({}), all);
    // The legend names the leave colour and a grey that no status brings: the leave entry is
    // dropped, the grey is ignored, and the remaining three keep their relative order.
    EXPECT_EQ(otherStatusRowColours({QColor(224, 224, 255), QColor(224, 224, 224)}),
              (QList<QPair<QColor, QString>>{all[0], all[2], all[3]}));
    // A legend naming all four colours leaves nothing to add.
    EXPECT_TRUE(otherStatusRowColours({all[0].first, all[1].first, all[2].first, all[3].first}).isEmpty());
}

// Edit log values as the log view shows them: how each stored value is turned into text by field
// name, how field names become captions, and how hours become a clock text.
TEST(TimeCardRules, EditLogRowsReadAsTheOperatorWroteThem)
{
    // value is produced by the same helpers the session uses to write the log, so the table checks
    // the round trip from written value to shown text.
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
    // The field name is passed as text; the message names it when a row fails.
    for (const Case &c : cases)
        EXPECT_EQ(editLogValueDisplay(QString::fromLatin1(c.field), c.value), c.shown) << c.field;
    // The pair number of In and Out fields is carried into the caption, so In4 gives pair 4 and
    // Out6 gives pair 6.
    EXPECT_EQ(editLogFieldCaption(QStringLiteral("In4")), QStringLiteral("เข้าช่วงที่ 4"));
    EXPECT_EQ(editLogFieldCaption(QStringLiteral("Out6")), QStringLiteral("ออกช่วงที่ 6"));
    EXPECT_EQ(editLogFieldCaption(QStringLiteral("TotalRegularTime")), QStringLiteral("รวมทำงานจริง"));
    // A field name built by punchLogFieldName must be recognised as a punch field.
    EXPECT_TRUE(isPunchLogField(punchLogFieldName(QStringLiteral("WorkTime"))));
    // TFieldNameToClassField maps a logged field name to a card field; a punch field maps to
    // fkNone, which is how the replay leaves punch corrections out.
    TFieldNameToClassField field;
    field.SetFieldName(punchLogFieldName(QStringLiteral("InOutFlag")));
    EXPECT_EQ(field.GetKind(), TFieldNameToClassField::fkNone) << "the replay skips punch corrections";
    // 1.5 hours is 90 minutes, shown as 1:30.
    EXPECT_EQ(hoursAsClock(1.5), QStringLiteral("1:30"));
    // 7.999 hours is 479.94 minutes, which rounds to 480 and shows as 8:00 rather than 7:59.
    EXPECT_EQ(hoursAsClock(7.999), QStringLiteral("8:00"));
    // The reports' rule, one for every hours text: the nearest minute, halves to the even one.
    EXPECT_EQ(hoursAsClock(1.9992), QStringLiteral("2:00"));
    // 1 + 30.5/60 hours is exactly 90.5 minutes; a half rounds to the even minute, 90, so the text
    // is 1:30 and not 1:31.
    EXPECT_EQ(hoursAsClock(1.0 + 30.5 / 60), QStringLiteral("1:30"));
    // -0.0001 hours rounds to zero minutes and shows as 0:00, with no minus sign.
    EXPECT_EQ(hoursAsClock(-0.0001), QStringLiteral("0:00"));
}

// The day dialog is opened with a day and a time as a fraction of a day, and its three radio
// buttons choose the day before, the day itself or the day after.
TEST(TimeCardRules, TheDateDialogOffersTheDayBeforeTheDayAndTheNext)
{
    // The form is owned by the unique_ptr and destroyed at the end of the test.
    std::unique_ptr<TfrmEditDateLog> dialog(makeForm<TfrmEditDateLog>());
    // 1.5/24 of a day is 01:30, which the time box shows with seconds.
    dialog->SetDayAndTime(zu::encodeDate(2024, 3, 5), 1.5 / 24);
    EXPECT_EQ(dialog->edtTime->text(), QStringLiteral("01:30:00"));
    EXPECT_EQ(dialog->ChosenDate(), zu::encodeDate(2024, 3, 5)) << "the day itself at opening";
    // Each radio button moves the chosen date by one day: After gives the 6th and Before the 4th.
    dialog->rbAfter->setChecked(true);
    EXPECT_EQ(dialog->ChosenDate(), zu::encodeDate(2024, 3, 6));
    dialog->rbBefore->setChecked(true);
    EXPECT_EQ(dialog->ChosenDate(), zu::encodeDate(2024, 3, 4));
    ASSERT_TRUE(saveScreenshot(dialog.get(), QStringLiteral("timecard_datedialog")));
}

using TimeCardWindowTest = ledgerdesk::test::EngineWindowTest;

// The employee navigator loads an employee only after the cursor has rested for its delay: quick
// moves across three rows produce one load, of the row the cursor ends on.
TEST_F(TimeCardWindowTest, TheNavigatorLoadsTheRowTheCursorRestsOn)
{
    // The navigator reads its employee tree straight from the fixture's database.
    std::unique_ptr<TfrmTimeBillEmpLocate> navigator(makeForm<TfrmTimeBillEmpLocate>(db()));
    // chosen collects every id the navigator loads, in order, so extra loads show as extra
    // entries.
    QList<int> chosen;
    QElapsedTimer sinceLastMove;
    qint64 firstLoadAfterMs = -1;
    // Only the first callback records the elapsed time; later loads only add their id.
    navigator->SetOnSelect([&](int empId) {
        chosen << empId;
        if (firstLoadAfterMs < 0)
            firstLoadAfterMs = sinceLastMove.elapsed();
    });
    // With the timer on, a cursor move starts the delay instead of loading at once.
    navigator->SetTimerEnabled(true);
    QTreeWidget *tree = navigator->grdEmpLocate;
    // The first group must hold at least three employees for the three moves below.
    ASSERT_GT(tree->topLevelItemCount(), 0);
    QTreeWidgetItem *group = tree->topLevelItem(0);
    ASSERT_GE(group->childCount(), 3);
    // Two moves before the clock starts; if each loaded at once, chosen would hold their ids as
    // well.
    tree->setCurrentItem(group->child(0));
    tree->setCurrentItem(group->child(1));
    // The clock starts before the last move, so that a pause of a busy
    // machine between the move and the clock cannot shorten what it sees.
    sinceLastMove.start();
    tree->setCurrentItem(group->child(2));
    // Waits up to a minute for the first load, so a slow machine does not fail the test.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !chosen.isEmpty(); }, 60000));
    // Nothing loads while the cursor moves: the first load waits the delay
    // after the last move (a busy machine only makes it later; a timer may
    // fire a little early).
    EXPECT_GE(firstLoadAfterMs, TfrmTimeBillEmpLocate::kDelayMs * 9 / 10);
    // Waits a full delay plus 100 ms more, so that a second load, if one were pending, would have
    // happened.
    QTest::qWait(TfrmTimeBillEmpLocate::kDelayMs + 100);
    ASSERT_EQ(chosen.size(), 1) << "one load, of the row the cursor rests on";
    // The one id loaded must be the row the navigator reports as focused.
    EXPECT_EQ(chosen.first(), navigator->FocusedEmpID());
    // CheckSelection(false) does not reload the employee already loaded; CheckSelection(true)
    // loads it again.
    navigator->CheckSelection(false);
    EXPECT_EQ(chosen.size(), 1) << "the row already loaded is not loaded again";
    navigator->CheckSelection(true);
    EXPECT_EQ(chosen.size(), 2);
    // The navigator starts in the other language, so one toggle must give EN.
    navigator->ToggleNameLanguage();
    EXPECT_EQ(navigator->NameLanguage(), QStringLiteral("EN"));
}

// One operator's session on employee 1's January: a logged-in clerk corrects a time, saves it with
// an edit log row, sees the log and summary, then rebuilds the period twice, once replaying the
// correction and once from the punches alone.
TEST_F(TimeCardWindowTest, ACorrectionIsRecalculatedLoggedAndReplayedByARebuild)
{
    // buildJanuary builds the period first, so the window opens on a period with rows and punches.
    buildJanuary();
    // An account made for the test, logged in as the program does it.
    ASSERT_TRUE(db().query(QStringLiteral("INSERT INTO VLM_USER (UserName, Password, Description, UserType, EMPID) "
                                          "VALUES ('clerk', ?, 'Time card clerk', 1, 0)"),
                           {MakePasswordVerifier(QStringLiteral("clerk-pass"))})
                    .isActive());
    // The user store reads VLM_USER from the fixture's database.
    SqlUserStore users(&db());
    TVLMSession session(&users);
    // The login must succeed before the window opens, since the window takes its user from the
    // current session.
    ASSERT_EQ(session.Login(QStringLiteral("clerk"), QStringLiteral("clerk-pass")), lrLoggedIn);
    // The clerk's id is kept to find the edit log row written under it.
    const int clerk = session.CurrentUser()->UserID();
    // The session is current only while the window opens; the check on UserId below shows the time
    // card session took the clerk's id at that point.
    SetVLMSession(&session);
    std::unique_ptr<TfrmTimeBillMain> main = openJanuary();
    SetVLMSession(nullptr);
    // The period page and its time card session are reached through the main window.
    TfrmTimeBillPaySchedule *period = main->frmPaySchedule;
    TimeCardSession &cards = main->Session();
    ASSERT_TRUE(cards.IsLoaded()) << cards.ErrorString().toStdString();
    EXPECT_EQ(cards.UserId(), clerk);
    // January has 31 days, one card per day.
    ASSERT_EQ(cards.RowCount(), 31);
    ASSERT_TRUE(saveScreenshot(main.get(), QStringLiteral("ledgerdesk_main")));

    // 2025-01-13: the clerk moves the morning's In to 07:00.
    const int row = 12;
    // Editing must be switched on before the model accepts a new time.
    TfrmTimeBillDetail *detail = period->frmDetail;
    detail->SetEditing(true);
    // The total and the punched In are kept to compare with the cards after each rebuild.
    const double before = cards.Card(row).totalWork;
    const Ms oldIn = cards.Card(row).in(0).time;
    ASSERT_NE(oldIn, kNoTime);
    // setData on the first time column with a QTime puts the time on the card's day: 07:00 on
    // 2025-01-13.
    TimeCardModel *model = detail->mdlTimeBill;
    ASSERT_TRUE(model->setData(model->index(row, TimeCardModel::colFirstTime), QTime(7, 0)));
    EXPECT_EQ(cards.Card(row).in(0).time, at(2025, 1, 13, 7));
    // The totals are worked out when the cell changes, not only when saving.
    EXPECT_NE(cards.Card(row).totalWork, before) << "the totals follow the correction at once";
    // The cell shows hours and minutes without seconds.
    EXPECT_EQ(model->cellText(row, TimeCardModel::colFirstTime), QStringLiteral("07:00"));
    // A pending change enables the Save action.
    EXPECT_TRUE(detail->actSave->isEnabled());
    // The corrected total is what the rebuild with replay must give back.
    const double corrected = cards.Card(row).totalWork;
    period->pcMain->setCurrentWidget(detail);
    ASSERT_TRUE(saveScreenshot(period, QStringLiteral("timecard_editor")));
    // Save stores the card and writes one edit log row, field In1, under the clerk's id.
    ASSERT_TRUE(detail->Save());
    EXPECT_EQ(ledgerdesk::test::scalar(
                  db(),
                  QStringLiteral("SELECT COUNT(*) FROM HR_EMPTIMEBILLEDITLOG WHERE EmpID = 1 AND Fieldname = 'In1' "
                                 "AND UserID = ?"),
                  {clerk})
                  .toInt(),
              1);
    // After saving nothing is pending.
    EXPECT_FALSE(cards.HasPendingChanges());
    // The edit log view holds the one row: column 0 is the user name, column 3 the field's caption
    // and column 5 the new value with seconds.
    ASSERT_EQ(period->frmEditLog->mdlEditLog->rowCount(), 1);
    EXPECT_EQ(period->frmEditLog->mdlEditLog->item(0, 0)->text(), QStringLiteral("clerk"));
    EXPECT_EQ(period->frmEditLog->mdlEditLog->item(0, 3)->text(), QStringLiteral("เข้าช่วงที่ 1"));
    EXPECT_EQ(period->frmEditLog->mdlEditLog->item(0, 5)->text(), QStringLiteral("07:00:00"));
    period->pcMain->setCurrentWidget(period->frmEditLog);
    ASSERT_TRUE(saveScreenshot(period, QStringLiteral("timecard_editlog")));
    // The summary tab shows at least one row for the period.
    period->pcMain->setCurrentWidget(period->frmAttnSum);
    EXPECT_GT(period->frmAttnSum->frmView->mdlSummary->rowCount(), 0);
    ASSERT_TRUE(saveScreenshot(period, QStringLiteral("timecard_summary")));

    // Clear and rebuild from the menu: the punches are placed again and,
    // answered Yes, the correction replayed.
    QStringList phases;
    // Every progress text of the rebuild is collected, so the order of its phases can be checked.
    QObject::connect(&cards, &TimeCardSession::progressText, [&phases](const QString &text) { phases << text; });
    // Two answers are queued: the second is the replay question, which the check on lastText below
    // confirms.
    prompts->queueAnswer(PromptYes);
    prompts->queueAnswer(PromptYes);
    period->ActDoAllAction->trigger();
    // With replay answered Yes there are four phases, the third being the replay; it is absent
    // when the answer is No.
    EXPECT_EQ(phases, QStringList({QStringLiteral("กำลังสร้าง TimeBill"), QStringLiteral("กำลังดึงข้อมูล"),
                                   QStringLiteral("กำลังดึงข้อมูลที่แก้ไข"), QStringLiteral("กำลังสรุปข้อมูลทั้งหมด")}));
    // The progress form keeps the last phase's text after the rebuild ends.
    EXPECT_EQ(period->GetProgressForm()->GetProgressLink()->GetStatusText(), QStringLiteral("กำลังสรุปข้อมูลทั้งหมด"));
    phases.clear();
    // Exactly the two queued questions were asked.
    ASSERT_EQ(prompts->asked().size(), 2);
    // The replay question is compared exactly: 21 leading spaces, the first line, a carriage
    // return and the question.
    EXPECT_EQ(prompts->lastText(), QString(21, u' ') + QStringLiteral("ข้อมูลเวลาทำงานถูกแก้ไข\r")
                                       + QStringLiteral("คุณต้องการดึงข้อมูลที่แก้ไขไปแล้วกลับมาด้วยหรือไม่?"));
    // The replay puts the 07:00 back on the 13th, and the total comes back to the corrected value.
    EXPECT_EQ(cards.Card(row).in(0).time, at(2025, 1, 13, 7));
    EXPECT_DOUBLE_EQ(cards.Card(row).totalWork, corrected);
    // Answered No, the period comes from its punches alone; the log stays.
    prompts->queueAnswer(PromptYes);
    prompts->queueAnswer(PromptNo);
    period->ActDoAllAction->trigger();
    EXPECT_FALSE(phases.contains(QStringLiteral("กำลังดึงข้อมูลที่แก้ไข")));
    // Without replay the card carries the punched In and the total from before the correction.
    EXPECT_EQ(cards.Card(row).in(0).time, oldIn);
    EXPECT_DOUBLE_EQ(cards.Card(row).totalWork, before);
    // The edit log is kept though it was not replayed.
    EXPECT_EQ(period->frmEditLog->mdlEditLog->rowCount(), 1);
    // The rebuilds leave exactly 31 rows for January, from 2025-01-01 up to but not including
    // 2025-02-01.
    EXPECT_EQ(ledgerdesk::test::scalar(db(),
                                       QStringLiteral("SELECT COUNT(*) FROM HR_EMPTIMEBILL WHERE EMPID = 1 AND WorkDate >= ? AND "
                                                      "WorkDate < ?"),
                                       {boundTime(*engine, at(2025, 1, 1)), boundTime(*engine, at(2025, 2, 1))})
                  .toInt(),
              31);
}

// Rows, punches and summary, each from its own menu entry, come to what the
// one-step rebuild makes; only the last writes the period summary.
TEST_F(TimeCardWindowTest, TheBuildStepsOneByOneComeToTheWholeBuild)
{
    // Opens employee 1's first period of 2025 without building it first.
    std::unique_ptr<TfrmTimeBillMain> main(makeForm<TfrmTimeBillMain>(*engine));
    main->SetYear(2025);
    main->frmEmpLocate->LocateChosen(1);
    TfrmTimeBillPaySchedule *period = main->frmPaySchedule;
    period->ChoosePeriod(1);
    ASSERT_TRUE(main->Session().IsLoaded()) << main->Session().ErrorString().toStdString();
    // count takes the text after FROM, so the where clause can travel with the table name.
    const auto count = [this](const char *where) {
        return ledgerdesk::test::scalar(db(), QStringLiteral("SELECT COUNT(*) FROM %1").arg(QString::fromLatin1(where))).toInt();
    };
    // stored reads the time bill rows, the attendance summary and each punch's Processed flag into
    // one text, fields joined by "|" and rows by line breaks, so two states of the database
    // compare as strings.
    const auto stored = [this] {
        QString rows;
        for (const char *statement : {"SELECT WorkDate, In1, Out1, In2, Out2, SpecWorkFlag, WorkingFlag, TotalWorkTime, TotalOT "
                                      "FROM HR_EMPTIMEBILL WHERE EMPID = 1 ORDER BY WorkDate",
                                      "SELECT ATTNTypeID, AmountTime, AmountHour, AmountDay FROM HR_EMPATTNSUM WHERE EmpID = 1 "
                                      "ORDER BY ATTNTypeID, isEffective",
                                      "SELECT PK_EMPTIMELOGID, Processed FROM HR_EMPTIMELOG ORDER BY PK_EMPTIMELOGID"}) {
            // The fixed ORDER BY in each statement makes the text independent of storage order.
            QSqlQuery q = db().query(QString::fromLatin1(statement));
            while (q.next())
                for (int i = 0; i < q.record().count(); ++i)
                    rows += q.value(i).toString() + (i + 1 < q.record().count() ? QStringLiteral("|") : QStringLiteral("\n"));
        }
        return rows;
    };
    // placed tells whether punches should be on the rows after the step, summarised whether the
    // attendance summary should be written.
    const struct {
        QAction *action;
        bool placed;
        bool summarised;
    } steps[] = {
        {period->actCreateTimeBill, false, false}, {period->actimportTimeLog, true, false}, {period->actSchSummary, true, true}};
    for (const auto &step : steps) {
        SCOPED_TRACE(step.action->text().toStdString());
        step.action->trigger();
        // No step asks any question.
        EXPECT_TRUE(prompts->asked().isEmpty()) << prompts->lastText().toStdString();
        // Each step leaves 31 rows for employee 1.
        EXPECT_EQ(count("HR_EMPTIMEBILL WHERE EMPID = 1"), 31);
        EXPECT_EQ(count("HR_EMPTIMEBILL WHERE EMPID = 1 AND In1 IS NOT NULL") > 0, step.placed);
        EXPECT_EQ(count("HR_EMPATTNSUM WHERE EmpID = 1") > 0, step.summarised);
    }
    // The state after the three steps is kept, then the whole build runs over it.
    const QString stepped = stored();
    prompts->queueAnswer(PromptYes);
    // Reprocess asks one question, answered Yes.
    ASSERT_TRUE(period->Reprocess()) << prompts->lastText().toStdString();
    // Compared as std::string so that a difference is printed readably.
    EXPECT_EQ(stored().toStdString(), stepped.toStdString());
}

// E001's March, not built yet: the tab "ตารางอ้างอิง" has no copy of the
// shift. Built from the window, the tab shows the copy the build made; the
// shift renamed and the period built again, the tab shows the new copy.
TEST_F(TimeCardWindowTest, TheShiftCopyTabShowsTheCopyTheBuildMade)
{
    // Opens employee 1 in 2025 and picks the March period.
    std::unique_ptr<TfrmTimeBillMain> main(makeForm<TfrmTimeBillMain>(*engine));
    main->SetYear(2025);
    main->frmEmpLocate->LocateChosen(1);
    TfrmTimeBillPaySchedule *period = main->frmPaySchedule;
    // The March period is the schedule of employee 1's payment type that begins on 1 March, found
    // by a date range of one day.
    const int march = ledgerdesk::test::scalar(db(),
                                               QStringLiteral("SELECT s.PK_PayRLMScheduleID FROM HR_PAYRLMSCHEDULE s "
                                                              "JOIN HR_EMP e ON e.PaymentTypeID = s.PaymentSchTypeID "
                                                              "WHERE e.PK_EMPID = 1 AND s.BeginDate >= ? AND s.BeginDate < ?"),
                                               {QDate(2025, 3, 1), QDate(2025, 3, 2)})
                          .toInt();
    // A positive id means the demonstration data holds a March period for this employee.
    ASSERT_GT(march, 0);
    period->ChoosePeriod(march);
    // The window is shown and the reference tab made current, so the tab reacts to the builds as
    // it would on screen.
    main->show();
    period->pcMain->setCurrentWidget(period->frmShiftRef);
    TfrmEditEmpShift *copy = period->frmShiftRef;
    // storedName reads the shift name copied for this employee and period; the first check treats
    // QVariant(-1) from scalar as no copy stored.
    const auto storedName = [&] {
        return ledgerdesk::test::scalar(
            db(), QStringLiteral("SELECT SHIFTNAME FROM HR_EMPSHIFTREFMASTER WHERE EmpID = 1 AND ScheduleID = ?"), {march});
    };
    ASSERT_EQ(storedName(), QVariant(-1)) << "March is not built yet";
    EXPECT_TRUE(copy->GetMainDataset()->isEmpty());

    // The first build uses actDoAll, the second ActDoAllAction after the shift is renamed.
    const struct {
        const char *what;
        QAction *action;
        const char *renamed; // the shift's name changed before
    } builds[] = {{"built", period->actDoAll, nullptr}, {"built again", period->ActDoAllAction, "กะเช้า (ใหม่)"}};
    for (const auto &build : builds) {
        SCOPED_TRACE(build.what);
        // The rename changes the shift employee 1 is assigned, so the second build copies the new
        // name.
        if (build.renamed)
            db().query(
                QStringLiteral(
                    "UPDATE HR_EMPSHIFT SET SHIFTNAME = ? WHERE PK_EMPSHIFTID = (SELECT ShiftID FROM HR_EMP WHERE PK_EMPID = 1)"),
                {QString::fromUtf8(build.renamed)});
        // Clears earlier prompts and queues one Yes for the rebuild's question, so lastText in a
        // failure shows only this build's prompts.
        prompts->clear();
        prompts->queueAnswer(PromptYes); // the rebuild's question
        build.action->trigger();
        // A copy must exist after the build; on failure the last prompt is printed.
        ASSERT_NE(storedName(), QVariant(-1)) << prompts->lastText().toStdString();
        if (build.renamed) {
            ASSERT_EQ(storedName().toString(), QString::fromUtf8(build.renamed));
        }
        EXPECT_FALSE(copy->GetMainDataset()->isEmpty());
        // The tab's header shows the same name as the stored copy, so a stale copy would show the
        // old name.
        EXPECT_EQ(copy->pnHeader->edtShiftName->text(), storedName().toString());
        // The dataset state label must not report an empty dataset.
        EXPECT_FALSE(copy->lblDatasetState->text().contains(QStringLiteral("Empty")))
            << copy->lblDatasetState->text().toStdString();
        // The screenshots are numbered 1 for the first build and 2 for the rebuild.
        EXPECT_TRUE(saveScreenshot(main.get(), QStringLiteral("period_shift_copy_%1").arg(build.renamed ? 2 : 1)));
    }
}

// The legends under the grid name each colour of a row and of a time.
TEST_F(TimeCardWindowTest, TheLegendsNameTheColoursOfRowsAndTimes)
{
    // A bare session is enough: the legends do not depend on a loaded period.
    TimeCardSession cards(*engine);
    std::unique_ptr<TfrmTimeBillDetail> detail(makeForm<TfrmTimeBillDetail>(cards));
    // row builds one legend entry: a span with the colour as background and the caption padded
    // with non-breaking spaces.
    const auto row = [](const char *colour, const char *text) {
        return QStringLiteral("<span style=\"background-color:%1\">&nbsp;%2&nbsp;</span>&nbsp;")
            .arg(QLatin1String(colour), QString::fromUtf8(text));
    };
    // The hex colours are those of timeCardRowColour: #ffe0e0 is 255,224,224, #e0e0e0 is
    // 224,224,224, #ffffe0 is 255,255,224, #f3fef3 is 243,254,243, #e0e0ff is 224,224,255 and
    // #e6ffff is 230,255,255.
    EXPECT_EQ(detail->lblLegendRows->text().toStdString(),
              (QStringLiteral("รหัสสีของแถว :&nbsp;") + row("#ffe0e0", "ขาดงานไม่มีใบลา") + row("#e0e0e0", "วันหยุด/วันนักขัตฤกษ์")
               + row("#ffffe0", "ลงเวลาไม่ครบ") + row("#f3fef3", "ลาปฏิบัติงาน") + row("#e0e0ff", "ลางาน")
               + row("#e6ffff", "ยังไม่สรุป"))
                  .toStdString());
    // The time legend uses text colours matching timeCardTimeColour: #1e860f is 30,134,15, then
    // red and magenta, in that order.
    EXPECT_EQ(detail->lblLegendTimes->text().toStdString(),
              QStringLiteral("รหัสสีช่องเวลา :&nbsp;<span style=\"color:#1e860f\">ล่วงเวลา</span>&nbsp;&nbsp;"
                             "<span style=\"color:#ff0000\">เข้าสาย/ออกก่อน</span>&nbsp;&nbsp;"
                             "<span style=\"color:#ff00ff\">เข้าสาย/ออกก่อนในเวลาที่กำหนด</span>&nbsp;&nbsp;")
                  .toStdString());
}

// However narrow and low the window, in Thai and in English, both legends
// show each of their entries whole, without scrolling: they wrap rather than
// run off the window's edge, and the grid gives up rows for their lines.
TEST_F(TimeCardWindowTest, TheLegendsShowWholeInAWindowOfAnySize)
{
    // The legends are checked in two languages at the form's own size and at 480 by 300.
    TimeCardSession cards(*engine);
    std::unique_ptr<TfrmTimeBillDetail> detail(makeForm<TfrmTimeBillDetail>(cards));
    // The guard sets the language back to Thai even when an ASSERT ends the test early, so later
    // tests start in Thai.
    const auto thaiAgain = qScopeGuard([] { GetLangMan().SetLanguageID(kronivo::ui::kLangThai); });
    // The form's size before any resize, used for the own-size cases.
    const QSize own = detail->size();
    struct Case {
        int language;
        QSize size;
        const char *screenshot;
    };
    for (const Case &c : {Case{kronivo::ui::kLangThai, own, "timecard_legend"},
                          Case{kronivo::ui::kLangThai, {480, 300}, "timecard_legend_narrow"},
                          Case{kronivo::ui::kLangEnglish, own, "timecard_legend_en"},
                          Case{kronivo::ui::kLangEnglish, {480, 300}, "timecard_legend_narrow_en"}}) {
        // Switching the language must succeed, or the case checks nothing.
        ASSERT_TRUE(GetLangMan().SetLanguageID(c.language));
        detail->resize(c.size);
        ASSERT_TRUE(saveScreenshot(detail.get(), QLatin1String(c.screenshot)));
        // Each legend and every QLabel inside it is checked separately.
        for (QWidget *legend : std::initializer_list<QWidget *>{detail->lblLegendTimes, detail->lblLegendRows}) {
            QList<QWidget *> parts = {legend};
            for (QLabel *entry : legend->findChildren<QLabel *>())
                parts << entry;
            for (QWidget *part : parts) {
                // The visible region's bounding box equals the widget's rect only when no part of
                // it is clipped.
                const QRect shown = part->visibleRegion().boundingRect();
                EXPECT_EQ(shown, part->rect()) << c.screenshot << ": " << shown.width() << "x" << shown.height() << " of "
                                               << part->width() << "x" << part->height() << " shown";
            }
        }
    }
}

// The time card grid: a day type chosen is stored at once; the cells'
// pop-up menu switches editing and deletes a time.
TEST_F(TimeCardWindowTest, ADayTypeIsStoredAtOnceAndThePopUpMenuDeletesATime)
{
    // The time card grid on its own: a day type chosen in the grid is stored at once, while the
    // pop-up menu's delete waits for saving.
    buildJanuary();
    TimeCardSession cards(*engine);
    std::unique_ptr<TfrmTimeBillDetail> detail(makeForm<TfrmTimeBillDetail>(cards));
    // The period must load before the grid has rows.
    ASSERT_TRUE(cards.Load(1, 1)) << cards.ErrorString().toStdString();
    detail->show();
    const int row = 12; // 2025-01-13, a working Monday with punches
    // The day starts as a working day, so choosing code 1 is a real change.
    ASSERT_EQ(cards.Card(row).workingFlag, DayKind::Working);
    QTableView *grid = detail->grdTimeBill;
    const QModelIndex dayType = detail->mdlTimeBill->index(row, TimeCardModel::colWorkingFlag);
    // The pop-up menu holds exactly two actions: the edit switch, then delete time.
    const QList<QAction *> popUp = detail->pmCell->actions();
    ASSERT_EQ(popUp.size(), 2);
    EXPECT_EQ(popUp[0], detail->actEditSwitch);
    EXPECT_EQ(popUp[1], detail->actDeleteTime);
    // Triggering the switch turns editing on and changes the action's caption.
    popUp[0]->trigger(); // editing on, from the pop-up menu
    EXPECT_TRUE(detail->IsEditing());
    EXPECT_EQ(popUp[0]->text(), QStringLiteral("ล็อคตาราง"));

    // F2 on the current cell opens its combo box editor, found through indexWidget.
    grid->setCurrentIndex(dayType);
    QTest::keyClick(grid, Qt::Key_F2);
    auto *box = qobject_cast<QComboBox *>(grid->indexWidget(dayType));
    ASSERT_NE(box, nullptr);
    // The combo box item is found by its data, code 1, not by its caption.
    box->setCurrentIndex(box->findData(1));
    // Return commits the combo box, and processEvents lets the delegate pass the value to the
    // model.
    QTest::keyClick(box, Qt::Key_Return);
    QCoreApplication::processEvents(); // the delegate commits on its next turn
    // The day type is stored without a save, and the database row holds 1.
    EXPECT_FALSE(cards.HasPendingChanges()) << "stored without จัดเก็บ";
    EXPECT_EQ(ledgerdesk::test::scalar(db(),
                                       QStringLiteral("SELECT WorkingFlag FROM HR_EMPTIMEBILL WHERE EMPID = 1 AND "
                                                      "WorkDate = ?"),
                                       {boundTime(*engine, at(2025, 1, 13))})
                  .toInt(),
              1);

    // The first In cell of the same day, which holds a punched time before the delete.
    const QModelIndex firstIn = detail->mdlTimeBill->index(row, TimeCardModel::colFirstTime);
    ASSERT_NE(cards.Card(row).in(0).time, kNoTime);
    grid->setCurrentIndex(firstIn);
    // Delete time acts on the current cell.
    popUp[1]->trigger();
    EXPECT_EQ(cards.Card(row).in(0).time, kNoTime);
    // Unlike the day type, the deleted time stays pending until saved.
    EXPECT_TRUE(cards.HasPendingChanges()) << "a deleted time waits for จัดเก็บ";
}

// The punch grid's group bar shows the punches by in/out kind, and
// "จัดเก็บเป็นไฟล์ Excel" writes the grid under the name it proposes.
TEST_F(TimeCardWindowTest, ThePunchGridGroupsAndExports)
{
    // The punch grid of employee 1's January: grouping by date and exporting to a file.
    buildJanuary();
    TimeCardSession cards(*engine);
    std::unique_ptr<TfrmTimeBillTimeLog> punches(makeForm<TfrmTimeBillTimeLog>(cards));
    ASSERT_TRUE(cards.Load(1, 1)) << cards.ErrorString().toStdString();
    punches->show();
    // The number of punch rows is the total the groups must add up to.
    const int rows = punches->mdlTimeLog->rowCount();
    ASSERT_GT(rows, 0);
    // The group bar is hidden until its action is triggered.
    EXPECT_FALSE(punches->pnGroupBar->isVisible());
    punches->actGroupBar->trigger();
    EXPECT_TRUE(punches->pnGroupBar->isVisible());
    // The grouping is chosen by the combo box's text.
    const int byDate = punches->cbGroupBy->findText(QStringLiteral("วันที่"));
    ASSERT_GE(byDate, 0);
    punches->cbGroupBy->setCurrentIndex(byDate);
    // activated is emitted by hand because setCurrentIndex does not emit it; only a user's choice
    // does.
    emit punches->cbGroupBy->activated(byDate);
    // Grouped, a tree takes the place of the flat grid.
    EXPECT_TRUE(punches->tvGrouped->isVisible());
    EXPECT_FALSE(punches->grdTimeLog->isVisible());
    // The distinct date texts of all punches give the number of groups expected.
    QSet<QString> dates;
    for (int row = 0; row < rows; ++row)
        dates.insert(punches->mdlTimeLog->index(row, PunchGridModel::colDate).data().toString());
    QStandardItemModel *groups = punches->mdlGrouped;
    ASSERT_EQ(groups->rowCount(), dates.size()) << "one group a day";
    // More than one group shows that punches are actually split by day.
    ASSERT_GT(groups->rowCount(), 1);
    EXPECT_TRUE(groups->item(0)->text().startsWith(QStringLiteral("วันที่: "))) << groups->item(0)->text().toStdString();
    // Every punch must fall under some group: the children of all groups add up to the row count.
    int grouped = 0;
    for (int g = 0; g < groups->rowCount(); ++g)
        grouped += groups->item(g)->rowCount();
    EXPECT_EQ(grouped, rows);
    ASSERT_TRUE(saveScreenshot(punches.get(), QStringLiteral("timecard_punchgroups")));
    // Triggering the bar again hides it and brings the flat grid back.
    punches->actGroupBar->trigger();
    EXPECT_TRUE(punches->grdTimeLog->isVisible()) << "the bar hidden, the punches are one list again";

    // The export writes into a temporary folder removed at the end of the test.
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    QString proposed;
    // The hook replaces the file dialog: it records the proposed name and returns a path in the
    // folder.
    punches->chooseExportFile = [&](const QString &name) {
        proposed = name;
        return folder.filePath(name);
    };
    punches->actExcel->trigger();
    // The proposed name carries the employee code, period 1 and year 2025.
    EXPECT_EQ(proposed, QStringLiteral("LogTime_%1_P1_Y2025").arg(cards.Work().employee.code));
    // Exactly one non-empty file is written.
    const QStringList written = QDir(folder.path()).entryList(QDir::Files);
    ASSERT_EQ(written.size(), 1);
    EXPECT_GT(QFileInfo(QDir(folder.path()).filePath(written.first())).size(), 0);
    // The date column is visible again after the export.
    EXPECT_FALSE(punches->grdTimeLog->isColumnHidden(PunchGridModel::colDate)) << "the date column comes back";
    // The export asks no question.
    EXPECT_TRUE(prompts->asked().isEmpty()) << prompts->lastText().toStdString();
}

// A cell opened with the mouse shows its whole time selected, wherever the
// click fell: the typed time replaces it. A cell opened and left as it was
// changes nothing: an empty one stays empty, a punched time keeps its seconds.
TEST_F(TimeCardWindowTest, ATypedTimeReplacesTheCellsTimeAndAnUntouchedCellStaysAsItWas)
{
    // Works on employee 1's January in the full window, with editing on.
    buildJanuary();
    std::unique_ptr<TfrmTimeBillMain> main = openJanuary();
    TfrmTimeBillPaySchedule *period = main->frmPaySchedule;
    TimeCardSession &cards = main->Session();
    ASSERT_TRUE(cards.IsLoaded()) << cards.ErrorString().toStdString();
    // A day whose punched In carries seconds, as terminals record them, and
    // whose third pair is empty.
    int row = 0;
    // Looks for the first day whose first In is punched with seconds, that is not a whole number
    // of minutes, and whose third In is empty.
    while (row < cards.RowCount()
           && (cards.Card(row).in(0).time == kNoTime || cards.Card(row).in(0).time % kMsPerMinute == 0
               || cards.Card(row).in(2).time != kNoTime))
        ++row;
    // The loop ran off the end if no such day exists in the demonstration data.
    ASSERT_LT(row, cards.RowCount());
    // The punched In is rounded down to a whole multiple of 24 hours, the base for the typed times
    // expected below.
    const Ms day = cards.Card(row).in(0).time - cards.Card(row).in(0).time % (24 * kMsPerHour);
    const Ms punched = cards.Card(row).in(0).time;

    TfrmTimeBillDetail *detail = period->frmDetail;
    period->pcMain->setCurrentWidget(detail);
    main->show();
    detail->SetEditing(true);
    QTableView *grid = detail->grdTimeBill;
    const QModelIndex in1 = detail->mdlTimeBill->index(row, TimeCardModel::colFirstTime);
    // colFirstTime + 4 is the third pair's In, which the search above made sure is empty.
    const QModelIndex in3 = detail->mdlTimeBill->index(row, TimeCardModel::colFirstTime + 4);
    // A cell on the next row, clicked to leave an editor without Return.
    const QModelIndex elsewhere = detail->mdlTimeBill->index(row + 1, TimeCardModel::colFirstTime + 1);
    const struct {
        const char *name;
        QModelIndex cell;
        double clickAt; // across the cell, 0 left .. 1 right
        const char *keys;
        bool enter; // else a click on another cell
        // expected is the value the card holds after the case; kNoTime means an empty place.
        Ms expected;
    } cases[] = {
        {"an empty cell opened and left", in3, 0.5, "", false, kNoTime},
        {"a punched time opened and left", in1, 0.5, "", true, punched},
        {"typed, opened at the minutes", in1, 0.8, "07:55", true, day + 7 * kMsPerHour + 55 * kMsPerMinute},
        {"typed, opened at the hours", in1, 0.2, "0810", false, day + 8 * kMsPerHour + 10 * kMsPerMinute},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QRect rect = grid->visualRect(c.cell);
        // The click's x is the fraction of the cell's width: 0.8 on a 100-pixel cell falls 80
        // pixels from its left edge.
        const QPoint at(rect.left() + int(rect.width() * c.clickAt), rect.center().y());
        // A click makes the cell current, and the double click opens its editor.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, at);
        QWidget *editor = kronivo::test::openCellEditor(grid);
        ASSERT_TRUE(editor);
        // The editor is either a QLineEdit or a widget holding one.
        auto *text = qobject_cast<QLineEdit *>(editor) ? qobject_cast<QLineEdit *>(editor) : editor->findChild<QLineEdit *>();
        ASSERT_TRUE(text);
        // The whole text must be selected wherever the click fell, so typing replaces it.
        EXPECT_EQ(text->selectedText(), text->text()) << "the whole time is selected";
        // The editor is at least as wide as "00:00" in its own font.
        EXPECT_GE(editor->width(), editor->fontMetrics().horizontalAdvance(QStringLiteral("00:00"))) << "nothing cut off";
        // One screenshot, of the in1 cell opened at 0.8.
        if (c.cell == in1 && c.clickAt > 0.5) {
            ASSERT_TRUE(saveScreenshot(period, QStringLiteral("timecard_time_editor")));
        }
        // "0810" carries no colon; it is read as 08:10, as parseTypedTime's table shows for
        // "0755".
        kronivo::test::typeKeys(editor, QString::fromLatin1(c.keys));
        if (c.enter)
            QTest::keyClick(editor, Qt::Key_Return);
        else
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(elsewhere).center());
        // The grid commits the editor's value queued, so events are processed before the card is
        // read.
        QCoreApplication::processEvents(); // the grid commits the editor's value queued
        // placeOf maps the grid column to the card's index in places.
        const int place = TimeCardModel::placeOf(c.cell.column());
        EXPECT_EQ(cards.Card(row).places.at(size_t(place)).time, c.expected);
        // An empty cell left empty and a punched time left as it was must leave nothing pending.
        if (c.expected == kNoTime || c.expected == punched) {
            EXPECT_FALSE(cards.HasPendingChanges()) << "nothing to store";
        }
    }
    EXPECT_TRUE(prompts->asked().isEmpty()) << prompts->lastText().toStdString();
    // modals.shown() counts dialogs; none means every typed time was inside the day and no day
    // dialog opened.
    EXPECT_EQ(modals.shown(), 0) << "no day was asked for";
}

// Escape closes an open cell editor and nothing else: the card and its
// toolbar stay in their tab, and the main window stays open.
TEST_F(TimeCardWindowTest, EscapeInTheCardLeavesTheTabAsItIs)
{
    // Escape in the time card, with and without an open editor, must not close the tab or the
    // window.
    buildJanuary();
    std::unique_ptr<TfrmTimeBillMain> main = openJanuary();
    TfrmTimeBillPaySchedule *period = main->frmPaySchedule;
    TfrmTimeBillDetail *detail = period->frmDetail;
    period->pcMain->setCurrentWidget(detail);
    main->show();
    detail->SetEditing(true);
    QTableView *grid = detail->grdTimeBill;
    // The cell is row 5, the second time column.
    const QModelIndex cell = detail->mdlTimeBill->index(5, TimeCardModel::colFirstTime + 1);
    // A click, then Escape with no editor open.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(cell).center());
    QTest::keyClick(grid, Qt::Key_Escape);
    // Then an editor is opened, Escape closes it, and one more Escape goes to the grid.
    ASSERT_TRUE(kronivo::test::openEditorOn(grid, cell));
    QTest::keyClick(kronivo::test::openCellEditor(grid), Qt::Key_Escape);
    QTest::keyClick(grid, Qt::Key_Escape);
    EXPECT_TRUE(detail->isVisible());
    EXPECT_TRUE(grid->isVisible());
    EXPECT_TRUE(detail->tbMain->isVisible());
    EXPECT_TRUE(main->isVisible());
    // No change is pending after these Escapes.
    EXPECT_FALSE(main->Session().HasPendingChanges());
    ASSERT_TRUE(saveScreenshot(main.get(), QStringLiteral("timecard_after_escape")));
}

// Forms of a typed time: colon, dot, four or three digits, or the hour alone; 24:00, minute 60, a
// one-digit minute after a colon and an empty entry give an invalid QTime.
TEST(TimeCardRules, ATypedTimeReadsWithOrWithoutItsColon)
{
    const struct {
        const char *typed;
        QTime expected;
    } cases[] = {
        {"07:55", QTime(7, 55)}, {"7:05", QTime(7, 5)},    {"7.30", QTime(7, 30)}, {"0755", QTime(7, 55)}, {"755", QTime(7, 55)},
        {"7", QTime(7, 0)},      {"23:59", QTime(23, 59)}, {"24:00", QTime()},     {"07:60", QTime()},     {"7:5", QTime()},
        {"", QTime()},
    };
    // A refused entry compares equal to QTime(), the invalid time.
    for (const auto &c : cases)
        EXPECT_EQ(parseTypedTime(QString::fromLatin1(c.typed)), c.expected) << c.typed;
}

// A punch cancelled in the punch grid is stored with an edit log row under the session's user, and
// a rebuild with that log row in place still succeeds.
TEST_F(TimeCardWindowTest, PunchCorrectionsAreLoggedWithTheUserAndSkippedByReplay)
{
    buildJanuary();
    TimeCardSession cards(*engine);
    // The user id set here is the one expected on the log row.
    cards.SetUserId(7);
    std::unique_ptr<TfrmTimeBillTimeLog> punches(makeForm<TfrmTimeBillTimeLog>(cards));
    ASSERT_TRUE(cards.Load(1, 1)) << cards.ErrorString().toStdString();
    PunchGridModel *model = punches->mdlTimeLog;
    // At least three punch rows are needed; the first is the one cancelled.
    ASSERT_GT(model->rowCount(), 2);
    ASSERT_TRUE(saveScreenshot(punches.get(), QStringLiteral("timecard_punches")));
    // The primary key is read before the change, to find the stored row afterwards.
    const int pk = model->rows()[0].pk;
    // The cancelled column is a check box, set through CheckStateRole.
    ASSERT_TRUE(model->setData(model->index(0, PunchGridModel::colCancelled), Qt::Checked, Qt::CheckStateRole));
    ASSERT_TRUE(punches->Save());
    EXPECT_EQ(
        ledgerdesk::test::scalar(db(), QStringLiteral("SELECT Cancelled FROM HR_EMPTIMELOG WHERE PK_EMPTIMELOGID = ?"), {pk})
            .toInt(),
        1);
    // The log row's field name is Punch.Cancelled and its user is 7.
    EXPECT_EQ(ledgerdesk::test::scalar(
                  db(), QStringLiteral("SELECT UserID FROM HR_EMPTIMEBILLEDITLOG WHERE Fieldname = 'Punch.Cancelled'"))
                  .toInt(),
              7);
    // The log holds that one row.
    ASSERT_EQ(cards.EditLog().Count(), 1) << "the log view shows the punch correction";
    // A build replays the log without touching any card for it.
    EXPECT_TRUE(cards.BuildPeriod(true)) << cards.ErrorString().toStdString();
}

TEST_F(TimeCardWindowTest, ANewLeaveTakesTheFirstTypeOfItsKindAndTheDialogChecksThePeriod)
{
    // A new leave of a kind takes the first type of that kind, and the entry dialog sends a date
    // outside the period back to the period's first day.
    TimeCardSession cards(*engine);
    std::unique_ptr<TfrmTimeBillLeave> leave(makeForm<TfrmTimeBillLeave>(cards));
    // Employee 1 with the range 2025-01-01 to 2025-01-31.
    leave->SetRange(1, zu::encodeDate(2025, 1, 1), zu::encodeDate(2025, 1, 31));
    const int firstFieldWork = leave->Lookup().FirstTypeOfKind(ltFieldWork);
    // A first type above key 1 shows the default is looked up by kind rather than taken as the
    // first key.
    ASSERT_GT(firstFieldWork, 1) << "the demo's field-work types do not start at key 1";
    // The queued function runs when the entry dialog opens and its return value is the dialog's
    // result.
    modals.queue([&](QDialog &dialog) {
        auto &entry = dynamic_cast<TfrmTimeBillLeaveDetail &>(dialog);
        EXPECT_EQ(entry.cbLeaveType->currentData().toInt(), firstFieldWork);
        EXPECT_FALSE(entry.rbNormal->isEnabled()) << "the kind is locked";
        // The calculation type matches the field work kind.
        EXPECT_EQ(entry.cbCalcType->currentData().toInt(), int(lcFieldWork));
        saveScreenshot(&entry, QStringLiteral("timecard_leaveentry"));
        // 3 February is after the range; dateEntered is emitted by hand as typing would.
        entry.edtLeaveDate->setDate(QDate(2025, 2, 3));
        emit entry.edtLeaveDate->dateEntered(entry.edtLeaveDate->date());
        // The date is set back to 1 January and a prompt is shown, checked after Insert returns.
        EXPECT_EQ(entry.edtLeaveDate->date(), QDate(2025, 1, 1)) << "a date after the period goes back to its first day";
        // A date inside the period, kept when the dialog is accepted.
        entry.edtLeaveDate->setDate(QDate(2025, 1, 20));
        return int(QDialog::Accepted);
    });
    // Insert opens the dialog and adds the record when it is accepted.
    ASSERT_TRUE(leave->Insert(ltFieldWork, zu::encodeDate(2025, 1, 20), lpWholeDay, true));
    EXPECT_EQ(prompts->lastText(), QStringLiteral("กรุณาเลือกวันที่ ที่อยู่ในงวด"));
    ASSERT_EQ(leave->RowsOn(zu::encodeDate(2025, 1, 20)).size(), 1);
    // The new record on the 20th carries the first field work type.
    EXPECT_EQ(leave->LeaveAt(leave->RowsOn(zu::encodeDate(2025, 1, 20)).first()).LeaveTypeID, firstFieldWork);
    ASSERT_TRUE(saveScreenshot(leave.get(), QStringLiteral("timecard_leave")));
}

// The leave list's docked panel shows the current record; with the edit
// switch on it takes changes, and a part-day record's times can be typed
// in the grid itself; "จัดเก็บ" stores them.
TEST_F(TimeCardWindowTest, TheLeavePanelAndTheEditSwitchChangeARecord)
{
    // The leave list with its docked entry panel: locked it only shows the current record; with
    // the edit switch it takes changes, and a time range record's start can be typed in the grid.
    TimeCardSession cards(*engine);
    std::unique_ptr<TfrmTimeBillLeave> leave(makeForm<TfrmTimeBillLeave>(cards));
    // Dates outside the period are allowed, so the whole year can be the range.
    leave->SetAllowOutOfPeriod(true);
    leave->SetRange(1, zu::encodeDate(2025, 1, 1), zu::encodeDate(2025, 12, 31));
    leave->show();
    // The entry dialog is accepted as it opens.
    modals.queue([](QDialog &) { return int(QDialog::Accepted); });
    ASSERT_TRUE(leave->Insert(ltLeave, zu::encodeDate(2025, 2, 10), lpWholeDay));
    // -1 when no record is found on the day, caught by the check below.
    const int row = leave->RowsOn(zu::encodeDate(2025, 2, 10)).value(0, -1);
    ASSERT_GE(row, 0);
    // Making the record current fills the panel.
    leave->grdLeave->setCurrentIndex(leave->mdlLeave->index(row, 0));
    TfrmTimeBillLeaveDetail *panel = leave->frmEntry;
    EXPECT_EQ(panel->edtLeaveDate->date(), QDate(2025, 2, 10)) << "the panel shows the current record";
    EXPECT_FALSE(panel->isEnabled()) << "locked, the panel only shows";
    // Column 3 holds the start time; a whole-day record has none to edit.
    const QModelIndex begin = leave->mdlLeave->index(row, 3);
    EXPECT_FALSE(leave->mdlLeave->flags(begin) & Qt::ItemIsEditable);

    // The edit switch's caption changes, compared exactly with its trailing spaces.
    leave->actEdit->trigger();
    EXPECT_EQ(leave->actEdit->text(), QStringLiteral("ล็อคตาราง   "));
    EXPECT_TRUE(panel->isEnabled());
    EXPECT_FALSE(leave->actSave->isEnabled()) << "nothing changed yet";
    EXPECT_FALSE(leave->mdlLeave->flags(begin) & Qt::ItemIsEditable) << "a whole-day record has no times to type";
    // The period type is chosen by data, then both times set.
    panel->cbPeriodType->setCurrentIndex(panel->cbPeriodType->findData(int(lpTimeRange)));
    panel->edtBegin->setTime(QTime(9, 0));
    panel->edtEnd->setTime(QTime(12, 0));
    // editingFinished is emitted by hand, as leaving the time box would.
    emit panel->edtEnd->editingFinished();
    // The change enables Save.
    ASSERT_TRUE(leave->actSave->isEnabled());
    leave->actSave->trigger();
    // The record's key is read from the list to query the stored row.
    const int leaveId = leave->LeaveAt(row).PK_EmpLeaveID;
    const auto stored = [&](const char *field) {
        return ledgerdesk::test::scalar(
            db(), QStringLiteral("SELECT %1 FROM HR_EMPLEAVE WHERE PK_EMPLeaveID = ?").arg(QString::fromLatin1(field)),
            {leaveId});
    };
    // The stored record is now a time range.
    EXPECT_EQ(stored("LeavePeriodType").toInt(), int(lpTimeRange));

    // Now a part-day record: its start is typed into the grid.
    const int again = leave->RowsOn(zu::encodeDate(2025, 2, 10)).value(0, -1);
    ASSERT_GE(again, 0);
    const QModelIndex typed = leave->mdlLeave->index(again, 3);
    // A time range record's start column is editable.
    ASSERT_TRUE(leave->mdlLeave->flags(typed) & Qt::ItemIsEditable);
    leave->grdLeave->setCurrentIndex(typed);
    // F2 opens the cell's QLineEdit editor.
    QTest::keyClick(leave->grdLeave, Qt::Key_F2);
    auto *editor = qobject_cast<QLineEdit *>(leave->grdLeave->indexWidget(typed));
    ASSERT_NE(editor, nullptr);
    // Selects the editor's text so the typed time replaces it.
    editor->selectAll();
    QTest::keyClicks(editor, QStringLiteral("10:15"));
    QTest::keyClick(editor, Qt::Key_Return);
    // The delegate commits on its next turn, so events are processed before reading the panel.
    QCoreApplication::processEvents(); // the delegate commits on its next turn
    // The panel follows the grid: its start shows the typed 10:15.
    EXPECT_EQ(panel->edtBegin->time(), QTime(10, 15));
    ASSERT_TRUE(leave->actSave->isEnabled());
    ASSERT_TRUE(saveScreenshot(leave.get(), QStringLiteral("timecard_leavepanel")));
    leave->actSave->trigger();
    // After saving, the grid shows the stored start.
    EXPECT_EQ(leave->mdlLeave->item(again, 3)->text(), QStringLiteral("10:15"));
    EXPECT_TRUE(prompts->asked().isEmpty()) << prompts->lastText().toStdString();
}

// The year's leave tab follows the employee chosen: every record of one
// with many, none of one without, however many the grid showed before.
TEST_F(TimeCardWindowTest, TheYearsLeaveListShowsEveryRecordOfTheEmployeeChosen)
{
    // The main window's year leave tab, 2025, with employees chosen in turn.
    std::unique_ptr<TfrmTimeBillMain> main(makeForm<TfrmTimeBillMain>(*engine));
    main->SetYear(2025);
    main->show();
    QTableView *grid = main->frmEmpLeave->grdLeave;
    // leaveOf counts an employee's leave records dated in 2025, from 1 January up to but not
    // including 1 January 2026.
    const auto leaveOf = [&](int empId) {
        return ledgerdesk::test::scalar(db(),
                                        QStringLiteral("SELECT COUNT(*) FROM HR_EMPLEAVE WHERE EMPID = ? AND LeaveDate >= ? "
                                                       "AND LeaveDate < ?"),
                                        {empId, boundTime(*engine, at(2025, 1, 1)), boundTime(*engine, at(2026, 1, 1))})
            .toInt();
    };
    // The employee with the most leave records of any year, ties broken by the lowest id.
    const int most = ledgerdesk::test::scalar(db(), QStringLiteral("SELECT EMPID FROM HR_EMPLEAVE GROUP BY EMPID "
                                                                   "ORDER BY COUNT(*) DESC, EMPID LIMIT 1"))
                         .toInt();
    // The first employee with no leave record at all.
    const int none = ledgerdesk::test::scalar(db(), QStringLiteral("SELECT PK_EMPID FROM HR_EMP WHERE PK_EMPID NOT IN "
                                                                   "(SELECT EMPID FROM HR_EMPLEAVE) ORDER BY PK_EMPID LIMIT 1"))
                         .toInt();
    // More than two records in 2025 make the change from an empty list visible.
    ASSERT_GT(leaveOf(most), 2);
    ASSERT_GT(none, 0);
    // Choosing the employee without leave again after the one with many checks that the grid drops
    // the rows it showed before.
    for (const int empId : {none, most, none}) {
        SCOPED_TRACE(empId);
        main->frmEmpLocate->LocateChosen(empId);
        // The main window must report the employee just chosen.
        ASSERT_EQ(main->CurrentEmpID(), empId);
        EXPECT_EQ(main->frmEmpLeave->Count(), leaveOf(empId));
        // The vertical header count is the number of rows the view shows, compared with the list's
        // count.
        EXPECT_EQ(grid->verticalHeader()->count(), leaveOf(empId)) << "the grid shows as many rows as the list holds";
        // Column 1 is the date; no shown row may leave it blank.
        for (int row = 0; row < grid->verticalHeader()->count(); ++row)
            EXPECT_FALSE(grid->model()->index(row, 1).data().toString().isEmpty()) << "row " << row << " has its date";
    }
    main->frmEmpLocate->LocateChosen(most);
    main->pcMain->setCurrentWidget(main->frmEmpLeave);
    ASSERT_TRUE(saveScreenshot(main.get(), QStringLiteral("ledgerdesk_yearleave")));
}

// Posting leave from the period's leave tab stores its hours and days and
// works out its day at once; moving it to another day works out both.
TEST_F(TimeCardWindowTest, PostingLeaveStoresItsAmountsAndWorksOutItsDays)
{
    // Leave posted, moved and deleted through the windows, with the cards and the stored days
    // checked after each.
    buildJanuary();
    std::unique_ptr<TfrmTimeBillMain> main = openJanuary();
    TfrmTimeBillPaySchedule *period = main->frmPaySchedule;
    TimeCardSession &cards = main->Session();
    ASSERT_TRUE(cards.IsLoaded()) << cards.ErrorString().toStdString();
    main->show();
    period->pcMain->setCurrentWidget(period->frmLeave);
    // Two worked weekdays without leave.
    const int first = cards.RowOf(at(2025, 1, 14)), second = cards.RowOf(at(2025, 1, 16));
    ASSERT_GE(first, 0);
    ASSERT_GE(second, 0);
    for (const int row : {first, second})
        ASSERT_EQ(cards.Card(row).specWorkFlag, DayStatus::Working) << row;
    // storedDay reads one field of employee 1's stored day.
    const auto storedDay = [&](const char *field, Ms date) {
        return ledgerdesk::test::scalar(
            db(), QStringLiteral("SELECT %1 FROM HR_EMPTIMEBILL WHERE EMPID = 1 AND WorkDate = ?").arg(QLatin1String(field)),
            {boundTime(*engine, date)});
    };

    // The dialog is filled and its own Save clicked; its result, not a fixed value, is returned,
    // so the dialog decides whether the entry is accepted.
    modals.queue([](QDialog &dialog) {
        auto &entry = dynamic_cast<TfrmTimeBillLeaveDetail &>(dialog);
        entry.edtLeaveDate->setDate(QDate(2025, 1, 14));
        entry.cbPeriodType->setCurrentIndex(entry.cbPeriodType->findData(int(lpWholeDay)));
        QTest::mouseClick(entry.btnSave, Qt::LeftButton);
        return dialog.result();
    });
    // Insert from the period's leave tab opens the queued dialog.
    period->frmLeave->actInsert->trigger();
    // stored reads a field of employee 1's January leave record.
    const auto stored = [&](const char *field) {
        return ledgerdesk::test::scalar(
            db(),
            QStringLiteral("SELECT %1 FROM HR_EMPLEAVE WHERE EMPID = 1 AND LeaveDate >= ? AND LeaveDate < ?")
                .arg(QLatin1String(field)),
            {boundTime(*engine, at(2025, 1, 1)), boundTime(*engine, at(2025, 2, 1))});
    };
    // The tolerance allows for floating point only: 8 hours as a day fraction of four digits is
    // 0.3333, and 0.3333 times 24 is 7.9992.
    EXPECT_NEAR(stored("LeaveAmount").toDouble(), 7.9992, 1e-9) << "eight hours through a day fraction of 4 digits";
    EXPECT_DOUBLE_EQ(stored("LeaveAmountDay").toDouble(), 1.0);
    // The day is worked out at once: its status becomes Leave and its times are cleared.
    EXPECT_EQ(cards.Card(first).specWorkFlag, DayStatus::Leave);
    EXPECT_FALSE(cards.Card(first).anyPunch()) << "a whole day of leave holds no times";
    EXPECT_FALSE(cards.HasPendingChanges()) << "the day is stored";
    // The stored day matches the card: status Leave and no first In.
    EXPECT_EQ(storedDay("SpecWorkFlag", at(2025, 1, 14)).toInt(), int(DayStatus::Leave));
    EXPECT_TRUE(storedDay("In1", at(2025, 1, 14)).isNull());
    ASSERT_TRUE(saveScreenshot(period, QStringLiteral("timecard_leave_posted")));

    // The record moved to the 16th in the panel: both days worked out again.
    TfrmTimeBillLeave *leave = period->frmLeave;
    // The leave record on the 14th is made current in the period's list.
    leave->grdLeave->setCurrentIndex(leave->mdlLeave->index(leave->RowsOn(zu::encodeDate(2025, 1, 14)).value(0), 0));
    leave->actEdit->trigger();
    leave->frmEntry->edtLeaveDate->setDate(QDate(2025, 1, 16));
    // dateEntered is emitted by hand as typing would.
    emit leave->frmEntry->edtLeaveDate->dateEntered(leave->frmEntry->edtLeaveDate->date());
    ASSERT_TRUE(leave->actSave->isEnabled());
    leave->actSave->trigger();
    EXPECT_EQ(cards.Card(second).specWorkFlag, DayStatus::Leave);
    // Moving the leave works out both days: the 16th becomes Leave and the 14th no longer is.
    EXPECT_NE(cards.Card(first).specWorkFlag, DayStatus::Leave) << "the day the leave left is a day of work again";
    EXPECT_EQ(storedDay("SpecWorkFlag", at(2025, 1, 16)).toInt(), int(DayStatus::Leave));
    EXPECT_NE(storedDay("SpecWorkFlag", at(2025, 1, 14)).toInt(), int(DayStatus::Leave));
    EXPECT_FALSE(cards.HasPendingChanges());
    // No question is asked while posting and moving.
    EXPECT_TRUE(prompts->asked().isEmpty()) << prompts->lastText().toStdString();

    // Deleted from the year's list of the main window: the period's day too.
    TfrmTimeBillLeave *year = main->frmEmpLeave;
    main->pcMain->setCurrentWidget(year);
    const int yearRow = year->RowsOn(zu::encodeDate(2025, 1, 16)).value(0, -1);
    ASSERT_GE(yearRow, 0) << "the year's list shows the record posted in the period";
    year->grdLeave->setCurrentIndex(year->mdlLeave->index(yearRow, 0));
    // The delete's confirmation is answered Yes.
    prompts->queueAnswer(PromptYes);
    year->actDelete->trigger();
    // The period's card, its stored day and its leave list all lose the leave.
    EXPECT_NE(cards.Card(second).specWorkFlag, DayStatus::Leave);
    EXPECT_NE(storedDay("SpecWorkFlag", at(2025, 1, 16)).toInt(), int(DayStatus::Leave));
    EXPECT_TRUE(period->frmLeave->RowsOn(zu::encodeDate(2025, 1, 16)).isEmpty());
}

// Cancel in the leave entry that a new day status opens gives up that
// day's change only: another day's correction stays pending.
TEST_F(TimeCardWindowTest, CancellingTheLeaveEntryKeepsTheOtherDaysCorrections)
{
    // Cancelling the leave entry that a status change opens gives up only that day's change; a
    // correction on another day stays pending and is the only one logged.
    buildJanuary();
    std::unique_ptr<TfrmTimeBillMain> main = openJanuary();
    TfrmTimeBillDetail *detail = main->frmPaySchedule->frmDetail;
    TimeCardSession &cards = main->Session();
    ASSERT_TRUE(cards.IsLoaded()) << cards.ErrorString().toStdString();
    main->show();
    detail->SetEditing(true);
    QTableView *grid = detail->grdTimeBill;
    // The 13th gets a corrected time; the 15th is given leave and then cancelled.
    const int corrected = cards.RowOf(at(2025, 1, 13)), onLeave = cards.RowOf(at(2025, 1, 15));
    // typeIntoCell types 07:00 into the first In cell of the 13th.
    ASSERT_TRUE(kronivo::test::typeIntoCell(grid, detail->mdlTimeBill->index(corrected, TimeCardModel::colFirstTime),
                                            QStringLiteral("07:00")));
    ASSERT_EQ(cards.Card(corrected).in(0).time, at(2025, 1, 13, 7));
    // The 15th's card is copied before the change, to compare after the cancel.
    const DayCard before = cards.Card(onLeave);
    ASSERT_TRUE(before.anyPunch());

    // Whole-day leave on a worked day: OK to clearing its times, then Cancel in the entry.
    prompts->queueAnswer(PromptOk);
    // The leave entry dialog is rejected as Cancel would.
    modals.queue([](QDialog &) { return int(QDialog::Rejected); });
    // The status cell's editor is a QComboBox.
    auto *box = qobject_cast<QComboBox *>(
        kronivo::test::openEditorOn(grid, detail->mdlTimeBill->index(onLeave, TimeCardModel::colStatus)));
    ASSERT_TRUE(box);
    box->setCurrentIndex(box->findData(int(DayStatus::Leave)));
    QTest::keyClick(box, Qt::Key_Return);
    // Lets the combo box's value reach the model and the dialog open.
    QCoreApplication::processEvents();
    // One dialog was shown: the leave entry.
    EXPECT_EQ(modals.shown(), 1) << "the leave entry was offered";
    // Both the status and the first In of the 15th are as before.
    EXPECT_EQ(cards.Card(onLeave).specWorkFlag, before.specWorkFlag);
    EXPECT_EQ(cards.Card(onLeave).in(0).time, before.in(0).time) << "its times are back";
    EXPECT_EQ(cards.Card(corrected).in(0).time, at(2025, 1, 13, 7)) << "the other day's correction stays";
    // The correction on the 13th is still pending.
    EXPECT_TRUE(cards.HasPendingChanges());
    // Saving logs only the kept correction, one row for employee 1.
    ASSERT_TRUE(detail->Save());
    EXPECT_EQ(
        ledgerdesk::test::scalar(db(), QStringLiteral("SELECT COUNT(*) FROM HR_EMPTIMEBILLEDITLOG WHERE EmpID = 1")).toInt(), 1)
        << "only the kept correction is logged";
}

// A worked day given leave or absence: its times are cleared first, which
// works the day out to absence before the chosen status is set; the log
// keeps the change the operator made, from the status the grid showed.
TEST_F(TimeCardWindowTest, AStatusChangeLogsTheStatusTheOperatorSaw)
{
    // A worked day set to Leave and one set to Absence, each with punches; each change is
    // confirmed, stored at once and logged with the old status Working.
    buildJanuary();
    std::unique_ptr<TfrmTimeBillMain> main = openJanuary();
    TfrmTimeBillDetail *detail = main->frmPaySchedule->frmDetail;
    TimeCardSession &cards = main->Session();
    ASSERT_TRUE(cards.IsLoaded()) << cards.ErrorString().toStdString();
    main->show();
    // Editing is switched on through the toolbar button of the edit switch action.
    QTest::mouseClick(detail->tbMain->widgetForAction(detail->actEditSwitch), Qt::LeftButton);
    ASSERT_TRUE(detail->IsEditing());
    const struct {
        const char *what;
        Ms day;
        DayStatus chosen;
        // leaveEntry tells whether the chosen status opens the leave entry dialog.
        bool leaveEntry;
    } cases[] = {
        {"leave", at(2025, 1, 16), DayStatus::Leave, true},
        {"absence", at(2025, 1, 17), DayStatus::Absence, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const int row = cards.RowOf(c.day);
        ASSERT_GE(row, 0);
        // Each day starts as a worked day with punches, so the times warning is asked.
        ASSERT_EQ(cards.Card(row).specWorkFlag, DayStatus::Working);
        ASSERT_TRUE(cards.Card(row).anyPunch());
        // OK to the warning that the day's times will go.
        prompts->queueAnswer(PromptOk); // its times go
        if (c.leaveEntry)
            modals.queue([](QDialog &dialog) {
                QTest::mouseClick(dynamic_cast<TfrmTimeBillLeaveDetail &>(dialog).btnSave, Qt::LeftButton);
                return dialog.result();
            });
        auto *box = qobject_cast<QComboBox *>(
            kronivo::test::openEditorOn(detail->grdTimeBill, detail->mdlTimeBill->index(row, TimeCardModel::colStatus)));
        ASSERT_TRUE(box);
        // The status is chosen by its code.
        box->setCurrentIndex(box->findData(codeOf(c.chosen)));
        QTest::keyClick(box, Qt::Key_Return);
        // Lets the combo box's value reach the model before the cards are read.
        QCoreApplication::processEvents();
        EXPECT_EQ(cards.Card(row).specWorkFlag, c.chosen);
        // Status changes are stored at once.
        EXPECT_FALSE(cards.HasPendingChanges()) << "a status is stored at once";
        // Reads the status log rows of that day for employee 1.
        QSqlQuery logged = db().query(QStringLiteral("SELECT Oldvalue, Newvalue FROM HR_EMPTIMEBILLEDITLOG WHERE EmpID = 1 "
                                                     "AND Fieldname = 'SpecWorkFlag' AND LogicalDate = ?"),
                                      {boundTime(*engine, c.day)});
        ASSERT_TRUE(logged.next()) << "the status change is logged";
        // The old value is Working, the status the grid showed, not the absence the cleared times
        // work out to.
        EXPECT_EQ(logged.value(0).toString(), QString::number(codeOf(DayStatus::Working)));
        EXPECT_EQ(logged.value(1).toString(), QString::number(codeOf(c.chosen)));
        // Exactly one status row was logged for the day.
        EXPECT_FALSE(logged.next());
    }
}

// The reset dialog lists an employee once, asks for confirmation and accepts; ResetPeriod then
// removes the employee's rows and shift copies.
TEST_F(TimeCardWindowTest, AResetClearsEachEmployeeInItsOwnTransaction)
{
    buildJanuary();
    std::unique_ptr<TfrmTimeBillReset> dialog(makeForm<TfrmTimeBillReset>(*engine));
    // Chooses the period by year 2025 and the two further numbers ChoosePeriod takes.
    dialog->ChoosePeriod(2025, 1, 1);
    // With only-codes chosen and no codes listed, OK is disabled.
    dialog->rbEmpCode->setChecked(true);
    EXPECT_FALSE(dialog->btnOK->isEnabled()) << "only-codes without codes";
    Employee employee;
    bool found = false;
    // found must be true as well, so an employee 1 that does not exist fails here.
    ASSERT_TRUE(engine->LoadEmployee(1, employee, &found) && found);
    ASSERT_TRUE(dialog->AddEmployeeCode(employee.code));
    // A second add of the same code may return either value, but must not grow the list; the count
    // check below confirms one entry.
    EXPECT_FALSE(dialog->AddEmployeeCode(employee.code) && dialog->GetResetList().Count() > 1);
    EXPECT_EQ(dialog->GetResetList().Count(), 1) << "an employee is listed once";
    // The code list box shows the one code.
    EXPECT_EQ(dialog->mmEmpCode->toPlainText(), employee.code);
    EXPECT_TRUE(dialog->btnOK->isEnabled());
    ASSERT_TRUE(saveScreenshot(dialog.get(), QStringLiteral("timecard_reset")));
    // TryAccept asks a question, answered Yes, and accepts the dialog.
    prompts->queueAnswer(PromptYes);
    dialog->TryAccept();
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    QString error;
    int reset = 0;
    // ResetPeriod works from the dialog's list and options and reports the number of employees
    // reset.
    ASSERT_TRUE(ResetPeriod(*engine, dialog->GetResetList(), dialog->Options(), &error, &reset)) << error.toStdString();
    EXPECT_EQ(reset, 1);
    // Both counts have no date filter: none of employee 1's time bill rows or shift copies remain.
    EXPECT_EQ(ledgerdesk::test::scalar(db(), QStringLiteral("SELECT COUNT(*) FROM HR_EMPTIMEBILL WHERE EMPID = 1")).toInt(), 0);
    EXPECT_EQ(ledgerdesk::test::scalar(db(), QStringLiteral("SELECT COUNT(*) FROM HR_EMPSHIFTREFMASTER WHERE EmpID = 1")).toInt(),
              0);
}

// The daily table for 13 January 2025 lists every employee, with a caption for the day and names
// in the program's language.
TEST_F(TimeCardWindowTest, TheDailyTableShowsEveryEmployee)
{
    buildJanuary();
    // The number of employees in the database is the number of rows expected.
    const int employees = ledgerdesk::test::scalar(db(), QStringLiteral("SELECT COUNT(*) FROM HR_EMP")).toInt();
    std::unique_ptr<TfrmTimeBillAttendance> table(makeForm<TfrmTimeBillAttendance>(db()));
    table->SetDate(QDate(2025, 1, 13));
    // Employees without a time bill row that day still get a row.
    EXPECT_EQ(table->frmDetail->mdlTimeBill->rowCount(), employees) << "employees without a row that day are listed too";
    // CaptionFor is static, so the caption can be checked for any date.
    EXPECT_EQ(TfrmTimeBillAttendance::CaptionFor(QDate(2025, 1, 13)), QStringLiteral("ตารางลงเวลา - วันจันทร์ที่ 13 มกราคม 2025"));
    ASSERT_TRUE(saveScreenshot(table.get(), QStringLiteral("attendance_day")));

    // The first employee named in the program's language, Thai or English,
    // also after a switch while the table is open.
    const auto shownName = [&table] {
        // The name shown in the first row.
        return table->frmDetail->mdlTimeBill->index(0, TimeCardModel::colEmpName).data().toString();
    };
    // storedName formats the first employee by code as title, first name, two spaces, last name,
    // from the columns of the given language suffix.
    const auto storedName = [this](const char *language) {
        const QString columns = QStringLiteral("Title%1, FirstName%1, LastName%1").arg(QString::fromLatin1(language));
        QSqlQuery q = db().query(QStringLiteral("SELECT %1 FROM HR_EMP ORDER BY EMPCode").arg(columns));
        return q.next() ? QStringLiteral("%1 %2  %3").arg(q.value(0).toString(), q.value(1).toString(), q.value(2).toString())
                        : QString();
    };
    // The two stored names differ, so the language check below can tell them apart.
    ASSERT_NE(storedName("TH"), storedName("EN"));
    EXPECT_EQ(shownName(), storedName("TH"));
    // The guard sets Thai back even if an assertion ends the test early.
    const auto thaiAgain = qScopeGuard([] { GetLangMan().SetLanguageID(kronivo::ui::kLangThai); });
    // The language is switched while the table is open and the shown name must follow.
    ASSERT_TRUE(GetLangMan().SetLanguageID(kronivo::ui::kLangEnglish));
    EXPECT_EQ(shownName(), storedName("EN"));
    ASSERT_TRUE(saveScreenshot(table.get(), QStringLiteral("attendance_day_en")));
}

// The daily table's date typed key by key is the day the table shows, or
// refused with one message.
TEST_F(TimeCardWindowTest, TheDailyTableShowsTheDayTyped)
{
    // Dates typed key by key into the daily table's date box must become the day the table shows.
    std::unique_ptr<TfrmTimeBillAttendance> table(makeForm<TfrmTimeBillAttendance>(db()));
    // The table is shown in front so the typed keys reach its date box.
    ASSERT_TRUE(kronivo::test::showInFront(table.get()));
    // Each typing scenario runs on the same table, one after another.
    for (const kronivo::test::DateTyping &typing : kronivo::test::dateTypings()) {
        SCOPED_TRACE(typing.name);
        // typeDateAndCheck types the date, checks the prompts, and returns the date the box holds.
        const QDate held = kronivo::test::typeDateAndCheck(table->edtDate, typing, *prompts);
        EXPECT_EQ(table->Date(), held);
        // The window title follows the date with the same caption CaptionFor gives.
        EXPECT_EQ(table->windowTitle(), TfrmTimeBillAttendance::CaptionFor(held));
    }
}

} // namespace
