/*
 * Two data modules, each over one ADO dataset that it registers as master, with a TVLMDataManager
 * bound to it. TdmScheduleDef reads the pay-period types, gives new rows default values, copies
 * the current row into a TVLMScheduleTypeItem and finds a type by its key. TdmPaySchedule reads
 * periods filtered by two WHERE items, and OpenPeriods sets both before each open. The functions
 * in ledgerdesk show a TdmScheduleDef's types read-only in a grid.
 */
#include "ledgerdesk/payperiods/dmscheduledef.h"

#include <QtCore/QCoreApplication>
#include <QtWidgets/QTableView>

#include "dataset/binding/datamanager.h"
#include "dataset/filtering/vlmadodataset.h"
#include "timebill/payperiods/scheduletype.h"
#include "timebill/stores/payschedulestore.h"
#include "timeobject/rows/datasetrow.h"

TdmScheduleDef::TdmScheduleDef(kronivo::Database &db, QObject *parent)
    : TVLMDataModule(parent)
    , m_db(db)
{
    idsScheduleType = AdoptDataset(std::make_unique<TVLMADODataset>(db.sql()));
    idsScheduleType->name = QStringLiteral("idsScheduleType");
    idsScheduleType->setCommandText(kronivo::ScheduleTypesQuery());
    idsScheduleType->setUpdateTable(kronivo::kScheduleTypeTable);
    // Runs for each new row: SchType starts at 0 and SchSpecDateType at 1.
    idsScheduleType->onNewRecord = [](TDataSet &row) {
        row.fieldByName(QStringLiteral("SchType"))->setAsInteger(0);
        row.fieldByName(QStringLiteral("SchSpecDateType"))->setAsInteger(1);
    };
    // Parented to the module, so Qt deletes it with the module.
    idmScheduleType = new TVLMDataManager(this);
    idmScheduleType->setDataset(idsScheduleType);
    SetMasterDataset(idsScheduleType);
}

bool TdmScheduleDef::LoadCurrentType(TVLMScheduleTypeItem &type, bool allRuleItems, kronivo::MemoryRow *asRead) const
{
    // The reset comes first, so a false return leaves a default type rather than what the caller
    // passed in.
    type = TVLMScheduleTypeItem();
    if (!idsScheduleType->active() || idsScheduleType->isEmpty())
        return false;
    type.LoadFromDataset(kronivo::DataSetRow(idsScheduleType));
    if (asRead)
        *asRead = kronivo::rowAsRead(*idsScheduleType, idsScheduleType->recNo() - 1);
    // Pads the rules up to kMaxRules. Each added rule copies the type's SchSpecDateType into both
    // its pay-day and end-day DefType. For example, with kMaxRules at 4 and one rule read, three
    // rules are added.
    while (allRuleItems && type.Rules().Count() < TVLMScheduleTypeItem::kMaxRules) {
        TVLMSchDayDefItem &added = type.Rules().Add();
        added.GetPayDayDef().DefType = quint8(type.SchSpecDateType);
        added.GetEndDayDef().DefType = quint8(type.SchSpecDateType);
    }
    return true;
}

bool TdmScheduleDef::LocateScheduleType(int typeId)
{
    // locate needs an open dataset, so the dataset is opened here on first use.
    if (!idsScheduleType->active())
        idsScheduleType->open();
    // Returns false when no row has this PK_SCHTypeID.
    return idsScheduleType->locate(QStringLiteral("PK_SCHTypeID"), {typeId});
}

namespace ledgerdesk {
QList<kronivo::GridColumn> ScheduleTypeColumns()
{
    // The captions are translated at each call, so calling again after a language change gives
    // captions in the new language.
    return {kronivo::GridColumn(QStringLiteral("SchTypeName"), QCoreApplication::translate("TdmScheduleDef", "ประเภทงวด"),
                                kronivo::GridColumn::Text, true),
            kronivo::GridColumn(QStringLiteral("SchTypeDesc"), QCoreApplication::translate("TdmScheduleDef", "รายละเอียด"),
                                kronivo::GridColumn::Text, true)};
}
void ShowScheduleTypes(TdmScheduleDef &module, kronivo::FieldGridModel &model, QTableView *grid)
{
    kronivo::setListGridStyle(grid);
    // The dataset is opened before the model is bound, so the grid has rows to show right away.
    if (!module.idsScheduleType->active())
        module.idsScheduleType->open();
    model.setColumns(ScheduleTypeColumns());
    model.setReadOnly(true);
    model.setDataSet(module.idsScheduleType);
    model.bindView(grid);
}
} // namespace ledgerdesk

TdmPaySchedule::TdmPaySchedule(kronivo::Database &db, QObject *parent)
    : TVLMDataModule(parent)
    , m_db(db)
{
    idsPaySchedule = AdoptDataset(std::make_unique<TVLMADODataset>(db.sql()));
    idsPaySchedule->name = QStringLiteral("idsPaySchedule");
    idsPaySchedule->setCommandText(kronivo::PaySchedulesByPaymentDateQuery());
    idsPaySchedule->setUpdateTable(kronivo::kPayScheduleTable);
    // The item is named ScheduleTypeID but filters on the field PaymentSchTypeID. Both items start
    // with no value.
    idsPaySchedule->WHEREItems()
        .AddItem(QStringLiteral("ScheduleTypeID"), QVariant())
        .SetFieldName(QStringLiteral("PaymentSchTypeID"));
    idsPaySchedule->WHEREItems().AddItem(QStringLiteral("YearOf"), QVariant());
    idsPaySchedule->WHEREItems().DisableAll(false);
    idmPaySchedule = new TVLMDataManager(this);
    idmPaySchedule->setDataset(idsPaySchedule);
    SetMasterDataset(idsPaySchedule);
}

void TdmPaySchedule::OpenPeriods(int typeId, int year)
{
    // The dataset is closed before the WHERE values change. The open that follows queries with the
    // new values.
    idsPaySchedule->close();
    idsPaySchedule->WHEREItems().DisableAll(false);
    // Names and values pair up by position: typeId goes to ScheduleTypeID, year to YearOf.
    idsPaySchedule->WHEREItems().SetValues({QStringLiteral("ScheduleTypeID"), QStringLiteral("YearOf")}, {typeId, year}, true);
    idsPaySchedule->open();
}
