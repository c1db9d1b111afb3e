// Unsaved input and the ways out of a window: the questions that stand
// between the operator and what was typed offer Cancel, Escape answers
// Cancel, and a window holding input closes on Escape only through its
// question. The time card manager's close and change of employee, its
// leave lists left for another record, employee, period, year, a reload,
// a build step or another tab, the shift wizard, the holiday calendar's
// switch from the month to the year.
#include "calendarwindow.h"
#include "windowfixture.h"

#include "support/gridtyping.h"
#include "support/modalkeys.h"

#include "ledgerdesk/mainwindow/emplocate.h"
#include "ledgerdesk/mainwindow/timebillmain.h"
#include "ledgerdesk/masterdata/calendardocks.h"
#include "ledgerdesk/shifts/editempshift.h"
#include "ledgerdesk/shifts/empshiftwizard.h"
#include "ledgerdesk/shifts/empshiftwizardpages.h"
#include "ledgerdesk/shifts/shiftheader.h"
#include "ledgerdesk/timecards/periodviews.h"
#include "ledgerdesk/timecards/timebilldetail.h"
#include "ledgerdesk/timecards/timebillleave.h"
#include "ledgerdesk/timecards/timebillpayschedule.h"
#include "ledgerdesk/timecards/timebilltimelog.h"
#include "ledgerdesk/timecards/timecardmodel.h"
#include "ledgerdesk/timecards/timecardsession.h"

#include "timebill/stores/payschedulestore.h"
#include "timeobject/stores/leavestore.h"
#include "ui/forms/datebox.h"
#include "ui/prompts/messageboxprompts.h"

#include <QtGui/QAction>
#include <QtGui/QStandardItemModel>
#include <QtTest/QTest>
#include <QtWidgets/QCalendarWidget>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabBar>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QTableView>
#include <QtWidgets/QToolBar>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QTreeWidget>
#include <gtest/gtest.h>

using namespace kronivo;
using namespace kronivo::engine;
using namespace ledgerdesk;
using namespace ledgerdesk::test;

namespace {

Ms onDay(int y, int m, int d, int h = 0, int min = 0)
{
    return toMs(zu::encodeDate(y, m, d)) + h * kMsPerHour + min * kMsPerMinute;
}

// Clicks a row of the navigator other than the employee shown.
void clickAnotherEmployee(TfrmTimeBillMain &main)
{
    QTreeWidget *tree = main.frmEmpLocate->grdEmpLocate;
    for (int g = 0; g < tree->topLevelItemCount(); ++g)
        for (int i = 0; i < tree->topLevelItem(g)->childCount(); ++i) {
            QTreeWidgetItem *item = tree->topLevelItem(g)->child(i);
            if (item == tree->currentItem())
                continue;
            tree->scrollToItem(item);
            QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(item).center());
            return;
        }
    ADD_FAILURE() << "the navigator lists one employee";
}

// The button a toolbar shows for its action, clicked.
void pressToolButton(QToolBar *bar, QAction *action)
{
    auto *button = qobject_cast<QToolButton *>(bar->widgetForAction(action));
    ASSERT_NE(button, nullptr) << action->text().toStdString();
    QTest::mouseClick(button, Qt::LeftButton);
}

// The tab of `page` clicked on its tab bar.
void clickTab(QTabWidget *tabs, QWidget *page)
{
    QTabBar *bar = tabs->tabBar();
    ASSERT_GE(tabs->indexOf(page), 0);
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(tabs->indexOf(page)).center());
}

// The pay-period window's question about the time card corrections.
QString correctionsQuestion()
{
    return QString(14, u' ') + QStringLiteral("ข้อมูลเวลาถูกแก้ไข \rคุณต้องการจัดเก็บข้อมูลที่แก้ไขหรือไม่?");
}

// Ctrl+Tab (with Shift: backwards) pressed on the tab bar.
void ctrlTab(QTabWidget *tabs, Qt::KeyboardModifiers more = {})
{
    QTest::keyClick(tabs->tabBar(), Qt::Key_Tab, Qt::ControlModifier | more);
}

// Whether a page was shown meanwhile.
class ShowWatch : public QObject {
public:
    explicit ShowWatch(QWidget *page) { page->installEventFilter(this); }
    bool shown = false;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        shown = shown || event->type() == QEvent::Show;
        return false;
    }
};

// Message boxes as the operator meets them, for one scope.
class OperatorMessageBoxes {
public:
    OperatorMessageBoxes()
        : m_previous(setPromptService(std::make_unique<MessageBoxPrompts>()))
    {}
    ~OperatorMessageBoxes() { setPromptService(std::move(m_previous)); }

private:
    std::unique_ptr<IPromptService> m_previous;
};

class UnsavedCardTest : public EngineWindowTest {
protected:
    // January's card of the first employee, with 13 January's In typed as 07:00.
    void openWithACorrection()
    {
        buildJanuary();
        main = openJanuary();
        main->show();
        QApplication::setActiveWindow(main.get());
        TfrmTimeBillDetail *detail = main->frmPaySchedule->frmDetail;
        ASSERT_TRUE(main->Session().IsLoaded()) << main->Session().ErrorString().toStdString();
        detail->SetEditing(true);
        corrected = main->Session().RowOf(onDay(2025, 1, 13));
        ASSERT_TRUE(kronivo::test::typeIntoCell(
            detail->grdTimeBill, detail->mdlTimeBill->index(corrected, TimeCardModel::colFirstTime), QStringLiteral("07:00")));
        ASSERT_TRUE(main->Session().HasPendingChanges());
    }
    bool correctionOnScreen() { return main->Session().Card(corrected).in(0).time == onDay(2025, 1, 13, 7); }
    QVariant storedIn()
    {
        return scalar(QStringLiteral("SELECT In1 FROM HR_EMPTIMEBILL WHERE EMPID = 1 AND WorkDate LIKE '2025-01-13%'"));
    }
    void clickAnotherEmployee() { ::clickAnotherEmployee(*main); }

