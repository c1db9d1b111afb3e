/*
 * Builds the weekday grid editor of a shift: a table bound through a field-grid model to the
 * weekday dataset, a band strip over the table, and a toolbar whose actions carry tags. Tag 0
 * holds the edit switch, time clearing, automatic time and the data update and cancel actions; tag
 * 1 holds the three copy actions; tag 2 holds three buttons that pick which pair of periods is
 * visible. The constructor builds 28 columns, wires the actions and sets the starting state.
 * Translate later rewrites captions, choices and bands by column index, so it depends on
 * BuildColumns' order. UpdateActions reruns on every data manager change and current-cell move,
 * enabling actions from the dataset state, the edit switch and the view mode.
 */
#include "ledgerdesk/shifts/editempshiftdetail.h"
#include "ledgerdesk/shifts/copyday.h"
#include "ledgerdesk/shifts/dmempshift.h"
#include "ledgerdesk/shifts/shiftautotime.h"
#include "ledgerdesk/shifts/weekdaycopy.h"

#include "ui/forms/bandstrip.h"
#include "ui/forms/fieldgridmodel.h"
#include "ui/prompts/modalrun.h"
#include "ui/prompts/promptservice.h"

#include "dataset/binding/datamanager.h"
#include "dataset/filtering/vlmadodataset.h"
#include "timebill/shifts/empshift.h"
#include "timeobject/rows/datasetrow.h"

#include <QtGui/QAction>
#include <QtGui/QActionGroup>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QTableView>
#include <QtWidgets/QToolBar>
#include <QtWidgets/QVBoxLayout>

using namespace kronivo;

namespace {
// Columns 0-3 hold the day fields, so period k's first column is 4 + (k - 1) * 4.
constexpr int kDayColumns = 4;    // weekday, day off, start, offset
// Each period takes four adjacent columns in the order In, Out, break time, break minutes.
constexpr int kPeriodColumns = 4; // In, Out, break, break minutes
// 4 + 6 * 4 gives 28 grid columns in all.
constexpr int kPeriods = 6;
// Also the base of the minute column width, which is 12 px narrower (44 px).
constexpr int kTimeColumnWidthPx = 56;
constexpr int kStartColumnWidthPx = 84; // its caption is the longest

// Creates an action owned by the toolbar, gives it a view-mode tag and appends it, so toolbar
// order follows call order.
QAction *tagged(QToolBar *bar, int tag)
{
    auto *action = new QAction(bar);
    setActionTag(action, tag);
    bar->addAction(action);
    return action;
}
} // namespace

