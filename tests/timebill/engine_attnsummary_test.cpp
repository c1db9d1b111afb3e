// The period summary's lines over day records: each type's rule, the
// report lines that count only their statuses, and the engine's writing of
// the lines (AttnSumStore) on both databases.

#include "scenarios/engineplanfixture.h"
#include "support/refusedcommits.h"
#include "support/testdatabase.h"
#include "timebill/engine/attnsummary.h"
#include "timebill/engine/internal/periodstore.h"
#include "timebill/engine/sumtimebillitems.h"
#include "timebill/engine/timebillsummary.h"

#include <QtSql/QSqlError>
#include <QtSql/QSqlQuery>

#include <map>

using namespace enginefixture;
using kronivo::codeOf;
using kronivo::DayStatus;

namespace {

// The three amounts of one summary line.
struct Amounts {
    double time = 0, day = 0, hour = 0;
};

// The amounts of every line, by ATTNTypeID.
std::map<int, Amounts> amountsOf(TVLMSummaryList &lines)
{
    // Keyed by type ID, so each ID keeps one entry. The static_cast below expects every line to be
    // a TVLMSumTimeBillItem.
    std::map<int, Amounts> out;
    for (int i = 0; i < lines.GetCount(); ++i) {
        const auto *line = static_cast<const TVLMSumTimeBillItem *>(lines.GetItem(i));
        out[line->GetATTNTypeID()] = {line->GetAmountTime(), line->GetAmountDay(), line->GetAmountHour()};
    }
    return out;
}

// leaveTypeId is always 1. hours goes into amount and days into amountDay.
Leave leaveOn(Ms date, int periodType, int calcType, double hours, double days)
{
    Leave leave;
    leave.leaveTypeId = 1;
    leave.leaveDate = date;
    leave.periodType = periodType;
    leave.calcType = calcType;
    leave.amount = hours;
    leave.amountDay = days;
    return leave;
}

// 08:00-12:00 and 13:00-17:00 on weekdays.
ShiftPlan twoPeriodShift(const Rules &rules = {})
{
    return planOf(shiftfixture::officeWeek(), rules);
}

// For example, place 2 is the In of the second pair.
struct LetteredPlace {
    int place;        // 2n the In of pair n+1, 2n+1 its Out
    const char *time; // "hh:mm" or "hh:mm:ss"
    const char *flags;
};

// regular, work and ot become the card's totals, and status becomes its specWorkFlag. expected
// lists only the types that should be nonzero.
struct SummaryCase {
    const char *name;
    bool twoPeriods;
    Rules rules;
    DayStatus status;
    double regular, work, ot;
    bool otAccepted;
    std::vector<LetteredPlace> places;
    std::optional<Leave> leave;      // on monday()
    std::map<int, Amounts> expected; // every other type stays 0
};

class SummaryLines : public ::testing::TestWithParam<SummaryCase> {};

// Builds one Monday card from the case, sums it with the standard lines, and compares every line
// against the case's expected amounts.
TEST_P(SummaryLines, CountTheirRuleOnly)
{
    const SummaryCase &c = GetParam();
    const ShiftPlan shift = c.twoPeriods ? twoPeriodShift(c.rules) : dayShift(c.rules);
    DayCard day = card(monday(), {});
    day.specWorkFlag = c.status;
    day.totalRegular = c.regular;
    day.totalWork = c.work;
    day.totalOT = c.ot;
    day.isOTAccept = c.otAccepted;
    for (const LetteredPlace &p : c.places) {
        const QString t = QString::fromLatin1(p.time);
        // Seconds are added on their own from characters 6-7 of the time. For "08:10:50" that is
        // 50 s; for "hh:mm" mid() is empty and toInt() gives 0.
        day.places[size_t(p.place)].time = at(monday(), p.time) + t.mid(6, 2).toInt() * kMsPerSecond;
        day.places[size_t(p.place)].flags = QString::fromLatin1(p.flags);
    }
    std::vector<Leave> leave;
    if (c.leave)
        leave.push_back(*c.leave);
    const std::vector<DayCard> cards = {day};
    Employee employee;
    // The summary reads the shift, leave and cards through pointers, so those locals must outlive
    // it.
    TVLMTimeBillSummary summary(nullptr, &employee, &shift, &leave, &cards);
    ASSERT_TRUE(BuildTimeBillSummaryItems(&summary.TimeBillItems(), false));
    ASSERT_TRUE(summary.CalculateTimeBill());
    const std::map<int, Amounts> got = amountsOf(summary.TimeBillItems());
    // The standard build gives 11 lines. Any type missing from expected must sum to zero.
    ASSERT_EQ(got.size(), size_t(11));
    for (const auto &[id, amounts] : got) {
        SCOPED_TRACE(id);
        const auto wanted = c.expected.find(id);
        const Amounts e = wanted == c.expected.end() ? Amounts{} : wanted->second;
        EXPECT_DOUBLE_EQ(amounts.time, e.time);
        EXPECT_DOUBLE_EQ(amounts.day, e.day);
        // Hours come from minutes, for example 3 minutes is 0.05 hours, which is not exact in
        // binary, so hours are compared with a tolerance.
        EXPECT_NEAR(amounts.hour, e.hour, 1e-9);
    }
}

const SummaryCase kSummaryCases[] = {
    {"PresentDay", false, {}, DayStatus::Working, 8, 9.5, 0, false, {}, {}, {{1, {1, 1, 8}}, {2, {1, 1, 9.5}}}},
    {"MorningLeaveWithRegularHours",
     false,
     {},
     DayStatus::MorningLeave,
     4,
     4,
     0,
     false,
     {},
     leaveOn(monday(), 2, 0, 4, 0.5),
     {{1, {1, 0.5, 4}}, {2, {1, 0.5, 4}}, {9, {1, 0.5, 4}}}},
    {"FieldWorkIsNotLeave",
     false,
     {},
     DayStatus::FieldWork,
     8,
     8,
     0,
     false,
     {},
     leaveOn(monday(), 0, 1, 8, 1),
     {{2, {1, 1, 8}}, {10, {1, 1, 8}}}},
    {"FieldWorkAsRegularWork",
     false,
     {},
     DayStatus::FieldWork,
     8,
     8,
     0,
     false,
     {},
     leaveOn(monday(), 0, 2, 8, 1),
     {{1, {1, 1, 8}}, {2, {1, 1, 8}}}},
    {"OvertimeNotApproved",
     false,
     {},
     DayStatus::Working,
     8,
     9.5,
     1.5,
     false,
     {},
     {},
     {{1, {1, 1, 8}}, {2, {1, 1, 9.5}}, {11, {1, 1, 1.5}}}},
    {"OvertimeApproved",
     false,
     {},
     DayStatus::Working,
     8,
     9.5,
     1.5,
     true,
     {},
     {},
     {{1, {1, 1, 8}}, {2, {1, 1, 9.5}}, {8, {1, 1, 1.5}}, {11, {1, 1, 1.5}}}},
    // Seconds are cut before measuring: 08:10:50 is 10 minutes late.
    {"LateInBothPeriods",
     true,
     {},
     DayStatus::Working,
     7.5,
     7.5,
     0,
     false,
     {{0, "08:10:50", "L"}, {1, "12:00", ""}, {2, "13:20", "L"}, {3, "17:00", ""}},
     {},
     {{1, {1, 1, 7.5}}, {2, {1, 1, 7.5}}, {3, {2, 2, 0.5}}}},
    {"EarlyOut",
     false,
     {},
     DayStatus::Working,
     7.5,
     7.5,
     0,
     false,
     {{0, "08:00", ""}, {1, "16:30", "E"}},
     {},
     {{1, {1, 1, 7.5}}, {2, {1, 1, 7.5}}, {4, {1, 1, 0.5}}}},
    {"WithinTheAllowances",
     false,
     {5, 5},
     DayStatus::Working,
     7.9,
     7.9,
     0,
     false,
     {{0, "08:03", "F"}, {1, "16:57", "V"}},
     {},
     {{1, {1, 1, 7.9}}, {2, {1, 1, 7.9}}, {5, {1, 1, 0.05}}, {6, {1, 1, 0.05}}}},
    {"AbsentDayCountsTheNetSchedule", false, {}, DayStatus::Absence, 0, 0, 0, false, {}, {}, {{7, {1, 1, 8}}}},
    // Morning off: the afternoon is all the day expects (and the first
    // pair holds it), so a 13:30 In is half an hour late.
    {"LateAfterAMorningLeave",
     true,
     {},
     DayStatus::MorningLeave,
     3.5,
     3.5,
     0,
     false,
     {{0, "13:30", "L"}, {1, "17:00", ""}},
     leaveOn(monday(), 2, 0, 4, 0.5),
     {{1, {1, 0.5, 3.5}}, {2, {1, 0.5, 3.5}}, {3, {1, 1, 0.5}}, {9, {1, 0.5, 4}}}},
};
// Each test is named after its case's name field, so those names must stay unique and valid
// identifiers.
INSTANTIATE_TEST_SUITE_P(Engine, SummaryLines, ::testing::ValuesIn(kSummaryCases),
                         [](const auto &info) { return std::string(info.param.name); });

// Monday to Thursday carry Leave, MorningLeave, FieldWork and MorningFieldWork. The unfiltered
// lines count both statuses of their kind (2), and a filter counts only the codes it lists (1).
TEST(SummaryLinesFiltered, CountOnlyTheStatusesOfTheirFilter)
{
    const ShiftPlan shift = dayShift();
    const Ms tue = monday() + kMsPerDay, wed = tue + kMsPerDay, thu = wed + kMsPerDay;
    const std::vector<Leave> leave = {leaveOn(monday(), 0, 0, 8, 1), leaveOn(tue, 2, 0, 4, 0.5), leaveOn(wed, 0, 1, 8, 1),
                                      leaveOn(thu, 2, 1, 4, 0.5)};
    std::vector<DayCard> cards = {card(monday(), {}), card(tue, {}), card(wed, {}), card(thu, {})};
    const DayStatus statuses[] = {DayStatus::Leave, DayStatus::MorningLeave, DayStatus::FieldWork, DayStatus::MorningFieldWork};
    for (size_t i = 0; i < cards.size(); ++i)
        cards[i].specWorkFlag = statuses[i];
    // No standard lines are built here: only the five lines added below are summed. They are given
    // to the list with true after construction.
    TVLMTimeBillSummary summary(nullptr, nullptr, &shift, &leave, &cards);
    TVLMSummaryList &lines = summary.TimeBillItems();
    auto *leaveAll = lines.AddNew(&TVLMSumLeave::staticClass());
    auto *leaveMorning = new TVLMSumLeaveFilter(&lines, {codeOf(DayStatus::MorningLeave)});
    lines.Add(leaveMorning, true);
    auto *fieldAll = lines.AddNew(&TVLMSumOperation::staticClass());
    auto *fieldMorning = new TVLMSumOperationFilter(&lines, {codeOf(DayStatus::MorningFieldWork)});
    lines.Add(fieldMorning, true);
    auto *noCodes = new TVLMSumLeaveFilter(&lines);
    lines.Add(noCodes, true);
    ASSERT_TRUE(summary.CalculateTimeBill());

    EXPECT_EQ(leaveAll->GetAmountTime(), 2);
    EXPECT_EQ(leaveMorning->GetAmountTime(), 1);
    EXPECT_DOUBLE_EQ(leaveMorning->GetAmountHour(), 4);
    EXPECT_EQ(fieldAll->GetAmountTime(), 2);
    EXPECT_EQ(fieldMorning->GetAmountTime(), 1);
    EXPECT_DOUBLE_EQ(fieldMorning->GetAmountDay(), 0.5);
    EXPECT_EQ(noCodes->GetAmountTime(), 0) << "an empty filter accepts nothing";
}

// The summaries as the engine writes them: in its unit of work, through the
// store of the table, each employee's rows of the period replaced.
class AttnSumStoreTest : public kronivo::test::BackendTest {
protected:
    void SetUp() override
    {
        // Has to run before BackendTest::SetUp. The schema is only created when the backend was
        // neither skipped nor failed to open.
        ASSERT_TRUE(kronivo::test::FullDisk::install()); // before the database opens
        kronivo::test::BackendTest::SetUp();
        if (!IsSkipped() && !HasFatalFailure())
            createMainSchema();
    }

