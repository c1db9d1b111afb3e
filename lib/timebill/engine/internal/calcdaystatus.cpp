#include "timebill/engine/internal/calcdaystatus.h"

#include "timebill/engine/internal/leavehours.h"

namespace kronivo::engine {

void calcDayStatus(DayCard &card, const DayContext &context)
{
    const Ms w = card.workDate;
    const bool off = card.workingFlag == DayKind::Off;
    const bool reached = context.today >= w;
    const bool notStarted = context.employee.startDate != kNoTime && dateOf(context.employee.startDate) > w;
    const bool punched = card.anyPunch();

    DayStatus s;
    if (!off) {
        if (punched)
            s = notStarted && reached ? DayStatus::NotEmployed : DayStatus::Working;
        else if (!reached)
            s = DayStatus::NotSummarised;
        else
            s = notStarted ? DayStatus::NotEmployed : DayStatus::Absence;
    } else if (punched) {
        s = notStarted ? DayStatus::NotEmployed : DayStatus::OvertimeDay;
    } else {
        s = DayStatus::DayOff;
    }
    // A leave recorded for the date always names the day (a day off worked
    // included): the status depends on the data only, never on the status
    // the row held before.
    if (context.leave)
        s = statusOfLeave(*context.leave, context.leaveTypes);
    card.specWorkFlag = s;
    card.isValid = card.consistent();
}

} // namespace kronivo::engine
