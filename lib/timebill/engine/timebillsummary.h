#pragma once
// The period summary of one employee: runs the summary lines over the
// period's day records (the eleven HR_EMPATTNSUM types) or over leave
// records (leave by type). The engine stores the day-record lines through
// AttnSumStore (summarizeCards, attnsummary.h); the reports print them.
//
// It reads the engine's own working data (the employee, the shift plan,
// the leave and the day cards of the period) and owns none of it.

#include "framework/model/vlmpersistent.h"
#include "timebill/engine/shiftplan.h"
#include "timebill/engine/summarylist.h"

class TVLMTimeBillSummary : public TVLMPersistent {
public:
    TVLMTimeBillSummary(TZuPersistent *owner, const kronivo::engine::Employee *employee, const kronivo::engine::ShiftPlan *shift,
                        const std::vector<kronivo::engine::Leave> *leaveTimes,
                        const std::vector<kronivo::engine::DayCard> *timeRecords);
    static const ClassInfo &staticClass();
    const ClassInfo &classType() const override { return staticClass(); }

    TVLMSummaryList &TimeBillItems() { return m_timeBillItems; }
    TVLMSummaryList &LeaveItems() { return m_leaveItems; }

    const kronivo::engine::Employee *GetEmployee() const { return m_employee; }
    const kronivo::engine::ShiftPlan *EmpShift() const { return m_shift; }
    const std::vector<kronivo::engine::Leave> *LeaveTimes() const { return m_leaveTimes; }
    const std::vector<kronivo::engine::DayCard> *TimeRecords() const { return m_timeRecords; }

    // The day record being summed, cut to whole minutes.
    const kronivo::engine::DayCard &WorkRecord() const { return m_workRecord; }
    // The leave record being summed.
    const kronivo::engine::Leave *CurrentLeave() const { return m_currentLeave; }

    // The first leave record on the date, or null.
    const kronivo::engine::Leave *LeaveOf(kronivo::engine::Ms date) const;

    // Sums every day record into TimeBillItems (cleared first); without a
    // shift the lines count nothing.
    bool CalculateTimeBill();
    // Sums every leave record into LeaveItems (cleared first); true at once
    // without records, false without lines.
    bool CalculateLeave();

private:
    const kronivo::engine::Employee *m_employee;
    const kronivo::engine::ShiftPlan *m_shift;
    const std::vector<kronivo::engine::Leave> *m_leaveTimes;
    const std::vector<kronivo::engine::DayCard> *m_timeRecords;
    TVLMSummaryList m_timeBillItems{this};
    TVLMSummaryList m_leaveItems{this};

    kronivo::engine::DayCard m_workRecord;
    const kronivo::engine::Leave *m_currentLeave = nullptr;
};

// The name of a summary type (0 to 11) in Thai or English; empty for any
// other id. The reference rows of HR_EMPATTNSUMTYPE carry the same names.
QString SummaryTypeName(int attnTypeId, bool english);
// Clears the list and adds the lines of the summary types 1 to 11 in order,
// named in English or Thai (DescriptionEN always English). False for no list.
bool BuildTimeBillSummaryItems(TVLMSummaryBaseList *list, bool english);
// Clears the list and adds the leave lines of the leave types 0 to 4 (0:
// every other type). False for no list.
bool BuildLeaveSummaryItems(TVLMSummaryBaseList *list);
