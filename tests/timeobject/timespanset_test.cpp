/*
 * Tests sets of time spans: union, intersection and difference, into a separate target or in
 * place; inclusive and exclusive ends; incomplete spans; time offsets owned by the set;
 * fixed-count sets; loading In/Out columns; and date spans. setOf and hoursOf convert between hour
 * pairs and spans, and clockAt gives a time of day. The table tests check hand-picked workday
 * shapes. The last test compares thousands of random set pairs against a brute-force model on a
 * millisecond grid, checking the order, disjointness, membership and total time of each result.
 */
#include "timeobject/values/datespan.h"
#include "timeobject/values/timemodelerror.h"
#include "timeobject/values/timespanset.h"
#include "timeobject/values/timeunits.h"

#include <gtest/gtest.h>

#include <random>

using kronivo::ColumnType;
using kronivo::MemoryRow;

namespace {

TDateTime clockAt(int hour, int minute = 0)
{
    return zu::encodeTime(hour, minute);
}

// Spans as (start, stop) pairs in hours; both ends inclusive.
std::unique_ptr<TVLMTimeSpanSet> setOf(std::initializer_list<std::pair<double, double>> spans)
{
    auto set = std::make_unique<TVLMTimeSpanSet>();
    for (const auto &[start, stop] : spans)
        set->AddSpan(kronivo::UnitsToDays(kronivo::tuHours, start), kronivo::UnitsToDays(kronivo::tuHours, stop));
    return set;
}

// Reads each span back in hours rounded to six digits, so comparing with exact hour pairs is not
// upset by day fractions such as 1/24, which are inexact in binary.
std::vector<std::pair<double, double>> hoursOf(const TVLMTimeSpanSet &set)
{
    std::vector<std::pair<double, double>> out;
    for (int i = 0; i < set.GetCount(); ++i)
        out.emplace_back(kronivo::DaysToUnits(kronivo::tuHours, 6, set.GetSpan(i)->Start().GetTime()),
                         kronivo::DaysToUnits(kronivo::tuHours, 6, set.GetSpan(i)->Stop().GetTime()));
    return out;
}

using Spans = std::vector<std::pair<double, double>>;

TEST(TimeSpanSet, SetOperationsOnWorkdayShapes)
{
    // Some cases need a note. Touching spans share only an instant, so their intersection is
    // empty. A set whose own spans overlap (8-12 with 9-11) must not count 10-10.5 twice or create
    // time from that overlap. 22 to 30 hours crosses midnight, so hours past 24 fall on the next
    // day.
    struct Case {
        const char *name;
        int operation;
        std::initializer_list<std::pair<double, double>> a, b;
        Spans expected;
    } cases[] = {
        {"overlap intersects", TVLMTimeSpanSet::opIntersection, {{8, 12}}, {{9, 17}}, {{9, 12}}},
        {"lunch cut out", TVLMTimeSpanSet::opDifference, {{8, 17}}, {{12, 13}}, {{8, 12}, {13, 17}}},
        {"touching spans share no time", TVLMTimeSpanSet::opIntersection, {{8, 12}}, {{12, 13}}, {}},
        {"disjoint intersection is empty", TVLMTimeSpanSet::opIntersection, {{8, 9}}, {{10, 11}}, {}},
        {"union merges overlaps", TVLMTimeSpanSet::opUnion, {{8, 12}, {14, 15}}, {{11, 14}}, {{8, 15}}},
        {"operator-typed overlap does not invent time",
         TVLMTimeSpanSet::opIntersection,
         {{8, 12}, {9, 11}},
         {{7, 7.5}, {10, 10.5}},
         {{10, 10.5}}},
        {"self-overlap alone intersects with nothing", TVLMTimeSpanSet::opIntersection, {{8, 12}, {9, 11}}, {{13, 14}}, {}},
        {"night span across midnight", TVLMTimeSpanSet::opDifference, {{22, 30}}, {{26, 27}}, {{22, 26}, {27, 30}}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        auto a = setOf(c.a);
        auto b = setOf(c.b);
        TVLMTimeSpanSet target;
        // Each operation runs twice, once into a separate target and once in place on a, and both
        // must give the same spans. The in-place run comes second because it overwrites a.
        a->SetOperation(c.operation, *b, &target);
        EXPECT_EQ(hoursOf(target), c.expected);
        a->SetOperation(c.operation, *b); // into itself
        EXPECT_EQ(hoursOf(*a), c.expected);
    }
}

TEST(TimeSpanSet, DifferenceWithItselfIsEmptyAndEndsFollowMembership)
{
    auto a = setOf({{8, 17}});
    // Even when the set is passed as its own operand, the difference leaves it empty.
    a->Difference(*a);
    EXPECT_EQ(a->GetCount(), 0);

    auto day = setOf({{8, 17}});
    auto lunch = setOf({{12, 13}});
    TVLMTimeSpanSet worked;
    day->Difference(*lunch, &worked);
    ASSERT_EQ(worked.GetCount(), 2);
    // 12:00 and 13:00 belong to the (inclusive) lunch, so not to the work.
    EXPECT_EQ(worked.GetSpan(0)->PositionOfTime(0, clockAt(12)), TVLMTimeSpan::posAfter);
    EXPECT_EQ(worked.GetSpan(1)->PositionOfTime(0, clockAt(13)), TVLMTimeSpan::posBefore);
    // The inclusive 08:00 start of the source carries over to the first result span.
    EXPECT_EQ(worked.GetSpan(0)->PositionOfTime(0, clockAt(8)), TVLMTimeSpan::posInside);
}

TEST(TimeSpanSet, IncompleteSpansTakeNoPartButTotalAsZero)
{
    auto set = setOf({{8, 12}});
    TVLMTimeSpan *half = set->AddSpan(clockAt(13), clockAt(17));
    // Clearing the stop leaves a span with only a start. CountComplete skips it, the set is no
    // longer consistent, and TotalTime counts it as zero, so only the 4 hours of 8-12 remain. A
    // union with an empty set drops it.
    half->Stop().Clear();
    EXPECT_EQ(set->CountComplete(), 1);
    EXPECT_FALSE(set->IsConsistent());
    EXPECT_DOUBLE_EQ(set->TotalTime(kronivo::tuHours, 4), 4.0);
    TVLMTimeSpanSet copy;
    set->Union(*setOf({}), &copy);
    EXPECT_EQ(hoursOf(copy), (Spans{{8, 12}}));
}

TEST(TimeSpanSet, PositionsAtTheEnds)
{
    // The constructor flags make the start inclusive and the stop exclusive, so 08:00 is inside
    // and 12:00 is already after.
    TVLMTimeSpan span(clockAt(8), clockAt(12), true, false);
    EXPECT_EQ(span.PositionOfTime(0, clockAt(8)), TVLMTimeSpan::posInside);
    EXPECT_EQ(span.PositionOfTime(0, clockAt(12)), TVLMTimeSpan::posAfter);
    EXPECT_EQ(span.PositionOfTime(0, clockAt(7)), TVLMTimeSpan::posBefore);
    // clockAt(10) - 1 is 10:00 one day earlier; with 1 as the first argument it counts as inside.
    EXPECT_EQ(span.PositionOfTime(1, clockAt(10) - 1), TVLMTimeSpan::posInside);
    EXPECT_EQ(TVLMTimeSpan().PositionOfTime(0, clockAt(9)), TVLMTimeSpan::posEmpty);
    TVLMTimeSpan other(clockAt(12), clockAt(13), true, true);
    EXPECT_TRUE(span.Overlaps(TVLMTimeSpan(clockAt(11), clockAt(13), true, true)));
    // other starts at 12:00, where span's exclusive stop lies, so the two do not overlap, while a
    // span starting at 11:00 does.
    EXPECT_FALSE(span.Overlaps(other));
}

TEST(TimeSpanSet, OffsetBelongsToTheSet)
{
    TVLMTimeSpanSet set;
    TVLMTimeSpan *span = set.AddSpan(clockAt(22), clockAt(6) + 1);
    // A span that belongs to a set may not take its own offset. The offset is set on the set and
    // then moves the reads of its spans.
    EXPECT_THROW(span->SetTimeOffset(-1), kronivo::TimeModelError);
    set.SetTimeOffset(-1);
    // The start was added before the offset, so with -1 it reads as 22:00 a day earlier. The stop
    // shifts the same way, so the span keeps its 8 hours. Milliseconds are compared to avoid
    // floating-point error.
    EXPECT_EQ(zu::toMilliseconds(span->Start().GetTime()), zu::toMilliseconds(clockAt(22) - 1));
    EXPECT_DOUBLE_EQ(span->Duration(kronivo::tuHours, 4), 8.0);

    TVLMTimeSpan free(0, 1, true, true);
    // An infinite stop has no duration, so Duration throws TimeModelError.
    free.Stop().SetRawValue(std::numeric_limits<double>::infinity());
    EXPECT_THROW(free.Duration(kronivo::tuHours, 2), kronivo::TimeModelError);
}

TEST(TimeSpanSet, AssignIntoFixedCountClearsSpareSpans)
{
    TVLMTimeSpanSet fixed;
    fixed.SetSpanCount(3);
    fixed.SetFixedCount(true);
    for (int i = 0; i < 3; ++i) {
        fixed.GetSpan(i)->Start().SetTime(clockAt(8 + i));
        fixed.GetSpan(i)->Stop().SetTime(clockAt(9 + i));
    }
    auto source = setOf({{13, 14}});
    // Assigning a one-span set into a fixed set of three keeps the count at three. The first span
    // takes 13-14, and the other two are cleared rather than removed.
    fixed.Assign(*source);
    EXPECT_EQ(fixed.GetCount(), 3);
    EXPECT_EQ(hoursOf(fixed)[0], (std::pair<double, double>{13, 14}));
    EXPECT_TRUE(fixed.GetSpan(1)->IsEmpty());
    EXPECT_TRUE(fixed.GetSpan(2)->IsEmpty());

    // Assigning a single span into the fixed set likewise leaves one complete span.
    fixed.AssignSpan(TVLMTimeSpan(clockAt(1), clockAt(2), true, true));
    EXPECT_EQ(fixed.CountComplete(), 1);
}

TEST(TimeSpanSet, LoadsTheInOutColumns)
{
    MemoryRow row;
    // Column names differ in case (in1, OUT1), and IN2 is NULL, so the second pair has only a
    // stop.
    row.set("in1", ColumnType::DateTime, clockAt(8))
        .set("OUT1", ColumnType::DateTime, clockAt(12))
        .set("IN1FLAG", ColumnType::Text, "L")
        .set("IN2", ColumnType::DateTime, QVariant())
        .set("OUT2", ColumnType::DateTime, clockAt(17));
    // The free set starts with three placeholder spans, which loading replaces: its count follows
    // the two pairs in the row.
    TVLMTimeSpanSet free;
    free.AddSpan(1, 2);
    free.AddSpan(1, 2);
    free.AddSpan(1, 2);
    free.LoadFromDataset(row);
    ASSERT_EQ(free.GetCount(), 2);
    EXPECT_EQ(free.GetSpan(0)->Start().GetFlags(), QStringLiteral("L"));
    EXPECT_TRUE(free.GetSpan(1)->Start().IsEmpty());
    EXPECT_EQ(free.GetSpan(1)->Stop().GetTime(), clockAt(17));

    // A fixed set of six keeps its count when loading. Periods without columns are cleared, so the
    // start set on span 4 is gone and only pair 1 is complete.
    TVLMTimeSpanSet fixed;
    fixed.SetSpanCount(6);
    fixed.SetFixedCount(true);
    fixed.GetSpan(4)->Start().SetTime(clockAt(1));
    fixed.LoadFromDataset(row);
    EXPECT_EQ(fixed.GetCount(), 6);
    EXPECT_EQ(fixed.CountComplete(), 1);
    EXPECT_TRUE(fixed.GetSpan(4)->IsEmpty());
}

TEST(DateSpan, CoversWholeDaysThroughTheEndDate)
{
    TVLMDateSpan span;
    // The begin date drops its time part, and the end date covers its whole day. So 23:59 on the
    // 31st is inside, and midnight of the next day is after.
    span.SetBeginDate(zu::encodeDateTime(2004, 1, 16, 9, 0));
    span.SetEndDate(zu::encodeDate(2004, 1, 31));
    EXPECT_EQ(span.GetBeginDate(), zu::encodeDate(2004, 1, 16));
    EXPECT_EQ(span.PositionOfTime(0, zu::encodeDateTime(2004, 1, 31, 23, 59)), TVLMTimeSpan::posInside);
    EXPECT_EQ(span.PositionOfTime(0, zu::encodeDate(2004, 2, 1)), TVLMTimeSpan::posAfter);
    EXPECT_EQ(span.PositionOfTime(0, zu::encodeDate(2004, 1, 16)), TVLMTimeSpan::posInside);
    TVLMDateSpan copy;
    copy.Assign(span);
    EXPECT_EQ(copy.GetEndDate(), zu::encodeDate(2004, 1, 31));
}

// Random span sets against a brute-force model on a grid of milliseconds
// (grid steps of 2 ms, so the middle of a cell is itself a whole millisecond).
// Each cell [t, t+1 ms) and each grid point is in or out; the sweep's result
// must agree on every cell and on every point whose membership is not an
// isolated point or a single-point hole (measure zero, which the result may
// merge or drop).
struct GridSpan {
    // Ends are grid indexes, which toSet doubles into milliseconds; complete set to false means
    // the span loses its start.
    int start = 0, stop = 0;
    bool startIncl = false, stopIncl = false, complete = true;
};

// A cell has length, so inclusivity does not matter here: the cell is covered only when a complete
// span's grid ends enclose all of it.
bool cellIn(const std::vector<GridSpan> &spans, int cell)
{
    for (const auto &s : spans)
        if (s.complete && s.start <= cell && cell + 1 <= s.stop)
            return true;
    return false;
}

// End flags matter only for points. Spans whose stop is not after their start are skipped, so a
// zero-length span adds no point even when both ends are inclusive.
bool pointIn(const std::vector<GridSpan> &spans, int p)
{
    for (const auto &s : spans) {
        if (!s.complete || s.stop <= s.start)
            continue;
        if ((s.start < p && p < s.stop) || (p == s.start && s.startIncl) || (p == s.stop && s.stopIncl))
            return true;
    }
    return false;
}

// op 0 is union, 1 intersection and 2 difference; the test passes the same number to SetOperation
// and compares against this model.
bool combine(int op, bool a, bool b)
{
    return op == 0 ? (a || b) : op == 1 ? (a && b) : (a && !b);
}

// The offset is set before the spans are added, so every time goes in through it; an incomplete
// span has its start cleared after its ends are set.
std::unique_ptr<TVLMTimeSpanSet> toSet(const std::vector<GridSpan> &spans, double offset)
{
    auto set = std::make_unique<TVLMTimeSpanSet>();
    set->SetTimeOffset(offset);
    for (const auto &g : spans) {
        TVLMTimeSpan *s = set->AddSpan(zu::fromMilliseconds(2 * g.start), zu::fromMilliseconds(2 * g.stop));
        s->Start().SetInclusive(g.startIncl);
        s->Stop().SetInclusive(g.stopIncl);
        if (!g.complete)
            s->Start().Clear();
    }
    return set;
}

TEST(TimeSpanSet, PropertySweepMatchesBruteForceOnMillisecondGrid)
{
    // Starts range over 0..46 and lengths over -2..14, so some stops lie below their starts and
    // some run past the grid. About one span in eight is left incomplete.
    constexpr int kGrid = 48;
    std::mt19937 rng(20260514);
    auto randomSpans = [&] {
        std::vector<GridSpan> spans(std::uniform_int_distribution<int>(0, 5)(rng));
        for (auto &s : spans) {
            s.start = std::uniform_int_distribution<int>(0, kGrid - 2)(rng);
            s.stop = s.start + std::uniform_int_distribution<int>(-2, 14)(rng);
            s.startIncl = rng() % 2;
            s.stopIncl = rng() % 2;
            s.complete = rng() % 8 != 0;
        }
        return spans;
    };
    for (int round = 0; round < 3000; ++round) {
        const auto a = randomSpans();
        const auto b = randomSpans();
        const int op = round % 3;
        // Every fifth round gives a an offset of -1 while b has none, so the operation must
        // combine sets read through different offsets.
        const double offset = (round % 5 == 0) ? -1.0 : 0.0;
        auto setA = toSet(a, offset);
        auto setB = toSet(b, 0.0);
        TVLMTimeSpanSet separate;
        setA->SetOperation(op, *setB, &separate);
        setA->SetOperation(op, *setB); // in place
        for (const TVLMTimeSpanSet *result : {&separate, setA.get()}) {
            SCOPED_TRACE(testing::Message() << "round " << round << " op " << op);
            // Sorted, disjoint, each span holding time.
            for (int i = 0; i < result->GetCount(); ++i) {
                const TVLMTimeSpan *s = result->GetSpan(i);
                ASSERT_LT(s->Start().GetTime(), s->Stop().GetTime());
                if (i > 0) {
                    ASSERT_LE(result->GetSpan(i - 1)->Stop().GetTime(), s->Start().GetTime());
                }
            }
            // Cells are checked from -2 to beyond the longest possible stop, probing the middle
            // millisecond 2c+1 of each cell. The expected total grows by 2 ms for each covered
            // cell.
            qint64 expectedMs = 0;
            for (int c = -2; c < kGrid + 16; ++c) {
                const bool expected = combine(op, cellIn(a, c), cellIn(b, c));
                expectedMs += expected ? 2 : 0;
                const bool got = result->ContainsTime(zu::fromMilliseconds(2 * c + 1));
                ASSERT_EQ(got, expected) << "cell " << c;
            }
            // A point is checked only where its expected membership matches at least one
            // neighbouring cell.
            for (int p = -2; p < kGrid + 16; ++p) {
                const bool expected = combine(op, pointIn(a, p), pointIn(b, p));
                const bool left = combine(op, cellIn(a, p - 1), cellIn(b, p - 1));
                const bool right = combine(op, cellIn(a, p), cellIn(b, p));
                if (expected != left && expected != right)
                    continue; // isolated point or single-point hole
                ASSERT_EQ(result->ContainsTime(zu::fromMilliseconds(2 * p)), expected) << "point " << p;
            }
            // TotalTime in days with -1 digits is unrounded; converted to milliseconds, it must
            // match the covered cells exactly.
            EXPECT_EQ(zu::toMilliseconds(result->TotalTime(kronivo::tuDays, -1)), expectedMs);
        }
    }
}

} // namespace
