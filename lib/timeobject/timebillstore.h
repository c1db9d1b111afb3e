#pragma once
// HR_EMPTIMEBILL: the time card rows of one employee and a range of work
// dates, read as rows that day records bind to, and written back in one
// transaction.

#include "dataset/database.h"
#include "timeobject/datarow.h"

namespace kronivo {

// Rows with first <= WorkDate <= last (dates), in work-date order.
bool LoadTimeBillRows(Database &db, int empId, TDateTime first, TDateTime last, TMemoryRows &rows, QString *error = nullptr);
// A row with every column of the table, NULL, ready to be filled.
TMemoryRow NewTimeBillRow(Database &db);
// Rows without a key are inserted (the key comes back), the others
// updated; all or nothing.
bool SaveTimeBillRows(Database &db, TMemoryRows &rows, QString *error = nullptr);
// Working days of the employee with from <= WorkDate < before that were
// never summarised (or hold no status) become absences: a later punch shows
// nobody came on them.
bool MarkUnsummarisedDaysAbsent(Database &db, int empId, TDateTime from, TDateTime before, QString *error = nullptr);

} // namespace kronivo
