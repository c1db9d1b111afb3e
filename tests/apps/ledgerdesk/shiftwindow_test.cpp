// The shift window in its three modes: which actions each shows, the
// weekday editor's copies and automatic ends, new shifts and deleting.
#include "windowfixture.h"

#include "support/gridtyping.h"

#include "ledgerdesk/shifts/copyday.h"
#include "ledgerdesk/shifts/dmempshift.h"
#include "ledgerdesk/shifts/editempshift.h"
#include "ledgerdesk/shifts/editempshiftdetail.h"
#include "ledgerdesk/shifts/editempshiftmaster.h"
#include "ledgerdesk/shifts/shiftautotime.h"
#include "ledgerdesk/shifts/shiftheader.h"

#include "ui/forms/fieldgridmodel.h"
#include "ui/prompts/confirmdelete.h"
#include "ui/search/compareframes.h"
#include "ui/search/expressionrow.h"
#include "ui/search/generalsearch.h"
#include "ui/search/searchdialogcalls.h"

#include "dataset/binding/datamanager.h"
#include "dataset/filtering/vlmadodataset.h"
#include "dataset/rows/changedmeanwhile.h"
#include "dataset/rows/databaseerror.h"
#include "timebill/stores/shiftstore.h"
#include "timeobject/stores/rowstore.h"

#include <QtGui/QAction>
#include <QtTest/QTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableView>

using namespace kronivo;
using namespace ledgerdesk::test;

namespace {

constexpr int kDayShift = 1; // the demonstration company's day shift, given to most employees

// Fixture that opens the shift window in mode 0 on the day shift, over a data module of its own.
// Each test starts from the stored demonstration data. The helpers read and write weekday rows of
// the module's detail dataset, which is not the database; only a save stores them.
class ShiftWindowTest : public DemoWindowTest {
protected:
    void SetUp() override
    {
        DemoWindowTest::SetUp();
        // A fatal failure in the base setup leaves no usable database, so the module and form are
        // not built over it.
        if (HasFatalFailure())
            return;
        // The data module is created before the form, because the form is handed a raw pointer to
        // it.
        module = std::make_unique<TdmEmpShift>(db());
        form.reset(makeForm<TfrmEditEmpShift>());
        form->SetDataModule(module.get());
        // View mode is set and the form is positioned only after the data module is attached, so
        // mode 0 starts on shift kDayShift.
        form->SetViewMode(0);
        form->PositionOnShift(kDayShift);
    }
    void TearDown() override
    {
        // The form is destroyed before the module because it holds the raw pointer passed to
        // SetDataModule and must never outlive the datasets it shows.
        form.reset();
        module.reset();
    }
    // The weekday rows of the shift the form is positioned on. Each row is keyed by WeekDay, where
    // 1 is Monday and 7 is Sunday, as the copy tests assume.
    TVLMADODataset &days() { return *module->idsEmpShiftDetail; }
    void goToWeekday(int weekDay) { ASSERT_TRUE(days().locate(QStringLiteral("WeekDay"), {weekDay})); }
    // Reads one field of a weekday without moving the user's current row. It saves recNo, locates
    // the day, reads the field and restores recNo. Tests can then check several days between steps
    // that depend on the current row, such as CopyDay.
    QVariant dayValue(int weekDay, const QString &field)
    {
        const int keep = days().recNo();
        days().locate(QStringLiteral("WeekDay"), {weekDay});
        const QVariant value = days().fieldByName(field)->value();
        days().setRecNo(keep);
        return value;
    }
    // Changes one field of a weekday in the dataset only. EditData puts the detail into edit state
    // first, and post ends the edit. Storing still needs a later save.
    void editWeekday(int weekDay, const QString &field, const QVariant &value)
    {
        goToWeekday(weekDay);
        // The detail rows are put into edit state through the data manager idmEmpShiftDetail
        // rather than the dataset directly, as every edit in this file does.
        module->idmEmpShiftDetail->EditData();
        days().fieldByName(field)->setValue(value);
        days().post();
    }
    // Builds a time of day the way the window stores it: the module's fixed reference date plus
    // the encoded time. Comparisons with at() therefore match stored values exactly. For example,
    // at(16) and at(16, 0) both give the reference date plus 16:00.
    TDateTime at(int hour, int minute = 0) { return TdmEmpShift::ReferenceDate() + zu::encodeTime(hour, minute); }

