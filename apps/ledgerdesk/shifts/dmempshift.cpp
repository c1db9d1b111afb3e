#include "ledgerdesk/shifts/dmempshift.h"
#include "ledgerdesk/shifts/periodcopywrites.h"

#include "dataset/binding/datamanager.h"
#include "dataset/filtering/vlmadodataset.h"
#include "timebill/stores/shiftstore.h"
#include "timeobject/rows/datasetrow.h"
#include <QtCore/QCoreApplication>

#include <QtCore/QCoreApplication>

using namespace kronivo;

namespace {

struct TableNames {
    QString shift, shiftKey, days, dayLink;
};

TableNames tableNames(TdmEmpShift::Tables tables)
{
    if (tables == TdmEmpShift::Tables::PeriodCopy)
        return {kronivo::kPeriodShiftTable, QStringLiteral("PK_EMPSHIFTREFMSID"), kronivo::kPeriodShiftDayTable,
                QStringLiteral("EmpShiftRefMSID")};
    return {kronivo::kLiveShiftTable, QStringLiteral("PK_EMPSHIFTID"), kronivo::kLiveShiftDayTable, QStringLiteral("EMPSHIFTID")};
}

// Every field of the dataset's current row, or of row `row`.
MemoryRow copyRow(const TDataSet &dataSet, int row)
{
    DataSetRow types(const_cast<TDataSet *>(&dataSet));
    MemoryRow copy;
    for (int i = 0; i < dataSet.fieldCount(); ++i) {
        const TField *field = dataSet.field(i);
        const QVariant value = row < 0 || row == dataSet.recNo() - 1 ? field->value() : dataSet.valueAt(row, i);
        copy.set(field->fieldName(), types.columnType(i), value);
    }
    return copy;
}

} // namespace

TdmEmpShift::TdmEmpShift(Database &db, Tables tables, QObject *parent)
    : TVLMDataModule(parent)
    , m_db(db)
    , m_tables(tables)
{
    const TableNames names = tableNames(tables);
    idsEmpShift = AdoptDataset(std::make_unique<TVLMADODataset>(db.sql()));
    idsEmpShift->name = QStringLiteral("idsEmpShift");
    idsEmpShift->setCommandText(kronivo::ShiftWindowShiftsQuery(tables == Tables::PeriodCopy));
    idsEmpShift->setUpdateTable(names.shift);
    if (tables == Tables::PeriodCopy) {
        idsEmpShift->WHEREItems().AddItem(QStringLiteral("EmpID"), QVariant()).SetEnabled(false);
        idsEmpShift->WHEREItems().AddItem(QStringLiteral("ScheduleID"), QVariant()).SetEnabled(false);
    } else {
        TWHEREItem &key = idsEmpShift->WHEREItems().AddItem(QStringLiteral("EMPSHIFTID"), QVariant());
        key.SetFieldName(names.shiftKey);
        key.SetEnabled(false);
    }
    idmEmpShift = new TVLMDataManager(this);
    idmEmpShift->setDataset(idsEmpShift);
    SetMasterDataset(idsEmpShift);

    idsEmpShiftDetail = AdoptDataset(std::make_unique<TVLMADODataset>(db.sql()));
    idsEmpShiftDetail->name = QStringLiteral("idsEmpShiftDetail");
    idsEmpShiftDetail->setCommandText(kronivo::ShiftWindowDaysQuery(tables == Tables::PeriodCopy));
    idsEmpShiftDetail->setUpdateTable(names.days);
    idsEmpShiftDetail->LinkMode = lmDetail;
    TWHEREItem &link = idsEmpShiftDetail->WHEREItems().AddItem(QStringLiteral("EmpShiftID"), QVariant());
    link.SetFieldName(names.dayLink);
    idsEmpShiftDetail->setDMLink(TVLMDetailLink{true, idmEmpShift, {{names.shiftKey, QStringLiteral("EmpShiftID")}}, false});
    idmEmpShiftDetail = new TVLMDataManager(this);
    idmEmpShiftDetail->setDataset(idsEmpShiftDetail);
    if (tables == Tables::PeriodCopy) {
        // The copies have a writer of their own; the datasets show and edit them.
        idsEmpShift->storeWrites = WritePeriodShiftHeaderChanges;
        idsEmpShiftDetail->storeWrites = WritePeriodShiftDayChanges;
    }

    idsShiftLocate = AdoptDataset(std::make_unique<TVLMADODataset>(db.sql()));
    idsShiftLocate->name = QStringLiteral("idsShiftLocate");
    idsShiftLocate->setCommandText(kronivo::ShiftsQuery());
    idsShiftLocate->setUpdateTable(kronivo::kLiveShiftTable);
    idsShiftLocate->WHEREItems().AddItem(QStringLiteral("ShiftID"), QVariant()).SetEnabled(false);
    idsShiftLocate->WHEREItems().ItemByName(QStringLiteral("ShiftID")).SetFieldName(QStringLiteral("PK_EMPSHIFTID"));

    idsEmpShift->afterScroll = [this](TDataSet &) { m_reload = true; };
    idsEmpShift->afterInsertEx = [this](TVLMADODataset &shift) { AddWeekdayRows(shift); };
}

TdmEmpShift::~TdmEmpShift() = default;

QString TdmEmpShift::ShiftKeyField() const
{
    return tableNames(m_tables).shiftKey;
}