    std::unique_ptr<TfrmTimeBillMain> main;
    int corrected = -1;
};

TEST_F(UnsavedCardTest, EscapeAtTheCloseQuestionKeepsTheProgramAndTheCorrection)
{
    openWithACorrection();
    const QVariant before = storedIn();
    {
        OperatorMessageBoxes boxes;
        const auto seen = kronivo::test::pressInNextModal(Qt::Key_Escape);
        EXPECT_FALSE(main->close());
        ASSERT_TRUE(seen->opened) << "the question was asked";
        EXPECT_TRUE(seen->text.contains(QStringLiteral("คุณต้องการจัดเก็บข้อมูลที่แก้ไขหรือไม่?"))) << seen->text.toStdString();
        EXPECT_TRUE(seen->buttons.testFlag(QMessageBox::Cancel));
        EXPECT_FALSE(seen->stayedOpen) << "Escape answered it";
    }
    EXPECT_TRUE(main->isVisible());
    EXPECT_TRUE(main->Session().HasPendingChanges());
    EXPECT_TRUE(correctionOnScreen());
    EXPECT_EQ(storedIn(), before);

    // No closes without storing; Yes stores and closes.
    prompts->queueAnswer(PromptNo);
    EXPECT_TRUE(main->close());
    EXPECT_EQ(storedIn(), before);
    main->show();
    prompts->queueAnswer(PromptYes);
    EXPECT_TRUE(main->close());
    EXPECT_FALSE(main->Session().HasPendingChanges());
    EXPECT_NE(storedIn(), before);
}

// Another employee clicked while a correction waits: Cancel stays on the
// employee and the correction, No drops it and moves on.
TEST_F(UnsavedCardTest, TheChangeOfEmployeeCanBeCalledOff)
{
    openWithACorrection();
    TfrmTimeBillEmpLocate *navigator = main->frmEmpLocate;
    ASSERT_EQ(navigator->ChosenEmpID(), 1);

    prompts->queueAnswer(PromptCancel);
    clickAnotherEmployee();
    ASSERT_EQ(prompts->asked().size(), 1);
    EXPECT_TRUE(prompts->asked().last().buttons & PromptCancel);
    EXPECT_EQ(navigator->ChosenEmpID(), 1);
    EXPECT_EQ(navigator->FocusedEmpID(), 1) << "the cursor is back on the employee shown";
    EXPECT_EQ(main->Session().EmpId(), 1);
    EXPECT_TRUE(correctionOnScreen());
    QTest::qWait(TfrmTimeBillEmpLocate::kDelayMs * 2);
    EXPECT_EQ(prompts->asked().size(), 1) << "asked once, not again when the cursor came back";

    prompts->queueAnswer(PromptNo);
    clickAnotherEmployee();
    EXPECT_NE(navigator->ChosenEmpID(), 1);
    EXPECT_EQ(main->Session().EmpId(), navigator->ChosenEmpID());
    EXPECT_FALSE(main->Session().HasPendingChanges());
}