    std::unique_ptr<TdmEmpShift> module;
    std::unique_ptr<TfrmEditEmpShift> form;
};

// Keeps only the actions a user would see on the toolbar, dropping hidden actions and separators.
// The result can then be compared with the expected sets below.
QList<QAction *> visibleActions(const QList<QAction *> &actions)
{
    QList<QAction *> shown;
    for (QAction *action : actions)
        if (action->isVisible() && !action->isSeparator())
            shown << action;
    return shown;
}

// For each view mode, checks which shift actions and weekday actions are visible and whether the
// shift list panel shows. It then checks that mode 1 refuses editing.
TEST_F(ShiftWindowTest, EachViewModeShowsItsActions)
{
    TfrmEditEmpShiftDetail *detail = form->frmDetail;
    ASSERT_TRUE(detail);
    const QList<QAction *> copies = {detail->actCopyDay, detail->actCopyMonFri, detail->actCopyAll};
    const QList<QAction *> dayEditing = {detail->actDMUpdate, detail->actDMCancel, detail->actEditSwitch, detail->actDeleteTime,
                                         detail->actAutoTime};
    const QList<QAction *> editing = {form->actDMInsert, form->actDMDelete, form->actDMEdit, form->actDMUpdate,
                                      form->actDMCancel};
    // One row per view mode. Mode 0 shows full shift maintenance, mode 1 only offers going back to
    // all shifts, and mode 2 deletes a reference instead of a shift and has no copy actions. Only
    // mode 0 shows the list.
    struct Case {
        int mode;
        QList<QAction *> shift, weekday;
        bool listShown;
    } cases[] = {
        {0,
         {form->actWizard, form->actSearch, form->actDMInsert, form->actDMDelete, form->actDMEdit, form->actDMUpdate,
          form->actDMCancel},
         dayEditing + copies + detail->actBands,
         true},
        {1, {form->actAllShifts}, detail->actBands, false},
        {2,
         {form->actDMInsert, form->actDeleteReference, form->actDMEdit, form->actDMUpdate, form->actDMCancel},
         dayEditing + detail->actBands,
         false},
    };
    for (const Case &c : cases) {
        form->SetViewMode(c.mode);
        QList<QAction *> shift = visibleActions(form->ToolbarActions());
        QList<QAction *> weekday = visibleActions(detail->ToolbarActions());
        // Both sides are sorted by pointer value so the comparison ignores toolbar order and
        // checks only which actions are shown.
        std::sort(shift.begin(), shift.end());
        std::sort(weekday.begin(), weekday.end());
        QList<QAction *> expectedShift = c.shift, expectedWeekday = c.weekday;
        std::sort(expectedShift.begin(), expectedShift.end());
        std::sort(expectedWeekday.begin(), expectedWeekday.end());
        EXPECT_EQ(shift, expectedShift) << "mode " << c.mode;
        EXPECT_EQ(weekday, expectedWeekday) << "mode " << c.mode;
        EXPECT_EQ(!form->pnList->isHidden(), c.listShown) << "mode " << c.mode;
    }
    // Mode 1 edits nothing, even when asked to.
    form->SetViewMode(1);
    // Asking for editing in mode 1 is expected to be ignored. The detail stays out of editing,
    // column 4 of the days model stays read-only, and so does the name box.
    detail->SetEditing(true);
    EXPECT_FALSE(detail->IsEditing());
    // Column 4 holds a weekday's first start time, as the maintenance test shows by reading 08:00
    // from it.
    EXPECT_FALSE(detail->mdlDays->flags(detail->mdlDays->index(0, 4)) & Qt::ItemIsEditable);
    EXPECT_TRUE(form->pnHeader->edtShiftName->isReadOnly());
    ASSERT_TRUE(saveScreenshot(form.get(), QStringLiteral("shift_mode1")));
}

// Copies Monday's periods and automatic ends to Tuesday through Friday, then copies Wednesday
// forward with the copy-day dialog. Finally it checks what a save stores.
TEST_F(ShiftWindowTest, CopiesMondayToTheWorkingWeekAndChosenDays)
{
    TfrmEditEmpShiftDetail *detail = form->frmDetail;
    editWeekday(1, QStringLiteral("Out1"), at(16, 0));
    editWeekday(1, QStringLiteral("AutoFlag"), QStringLiteral("|1O|"));
    // Another weekday is made current on purpose: CopyMonday(false) must take Monday's row
    // whatever row the cursor is on.
    goToWeekday(4); // whichever row is current
    // Expected to fill weekdays 2 to 5 with Monday's Out1 and AutoFlag while Saturday and Sunday
    // keep their non-working, empty state.
    detail->CopyMonday(false);
    for (int weekDay = 2; weekDay <= 5; ++weekDay) {
        EXPECT_EQ(dayValue(weekDay, QStringLiteral("Out1")).toDouble(), at(16, 0)) << weekDay;
        EXPECT_EQ(dayValue(weekDay, QStringLiteral("AutoFlag")).toString(), QStringLiteral("|1O|")) << weekDay;
    }
    for (int weekDay : {6, 7}) {
        EXPECT_EQ(dayValue(weekDay, QStringLiteral("IsNotWorkingDay")).toInt(), 1) << "untouched " << weekDay;
        EXPECT_TRUE(dayValue(weekDay, QStringLiteral("In1")).isNull()) << weekDay;
    }

    // "Copy วัน" from Wednesday back to Monday changes nothing.
    editWeekday(3, QStringLiteral("In1"), at(9, 0));
    // The queued handler plays the copy-day dialog: it picks Monday as the last day and accepts.
    // Since the copy only runs forward from the current day, Monday and Tuesday keep the
    // demonstration 08:00 start.
    modals.queue([](QDialog &dialog) {
        static_cast<TfrmCopyDay &>(dialog).SetChosenDay(1);
        return int(QDialog::Accepted);
    });
    detail->CopyDay();
    EXPECT_EQ(dayValue(1, QStringLiteral("In1")).toDouble(), at(8, 0));
    EXPECT_EQ(dayValue(2, QStringLiteral("In1")).toDouble(), at(8, 0));

    // From Wednesday up to Saturday: Thursday, Friday and Saturday, which
    // becomes a working day.
    goToWeekday(3);
    // This time Saturday is chosen. OK stays disabled until a day is picked, and the copy then
    // covers Thursday, Friday and Saturday.
    modals.queue([](QDialog &dialog) {
        auto &copy = static_cast<TfrmCopyDay &>(dialog);
        EXPECT_FALSE(copy.btnOK->isEnabled()) << "until a day is chosen";
        copy.SetChosenDay(6);
        EXPECT_TRUE(copy.btnOK->isEnabled());
        EXPECT_TRUE(saveScreenshot(&copy, QStringLiteral("shift_copyday")));
        return int(QDialog::Accepted);
    });
    detail->CopyDay();
    // Two dialogs have been shown in all, one for each CopyDay call, so neither call opened an
    // extra prompt.
    EXPECT_EQ(modals.shown(), 2);
    for (int weekDay : {4, 5, 6})
        EXPECT_EQ(dayValue(weekDay, QStringLiteral("In1")).toDouble(), at(9, 0)) << weekDay;
    // Copying onto a non-working day also clears IsNotWorkingDay, while Sunday, beyond the chosen
    // day, keeps no start time.
    EXPECT_EQ(dayValue(6, QStringLiteral("IsNotWorkingDay")).toInt(), 0);
    EXPECT_TRUE(dayValue(7, QStringLiteral("In1")).isNull());

    // Only here do the dataset changes reach the database. On failure the last prompt text tells
    // why.
    ASSERT_TRUE(form->SaveShift()) << prompts->lastText().toStdString();
    TEmpShift stored;
    ASSERT_TRUE(LoadShift(db(), kDayShift, stored));
    EXPECT_FALSE(stored.GetDay(6).IsNotWorkingDay);
    EXPECT_EQ(stored.GetDay(6).GetPeriod(0).In().GetTime(), zu::encodeTime(9, 0));
    // Tuesday's first end is automatic because Monday's AutoFlag "|1O|" was copied with its times
    // and stored as the period's auto flag.
    EXPECT_TRUE(stored.GetDay(2).GetPeriod(0).Out().GetIsAuto());
    EXPECT_TRUE(stored.GetDay(7).IsNotWorkingDay);
}

// The automatic-ends dialog turns its check boxes into the weekday's AutoFlag text. Period 1's
// start and period 2's end give "|1I|2O|". Clearing every box gives "|".
TEST_F(ShiftWindowTest, AutomaticEndsAreWrittenAsAutoFlag)
{
    goToWeekday(2);
    modals.queue([](QDialog &dialog) {
        auto &ends = static_cast<TfrmShiftAutoTime &>(dialog);
        // The dialog's first period label shows Tuesday's stored start of 08:00 in its own time
        // format.
        EXPECT_EQ(ends.Details[0]->lblIn->text(), QStringLiteral("08:00 น."));
        ends.Details[0]->cbIn->setChecked(true);
        ends.Details[1]->cbOut->setChecked(true);
        EXPECT_TRUE(saveScreenshot(&ends, QStringLiteral("shift_autotime")));
        ends.actOK();
        return ends.result();
    });
    form->frmDetail->AutoTime();
    EXPECT_EQ(dayValue(2, QStringLiteral("AutoFlag")).toString(), QStringLiteral("|1I|2O|"));
    // Reopening the dialog on the same day shows the flags just written. All boxes are then
    // cleared to check the empty form of the text.
    modals.queue([](QDialog &dialog) {
        auto &ends = static_cast<TfrmShiftAutoTime &>(dialog);
        EXPECT_TRUE(ends.Details[0]->cbIn->isChecked()) << "shows what is stored";
        for (TfrmShiftAutoTimeDetail *period : ends.Details) {
            period->cbIn->setChecked(false);
            period->cbOut->setChecked(false);
        }
        ends.actOK();
        return ends.result();
    });
    form->frmDetail->AutoTime();
    EXPECT_EQ(dayValue(2, QStringLiteral("AutoFlag")).toString(), QStringLiteral("|"));
}

// A new shift is created through the master dialog. Its seven weekday rows start with Saturday and
// Sunday off, and a save is refused until every working day has at least one period.
TEST_F(ShiftWindowTest, NewShiftStartsWithTheWeekendOffAndIsSavedOnlyWhenValid)
{
    modals.queue([this](QDialog &dialog) {
        auto &master = static_cast<TfrmEditEmpShiftMaster &>(dialog);
        // Runs while the dialog is open, so days() already shows the new shift's seven blank
        // weekday rows, not the day shift's.
        EXPECT_EQ(days().recordCount(), 7);
        for (int weekDay = 1; weekDay <= 7; ++weekDay) {
            EXPECT_EQ(dayValue(weekDay, QStringLiteral("IsNotWorkingDay")).toInt(), weekDay >= 6 ? 1 : 0) << weekDay;
            EXPECT_EQ(dayValue(weekDay, QStringLiteral("StartTime")).toDouble(), at(0, 0)) << weekDay;
            EXPECT_EQ(dayValue(weekDay, QStringLiteral("DateOffSet")).toInt(), 0) << weekDay;
        }
        master.pnHeader->edtShiftName->setText(QStringLiteral("กะทดสอบ"));
        // setText does not emit textEdited, so the signal is emitted by hand for the dialog to
        // treat the name as typed.
        master.pnHeader->edtShiftName->textEdited(QStringLiteral("กะทดสอบ"));
        // The first save must fail: Monday to Friday are working days with no period, and the
        // prompt text shown carries the reason.
        master.actSave(); // working days without a period
        EXPECT_TRUE(prompts->lastText().contains(QStringLiteral("ต้องมีการลงเวลาอย่างน้อย 1 ช่วง")))
            << prompts->lastText().toStdString();
        editWeekday(1, QStringLiteral("In1"), at(7, 0));
        editWeekday(1, QStringLiteral("Out1"), at(15, 0));
        // Monday gets 07:00 to 15:00 and is copied to the working week, so the second save passes.
        // The stored Friday end of 15:00 proves the copy reached day 5.
        master.frmDetail->CopyMonday(false);
        EXPECT_TRUE(saveScreenshot(&master, QStringLiteral("shift_new")));
        master.actSave();
        return master.result();
    });
    // Counting rows before and after shows that exactly one shift header was inserted. The new key
    // is then taken as the largest key.
    const int before = scalar(QStringLiteral("select count(*) from HR_EMPSHIFT")).toInt();
    form->InsertShift();
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from HR_EMPSHIFT")).toInt(), before + 1);
    const int id = scalar(QStringLiteral("select max(PK_EMPSHIFTID) from HR_EMPSHIFT")).toInt();
    // A saved shift always carries all seven weekday rows, the weekend ones included.
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from HR_EMPSHIFTDETAIL where EMPSHIFTID = ?"), {id}).toInt(), 7);
    TEmpShift stored;
    ASSERT_TRUE(LoadShift(db(), id, stored));
    EXPECT_EQ(stored.GetDay(5).GetPeriod(0).Out().GetTime(), zu::encodeTime(15, 0));
    EXPECT_EQ(scalar(QStringLiteral("select SHIFTNAME from HR_EMPSHIFT where PK_EMPSHIFTID = ?"), {id}).toString(),
              QStringLiteral("กะทดสอบ"));

    // Cancelling the dialog keeps nothing.
    form->InsertShift();
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from HR_EMPSHIFT")).toInt(), before + 1);
}

// A new shift given up in its dialog leaves the window on the shift chosen
// before: the list and the form show the same one.
TEST_F(ShiftWindowTest, CancellingANewShiftShowsTheShiftChosenBefore)
{
    // The form is shown so that mouse clicks reach the list's viewport.
    form->show();
    QTableView *list = form->grdShifts;
    ASSERT_GT(list->model()->rowCount(), 1);
    // Clicking the second row moves the form to that shift. The name box then shows the list's
    // text for row 1.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(list->model()->index(1, 0)).center());
    const QString chosen = list->model()->index(1, 0).data().toString();
    ASSERT_EQ(form->pnHeader->edtShiftName->text(), chosen);
    modals.queue([](QDialog &dialog) {
        dialog.close();
        return int(QDialog::Rejected);
    });
    // The insert action opens the master dialog once, and the handler closes it as rejected. The
    // list and the form must both stay on row 1.
    form->actDMInsert->trigger();
    EXPECT_EQ(modals.shown(), 1);
    EXPECT_EQ(list->currentIndex().row(), 1);
    EXPECT_EQ(form->pnHeader->edtShiftName->text(), chosen) << "the form shows the shift the list shows";
    EXPECT_TRUE(saveScreenshot(form.get(), QStringLiteral("shift_after_cancelled_new")));
}

// The day shift's name retyped, then another shift clicked in the list: the
// close question. Cancel keeps the list (its highlight too) and the form on
// the day shift with the name as typed, No shows the shift clicked with nothing stored, Yes
// stores the name and shows the shift clicked.
TEST_F(ShiftWindowTest, AnotherShiftClickedAsksAboutTheShiftEdited)
{
    // Edits the day shift's name and clicks another shift. The close question is then answered
    // Cancel, No and Yes in turn, each from a freshly positioned day shift.
    form->show();
    QTableView *list = form->grdShifts;
    ASSERT_GT(list->model()->rowCount(), 1);
    const QString dayShift =
        scalar(QStringLiteral("select SHIFTNAME from HR_EMPSHIFT where PK_EMPSHIFTID = ?"), {kDayShift}).toString();
    const int dayRow = list->currentIndex().row();
    // Whichever row the day shift occupies, the other shift is taken from row 0 or row 1 so the
    // click always lands on a different shift.
    const int otherRow = dayRow == 0 ? 1 : 0;
    const QString other = list->model()->index(otherRow, 0).data().toString();
    const struct {
        const char *name;
        PromptButton answer;
        bool movesOn;
        const char *stored;
    } cases[] = {
        {"Cancel", PromptCancel, false, nullptr},
        {"No", PromptNo, true, nullptr},
        {"Yes", PromptYes, true, "Early"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts again on the day shift, so the name typed in one case does not carry
        // into the next.
        form->PositionOnShift(kDayShift);
        QLineEdit *name = form->pnHeader->edtShiftName;
        QTest::mouseClick(name, Qt::LeftButton);
        // Ctrl+A selects the whole name first, so the typed text replaces it instead of being
        // appended.
        QTest::keyClick(name, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(name, QStringLiteral("Early"));
        ASSERT_TRUE(form->HasUnsavedChanges());
        // Answers every prompt raised during the click with c.answer and collects their texts.
        // Exactly one prompt, the close question, is expected.
        EXPECT_EQ(askedWhile(*prompts, c.answer,
                             [&] {
                                 QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                                                   list->visualRect(list->model()->index(otherRow, 0)).center());
                             }),
                  QStringList{closeQuestion()});
        // Cancel keeps the edited day shift on screen, while No and Yes move to the clicked shift.
        // The list's current row and its single selected row must agree with the form.
        const int shownRow = c.movesOn ? otherRow : dayRow;
        EXPECT_EQ(list->currentIndex().row(), shownRow);
        EXPECT_EQ(list->selectionModel()->selectedRows(), QModelIndexList{list->model()->index(shownRow, 0)})
            << "the list highlights the shift the form shows";
        EXPECT_EQ(name->text(), c.movesOn ? other : QStringLiteral("Early")) << "the form shows the shift the list shows";
        if (!c.movesOn) {
            EXPECT_TRUE(saveScreenshot(form.get(), QStringLiteral("shift_list_after_cancel")));
        }
        EXPECT_EQ(scalar(QStringLiteral("select SHIFTNAME from HR_EMPSHIFT where PK_EMPSHIFTID = ?"), {kDayShift}).toString(),
                  c.stored ? QString::fromLatin1(c.stored) : dayShift);
        // After Cancel the form is still editing with the typed name. Dropping that edit keeps the
        // next case from being asked about it.
        if (!c.movesOn)
            form->actDMCancel->trigger();
    }
}

// An empty time of a weekday opened and left without typing stays empty;
// a time typed into it is stored.
TEST_F(ShiftWindowTest, AnEmptyWeekdayTimeOpenedAndLeftStaysEmpty)
{
    // Leaving a time editor without typing must not write a zero time. Typing into the same cell
    // must store the time.
    form->show();
    TfrmEditEmpShiftDetail *detail = form->frmDetail;
    ASSERT_TRUE(detail);
    detail->SetEditing(true);
    QTableView *grid = detail->grdDays;
    // The column is looked up by field name rather than fixed index. A negative result means the
    // model has no In2 column.
    const int in2 = detail->mdlDays->columnOf(QStringLiteral("In2"));
    ASSERT_GE(in2, 0);
    ASSERT_TRUE(dayValue(1, QStringLiteral("In2")).isNull());
    // Opens Monday's In2 editor. The click on row 2 then moves focus away, and processEvents lets
    // any deferred commit run before the check.
    ASSERT_TRUE(kronivo::test::openEditorOn(grid, detail->mdlDays->index(0, in2)));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(detail->mdlDays->index(2, 0)).center());
    QCoreApplication::processEvents();
    EXPECT_TRUE(dayValue(1, QStringLiteral("In2")).isNull()) << "no 00:00 written";
    // The detail dataset stays in browsing state, so merely opening the editor left nothing
    // pending to save.
    EXPECT_EQ(days().masterState(), msBrowsing) << "nothing to store";

    ASSERT_TRUE(kronivo::test::typeIntoCell(grid, detail->mdlDays->index(0, in2), QStringLiteral("13:00")));
    EXPECT_EQ(dayValue(1, QStringLiteral("In2")).toDouble(), at(13, 0));
}

// The time of another weekday opened, clicked into once and typed over:
// the digits replace the time shown, as in every time box; its text
// deleted, the time goes.
TEST_F(ShiftWindowTest, ATimeClickedIntoAndTypedOverIsTheTimeStored)
{
    // The window is brought to the front so that clicks and keys reach the cell editor.
    ASSERT_TRUE(kronivo::test::showInFront(form.get()));
    TfrmEditEmpShiftDetail *detail = form->frmDetail;
    detail->SetEditing(true);
    QTableView *grid = detail->grdDays;
    const int in1 = detail->mdlDays->columnOf(QStringLiteral("In1"));
    ASSERT_GE(in1, 0);
    ASSERT_EQ(dayValue(3, QStringLiteral("In1")).toDouble(), at(8, 0));
    // Row 2 of the grid is Wednesday. Its demonstration start of 08:00 is checked first so the new
    // value can be seen to replace it.
    QWidget *editor = kronivo::test::openEditorOn(grid, detail->mdlDays->index(2, in1));
    ASSERT_NE(editor, nullptr);
    // One click into the editor followed by the digits 0730 must replace the shown 08:00, and
    // Return commits 07:30.
    kronivo::test::clickAndType(editor, QStringLiteral("0730"));
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(dayValue(3, QStringLiteral("In1")).toDouble(), at(7, 30));

    editor = kronivo::test::openEditorOn(grid, detail->mdlDays->index(2, in1));
    ASSERT_NE(editor, nullptr);
    // Delete and Return on a shown time clear the value to null instead of storing a zero time.
    QTest::keyClick(editor, Qt::Key_Delete);
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_TRUE(dayValue(3, QStringLiteral("In1")).isNull());
}

// Deleting needs the confirmation keyword typed exactly and a shift no employee uses. A wrong
// keyword and a shift in use both leave the rows in place.
TEST_F(ShiftWindowTest, DeletingNeedsYesAndAShiftNobodyIsGiven)
{
    // A third shift that nobody is given.
    RowStore store(db());
    // A spare shift with seven blank weekday rows is saved directly through the store. Its key is
    // read back from the header row after the save.
    ShiftRows shift{store.blankRow(QStringLiteral("HR_EMPSHIFT")), {}};
    writeValue(shift.shift, QStringLiteral("SHIFTNAME"), QStringLiteral("ว่าง"));
    for (int weekDay = 1; weekDay <= 7; ++weekDay) {
        MemoryRow day = store.blankRow(QStringLiteral("HR_EMPSHIFTDETAIL"));
        writeValue(day, QStringLiteral("WeekDay"), weekDay);
        shift.days.push_back(day);
    }
    ASSERT_TRUE(SaveShift(db(), {}, shift));
    const int spare = int(readInteger(shift.shift, QStringLiteral("PK_EMPSHIFTID")));

    // Builds a dialog handler that types the given text into the confirm-delete box and presses
    // OK. The dialog's result is returned, whether it accepted or refused.
    const auto typing = [](const QString &text) {
        return [text](QDialog &dialog) {
            auto &confirm = static_cast<TfrmConfirmDelete &>(dialog);
            confirm.teConfirm->setText(text);
            confirm.actOK();
            return confirm.result();
        };
    };
    form->PositionOnShift(spare);
    // The lowercase keyword is refused with a prompt and the spare shift remains, so the keyword
    // check is case-sensitive.
    modals.queue(typing(QStringLiteral("yes")));
    form->DeleteShift();
    EXPECT_EQ(prompts->lastText(), QStringLiteral("กรอก Keyword ไม่ถูกต้อง"));
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from HR_EMPSHIFT where PK_EMPSHIFTID = ?"), {spare}).toInt(), 1);

    // The day shift is refused even with the right keyword because employees use it. All seven of
    // its weekday rows remain.
    form->PositionOnShift(kDayShift);
    modals.queue(typing(QStringLiteral("YES")));
    form->DeleteShift();
    EXPECT_TRUE(prompts->lastText().contains(QStringLiteral("มีพนักงานใช้อยู่"))) << prompts->lastText().toStdString();
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from HR_EMPSHIFTDETAIL where EMPSHIFTID = ?"), {kDayShift}).toInt(), 7);

    form->PositionOnShift(spare);
    modals.queue(typing(QStringLiteral("YES")));
    form->DeleteShift();
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from HR_EMPSHIFT where PK_EMPSHIFTID = ?"), {spare}).toInt(), 0);
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from HR_EMPSHIFTDETAIL where EMPSHIFTID = ?"), {spare}).toInt(), 0);
    // Three confirm dialogs were shown, one per DeleteShift call, including the two refused
    // deletions.
    EXPECT_EQ(modals.shown(), 3);
}

// The search dialog moves the window and its list to the chosen shift. Once a weekday change is
// pending, the search action is disabled.
TEST_F(ShiftWindowTest, SearchMovesToTheChosenShiftUnlessOneIsBeingEdited)
{
    QString caption;
    // Replaces how search dialogs are run for this test. The returned previous executor is put
    // back at the end so later tests run dialogs as before.
    auto previous = setSearchDialogExecutor([&caption](TfrmGeneralSearch2 &dialog) {
        caption = dialog.windowTitle();
        dialog.actSearch();
        dialog.grdResult->selectRow(1); // the night shift
        return int(QDialog::Accepted);
    });
    // The handler runs an unfiltered search and picks result row 1. The form, and the list's
    // current row, then follow that shift.
    form->Search();
    EXPECT_EQ(caption, QStringLiteral("ค้นหาประเเภทพนักงาน"));
    EXPECT_EQ(form->pnHeader->edtShiftName->text(), QStringLiteral("กะกลางคืน 22:00-06:00"));
    EXPECT_EQ(form->grdShifts->currentIndex().row(), 1) << "the list follows";

    // An unsaved weekday edit is enough to disable searching, so the window cannot move away from
    // pending changes this way.
    editWeekday(1, QStringLiteral("In1"), at(21, 0)); // a pending change
    EXPECT_FALSE(form->actSearch->isEnabled());
    setSearchDialogExecutor(previous);
}

// The captions of the result grid's shown columns, left to right.
QStringList shownCaptions(const QTableView &grid)
{
    // Walks visual positions and maps each to its logical column, so captions come out in
    // on-screen order even if columns were moved. Hidden columns are skipped.
    QStringList captions;
    const QHeaderView *header = grid.horizontalHeader();
    for (int visual = 0; visual < header->count(); ++visual) {
        const int column = header->logicalIndex(visual);
        if (!grid.isColumnHidden(column))
            captions << grid.model()->headerData(column, Qt::Horizontal).toString();
    }
    return captions;
}

// A pattern typed into the special condition is used with the user's own % and _ wildcards. Each
// pattern must find exactly one shift, and the result grid shows just two columns.
TEST_F(ShiftWindowTest, TheSpecialConditionTakesTheUsersWildcards)
{
    struct Case {
        const char *pattern;
        QString shift;
    };
    // The window starts on the day shift: each search moves it.
    const Case cases[] = {{"%_ลางค_น%", QStringLiteral("กะกลางคืน 22:00-06:00")},
                          {"%08:00%", QStringLiteral("กะกลางวัน 08:00-17:00")}};
    // Each pattern moves the window to a different shift, so a search that found nothing would
    // leave the name box on the wrong shift and fail.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.pattern);
        QStringList captions;
        auto previous = setSearchDialogExecutor([&](TfrmGeneralSearch2 &dialog) {
            // Starts from a single condition on SHIFTNAME with the special compare type. Keys are
            // typed so the pattern goes through the editor as a user's would.
            dialog.ClearConditions();
            dialog.btnAddCondition->click();
            TfmeExpression *row = dialog.ConditionRows().last();
            row->cboFields->setCurrentIndex(row->cboFields->findData(QStringLiteral("SHIFTNAME")));
            QComboBox *compare = row->CompareFrame()->cboCompareType;
            compare->setCurrentIndex(compare->findText(QStringLiteral("เงื่อนไขพิเศษ")));
            auto *text = static_cast<TfmeCompareString *>(row->CompareFrame())->edtString;
            kronivo::test::typeKeys(text, QString::fromUtf8(c.pattern));
            dialog.btnStartSearch->click();
            captions = shownCaptions(*dialog.grdResult);
            EXPECT_TRUE(saveScreenshot(&dialog, QStringLiteral("shift_search_special")));
            // Any result count other than one rejects the dialog. The window then stays where it
            // was and the name check reports the failure.
            if (dialog.ResultCount() != 1)
                return int(QDialog::Rejected);
            dialog.grdResult->selectRow(0);
            return int(QDialog::Accepted);
        });
        form->Search();
        setSearchDialogExecutor(previous);
        EXPECT_EQ(form->pnHeader->edtShiftName->text(), c.shift) << "one shift found, and the window moved to it";
        EXPECT_EQ(captions, (QStringList{QStringLiteral("รหัสตาราง"), QStringLiteral("ชื่อตาราง")})) << "the grid view's columns";
    }
}

