#pragma once
// The four shift tables: a live shift (HR_EMPSHIFT with its weekday rows in
// HR_EMPSHIFTDETAIL) and the per-period copy of an employee's shift
// (HR_EMPSHIFTREFMASTER with HR_EMPSHIFTREF), read by the same loader.

#include "dataset/database.h"
#include "timebill/empshift.h"

namespace kronivo {

// False with error when the shift is missing or a row cannot be read.
bool LoadShift(Database &db, int shiftId, TEmpShift &shift, QString *error = nullptr);
// *found is false (and the result true) when the period has no copy yet.
bool LoadPeriodShift(Database &db, int empId, int scheduleId, TEmpShift &shift, bool *found, QString *error = nullptr);

} // namespace kronivo