// E001 with whole-day leave on 5 and 12 March 2025 (and no other), the
// period holding them built, in the main window on that period.
class UnsavedLeaveTest : public EngineWindowTest {
protected:
    void SetUp() override
    {
        EngineWindowTest::SetUp();
        if (HasFatalFailure())
            return;
        empId = scalar(QStringLiteral("SELECT PK_EMPID FROM HR_EMP WHERE EMPCode = 'E001'")).toInt();
        ASSERT_GT(empId, 0);
        Employee employee;
        PayPeriod period;
        bool found = false;
        ASSERT_TRUE(engine->LoadEmployee(empId, employee, &found) && found);
        scheduleId = FindLastBegunPaySchedule(db(), employee.paymentTypeId, 2025, zu::encodeDate(2025, 3, 12));
        ASSERT_TRUE(engine->LoadPayPeriod(scheduleId, period, &found) && found);
        ASSERT_TRUE(db().query(QStringLiteral("DELETE FROM HR_EMPLEAVE WHERE EMPID = ?"), {empId}).isActive());
        for (const int d : {5, 12}) {
            TVLMLeaveTime leave;
            leave.EmpID = empId;
            leave.LeaveTypeID = 1;
            leave.LeaveDate = zu::encodeDate(2025, 3, d);
            leave.LeaveAmount = 8;
            leave.LeaveAmountDay = 1;
            QString error;
            ASSERT_EQ(SaveLeaveRecord(db(), leave, nullptr, &error), RowStore::AsRead::Written) << error.toStdString();
        }
        ASSERT_TRUE(engine->BuildEmployeePeriod(employee, period, false)) << engine->ErrorString().toStdString();
        main.reset(makeForm<TfrmTimeBillMain>(*engine));
        main->SetYear(2025);
        ASSERT_TRUE(kronivo::test::showInFront(main.get()));
        showPeriod();
    }
    void TearDown() override
    {
        main.reset();
        EngineWindowTest::TearDown();
    }
    // E001 and the period with the leave on screen.
    void showPeriod()
    {
        if (main->CurrentEmpID() != empId)
            main->frmEmpLocate->LocateChosen(empId);
        main->frmPaySchedule->ChoosePeriod(scheduleId);
        ASSERT_TRUE(main->Session().IsLoaded()) << main->Session().ErrorString().toStdString();
    }
    // The employee's stored leave: "dd/MM/yyyy type" a record.
    QStringList storedLeave()
    {
        TVLMLeaveTimes leaves;
        QString error;
        EXPECT_TRUE(LoadLeaveTimes(db(), empId, zu::encodeDate(2025, 1, 1), zu::encodeDate(2025, 12, 31), leaves, &error))
            << error.toStdString();
        QStringList texts;
        for (int i = 0; i < leaves.Count(); ++i)
            texts << zu::toQDateTime(leaves.GetItem(i).LeaveDate).toString(QStringLiteral("dd/MM/yyyy "))
                         + QString::number(leaves.GetItem(i).LeaveTypeID);
        texts.sort();
        return texts;
    }
    // The list's tab in front, the record of the day clicked and editing on.
    void editLeaveOf(TfrmTimeBillLeave *list, int day)
    {
        for (QTabWidget *tabs : {main->pcMain, main->frmPaySchedule->pcMain})
            if (tabs->indexOf(list) >= 0)
                tabs->setCurrentWidget(list);
        const QList<int> rows = list->RowsOn(zu::encodeDate(2025, 3, day));
        ASSERT_EQ(rows.size(), 1) << day << " March";
        QTest::mouseClick(list->grdLeave->viewport(), Qt::LeftButton, {},
                          list->grdLeave->visualRect(list->mdlLeave->index(rows.first(), 1)).center());
        if (!list->IsEditing())
            pressToolButton(list->tbMain, list->actEdit);
        ASSERT_TRUE(list->frmEntry->isEnabled());
    }
    // 12 March's record moved to the 14th in the period's leave tab: its
    // date box stepped up a day twice.
    void moveTheLeave()
    {
        TfrmTimeBillLeave *list = main->frmPaySchedule->frmLeave;
        ASSERT_NO_FATAL_FAILURE(editLeaveOf(list, 12));
        kronivo::DateBox *date = list->frmEntry->edtLeaveDate;
        date->setFocus(Qt::TabFocusReason);
        QTest::keyClick(date, Qt::Key_Up);
        QTest::keyClick(date, Qt::Key_Up);
        ASSERT_EQ(date->date(), QDate(2025, 3, 14));
        ASSERT_TRUE(list->actSave->isEnabled());
    }
    bool moveOnScreen()
    {
        TfrmTimeBillLeave *list = main->frmPaySchedule->frmLeave;
        return list->frmEntry->edtLeaveDate->date() == QDate(2025, 3, 14) && list->actCancel->isEnabled()
               && list->RowsOn(zu::encodeDate(2025, 3, 12)).value(0, -1) == list->grdLeave->currentIndex().row();
    }

    const QStringList asStored = {QStringLiteral("05/03/2025 1"), QStringLiteral("12/03/2025 1")};
    int empId = 0;
    int scheduleId = 0;
    std::unique_ptr<TfrmTimeBillMain> main;
};

// The move, then another employee clicked in the navigator: the close
// question; Cancel keeps the employee and the move, No drops the move,
// Yes stores it, and both go on to the employee clicked. Yes with an entry
// that cannot be stored (a part day without its times) says so and stays.
TEST_F(UnsavedLeaveTest, AMovedLeaveIsAskedAboutBeforeAnotherEmployee)
{
    const struct {
        const char *name;
        PromptButton answer;
        bool partDay; // the entry also made a part day, its times left empty
        bool goesOn;
        QStringList stored;
    } cases[] = {
        {"Cancel", PromptCancel, false, false, asStored},
        {"Yes, incomplete", PromptYes, true, false, asStored},
        {"No", PromptNo, false, true, asStored},
        {"Yes", PromptYes, false, true, {QStringLiteral("05/03/2025 1"), QStringLiteral("14/03/2025 1")}},
    };
    TfrmTimeBillLeave *list = main->frmPaySchedule->frmLeave;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(showPeriod());
        ASSERT_NO_FATAL_FAILURE(moveTheLeave());
        if (c.partDay) {
            QTest::keyClick(list->frmEntry->cbPeriodType, Qt::Key_Down);
            ASSERT_EQ(list->frmEntry->cbPeriodType->currentData().toInt(), int(lpTimeRange));
        }
        QStringList expected{closeQuestion()};
        if (c.partDay)
            expected << QStringLiteral("ข้อมูลการลายังไม่ครบ จึงยังจัดเก็บไม่ได้");
        EXPECT_EQ(askedWhile(*prompts, c.answer, [&] { clickAnotherEmployee(*main); }), expected);
        EXPECT_EQ(storedLeave(), c.stored);
        EXPECT_EQ(main->CurrentEmpID() != empId, c.goesOn);
        EXPECT_EQ(main->frmEmpLocate->FocusedEmpID(), main->CurrentEmpID()) << "the navigator shows who is loaded";
        if (!c.goesOn) {
            EXPECT_TRUE(moveOnScreen());
            EXPECT_EQ(list->frmEntry->cbPeriodType->currentData().toInt(), int(c.partDay ? lpTimeRange : lpWholeDay));
            saveScreenshot(main.get(), QStringLiteral("unsaved_leave_kept"));
            pressToolButton(list->tbMain, list->actCancel);
        }
    }
}

