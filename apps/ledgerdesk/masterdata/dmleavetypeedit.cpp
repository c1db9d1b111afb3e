#include "ledgerdesk/masterdata/dmleavetypeedit.h"

#include "dataset/binding/datamanager.h"
#include "dataset/filtering/vlmadodataset.h"
#include "dataset/rows/databaseerror.h"
#include "timeobject/rows/datasetrow.h"
#include "timeobject/stores/leavestore.h"
#include "zu/objects/zufail.h"

TDMLeaveTypeEdit::TDMLeaveTypeEdit(kronivo::Database &db, QObject *parent)
    : TVLMDataModule(parent)
    , m_db(db)
{
    adsLeaveTypeEdit = AdoptDataset(std::make_unique<TVLMADODataset>(db.sql()));
    adsLeaveTypeEdit->name = QStringLiteral("adsLeaveTypeEdit");
    adsLeaveTypeEdit->setCommandText(kronivo::LeaveTypesByKeyQuery());
    adsLeaveTypeEdit->setUpdateTable(kronivo::kLeaveTypeTable);
    adsLeaveTypeEdit->onNewRecord = [](TDataSet &row) {
        row.fieldByName(QStringLiteral("SpecialFlag"))->setAsInteger(kronivo::ltLeave);
    };
    idmLeaveTypeEdit = new TVLMDataManager(this);
    idmLeaveTypeEdit->setDataset(adsLeaveTypeEdit);
    SetMasterDataset(adsLeaveTypeEdit);
}

bool TDMLeaveTypeEdit::SaveCurrent(QString *error)
{
    TVLMADODataset &rows = *adsLeaveTypeEdit;
    if (!rows.active() || rows.isEmpty())
        return true;
    TVLMLeaveTypeItem type;
    type.LoadFromDataset(kronivo::DataSetRow(&rows));
    if (type.PK_EMPLeaveTypeID > 0) {
        // A stored type is written by the dataset, which writes it only while
        // the row still holds what this desk read: a type another desk
        // changed meanwhile is refused, and the stored rows are shown.
        try {
            idmLeaveTypeEdit->UpdateData();
        } catch (const EDatabaseError &e) {
            return zu::fail(error, e.message());
        }
        return true;
    }
    if (!kronivo::SaveLeaveType(m_db, type, error))
        return false;
    // What was buffered is now stored: read the table again.
    if (rows.state() == TDataSetState::dsEdit || rows.state() == TDataSetState::dsInsert)
        rows.cancel();
    idmLeaveTypeEdit->CancelData();
    rows.reopen();
    rows.locate(QStringLiteral("PK_EmpLeaveTypeID"), {type.PK_EMPLeaveTypeID});
    return true;
}