TfrmEditEmpShiftDetail::TfrmEditEmpShiftDetail(QWidget *parent)
    : TVLMForm(parent)
    , grdDays(new QTableView)
    , mdlDays(new FieldGridModel(this))
{
    // The band strip is built over the grid and sits above it; the grid takes the stretch of the
    // layout.
    bndDays = new BandStrip(grdDays);
    auto *layout = new QVBoxLayout(ClientArea());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(bndDays);
    layout->addWidget(grdDays, 1);
    grdDays->verticalHeader()->hide();
    // Single cells are selected so the current index names one field, which DeleteTime and
    // UpdateActions rely on.
    grdDays->setSelectionBehavior(QAbstractItemView::SelectItems);
    grdDays->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                             | QAbstractItemView::AnyKeyPressed);

    // The data actions keep their places; insert and delete are never offered.
    setActionTag(actDMUpdate, 0);
    // Tag 0 puts the update and cancel actions in the same view-mode group as the edit switch.
    setActionTag(actDMCancel, 0);
    // The edit switch is checkable; its checked state is the source of IsEditing.
    actEditSwitch = tagged(tbMain, 0);
    actEditSwitch->setCheckable(true);
    actDeleteTime = tagged(tbMain, 0);
    actAutoTime = tagged(tbMain, 0);
    tbMain->addSeparator();
    // Tag 1 groups the copy actions so view mode 2 can leave them out.
    actCopyDay = tagged(tbMain, 1);
    actCopyMonFri = tagged(tbMain, 1);
    actCopyAll = tagged(tbMain, 1);
    tbMain->addSeparator();
    // The exclusive group keeps only one of the three band buttons checked at a time.
    auto *bandGroup = new QActionGroup(this);
    // pair 0, 1 and 2 map to periods 1-2, 3-4 and 5-6 in ShowPeriodPair.
    for (int pair = 0; pair < 3; ++pair) {
        QAction *band = tagged(tbMain, 2);
        band->setCheckable(true);
        bandGroup->addAction(band);
        // Each lambda captures its pair index by value, so each button shows its own pair.
        connect(band, &QAction::triggered, this, [this, pair] { ShowPeriodPair(pair); });
        actBands << band;
    }
    // Saving a weekday row checks it first.
    disconnect(actDMUpdate, &QAction::triggered, nullptr, nullptr);
    // The default handler was disconnected just above, so SaveRow is now the only reaction to the
    // update action.
    connect(actDMUpdate, &QAction::triggered, this, &TfrmEditEmpShiftDetail::SaveRow);
    connect(actEditSwitch, &QAction::toggled, this, &TfrmEditEmpShiftDetail::SetEditing);
    connect(actDeleteTime, &QAction::triggered, this, &TfrmEditEmpShiftDetail::DeleteTime);
    connect(actAutoTime, &QAction::triggered, this, &TfrmEditEmpShiftDetail::AutoTime);
    connect(actCopyDay, &QAction::triggered, this, &TfrmEditEmpShiftDetail::CopyDay);
    // Both copy actions share CopyMonday; the flag picks Monday to Friday (false) or every day
    // (true).
    connect(actCopyMonFri, &QAction::triggered, this, [this] { CopyMonday(false); });
    connect(actCopyAll, &QAction::triggered, this, [this] { CopyMonday(true); });
    // Any change in the data manager, such as entering edit or posting, refreshes which actions
    // are enabled.
    connect(idmMain, &TVLMDataManager::changed, this, &TfrmEditEmpShiftDetail::UpdateActions);

    // Columns are built before the model gets its data manager and view.
    BuildColumns();
    mdlDays->setDataManager(idmMain);
    mdlDays->bindView(grdDays);
    // The current-cell move drives UpdateActions because delete-time depends on whether the
    // current column is a Time column.
    connect(grdDays->selectionModel(), &QItemSelectionModel::currentChanged, this, &TfrmEditEmpShiftDetail::UpdateActions);
    // Starts with the grid read-only and the edit switch off.
    SetEditing(false);
    // Starts with periods 1 and 2 visible and the first band button checked.
    ShowPeriodPair(0);
    // Mode 0 starts with all three tag groups in the view-mode set.
    SetViewMode(0);
    resize(900, 300);
}

void TfrmEditEmpShiftDetail::BuildColumns()
{
    QList<GridColumn> columns;
    // Captions and choices start empty; Translate fills them.
    columns << GridColumn{QStringLiteral("WEEKDAY"), QString(), GridColumn::Choice, true}; // its day names: Translate()
    columns << GridColumn{QStringLiteral("IsNotWorkingday"), QString(), GridColumn::Check};
    GridColumn start{QStringLiteral("StartTime"), QString(), GridColumn::Time};
    // Time columns share the shift module's reference date as their date part.
    start.referenceDate = TdmEmpShift::ReferenceDate();
    start.width = kStartColumnWidthPx;
    columns << start;
    columns << GridColumn{QStringLiteral("DateOffset"), QString(), GridColumn::Choice};
    // Appends In, Out and BreakTime for k = 1..6 and then BreakMinCountk, e.g. k = 2 gives In2,
    // Out2, BreakTime2, BreakMinCount2 at columns 8 to 11.
    for (int k = 1; k <= kPeriods; ++k) {
        for (const char *name : {"In", "Out", "BreakTime"}) {
            GridColumn time{QString::fromLatin1(name) + QString::number(k), QString(), GridColumn::Time};
            time.referenceDate = TdmEmpShift::ReferenceDate();
            time.width = kTimeColumnWidthPx;
            columns << time;
        }
        GridColumn minutes{QStringLiteral("BreakMinCount%1").arg(k), QString(), GridColumn::Number};
        minutes.width = kTimeColumnWidthPx - 12;
        columns << minutes;
    }
    mdlDays->setColumns(columns);
}

