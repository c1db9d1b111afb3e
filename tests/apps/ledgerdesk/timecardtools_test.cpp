// The pay-period window's less used tools, worked as an operator works
// them: deleting the whole edit log behind its typed keyword, re-feeding a
// punch into its day, and the leave list's group bar.
#include "windowfixture.h"

#include "support/gridtyping.h"

#include "ledgerdesk/mainwindow/emplocate.h"
#include "ledgerdesk/mainwindow/timebillmain.h"
#include "ledgerdesk/timecards/groupbar.h"
#include "ledgerdesk/timecards/periodviews.h"
#include "ledgerdesk/timecards/timebilldetail.h"
#include "ledgerdesk/timecards/timebillleave.h"
#include "ledgerdesk/timecards/timebillpayschedule.h"
#include "ledgerdesk/timecards/timebillreset.h"
#include "ledgerdesk/timecards/timebilltimelog.h"
#include "ledgerdesk/timecards/timecardsession.h"

#include "ui/language/langman.h"
#include "ui/prompts/confirmdelete.h"
#include "ui/search/generalsearch.h"
#include "ui/search/searchdialogcalls.h"
#include "ui/uiparameters.h"

#include <QtCore/QScopeGuard>
#include <QtGui/QStandardItemModel>
#include <QtTest/QTest>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QTableView>
#include <QtWidgets/QToolBar>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QTreeView>
#include <gtest/gtest.h>

using namespace kronivo;
using namespace kronivo::engine;
using namespace ledgerdesk;
using ledgerdesk::test::saveScreenshot;