// A period copy of a shift, built by hand as a header row and seven weekday rows, opens in mode 2.
// Deleting its reference needs Yes and removes the weekday rows too.
TEST_F(ShiftWindowTest, APeriodsShiftCopyIsShownAndItsReferenceDeleted)
{
    // The copy of employee 1's day shift for pay period 1, as a build makes it.
    RowStore store(db());
    // The header is inserted first because each weekday row needs its key, which the insert writes
    // back into the header row.
    MemoryRow master = store.blankRow(QStringLiteral("HR_EMPSHIFTREFMASTER"));
    writeValue(master, QStringLiteral("EmpID"), 1);
    writeValue(master, QStringLiteral("ScheduleID"), 1);
    writeValue(master, QStringLiteral("SHIFTNAME"), QStringLiteral("กะกลางวัน (สำเนา)"));
    ASSERT_TRUE(store.insert(QStringLiteral("HR_EMPSHIFTREFMASTER"), master)) << store.errorString().toStdString();
    for (int weekDay = 1; weekDay <= 7; ++weekDay) {
        MemoryRow day = store.blankRow(QStringLiteral("HR_EMPSHIFTREF"));
        writeValue(day, QStringLiteral("EmpShiftRefMSID"), readInteger(master, QStringLiteral("PK_EMPSHIFTREFMSID")));
        writeValue(day, QStringLiteral("EMPID"), 1);
        writeValue(day, QStringLiteral("SCHEDULEID"), 1);
        writeValue(day, QStringLiteral("WeekDay"), weekDay);
        writeDateTime(day, QStringLiteral("In1"), at(8, 30));
        ASSERT_TRUE(store.insert(QStringLiteral("HR_EMPSHIFTREF"), day)) << store.errorString().toStdString();
    }
    TdmEmpShift copy(db(), TdmEmpShift::Tables::PeriodCopy);
    std::unique_ptr<TfrmEditEmpShift> period(makeForm<TfrmEditEmpShift>());
    // This form is set to mode 2 before its data module is attached, and the copy is opened only
    // after both.
    period->SetViewMode(2);
    period->SetDataModule(&copy);
    // Opens employee 1's copy for pay period 1. The header name and Monday's 08:30 start, in
    // column 4, must reach the form.
    ASSERT_TRUE(copy.OpenPeriodCopy(1, 1));
    EXPECT_EQ(period->pnHeader->edtShiftName->text(), QStringLiteral("กะกลางวัน (สำเนา)"));
    EXPECT_EQ(period->frmDetail->mdlDays->rowCount(), 7);
    EXPECT_EQ(period->frmDetail->mdlDays->cellText(0, 4), QStringLiteral("08:30"));
    EXPECT_TRUE(period->actDeleteReference->isEnabled());
    ASSERT_TRUE(saveScreenshot(period.get(), QStringLiteral("shift_mode2")));

    // No keeps all seven weekday rows. Yes removes the header and every weekday row of the copy.
    prompts->queueAnswer(PromptNo);
    period->DeleteShiftReference();
    EXPECT_EQ(prompts->lastText(), QStringLiteral("คุณต้องการลบตารางอ้างอิงของพนักงานหรือไม่?"));
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from HR_EMPSHIFTREF")).toInt(), 7);
    prompts->queueAnswer(PromptYes);
    period->DeleteShiftReference();
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from HR_EMPSHIFTREFMASTER")).toInt(), 0);
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from HR_EMPSHIFTREF")).toInt(), 0) << "with its weekday rows";
}

