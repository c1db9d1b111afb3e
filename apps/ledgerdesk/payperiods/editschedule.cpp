/*
 * Two forms edit the pay periods of one type and year. TfrmEditSchedule chooses the type and year
 * with two combo boxes and embeds TfrmEditScheduleDetail, whose grid edits the rows of
 * TdmPaySchedule. The detail form sends the base form's update and delete actions to SavePeriod
 * and DeletePeriod instead. These write through UpdatePaySchedule and DeletePaySchedules, checking
 * against the row as it was read, and report each refusal. After a save or a ChangedMeanwhile
 * refusal, ShowStored reloads the grid and returns it to the period. Changing the type or year, or
 * closing the window, first asks the detail form about unsaved edits; a refusal puts the combos
 * back.
 */
#include "ledgerdesk/payperiods/editschedule.h"
#include "ledgerdesk/payperiods/dmscheduledef.h"
#include "ledgerdesk/payperiods/periodrefusal.h"
#include "ledgerdesk/today.h"

#include "ui/forms/fieldgridmodel.h"
#include "ui/prompts/promptservice.h"

#include "dataset/binding/datamanager.h"
#include "dataset/filtering/vlmadodataset.h"
#include "dataset/rows/databaseerror.h"
#include "timebill/stores/payschedulestore.h"
#include "timeobject/rows/datasetrow.h"

#include <QtCore/QDate>
#include <QtCore/QScopedValueRollback>
#include <QtCore/QSignalBlocker>
#include <QtGui/QAction>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QTableView>
#include <QtWidgets/QToolBar>
#include <QtWidgets/QVBoxLayout>

using namespace kronivo;

namespace {
// These bounds fill cbYear with every year from 2000 to 2500, 501 entries in all.
constexpr int kFirstEditableYear = 2000;
constexpr int kLastEditableYear = 2500;
} // namespace

TfrmEditScheduleDetail::TfrmEditScheduleDetail(TdmPaySchedule *module, QWidget *parent)
    : TVLMForm(parent, module)
    , grdPeriods(new QTableView)
    , mdlPeriods(new FieldGridModel(this))
    , m_module(module)
{
    auto *layout = new QVBoxLayout(ClientArea());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(grdPeriods);
    setListGridStyle(grdPeriods);
    grdPeriods->setSelectionBehavior(QAbstractItemView::SelectItems); // cells are edited
    SetDataset(module->idsPaySchedule);
    actDMInsert->setVisible(false);
    mdlPeriods->setColumns({GridColumn{QStringLiteral("ScheduleNo"), QString(), GridColumn::Number},
                            GridColumn{QStringLiteral("YearOf"), QString(), GridColumn::Number},
                            GridColumn{QStringLiteral("MonthOf"), QString(), GridColumn::Number},
                            GridColumn{QStringLiteral("BeginDate"), QString(), GridColumn::Date},
                            GridColumn{QStringLiteral("EndDate"), QString(), GridColumn::Date},
                            GridColumn{QStringLiteral("PaymentDate"), QString(), GridColumn::Date}});
    mdlPeriods->setDataManager(idmMain);
    mdlPeriods->setDataSet(module->idsPaySchedule);
    mdlPeriods->bindView(grdPeriods);
    // A period is stored on its own: its changes are asked about before another row.
    mdlPeriods->setBeforeRowChange([this] { return AskToLeaveUnsaved(); });
    // The base form's own handlers are disconnected first, so a click runs only SavePeriod or
    // DeletePeriod and never both.
    for (QAction *own : {actDMUpdate, actDMDelete})
        disconnect(own, &QAction::triggered, nullptr, nullptr);
    connect(actDMUpdate, &QAction::triggered, this, &TfrmEditScheduleDetail::SavePeriod);
    connect(actDMDelete, &QAction::triggered, this, &TfrmEditScheduleDetail::DeletePeriod);
}

TfrmEditScheduleDetail::~TfrmEditScheduleDetail()
{
    // Detaches the model, so it holds no pointer to the module's dataset once this form is gone.
    mdlPeriods->setDataSet(nullptr);
}

void TfrmEditScheduleDetail::Translate()
{
    TVLMForm::Translate();
    SetCaptionText(tr("รายการงวดในปี"));
    // Captions are assigned by position, which relies on the six columns set in the constructor,
    // in the same order.
    QList<GridColumn> columns = mdlPeriods->columns();
    const QStringList captions = {tr("งวดที่"), tr("ปี"), tr("เดือน"), tr("เริ่มงวด"), tr("สิ้นงวด"), tr("วันจ่าย")};
    for (int i = 0; i < columns.size(); ++i)
        columns[i].caption = captions[i];
    mdlPeriods->setColumns(columns);
}