// The other ways out of the move, each answered Cancel: asked once, and
// the record, the period, the year and the employee stay as they were.
TEST_F(UnsavedLeaveTest, EveryWayOutOfAMovedLeaveAsksFirst)
{
    TfrmTimeBillPaySchedule *periods = main->frmPaySchedule;
    TfrmTimeBillLeave *list = periods->frmLeave;
    const int year = main->Year();
    const struct {
        const char *name;
        std::function<void()> leave;
        bool asks = true;
    } ways[] = {
        {"another leave record",
         [&] {
             const int row = list->RowsOn(zu::encodeDate(2025, 3, 5)).value(0);
             QTest::mouseClick(list->grdLeave->viewport(), Qt::LeftButton, {},
                               list->grdLeave->visualRect(list->mdlLeave->index(row, 1)).center());
         }},
        {"the panel locked", [&] { pressToolButton(list->tbMain, list->actEdit); }},
        {"another period",
         [&] {
             periods->cboSchedule->setFocus();
             QTest::keyClick(periods->cboSchedule, periods->cboSchedule->currentIndex() > 0 ? Qt::Key_Up : Qt::Key_Down);
         }},
        // The demonstration's periods lie in one year: chosen again, it reloads.
        {"the year chosen", [&] { kronivo::test::chooseInOpenList(main->YearOfKey, main->YearOfKey->count() - 1); }},
        {"Refresh", [&] { pressToolButton(main->tbSecond, main->actRefresh); }},
        {"a build step", [&] { periods->actCreateTimeBill->trigger(); }},
        // The lists are read again with the types as edited: the move stays, nothing to ask.
        {"the leave types edited", [&] { main->actCreateLeaveType->trigger(); }, false},
    };
    ASSERT_NO_FATAL_FAILURE(moveTheLeave());
    for (const auto &way : ways) {
        SCOPED_TRACE(way.name);
        EXPECT_EQ(askedWhile(*prompts, PromptCancel, way.leave), way.asks ? QStringList{closeQuestion()} : QStringList());
        EXPECT_TRUE(moveOnScreen());
        EXPECT_TRUE(list->IsEditing());
        EXPECT_EQ(periods->CurrentScheduleId(), scheduleId);
        EXPECT_EQ(main->Year(), year);
        EXPECT_EQ(main->CurrentEmpID(), empId);
        EXPECT_EQ(storedLeave(), asStored);
    }
}

// A punch marked cancelled on the punch tab, then another employee: the
// close question; Cancel keeps the employee and the mark, No drops it.
TEST_F(UnsavedLeaveTest, ACorrectedPunchIsAskedAboutBeforeAnotherEmployee)
{
    TfrmTimeBillTimeLog *punches = main->frmPaySchedule->frmTimeLog;
    main->frmPaySchedule->pcMain->setCurrentWidget(punches);
    PunchGridModel *model = punches->mdlTimeLog;
    ASSERT_GT(model->rowCount(), 0);
    const int pk = model->rows()[0].pk;
    const QString storedSql = QStringLiteral("SELECT Cancelled FROM HR_EMPTIMELOG WHERE PK_EMPTIMELOGID = ?");
    const int stored = scalar(storedSql, {pk}).toInt();
    ASSERT_TRUE(
        model->setData(model->index(0, PunchGridModel::colCancelled), stored ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole));
    ASSERT_TRUE(punches->actSave->isEnabled());
    for (const PromptButton answer : {PromptCancel, PromptNo}) {
        SCOPED_TRACE(int(answer));
        EXPECT_EQ(askedWhile(*prompts, answer, [&] { clickAnotherEmployee(*main); }), QStringList{closeQuestion()});
        EXPECT_EQ(main->CurrentEmpID() == empId, answer == PromptCancel);
        EXPECT_EQ(punches->actSave->isEnabled(), answer == PromptCancel) << "the mark stays on screen until dropped";
        EXPECT_EQ(scalar(storedSql, {pk}).toInt(), stored);
    }
}

// The year's tab, 12 March's leave code changed with the arrow key, then the
// window closed: Escape at the question keeps the window and the change, No
// closes without storing it, Yes stores it and closes.
TEST_F(UnsavedLeaveTest, AChangedLeaveCodeIsAskedAboutBeforeClosing)
{
    TfrmTimeBillLeave *year = main->frmEmpLeave;
    const auto changeTheCode = [&] {
        ASSERT_NO_FATAL_FAILURE(editLeaveOf(year, 12));
        QTest::keyClick(year->frmEntry->cbLeaveType, Qt::Key_Down);
        ASSERT_NE(year->frmEntry->cbLeaveType->currentData().toInt(), 1);
        ASSERT_TRUE(year->actSave->isEnabled());
    };
    ASSERT_NO_FATAL_FAILURE(changeTheCode());
    const int changed = year->frmEntry->cbLeaveType->currentData().toInt();
    {
        OperatorMessageBoxes boxes;
        const auto seen = kronivo::test::pressInNextModal(Qt::Key_Escape);
        EXPECT_FALSE(main->close());
        ASSERT_TRUE(seen->opened) << "the question was asked";
        EXPECT_EQ(seen->text, closeQuestion());
        EXPECT_TRUE(seen->buttons.testFlag(QMessageBox::Cancel));
        EXPECT_FALSE(seen->stayedOpen) << "Escape answered it";
    }
    EXPECT_TRUE(main->isVisible());
    EXPECT_EQ(year->frmEntry->cbLeaveType->currentData().toInt(), changed);
    EXPECT_TRUE(year->actSave->isEnabled());
    EXPECT_EQ(storedLeave(), asStored);

    prompts->queueAnswer(PromptNo);
    EXPECT_TRUE(main->close());
    EXPECT_EQ(storedLeave(), asStored);

    ASSERT_TRUE(kronivo::test::showInFront(main.get()));
    ASSERT_NO_FATAL_FAILURE(changeTheCode());
    prompts->queueAnswer(PromptYes);
    EXPECT_TRUE(main->close());
    EXPECT_EQ(storedLeave(), QStringList({QStringLiteral("05/03/2025 1"), QStringLiteral("12/03/2025 %1").arg(changed)}));
}