// The copy of employee 1's shift for pay period 1 as a build makes it, every
// weekday 08:30 to 17:30; answers the copy's key.
qint64 makePeriodCopy(Database &db)
{
    // Builds a period copy in the tables named by kPeriodShiftTable and kPeriodShiftDayTable. Any
    // failed insert returns 0, which callers treat as failure by requiring a key above 0.
    RowStore store(db);
    MemoryRow master = store.blankRow(kPeriodShiftTable);
    writeValue(master, QStringLiteral("EmpID"), 1);
    writeValue(master, QStringLiteral("ScheduleID"), 1);
    writeValue(master, QStringLiteral("SHIFTNAME"), QStringLiteral("copy"));
    if (!store.insert(kPeriodShiftTable, master))
        return 0;
    // The header's key is read after its insert, so every weekday row links to the header just
    // stored.
    const qint64 key = readInteger(master, QStringLiteral("PK_EMPSHIFTREFMSID"));
    for (int weekDay = 1; weekDay <= 7; ++weekDay) {
        MemoryRow day = store.blankRow(kPeriodShiftDayTable);
        writeValue(day, QStringLiteral("EmpShiftRefMSID"), key);
        writeValue(day, QStringLiteral("EMPID"), 1);
        writeValue(day, QStringLiteral("SCHEDULEID"), 1);
        writeValue(day, QStringLiteral("WeekDay"), weekDay);
        writeDateTime(day, QStringLiteral("In1"), TdmEmpShift::ReferenceDate() + zu::encodeTime(8, 30));
        writeDateTime(day, QStringLiteral("Out1"), TdmEmpShift::ReferenceDate() + zu::encodeTime(17, 30));
        if (!store.insert(kPeriodShiftDayTable, day))
            return 0;
    }
    return key;
}