void TfrmEditEmpShiftDetail::Translate()
{
    // The base translation runs first, then this form's own texts.
    TVLMForm::Translate();
    setWindowTitle(tr("รายละเอียดวัน"));
    SetCaptionText(tr("ตารางการทำงานรายวัน"));
    // The edit switch label reflects its state, matching the text SetEditing sets.
    actEditSwitch->setText(IsEditing() ? tr("ล็อคตาราง") : tr("แก้ไข"));
    actDeleteTime->setText(tr("ลบเวลา"));
    actAutoTime->setText(tr("เวลาอัตโนมัติ"));
    actCopyDay->setText(tr("Copy วัน"));
    actCopyMonFri->setText(tr("Copy จันทร์ - ศุกร์"));
    actCopyAll->setText(tr("Copy ทั้งหมด"));
    actBands[0]->setText(tr("ช่วงที่ 1 - 2"));
    actBands[1]->setText(tr("ช่วงที่ 3 - 4"));
    actBands[2]->setText(tr("ช่วงที่ 5 - 6"));

    // Captions are written into a copy of the model's columns and stored back with setColumns.
    QList<GridColumn> columns = mdlDays->columns();
    columns[0].caption = tr("วัน");
    columns[1].caption = tr("เป็นวันหยุด");
    columns[2].caption = tr("เวลาเริ่มต้น");
    columns[3].caption = tr("Off Set");
    columns[3].choices = {{0, tr("วันนี้")}, {-1, tr("เมื่อวาน")}};
    // The day-name choices are cleared before refilling so repeated Translate calls do not append
    // duplicates.
    columns[0].choices.clear();
    for (const auto &[value, name] : TdmEmpShift::DayNameItems())
        columns[0].choices << qMakePair(QVariant(value), name);
    // The first band spans the four day columns 0 to 3.
    QList<BandStrip::Band> bands = {{tr("รายละเอียดวัน"), 0, kDayColumns}};
    for (int k = 1; k <= kPeriods; ++k) {
        // For k = 3: 4 + 2 * 4 = 12, so period 3 covers columns 12 to 15.
        const int first = kDayColumns + (k - 1) * kPeriodColumns;
        columns[first].caption = tr("เข้า %1").arg(k);
        columns[first + 1].caption = tr("ออก %1").arg(k);
        columns[first + 2].caption = tr("เวลาพัก");
        columns[first + 3].caption = tr("นาที");
        bands << BandStrip::Band{tr("เวลาช่วงที่ %1").arg(k), first, kPeriodColumns};
    }
    mdlDays->setColumns(columns);
    bndDays->setBands(bands);
    // Only columns with a positive width get their header section resized: the start column to 84
    // px, time columns to 56, minute columns to 44.
    for (int i = 0; i < columns.size(); ++i)
        if (columns[i].width > 0)
            grdDays->horizontalHeader()->resizeSection(i, columns[i].width);
    // Reapplies the visible pair so the shown period columns match m_shownPair after the columns
    // are set again.
    ShowPeriodPair(m_shownPair);
}

QList<QAction *> TfrmEditEmpShiftDetail::ToolbarActions() const
{
    // Every toolbar action is returned, separators included, and applyViewMode gets this list.
    return tbMain->actions();
}

