/*
 * Binds five shared lookup datasets to one connection, gives each a statement, an update table
 * where one is set and a name, and opens them all in the constructor. refresh reopens a dataset
 * and moves back to the row it was on, identifying that row by its auto-increment columns.
 */
#include "timebill/stores/dmglobalds.h"

#include "timebill/stores/payschedulestore.h"
#include "timebill/stores/shiftstore.h"

TDMGlobalDS::TDMGlobalDS(const QSqlDatabase &connection, const kronivo::SchemaCatalogue *catalogue)
    : adsProvince(connection, catalogue)
    , adsSchType(connection, catalogue)
    , adsSchedule(connection, catalogue)
    , adsCompanyDomain(connection, catalogue)
    , adsShiftType(connection, catalogue)
{
    adsProvince.setCommandText(QStringLiteral("select * from GB_PROVINCE ORDER BY ProvinceName"));
    adsProvince.setUpdateTable(QStringLiteral("GB_PROVINCE"));
    adsSchType.setCommandText(kronivo::AllScheduleTypesQuery());
    adsSchType.setUpdateTable(kronivo::kScheduleTypeTable);
    adsSchedule.setCommandText(kronivo::AllPaySchedulesQuery());
    adsSchedule.setUpdateTable(kronivo::kPayScheduleTable);
    adsCompanyDomain.setCommandText(QStringLiteral("HR_COMPANYDOMAIN"));
    adsShiftType.setCommandText(kronivo::kLiveShiftTable); // the whole table
    adsProvince.name = QStringLiteral("adsProvince");
    adsSchType.name = QStringLiteral("adsSchType");
    adsSchedule.name = QStringLiteral("adsSchedule");
    adsCompanyDomain.name = QStringLiteral("adsCompanyDomain");
    adsShiftType.name = QStringLiteral("adsShiftType");
    for (TVLMADODataset *ds : all())
        ds->open();
}

void TDMGlobalDS::refresh()
{
    for (TVLMADODataset *ds : all())
        refresh(*ds);
}

void TDMGlobalDS::refresh(TVLMADODataset &dataset)
{
    QVariantList key;
    QStringList keyNames;
    // Only an open, non-empty dataset has a current row whose auto-increment values can be saved;
    // a closed or empty one is just reopened.
    if (dataset.active() && !dataset.isEmpty())
        for (int i = 0; i < dataset.fieldCount(); ++i)
            if (dataset.field(i)->autoIncrement()) {
                keyNames << dataset.field(i)->fieldName();
                key << dataset.field(i)->value();
            }
    dataset.close();
    dataset.open();
    // With no auto-increment column the reopened dataset stays wherever open leaves it; several
    // key columns are joined with ';' for locate.
    if (!keyNames.isEmpty())
        dataset.locate(keyNames.join(u';'), key);
}
