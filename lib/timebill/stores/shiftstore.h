#pragma once
// The four shift tables: a live shift (HR_EMPSHIFT with its weekday rows in
// HR_EMPSHIFTDETAIL) and the per-period copy of an employee's shift
// (HR_EMPSHIFTREFMASTER with HR_EMPSHIFTREF), read by the same loader.
// Live shifts are written and deleted with their weekday rows, each in one
// transaction; the period copies are written by periodshiftstore alone.
// The windows' and reports' datasets on these tables take their statements
// from here, each named by what it lists.

#include "dataset/connection/database.h"
#include "timebill/shifts/empshift.h"
#include "timebill/stores/periodshiftstore.h"
#include "timeobject/stores/rowstore.h"
#include "timeobject/stores/statementcache.h"
#include "timeobject/stores/storestatement.h"

#include <map>
#include <vector>

namespace kronivo {

// The live shift tables, for datasets that write back to them.
inline const QString kLiveShiftTable = QStringLiteral("HR_EMPSHIFT");
inline const QString kLiveShiftDayTable = QStringLiteral("HR_EMPSHIFTDETAIL");

// Every live shift, by key, with a (1=1) condition that where items narrow.
QString ShiftsQuery();
// The keys and names of the live shifts, for lookups.
QString ShiftNamesQuery();
// The keys, names and late and early allowances of the live shifts.
QString ShiftAllowancesQuery();
// The weekday rows of live shifts, with a (1=1) condition, by weekday.
QString ShiftDaysQuery();
// The keys and names of the live shifts, by key, for choice lists.
QList<QPair<int, QString>> LoadShiftNames(Database &db);

// A shift is read in one statement, its header row with its weekday rows,
// of each only the columns a period copy takes (what the shift model
// reads).
// False with error when the shift is missing or a row cannot be read.
bool LoadShift(Database &db, int shiftId, TEmpShift &shift, QString *error = nullptr);
// The same on a cache of prepared statements kept for many reads (the
// engine's: a punch reads its period's copy every time); *found is false
// (and the result true) when there is no such shift, so that a failed read
// is told from a missing shift.
bool LoadShift(StatementCache &statements, int shiftId, TEmpShift &shift, bool *found, QString *error = nullptr);
// *found is false (and the result true) when the period has no copy yet.
bool LoadPeriodShift(Database &db, int empId, int scheduleId, TEmpShift &shift, bool *found, QString *error = nullptr);
bool LoadPeriodShift(StatementCache &statements, int empId, int scheduleId, TEmpShift &shift, bool *found,
                     QString *error = nullptr);
// The period copies of several employees with two reads, by employee key;
// an employee without a copy has no entry.
bool LoadPeriodShifts(RowStore &store, const QList<int> &empIds, int scheduleId, std::map<int, TEmpShift> &shifts,
                      QString *error = nullptr);

// A live shift as a window or the wizard holds it: the shift row and its
// weekday rows.
struct ShiftRows {
    MemoryRow shift;
    MemoryRows days;
};
// The row of a shift another desk changed or deleted since this desk read
// it: the shift row (weekDay 0) or the weekday row of weekDay.
struct ShiftChangedMeanwhile {
    bool refused = false;
    int weekDay = 0;
};

// Saves a shift with its weekday rows in one transaction: all of it is
// stored or nothing is. A shift without a key is inserted and must come
// with all seven weekdays; its new key is written back into the shift row
// and into every weekday row. A stored shift is written over `read`, its
// rows as the caller read them (weekday rows matched by key): of each row
// only the columns that differ from how it was read are written, and only
// while the stored row still holds those columns as read, so a column only
// another desk changed keeps that desk's value. A row another desk changed
// in such a column, or deleted, refuses the whole save: false, with
// *meanwhile naming the row; false with *error when the database refused.
bool SaveShift(Database &db, const ShiftRows &read, ShiftRows &shift, QString *error = nullptr,
               ShiftChangedMeanwhile *meanwhile = nullptr);
// Deletes the shift `read` holds with its weekday rows in one transaction,
// only while every row is stored as read (refused as above otherwise), and
// only while no employee is given the shift: false, with their number in
// *employees.
bool DeleteShift(Database &db, const ShiftRows &read, QString *error = nullptr, int *employees = nullptr,
                 ShiftChangedMeanwhile *meanwhile = nullptr);
// The shift window's shift rows, live ones or period copies, with a (1=1)
// condition, and their weekday rows, with a (1=1) condition, by weekday.
QString ShiftWindowShiftsQuery(bool periodCopies);
QString ShiftWindowDaysQuery(bool periodCopies);

// The key of the live shift with the name, NULL when there is none; false
// with *error when the database refused.
bool FindShiftKey(Database &db, const QString &name, QVariant &key, QString *error = nullptr);
// How many live shifts there are; -1 when the database refused.
int CountShifts(Database &db);

} // namespace kronivo