// The move, then another tab taken: the close question first. Cancel (or
// Escape at the real question) keeps the leave tab in front with the move,
// and the tab asked for is never shown; Yes with an entry that cannot be
// stored says so and stays; No drops the move and Yes stores it, and both
// go on to the tab taken: another tab of the period (clicked, or Ctrl+Tab)
// or another page of the main window.
TEST_F(UnsavedLeaveTest, AMovedLeaveIsAskedAboutBeforeAnotherTab)
{
    TfrmTimeBillPaySchedule *periods = main->frmPaySchedule;
    TfrmTimeBillLeave *list = periods->frmLeave;
    const QStringList moved = {QStringLiteral("05/03/2025 1"), QStringLiteral("14/03/2025 1")};
    const struct {
        const char *name;
        PromptButton answer;
        bool escape;      // Escape pressed at the real message box
        bool partDay;     // the entry also made a part day, its times left empty
        QTabWidget *tabs; // where the tab is taken: the period's tabs or the main window's pages
        QWidget *left, *taken;
        bool byCtrlTab;
        QStringList stored;
    } cases[] = {
        {"Cancel", PromptCancel, false, false, periods->pcMain, list, periods->frmTimeLog, false, asStored},
        {"Escape", PromptCancel, true, false, main->pcMain, periods, main->frmEmpLeave, false, asStored},
        {"Yes, incomplete", PromptYes, false, true, periods->pcMain, list, periods->frmTimeLog, false, asStored},
        {"No", PromptNo, false, false, periods->pcMain, list, periods->frmShiftRef, true, asStored},
        {"Yes", PromptYes, false, false, main->pcMain, periods, main->frmEmpShift, false, moved},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        main->pcMain->setCurrentWidget(periods);
        ASSERT_NO_FATAL_FAILURE(showPeriod());
        ASSERT_NO_FATAL_FAILURE(moveTheLeave());
        if (c.partDay) {
            QTest::keyClick(list->frmEntry->cbPeriodType, Qt::Key_Down);
            ASSERT_EQ(list->frmEntry->cbPeriodType->currentData().toInt(), int(lpTimeRange));
        }
        const ShowWatch taken(c.taken);
        const auto takeTab = [&] { c.byCtrlTab ? ctrlTab(c.tabs) : clickTab(c.tabs, c.taken); };
        QStringList asked;
        if (c.escape) {
            OperatorMessageBoxes boxes;
            const auto seen = kronivo::test::pressInNextModal(Qt::Key_Escape);
            takeTab();
            EXPECT_TRUE(seen->buttons.testFlag(QMessageBox::Cancel));
            EXPECT_FALSE(seen->stayedOpen) << "Escape answered it";
            if (seen->opened)
                asked << seen->text;
        } else
            asked = askedWhile(*prompts, c.answer, takeTab);
        QStringList expected{closeQuestion()};
        if (c.partDay)
            expected << QStringLiteral("ข้อมูลการลายังไม่ครบ จึงยังจัดเก็บไม่ได้");
        EXPECT_EQ(asked, expected);
        EXPECT_EQ(storedLeave(), c.stored);
        const bool goesOn = c.answer != PromptCancel && !c.partDay;
        QWidget *front = goesOn ? c.taken : c.left;
        EXPECT_EQ(c.tabs->currentWidget(), front);
        EXPECT_EQ(c.tabs->tabBar()->currentIndex(), c.tabs->indexOf(front)) << "the tab bar shows the page in front";
        EXPECT_EQ(taken.shown, goesOn) << "the tab asked for is shown once it is taken, never before";
        if (goesOn) {
            EXPECT_FALSE(list->HasUnsavedChanges());
        } else {
            EXPECT_TRUE(moveOnScreen());
            EXPECT_EQ(list->frmEntry->cbPeriodType->currentData().toInt(), int(c.partDay ? lpTimeRange : lpWholeDay));
            saveScreenshot(main.get(), QStringLiteral("unsaved_tab_kept"));
            pressToolButton(list->tbMain, list->actCancel);
        }
    }
}