bool TfrmEditScheduleDetail::SavePeriod()
{
    TVLMADODataset *periods = m_module->idsPaySchedule;
    // There is nothing to store when the dataset is closed, empty, or just browsing with no edit
    // in progress.
    if (!periods->active() || periods->isEmpty() || periods->masterState() == msBrowsing)
        return false;
    // The row is taken as read before the edited values are loaded. UpdatePaySchedule checks
    // against it, which is how ChangedMeanwhile is found.
    const MemoryRow asRead = rowAsRead(*periods, periods->recNo() - 1);
    TVLMPayScheduleItem period;
    period.LoadFromDataset(DataSetRow(periods));
    PayScheduleProblem problem;
    if (!UpdatePaySchedule(m_module->Db(), asRead, period, &problem)) {
        switch (problem.kind) {
        case PayScheduleProblem::EndBeforeBegin: showError(tr("วันสิ้นงวดต้องไม่อยู่ก่อนวันเริ่มงวด")); break;
        case PayScheduleProblem::Overlap:
            showError(tr("ช่วงวันที่ของงวดซ้ำกับงวดที่ %1 ของปี %2").arg(problem.period.ScheduleNo).arg(problem.period.YearOf));
            break;
        case PayScheduleProblem::ChangedMeanwhile: RefusedAsChanged(problem.period); break;
        default: showError(problem.error); break;
        }
        return false;
    }
    // Reloads so the grid shows the stored values and stays on the saved period.
    ShowStored(period.PK_PayRLMScheduleID);
    return true;
}

bool TfrmEditScheduleDetail::HasUnsavedChanges() const
{
    // While ShowStored cancels and reopens, m_showingStored is true, so those steps never count as
    // unsaved edits. An empty dataset never has any either.
    return !m_showingStored && TVLMForm::HasUnsavedChanges() && !m_module->idsPaySchedule->isEmpty();
}

void TfrmEditScheduleDetail::DeletePeriod()
{
    TVLMADODataset *periods = m_module->idsPaySchedule;
    // Deleting is refused while a row is being edited, as well as on a closed or empty dataset.
    if (!periods->active() || periods->isEmpty() || periods->masterState() != msBrowsing)
        return;
    if (!confirmYesNo(tr("คุณต้องการลบงวดนี้หรือไม่?")))
        return;
    PayScheduleProblem problem;
    // Only the current row is passed. On an InUse refusal, the counts shown come from the first
    // use returned.
    if (!DeletePaySchedules(m_module->Db(), {rowAsRead(*periods, periods->recNo() - 1)}, &problem)) {
        if (problem.kind == PayScheduleProblem::InUse && !problem.uses.empty())
            showError(tr("ไม่สามารถลบงวดได้ เนื่องจากมีบัตรลงเวลา %1 รายการ สรุป %2 รายการ และตารางอ้างอิง %3 รายการที่อ้างถึงงวดนี้")
                          .arg(problem.uses.front().TimeCards)
                          .arg(problem.uses.front().Summaries)
                          .arg(problem.uses.front().ShiftCopies));
        else if (problem.kind == PayScheduleProblem::ChangedMeanwhile)
            RefusedAsChanged(problem.period);
        else
            showError(problem.error);
        return;
    }
    // Reopening drops the deleted row from the grid.
    periods->reopen();
}

void TfrmEditScheduleDetail::RefusedAsChanged(const PayScheduleRecord &asRead)
{
    QString typeName;
    // Types are matched by id. With no match, the name stays empty; with several, the last one
    // wins.
    for (const auto &[id, name] : LoadScheduleTypeNames(m_module->Db()))
        if (id == asRead.PaymentSchTypeID)
            typeName = name;
    ledgerdesk::ShowChangedMeanwhile(kPayScheduleTable, ledgerdesk::PeriodRecordName(typeName, asRead));
    // Reloads so the grid shows the values now stored in place of the refused edit.
    ShowStored(asRead.ScheduleID);
}

void TfrmEditScheduleDetail::ShowStored(int periodId)
{
    TVLMADODataset *periods = m_module->idsPaySchedule;
    // The row is remembered for when the period is gone. For example, if row 5 of 5 was deleted
    // meanwhile, the reopened dataset holds 4 rows and the grid goes to min(5, 4) = 4.
    const int row = periods->recNo();
    const QScopedValueRollback showingStored(m_showingStored, true);
    // Pending edits are discarded before reopening, so the reload is not held up by a row still in
    // edit.
    if (periods->state() != TDataSetState::dsBrowse)
        periods->cancel();
    idmMain->CancelData();
    periods->reopen();
    // A period deleted meanwhile leaves the grid where it was.
    if (!periods->locate(QStringLiteral("PK_PayRLMScheduleID"), {periodId}) && !periods->isEmpty())
        periods->setRecNo(std::min(row, periods->recordCount()));
}

