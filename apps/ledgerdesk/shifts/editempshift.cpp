/*
 * Builds the shift window: a splitter with the list of all shifts on the left and, on the right,
 * the shift header above the weekday grid, all bound to one TdmEmpShift module. SetDataModule
 * binds the header to idsEmpShift and creates the weekday form on first use. SetViewMode then
 * shows the toolbar actions by their tags, makes the header read-only in mode 1, and in mode 0
 * opens the list and the shift rows. The list and the form follow each other: choosing a list row
 * calls PositionOnShift, which moves the form and then the list, with m_following keeping the
 * list's own row change from reacting. Actions that would leave an edited shift ask first through
 * AskToLeaveUnsaved, and after a save or a refusal FollowStoredShift lines the list up with the
 * form again.
 */
#include "ledgerdesk/shifts/editempshift.h"
#include "ledgerdesk/shifts/dmempshift.h"
#include "ledgerdesk/shifts/editempshiftdetail.h"
#include "ledgerdesk/shifts/editempshiftmaster.h"
#include "ledgerdesk/shifts/empshiftwizard.h"
#include "ledgerdesk/shifts/shiftheader.h"

#include "ui/forms/fieldbinder.h"
#include "ui/forms/fieldgridmodel.h"
#include "ui/prompts/confirmdelete.h"
#include "ui/prompts/modalrun.h"
#include "ui/prompts/promptservice.h"
#include "ui/search/generalsearch.h"
#include "ui/search/searchdialogcalls.h"

#include "dataset/binding/datamanager.h"
#include "dataset/filtering/vlmadodataset.h"
#include "dataset/rows/changedmeanwhile.h"
#include "dataset/rows/databaseerror.h"
#include "timebill/stores/shiftstore.h"

#include <QtCore/QScopeGuard>
#include <QtGui/QAction>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QSplitter>
#include <QtWidgets/QTableView>
#include <QtWidgets/QToolBar>
#include <QtWidgets/QVBoxLayout>

using namespace kronivo;

namespace {
// Creates an action carrying a view-mode tag and places it on the toolbar in front of an existing
// action; the parent given owns it.
QAction *taggedBefore(QToolBar *bar, QAction *before, int tag, QObject *parent)
{
    auto *action = new QAction(parent);
    setActionTag(action, tag);
    bar->insertAction(before, action);
    return action;
}

// Runs the work of an action and shows a refused database write.
template <class Work>
void reportingErrors(Work work)
{
    // Errors are shown in an error box instead of leaving the triggered slot. EDatabaseError is
    // shown by its message, any other std::exception by what(), and anything else still
    // propagates.
    try {
        work();
    } catch (const EDatabaseError &e) {
        showError(e.message());
    } catch (const std::exception &e) {
        showError(QString::fromStdString(e.what()));
    }
}
} // namespace

