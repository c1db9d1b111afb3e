#pragma once
// The working rules a database starts with, so that it can be used at once:
// a day shift and the monthly and half-monthly pay-period types. The
// demonstration company adds a night shift of the same form.

#include "dataset/connection/database.h"

namespace kronivo::dbprep {

struct ShiftPlan {
    const char *name;
    int lateAllow, earlyAllow, startOT, stopOT, ignoreSeconds;
    int startHour;       // the logical day begins here
    int inHour, outHour; // one period; out before in means the next day
    int breakHour, breakMinutes;
};

// Monday to Friday; Saturday and Sunday are days off.
inline constexpr ShiftPlan kDayShift{"กะกลางวัน 08:00-17:00", 5, 5, 30, 240, 60, 5, 8, 17, 12, 60};
inline constexpr ShiftPlan kNightShift{"กะกลางคืน 22:00-06:00", 10, 0, 0, 120, 60, 18, 22, 6, 2, 30};

inline constexpr const char *kMonthlyTypeName = "รายเดือน";
inline constexpr const char *kHalfMonthlyTypeName = "รายครึ่งเดือน";

bool addShift(Database &db, const ShiftPlan &plan, QVariant *key, QString *error);
// The day shift and the two pay-period types.
bool addWorkRules(Database &db, QString *error);

// The keys of the rows addWorkRules wrote.
struct WorkRuleKeys {
    QVariant dayShift, monthly, halfMonthly;
};
bool findWorkRules(Database &db, WorkRuleKeys *keys, QString *error);

} // namespace kronivo::dbprep
