#pragma once
// HR_EMPLEAVE and HR_EMPLEAVETYPE.

#include "dataset/database.h"
#include "timeobject/leavetime.h"
#include "timeobject/leavetype.h"

namespace kronivo {

// Leave of one employee with first <= LeaveDate <= last (dates), by date.
// An employee without leave gives an empty list and true.
bool LoadLeaveTimes(Database &db, int empId, TDateTime first, TDateTime last, TVLMLeaveTimes &leaves, QString *error = nullptr);
bool LoadLeaveTypes(Database &db, TVLMLeaveTypeItems &types, QString *error = nullptr);
// A type without a key is inserted and gets the key the database gives it;
// a known one is updated. One statement, so all or nothing.
bool SaveLeaveType(Database &db, TVLMLeaveTypeItem &type, QString *error = nullptr);

} // namespace kronivo