TfrmEditEmpShift::TfrmEditEmpShift(QWidget *parent)
    : TVLMForm(parent)
    , splMain(new QSplitter)
    , pnList(new QWidget)
    , grdShifts(new QTableView)
    , mdlShifts(new FieldGridModel(this))
    , pnHeader(new ShiftHeaderPanel)
{
    auto *layout = new QVBoxLayout(ClientArea());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(splMain);
    auto *listLayout = new QVBoxLayout(pnList);
    listLayout->setContentsMargins(0, 0, 0, 0);
    listLayout->addWidget(grdShifts);
    auto *right = new QWidget;
    auto *rightLayout = new QVBoxLayout(right);
    rightLayout->setContentsMargins(0, 0, 0, 0);
    rightLayout->addWidget(pnHeader);
    splMain->addWidget(pnList);
    splMain->addWidget(right);
    splMain->setStretchFactor(1, 1);
    splMain->setSizes({180, 820});
    setListGridStyle(grdShifts);
    mdlShifts->setColumns({GridColumn{QStringLiteral("SHIFTNAME"), QString(), GridColumn::Text, true}});
    mdlShifts->setReadOnly(true);

    // Tags pick the actions each view mode shows: 1 wizard, 2 search, 4 all shifts, 3 reference
    // delete, 5 delete, 0 the data actions. For example, mode 2 shows tags 0 and 3, which are the
    // data actions and the reference delete.
    actWizard = taggedBefore(tbMain, actDMInsert, 1, this);
    actSearch = taggedBefore(tbMain, actDMInsert, 2, this);
    actAllShifts = taggedBefore(tbMain, actDMInsert, 4, this);
    actDeleteReference = taggedBefore(tbMain, actDMDelete, 3, this);
    for (QAction *data : {actDMInsert, actDMEdit, actDMUpdate, actDMCancel})
        setActionTag(data, 0);
    setActionTag(actDMDelete, 5);
    // Insert, save and delete do the shift's own work.
    for (QAction *data : {actDMInsert, actDMUpdate, actDMDelete})
        disconnect(data, &QAction::triggered, nullptr, nullptr);
    // The default handlers were disconnected above, so these are the only ones. Update is not
    // wrapped in reportingErrors because SaveShift shows its own database errors.
    connect(actDMInsert, &QAction::triggered, this, [this] { reportingErrors([this] { InsertShift(); }); });
    connect(actDMUpdate, &QAction::triggered, this, [this] { SaveShift(); });
    connect(actDMDelete, &QAction::triggered, this, [this] { reportingErrors([this] { DeleteShift(); }); });
    connect(actWizard, &QAction::triggered, this, [this] { reportingErrors([this] { RunWizard(); }); });
    connect(actSearch, &QAction::triggered, this, [this] { reportingErrors([this] { Search(); }); });
    connect(actAllShifts, &QAction::triggered, this, [this] { reportingErrors([this] { ShowAllShifts(); }); });
    connect(actDeleteReference, &QAction::triggered, this, [this] { reportingErrors([this] { DeleteShiftReference(); }); });
    // Search and reference delete are re-enabled or disabled on each state change of the data
    // manager.
    connect(idmMain, &TVLMDataManager::changed, this, &TfrmEditEmpShift::UpdateActions);
    resize(1000, 520);
}

TfrmEditEmpShift::~TfrmEditEmpShift()
{
    // The editors let go of the module's datasets before the form goes.
    mdlShifts->setDataSet(nullptr);
    pnHeader->Bind(nullptr, nullptr);
}

void TfrmEditEmpShift::Translate()
{
    TVLMForm::Translate();
    setWindowTitle(tr("ข้อมูลกะ"));
    SetCaptionText(tr("ตารางการทำงาน"));
    actWizard->setText(tr("ตัวช่วยสร้าง"));
    actSearch->setText(tr("ค้นหา"));
    actAllShifts->setText(tr("ประเภทตาราง"));
    actDeleteReference->setText(tr("ลบ"));
    // The column list is copied, its caption changed and the list set back; column 0 is the
    // SHIFTNAME column set up in the constructor.
    QList<GridColumn> columns = mdlShifts->columns();
    columns[0].caption = tr("ประเภทกะ");
    mdlShifts->setColumns(columns);
    pnHeader->Translate();
}

QList<QAction *> TfrmEditEmpShift::ToolbarActions() const
{
    return tbMain->actions();
}

// Mode 0 shows the data actions, wizard, search and delete; mode 1 only the all-shifts action;
// mode 2 the data actions and the reference delete. Any other mode shows none.
ViewModeSet TfrmEditEmpShift::ViewModeActions(int mode)
{
    switch (mode) {
    case 0: return viewModeSet({0, 1, 2, 5});
    case 1: return viewModeSet({4});
    case 2: return viewModeSet({0, 3});
    default: return 0;
    }
}

void TfrmEditEmpShift::SetDataModule(TVLMDataModule *module)
{
    TVLMForm::SetDataModule(module);
    m_module = qobject_cast<TdmEmpShift *>(module);
    // With a module that is not a TdmEmpShift, only the base binding is kept, and the shift
    // actions return early on the null m_module.
    if (!m_module)
        return;
    SetDataset(m_module->idsEmpShift);
    pnHeader->Bind(m_module->idsEmpShift, idmMain);
    SetDetailDataset(m_module->idsEmpShiftDetail);
    SetViewMode(m_viewMode);
}

void TfrmEditEmpShift::SetDetailDataset(TVLMADODataset *days)
{
    // The weekday form is created only once, inside the panel that holds the header; later calls
    // only rebind its dataset and mode.
    if (!frmDetail) {
        frmDetail = makeForm<TfrmEditEmpShiftDetail>();
        frmDetail->setParent(pnHeader->parentWidget(), Qt::Widget);
        pnHeader->parentWidget()->layout()->addWidget(frmDetail);
        frmDetail->show();
    }
    frmDetail->SetWeekdayDataset(days);
    frmDetail->SetViewMode(m_viewMode);
}

