// One operator's session in ledgerdesk, one engine for the whole window:
// E001's March reset and built, Wednesday's "เข้า 1" moved in the shift
// window and a day made a holiday in the holiday calendar, both saved,
// then the period reset and built again: its copy of the shift and its
// days follow what was saved, as a build by any other program would.
#include "windowfixture.h"

#include "support/gridtyping.h"

#include "ledgerdesk/mainwindow/emplocate.h"
#include "ledgerdesk/mainwindow/timebillmain.h"
#include "ledgerdesk/masterdata/calendardocks.h"
#include "ledgerdesk/masterdata/calendarman.h"
#include "ledgerdesk/shifts/editempshift.h"
#include "ledgerdesk/shifts/editempshiftdetail.h"
#include "ledgerdesk/timecards/timebilldetail.h"
#include "ledgerdesk/timecards/timebillpayschedule.h"
#include "ledgerdesk/timecards/timebillreset.h"
#include "ledgerdesk/timecards/timecardsession.h"

#include "dataset/schema/sqlvalue.h"
#include "ui/forms/fieldgridmodel.h"

#include <QtGui/QAction>
#include <QtSql/QSqlQuery>
#include <QtTest/QTest>
#include <QtWidgets/QCalendarWidget>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QTableView>
#include <QtWidgets/QToolBar>

namespace {

using namespace kronivo;
using namespace kronivo::engine;
using ledgerdesk::TimeCardModel;
using ledgerdesk::test::saveScreenshot;

// Turns a day of March 2025 into the engine's Ms time, so rows and periods are found by date:
// marchDay(4) is 4 March, which picks the March period in SetUp.
Ms marchDay(int day)
{
    return toMs(zu::encodeDate(2025, 3, day));
}

// The demonstration database with one engine that the main window is built on and keeps for the
// whole test, so each reset and build below goes through that same engine.
class SessionRebuild : public kronivo::test::PreparedBackendTest {
protected:
    void SetUp() override
    {
        PreparedBackendTest::SetUp();
        // A skipped or failed base setup leaves no database to prepare, so nothing past here may
        // run.
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_NO_FATAL_FAILURE(prepare(dbprep::DatabaseKind::Demo));
        engine = std::make_unique<TdmTimeBillMain>(db());
        // Pins the engine's current date at 10 March 2025, so the period and cards do not follow
        // the real clock.
        engine->SetNow(zu::encodeDate(2025, 3, 10));
        QSqlQuery e001 = db().query(QStringLiteral("SELECT PK_EMPID FROM HR_EMP WHERE EMPCode = 'E001'"));
        ASSERT_TRUE(e001.next());
        bool found = false;
        // The call's result says the read worked, and found says E001 exists; both must hold
        // before employee is used.
        ASSERT_TRUE(engine->LoadEmployee(e001.value(0).toInt(), employee, &found) && found);
        ASSERT_TRUE(engine->FindPeriodOfDate(employee.paymentTypeId, marchDay(4), march, &found) && found);
        engine->FinishReads();
        main.reset(makeForm<TfrmTimeBillMain>(*engine));
        main->SetYear(2025);
        // Order matters: the employee is located first, then its March period is chosen, then the
        // period's detail page is shown.
        main->frmEmpLocate->LocateChosen(employee.id);
        main->frmPaySchedule->ChoosePeriod(march.id);
        main->pcMain->setCurrentWidget(main->frmPaySchedule);
        main->frmPaySchedule->pcMain->setCurrentWidget(main->frmPaySchedule->frmDetail);
        main->show();
        ASSERT_TRUE(cards().IsLoaded()) << cards().ErrorString().toStdString();
    }
    void TearDown() override
    {
        // The window is built on *engine, so it is destroyed first.
        main.reset();
        engine.reset();
        PreparedBackendTest::TearDown();
    }

    ledgerdesk::TimeCardSession &cards() { return main->Session(); }
    // Maps a day to its card through the session's row for that date, for example shownCard(13)
    // gives the row of 13 March.
    const DayCard &shownCard(int day) { return cards().Card(cards().RowOf(marchDay(day))); }

