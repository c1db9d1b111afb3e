/*
 * Holds the shift editor's data: a master dataset of shifts and a detail dataset of their weekday
 * rows, linked by the shift key. Tables picks once whether these are the live shift tables or an
 * employee's period copies. A new shift gets its seven weekday rows at insert. ValidateAndSave
 * checks the rows with TEmpShift; a live shift then goes through SaveShift, which compares the
 * rows with their values as read, while a period copy is written through the data manager and its
 * own writers. A save or delete refused as changed meanwhile shows the stored rows and throws
 * EChangedMeanwhile.
 */
#include "ledgerdesk/shifts/dmempshift.h"
#include "ledgerdesk/shifts/periodcopywrites.h"
#include "ledgerdesk/shifts/shiftrecordname.h"

#include "dataset/binding/datamanager.h"
#include "dataset/filtering/vlmadodataset.h"
#include "dataset/rows/changedmeanwhile.h"
#include "dataset/rows/databaseerror.h"
#include "timebill/stores/shiftstore.h"
#include "timeobject/rows/datasetrow.h"

#include <QtCore/QCoreApplication>

using namespace kronivo;

namespace {

// Names a shift table, its key column, its days table and the days' column that holds the shift
// key.
struct TableNames {
    QString shift, shiftKey, days, dayLink;
};

TableNames tableNames(TdmEmpShift::Tables tables)
{
    // Period copies use their own tables and key; every other value of Tables means the live ones.
    if (tables == TdmEmpShift::Tables::PeriodCopy)
        return {kronivo::kPeriodShiftTable, QStringLiteral("PK_EMPSHIFTREFMSID"), kronivo::kPeriodShiftDayTable,
                QStringLiteral("EmpShiftRefMSID")};
    return {kronivo::kLiveShiftTable, QStringLiteral("PK_EMPSHIFTID"), kronivo::kLiveShiftDayTable, QStringLiteral("EMPSHIFTID")};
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
    // A period copy is found by employee and schedule, and a live shift by its key. The filters
    // stay off until OpenPeriodCopy or OpenShift sets them.
    if (tables == Tables::PeriodCopy) {
        idsEmpShift->WHEREItems().AddItem(QStringLiteral("EmpID"), QVariant()).SetEnabled(false);
        idsEmpShift->WHEREItems().AddItem(QStringLiteral("ScheduleID"), QVariant()).SetEnabled(false);
    } else {
        // The item is named EMPSHIFTID, the name OpenShift sets, while it filters on the table's
        // key column.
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
    // The detail follows the master's current row, with the master's key filling the EmpShiftID
    // filter.
    idsEmpShiftDetail->setDMLink(TVLMDetailLink{true, idmEmpShift, {{names.shiftKey, QStringLiteral("EmpShiftID")}}, false});
    idmEmpShiftDetail = new TVLMDataManager(this);
    idmEmpShiftDetail->setDataset(idsEmpShiftDetail);
    if (tables == Tables::PeriodCopy) {
        // The copies have a writer of their own; the datasets show and edit
        // them. (A live shift's save goes to its store from here.)
        idsEmpShift->storeWrites = [&db](const TVLMADODataset &rows) { WritePeriodShiftHeaderChanges(db, rows); };
        idsEmpShiftDetail->storeWrites = [&db](const TVLMADODataset &rows) { WritePeriodShiftDayChanges(db, rows); };
    }

    idsShiftLocate = AdoptDataset(std::make_unique<TVLMADODataset>(db.sql()));
    idsShiftLocate->name = QStringLiteral("idsShiftLocate");
    idsShiftLocate->setCommandText(kronivo::ShiftsQuery());
    idsShiftLocate->setUpdateTable(kronivo::kLiveShiftTable);
    idsShiftLocate->WHEREItems().AddItem(QStringLiteral("ShiftID"), QVariant()).SetEnabled(false);
    // This item is named ShiftID but filters on PK_EMPSHIFTID.
    idsShiftLocate->WHEREItems().ItemByName(QStringLiteral("ShiftID")).SetFieldName(QStringLiteral("PK_EMPSHIFTID"));

    // Any move of the master marks the view for reloading, and every insert adds the new shift's
    // weekday rows.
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
    // A negative offset gives the day before the one a zero or positive offset gives; the offset's
    // size does not matter.
    return dateOffset < 0 ? zu::encodeDate(2000, 12, 31) : zu::encodeDate(2001, 1, 1);
}

// A new shift starts with its seven weekdays: Saturday and Sunday off, every
// day beginning at 00:00 of its own date.
void TdmEmpShift::AddWeekdayRows(TVLMADODataset &shift)
{
    // Only inserts into this module's master add rows, and only while the detail is still linked
    // to it.
    if (&shift != idsEmpShift || idsEmpShiftDetail->masterManager() != idmEmpShift)
        return;
    // Controls are disabled while the seven rows go in and are enabled again on every path,
    // including the rethrow.
    idsEmpShiftDetail->disableControls();
    try {
        if (!idsEmpShiftDetail->active())
            idsEmpShiftDetail->openEmpty();
        for (int weekDay = 1; weekDay <= TEmpShift::kDaysPerWeek; ++weekDay) {
            idsEmpShiftDetail->append();
            idsEmpShiftDetail->fieldByName(QStringLiteral("WeekDay"))->setAsInteger(weekDay);
            idsEmpShiftDetail->fieldByName(QStringLiteral("DateOffSet"))->setAsInteger(0);
            // Called without an offset, to match DateOffSet 0.
            idsEmpShiftDetail->fieldByName(QStringLiteral("StartTime"))->setAsDateTime(ReferenceDate());
            idsEmpShiftDetail->fieldByName(QStringLiteral("IsNotWorkingDay"))->setAsInteger(weekDay >= 6 ? 1 : 0);
            idsEmpShiftDetail->post();
        }
        // Returns to the first weekday row once all rows are posted.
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
    // Earlier filter values are dropped first. A period-copy module sets no new ones here.
    idsEmpShift->WHEREItems().DisableAll(false);
    if (m_tables == Tables::Live)
        idsEmpShift->WHEREItems().SetValues({QStringLiteral("EMPSHIFTID")}, {shiftId}, true);
    idsEmpShift->open();
    // True only when the shift with that key is among the rows opened.
    return idsEmpShift->locate(ShiftKeyField(), {shiftId});
}

bool TdmEmpShift::OpenPeriodCopy(int empId, int scheduleId)
{
    idsEmpShift->close();
    idsEmpShift->WHEREItems().DisableAll(false);
    idsEmpShift->WHEREItems().SetValues({QStringLiteral("EmpID"), QStringLiteral("ScheduleID")}, {empId, scheduleId}, true);
    idsEmpShift->open();
    // True when the employee has any copied shift for that schedule.
    return !idsEmpShift->isEmpty();
}

bool TdmEmpShift::ValidateAndSave(QString *problems)
{
    // Both datasets are brought to browse mode first, so the copied rows hold what the editors
    // show.
    idsEmpShift->checkBrowseMode();
    idsEmpShiftDetail->checkBrowseMode();
    const MemoryRow master = MasterRow();
    TEmpShift shift;
    const TEmpShift::Validation check = shift.ValidateAndLoad(DetailRows(), &master);
    // Rows that fail validation save nothing; the reasons go to problems when it is given.
    if (!check.valid) {
        if (problems)
            *problems = check.ShiftText();
        return false;
    }
    // Remembered before the save reloads the rows, so the same weekday is current afterwards.
    const int weekDay = CurrentWeekDay();
    if (m_tables == Tables::Live) {
        SaveLiveShift(weekDay);
    } else {
        try {
            idmEmpShift->UpdateData();
        } catch (const EChangedMeanwhile &) {
            // The datasets show the copy as stored by now.
            GoToWeekDay(weekDay);
            throw;
        }
        // The rows as stored: a column another desk saved meanwhile, and
        // which this save left alone, shows its value here too.
        idsEmpShift->showStoredRows();
        GoToWeekDay(weekDay);
    }
    // Set after every successful save, live or copy.
    m_reload = true;
    return true;
}

void TdmEmpShift::SaveLiveShift(int weekDay)
{
    // SaveShift compares with the rows as read and writes the current rows.
    const ShiftRows read = RowsAsRead();
    ShiftRows rows{MasterRow(), DetailRows()};
    QString error;
    ShiftChangedMeanwhile meanwhile;
    if (SaveShift(m_db, read, rows, &error, &meanwhile)) {
        // The key is read from rows as SaveShift left them, and the stored shift is then shown at
        // the same weekday.
        ShowStored(int(readInteger(rows.shift, ShiftKeyField())), weekDay);
        return;
    }
    if (!meanwhile.refused)
        throw EDatabaseError(error); // the edit stays, to be saved again
    // A refused save names the shift by its key and name as read and by the weekday SaveShift
    // reports. It then drops the edits in favour of the stored rows and throws.
    const int shiftId = int(readInteger(read.shift, ShiftKeyField()));
    const QString record = ledgerdesk::LiveShiftRecordName(shiftId, readText(read.shift, QStringLiteral("SHIFTNAME")),
                                                           meanwhile.weekDay);
    ShowStored(shiftId, weekDay);
    throw EChangedMeanwhile(kronivo::kLiveShiftTable, record);
}

bool TdmEmpShift::DeleteShown(QString *error, int *employees)
{
    // Only a live shift that is shown can be deleted. A period copy or an empty view returns false
    // without trying.
    if (m_tables != Tables::Live || !idsEmpShift->active() || idsEmpShift->isEmpty())
        return false;
    const ShiftRows read = RowsAsRead();
    const int shiftId = int(readInteger(read.shift, ShiftKeyField()));
    ShiftChangedMeanwhile meanwhile;
    if (DeleteShift(m_db, read, error, employees, &meanwhile)) {
        // After a delete there is no key or weekday to locate.
        ShowStored(0, 0);
        return true;
    }
    // A failure not caused by a change meanwhile returns false and leaves the view as it is.
    if (!meanwhile.refused)
        return false;
    const QString record = ledgerdesk::LiveShiftRecordName(shiftId, readText(read.shift, QStringLiteral("SHIFTNAME")),
                                                           meanwhile.weekDay);
    ShowStored(shiftId, CurrentWeekDay());
    throw EChangedMeanwhile(kronivo::kLiveShiftTable, record);
}

MemoryRows TdmEmpShift::DetailRows() const
{
    MemoryRows rows;
    if (!idsEmpShiftDetail->active())
        return rows;
    // Makes one copy per detail row by index, in the dataset's order.
    for (int row = 0; row < idsEmpShiftDetail->recordCount(); ++row)
        rows.push_back(CopyDataSetRow(*idsEmpShiftDetail, row));
    return rows;
}

MemoryRow TdmEmpShift::MasterRow() const
{
    return CopyDataSetRow(*idsEmpShift, -1);
}

ShiftRows TdmEmpShift::RowsAsRead() const
{
    ShiftRows read;
    if (!idsEmpShift->active() || idsEmpShift->isEmpty())
        return read;
    read.shift = CopyDataSetRow(*idsEmpShift, -1, RowValues::AsRead);
    // Inserted weekday rows have no stored version, so they are left out of the rows as read.
    if (idsEmpShiftDetail->active())
        for (int row = 0; row < idsEmpShiftDetail->recordCount(); ++row)
            if (idsEmpShiftDetail->rowStatus(row) != TUpdateStatus::usInserted)
                read.days.push_back(CopyDataSetRow(*idsEmpShiftDetail, row, RowValues::AsRead));
    return read;
}

int TdmEmpShift::CurrentWeekDay() const
{
    // Gives 0 when there is no weekday row, which GoToWeekDay then ignores.
    if (!idsEmpShiftDetail->active() || idsEmpShiftDetail->isEmpty())
        return 0;
    return idsEmpShiftDetail->fieldByName(QStringLiteral("WeekDay"))->asInteger();
}

void TdmEmpShift::GoToWeekDay(int weekDay)
{
    if (weekDay > 0 && idsEmpShiftDetail->active())
        idsEmpShiftDetail->locate(QStringLiteral("WeekDay"), {weekDay});
}

void TdmEmpShift::ShowStored(int shiftId, int weekDay)
{
    // Edits are cancelled before the reopen, so the rows shown are the stored ones. A shiftId or
    // weekDay of 0 skips its locate.
    idmEmpShift->CancelData();
    idsEmpShift->reopen(true);
    if (shiftId > 0)
        idsEmpShift->locate(ShiftKeyField(), {shiftId});
    GoToWeekDay(weekDay);
    m_reload = true;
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
    // QT_TRANSLATE_NOOP only marks the captions; they are translated later under this context.
    const char *const code = QT_TRANSLATE_NOOP("TdmEmpShift", "รหัสตาราง");
    const char *const name = QT_TRANSLATE_NOOP("TdmEmpShift", "ชื่อตาราง");
    TVLMFieldDefs fields;
    // Searches key on PK_EMPSHIFTID. Both fields carry the context and caption rather than a fixed
    // text.
    fields.KeyFieldName = QStringLiteral("PK_EMPSHIFTID");
    fields.FieldItems = {
        {QStringLiteral("PK_EMPSHIFTID"), {}, TFieldType::ftInteger, false, nullptr, {}, {}, context, code},
        {QStringLiteral("SHIFTNAME"), {}, TFieldType::ftString, false, nullptr, {}, {}, context, name},
    };
    // The results show the shift's code and name, not its rule columns.
    AddSearchDef(QStringLiteral("sdSearchShift"), shifts, std::move(fields),
                 {{QStringLiteral("PK_EMPSHIFTID"), {}, context, code}, {QStringLiteral("SHIFTNAME"), {}, context, name}});
}