// Every page that takes entries of its own asks about them before another
// tab is taken: Cancel keeps the page in front with the entry, the tab
// asked for never shown; No drops the entry, stores nothing and takes the
// tab; back on the page, nothing is left to ask about.
TEST_F(UnsavedLeaveTest, EveryPageWithEntriesAsksBeforeAnotherTab)
{
    TfrmTimeBillPaySchedule *periods = main->frmPaySchedule;
    TfrmTimeBillDetail *cards = periods->frmDetail;
    TfrmTimeBillTimeLog *punches = periods->frmTimeLog;
    TfrmEditEmpShift *copy = periods->frmShiftRef;
    TfrmTimeBillLeave *year = main->frmEmpLeave;
    const int day = main->Session().RowOf(onDay(2025, 3, 10));
    ASSERT_GE(day, 0);
    ASSERT_GT(punches->mdlTimeLog->rowCount(), 0);
    const int punch = punches->mdlTimeLog->rows()[0].pk;
    const auto typeCorrection = [&] {
        periods->pcMain->setCurrentWidget(cards);
        cards->SetEditing(true);
        ASSERT_TRUE(kronivo::test::typeIntoCell(cards->grdTimeBill, cards->mdlTimeBill->index(day, TimeCardModel::colFirstTime),
                                                QStringLiteral("06:45")));
    };
    const QString correctionQuestion = QString(14, u' ') + QStringLiteral("ข้อมูลเวลาถูกแก้ไข \rคุณต้องการจัดเก็บข้อมูลที่แก้ไขหรือไม่?");
    const struct {
        const char *name;
        QTabWidget *tabs;
        QWidget *page, *other;
        std::function<void()> enter;
        std::function<bool()> pending;
        std::function<QVariant()> stored;
        QString question;
    } pages[] = {
        {"a time card corrected", periods->pcMain, cards, periods->frmLeave, typeCorrection,
         [&] { return main->Session().HasPendingChanges(); },
         [&] {
             return scalar(QStringLiteral("SELECT In1 FROM HR_EMPTIMEBILL WHERE EMPID = ? AND WorkDate LIKE '2025-03-10%'"),
                           {empId});
         },
         correctionsQuestion()},
        {"a punch marked cancelled", periods->pcMain, punches, periods->frmEditLog,
         [&] {
             PunchGridModel *model = punches->mdlTimeLog;
             const bool cancelled = model->index(0, PunchGridModel::colCancelled).data(Qt::CheckStateRole).toInt() == Qt::Checked;
             ASSERT_TRUE(model->setData(model->index(0, PunchGridModel::colCancelled), cancelled ? Qt::Unchecked : Qt::Checked,
                                        Qt::CheckStateRole));
         },
         [&] { return punches->HasUnsavedChanges(); },
         [&] { return scalar(QStringLiteral("SELECT Cancelled FROM HR_EMPTIMELOG WHERE PK_EMPTIMELOGID = ?"), {punch}); },
         closeQuestion()},
        {"the period's shift renamed", periods->pcMain, copy, periods->frmAttnSum,
         [&] {
             QLineEdit *name = copy->pnHeader->edtShiftName;
             QTest::mouseClick(name, Qt::LeftButton);
             QTest::keyClick(name, Qt::Key_A, Qt::ControlModifier);
             QTest::keyClicks(name, QStringLiteral("Early"));
         },
         [&] { return copy->HasUnsavedChanges(); },
         [&] {
             return scalar(QStringLiteral("SELECT SHIFTNAME FROM HR_EMPSHIFTREFMASTER WHERE EMPID = ? AND SCHEDULEID = ?"),
                           {empId, scheduleId});
         },
         closeQuestion()},
        {"the year's leave recoded", main->pcMain, year, main->frmPaySchedule,
         [&] {
             ASSERT_NO_FATAL_FAILURE(editLeaveOf(year, 12));
             QTest::keyClick(year->frmEntry->cbLeaveType, Qt::Key_Down);
         },
         [&] { return year->HasUnsavedChanges(); }, [&] { return QVariant(storedLeave()); }, closeQuestion()},
        {"the pay-period window with a correction", main->pcMain, periods, main->frmEmpShift, typeCorrection,
         [&] { return main->Session().HasPendingChanges(); },
         [&] {
             return scalar(QStringLiteral("SELECT In1 FROM HR_EMPTIMEBILL WHERE EMPID = ? AND WorkDate LIKE '2025-03-10%'"),
                           {empId});
         },
         correctionsQuestion()},
    };
    for (const auto &p : pages) {
        SCOPED_TRACE(p.name);
        main->pcMain->setCurrentWidget(p.tabs == main->pcMain ? p.page : periods);
        if (p.tabs == periods->pcMain)
            periods->pcMain->setCurrentWidget(p.page);
        const QVariant before = p.stored();
        ASSERT_NE(before, QVariant(-1)) << "the stored value is read";
        ASSERT_NO_FATAL_FAILURE(p.enter());
        ASSERT_TRUE(p.pending());
        const auto inFront = [&](QWidget *page) {
            EXPECT_EQ(p.tabs->currentWidget(), page);
            EXPECT_EQ(p.tabs->tabBar()->currentIndex(), p.tabs->indexOf(page)) << "the tab bar shows the page in front";
        };
        {
            const ShowWatch other(p.other);
            EXPECT_EQ(askedWhile(*prompts, PromptCancel, [&] { clickTab(p.tabs, p.other); }), QStringList{p.question});
            inFront(p.page);
            EXPECT_TRUE(p.pending());
            EXPECT_FALSE(other.shown) << "the tab asked for was never shown";
        }
        EXPECT_EQ(askedWhile(*prompts, PromptNo, [&] { clickTab(p.tabs, p.other); }), QStringList{p.question});
        inFront(p.other);
        EXPECT_FALSE(p.pending());
        EXPECT_EQ(p.stored(), before);
        EXPECT_EQ(askedWhile(*prompts, PromptCancel, [&] { clickTab(p.tabs, p.page); }), QStringList());
        inFront(p.page);
    }
}

