#pragma once
// The vocabulary of a time card day, shared by everything that reads or
// writes one: the day status (column SpecWorkFlag), the kinds of a leave
// record and of a leave type, and the flag letters of In and Out times.
// The columns hold plain integers (a stored row may hold any value), so
// the codes are compared with the columns by these names, and the groups
// are asked through the predicates below. Captions and letters of the
// statuses come from the registry (TVLMSpecWorkFlags).

#include <QtCore/QString>

namespace kronivo {

enum DayStatus : int {
    dsUnknown = -1,     // a leave whose type or period kind is unknown
    dsUnclassified = 0, // a row nobody has classified
    dsWorking = 1,
    dsAbsence = 2, // a working day up to today without any punch
    dsLeave = 3,
    dsOvertimeDay = 4, // punches on a day off
    dsNotEmployed = 5, // before the employee's start date
    dsPeriodLeave = 6, // leave of a time range
    dsMorningLeave = 7,
    dsAfternoonLeave = 8,
    dsNotSummarised = 9, // a future working day without punches
    dsFieldWork = 10,
    dsPeriodFieldWork = 11,
    dsMorningFieldWork = 12,
    dsAfternoonFieldWork = 13,
    dsDayOff = 255, // a day off without punches and without leave
};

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
