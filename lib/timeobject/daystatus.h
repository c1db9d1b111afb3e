#pragma once
// The vocabulary of a time card day and of a punch, shared by everything
// that reads or writes one: the day status (column SpecWorkFlag), the kind
// of day (WorkingFlag), what a punch was meant as (InOutFlag) and what the
// engine made of it (StoredFlag), the kinds of a leave record and of a leave
// type, and the flag letters of In and Out times. Every code of these
// columns is named here and nowhere else.
//
// New code works with the typed values (DayStatus, DayKind, PunchInOut,
// PunchStored). The columns hold plain integers and a stored row may hold
// any value, so the int codes (ds*) stand beside them for the columns and
// the int fields of the rows, and the groups are asked through the
// predicates below. Captions and letters of the statuses come from the
// registry (TVLMSpecWorkFlags).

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

// The stored code of a status, and the status of a stored code (any value:
// one no status names compares unequal to all of them).
constexpr int codeOf(DayStatus status)
{
    return int(status);
}
constexpr DayStatus dayStatusOf(int code)
{
    return DayStatus(code);
}

// The stored codes, for the SpecWorkFlag columns and the int fields that
// hold them.
inline constexpr int dsUnknown = codeOf(DayStatus::Unknown);
inline constexpr int dsUnclassified = codeOf(DayStatus::Unclassified);
inline constexpr int dsWorking = codeOf(DayStatus::Working);
inline constexpr int dsAbsence = codeOf(DayStatus::Absence);
inline constexpr int dsLeave = codeOf(DayStatus::Leave);
inline constexpr int dsOvertimeDay = codeOf(DayStatus::OvertimeDay);
inline constexpr int dsNotEmployed = codeOf(DayStatus::NotEmployed);
inline constexpr int dsPeriodLeave = codeOf(DayStatus::PeriodLeave);
inline constexpr int dsMorningLeave = codeOf(DayStatus::MorningLeave);
inline constexpr int dsAfternoonLeave = codeOf(DayStatus::AfternoonLeave);
inline constexpr int dsNotSummarised = codeOf(DayStatus::NotSummarised);
inline constexpr int dsFieldWork = codeOf(DayStatus::FieldWork);
inline constexpr int dsPeriodFieldWork = codeOf(DayStatus::PeriodFieldWork);
inline constexpr int dsMorningFieldWork = codeOf(DayStatus::MorningFieldWork);
inline constexpr int dsAfternoonFieldWork = codeOf(DayStatus::AfternoonFieldWork);
inline constexpr int dsDayOff = codeOf(DayStatus::DayOff);

// WorkingFlag of a time card: whether the shift (or a holiday) makes the
// day one to work.
enum class DayKind : int { Working = 0, Off = 1 };
constexpr int codeOf(DayKind kind)
{
    return int(kind);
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

// The registry holds the codes from the first to the last, in order.
inline constexpr int kFirstRegisteredStatus = dsWorking;
inline constexpr int kLastRegisteredStatus = dsAfternoonFieldWork;

// Leave (whole day, time range, morning, afternoon).
constexpr bool isLeaveStatus(int code)
{
    return code == dsLeave || (code >= dsPeriodLeave && code <= dsAfternoonLeave);
}
// Leave of part of the day only: a time range or a half.
constexpr bool isPartDayLeaveStatus(int code)
{
    return code >= dsPeriodLeave && code <= dsAfternoonLeave;
}
constexpr bool isFieldWorkStatus(int code)
{
    return code >= dsFieldWork && code <= dsAfternoonFieldWork;
}
// Leave or field work: a day that a leave record names.
constexpr bool isLeaveLikeStatus(int code)
{
    return isLeaveStatus(code) || isFieldWorkStatus(code);
}
// The four shapes a leave record gives its day, leave and field work alike.
constexpr bool isWholeDayStatus(int code)
{
    return code == dsLeave || code == dsFieldWork;
}
constexpr bool isPartOfDayStatus(int code)
{
    return code == dsPeriodLeave || code == dsPeriodFieldWork;
}
constexpr bool isMorningStatus(int code)
{
    return code == dsMorningLeave || code == dsMorningFieldWork;
}
constexpr bool isAfternoonStatus(int code)
{
    return code == dsAfternoonLeave || code == dsAfternoonFieldWork;
}

// LeavePeriodType of a leave record: how much of its day it takes.
enum LeavePeriodKind : int { lpWholeDay = 0, lpTimeRange = 1, lpMorning = 2, lpAfternoon = 3 };
// LeaveCalcType of a leave record: what its day counts as in the summary.
enum LeaveCalcKind : int { lcLeave = 0, lcFieldWork = 1, lcRegularWork = 2 };
// SpecialFlag of a leave type: whether its records are leave or field work.
enum LeaveTypeKind : int { ltLeave = 0, ltFieldWork = 1 };

// The day status a leave record gives its day: the type's kind picks leave
// or field work, the period kind the shape; dsUnknown for any other value.
constexpr int statusOfLeaveKinds(int typeKind, int periodKind)
{
    constexpr int kLeave[] = {dsLeave, dsPeriodLeave, dsMorningLeave, dsAfternoonLeave};
    constexpr int kFieldWork[] = {dsFieldWork, dsPeriodFieldWork, dsMorningFieldWork, dsAfternoonFieldWork};
    if ((typeKind != ltLeave && typeKind != ltFieldWork) || periodKind < lpWholeDay || periodKind > lpAfternoon)
        return dsUnknown;
    return typeKind == ltLeave ? kLeave[periodKind] : kFieldWork[periodKind];
}
// The other way, for turning a chosen status into a leave record: its
// LeavePeriodType and its type's SpecialFlag; -1 for a status no leave gives.
constexpr int statusToLeavePeriodType(int code)
{
    return isWholeDayStatus(code)    ? lpWholeDay
           : isPartOfDayStatus(code) ? lpTimeRange
           : isMorningStatus(code)   ? lpMorning
           : isAfternoonStatus(code) ? lpAfternoon
                                     : -1;
}
constexpr int statusToLeaveSpecialFlag(int code)
{
    return isLeaveStatus(code) ? ltLeave : isFieldWorkStatus(code) ? ltFieldWork : -1;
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

} // namespace kronivo