void TfrmEditEmpShift::SetViewMode(int mode)
{
    m_viewMode = mode;
    applyViewMode(ToolbarActions(), ViewModeActions(mode));
    if (frmDetail)
        frmDetail->SetViewMode(mode);
    pnHeader->SetReadOnly(mode == 1);
    pnList->setVisible(mode == 0);
    // Only mode 0 shows the list. It is bound the first time only, guarded by the dataset
    // comparison, so the row-change signal and the click filter are connected once.
    if (mode == 0 && m_module) {
        if (!m_module->idsShiftLocate->active())
            m_module->idsShiftLocate->open();
        if (mdlShifts->dataSet() != m_module->idsShiftLocate) {
            mdlShifts->setDataSet(m_module->idsShiftLocate);
            mdlShifts->bindView(grdShifts);
            connect(grdShifts->selectionModel(), &QItemSelectionModel::currentRowChanged, this, &TfrmEditEmpShift::ListRowChosen);
            grdShifts->viewport()->installEventFilter(this);
        }
        // The shift rows are opened with their conditions disabled first, so that mode 0 is not
        // held to one shift.
        if (!m_module->idsEmpShift->active()) {
            m_module->idsEmpShift->WHEREItems().DisableAll(false);
            m_module->idsEmpShift->open();
        }
    }
    UpdateActions();
}

int TfrmEditEmpShift::CurrentShiftId() const
{
    TVLMADODataset *shift = GetMainDataset();
    // 0 means no shift: no module, or a closed or empty dataset. The key field differs between
    // live shifts and period copies.
    if (!shift || !shift->active() || shift->isEmpty() || !m_module)
        return 0;
    return shift->fieldByName(m_module->ShiftKeyField())->asInteger();
}

bool TfrmEditEmpShift::HasUnsavedChanges() const
{
    TVLMADODataset *shift = GetMainDataset();
    // Unsaved means the master state is anything but browsing, so an insert or edit is pending.
    return shift && shift->active() && shift->masterState() != msBrowsing;
}

void TfrmEditEmpShift::UpdateActions()
{
    actSearch->setEnabled(!HasUnsavedChanges());
    actDeleteReference->setEnabled(CurrentShiftId() > 0 && !HasUnsavedChanges());
}

void TfrmEditEmpShift::ListRowChosen()
{
    // Moves made by LocateInList and RefreshList set m_following and are ignored here. Choosing
    // the shift already shown does nothing.
    if (m_following || !m_module)
        return;
    const int id = m_module->idsShiftLocate->fieldByName(QStringLiteral("PK_EMPSHIFTID"))->asInteger();
    if (id == CurrentShiftId())
        return;
    // A shift being edited is saved or dropped before another is shown, or
    // the list goes back to it.
    if (!AskToLeaveUnsaved()) {
        LocateInList(CurrentShiftId());
        return;
    }
    PositionOnShift(id);
}

bool TfrmEditEmpShift::eventFilter(QObject *watched, QEvent *event)
{
    // A click on another shift asks about the shift edited before the list
    // takes the click: answered Cancel, the click is dropped. Asked only
    // once the click had moved the list, the question left the highlight on
    // the shift clicked while the form stayed on the one edited.
    if (watched == grdShifts->viewport()
        && (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick)) {
        const QModelIndex clicked = grdShifts->indexAt(static_cast<QMouseEvent *>(event)->position().toPoint());
        if (clicked.isValid() && clicked.row() != grdShifts->currentIndex().row() && !AskToLeaveUnsaved())
            return true;
    }
    return TVLMForm::eventFilter(watched, event);
}

void TfrmEditEmpShift::LocateInList(int shiftId)
{
    if (!m_module || !m_module->idsShiftLocate->active())
        return;
    m_following = true;
    // A miss reopens the list once, so shifts stored since it was read can be found, then locates
    // again. A second miss leaves the list where the reopen put it.
    if (!m_module->idsShiftLocate->locate(QStringLiteral("PK_EMPSHIFTID"), {shiftId})) {
        m_module->idsShiftLocate->reopen();
        m_module->idsShiftLocate->locate(QStringLiteral("PK_EMPSHIFTID"), {shiftId});
    }
    m_following = false;
}

