#pragma once
// The per-period copies of employees' shifts (HR_EMPSHIFTREFMASTER with its
// weekday rows in HR_EMPSHIFTREF), and their one writer. A build freezes an
// employee's live shift for the period it computes the first time it
// computes it; the time card window's shift page corrects such a copy or
// deletes it; a reset or an employee's removal deletes copies. Each of them
// writes the copies through the calls here, so what a copy holds is decided
// in one place. Reading a copy is shiftstore's (LoadPeriodShift), as the
// same loader reads live shifts.

#include "dataset/connection/database.h"
#include "timeobject/rows/datarow.h"
#include "timeobject/stores/storestatement.h"

#include <QtSql/QSqlDatabase>
#include <QtSql/QSqlQuery>

#include <functional>
#include <utility>
#include <vector>

namespace kronivo {

// The tables of the per-period copies, for datasets that show them.
inline const QString kPeriodShiftTable = QStringLiteral("HR_EMPSHIFTREFMASTER");
inline const QString kPeriodShiftDayTable = QStringLiteral("HR_EMPSHIFTREF");

// The columns a copy takes of the live shift, under the same names in both:
// of the header row (the shift's name and rules) and of each weekday row
// (with EMPSHIFTID, the live shift it came from).
QStringList PeriodShiftHeaderColumns();
QStringList PeriodShiftDayColumns();

// Hands a caller's statement back prepared and finished, ready for its
// values: the engine prepares each statement once for the thousands of
// employees of a build (on PostgreSQL a statement prepared afresh costs two
// more round trips). A statement that failed to prepare comes back so, and
// fails when run.
using PrepareStatement = std::function<QSqlQuery &(const QString &statement)>;

// What EnsurePeriodShift found: a copy there before, one made now from the
// live shift, or none (the employee has no live shift to copy).
enum class PeriodShiftCopy { None, Existing, Made };

// Makes the employee's copy of the live shift shiftId for the period unless
// the period has one, header and weekday rows, in the caller's transaction.
// False with *error when the database refused.
bool EnsurePeriodShift(const PrepareStatement &prepare, int empId, int scheduleId, int shiftId, PeriodShiftCopy &copy,
                       QString *error);
// The same for many employees in one statement (PostgreSQL only: SQLite has
// no arrays). empKeys and shiftKeys are arrays bound as one value each, an
// employee's live shift at the employee's place. copies gets (EmpID, made
// now) for every employee that has a copy afterwards.
bool EnsurePeriodShifts(const PrepareStatement &prepare, const QVariant &empKeys, const QVariant &shiftKeys, int scheduleId,
                        std::vector<std::pair<int, bool>> &copies, QString *error);

// A row of a copy as an operator changed it: the row's key as read, the
// columns changed with their new values (only those are written, so a
// column another desk changed meanwhile keeps its value), and the same
// columns' values as read.
struct PeriodShiftRowChange {
    qint64 key = 0;
    MemoryRow changed;
    MemoryRow read;
};
// Writes the change of the copy's header row, or of one weekday row, on
// the database's connection (inside the transaction the caller holds on
// it), only while the row holds the changed columns' values as read.
// Refused when another desk changed one of them or deleted the row
// meanwhile (*changedMeanwhile set), or when the database refuses: false
// with *error.
bool UpdatePeriodShiftHeader(Database &db, const PeriodShiftRowChange &change, QString *error = nullptr,
                             bool *changedMeanwhile = nullptr);
bool UpdatePeriodShiftDay(Database &db, const PeriodShiftRowChange &change, QString *error = nullptr,
                          bool *changedMeanwhile = nullptr);
// Deletes a copy's weekday row `read` holds (its key and its columns as
// read), only while every column is stored as read; refused as above.
bool DeletePeriodShiftDay(Database &db, const MemoryRow &read, QString *error = nullptr, bool *changedMeanwhile = nullptr);
// Deletes a copy by its header row as read, refused as above; weekday rows
// of it still there go with it.
bool DeletePeriodShift(Database &db, const MemoryRow &read, QString *error = nullptr, bool *changedMeanwhile = nullptr);

// Delete the employees' copies for one pay period, the weekday rows first,
// for a caller that runs them in this order beside its other statements
// (the period reset).
std::vector<SqlStatement> DeletePeriodShiftsStatements(const EmployeeFilter &who, int scheduleId);
// Removes every copy of the employee's shift, weekday rows and header
// rows, on the connection, so inside the transaction the caller holds on
// it; false with *error when refused.
bool DeleteEmployeePeriodShifts(const QSqlDatabase &connection, int empId, QString *error = nullptr);
// How many copies of shifts the pay period has; -1 when the database
// refused (its errorString() says why).
int CountPeriodShifts(Database &db, int scheduleId);

} // namespace kronivo