QList<QPair<int, QString>> TdmEmpShift::DayNameItems()
{
    return {{1, QCoreApplication::translate("TdmEmpShift", "วันจันทร์")}, {2, QCoreApplication::translate("TdmEmpShift", "วันอังคาร")},
            {3, QCoreApplication::translate("TdmEmpShift", "วันพุทธ")},  {4, QCoreApplication::translate("TdmEmpShift", "วันพฤหัส")},
            {5, QCoreApplication::translate("TdmEmpShift", "วันศุกร์")},  {6, QCoreApplication::translate("TdmEmpShift", "วันเสาร์")},
            {7, QCoreApplication::translate("TdmEmpShift", "วันอาทิตย์")}};
}

TDateTime TdmEmpShift::ReferenceDate(int dateOffset)
{
    return dateOffset < 0 ? zu::encodeDate(2000, 12, 31) : zu::encodeDate(2001, 1, 1);
}

// A new shift starts with its seven weekdays: Saturday and Sunday off, every
// day beginning at 00:00 of its own date.
void TdmEmpShift::AddWeekdayRows(TVLMADODataset &shift)
{
    if (&shift != idsEmpShift || idsEmpShiftDetail->masterManager() != idmEmpShift)
        return;
    idsEmpShiftDetail->disableControls();
    try {
        if (!idsEmpShiftDetail->active())
            idsEmpShiftDetail->openEmpty();
        for (int weekDay = 1; weekDay <= TEmpShift::kDaysPerWeek; ++weekDay) {
            idsEmpShiftDetail->append();
            idsEmpShiftDetail->fieldByName(QStringLiteral("WeekDay"))->setAsInteger(weekDay);
            idsEmpShiftDetail->fieldByName(QStringLiteral("DateOffSet"))->setAsInteger(0);
            idsEmpShiftDetail->fieldByName(QStringLiteral("StartTime"))->setAsDateTime(ReferenceDate());
            idsEmpShiftDetail->fieldByName(QStringLiteral("IsNotWorkingDay"))->setAsInteger(weekDay >= 6 ? 1 : 0);
            idsEmpShiftDetail->post();
        }
        idsEmpShiftDetail->first();
    } catch (...) {
        idsEmpShiftDetail->enableControls();
        throw;
    }
    idsEmpShiftDetail->enableControls();
}

bool TdmEmpShift::OpenShift(int shiftId)
{
    idsEmpShift->close();
    idsEmpShift->WHEREItems().DisableAll(false);
    if (m_tables == Tables::Live)
        idsEmpShift->WHEREItems().SetValues({QStringLiteral("EMPSHIFTID")}, {shiftId}, true);
    idsEmpShift->open();
    return idsEmpShift->locate(ShiftKeyField(), {shiftId});
}

bool TdmEmpShift::OpenPeriodCopy(int empId, int scheduleId)
{
    idsEmpShift->close();
    idsEmpShift->WHEREItems().DisableAll(false);
    idsEmpShift->WHEREItems().SetValues({QStringLiteral("EmpID"), QStringLiteral("ScheduleID")}, {empId, scheduleId}, true);
    idsEmpShift->open();
    return !idsEmpShift->isEmpty();
}

bool TdmEmpShift::ValidateAndSave(QString *problems)
{
    idsEmpShift->checkBrowseMode();
    idsEmpShiftDetail->checkBrowseMode();
    const MemoryRow master = MasterRow();
    TEmpShift shift;
    const TEmpShift::Validation check = shift.ValidateAndLoad(DetailRows(), &master);
    if (!check.valid) {
        if (problems)
            *problems = check.ShiftText();
        return false;
    }
    idmEmpShift->UpdateData();
    // The rows as stored: a column another desk saved meanwhile, and which
    // this save left alone, shows its value here too.
    idsEmpShift->showStoredRows();
    m_reload = true;
    return true;
}

MemoryRows TdmEmpShift::DetailRows() const
{
    MemoryRows rows;
    if (!idsEmpShiftDetail->active())
        return rows;
    for (int row = 0; row < idsEmpShiftDetail->recordCount(); ++row)
        rows.push_back(copyRow(*idsEmpShiftDetail, row));
    return rows;
}

MemoryRow TdmEmpShift::MasterRow() const
{
    return copyRow(*idsEmpShift, -1);
}

TdmSearchShift::TdmSearchShift(Database &db, QObject *parent)
    : TVLMDataModule(parent)
{
    TVLMADODataset *shifts = AdoptDataset(std::make_unique<TVLMADODataset>(db.sql()));
    shifts->setCommandText(kronivo::ShiftsQuery());
    shifts->setUpdateTable(kronivo::kLiveShiftTable);
    // The dictionary holds these captions under the shift module's name;
    // they follow the language while the search dialog is open.
    const char *const context = "TdmEmpShift";
    const char *const code = QT_TRANSLATE_NOOP("TdmEmpShift", "รหัสตาราง");
    const char *const name = QT_TRANSLATE_NOOP("TdmEmpShift", "ชื่อตาราง");
    TVLMFieldDefs fields;
    fields.KeyFieldName = QStringLiteral("PK_EMPSHIFTID");
    fields.FieldItems = {
        {QStringLiteral("PK_EMPSHIFTID"), {}, TFieldType::ftInteger, false, nullptr, {}, {}, context, code},
        {QStringLiteral("SHIFTNAME"), {}, TFieldType::ftString, false, nullptr, {}, {}, context, name},
    };
    // The results show the shift's code and name, not its rule columns.
    AddSearchDef(QStringLiteral("sdSearchShift"), shifts, std::move(fields),
                 {{QStringLiteral("PK_EMPSHIFTID"), {}, context, code}, {QStringLiteral("SHIFTNAME"), {}, context, name}});
}
