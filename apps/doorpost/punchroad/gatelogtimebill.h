#pragma once
// GatelogTimeBillMain: the engine as the terminal uses it: storing one
// punch, then what only the terminal asks of it: the day's punches for the
// screen, and the earlier days that were never summarised, which become
// absences once a later punch arrives.

#include "timebill/engine/timebillmain.h"

class GatelogTimeBillMain : public TdmBasicTimeBillMain {
public:
    using TdmBasicTimeBillMain::TdmBasicTimeBillMain;

    // Working days of the employee before workDate that were never
    // summarised (or hold no status) become absences, in every pay period:
    // a period built before its last day keeps the days after the build
    // unsummarised until it is built again, and the next punch, whichever
    // period it falls in, shows they were missed.
    bool MarkEarlierDaysAbsent(int empId, TDateTime workDate);
    // The punches of the employee's logical work day (by the shift when
    // there is one, else the calendar day), oldest first.
    bool LoadDayPunches(const QString &deviceCode, TDateTime workDate, std::vector<kronivo::engine::Punch> &punches);
};