// Saving a period copy writes only the columns the window changed. Other columns changed meanwhile
// by another connection survive and show after the save. A copy deleted meanwhile is refused, and
// the whole save is dropped.
TEST_F(ShiftWindowTest, APeriodsShiftCopyIsSavedByTheColumnsChangedAndRefusedOnceDeleted)
{
    ASSERT_GT(makePeriodCopy(db()), 0);
    // Opens the copy, renames it and changes Wednesday's first start. Both edits stay pending
    // until ValidateAndSave.
    const auto editCopy = [](TdmEmpShift &copy, const QString &name, TDateTime wednesdayIn) {
        ASSERT_TRUE(copy.OpenPeriodCopy(1, 1));
        copy.idmEmpShift->EditData();
        copy.idsEmpShift->fieldByName(QStringLiteral("SHIFTNAME"))->setValue(name);
        ASSERT_TRUE(copy.idsEmpShiftDetail->locate(QStringLiteral("WeekDay"), {3}));
        copy.idmEmpShiftDetail->EditData();
        copy.idsEmpShiftDetail->fieldByName(QStringLiteral("In1"))->setValue(wednesdayIn);
        copy.idsEmpShiftDetail->post();
    };

    TdmEmpShift copy(db(), TdmEmpShift::Tables::PeriodCopy);
    editCopy(copy, QStringLiteral("corrected"), at(9));
    // Another connection changes the header's LateTimeAllow and Thursday's Out1, columns this
    // window never touched. Neither change conflicts with the save.
    ASSERT_TRUE(db().exec(QStringLiteral("UPDATE HR_EMPSHIFTREFMASTER SET LateTimeAllow = 15"))) << "another desk, meanwhile";
    ASSERT_TRUE(db().query(QStringLiteral("UPDATE HR_EMPSHIFTREF SET Out1 = ? WHERE WeekDay = 4"), {zu::toStorageText(at(18))})
                    .isActive())
        << "another desk, meanwhile";
    QString problems;
    // The save succeeds and the window reloads. The other connection's LateTimeAllow of 15 and
    // Thursday end of 18:00 now show beside this window's own changes.
    ASSERT_TRUE(copy.ValidateAndSave(&problems)) << problems.toStdString();
    EXPECT_EQ(copy.idsEmpShift->masterState(), msBrowsing);
    EXPECT_EQ(copy.idsEmpShift->fieldByName(QStringLiteral("LateTimeAllow"))->asInteger(), 15)
        << "after its save the window shows what is stored, the other desk's columns too";
    ASSERT_TRUE(copy.idsEmpShiftDetail->locate(QStringLiteral("WeekDay"), {4}));
    EXPECT_DOUBLE_EQ(copy.idsEmpShiftDetail->fieldByName(QStringLiteral("Out1"))->asDateTime(), at(18));
    TdmEmpShift stored(db(), TdmEmpShift::Tables::PeriodCopy);
    ASSERT_TRUE(stored.OpenPeriodCopy(1, 1));
    EXPECT_EQ(stored.idsEmpShift->fieldByName(QStringLiteral("SHIFTNAME"))->asString(), QStringLiteral("corrected"));
    EXPECT_EQ(stored.idsEmpShift->fieldByName(QStringLiteral("LateTimeAllow"))->asInteger(), 15)
        << "a column the window did not change keeps the other desk's value";
    ASSERT_TRUE(stored.idsEmpShiftDetail->locate(QStringLiteral("WeekDay"), {3}));
    EXPECT_DOUBLE_EQ(stored.idsEmpShiftDetail->fieldByName(QStringLiteral("In1"))->asDateTime(), at(9));

    // A second module edits the same copy to 10:00 while the header is deleted underneath it. Only
    // the exception, not a false return, ends the save.
    TdmEmpShift late(db(), TdmEmpShift::Tables::PeriodCopy);
    editCopy(late, QStringLiteral("late"), at(10));
    ASSERT_TRUE(db().exec(QStringLiteral("DELETE FROM HR_EMPSHIFTREFMASTER"))) << "another desk deletes the copy meanwhile";
    // ADD_FAILURE is reached only if ValidateAndSave returns instead of throwing
    // EChangedMeanwhile.
    try {
        late.ValidateAndSave(&problems);
        ADD_FAILURE() << "a copy deleted meanwhile is saved";
    } catch (const EChangedMeanwhile &e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("ผู้ใช้อื่นได้แก้ไขข้อมูล"))) << e.message().toStdString();
    }
    // After the refusal the pending edit is gone and the reloaded header is empty. Wednesday's
    // stored start is still 09:00 from the first save, not this edit's 10:00.
    EXPECT_EQ(late.idsEmpShift->masterState(), msBrowsing) << "the refused edit is dropped";
    EXPECT_TRUE(late.idsEmpShift->isEmpty()) << "the window shows the copy as stored: gone";
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from HR_EMPSHIFTREFMASTER")).toInt(), 0);
    MemoryRows wednesday;
    RowStore rows(db());
    ASSERT_TRUE(rows.select(kPeriodShiftDayTable, QStringLiteral("WeekDay = ?"), {3}, QString(), wednesday));
    ASSERT_EQ(wednesday.size(), 1u);
    EXPECT_DOUBLE_EQ(readDateTime(wednesday.front(), QStringLiteral("In1")), at(9))
        << "the weekday row's change is not kept either";
}