TfrmEditSchedule::TfrmEditSchedule(TdmPaySchedule *module, QWidget *parent)
    : TVLMForm(parent, module)
    , lblType(new QLabel)
    , cbSchType(new QComboBox)
    , lblYear(new QLabel)
    , cbYear(new QComboBox)
    , frmDetail(makeForm<TfrmEditScheduleDetail>(module))
    , m_module(module)
{
    // The toolbar and state label are hidden because the embedded detail form brings its own.
    tbMain->hide();
    lblDatasetState->hide(); // the window has no rows of its own
    auto *layout = new QVBoxLayout(ClientArea());
    auto *choices = new QHBoxLayout;
    choices->addWidget(lblType);
    choices->addWidget(cbSchType, 1);
    choices->addWidget(lblYear);
    choices->addWidget(cbYear);
    layout->addLayout(choices);
    // Qt::Widget makes the detail form a plain child of the client area rather than a separate
    // window.
    frmDetail->setParent(ClientArea(), Qt::Widget);
    layout->addWidget(frmDetail, 1);
    // The types, as the second type module lists them.
    for (const auto &[id, name] : kronivo::LoadScheduleTypeNames(module->Db()))
        cbSchType->addItem(name, id);
    // No type is chosen at first, so the first Reopen opens with type 0.
    cbSchType->setCurrentIndex(-1);
    for (int year = kFirstEditableYear; year <= kLastEditableYear; ++year)
        cbYear->addItem(QString::number(year), year);
    // The current year is chosen if it lies in 2000 to 2500. Otherwise findData gives -1, no year
    // is chosen, and Reopen falls back to today's year.
    cbYear->setCurrentIndex(cbYear->findData(ledgerdesk::Today().year()));
    // Unsaved edits are asked about through frmDetail instead, in CloseQuery and Reopen.
    SetCheckUnsaved(false);
    connect(cbSchType, &QComboBox::currentIndexChanged, this, &TfrmEditSchedule::Reopen);
    connect(cbYear, &QComboBox::currentIndexChanged, this, &TfrmEditSchedule::Reopen);
    // Called directly for the first load, because the indexes set above were set before the
    // signals were connected.
    Reopen();
    resize(640, 420);
}

TfrmEditSchedule::~TfrmEditSchedule()
{
    // The detail form is deleted here, before the base class destructors run.
    delete frmDetail;
}

void TfrmEditSchedule::Translate()
{
    TVLMForm::Translate();
    setWindowTitle(tr("แก้ไขงวด"));
    SetCaptionText(tr("แก้ไขงวด"));
    lblType->setText(tr("ประเภทงวด"));
    lblYear->setText(tr("ปี ค.ศ."));
}

void TfrmEditSchedule::SetScheduleType(int typeId)
{
    // An id not in the list gives -1 and clears the choice. Either change emits
    // currentIndexChanged, which runs Reopen.
    cbSchType->setCurrentIndex(cbSchType->findData(typeId));
}

void TfrmEditSchedule::SetYear(int year)
{
    cbYear->setCurrentIndex(cbYear->findData(year));
}

bool TfrmEditSchedule::CloseQuery()
{
    // The base check runs first; only if it passes is the detail form asked about its edits.
    return TVLMForm::CloseQuery() && frmDetail->AskToLeaveUnsaved();
}

void TfrmEditSchedule::Reopen()
{
    // When the user keeps the edits, the combos go back to the indexes last shown. Their signals
    // are blocked so this does not run Reopen again.
    if (!frmDetail->AskToLeaveUnsaved()) {
        const QSignalBlocker type(cbSchType), year(cbYear);
        cbSchType->setCurrentIndex(m_shownType);
        cbYear->setCurrentIndex(m_shownYear);
        return;
    }
    // These indexes are what a later refusal restores.
    m_shownType = cbSchType->currentIndex();
    m_shownYear = cbYear->currentIndex();
    // With no type chosen, 0 is passed; with no year chosen, today's year is used.
    const int type = cbSchType->currentIndex() < 0 ? 0 : cbSchType->currentData().toInt();
    const int year = cbYear->currentIndex() < 0 ? ledgerdesk::Today().year() : cbYear->currentData().toInt();
    m_module->OpenPeriods(type, year);
}