namespace {

// Fixture that adds two database shortcuts to the engine window test, so the tests can check
// stored rows directly and not only what the forms show.
class TimeCardToolsTest : public ledgerdesk::test::EngineWindowTest {
protected:
    // Counts every stored edit-log row, whatever the employee or period, so the delete-all test
    // sees rows leave the table and not only the grid.
    int storedLog() { return scalar(QStringLiteral("SELECT COUNT(*) FROM HR_EMPTIMEBILLEDITLOG")).toInt(); }
    QString codeOf(int empId)
    {
        // Looks an employee's code up by primary key, so the tests pick employees by id and never
        // hard-code their codes.
        return scalar(QStringLiteral("SELECT EMPCode FROM HR_EMP WHERE PK_EMPID = ?"), {empId}).toString();
    }
};

// The search dialog as the operator fills it: search everything, then
// pick the rows of the given codes (ticked when several may be chosen).
struct SearchSteps {
    QStringList codes;
    QStringList shownCaptions;
    int found = 0;
    // Runs as the search dialog's executor. It fills the public fields as outputs: found is the
    // number of result rows and shownCaptions lists the visible headers.
    int operator()(TfrmGeneralSearch2 &dialog)
    {
        // The search starts with no criteria, so every candidate row reaches the grid; found
        // records that count before anything is selected.
        QTest::mouseClick(dialog.btnStartSearch, Qt::LeftButton);
        QAbstractItemModel *rows = dialog.grdResult->model();
        found = rows->rowCount();
        // Stays -1 if no visible column carries the code caption; the selection loop then runs no
        // iterations and OK is pressed with nothing chosen.
        int codeColumn = -1;
        for (int c = 0; c < rows->columnCount(); ++c) {
            // Hidden columns are skipped, so shownCaptions holds exactly the captions the operator
            // sees, in column order.
            if (dialog.grdResult->isColumnHidden(c))
                continue;
            shownCaptions << rows->headerData(c, Qt::Horizontal).toString();
            if (shownCaptions.last() == QStringLiteral("รหัสพนักงาน"))
                codeColumn = c;
        }
        // Each row whose code is in codes is selected. In multi-select mode the mark button is
        // pressed after each one, which the reset test relies on to pick two employees in one
        // search.
        for (int r = 0; codeColumn >= 0 && r < rows->rowCount(); ++r)
            if (codes.contains(rows->index(r, codeColumn).data().toString())) {
                dialog.grdResult->selectRow(r);
                if (dialog.MultiSelect())
                    QTest::mouseClick(dialog.btnMarkSelection, Qt::LeftButton);
            }
        // OK is clicked even when nothing matched, and the dialog's result becomes the executor's
        // return value.
        QTest::mouseClick(dialog.btnOK, Qt::LeftButton);
        return dialog.result();
    }
};

TEST_F(TimeCardToolsTest, TheEmployeeSearchMovesTheNavigatorAndTheResetPicksSeveral)
{
    std::unique_ptr<TfrmTimeBillMain> main = openJanuary();
    // Only employee 7's code is picked. The lambda holds steps by reference, so its found count
    // and captions can be read after the action returns.
    SearchSteps steps{{codeOf(7)}, {}, 0};
    // setSearchDialogExecutor hands back the executor it replaces; it is put back once the reset's
    // searches are done.
    auto previous = setSearchDialogExecutor([&steps](TfrmGeneralSearch2 &dialog) {
        const int result = steps(dialog);
        EXPECT_TRUE(saveScreenshot(&dialog, QStringLiteral("employee_search")));
        return result;
    });
    main->actSearchEmp->trigger();
    EXPECT_EQ(steps.shownCaptions, QStringList({QStringLiteral("รหัสพนักงาน"), QStringLiteral("คำนำหน้า"), QStringLiteral("ชื่อ"),
                                                QStringLiteral("นามสกุล"), QStringLiteral("ตำแหน่ง")}));
    // found equals the whole employee table, so the navigator's search puts no filter on the
    // employees.
    EXPECT_EQ(steps.found, scalar(QStringLiteral("SELECT COUNT(*) FROM HR_EMP")).toInt());
    // Both the session and the navigator must follow the picked employee.
    EXPECT_EQ(main->Session().EmpId(), 7);
    EXPECT_EQ(main->frmEmpLocate->FocusedEmpID(), 7);

    // The reset lists the employees of the chosen type only, several at once,
    // each once however often it is picked.
    std::unique_ptr<TfrmTimeBillReset> reset(makeForm<TfrmTimeBillReset>(*engine));
    reset->ChoosePeriod(2025, 1, 1);
    reset->show();
    // Clicked near the left edge at mid height, so the click hits the radio's indicator and not
    // only its label.
    QTest::mouseClick(reset->rbEmpCode, Qt::LeftButton, {}, QPoint(8, reset->rbEmpCode->height() / 2));
    // The search button must be usable once choosing by code is selected, or the clicks below
    // would do nothing.
    ASSERT_TRUE(reset->btnSearch->isEnabled());
    // The first search picks codes 2 and 4 and the second picks 4 again. The list must still hold
    // two entries afterwards, which shows that repeats are dropped.
    for (const QStringList &codes : {QStringList{codeOf(2), codeOf(4)}, QStringList{codeOf(4)}}) {
        steps = SearchSteps{codes, {}, 0};
        QTest::mouseClick(reset->btnSearch, Qt::LeftButton);
        // Each search finds exactly the employees with PaymentTypeID 1, so the reset's search is
        // filtered to that type.
        EXPECT_EQ(steps.found, scalar(QStringLiteral("SELECT COUNT(*) FROM HR_EMP WHERE PaymentTypeID = 1")).toInt());
    }
    setSearchDialogExecutor(previous);
    EXPECT_EQ(reset->GetResetList().Count(), 2);
    // The box shows the merged codes in pick order, joined by a comma and a space.
    EXPECT_EQ(reset->mmEmpCode->toPlainText(), codeOf(2) + QStringLiteral(", ") + codeOf(4));
    EXPECT_TRUE(reset->btnOK->isEnabled());
}

// The reset's box of codes, typed into key by key: codes one per line are
// taken as codes by commas, in any case, blank lines left out, and are the
// employees reset; a code of no employee of the chosen type is refused,
// named, and the dialog stays. A search adds beside the codes typed.
TEST_F(TimeCardToolsTest, TheResetTakesCodesTypedOnePerLine)
{
    const QString two = codeOf(2), four = codeOf(4);
    const struct {
        QString typed;
        QString refused; // the code named, or none
    } cases[] = {
        {two + u'\n' + four, {}},
        {two + u',' + four, {}},
        {u'\n' + two.toLower() + QStringLiteral(",\n\n") + four + u'\n', {}},
        {two + QStringLiteral("\nNOBODY"), QStringLiteral("NOBODY")},
    };
    // Enter taken by the dialog instead of the box would open the search.
    SearchSteps steps{{four}, {}, 0};
    // Counts how often the search dialog opens. It must stay zero while typing, since an Enter
    // taken by the dialog would open it.
    int searches = 0;
    // The guard keeps the replaced executor and restores it when the test ends, even after a
    // failed ASSERT returns early.
    const auto restore = qScopeGuard([previous = setSearchDialogExecutor([&](TfrmGeneralSearch2 &dialog) {
                                          ++searches;
                                          return steps(dialog);
                                      })] { setSearchDialogExecutor(previous); });
    // Each case gets a fresh dialog, so codes typed in one case cannot carry into the next.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        std::unique_ptr<TfrmTimeBillReset> reset(makeForm<TfrmTimeBillReset>(*engine));
        reset->ChoosePeriod(2025, 1, 1);
        // The dialog must be shown and in front so the typed key events reach the box.
        ASSERT_TRUE(kronivo::test::showInFront(reset.get()));
        QTest::mouseClick(reset->rbEmpCode, Qt::LeftButton, {}, QPoint(8, reset->rbEmpCode->height() / 2));
        // Clicking the viewport gives the box focus before typing.
        QTest::mouseClick(reset->mmEmpCode->viewport(), Qt::LeftButton);
        kronivo::test::typeKeys(reset->mmEmpCode, c.typed);
        // The text must come back exactly, leading and trailing newlines included, which shows
        // that each Enter went into the box.
        EXPECT_EQ(reset->mmEmpCode->toPlainText(), c.typed) << "Enter is a line break in the box";
        EXPECT_EQ(searches, 0);
        ASSERT_TRUE(reset->btnOK->isEnabled());
        // Earlier prompts are cleared and one Yes is queued for the question that OK asks.
        prompts->clear();
        prompts->queueAnswer(PromptYes);
        QTest::mouseClick(reset->btnOK, Qt::LeftButton);
        // In the refused case the dialog stays open, exactly one prompt is shown, and its text
        // ends with the bad code. For example, the second code followed by NOBODY gives a message
        // ending in NOBODY.
        if (!c.refused.isEmpty()) {
            EXPECT_TRUE(reset->isVisible());
            ASSERT_EQ(prompts->asked().size(), 1);
            EXPECT_TRUE(prompts->lastText().endsWith(c.refused)) << prompts->lastText().toStdString();
            saveScreenshot(reset.get(), QStringLiteral("timecard_reset_codes_refused"));
            continue;
        }
        // Every accepted spelling (one per line, commas, or lower case with blank lines) must give
        // ids 2 then 4.
        EXPECT_EQ(reset->result(), QDialog::Accepted) << prompts->lastText().toStdString();
        ASSERT_EQ(reset->GetResetList().Count(), 2);
        EXPECT_EQ(reset->GetResetList().GetItem(0).id, 2);
        EXPECT_EQ(reset->GetResetList().GetItem(1).id, 4);
    }