// Another desk changed a column this save writes: nothing of the save is
// kept and the window shows the copy as stored.
TEST_F(ShiftWindowTest, APeriodsShiftCopyChangedMeanwhileInAColumnSavedIsRefused)
{
    // Here the other connection changes Wednesday's In1, a column this save also writes. The save
    // throws, and the header's rename is not stored either.
    ASSERT_GT(makePeriodCopy(db()), 0);
    TdmEmpShift copy(db(), TdmEmpShift::Tables::PeriodCopy);
    ASSERT_TRUE(copy.OpenPeriodCopy(1, 1));
    copy.idmEmpShift->EditData();
    copy.idsEmpShift->fieldByName(QStringLiteral("SHIFTNAME"))->setValue(QStringLiteral("mine"));
    ASSERT_TRUE(copy.idsEmpShiftDetail->locate(QStringLiteral("WeekDay"), {3}));
    copy.idmEmpShiftDetail->EditData();
    copy.idsEmpShiftDetail->fieldByName(QStringLiteral("In1"))->setValue(at(9));
    copy.idsEmpShiftDetail->post();
    ASSERT_TRUE(
        db().query(QStringLiteral("UPDATE HR_EMPSHIFTREF SET In1 = ? WHERE WeekDay = 3"), {zu::toStorageText(at(10))}).isActive())
        << "another desk, meanwhile";
    QString problems;
    EXPECT_THROW(copy.ValidateAndSave(&problems), EChangedMeanwhile);
    EXPECT_EQ(scalar(QStringLiteral("select SHIFTNAME from HR_EMPSHIFTREFMASTER")).toString(), QStringLiteral("copy"))
        << "the header's change is not kept either";
    EXPECT_EQ(copy.idsEmpShift->masterState(), msBrowsing);
    // The window reloads to the stored state: the name is back to "copy" and Wednesday shows the
    // other connection's 10:00.
    EXPECT_EQ(copy.idsEmpShift->fieldByName(QStringLiteral("SHIFTNAME"))->asString(), QStringLiteral("copy"));
    ASSERT_TRUE(copy.idsEmpShiftDetail->locate(QStringLiteral("WeekDay"), {3}));
    EXPECT_DOUBLE_EQ(copy.idsEmpShiftDetail->fieldByName(QStringLiteral("In1"))->asDateTime(), at(10))
        << "the window shows the other desk's time";
}

// The demonstration company has two shifts. The day shift's Monday shows in the first row, and
// switching the shown period pair swaps which time columns are visible.
TEST_F(ShiftWindowTest, MaintenanceWindowOnTheDemonstrationCompany)
{
    form->frmDetail->SetEditing(true);
    EXPECT_EQ(form->mdlShifts->rowCount(), 2);
    EXPECT_EQ(form->pnHeader->edtShiftName->text(), QStringLiteral("กะกลางวัน 08:00-17:00"));
    EXPECT_EQ(form->frmDetail->mdlDays->cellText(0, 0), QStringLiteral("วันจันทร์"));
    EXPECT_EQ(form->frmDetail->mdlDays->cellText(0, 4), QStringLiteral("08:00"));
    ASSERT_TRUE(saveScreenshot(form.get(), QStringLiteral("shift_mode0")));
    // Showing pair 1 hides column 4, the first start time, and shows column 12.
    form->frmDetail->ShowPeriodPair(1);
    EXPECT_TRUE(form->frmDetail->grdDays->isColumnHidden(4));
    EXPECT_FALSE(form->frmDetail->grdDays->isColumnHidden(12));
}

} // namespace
