#pragma once
// The vocabulary of a time card day and of a punch, shared by everything
// that reads or writes one: the day status (column SpecWorkFlag), the kind
// of day (WorkingFlag), what a punch was meant as (InOutFlag) and what the
// engine made of it (StoredFlag), the kinds of a leave record and of a leave
// type, the flag letters of In and Out times, the letters of a day's kind
// and the letters an export writes for a punch. Every code of these columns
// is named here and nowhere else.
//
// The model holds the typed values (DayStatus, DayKind, PunchInOut,
// PunchStored); a stored number becomes one where a store reads the column
// (dayStatusOf, dayKindOf, ...) and a number again where it writes it
// (codeOf). A stored row may hold any value: the enums take it as it is,
// and it compares unequal to every named value. The groups of statuses are
// asked through the predicates below, never by comparing numbers. Captions,
// letters and colours of the statuses come from the registry
// (TVLMSpecWorkFlags, timebill/status/specworkflags.h), one row per status.

#include <QtCore/QString>

namespace kronivo {

enum class DayStatus : int {
    Unknown = -1,     // a leave whose type or period kind is unknown
    Unclassified = 0, // a row nobody has classified
    Working = 1,
    Absence = 2, // a working day up to today without any punch
    Leave = 3,
    OvertimeDay = 4, // punches on a day off
    NotEmployed = 5, // before the employee's start date
    PeriodLeave = 6, // leave of a time range
    MorningLeave = 7,
    AfternoonLeave = 8,
    NotSummarised = 9, // a future working day without punches
    FieldWork = 10,
    PeriodFieldWork = 11,
    MorningFieldWork = 12,
    AfternoonFieldWork = 13,
    DayOff = 255, // a day off without punches and without leave
};

// The stored code of a status, and the status of a stored code.
constexpr int codeOf(DayStatus status)
{
    return int(status);
}
constexpr DayStatus dayStatusOf(int code)
{
    return DayStatus(code);
}

// WorkingFlag of a time card: whether the shift (or a holiday) makes the
// day one to work.
enum class DayKind : int { Working = 0, Off = 1 };
constexpr int codeOf(DayKind kind)
{
    return int(kind);
}
constexpr DayKind dayKindOf(int code)
{
    return DayKind(code);
}

// InOutFlag of a punch: what it was meant as. NULL reads as Other.
enum class PunchInOut : int { In = 0, Out = 1, Other = 2, Automatic = 3 };
// StoredFlag of a punch: what the engine made of it. NULL reads as
// NoDecision; Duplicate is only ever an answer, never stored.
enum class PunchStored : int { NoDecision = -1, In = 0, Out = 1, Neither = 2, Duplicate = 5 };
constexpr int codeOf(PunchInOut flag)
{
    return int(flag);
}
constexpr int codeOf(PunchStored flag)
{
    return int(flag);
}
constexpr PunchInOut punchInOutOf(int code)
{
    return PunchInOut(code);
}
constexpr PunchStored punchStoredOf(int code)
{
    return PunchStored(code);
}
// A punch one of the four kinds names; a stored row may hold another value.
constexpr bool isKnownInOut(PunchInOut flag)
{
    return flag == PunchInOut::In || flag == PunchInOut::Out || flag == PunchInOut::Other || flag == PunchInOut::Automatic;
}
// In or Out: a punch meant, or placed, as one end of a pair.
constexpr bool isPairEnd(PunchInOut flag)
{
    return flag == PunchInOut::In || flag == PunchInOut::Out;
}
constexpr bool isPairEnd(PunchStored flag)
{
    return flag == PunchStored::In || flag == PunchStored::Out;
}
// The other end of a pair.
constexpr PunchInOut otherEnd(PunchInOut end)
{
    return end == PunchInOut::In ? PunchInOut::Out : PunchInOut::In;
}
// Whether the engine has decided about a punch: NoDecision, or any negative
// value a row may hold, says not yet (and is stored as NULL).
constexpr bool isDecided(PunchStored flag)
{
    return codeOf(flag) >= 0;
}
// A punch stored as it was meant (no processing asked), and a placed punch
// taken as what it was meant as: In, Out and Other share their codes with
// In, Out and Neither, so any other value carries over unchanged.
constexpr PunchStored storedAs(PunchInOut flag)
{
    return punchStoredOf(codeOf(flag));
}
constexpr PunchInOut inOutOf(PunchStored flag)
{
    return punchInOutOf(codeOf(flag));
}

namespace detail {
constexpr bool statusBetween(DayStatus status, DayStatus first, DayStatus last)
{
    return codeOf(status) >= codeOf(first) && codeOf(status) <= codeOf(last);
}
} // namespace detail

// Leave of part of the day only: a time range or a half.
constexpr bool isPartDayLeaveStatus(DayStatus status)
{
    return detail::statusBetween(status, DayStatus::PeriodLeave, DayStatus::AfternoonLeave);
}
// Leave (whole day, time range, morning, afternoon).
constexpr bool isLeaveStatus(DayStatus status)
{
    return status == DayStatus::Leave || isPartDayLeaveStatus(status);
}
constexpr bool isFieldWorkStatus(DayStatus status)
{
    return detail::statusBetween(status, DayStatus::FieldWork, DayStatus::AfternoonFieldWork);
}
// Leave or field work: a day that a leave record names.
constexpr bool isLeaveLikeStatus(DayStatus status)
{
    return isLeaveStatus(status) || isFieldWorkStatus(status);
}
// The four shapes a leave record gives its day, leave and field work alike.
constexpr bool isWholeDayStatus(DayStatus status)
{
    return status == DayStatus::Leave || status == DayStatus::FieldWork;
}
constexpr bool isPartOfDayStatus(DayStatus status)
{
    return status == DayStatus::PeriodLeave || status == DayStatus::PeriodFieldWork;
}
constexpr bool isMorningStatus(DayStatus status)
{
    return status == DayStatus::MorningLeave || status == DayStatus::MorningFieldWork;
}
constexpr bool isAfternoonStatus(DayStatus status)
{
    return status == DayStatus::AfternoonLeave || status == DayStatus::AfternoonFieldWork;
}

// LeavePeriodType of a leave record: how much of its day it takes.
enum LeavePeriodKind : int { lpWholeDay = 0, lpTimeRange = 1, lpMorning = 2, lpAfternoon = 3 };
// LeaveCalcType of a leave record: what its day counts as in the summary.
enum LeaveCalcKind : int { lcLeave = 0, lcFieldWork = 1, lcRegularWork = 2 };
// SpecialFlag of a leave type: whether its records are leave or field work.
enum LeaveTypeKind : int { ltLeave = 0, ltFieldWork = 1 };

// The day status a leave record gives its day: the type's kind picks leave
// or field work, the period kind the shape; Unknown for any other value.
constexpr DayStatus statusOfLeaveKinds(int typeKind, int periodKind)
{
    constexpr DayStatus kLeave[] = {DayStatus::Leave, DayStatus::PeriodLeave, DayStatus::MorningLeave, DayStatus::AfternoonLeave};
    constexpr DayStatus kFieldWork[] = {DayStatus::FieldWork, DayStatus::PeriodFieldWork, DayStatus::MorningFieldWork,
                                        DayStatus::AfternoonFieldWork};
    if ((typeKind != ltLeave && typeKind != ltFieldWork) || periodKind < lpWholeDay || periodKind > lpAfternoon)
        return DayStatus::Unknown;
    return typeKind == ltLeave ? kLeave[periodKind] : kFieldWork[periodKind];
}
// The other way, for turning a chosen status into a leave record: its
// LeavePeriodType and its type's SpecialFlag; -1 for a status no leave gives.
constexpr int statusToLeavePeriodType(DayStatus status)
{
    return isWholeDayStatus(status)    ? lpWholeDay
           : isPartOfDayStatus(status) ? lpTimeRange
           : isMorningStatus(status)   ? lpMorning
           : isAfternoonStatus(status) ? lpAfternoon
                                       : -1;
}
constexpr int statusToLeaveSpecialFlag(DayStatus status)
{
    return isLeaveStatus(status) ? ltLeave : isFieldWorkStatus(status) ? ltFieldWork : -1;
}

// Flag letters of time card times.
namespace flags {
inline const QString kLate = QStringLiteral("L");
inline const QString kEarly = QStringLiteral("E");
inline const QString kLateAllowed = QStringLiteral("F"); // also the operator's "card failed to read"
inline const QString kEarlyAllowed = QStringLiteral("V");
inline const QString kOvertime = QStringLiteral("O"); // also the operator's "work outside"
inline const QString kCardForgotten = QStringLiteral("B");
// Setting any of these first removes all four: a time is never both late and allowed.
inline const QString kLateEarlyGroup = QStringLiteral("LEFV");
// The letters an operator controls in the cell dialog.
inline const QString kOperatorControlled = QStringLiteral("FBO");
} // namespace flags

// The letters a day-code summary prints for a day by its kind, where the
// kind and not the status names it: a holiday, a day off.
namespace daykindletters {
inline const QString kHoliday = QStringLiteral("//");
inline const QString kDayOff = QStringLiteral("/");
} // namespace daykindletters

// The letters an export of punches writes for InOutFlag, a yes/no column:
// In (and NULL) is "I", every other value "O".
namespace punchletters {
inline const QString kIn = QStringLiteral("I");
inline const QString kOut = QStringLiteral("O");
} // namespace punchletters

} // namespace kronivo
