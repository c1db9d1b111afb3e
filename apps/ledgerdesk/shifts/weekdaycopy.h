#pragma once
// Copying one weekday row of a shift onto other weekdays, as the weekday
// editor's copy actions do.
#include <QtCore/QList>
#include <QtCore/QStringList>

class TDataSet;

namespace ledgerdesk {

// The 28 fields a copy takes, in this order.
const QStringList &CopiedWeekdayFields();

enum class CopyResult { Copied, SourceUnreadable, TargetUnwritable };

// Copies the current row onto each target weekday in turn (found by
// WeekDay, edited, posted). A target that is not found is skipped.
CopyResult CopyCurrentWeekday(TDataSet &days, const QList<int> &targetWeekDays);

// "Copy วัน": every weekday after the current one up to the chosen one.
QList<int> CopyDayTargets(int currentWeekDay, int chosenWeekDay);
// "Copy จันทร์ - ศุกร์" and "Copy ทั้งหมด": Monday onto Tuesday to Friday, or
// to Sunday. The rows move to the first; nothing is copied unless it is
// Monday's.
CopyResult CopyMonday(TDataSet &days, bool wholeWeek);

} // namespace ledgerdesk