void TfrmEditEmpShift::PositionOnShift(int shiftId)
{
    if (!m_module)
        return;
    TVLMADODataset *shift = m_module->idsEmpShift;
    if (!shift->active()) {
        shift->WHEREItems().DisableAll(false);
        shift->open();
    }
    // In mode 0 the dataset holds every shift, so a reopen finds a new one. Other modes hold only
    // a narrowed shift, so OpenShift loads the shift by its key.
    if (!shift->locate(m_module->ShiftKeyField(), {shiftId})) {
        // A shift stored since the rows were read.
        if (m_viewMode == 0) {
            shift->reopen();
            shift->locate(m_module->ShiftKeyField(), {shiftId});
        } else {
            m_module->OpenShift(shiftId);
        }
    }
    LocateInList(shiftId);
    UpdateActions();
}

void TfrmEditEmpShift::RefreshList()
{
    if (!m_module || m_viewMode != 0)
        return;
    m_following = true;
    // Callers that know which shift to show call LocateInList after this, since the list ends here
    // on its last row.
    m_module->idsShiftLocate->reopen();
    m_module->idsShiftLocate->last();
    m_following = false;
}

void TfrmEditEmpShift::RunWizard()
{
    // The shifts are read again after the wizard: the one edited goes first.
    if (!m_module || !AskToLeaveUnsaved())
        return;
    // The wizard runs again as long as it is accepted with its repeat flag set. Each accepted run
    // reopens the shift rows and moves to the last one, and notifyScrolled lets the bound editors
    // follow.
    forever
    {
        std::unique_ptr<TfrmEmpShiftWizard> wizard(makeForm<TfrmEmpShiftWizard>(m_module->Db(), this));
        if (execModal(*wizard) != QDialog::Accepted)
            return;
        TVLMADODataset *shift = m_module->idsEmpShift;
        shift->WHEREItems().DisableAll(false);
        shift->reopen(true);
        shift->last();
        shift->notifyScrolled();
        RefreshList();
        if (!wizard->GetRepeat())
            return;
    }
}

void TfrmEditEmpShift::Search()
{
    // Search does nothing while an edit is pending, with no message.
    if (!m_module || HasUnsavedChanges())
        return;
    Database &db = m_module->Db();
    int chosen = 0;
    const DataModuleClass searchModule = [&db] { return std::unique_ptr<TVLMDataModule>(new TdmSearchShift(db)); };
    TfrmGeneralSearch2 *dialog = GetSearchForm();
    dialog->setWindowTitle(tr("ค้นหาประเเภทพนักงาน"));
    // The callback records the chosen row's PK_EMPSHIFTID; chosen stays 0 when nothing was picked,
    // and then the form does not move.
    const bool ok = ExecuteModuleSearch(
        *dialog, searchModule, QStringLiteral("sdSearchShift"),
        [&chosen](const SearchRows &rows, int row, bool &) { chosen = rows.value(row, QStringLiteral("PK_EMPSHIFTID")).toInt(); },
        nullptr, {}, nullptr, {QStringLiteral("PK_EMPSHIFTID")});
    if (ok && chosen > 0)
        PositionOnShift(chosen);
}

void TfrmEditEmpShift::InsertShift()
{
    if (!m_module || !frmDetail)
        return;
    TVLMADODataset *shift = m_module->idsEmpShift;
    const int shown = CurrentShiftId();
    // Scroll events are held while the row is inserted and enabled again on both paths. The
    // exception is rethrown so that reportingErrors shows it.
    shift->disableScrollEvents();
    try {
        idmMain->InsertData(true);
    } catch (...) {
        shift->enableScrollEvents();
        throw;
    }
    shift->enableScrollEvents();
    std::unique_ptr<TfrmEditEmpShiftMaster> dialog(makeForm<TfrmEditEmpShiftMaster>(m_module, this));
    if (execModal(*dialog) == QDialog::Accepted) {
        // The new key is read before RefreshList moves the list to its last row, so the list can
        // then be put back on the new shift.
        const int id = CurrentShiftId();
        RefreshList();
        LocateInList(id);
    } else {
        idmMain->CancelData();
        // The cancelled row leaves the cursor elsewhere: back to the shift
        // the list still shows.
        PositionOnShift(shown);
    }
    dialog.reset();
    // The dialog's editors are gone: show the shift here again.
    pnHeader->Binder->refresh();
    UpdateActions();
}