// A time still being typed into its cell when another tab is clicked is
// entered by the click before the tab bar decides: the question asks about
// it, and Cancel keeps it on the card.
TEST_F(UnsavedLeaveTest, ATimeStillBeingTypedIsAskedAboutBeforeAnotherTab)
{
    TfrmTimeBillPaySchedule *periods = main->frmPaySchedule;
    TfrmTimeBillDetail *cards = periods->frmDetail;
    periods->pcMain->setCurrentWidget(cards);
    cards->SetEditing(true);
    const int day = main->Session().RowOf(onDay(2025, 3, 10));
    QWidget *editor = kronivo::test::openEditorOn(cards->grdTimeBill,
                                                  cards->mdlTimeBill->index(day, TimeCardModel::colFirstTime));
    ASSERT_NE(editor, nullptr);
    kronivo::test::clickAndType(editor, QStringLiteral("0645"));
    ASSERT_FALSE(main->Session().HasPendingChanges()) << "not entered yet";
    EXPECT_EQ(askedWhile(*prompts, PromptCancel, [&] { clickTab(periods->pcMain, periods->frmLeave); }),
              QStringList{correctionsQuestion()});
    EXPECT_EQ(periods->pcMain->currentWidget(), cards);
    EXPECT_EQ(main->Session().Card(day).in(0).time, onDay(2025, 3, 10, 6, 45));
}

// Nothing pending: each tab of the main window and of the pay-period
// window taken by a click, Ctrl+Tab, Ctrl+Shift+Tab or the arrow keys on
// the tab bar asks nothing, and the page in front is the tab chosen.
TEST_F(UnsavedLeaveTest, ATabChangeWithNothingPendingAsksNothing)
{
    prompts->clear();
    for (QTabWidget *tabs : {main->frmPaySchedule->pcMain, main->pcMain}) {
        main->pcMain->setCurrentWidget(main->frmPaySchedule);
        const int last = tabs->count() - 1;
        const struct {
            const char *name;
            int from, to;
            std::function<void()> take;
        } ways[] = {
            {"Ctrl+Tab", last, 0, [&] { ctrlTab(tabs); }},
            {"Ctrl+Shift+Tab", 0, last, [&] { ctrlTab(tabs, Qt::ShiftModifier); }},
            {"Left", last, last - 1, [&] { QTest::keyClick(tabs->tabBar(), Qt::Key_Left); }},
            {"Right", 0, 1, [&] { QTest::keyClick(tabs->tabBar(), Qt::Key_Right); }},
        };
        for (int i = last; i >= 0; --i) {
            clickTab(tabs, tabs->widget(i));
            EXPECT_EQ(tabs->currentIndex(), i);
            EXPECT_TRUE(tabs->widget(i)->isVisible());
        }
        for (const auto &way : ways) {
            SCOPED_TRACE(way.name);
            tabs->setCurrentIndex(way.from);
            way.take();
            EXPECT_EQ(tabs->currentIndex(), way.to);
            EXPECT_TRUE(tabs->currentWidget()->isVisible());
        }
    }
    EXPECT_TRUE(prompts->asked().isEmpty());
}

using ShiftWizardEscape = DemoWindowTest;

// Escape in the wizard is its Cancel button: the question first, and No
// keeps every page as typed.
TEST_F(ShiftWizardEscape, AsksBeforeDroppingThePages)
{
    const int before = scalar(QStringLiteral("select count(*) from HR_EMPSHIFT")).toInt();
    std::unique_ptr<TfrmEmpShiftWizard> wizard(makeForm<TfrmEmpShiftWizard>(db()));
    auto *name = static_cast<TfrmEmpShiftWizardDetail1 *>(wizard->Page(0))->teShiftName;
    wizard->setWindowModality(Qt::ApplicationModal);
    wizard->show();
    QTest::keyClicks(name, QStringLiteral("Night"));
    wizard->Button1->click();
    ASSERT_EQ(wizard->GetPageIndex(), 1);
    EXPECT_TRUE(saveScreenshot(wizard.get(), QStringLiteral("shiftwizard_escape")));

    prompts->queueAnswer(PromptNo);
    QTest::keyClick(wizard->focusWidget() ? wizard->focusWidget() : wizard.get(), Qt::Key_Escape);
    ASSERT_EQ(prompts->asked().size(), 1);
    EXPECT_EQ(prompts->lastText(), QStringLiteral("คุณต้องการยกเลิกการสร้างกะของพนักงานหรือไม่?"));
    EXPECT_TRUE(wizard->isVisible());
    wizard->Button2->click();
    EXPECT_EQ(name->text(), QStringLiteral("Night")) << "the page keeps what was typed";

    prompts->queueAnswer(PromptYes);
    QTest::keyClick(name, Qt::Key_Escape);
    EXPECT_FALSE(wizard->isVisible());
    EXPECT_EQ(wizard->result(), int(QDialog::Rejected));
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from HR_EMPSHIFT")).toInt(), before);
}

