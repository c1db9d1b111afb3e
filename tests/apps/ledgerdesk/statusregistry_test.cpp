// The lists that decide by day status beside the status registry: what
// choosing a status on a time card asks for (planStatusChange), the kind of
// day the period summary counts it as (the summary lines) and the
// conditions of the time card report. A status added to the registry shows
// in the grid, its legend, the reports and the daily report at once, while
// these lists would pass it by without a word: each case asks its list about
// every status of the registry. What a list leaves out on purpose is named
// here, with why.
#include "ledgerdesk/timecards/timecardrules.h"

#include "report/timecard/timebillcondition.h"
#include "timebill/engine/attnsummary.h"
#include "timebill/status/specworkflags.h"
#include "timeobject/attendance/daystatus.h"
#include "ui/forms/vlmbaseform.h"

#include <QtWidgets/QCheckBox>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace {

using namespace kronivo;
using namespace kronivo::engine;

// Days before the employee's start and days still to come are no kind of
// day: the summary counts nothing on them, and no report condition asks
// for them.
const DayStatus kNoKindOfDay[] = {DayStatus::NotEmployed, DayStatus::NotSummarised};

bool isNoKindOfDay(DayStatus status)
{
    return std::find(std::begin(kNoKindOfDay), std::end(kNoKindOfDay), status) != std::end(kNoKindOfDay);
}

std::vector<DayStatus> registryStatuses()
{
    std::vector<DayStatus> statuses;
    const TVLMSpecWorkFlags &registry = GetSpecWorkFlags();
    for (int i = 0; i < registry.GetCount(); ++i)
        statuses.push_back(dayStatusOf(registry.GetItem(i).GetCode()));
    return statuses;
}

std::string nameOf(DayStatus status)
{
    const TVLMSpecWorkFlag *entry = GetSpecWorkFlags().FindByCode(codeOf(status));
    return QStringLiteral("%1 (%2)").arg(codeOf(status)).arg(entry ? entry->GetEnglishCaption() : QString()).toStdString();
}

// A status chosen on a day a leave record made gives that record up, or
// the leave dialog replaces it: a record left behind would put its own
// status back at the next build.
TEST(StatusRegistry, ChoosingAnyStatusOnALeaveDayDealsWithTheLeave)
{
    for (DayStatus status : registryStatuses())
        for (DayStatus leaveDay : {DayStatus::Leave, DayStatus::MorningFieldWork}) {
            if (status == leaveDay)
                continue;
            const ledgerdesk::StatusChange plan = ledgerdesk::planStatusChange(leaveDay, status, false);
            EXPECT_TRUE(plan.deletePreviousLeave || plan.openLeave)
                << nameOf(status) << " chosen on a day of " << nameOf(leaveDay);
        }
}

// A day of each status, worked and under a leave record, counts on some
// line of the period summary (as work, absence, leave or field work), but
// on none when it is no kind of day.
TEST(StatusRegistry, TheSummaryCountsADayOfEveryStatusAsSomeKindOfDay)
{
    const Ms monday = toMs(zu::encodeDate(2025, 1, 6));
    ShiftPeriodPlan officeHours;
    officeHours.in = 8 * kMsPerHour;
    officeHours.out = 17 * kMsPerHour;
    ShiftPlan shift;
    shift.days[1].periods = {officeHours};
    Leave leave;
    leave.leaveTypeId = 1;
    leave.leaveDate = monday;
    leave.amount = 8;
    leave.amountDay = 1;
    for (DayStatus status : registryStatuses()) {
        DayCard day;
        day.empId = 1;
        day.workDate = monday;
        day.specWorkFlag = status;
        day.totalWork = day.totalRegular = 8;
        const std::vector<SummaryItem> lines = summarizeCards({day}, {leave}, shift);
        const bool counted = std::any_of(lines.begin(), lines.end(), [](const SummaryItem &line) { return line.amountTime > 0; });
        EXPECT_EQ(counted, !isNoKindOfDay(status)) << nameOf(status);
    }
}

// Every status but those of no kind of day is among the day statuses the
// time card report's conditions choose, all of them checked.
TEST(StatusRegistry, EveryKindOfDayIsAConditionOfTheTimeCardReport)
{
    std::unique_ptr<TfrmTimebillCondition> conditions(makeForm<TfrmTimebillCondition>());
    for (int tag = 1; tag <= TfrmTimebillCondition::kTags; ++tag)
        conditions->Check(tag)->setChecked(true);
    const QStringList chosen = conditions->GetStatusCodes().split(u',');
    for (DayStatus status : registryStatuses())
        EXPECT_EQ(chosen.contains(QString::number(codeOf(status))), !isNoKindOfDay(status)) << nameOf(status);
}

} // namespace
