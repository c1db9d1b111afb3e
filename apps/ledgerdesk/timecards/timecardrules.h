#pragma once
// The rules of the time card editor that need no window: where a typed time
// lands, the colours of rows and times, what a change of the day status
// asks for, and how edit-log rows read.
#include "timebill/engine/shiftplan.h"

#include <QtCore/QList>
#include <QtCore/QPair>
#include <QtCore/QTime>
#include <QtCore/QVariant>
#include <QtGui/QColor>

namespace ledgerdesk {

using kronivo::engine::Ms;

// A typed In/Out value: stored as it stands, or the operator chooses the
// day because the moment lies outside the day's window.
struct TimeEntry {
    bool askDay = false;
    Ms value = kronivo::engine::kNoTime; // the moment to store (askDay: on the work date)
    Ms timeOfDay = 0;                    // askDay: the typed time of day
};
// A value whose date part is below 10 days is only a time and goes onto the
// work date. The window is the logical day of the work date cut to its
// calendar day.
TimeEntry resolveTypedTime(Ms typed, Ms workDate, const kronivo::engine::ShiftPlan &shift);

// The background of a row: incomplete punches first, then the status's
// colour in the registry, then a day off; invalid when the cell keeps its
// own colour.
QColor timeCardRowColour(bool isValid, kronivo::DayStatus status, kronivo::DayKind kind);
// The row colours the registry's statuses bring besides the ones named:
// each colour once, with the caption of the first status that has it (the
// grid's legend names its usual colours in words of its own).
QList<QPair<QColor, QString>> otherStatusRowColours(const QList<QColor> &named);
// The text colour of an In/Out time from its flag letters; invalid: default.
QColor timeCardTimeColour(const QString &letters, bool isIn);
// The background of a punch row by its in/out flag; invalid: default.
QColor punchRowColour(const QVariant &inOutFlag);

// What giving a day a new status asks for.
struct StatusChange {
    bool nothing = false;             // empty or unchanged
    bool warnPunches = false;         // the row still has times: ask before clearing them
    bool clearTimesOnOk = false;      // OK clears the times (absence)
    bool cancelOnRefusal = false;     // Cancel drops the change (whole-day leave, field work)
    bool deletePreviousLeave = false; // the old status came from a leave record
    bool openLeave = false;           // the leave entry dialog follows
    int leaveSpecialFlag = -1;        // the leave kind the dialog is locked to
    int leavePeriodType = -1;
};
StatusChange planStatusChange(kronivo::DayStatus oldStatus, kronivo::DayStatus newStatus, bool hasPunches);

// The day's name in the grid, 1 Monday "จ" .. 7 Sunday "อา".
QString shortDayName(int weekDay);

// The edit-log view: the caption of a field name, and how a value reads
// ("hh:nn:ss" for a logged time, "-" for the empty time, names for the
// flags and choices).
QString editLogFieldCaption(const QString &fieldName);
QString editLogValueDisplay(const QString &fieldName, const QVariant &value);
QString editLogActionCaption(int action);

// Field names of punch corrections in the edit log: replay skips them
// (they name no time card column), the view shows them as punches.
QString punchLogFieldName(const QString &column);
bool isPunchLogField(const QString &fieldName);

// Decimal hours as "h:mm" (minutes rounded, 60 carried).
QString hoursAsClock(double hours);

} // namespace ledgerdesk
