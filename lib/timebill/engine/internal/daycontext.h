#pragma once
// What the calculation of one day reads besides its card.

#include "timebill/engine/shiftplan.h"

namespace kronivo::engine {

struct DayContext {
    const ShiftPlan &shift;
    const Employee &employee;
    const LeaveTypes &leaveTypes;
    const Leave *leave = nullptr; // the first leave record of the date
    Ms today = 0;                 // today's work date
};

} // namespace kronivo::engine