ViewModeSet TfrmEditEmpShiftDetail::ViewModeActions(int mode)
{
    // Mode 0 keeps tags 0, 1 and 2; mode 1 keeps only the band buttons (tag 2); mode 2 keeps tags
    // 0 and 2, dropping the copy actions.
    switch (mode) {
    case 0: return viewModeSet({0, 1, 2});
    case 1: return viewModeSet({2});
    case 2: return viewModeSet({0, 2});
    // Any other mode yields an empty set.
    default: return 0;
    }
}

void TfrmEditEmpShiftDetail::SetViewMode(int mode)
{
    // The mode is stored first because SetEditing and UpdateActions read m_viewMode.
    m_viewMode = mode;
    applyViewMode(ToolbarActions(), ViewModeActions(mode));
    // Mode 1 forces the grid read-only; SetEditing also refuses editing for as long as the mode
    // stays 1.
    if (mode == 1)
        SetEditing(false);
}

void TfrmEditEmpShiftDetail::SetWeekdayDataset(TVLMADODataset *days)
{
    // The dataset becomes the form's main dataset, used by the data actions, and the grid model's
    // source.
    SetDataset(days);
    mdlDays->setDataSet(days);
    UpdateActions();
}

bool TfrmEditEmpShiftDetail::IsEditing() const
{
    return actEditSwitch->isChecked();
}

void TfrmEditEmpShiftDetail::SetEditing(bool on)
{
    // In view mode 1 any request to edit becomes false.
    on = on && m_viewMode != 1;
    // Checking the switch fires toggled, which reenters this method with the same value; the outer
    // call then repeats the same settings.
    if (actEditSwitch->isChecked() != on)
        actEditSwitch->setChecked(on); // runs this again through toggled
    // The model's read-only flag, not the view's edit triggers, is what blocks cell edits.
    mdlDays->setReadOnly(!on);
    actEditSwitch->setText(on ? tr("ล็อคตาราง") : tr("แก้ไข"));
    UpdateActions();
}

void TfrmEditEmpShiftDetail::ShowPeriodPair(int pair)
{
    m_shownPair = pair;
    for (int k = 1; k <= kPeriods; ++k) {
        // Period k is shown when (k - 1) / 2 equals pair; pair 1 shows periods 3 and 4, columns 12
        // to 19.
        const bool shown = (k - 1) / 2 == pair;
        const int first = kDayColumns + (k - 1) * kPeriodColumns;
        for (int c = first; c < first + kPeriodColumns; ++c)
            grdDays->setColumnHidden(c, !shown);
    }
    // A pair outside 0-2 hides every period column and checks no band button.
    if (pair >= 0 && pair < actBands.size())
        actBands[pair]->setChecked(true);
    // The band strip is repainted so its bands follow the hidden columns.
    bndDays->update();
}

void TfrmEditEmpShiftDetail::UpdateActions()
{
    TVLMADODataset *days = GetMainDataset();
    // Copying needs an open, non-empty dataset in browse state, so no row edit or insert is
    // pending.
    const bool browsing = days && days->active() && days->state() == TDataSetState::dsBrowse && !days->isEmpty();
    for (QAction *copy : {actCopyDay, actCopyMonFri, actCopyAll})
        copy->setEnabled(browsing);
    const QModelIndex current = grdDays->currentIndex();
    // kind is -1 when there is no current cell, which keeps delete-time disabled.
    const int kind = current.isValid() ? mdlDays->columns()[current.column()].kind : -1;
    // Delete-time is enabled only while editing and only on a Time column of an open, non-empty
    // dataset.
    actDeleteTime->setEnabled(IsEditing() && kind == GridColumn::Time && days && days->active() && !days->isEmpty());
    // Automatic time is off in the read-only view mode 1 but does not need the edit switch.
    actAutoTime->setEnabled(days && days->active() && !days->isEmpty() && m_viewMode != 1);
}