    // "ล้างงวดแล้วเริ่มใหม่..." with the dialog's choices (every employee of
    // the type, cards, copy and punch marks), then "สร้าง ดึง และ สรุป...".
    void resetAndBuild()
    {
        TfrmTimeBillPaySchedule *period = main->frmPaySchedule;
        // Queued before the action is triggered, because the dialog is modal; the Yes answers the
        // question asked when OK is clicked.
        modals.queue([this](QDialog &dialog) {
            auto &reset = static_cast<TfrmTimeBillReset &>(dialog);
            EXPECT_TRUE(reset.rbAll->isChecked());
            prompts->queueAnswer(PromptYes);
            reset.btnOK->click();
            return reset.result();
        });
        period->actResetSchedule->trigger();
        // dialogs counts every modal expected so far, so each call checks that exactly one more
        // dialog was shown.
        ASSERT_EQ(modals.shown(), ++dialogs);
        EXPECT_EQ(prompts->asked().size(), 1) << "the reset's question alone";
        // Cleared so that the build's check below sees only questions asked by the build.
        prompts->clear();
        period->actDoAll->trigger();
        EXPECT_TRUE(prompts->asked().isEmpty()) << prompts->lastText().toStdString();
        ASSERT_TRUE(cards().IsLoaded()) << cards().ErrorString().toStdString();
    }
    void expectShownAsStored()
    {
        std::vector<DayCard> stored;
        // Reads the March cards back from the database through the same engine, for a row-by-row
        // comparison with what the session holds.
        ASSERT_TRUE(engine->LoadCards(employee.id, march.beginDate, march.endDate, stored))
            << engine->ErrorString().toStdString();
        engine->FinishReads();
        // Equal counts first keep stored[row] in range in the loop.
        ASSERT_EQ(int(stored.size()), cards().RowCount());
        for (int row = 0; row < cards().RowCount(); ++row)
            EXPECT_TRUE(cards().Card(row) == stored[size_t(row)]) << "row " << row;
    }

