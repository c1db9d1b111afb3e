/*
 * Sums one employee's pay period into two lists of summary lines. CalculateTimeBill cuts each day
 * card to whole minutes and pairs it with the shift plan and that date's leave. It then passes the
 * day to every time bill line. CalculateLeave passes each leave record to every leave line,
 * exposing it through CurrentLeave while it runs. A static table by ATTNTypeID holds each summary
 * type's Thai and English names and line class. BuildTimeBillSummaryItems makes the lines from
 * that table, and BuildLeaveSummaryItems makes one line per leave type.
 */
#include "timebill/engine/timebillsummary.h"

#include "timebill/engine/attnsummary.h"
#include "timebill/engine/sumleaveitem.h"
#include "timebill/engine/sumtimebillitems.h"
#include "zu/objects/zuclassbuilder.h"

using namespace kronivo::engine;

namespace {

// One summary type: its two names and a function returning the class of its line.
struct SummaryType {
    const char *thai;
    const char *english;
    const ClassInfo &(*lineClass)();
};
// By ATTNTypeID; 0 is the unnamed type no summary builds.
const SummaryType kSummaryTypeTable[kSummaryTypes + 1] = {
    {"ไม่ระบุ", "etc", &TVLMSumTimeBillItem::staticClass},
    {"ทำงานปกติ", "Reg Hours", &TVLMSumWorkReg::staticClass},
    {"ทำงานทั้งหมด", "Total-Hours", &TVLMSumWorkTotal::staticClass},
    {"สาย", "Late-In", &TVLMSumLate::staticClass},
    {"ออกก่อน", "Early-Out", &TVLMSumEarly::staticClass},
    {"สายในช่วง", "Late-In(Allowance)", &TVLMSumLateInLimit::staticClass},
    {"ออกก่อนในช่วง", "Early-Out(Allowance)", &TVLMSumEarlyInLimit::staticClass},
    {"ขาดงาน", "Absence", &TVLMSumAbsent::staticClass},
    {"ล่วงเวลา", "Overtime", &TVLMSumOT::staticClass},
    {"ลางาน", "Vacation & Time-Off", &TVLMSumLeave::staticClass},
    {"ปฏิบัติงาน", "Field Work", &TVLMSumOperation::staticClass},
    {"ล่วงเวลาทั้งหมด", "All Overtime", &TVLMSumAllOT::staticClass},
};

} // namespace

TVLMTimeBillSummary::TVLMTimeBillSummary(TZuPersistent *owner, const Employee *employee, const ShiftPlan *shift,
                                         const std::vector<Leave> *leaveTimes, const std::vector<DayCard> *timeRecords)
    : TVLMPersistent(owner)
    , m_employee(employee)
    , m_shift(shift)
    , m_leaveTimes(leaveTimes)
    , m_timeRecords(timeRecords)
{}

// Built once, on the first call, as an abstract class under TVLMPersistent.
const ClassInfo &TVLMTimeBillSummary::staticClass()
{
    static const ClassInfo cls = ClassBuilder<TVLMTimeBillSummary>(QStringLiteral("TVLMTimeBillSummary"),
                                                                   TVLMPersistent::staticClass())
                                     .abstract()
                                     .build();
    return cls;
}

// Only dates are compared, so a leave record at any time of day matches. The scan is linear and
// returns the first match.
const Leave *TVLMTimeBillSummary::LeaveOf(Ms date) const
{
    if (!m_leaveTimes)
        return nullptr;
    const Ms day = dateOf(date);
    for (const Leave &leave : *m_leaveTimes)
        if (dateOf(leave.leaveDate) == day)
            return &leave;
    return nullptr;
}

bool TVLMTimeBillSummary::CalculateTimeBill()
{
    // Clearing first keeps a second run from adding to the sums of the first.
    m_timeBillItems.ClearAll();
    // Without records or a shift no day is summed, but the lines are still finished and true is
    // returned.
    if (m_timeRecords && m_shift)
        for (const DayCard &card : *m_timeRecords) {
            // Kept in a member so the lines can read the current card through WorkRecord().
            m_workRecord = cutToMinutes(card);
            const SummaryDay day(m_workRecord, *m_shift, LeaveOf(m_workRecord.workDate));
            m_timeBillItems.CalculateAll(day);
        }
    m_timeBillItems.FinishAll();
    return true;
}

// With no records the lines are neither cleared nor finished, and keep what they held.
bool TVLMTimeBillSummary::CalculateLeave()
{
    if (!m_leaveTimes || m_leaveTimes->empty())
        return true;
    // False when no leave lines were built into the list.
    if (m_leaveItems.GetCount() == 0)
        return false;
    m_leaveItems.ClearAll();
    for (const Leave &leave : *m_leaveTimes) {
        // Points into *m_leaveTimes for the line calls only; it is reset to null after the loop.
        m_currentLeave = &leave;
        m_leaveItems.CalculateAll(leave);
    }
    m_currentLeave = nullptr;
    m_leaveItems.FinishAll();
    return true;
}

QString SummaryTypeName(int attnTypeId, bool english)
{
    // Id 0 is in range and gives the name of the unnamed type.
    if (attnTypeId < 0 || attnTypeId > kSummaryTypes)
        return {};
    const SummaryType &type = kSummaryTypeTable[attnTypeId];
    return QString::fromUtf8(english ? type.english : type.thai);
}

bool BuildTimeBillSummaryItems(TVLMSummaryBaseList *list, bool english)
{
    if (!list)
        return false;
    list->Clear();
    // Starts at 1, so type 0 gets no line.
    for (int id = 1; id <= kSummaryTypes; ++id) {
        const SummaryType &type = kSummaryTypeTable[id];
        auto *line = static_cast<TVLMSumTimeBillItem *>(list->AddNew(&type.lineClass()));
        line->SetATTNTypeID(id);
        // DescriptionEN is always English; Description follows the chosen language.
        line->DescriptionEN = SummaryTypeName(id, true);
        line->Description = SummaryTypeName(id, english);
    }
    return true;
}

bool BuildLeaveSummaryItems(TVLMSummaryBaseList *list)
{
    if (!list)
        return false;
    list->Clear();
    // Inclusive up to kAllLeaveTypeID; id 0 uses the class for every other leave type.
    for (int id = 0; id <= TVLMSumLeaveItem::kAllLeaveTypeID; ++id) {
        const ClassInfo &cls = id == 0 ? TVLMSumLeaveOther::staticClass() : TVLMSumLeaveItem::staticClass();
        static_cast<TVLMSumLeaveItem *>(list->AddNew(&cls))->LeaveTypeID = quint8(id);
    }
    return true;
}