    // A typed code plus a search: the box holds code 2 and a newline, the search picks 4, and the
    // box then joins both with two entries in the list.
    std::unique_ptr<TfrmTimeBillReset> reset(makeForm<TfrmTimeBillReset>(*engine));
    reset->ChoosePeriod(2025, 1, 1);
    reset->rbEmpCode->setChecked(true);
    reset->mmEmpCode->setPlainText(two + u'\n');
    QTest::mouseClick(reset->btnSearch, Qt::LeftButton);
    // Exactly one search, from this click; none opened during the typed cases.
    EXPECT_EQ(searches, 1);
    EXPECT_EQ(reset->mmEmpCode->toPlainText(), two + QStringLiteral(", ") + four);
    EXPECT_EQ(reset->GetResetList().Count(), 2);

    // In English too the choice speaks of the codes the box lists, not of one employee.
    const auto thaiAgain = qScopeGuard([] { GetLangMan().SetLanguageID(kronivo::ui::kLangThai); });
    ASSERT_TRUE(GetLangMan().SetLanguageID(kronivo::ui::kLangEnglish));
    EXPECT_TRUE(reset->rbEmpCode->text().contains(QStringLiteral("codes"))) << reset->rbEmpCode->text().toStdString();
}

TEST_F(TimeCardToolsTest, TheWholeEditLogGoesOnlyWhenTheKeywordIsTyped)
{
    // The period is built before the window opens, so the session loads January's cards.
    buildJanuary();
    std::unique_ptr<TfrmTimeBillMain> main = openJanuary();
    TfrmTimeBillPaySchedule *period = main->frmPaySchedule;
    TimeCardSession &cards = main->Session();
    ASSERT_TRUE(cards.IsLoaded()) << cards.ErrorString().toStdString();
    // Two corrections on two days, saved.
    TfrmTimeBillDetail *detail = period->frmDetail;
    detail->SetEditing(true);
    // Rows 5 and 12 are two different days. Setting 07:00 as the first time on each produces one
    // log entry per day, two in all.
    for (int row : {5, 12})
        ASSERT_TRUE(detail->mdlTimeBill->setData(detail->mdlTimeBill->index(row, TimeCardModel::colFirstTime), QTime(7, 0)));
    ASSERT_TRUE(detail->Save());
    TfrmTimeBillEditLog *log = period->frmEditLog;
    ASSERT_EQ(log->mdlEditLog->rowCount(), 2);
    ASSERT_EQ(storedLog(), 2);

    // The log tab is made current so its grid has real geometry for visualRect.
    period->pcMain->setCurrentWidget(log);
    // The context-menu signal is emitted at the centre of the second row instead of a right-click.
    // The ASSERTs inside the lambda return only from the lambda, not from the test.
    const auto deleteFromPopUp = [log] {
        emit log->grdEditLog->customContextMenuRequested(log->grdEditLog->visualRect(log->mdlEditLog->index(1, 0)).center());
        ASSERT_TRUE(log->pmGrid->isVisible());
        ASSERT_TRUE(log->actDeleteAll->isEnabled());
        log->pmGrid->setActiveAction(log->actDeleteAll);
        QTest::keyClick(log->pmGrid, Qt::Key_Return);
    };
    // Escape keeps everything.
    modals.queue([](QDialog &dialog) {
        QTest::keyClick(&dialog, Qt::Key_Escape);
        return dialog.result();
    });
    deleteFromPopUp();
    EXPECT_EQ(storedLog(), 2);
    EXPECT_EQ(log->mdlEditLog->rowCount(), 2);

    // A keyword in small letters is refused and the dialog stays; "YES" deletes.
    modals.queue([this](QDialog &dialog) {
        auto *confirm = qobject_cast<TfrmConfirmDelete *>(&dialog);
        EXPECT_NE(confirm, nullptr);
        // If the dialog is of the wrong type it is rejected, so the test carries on to its count
        // checks.
        if (!confirm)
            return int(QDialog::Rejected);
        EXPECT_TRUE(confirm->lbDeletetext->text().contains(QStringLiteral("ข้อมูลการแก้ไขเวลา (ใช้อักษรใหญ่)")));
        EXPECT_TRUE(saveScreenshot(confirm, QStringLiteral("timecard_editlog_deleteall")));
        // Lower-case "yes" must be refused with the keyword message while the result stays
        // Rejected, meaning the dialog is still open.
        QTest::keyClicks(confirm->teConfirm, QStringLiteral("yes"));
        QTest::mouseClick(confirm->Button1, Qt::LeftButton);
        EXPECT_EQ(prompts->lastText(), QStringLiteral("กรอก Keyword ไม่ถูกต้อง"));
        EXPECT_EQ(confirm->result(), QDialog::Rejected);
        // The box is cleared first; otherwise the second typing would leave "yesYES".
        confirm->teConfirm->clear();
        QTest::keyClicks(confirm->teConfirm, QStringLiteral("YES"));
        QTest::mouseClick(confirm->Button1, Qt::LeftButton);
        return confirm->result();
    });
    deleteFromPopUp();
    EXPECT_EQ(storedLog(), 0);
    EXPECT_EQ(log->mdlEditLog->rowCount(), 0);
    // The session's own edit log is emptied too, not just the grid and the table.
    EXPECT_EQ(cards.EditLog().Count(), 0);

    // A rebuild now asks nothing and comes from the punches alone.
    const Ms punched = cards.Card(12).in(0).time;
    prompts->queueAnswer(PromptYes);
    period->ActDoAllAction->trigger();
    // The last prompt must be the rebuild's own question, not one about the deleted log.
    EXPECT_TRUE(prompts->lastText().contains(QStringLiteral("ระบบจะทำการ"))) << "the rebuild's own question only";
    EXPECT_NE(cards.Card(12).in(0).time, punched);
}