void TfrmEditEmpShiftDetail::SaveRow()
{
    TVLMADODataset *days = GetMainDataset();
    // Only a row being edited or inserted is saved; in other states the action does nothing.
    if (!days || (days->state() != TDataSetState::dsEdit && days->state() != TDataSetState::dsInsert))
        return;
    DataSetRow row(days);
    // The row is checked through TEmpShift before posting; on failure the message is shown and the
    // row stays in edit.
    const TEmpShift::Validation check = TEmpShift::ValidateDayRow(row);
    if (!check.valid) {
        showError(check.DayRowText());
        return;
    }
    days->UpdateData(false);
}

void TfrmEditEmpShiftDetail::DeleteTime()
{
    const QModelIndex current = grdDays->currentIndex();
    // The enabled check repeats UpdateActions' rule because this method is public and can run
    // without the action.
    if (!actDeleteTime->isEnabled() || !current.isValid())
        return;
    // An invalid QVariant clears the cell through the model.
    mdlDays->setData(current, QVariant());
}

void TfrmEditEmpShiftDetail::AutoTime()
{
    TVLMADODataset *days = GetMainDataset();
    // Needs an open dataset with a current row to read.
    if (!days || !days->active() || days->isEmpty())
        return;
    TEmpShiftDay day;
    QString error;
    // The current weekday row is loaded into a day object the dialog works on; a load error is
    // shown and no dialog opens.
    if (!day.LoadDayRow(DataSetRow(days), &error)) {
        showError(error);
        return;
    }
    // The dialog is owned by the unique_ptr and deleted when this method returns.
    std::unique_ptr<TfrmShiftAutoTime> dialog(makeForm<TfrmShiftAutoTime>(this));
    dialog->SetShiftDay(&day);
    if (execModal(*dialog) != QDialog::Accepted)
        return;
    // Only the AutoFlag field is written back, after the data manager puts the row into edit, and
    // the row is then posted.
    idmMain->EditData();
    days->fieldByName(QStringLiteral("AutoFlag"))->setAsString(dialog->GetAutoFlag());
    days->UpdateData(false);
}

void TfrmEditEmpShiftDetail::ReportCopy(int result)
{
    // Results other than these two show no message.
    if (result == int(ledgerdesk::CopyResult::SourceUnreadable))
        showError(tr("ไม่สามารถ Copy Record ได้"));
    else if (result == int(ledgerdesk::CopyResult::TargetUnwritable))
        showError(tr("ไม่สามารถเพิ่มข้อมูลได้"));
}

void TfrmEditEmpShiftDetail::CopyDay()
{
    TVLMADODataset *days = GetMainDataset();
    // Reuses the action's enabled state, which holds only when the dataset is browsing and not
    // empty.
    if (!actCopyDay->isEnabled() || !days)
        return;
    std::unique_ptr<TfrmCopyDay> dialog(makeForm<TfrmCopyDay>(this));
    if (execModal(*dialog) != QDialog::Accepted)
        return;
    // The target days are worked out from the current row's WeekDay and the day picked in the
    // dialog.
    const int current = days->fieldByName(QStringLiteral("WeekDay"))->asInteger();
    const QList<int> targets = ledgerdesk::CopyDayTargets(current, dialog->ChosenDay());
    // An empty target list copies nothing and reports nothing.
    if (!targets.isEmpty())
        ReportCopy(int(ledgerdesk::CopyCurrentWeekday(*days, targets)));
}

void TfrmEditEmpShiftDetail::CopyMonday(bool wholeWeek)
{
    TVLMADODataset *days = GetMainDataset();
    // The Monday-to-Friday action's state guards both copy modes; UpdateActions enables all three
    // copy actions together.
    if (!actCopyMonFri->isEnabled() || !days)
        return;
    ReportCopy(int(ledgerdesk::CopyMonday(*days, wholeWeek)));
}
