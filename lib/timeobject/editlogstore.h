#pragma once
// HR_EMPTIMEBILLEDITLOG: an employee's logged changes in replay order, and
// new changes appended in one transaction.

#include "dataset/database.h"
#include "timeobject/editlogitem.h"

namespace kronivo {

// Items of the employee with first <= LogicalDate <= last (dates), ordered
// by EditTime and then by key.
bool LoadEditLog(Database &db, int empId, TDateTime first, TDateTime last, TVLMEditLogList &list,
                 QString *error = nullptr);
bool AppendEditLog(Database &db, TVLMEditLogList &list, QString *error = nullptr);

} // namespace kronivo