// The year's leave grouped by type from the toolbar's group bar: one group
// a type, every record in one of them; hiding the bar lists them again.
TEST_F(TimeCardToolsTest, TheLeaveListGroupsItsRecordsByTheChosenColumn)
{
    // The employee with the most leave records of 2025.
    const int empId =
        scalar(QStringLiteral("SELECT EMPID FROM HR_EMPLEAVE GROUP BY EMPID ORDER BY COUNT(*) DESC, EMPID")).toInt();
    // The employee with the most leave rows is chosen; ties go to the lowest id.
    ASSERT_GT(empId, 0);
    std::unique_ptr<TfrmTimeBillMain> main(makeForm<TfrmTimeBillMain>(*engine));
    main->SetYear(2025);
    main->frmEmpLocate->LocateChosen(empId);
    TfrmTimeBillLeave *leave = main->frmEmpLeave;
    // The third tab is made current before showing, so the leave list is on screen.
    main->pcMain->setCurrentWidget(main->pcMain->widget(2));
    main->show();
    const int records = leave->Count();
    // At least three records and two distinct types are required, so grouping must produce more
    // than one group.
    ASSERT_GT(records, 2);
    QSet<QString> types;
    for (int r = 0; r < records; ++r)
        types.insert(leave->mdlLeave->item(r, 0)->text());
    ASSERT_GT(types.size(), 1);

    // The toolbar's own button is clicked, as the operator would, instead of triggering the action
    // directly.
    QWidget *button = leave->tbMain->widgetForAction(leave->actGroupBar);
    ASSERT_NE(button, nullptr);
    QTest::mouseClick(button, Qt::LeftButton);
    ledgerdesk::GroupBar *bar = leave->grpLeave;
    ASSERT_TRUE(bar->pnBar->isVisible());
    EXPECT_TRUE(leave->grdLeave->isVisible()) << "no column chosen yet";
    bar->cbGroupBy->setFocus();
    const int byType = bar->cbGroupBy->findText(QStringLiteral("รหัสการลา"));
    ASSERT_GT(byType, 0);
    bar->cbGroupBy->setCurrentIndex(byType);
    // setCurrentIndex does not emit activated, which Qt sends only on user interaction, so the
    // signal is emitted by hand.
    emit bar->cbGroupBy->activated(byType);
    EXPECT_TRUE(bar->tvGrouped->isVisible());
    EXPECT_FALSE(leave->grdLeave->isVisible());
    QStandardItemModel *groups = bar->mdlGrouped;
    // There must be one top-level group per distinct type.
    EXPECT_EQ(groups->rowCount(), types.size());
    int grouped = 0;
    for (int g = 0; g < groups->rowCount(); ++g)
        grouped += groups->item(g)->rowCount();
    EXPECT_EQ(grouped, records);
    EXPECT_TRUE(saveScreenshot(main.get(), QStringLiteral("leave_groupbar")));
    // A second click on the same button hides the bar and brings the flat grid back.
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_FALSE(bar->pnBar->isVisible());
    EXPECT_TRUE(leave->grdLeave->isVisible());
}

