// The build's reading threads: however many of them run, and however they
// grow while the writer waits, every work comes out as one connection alone
// prepares it.

#include "scenarios/companyfixture.h"
#include "timebill/engine/internal/parallelbuild.h"

namespace {

using namespace kronivo;
using namespace kronivo::engine;
using namespace enginescenario;

class WorkPreparationThreads : public CompanyDatabaseTest {};

// Sixty works over the company's employees, waited for one at a time as a
// writer that keeps catching up with the readers waits: on PostgreSQL the
// threads start few and more join while others read.
TEST_P(WorkPreparationThreads, EveryWorkIsPreparedAsOneConnectionPreparesIt)
{
    constexpr int kThreads = 6;
    PeriodStore store(db());
    PayPeriod period;
    bool found = false;
    ASSERT_TRUE(store.periods().byId(1, period, &found) && found) << store.errorString().toStdString();
    std::vector<Employee> employees;
    LeaveTypes types;
    ASSERT_TRUE(store.employees().ofType(period.typeId, employees) && store.leave().loadTypes(types))
        << store.errorString().toStdString();
    ASSERT_FALSE(employees.empty());
    const auto worksOf = [&](size_t count) {
        std::vector<PreparedWork> works(count);
        for (size_t i = 0; i < count; ++i) {
            works[i].work.employee = employees[i % employees.size()];
            works[i].work.period = period;
        }
        return works;
    };
    const Ms now = toMs(zu::encodeDateTime(2025, 2, 5, 9, 0));

    std::vector<PreparedWork> alone = worksOf(employees.size());
    {
        WorkPreparation one(store, {}, 1, alone, now, types, true);
        one.waitFor(alone.size());
    }
    std::vector<PreparedWork> works = worksOf(60);
    {
        WorkPreparation many(store, testDatabase().connectionText(), kThreads, works, now, types, true);
        for (size_t end = 1; end <= works.size(); ++end)
            many.waitFor(end);
        EXPECT_GE(many.threadCount(), 2);
        EXPECT_LE(many.threadCount(), kThreads);
    }
    size_t withCards = 0;
    for (size_t i = 0; i < works.size(); ++i) {
        SCOPED_TRACE(i);
        const PreparedWork &work = works[i], &expected = alone[i % alone.size()];
        ASSERT_TRUE(expected.done) << expected.error.toStdString();
        ASSERT_TRUE(work.done) << work.error.toStdString();
        withCards += work.work.cards.empty() ? 0 : 1;
        EXPECT_TRUE(work.work.cards == expected.work.cards);
        EXPECT_TRUE(work.print == expected.print);
        EXPECT_EQ(work.hasShift, expected.hasShift);
    }
    EXPECT_GT(withCards, works.size() / 2);
}

KRONIVO_INSTANTIATE_BACKENDS(WorkPreparationThreads);

} // namespace
