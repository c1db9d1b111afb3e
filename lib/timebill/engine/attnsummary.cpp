#include "timebill/engine/attnsummary.h"

#include "timebill/engine/leavehours.h"
#include "timebill/engine/spanmath.h"
#include "timeobject/timeunits.h"

#include <cmath>

namespace kronivo::engine {

namespace {

struct TypeName {
    const char *thai;
    const char *english;
};
const TypeName kTypeNames[kSummaryTypes + 1] = {
    {"ไม่ระบุ", "etc"},
    {"ทำงานปกติ", "Reg Hours"},
    {"ทำงานทั้งหมด", "Total-Hours"},
    {"สาย", "Late-In"},
    {"ออกก่อน", "Early-Out"},
    {"สายในช่วง", "Late-In(Allowance)"},
    {"ออกก่อนในช่วง", "Early-Out(Allowance)"},
    {"ขาดงาน", "Absence"},
    {"ล่วงเวลา", "Overtime"},
    {"ลางาน", "Vacation & Time-Off"},
    {"ปฏิบัติงาน", "Field Work"},
    {"ล่วงเวลาทั้งหมด", "All Overtime"},
};

enum : int { kReg = 1, kTotal, kLate, kEarly, kLateAllow, kEarlyAllow, kAbsence, kOT, kLeaveItem, kField, kAllOT };

Ms cutMinute(Ms t) { return t == kNoTime ? t : t - ((t % kMsPerMinute) + kMsPerMinute) % kMsPerMinute; }

// Hours held as a whole number of milliseconds first, so 8.30 hours stay
// 8 h 18 min and never lose a minute to binary fractions.
double cutHours(double hours)
{
    const Ms ms = Ms(std::llround(hours * double(kMsPerHour)));
    return double(cutMinute(ms)) / double(kMsPerHour);
}

double hoursOf(double hours) { return DaysToUnits(tuHours, 4, hours / 24.0); }
double hoursOfMs(Ms ms) { return DaysToUnits(tuHours, 4, double(ms) / double(kMsPerDay)); }

const Leave *leaveOn(const std::vector<Leave> &leave, Ms date)
{
    for (const Leave &l : leave)
        if (dateOf(l.leaveDate) == dateOf(date))
            return &l;
    return nullptr;
}

void add(SummaryItem &item, double time, double day, double hour)
{
    item.amountTime += time;
    item.amountDay += day;
    item.amountHour += hour;
}

void sumLateEarly(std::vector<SummaryItem> &items, const DayCard &card, const Leave *leave, const ShiftPlan &shift,
                  const LeaveTypes &types)
{
    (void)types;
    bool expectNothing = false;
    const Spans expected = expectedSpans(shift, card.workDate, card.specWorkFlag, leave, &expectNothing);
    if (expectNothing)
        return;
    const ShiftDayPlan &day = shift.dayOf(card.workDate);
    for (size_t i = 0; i < expected.size() && i < size_t(DayCard::kPairs); ++i) {
        const Span &s = expected[i];
        const Slot &in = card.in(int(i)), &out = card.out(int(i));
        if (!in.filled() && !out.filled())
            continue;
        if (in.filled() && in.flags.contains(u'L'))
            add(items[kLate], 1, 1, hoursOfMs(std::max<Ms>(0, in.time - s.start)));
        if (out.filled() && out.flags.contains(u'E'))
            add(items[kEarly], 1, 1, out.time >= s.start && out.time <= s.stop ? hoursOfMs(s.stop - out.time) : 0);
        if (in.filled() && in.flags.contains(u'F')) {
            double hours = 0;
            if (shift.lateAllowMin >= 1 && !day.periods.empty() && day.periods.front().complete()) {
                const Ms start = dateOf(card.workDate) + day.periods.front().in;
                if (in.time >= start && in.time <= start + shift.lateAllowMin * kMsPerMinute)
                    hours = hoursOfMs(in.time - start);
            }
            add(items[kLateAllow], 1, 1, hours);
        }
        if (out.filled() && out.flags.contains(u'V')) {
            double hours = 0;
            const Ms end = expected.back().stop;
            if (shift.earlyAllowMin != 0 && out.time >= end - shift.earlyAllowMin * kMsPerMinute && out.time <= end)
                hours = hoursOfMs(end - out.time);
            add(items[kEarlyAllow], 1, 1, hours);
        }
    }
}

} // namespace

std::vector<SummaryItem> buildTimeBillSummaryItems(bool english)
{
    std::vector<SummaryItem> items;
    for (int id = 1; id <= kSummaryTypes; ++id) {
        SummaryItem item;
        item.typeId = id;
        item.descriptionEN = QString::fromUtf8(kTypeNames[id].english);
        item.description = english ? item.descriptionEN : QString::fromUtf8(kTypeNames[id].thai);
        items.push_back(item);
    }
    return items;
}

DayCard cutToMinutes(const DayCard &card)
{
    DayCard cut = card;
    for (Slot &slot : cut.places)
        slot.time = cutMinute(slot.time);
    cut.totalWork = cutHours(card.totalWork);
    cut.totalRegular = cutHours(card.totalRegular);
    cut.totalOT = cutHours(card.totalOT);
    cut.totalOp = cutHours(card.totalOp);
    return cut;
}

std::vector<SummaryItem> summarizeCards(const std::vector<DayCard> &cards, const std::vector<Leave> &leave,
                                        const ShiftPlan &shift, const LeaveTypes &types, bool english)
{
    std::vector<SummaryItem> items(1); // index = type id
    for (SummaryItem &item : buildTimeBillSummaryItems(english))
        items.push_back(item);
    for (const DayCard &original : cards) {
        const DayCard card = cutToMinutes(original);
        const int s = card.specWorkFlag;
        const Leave *l = leaveOn(leave, card.workDate);
        const auto leaveDay = [&]() {
            return l ? leaveAmountDay(*l, l->amount, shift) : 0.0;
        };
        const bool halfOrRange = s >= 6 && s <= 8;
        if (s == status::kPresent || (halfOrRange && l && card.totalRegular > 0)
            || (status::isFieldWork(s) && l && l->calcType == 2 && card.totalRegular > 0))
            add(items[kReg], 1, s == status::kPresent ? 1 : leaveDay(), hoursOf(card.totalRegular));
        if (s == status::kPresent || s == status::kWorkOnDayOff
            || ((halfOrRange || status::isFieldWork(s)) && l && card.totalWork > 0))
            add(items[kTotal], 1, s == status::kPresent || s == status::kWorkOnDayOff ? 1 : leaveDay(),
                hoursOf(card.totalWork));
        sumLateEarly(items, card, l, shift, types);
        if (s == status::kAbsent)
            add(items[kAbsence], 1, 1,
                hoursOfMs(totalMs(subtract(shift.scheduled(card.workDate), shift.breaks(card.workDate)))));
        const double ot = hoursOf(card.totalOT);
        if (ot > 0 && card.isOTAccept)
            add(items[kOT], 1, 1, ot);
        if (ot > 0)
            add(items[kAllOT], 1, 1, ot);
        if ((s == status::kLeave || halfOrRange || status::isFieldWork(s)) && l && l->calcType == 0)
            add(items[kLeaveItem], 1, leaveDay(), l->amount);
        if (status::isFieldWork(s) && l && l->calcType == 1)
            add(items[kField], 1, leaveDay(), l->amount);
    }
    items.erase(items.begin());
    for (SummaryItem &item : items)
        item.amountHour = RoundToDigits(item.amountHour, 4);
    return items;
}

std::vector<LeaveSummaryItem> buildLeaveSummaryItems()
{
    std::vector<LeaveSummaryItem> items(kLeaveSummaryItems);
    for (int id = 0; id < kLeaveSummaryItems; ++id) {
        items[size_t(id)].leaveTypeId = id;
        items[size_t(id)].other = id == 0;
    }
    return items;
}

bool summarizeLeave(const std::vector<Leave> &leave, std::vector<LeaveSummaryItem> &items)
{
    if (leave.empty())
        return true;
    if (items.empty())
        return false;
    constexpr int kAllLeaveType = kLeaveSummaryItems - 1;
    for (LeaveSummaryItem &item : items)
        item.amountTime = item.amountHour = item.amountDay = 0;
    for (const Leave &record : leave) {
        if (record.calcType != 0)
            continue; // field work and regular work are not leave
        const bool named = record.leaveTypeId >= 1 && record.leaveTypeId <= kAllLeaveType;
        for (LeaveSummaryItem &item : items) {
            const bool counts = item.other ? !named
                                           : item.leaveTypeId == kAllLeaveType || item.leaveTypeId == record.leaveTypeId;
            if (!counts)
                continue;
            item.amountTime += 1;
            item.amountDay += record.amountDay;
            item.amountHour += record.amount;
        }
    }
    return true;
}

} // namespace kronivo::engine