// A punch stored without being placed (as a terminal stores one when it
// cannot reach the time cards) goes into its day with Ctrl+Shift+F10 on its
// row of the punch grid; the punch is not stored twice.
TEST_F(TimeCardToolsTest, ReupdateTimebillPlacesTheFocusedPunchInItsDay)
{
    buildJanuary();
    std::unique_ptr<TfrmTimeBillMain> main = openJanuary();
    TimeCardSession &cards = main->Session();
    ASSERT_TRUE(cards.IsLoaded()) << cards.ErrorString().toStdString();
    const int row = 12; // 13 January
    // Noon of day 13, in milliseconds from its work date.
    const Ms noon = cards.Card(row).workDate + 12 * kMsPerHour;
    TVLMTimeLogRecord stored;
    stored.SetEmpDeviceCode(cards.Work().employee.deviceCode);
    stored.SetWorkTime(fromMs(noon));
    stored.SetInOutFlag(TVLMTimeLogRecord::ioOut);
    // The punch is stored through the engine directly. The session is then reloaded, and day 13
    // must not yet hold it.
    ASSERT_TRUE(engine->AddTimeLog(stored, 30, false).answer);
    // The count is taken after the add, so the key press below must not add another row.
    const int punchesBefore = scalar(QStringLiteral("SELECT COUNT(*) FROM HR_EMPTIMELOG")).toInt();
    ASSERT_TRUE(cards.Reload());
    // Scans the day's places for a slot at exactly noon.
    const auto hasNoon = [&cards, row, noon] {
        for (const Slot &slot : cards.Card(row).places)
            if (slot.time == noon)
                return true;
        return false;
    };
    ASSERT_FALSE(hasNoon());

    TfrmTimeBillPaySchedule *period = main->frmPaySchedule;
    TfrmTimeBillTimeLog *punches = period->frmTimeLog;
    period->pcMain->setCurrentWidget(punches);
    main->show();
    // The window must be active for the key click to reach its shortcut.
    main->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(main.get()));
    int noonRow = -1;
    // Finds the punch row by its exact time; if several match, the last one wins.
    for (int r = 0; r < punches->mdlTimeLog->rowCount(); ++r)
        if (punches->mdlTimeLog->rows()[size_t(r)].workTime == noon)
            noonRow = r;
    ASSERT_GT(noonRow, 0);
    const ledgerdesk::PunchRow noonPunch = punches->mdlTimeLog->rows()[size_t(noonRow)];
    EXPECT_FALSE(flagSet(noonPunch.processed));
    // The action is not on the toolbar, so it is reached only by its key.
    EXPECT_FALSE(punches->tbMain->actions().contains(punches->actReupdate));
    punches->grdTimeLog->setFocus();
    // The current index is set on the time column of the noon row, since the key works on the
    // focused row.
    punches->grdTimeLog->setCurrentIndex(punches->mdlTimeLog->index(noonRow, PunchGridModel::colTime));
    QTest::keyClick(punches->grdTimeLog, Qt::Key_F10, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_TRUE(hasNoon()) << "the day shows the punch";
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM HR_EMPTIMELOG")).toInt(), punchesBefore);
    // The same stored row is now marked processed.
    EXPECT_EQ(scalar(QStringLiteral("SELECT Processed FROM HR_EMPTIMELOG WHERE PK_EMPTIMELOGID = ?"), {noonPunch.pk}).toInt(), 1);
    // No question or message is shown along the way.
    EXPECT_TRUE(prompts->asked().isEmpty()) << prompts->lastText().toStdString();
}

} // namespace
