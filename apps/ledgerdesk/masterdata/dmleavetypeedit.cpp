/*
 * Holds the leave-type dataset and writes its current row through the leave-type writer rather
 * than the dataset's own post: the row is copied twice, as read and as edited, and the outcome
 * decides whether the rows are read again and where the cursor lands.
 */
#include "ledgerdesk/masterdata/dmleavetypeedit.h"

#include "dataset/binding/datamanager.h"
#include "dataset/filtering/vlmadodataset.h"
#include "dataset/rows/changedmeanwhile.h"
#include "timeobject/rows/datasetrow.h"
#include "timeobject/stores/leavestore.h"

using namespace kronivo;

namespace {
const QString kLeaveTypeKey = QStringLiteral("PK_EmpLeaveTypeID");
} // namespace

TDMLeaveTypeEdit::TDMLeaveTypeEdit(Database &db, QObject *parent)
    : TVLMDataModule(parent)
    , m_db(db)
{
    adsLeaveTypeEdit = AdoptDataset(std::make_unique<TVLMADODataset>(db.sql()));
    adsLeaveTypeEdit->name = QStringLiteral("adsLeaveTypeEdit");
    adsLeaveTypeEdit->setCommandText(LeaveTypesByKeyQuery());
    adsLeaveTypeEdit->setUpdateTable(kLeaveTypeTable);
    // A new type defaults to the ltLeave kind until the operator picks another.
    adsLeaveTypeEdit->onNewRecord = [](TDataSet &row) { row.fieldByName(QStringLiteral("SpecialFlag"))->setAsInteger(ltLeave); };
    idmLeaveTypeEdit = new TVLMDataManager(this);
    idmLeaveTypeEdit->setDataset(adsLeaveTypeEdit);
    SetMasterDataset(adsLeaveTypeEdit);
}

RowStore::AsRead TDMLeaveTypeEdit::SaveCurrent(QString *error)
{
    TVLMADODataset &rows = *adsLeaveTypeEdit;
    if (!rows.active() || rows.isEmpty())
        return RowStore::AsRead::Written;
    rows.checkBrowseMode();
    const MemoryRow read = CopyDataSetRow(rows, -1, RowValues::AsRead);
    MemoryRow type = CopyDataSetRow(rows, -1);
    // A key of zero, below zero or missing (read as 0) marks a row not yet stored.
    if (readInteger(type, kLeaveTypeKey, 0) <= 0) {
        // A new type is stored as the leave types read it back: what was
        // left empty takes the type's defaults.
        TVLMLeaveTypeItem item;
        item.LoadFromDataset(type);
        type = RowStore(m_db).blankRow(kLeaveTypeTable);
        item.SaveToDataset(type);
    }
    const RowStore::AsRead outcome = SaveLeaveType(m_db, read, type, error);
    switch (outcome) {
    // Failed reloads nothing, so the edit stays for another try.
    case RowStore::AsRead::Failed: break;
    case RowStore::AsRead::Written: ShowStored(readInteger(type, kLeaveTypeKey)); break;
    // The writer's text is replaced by the one naming the type, and the rows are read again on the
    // key as read; a type deleted meanwhile is no longer found.
    case RowStore::AsRead::ChangedMeanwhile:
        if (error)
            *error = ChangedMeanwhileText(read);
        ShowStored(readInteger(read, kLeaveTypeKey));
        break;
    }
    return outcome;
}

RowStore::AsRead TDMLeaveTypeEdit::DeleteCurrent(QString *error)
{
    TVLMADODataset &rows = *adsLeaveTypeEdit;
    // With no row, or while an edit or insert is pending, nothing is deleted and Written is
    // answered.
    if (!rows.active() || rows.isEmpty() || rows.masterState() != msBrowsing)
        return RowStore::AsRead::Written;
    const MemoryRow read = CopyDataSetRow(rows, -1, RowValues::AsRead);
    const RowStore::AsRead outcome = DeleteLeaveType(m_db, read, error);
    if (outcome == RowStore::AsRead::Failed)
        return outcome;
    if (outcome == RowStore::AsRead::ChangedMeanwhile && error)
        *error = ChangedMeanwhileText(read);
    // Deleted, the cursor goes to the row after it, as a delete leaves it.
    const int next = rows.recNo() < rows.recordCount() ? rows.recNo() : rows.recNo() - 2;
    ShowStored(outcome == RowStore::AsRead::Written && next >= 0 ? rows.valueAt(next, rows.fieldByName(kLeaveTypeKey)->index())
                                                                 : QVariant(readInteger(read, kLeaveTypeKey)));
    return outcome;
}

QString TDMLeaveTypeEdit::ChangedMeanwhileText(const DataRow &read)
{
    // Trimmed again after the join, so an empty code or name leaves no stray space: code A1 with
    // no name gives A1.
    const QString record = QStringList{readText(read, QStringLiteral("LeaveCode")).trimmed(),
                                       readText(read, QStringLiteral("LeaveName")).trimmed()}
                               .join(u' ')
                               .trimmed();
    return EChangedMeanwhile(kLeaveTypeTable, record).message();
}

void TDMLeaveTypeEdit::ShowStored(const QVariant &key)
{
    TVLMADODataset &rows = *adsLeaveTypeEdit;
    // Both the dataset's edit and the manager's state are dropped before the reopen; a key no
    // longer stored leaves the cursor where the reopen put it.
    if (rows.state() == TDataSetState::dsEdit || rows.state() == TDataSetState::dsInsert)
        rows.cancel();
    idmLeaveTypeEdit->CancelData();
    rows.reopen();
    rows.locate(kLeaveTypeKey, {key});
}
