#pragma once
// GatelogTimeBillMain: the engine as the terminal uses it: storing one
// punch, then what only the terminal asks of it: the day's punches for the
// screen, and the earlier days of the pay period that were never
// summarised, which become absences once a later punch arrives.

#include "timebill/engine/timebillmain.h"

class GatelogTimeBillMain : public TdmBasicTimeBillMain {
public:
    using TdmBasicTimeBillMain::TdmBasicTimeBillMain;

    // Working days of the employee before workDate and in the same pay
    // period that were never summarised (or hold no status) become
    // absences. No period: nothing changes.
    bool MarkEarlierDaysAbsent(int empId, TDateTime workDate);
    // The punches of the employee's logical work day (by the shift when
    // there is one, else the calendar day), oldest first.
    bool LoadDayPunches(const QString &deviceCode, TDateTime workDate, std::vector<kronivo::engine::Punch> &punches);
};
