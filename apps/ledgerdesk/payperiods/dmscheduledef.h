#pragma once
// The pay-period types (HR_PAYRLMSCHTYPE) for the type windows, and the
// pay periods of one type and year (HR_PAYRLMSCHEDULE) for the period
// editor.
#include "ui/forms/vlmdatamodule.h"

#include "ui/forms/fieldgridmodel.h"

#include "dataset/connection/database.h"
#include "timeobject/rows/datarow.h"

class TVLMADODataset;
class TVLMDataManager;
class QTableView;
class TVLMScheduleTypeItem;

class TdmScheduleDef : public TVLMDataModule {
    Q_OBJECT
public:
    explicit TdmScheduleDef(kronivo::Database &db, QObject *parent = nullptr);
    kronivo::Database &Db() const { return m_db; }

    TVLMADODataset *idsScheduleType;
    TVLMDataManager *idmScheduleType;

    // The type of the current row: the rule items of its kind, or (for the
    // editor, where the kind may change) always all four; *asRead gets the
    // row as read.
    bool LoadCurrentType(TVLMScheduleTypeItem &type, bool allRuleItems = false, kronivo::MemoryRow *asRead = nullptr) const;
    // Moves the list to the type.
    bool LocateScheduleType(int typeId);

private:
    kronivo::Database &m_db;
};

namespace ledgerdesk {
// The columns of a list of types: name and description, in the language shown.
QList<kronivo::GridColumn> ScheduleTypeColumns();
// The module's types in the grid (opened when closed), read-only.
void ShowScheduleTypes(TdmScheduleDef &module, kronivo::FieldGridModel &model, QTableView *grid);
} // namespace ledgerdesk

class TdmPaySchedule : public TVLMDataModule {
    Q_OBJECT
public:
    explicit TdmPaySchedule(kronivo::Database &db, QObject *parent = nullptr);
    kronivo::Database &Db() const { return m_db; }

    TVLMADODataset *idsPaySchedule;
    TVLMDataManager *idmPaySchedule;

    // The periods of the type (0: none) and year.
    void OpenPeriods(int typeId, int year);

private:
    kronivo::Database &m_db;
};
