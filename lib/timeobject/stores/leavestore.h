#pragma once
// HR_EMPLEAVE and HR_EMPLEAVETYPE, leave and its types: the statements of
// the windows, reports and the engine, and the engine's writes and reads
// of its leave (LeaveStore).

#include "dataset/connection/database.h"
#include "timeobject/attendance/leavetime.h"
#include "timeobject/attendance/leavetype.h"
#include "timeobject/records/enginerecords.h"
#include "timeobject/stores/rowstore.h"
#include "timeobject/stores/statementcache.h"
#include "timeobject/stores/storestatement.h"

#include <span>
#include <vector>

namespace kronivo {

// The leave tables, for datasets that type their columns by them.
inline const QString kLeaveTable = QStringLiteral("HR_EMPLEAVE");
inline const QString kLeaveTypeTable = QStringLiteral("HR_EMPLEAVETYPE");

// Every leave type, unordered, for lookups of a type's name.
QString LeaveTypesQuery();
// Every leave type, with a (1=1) condition, by key: the leave-type editor.
QString LeaveTypesByKeyQuery();
// Every employee with its leave records (one row with NULL leave columns
// for an employee without any), by employee code and leave date, with a
// (1=1) condition; EM is the employee, LV the leave record.
QString EmployeesWithLeaveQuery();
// Leave records (EL) with their types' columns (ELT), by date and key,
// with a (1=1) condition.
QString LeaveWithTypesQuery();

// Leave of one employee with first <= LeaveDate <= last (dates), by date.
// An employee without leave gives an empty list and true. `rowsAsRead`,
// when given, receives each record's row as read (NULLs kept), in the same
// order: what a later write of the record compares with.
bool LoadLeaveTimes(Database &db, int empId, TDateTime first, TDateTime last, TVLMLeaveTimes &leaves, QString *error = nullptr,
                    MemoryRows *rowsAsRead = nullptr);
// One record by its key; *found false when there is none.
bool LoadLeaveRecord(Database &db, int leaveId, TVLMLeaveTime &leave, bool *found, QString *error = nullptr);
bool LoadLeaveTypes(Database &db, TVLMLeaveTypeItems &types, QString *error = nullptr);
// A leave type's row as its editor holds it. A row without a key is
// inserted and takes the key the database gives it. A stored one is written
// over `read`, its row as the editor read it: only the columns that differ
// from it, and only while the stored row still holds them as read, so a
// column only another desk changed keeps that desk's value. One statement,
// so all or nothing: ChangedMeanwhile, writing nothing, when another desk
// changed one of those columns or deleted the type; Failed with *error when
// the database refused.
RowStore::AsRead SaveLeaveType(Database &db, const DataRow &read, MemoryRow &type, QString *error = nullptr);
// Deletes the leave type `read` holds (its row as the editor read it), only
// while every column is stored as read; answers as SaveLeaveType.
RowStore::AsRead DeleteLeaveType(Database &db, const DataRow &read, QString *error = nullptr);
// Deletes the leave of the employees with first <= LeaveDate <= last
// (moments), for the caller to run.
SqlStatement DeleteLeaveStatement(Database &db, const EmployeeFilter &who, TDateTime first, TDateTime last);
// A record of the leave editors; the times are kept for a leave of a time
// range only. A new one (no key, no row read) is inserted with its amounts
// and gets its key. A known one is written as read: the columns an editor
// enters whose values differ from `read` (its row as loaded), only while
// the stored row still holds those columns as read, so that a column only
// another user changed meanwhile keeps that user's value; ChangedMeanwhile
// when another user changed one of them too, or deleted the record. Its
// amounts follow from the row as stored and the shift, and are not written
// here: the engine works them out in the same save (SaveLeave).
RowStore::AsRead SaveLeaveRecord(Database &db, TVLMLeaveTime &leave, const DataRow *read, QString *error = nullptr);
// Deletes the record `read` names, only while the columns an editor enters
// are as read (the amounts, which every build writes again, are not
// compared); ChangedMeanwhile otherwise.
RowStore::AsRead DeleteLeaveRecord(Database &db, const DataRow &read, QString *error = nullptr);

// The engine's leave, its amounts (LeaveAmount, LeaveAmountDay) as the
// engine works them out written inside the caller's transaction (a
// statement a record on SQLite, one set on PostgreSQL), and read with the
// types, on the cache of prepared statements the caller's other stores
// share, each failure's text in its errorString().
class LeaveStore {
public:
    explicit LeaveStore(StatementCache &statements);

    bool saveAmounts(std::span<const engine::Leave> leave);
    // The employee's leave with first <= LeaveDate <= last (days), by date
    // and key, appended to `leave`.
    bool load(int empId, engine::Ms first, engine::Ms last, std::vector<engine::Leave> &leave);
    // Every type's SpecialFlag.
    bool loadTypes(engine::LeaveTypes &types);

private:
    StatementCache &m_statements;
};

// Removes every leave record of the employee on the connection, so inside
// the transaction the caller holds on it; false with *error when refused.
bool DeleteEmployeeLeave(const QSqlDatabase &connection, int empId, QString *error = nullptr);
// How many leave records and leave types there are; -1 when the database
// refused.
int CountLeave(Database &db);
int CountLeaveTypes(Database &db);

} // namespace kronivo