    kronivo::ScopedScriptedPrompts prompts;
    ledgerdesk::test::ModalSteps modals;
    // Shared by resetAndBuild and the test body: after both builds and the two data windows it
    // reaches 4.
    int dialogs = 0;
    std::unique_ptr<TdmTimeBillMain> engine;
    std::unique_ptr<TfrmTimeBillMain> main;
    Employee employee;
    PayPeriod march;
};

TEST_P(SessionRebuild, ARebuildFollowsTheShiftAndTheHolidaysSavedMeanwhile)
{
    ASSERT_NO_FATAL_FAILURE(resetAndBuild());
    // The Wednesdays of March 2025. Before the change only the first three are checked, and all
    // four are checked after the rebuild.
    const int wednesdays[] = {5, 12, 19, 26};
    for (int day : {5, 12, 19})
        ASSERT_DOUBLE_EQ(shownCard(day).totalRegular, 8.0) << "Wednesday " << day << " March by 08:00";
    // 13 March is still a working day before the holiday is saved.
    ASSERT_EQ(shownCard(13).workingFlag, DayKind::Working);

    // ข้อมูล › ข้อมูลกะ: Wednesday's "เข้า 1" typed as 0900 and saved.
    modals.queue([this](QDialog &dialog) {
        auto &shifts = static_cast<TfrmEditEmpShift &>(dialog);
        EXPECT_TRUE(kronivo::test::showInFront(&shifts));
        TfrmEditEmpShiftDetail *days = shifts.frmDetail;
        QTest::mouseClick(days->tbMain->widgetForAction(days->actEditSwitch), Qt::LeftButton);
        const int in1 = days->mdlDays->columnOf(QStringLiteral("In1"));
        // Row 2 of the grid is the Wednesday row, and its column is found by field name, not by
        // position.
        const QModelIndex wednesday = days->mdlDays->index(2, in1);
        EXPECT_EQ(days->mdlDays->cellText(2, 0), QStringLiteral("วันพุทธ")); // as the shift window spells it
        EXPECT_EQ(days->mdlDays->cellText(2, in1), QStringLiteral("08:00"));
        EXPECT_TRUE(kronivo::test::typeIntoCell(days->grdDays, wednesday, QStringLiteral("0900")));
        // The four digits typed are shown as 09:00.
        EXPECT_EQ(days->mdlDays->cellText(2, in1), QStringLiteral("09:00"));
        QTest::mouseClick(shifts.tbMain->widgetForAction(shifts.actDMUpdate), Qt::LeftButton);
        EXPECT_TRUE(prompts->asked().isEmpty()) << prompts->lastText().toStdString();
        EXPECT_TRUE(
            saveScreenshot(&shifts, QStringLiteral("session_shift_saved_%1").arg(kronivo::test::backendText(GetParam()))));
        return int(QDialog::Accepted);
    });
    main->actShift->trigger();
    ASSERT_EQ(modals.shown(), ++dialogs);
    const QVariant storedIn = ledgerdesk::test::scalar(
        db(), QStringLiteral("SELECT In1 FROM HR_EMPSHIFTDETAIL WHERE EMPSHIFTID = ? AND WeekDay = 3"), {employee.shiftId});
    // Shift times are stored on the date 1 January 2001, so 09:00 is that date plus 9 hours,
    // compared in milliseconds.
    ASSERT_EQ(toMs(fromSqlValue(storedIn, ColumnType::DateTime).toDouble()), toMs(zu::encodeDate(2001, 1, 1)) + 9 * kMsPerHour);

    // ข้อมูล › ปฏิทินวันหยุด: Thursday 13 March made a holiday and saved.
    modals.queue([](QDialog &dialog) {
        auto &calendar = static_cast<TfrmCalendarMan &>(dialog);
        // The month is shown before the date is selected, then the holiday box is ticked and the
        // change saved.
        calendar.ShowMonth(QDate(2025, 3, 13));
        calendar.jvCalendar->setSelectedDate(QDate(2025, 3, 13));
        calendar.frmMemo->chkHoliday->click();
        QTest::mouseClick(calendar.tbMain->widgetForAction(calendar.actDMUpdate), Qt::LeftButton);
        return int(QDialog::Accepted);
    });
    main->actCalendar->trigger();
    ASSERT_EQ(modals.shown(), ++dialogs);
    EXPECT_TRUE(prompts->asked().isEmpty()) << prompts->lastText().toStdString();

    // The second reset and build must read the shift and calendar as they were saved in between.
    ASSERT_NO_FATAL_FAILURE(resetAndBuild());
    // HR_EMPSHIFTREF holds the period's own copy of the shift, so the new 09:00 must appear there
    // after the rebuild.
    const QVariant copied = ledgerdesk::test::scalar(
        db(), QStringLiteral("SELECT In1 FROM HR_EMPSHIFTREF WHERE EMPID = ? AND SCHEDULEID = ? AND WeekDay = 3"),
        {employee.id, march.id});
    EXPECT_EQ(toMs(fromSqlValue(copied, ColumnType::DateTime).toDouble()), toMs(zu::encodeDate(2001, 1, 1)) + 9 * kMsPerHour)
        << "the period's copy of the shift";
    for (int day : wednesdays)
        EXPECT_DOUBLE_EQ(shownCard(day).totalRegular, 7.0) << "Wednesday " << day << " March by 09:00, as the copy says";
    EXPECT_EQ(shownCard(13).workingFlag, DayKind::Off) << "the holiday saved";
    // The session's rows must equal the cards stored by the build, not a state kept in memory.
    ASSERT_NO_FATAL_FAILURE(expectShownAsStored());
    TimeCardModel *model = main->frmPaySchedule->frmDetail->mdlTimeBill;
    // The grid shows the total with two decimals, so 7.0 appears as 7.00.
    EXPECT_EQ(model->cellText(cards().RowOf(marchDay(5)), TimeCardModel::colTotalRegular), QStringLiteral("7.00"));
    ASSERT_TRUE(saveScreenshot(main.get(), QStringLiteral("session_rebuilt_%1").arg(kronivo::test::backendText(GetParam()))));
}

// Runs the test once per backend, and GetParam names the backend in each screenshot file.
KRONIVO_INSTANTIATE_BACKENDS(SessionRebuild);

} // namespace
