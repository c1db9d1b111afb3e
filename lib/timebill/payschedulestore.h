#pragma once
// HR_PAYRLMSCHTYPE and HR_PAYRLMSCHEDULE. Every write is one transaction.

#include "dataset/database.h"
#include "timebill/payschedule.h"

#include <QtCore/QList>

#include <vector>

namespace kronivo {

bool LoadScheduleType(Database &db, int typeId, TVLMScheduleTypeItem &type, QString *error = nullptr);
// A new type gets its key back; a known one is updated.
bool SaveScheduleType(Database &db, TVLMScheduleTypeItem &type, QString *error = nullptr);
// The type's periods of a year, by period number.
bool LoadPaySchedules(Database &db, int typeId, int year, TVLMPayScheduleList &list, QString *error = nullptr);
// Inserts every period of the list (keys come back), all or nothing.
bool InsertPaySchedules(Database &db, TVLMPayScheduleList &list, QString *error = nullptr);

// What still refers to a pay period: the time cards of its type's
// employees inside its dates, the period summaries and the shift copies.
struct TPayScheduleUse {
    int ScheduleID = 0;
    int ScheduleNo = 0;
    int YearOf = 0;
    TDateTime BeginDate = 0;
    TDateTime EndDate = 0;
    int TimeCards = 0;
    int Summaries = 0;
    int ShiftCopies = 0;
    bool InUse() const { return TimeCards > 0 || Summaries > 0 || ShiftCopies > 0; }
};
// The uses of each listed period that is in use (the others are left out).
bool FindPayScheduleUses(Database &db, const QList<int> &scheduleIds, std::vector<TPayScheduleUse> &uses,
                         QString *error = nullptr);

// Why an edited period was refused.
struct TPayScheduleProblem {
    enum Kind { None, EndBeforeBegin, Overlap, Failed };
    Kind kind = None;
    int OtherScheduleNo = 0; // the period of the same type it overlaps
    int OtherYear = 0;
    QString error; // Failed: the database's message
};
// Writes an edited period (found by its key). Refused when its end lies
// before its begin or its dates overlap another period of its type.
bool UpdatePaySchedule(Database &db, const TVLMPayScheduleItem &period, TPayScheduleProblem *problem = nullptr);
// Deletes the periods in one transaction; refused as a whole (false, the
// periods in use listed in *uses) while anything refers to one of them.
bool DeletePaySchedules(Database &db, const QList<int> &scheduleIds, QString *error = nullptr,
                        std::vector<TPayScheduleUse> *uses = nullptr);
// Deletes the periods and inserts the new ones (keys come back) in one
// transaction, refused as DeletePaySchedules is.
bool ReplacePaySchedules(Database &db, const QList<int> &deleteIds, TVLMPayScheduleList &inserts, QString *error = nullptr,
                         std::vector<TPayScheduleUse> *uses = nullptr);

} // namespace kronivo