bool TfrmEditEmpShift::SaveShift()
{
    if (!m_module || !HasUnsavedChanges())
        return false;
    // Shown again as stored, the weekday grid stays on the cell it was on.
    const int column = frmDetail ? frmDetail->grdDays->currentIndex().column() : -1;
    // The guard runs on every return: after a save, after invalid rows and after a database error.
    // It moves only when the current cell has left its column.
    const auto keepColumn = qScopeGuard([this, column] {
        const QModelIndex current = frmDetail ? frmDetail->grdDays->currentIndex() : QModelIndex();
        if (current.isValid() && column >= 0 && current.column() != column)
            frmDetail->grdDays->setCurrentIndex(current.siblingAtColumn(column));
    });
    QString problems;
    try {
        // problems receives the reasons of the invalid weekday rows, as the module words them.
        if (!m_module->ValidateAndSave(&problems)) {
            showError(problems);
            return false;
        }
    } catch (const EChangedMeanwhile &e) {
        // The shift shows as stored; so does the list beside it.
        showError(e.message());
        // After EChangedMeanwhile the rows were shown again as stored, so the list must follow. A
        // plain database error keeps the edit, so nothing is realigned.
        FollowStoredShift();
        return false;
    } catch (const EDatabaseError &e) {
        showError(e.message());
        return false;
    }
    FollowStoredShift();
    return true;
}

void TfrmEditEmpShift::FollowStoredShift()
{
    const int id = CurrentShiftId();
    RefreshList();
    LocateInList(id);
    UpdateActions();
}

void TfrmEditEmpShift::DeleteShift()
{
    const int id = CurrentShiftId();
    // Delete works only in mode 0, on a stored shift (key above 0), with no edit pending.
    if (!m_module || m_viewMode != 0 || id <= 0 || HasUnsavedChanges())
        return;
    const QString name = GetMainDataset()->fieldByName(QStringLiteral("SHIFTNAME"))->asString();
    if (!TfrmConfirmDelete::Confirm(this, QStringLiteral("YES"), tr("กะประเภท ") + name + tr(" (โดยใช้อักษรใหญ่)")))
        return;
    QString error;
    int employees = 0;
    try {
        if (!m_module->DeleteShown(&error, &employees)) {
            // When employees use the shift, the message names the shift and how many employees use
            // it; otherwise the module's reason is shown.
            showError(employees > 0 ? tr("กะประเภท %1 มีพนักงานใช้อยู่ %2 คน ไม่สามารถลบได้").arg(name).arg(employees) : error);
            return;
        }
    } catch (const EChangedMeanwhile &e) {
        showError(e.message());
        FollowStoredShift();
        return;
    }
    // After the delete, the reopened list ends on its last row and the form moves to that shift,
    // or to 0 when the list is empty.
    RefreshList();
    PositionOnShift(m_module->idsShiftLocate->isEmpty()
                        ? 0
                        : m_module->idsShiftLocate->fieldByName(QStringLiteral("PK_EMPSHIFTID"))->asInteger());
}

// The reference delete deletes the current row through the data manager after a yes/no question;
// it does not go through DeleteShown.
void TfrmEditEmpShift::DeleteShiftReference()
{
    if (!m_module || !frmDetail || CurrentShiftId() <= 0)
        return;
    if (!confirmYesNo(tr("คุณต้องการลบตารางอ้างอิงของพนักงานหรือไม่?")))
        return;
    idmMain->DeleteData();
}

void TfrmEditEmpShift::ShowAllShifts()
{
    // The shift is read again afterwards, with what was changed there.
    if (!m_module || !AskToLeaveUnsaved())
        return;
    const int id = CurrentShiftId();
    // A separate live module lives on the stack only while the modal form runs. The form is
    // destroyed before this module so that its editors let go of the module's datasets first.
    TdmEmpShift all(m_module->Db());
    std::unique_ptr<TfrmEditEmpShift> form(makeForm<TfrmEditEmpShift>(this));
    form->SetDataModule(&all);
    form->SetViewMode(0);
    form->PositionOnShift(id);
    execModal(*form);
    form.reset();
    // What was changed there shows here.
    if (id > 0)
        m_module->OpenShift(id);
}
