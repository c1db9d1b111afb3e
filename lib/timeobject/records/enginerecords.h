#pragma once
// The engine's working form of one employee-period: plain values, times as
// whole milliseconds since the TDateTime epoch so that every comparison and
// sum is exact. Database rows are read into these and the attendance
// stores (timeobject/stores) write them back, which is why they sit below
// the engine; its calculation steps see nothing else.

#include "timeobject/attendance/daystatus.h"
#include "zu/values/zudatetime.h"

#include <QtCore/QString>
#include <QtCore/QVariant>

#include <array>
#include <limits>
#include <optional>
#include <vector>

namespace kronivo::engine {

using Ms = qint64;
inline constexpr Ms kNoTime = std::numeric_limits<Ms>::min();
using zu::kMsPerDay;
using zu::kMsPerHour;
using zu::kMsPerMinute;
using zu::kMsPerSecond;

Ms toMs(double tdatetime);
double fromMs(Ms ms);
inline Ms dateOf(Ms time)
{
    return time >= 0 ? time - time % kMsPerDay : time - ((time % kMsPerDay) + kMsPerDay) % kMsPerDay;
}
// 1 Monday .. 7 Sunday.
int weekDayOf(Ms date);

// A half-open interval [start, stop).
struct Span {
    Ms start = kNoTime;
    Ms stop = kNoTime;
    bool complete() const { return start != kNoTime && stop != kNoTime; }
    bool operator==(const Span &) const = default;
};
using Spans = std::vector<Span>;

// One place of a time card: a time and its flag letters.
struct Slot {
    Ms time = kNoTime;
    QString flags;
    bool filled() const { return time != kNoTime; }
    void clear()
    {
        time = kNoTime;
        flags.clear();
    }
    bool operator==(const Slot &) const = default;
};

// One HR_EMPTIMEBILL row.
struct DayCard {
    static constexpr int kPairs = 6;
    static constexpr int kPlaces = 2 * kPairs;

    int pk = 0; // 0: not stored yet
    int empId = 0;
    Ms workDate = 0;
    DayKind workingFlag = DayKind::Working;
    DayStatus specWorkFlag = DayStatus::NotSummarised; // any stored value
    bool isValid = true;
    bool isOTAccept = false;
    std::array<Slot, kPlaces> places{};                               // 2n In of pair n+1, 2n+1 its Out
    double totalWork = 0, totalRegular = 0, totalOT = 0, totalOp = 0; // hours
    Ms tmExcess = kNoTime;

    Slot &in(int pair) { return places[size_t(2 * pair)]; }
    Slot &out(int pair) { return places[size_t(2 * pair + 1)]; }
    const Slot &in(int pair) const { return places[size_t(2 * pair)]; }
    const Slot &out(int pair) const { return places[size_t(2 * pair + 1)]; }
    bool anyPunch() const;
    // No pair with one end only.
    bool consistent() const;
    // The complete pairs as spans (pairs whose Out is not after the In hold no time).
    Spans pairSpans() const;
    void clearPlaces();
    bool operator==(const DayCard &) const = default;
};

// One HR_EMPTIMELOG row as the engine reads and marks it.
struct Punch {
    int pk = 0;
    QString deviceCode;
    Ms workTime = 0;
    PunchInOut inOutFlag = PunchInOut::Other; // what a NULL reads as
    bool inOutNull = false;
    bool cancelled = false;
    bool processed = false;
    PunchStored storedFlag = PunchStored::NoDecision; // what a NULL reads as
    bool marked = false;                              // changed by the walk, to be written
    // Processed holds 0 as stored (neither NULL nor another value): what
    // the period reset leaves a punch with.
    bool storedUnprocessed = false;
    // Made unprocessed by a rebuild's reset, to be written so unless the
    // walk marks it: a rebuild writes each punch once.
    bool reset = false;
};

// One HR_EMPLEAVE row.
struct Leave {
    int pk = 0;
    int empId = 0;
    int leaveTypeId = 0;
    Ms leaveDate = 0;
    int periodType = lpWholeDay; // a LeavePeriodKind, or any stored value
    Ms beginTime = kNoTime;      // time of day
    Ms endTime = kNoTime;
    double amount = 0; // hours
    double amountDay = 0;
    int calcType = lcLeave; // a LeaveCalcKind, or any stored value
};

// SpecialFlag (a LeaveTypeKind) of every leave type, by key.
struct LeaveTypes {
    std::vector<std::pair<int, int>> specialFlags;
    // -1 for a type missing from HR_EMPLEAVETYPE.
    int specialFlagOf(int typeId) const;
};

// One HR_EMPATTNSUM row of an employee and period: a line of the period
// summary.
struct SummaryItem {
    int typeId = 0;
    QString description; // Thai
    QString descriptionEN;
    double amountTime = 0, amountHour = 0, amountDay = 0;
    bool operator==(const SummaryItem &) const = default;
};

struct Employee {
    int id = 0;
    QString code;
    QString deviceCode;
    QString fullName;
    int paymentTypeId = 0;
    int shiftId = 0;
    bool allowOT = false;
    Ms startDate = kNoTime;
};

struct PayPeriod {
    int id = 0;
    int typeId = 0;
    int yearOf = 0;
    int scheduleNo = 0;
    Ms beginDate = 0;
    Ms endDate = 0;
};

} // namespace kronivo::engine
