/*
 * Copies the fields of one weekday row onto other weekday rows of the same dataset.
 * CopiedWeekdayFields fixes the field list; CopyCurrentWeekday reads the current row into a
 * buffer, then locates, edits and posts each target in turn; CopyDayTargets and CopyMonday pick
 * the targets for the editor's actions.
 */
#include "ledgerdesk/shifts/weekdaycopy.h"

#include "dataset/rows/dataset.h"

#include <exception>
#include <vector>

namespace ledgerdesk {

const QStringList &CopiedWeekdayFields()
{
    // Built once on the first call: 3 fields, 12 In/Out, 6 BreakTime, 6 BreakMinCount and AutoFlag
    // make 28 names.
    static const QStringList fields = [] {
        QStringList names = {QStringLiteral("IsNotWorkingday"), QStringLiteral("StartTime"), QStringLiteral("DateOffSet")};
        for (int k = 1; k <= 6; ++k)
            names << QStringLiteral("In%1").arg(k) << QStringLiteral("Out%1").arg(k);
        for (int k = 1; k <= 6; ++k)
            names << QStringLiteral("BreakTime%1").arg(k);
        for (int k = 1; k <= 6; ++k)
            names << QStringLiteral("BreakMinCount%1").arg(k);
        names << QStringLiteral("AutoFlag");
        return names;
    }();
    return fields;
}

CopyResult CopyCurrentWeekday(TDataSet &days, const QList<int> &targetWeekDays)
{
    // The source row is read into a buffer first: the targets are written
    // while the cursor moves away from it.
    std::vector<QVariant> buffer;
    try {
        // A field missing or unreadable here throws before any target is touched, so every row
        // stays as it was.
        for (const QString &name : CopiedWeekdayFields())
            buffer.push_back(days.fieldByName(name)->value());
    } catch (const std::exception &) {
        return CopyResult::SourceUnreadable;
    }
    try {
        for (int weekDay : targetWeekDays) {
            // locate moves the cursor onto the target; a weekday absent from the dataset is
            // skipped without error.
            if (!days.locate(QStringLiteral("WeekDay"), {weekDay}))
                continue;
            days.edit();
            for (int i = 0; i < CopiedWeekdayFields().size(); ++i)
                days.fieldByName(CopiedWeekdayFields()[i])->setValue(buffer[size_t(i)]);
            days.post();
        }
    } catch (const std::exception &) {
        // Targets already posted before the failure keep their new values; only the row in edit is
        // cancelled.
        if (days.state() == TDataSetState::dsEdit)
            days.cancel();
        return CopyResult::TargetUnwritable;
    }
    return CopyResult::Copied;
}

QList<int> CopyDayTargets(int currentWeekDay, int chosenWeekDay)
{
    QList<int> targets;
    // From the day after the current one to the chosen one, capped at 7: current 3 and chosen 5
    // give {4, 5}; a chosen day at or before the current one gives no targets.
    for (int weekDay = currentWeekDay + 1; weekDay <= chosenWeekDay && weekDay <= 7; ++weekDay)
        targets << weekDay;
    return targets;
}

CopyResult CopyMonday(TDataSet &days, bool wholeWeek)
{
    days.first();
    // An empty dataset, or a first row that is not Monday, returns Copied with nothing written and
    // the cursor left on the first row.
    if (days.isEmpty() || days.fieldByName(QStringLiteral("WeekDay"))->asInteger() != 1)
        return CopyResult::Copied;
    const QList<int> targets = wholeWeek ? QList<int>{2, 3, 4, 5, 6, 7} : QList<int>{2, 3, 4, 5};
    return CopyCurrentWeekday(days, targets);
}

} // namespace ledgerdesk