// The leave list's edit switch shows what its panel is: pressed
// ("ล็อคตาราง") while the panel takes edits, released ("แก้ไขข้อมูล")
// while it is locked; so after a save, and after another employee whose
// list has no record to edit, and back again.
TEST_F(UnsavedLeaveTest, TheEditSwitchShowsWhetherThePanelTakesEdits)
{
    ASSERT_TRUE(db().query(QStringLiteral("DELETE FROM HR_EMPLEAVE WHERE EMPID <> ?"), {empId}).isActive());
    TfrmTimeBillLeave *list = main->frmPaySchedule->frmLeave;
    auto *button = qobject_cast<QToolButton *>(list->tbMain->widgetForAction(list->actEdit));
    ASSERT_NE(button, nullptr);
    const auto expectSwitchShowsPanel = [&](const char *when, bool editable) {
        SCOPED_TRACE(when);
        EXPECT_EQ(list->frmEntry->isEnabled(), editable);
        EXPECT_EQ(button->isChecked(), editable);
        EXPECT_EQ(list->actEdit->text(), editable ? QStringLiteral("ล็อคตาราง   ") : QStringLiteral("แก้ไขข้อมูล   "));
    };
    ASSERT_NO_FATAL_FAILURE(moveTheLeave());
    expectSwitchShowsPanel("editing", true);
    pressToolButton(list->tbMain, list->actSave);
    ASSERT_EQ(storedLeave(), (QStringList{QStringLiteral("05/03/2025 1"), QStringLiteral("14/03/2025 1")}));
    expectSwitchShowsPanel("saved", true);
    clickAnotherEmployee(*main);
    ASSERT_TRUE(QTest::qWaitFor([&] { return main->CurrentEmpID() != empId; }));
    ASSERT_EQ(list->Count(), 0);
    expectSwitchShowsPanel("another employee, nothing to edit", false);
    EXPECT_EQ(list->frmEntry->edtLeaveDate->text(), QString()) << "no record, no date";
    ASSERT_TRUE(saveScreenshot(main.get(), QStringLiteral("ledgerdesk-leave-switch-nothing-to-edit")));
    showPeriod();
    ASSERT_GT(list->Count(), 0);
    expectSwitchShowsPanel("back, still editing", true);
    pressToolButton(list->tbMain, list->actEdit);
    expectSwitchShowsPanel("locked", false);
}

// The holiday calendar on 18 March 2025, its description typed key by key
// and not saved.
class UnsavedCalendarTest : public CalendarWindowTest {
protected:
    UnsavedCalendarTest()
        : CalendarWindowTest(QDate(2025, 3, 18))
    {}
    void SetUp() override
    {
        CalendarWindowTest::SetUp();
        if (HasFatalFailure())
            return;
        form->show();
    }
    void typeDescription(const QString &text)
    {
        QPlainTextEdit *memo = form->frmMemo->mmDescription;
        QTest::mouseClick(memo->viewport(), Qt::LeftButton);
        QTest::keyClick(memo, Qt::Key_A, Qt::ControlModifier);
        kronivo::test::typeKeys(memo, text);
    }
    int stored(const QString &description)
    {
        return scalar(QStringLiteral("select count(*) from GB_CALENDAR where Description = ?"), {description}).toInt();
    }
};

// "รายปี" clicked while the month's description waits: asked first;
// Cancel (or Escape) stays on the month with the text typed, No shows the
// year with the text dropped, Yes stores it and shows the year.
TEST_F(UnsavedCalendarTest, TheYearlySwitchAsksAboutTheMonthsEdit)
{
    const struct {
        const char *name;
        PromptButton answer;
        bool yearShown;
        int storedAfter;
    } answers[] = {
        {"Cancel", PromptCancel, false, 0},
        {"No", PromptNo, true, 0},
        {"Yes", PromptYes, true, 1},
    };
    for (const auto &a : answers) {
        SCOPED_TRACE(a.name);
        const QString typed = QStringLiteral("Audit ") + QLatin1String(a.name);
        form->SetMonthlyMode();
        typeDescription(typed);
        ASSERT_EQ(module->adsCalendarMan->masterState(), msEditing);
        EXPECT_EQ(askedWhile(*prompts, a.answer, [&] { pressToolButton(form->tbMain, form->actYearly); }),
                  QStringList{closeQuestion()});
        EXPECT_EQ(form->GetMode() == TfrmCalendarMan::Yearly, a.yearShown);
        EXPECT_EQ(form->actYearly->isChecked(), a.yearShown) << "the switch shows the view shown";
        EXPECT_EQ(form->pnCalendar->isHidden(), a.yearShown);
        EXPECT_EQ(stored(typed), a.storedAfter);
        if (a.yearShown) {
            EXPECT_EQ(module->adsCalendarMan->masterState(), msBrowsing) << "nothing of the month waits";
        } else {
            EXPECT_EQ(form->frmMemo->mmDescription->toPlainText(), typed);
            EXPECT_EQ(form->jvCalendar->selectedDate(), QDate(2025, 3, 18));
        }
    }
    ASSERT_TRUE(saveScreenshot(form.get(), QStringLiteral("calendar_year_after_saving_the_month")));

    // Escape at the real question answers Cancel.
    form->SetMonthlyMode();
    typeDescription(QStringLiteral("Audit Escape"));
    {
        OperatorMessageBoxes boxes;
        const auto seen = kronivo::test::pressInNextModal(Qt::Key_Escape);
        pressToolButton(form->tbMain, form->actYearly);
        ASSERT_TRUE(seen->opened) << "the question was asked";
        EXPECT_TRUE(seen->buttons.testFlag(QMessageBox::Cancel));
        EXPECT_FALSE(seen->stayedOpen) << "Escape answered it";
    }
    EXPECT_EQ(form->GetMode(), TfrmCalendarMan::Monthly);
    EXPECT_TRUE(form->actMonthly->isChecked());
    EXPECT_EQ(form->frmMemo->mmDescription->toPlainText(), QStringLiteral("Audit Escape"));
    EXPECT_EQ(stored(QStringLiteral("Audit Escape")), 0);
    ASSERT_TRUE(saveScreenshot(form.get(), QStringLiteral("calendar_month_kept_after_escape")));
}

} // namespace
