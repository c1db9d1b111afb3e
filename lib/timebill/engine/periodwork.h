#pragma once
// One employee-period as the engine's services hand it to their callers:
// the employee, the period, its shift, cards, punches, leave and summary.

#include "timebill/engine/attnsummary.h"

#include <set>

class TVLMEditLogList;

namespace kronivo::engine {

struct PeriodWork {
    Employee employee;
    PayPeriod period;
    ShiftPlan shift;
    LeaveTypes leaveTypes;
    std::set<Ms> holidays;
    std::vector<DayCard> cards; // by WorkDate
    std::vector<Punch> punches; // by WorkTime, the period's punch window
    std::vector<Leave> leave;   // by LeaveDate
    const TVLMEditLogList *editLog = nullptr;
    Ms today = 0; // today's work date
    std::vector<SummaryItem> summary;
};

// The punches that can belong to the period's days: from the logical start
// of its first day to the logical end of its last.
Span punchWindow(const ShiftPlan &shift, const PayPeriod &period);

} // namespace kronivo::engine
