#pragma once
// GatelogTimeBillMain: the engine as the terminal uses it: storing one
// punch, with what only the terminal adds to it: the earlier days that were
// never summarised become absences once a later punch arrives.

#include "timebill/engine/timebillmain.h"

class GatelogTimeBillMain : public TdmBasicTimeBillMain {
public:
    // absentEmpId: the employee the terminal identified, whose earlier days
    // a punch stored marks (-1: nobody's, as for punches uploaded from the
    // cache).
    GatelogTimeBillMain(kronivo::Database &db, int absentEmpId);

protected:
    // Working days of the employee before the punch's work date that were
    // never summarised (or hold no status) become absences, in every pay
    // period: a period built before its last day keeps the days after the
    // build unsummarised until it is built again, and the next punch,
    // whichever period it falls in, shows they were missed. In the punch's
    // transaction, so that the summaries follow and a failure keeps the
    // punch for the cache.
    bool punchStored(TDateTime workDate, ChangedCards &changed) override;

private:
    int m_absentEmpId;
};
