#pragma once
// HR_PAYRLMSCHTYPE and HR_PAYRLMSCHEDULE.

#include "dataset/database.h"
#include "timebill/payschedule.h"

namespace kronivo {

bool LoadScheduleType(Database &db, int typeId, TVLMScheduleTypeItem &type, QString *error = nullptr);
// A new type gets its key back; a known one is updated.
bool SaveScheduleType(Database &db, TVLMScheduleTypeItem &type, QString *error = nullptr);
// The type's periods of a year, by period number.
bool LoadPaySchedules(Database &db, int typeId, int year, TVLMPayScheduleList &list, QString *error = nullptr);
// Inserts every period of the list (keys come back), all or nothing.
bool InsertPaySchedules(Database &db, TVLMPayScheduleList &list, QString *error = nullptr);

} // namespace kronivo
