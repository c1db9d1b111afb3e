#pragma once
// The day status of a time card row (column SpecWorkFlag) and the flag
// letters of its In and Out times. The registry with captions lives with
// the engine; the codes and their groups are shared by everything that
// reads a time card.

#include <QtCore/QString>

namespace kronivo {

enum DayStatus : int {
    dsUnclassified = 0,
    dsWorking = 1,
    dsAbsence = 2,
    dsLeave = 3,
    dsOvertimeDay = 4,   // punches on a day off
    dsNotEmployed = 5,   // before the employee's start date
    dsPeriodLeave = 6,
    dsMorningLeave = 7,
    dsAfternoonLeave = 8,
    dsNotSummarised = 9, // a future working day without punches
    dsFieldWork = 10,
    dsPeriodFieldWork = 11,
    dsMorningFieldWork = 12,
    dsAfternoonFieldWork = 13,
    dsDayOff = 255,      // a day off without punches and without leave
    dsBadLeave = -1,     // leave whose type or period kind is unknown
};

inline constexpr int kFirstRegisteredStatus = dsWorking;
inline constexpr int kLastRegisteredStatus = dsAfternoonFieldWork;

inline bool isLeaveStatus(int code) { return code == dsLeave || (code >= dsPeriodLeave && code <= dsAfternoonLeave); }
inline bool isFieldWorkStatus(int code) { return code >= dsFieldWork && code <= dsAfternoonFieldWork; }
inline bool isLeaveLikeStatus(int code) { return isLeaveStatus(code) || isFieldWorkStatus(code); }
inline bool isWholeDayStatus(int code) { return code == dsLeave || code == dsFieldWork; }
inline bool isPartOfDayStatus(int code) { return code == dsPeriodLeave || code == dsPeriodFieldWork; }
inline bool isMorningStatus(int code) { return code == dsMorningLeave || code == dsMorningFieldWork; }
inline bool isAfternoonStatus(int code) { return code == dsAfternoonLeave || code == dsAfternoonFieldWork; }

// Flag letters of time card times.
namespace flags {
inline const QString kLate = QStringLiteral("L");
inline const QString kEarly = QStringLiteral("E");
inline const QString kLateAllowed = QStringLiteral("F");   // also the operator's "card failed to read"
inline const QString kEarlyAllowed = QStringLiteral("V");
inline const QString kOvertime = QStringLiteral("O");      // also the operator's "work outside"
inline const QString kCardForgotten = QStringLiteral("B");
// Setting any of these first removes all four: a time is never both late and allowed.
inline const QString kLateEarlyGroup = QStringLiteral("LEFV");
// The letters an operator controls in the cell dialog.
inline const QString kOperatorControlled = QStringLiteral("FBO");
} // namespace flags

} // namespace kronivo
