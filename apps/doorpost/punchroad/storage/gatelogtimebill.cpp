/*
 * Adds the marking of an identified employee's unsummarised earlier days as absences to the
 * engine's storing of a punch.
 */
#include "doorpost/punchroad/storage/gatelogtimebill.h"

#include "timeobject/stores/timebillstore.h"
#include "timeobject/values/timeunits.h"

using namespace kronivo::engine;

GatelogTimeBillMain::GatelogTimeBillMain(kronivo::Database &db, int absentEmpId)
    : TdmBasicTimeBillMain(db)
    , m_absentEmpId(absentEmpId)
{}

bool GatelogTimeBillMain::punchStored(TDateTime workDate, ChangedCards &changed)
{
    // Nothing is marked with no employee (-1, as for uploads) or a negative work date.
    if (m_absentEmpId < 0 || workDate < 0)
        return true;
    FinishReads();
    std::vector<TDateTime> marked;
    QString error;
    // The work date is cut to its day before the marking; the marked dates go into changed in
    // milliseconds.
    if (!kronivo::MarkUnsummarisedDaysAbsent(m_db, m_absentEmpId, fromMs(dateOf(toMs(workDate))), marked, &error))
        return fail(error);
    changed.empId = m_absentEmpId;
    for (const TDateTime date : marked)
        changed.workDates.push_back(toMs(date));
    return true;
}