    // Every row gets AmountTime 1, AmountHour 2 and AmountDay 1. The checks below tell replaced
    // rows apart by their other values.
    void addRow(int empId, int scheduleId, int typeId, bool effective)
    {
        QSqlQuery q = db().query(QStringLiteral("INSERT INTO HR_EMPATTNSUM (EmpID, ATTNTypeID, ScheduleID, AmountTime, "
                                                "AmountHour, AmountDay, isEffective) VALUES (?, ?, ?, 1, 2, 1, ?)"),
                                 {empId, typeId, scheduleId, effective ? 1 : 0});
        ASSERT_TRUE(q.isActive()) << q.lastError().text().toStdString();
    }

    // Returns -1 when the query yields no row, so a failed query cannot pass as a count of 0.
    int count(const QString &where)
    {
        QSqlQuery q = db().query(QStringLiteral("SELECT COUNT(*) FROM HR_EMPATTNSUM WHERE ") + where);
        return q.next() ? q.value(0).toInt() : -1;
    }

    // The summary of a one-day period, as the engine sums it.
    static std::vector<SummaryItem> summaryOfADay(DayStatus status)
    {
        DayCard day = card(monday(), {});
        day.specWorkFlag = status;
        if (status == DayStatus::Working)
            day.totalRegular = day.totalWork = 8;
        return summarizeCards({day}, {}, dayShift());
    }
};

// Four rows exist beforehand: two for employee 1 in period 5, then one for another period and one
// for another employee. Only the first two may be replaced.
TEST_P(AttnSumStoreTest, ReplacingAPeriodsRowsLeavesTheOthersAndAFailedCommitLeavesAll)
{
    ASSERT_NO_FATAL_FAILURE(addRow(1, 5, 1, true)); // confirmed, replaced all the same
    ASSERT_NO_FATAL_FAILURE(addRow(1, 5, 12, false));
    ASSERT_NO_FATAL_FAILURE(addRow(1, 6, 1, true));  // another period
    ASSERT_NO_FATAL_FAILURE(addRow(2, 5, 1, false)); // another employee

    PeriodStore store(db());
    const std::vector<SummaryItem> worked = summaryOfADay(DayStatus::Working);
    // The unattended build writes its batches as sets where the database takes them.
    const std::vector<int> written = store.writesSets() ? std::vector<int>{1, 3, 4} : std::vector<int>{1};
    {
        PeriodStore::Transaction tx(store);
        ASSERT_TRUE(tx.isActive()) << tx.errorString().toStdString();
        ASSERT_TRUE(store.summaries().replace(1, 5, worked)) << store.errorString().toStdString();
        if (store.writesSets()) {
            ASSERT_TRUE(store.summaries().replaceMany(5, {{3, &worked}, {4, &worked}})) << store.errorString().toStdString();
        }
        ASSERT_TRUE(tx.commit()) << tx.errorString().toStdString();
    }
    for (int empId : written) {
        SCOPED_TRACE(empId);
        const QString period = QStringLiteral("EmpID = %1 AND ScheduleID = 5").arg(empId);
        // 11 rows, none of them effective. The confirmed type 1 and the type 12 rows added earlier
        // are gone. The type 1 row carries the worked day: 1 time, 8 hours, 1 day.
        EXPECT_EQ(count(period), 11);
        EXPECT_EQ(count(period + QStringLiteral(" AND isEffective = 0")), 11);
        EXPECT_EQ(count(period
                        + QStringLiteral(" AND ATTNTypeID = 1 AND AmountTime = 1 AND AmountHour = 8 AND AmountDay = 1 "
                                         "AND Description = 'ทำงานปกติ' AND DescriptionEN = 'Reg Hours'")),
                  1);
    }
    // Rows of another period and of another employee are untouched by the replace.
    EXPECT_EQ(count(QStringLiteral("EmpID = 1 AND ScheduleID = 6")), 1);
    EXPECT_EQ(count(QStringLiteral("EmpID = 2 AND ScheduleID = 5")), 1);

    // The commit fails: none of the new rows stays, none of the old goes.
    {
        // Commits touching HR_EMPATTNSUM are refused while this object lives, so the transaction
        // below runs to its commit and fails there.
        const kronivo::test::RefusedCommits refused(testDatabase(), QStringLiteral("HR_EMPATTNSUM"));
        ASSERT_TRUE(refused.error().isEmpty()) << refused.error().toStdString();
        PeriodStore::Transaction tx(store);
        const bool stored = tx.isActive() && store.summaries().replace(1, 5, summaryOfADay(DayStatus::Absence)) && tx.commit();
        EXPECT_FALSE(stored) << "reported as stored";
    }
    // The working day's rows are still there: type 1 keeps 8 hours, and type 7 still has 0 times,
    // which the absence summary would have changed.
    EXPECT_EQ(count(QStringLiteral("EmpID = 1 AND ScheduleID = 5")), 11);
    EXPECT_EQ(count(QStringLiteral("EmpID = 1 AND ScheduleID = 5 AND ATTNTypeID = 1 AND AmountHour = 8")), 1);
    EXPECT_EQ(count(QStringLiteral("EmpID = 1 AND ScheduleID = 5 AND ATTNTypeID = 7 AND AmountTime = 0")), 1);
}

KRONIVO_INSTANTIATE_BACKENDS(AttnSumStoreTest);

} // namespace
