/*
 * Owns its spans in insertion order together with one offset controller. Every span enters through
 * AppendEmptySpan, which builds it with NewSpan, binds it to the controller and calls SpanAdded,
 * so a single SetTimeOffset moves every span. In a fixed-count set, Assign, AssignSpan and
 * LoadFromDataset clear spans instead of deleting or adding them. The set operations sweep the
 * sorted end points of both operands and append result spans through AddSpan. When the target is
 * one of the operands, the result is built in a scratch set and assigned to the target at the end.
 */
#include "timeobject/values/timespanset.h"

#include "timeobject/values/timeunits.h"

#include <algorithm>
#include <cmath>

TVLMTimeSpanSet::TVLMTimeSpanSet()
    : m_controller(std::make_unique<TVLMTimeOffsetController>())
{}

// Members are destroyed in reverse order of declaration, and m_controller is declared after
// m_spans, so without this clear the controller would go first.
TVLMTimeSpanSet::~TVLMTimeSpanSet()
{
    // Spans hold a pointer to the controller: free them first.
    m_spans.clear();
}

int TVLMTimeSpanSet::IndexOfSpan(const TVLMTimeSpan *span) const
{
    for (size_t i = 0; i < m_spans.size(); ++i)
        if (m_spans[i].get() == span)
            return int(i);
    return -1;
}

TVLMTimeValue *TVLMTimeSpanSet::GetTimeValue(int index) const
{
    // The sign test comes first because in C++ -1 / 2 is 0. Example: index 3 gives the Stop of
    // span 1; with two spans, index 4 gives nullptr.
    if (index < 0 || index / 2 >= GetCount())
        return nullptr;
    TVLMTimeSpan *span = GetSpan(index / 2);
    return index % 2 == 0 ? &span->Start() : &span->Stop();
}

std::unique_ptr<TVLMTimeSpan> TVLMTimeSpanSet::NewSpan() const
{
    return std::make_unique<TVLMTimeSpan>();
}

void TVLMTimeSpanSet::SpanAdded(TVLMTimeSpan &, int) {}

TVLMTimeSpan *TVLMTimeSpanSet::AppendEmptySpan()
{
    std::unique_ptr<TVLMTimeSpan> span = NewSpan();
    // Ends are made inclusive and the span bound before SpanAdded sees it, at index GetCount() -
    // 1.
    span->Start().SetInclusive(true);
    span->Stop().SetInclusive(true);
    span->SetController(m_controller.get());
    m_spans.push_back(std::move(span));
    TVLMTimeSpan *added = m_spans.back().get();
    SpanAdded(*added, GetCount() - 1);
    return added;
}

void TVLMTimeSpanSet::DeleteAllSpans()
{
    m_spans.clear();
}

TVLMTimeSpan *TVLMTimeSpanSet::AddSpan(TDateTime start, TDateTime stop)
{
    TVLMTimeSpan *span = AppendEmptySpan();
    // The times are set after binding, so SetTime removes the set's offset before storing and
    // GetTime returns the same start and stop.
    span->Start().SetTime(start);
    span->Stop().SetTime(stop);
    return span;
}

int TVLMTimeSpanSet::SetSpanCount(int count)
{
    // A negative count acts as 0; each removed span is cleared before it is popped.
    count = std::max(count, 0);
    while (GetCount() > count) {
        m_spans.back()->Clear();
        m_spans.pop_back();
    }
    while (GetCount() < count)
        AppendEmptySpan();
    return GetCount();
}

void TVLMTimeSpanSet::SetTimeOffset(double days)
{
    if (days == m_controller->GetOffset())
        return;
    // Spans read the offset through the controller pointer, so changing it moves every span's
    // times while their stored raw values stay.
    m_controller->SetOffset(days);
    for (auto &span : m_spans)
        span->SetController(m_controller.get());
}

void TVLMTimeSpanSet::Assign(const TVLMTimeSpanSet &source)
{
    if (&source == this)
        return;
    // The offset is copied on the set, because each span's own Assign skips the offset while the
    // span is bound to the shared controller.
    SetTimeOffset(source.GetTimeOffset());
    if (!m_fixedCount)
        SetSpanCount(source.GetCount());
    // Example: a fixed-count set of 3 assigned from a source of 1 copies span 0 and clears spans 1
    // and 2.
    const int common = std::min(GetCount(), source.GetCount());
    for (int i = 0; i < common; ++i)
        GetSpan(i)->Assign(*source.GetSpan(i));
    // A fixed-count set keeps its spans; what the source does not have must
    // not survive from before.
    for (int i = common; i < GetCount(); ++i)
        GetSpan(i)->Clear();
}

void TVLMTimeSpanSet::AssignSpan(const TVLMTimeSpan &source)
{
    // A fixed-count set with no spans copies nothing; otherwise the source lands in span 0 and any
    // further spans are cleared.
    if (!m_fixedCount)
        SetSpanCount(1);
    if (GetCount() > 0)
        GetSpan(0)->Assign(source);
    for (int i = 1; i < GetCount(); ++i)
        GetSpan(i)->Clear();
}

double TVLMTimeSpanSet::TotalTime(quint8 unit, int digits) const
{
    // Infinite spans are skipped rather than raising. Each duration is taken unrounded and only
    // the sum is rounded: three 20-minute spans in hours at two digits give 1.00, where rounding
    // each span would give 0.99.
    double total = 0.0;
    for (const auto &span : m_spans)
        if (span->IsFinite())
            total += span->Duration(unit, -1);
    return digits >= 0 ? kronivo::RoundToDigits(total, digits) : total;
}

int TVLMTimeSpanSet::CountComplete() const
{
    return int(std::count_if(m_spans.begin(), m_spans.end(), [](const auto &s) { return s->IsComplete(); }));
}

bool TVLMTimeSpanSet::IsConsistent() const
{
    return std::all_of(m_spans.begin(), m_spans.end(), [](const auto &s) { return s->IsConsistent(); });
}

bool TVLMTimeSpanSet::ContainsTime(TDateTime time) const
{
    // A day offset of 0 is passed, so the time is tested as given against each span's converted
    // ends.
    return std::any_of(m_spans.begin(), m_spans.end(),
                       [time](const auto &s) { return s->PositionOfTime(0, time) == TVLMTimeSpan::posInside; });
}

namespace {

// One end of a complete span: opens is true for a Start, and inclusive is that end's flag.
struct EndPoint {
    TDateTime time;
    int operand; // 0 this set, 1 the other
    bool opens;
    bool inclusive;
};

void collectEndPoints(const TVLMTimeSpanSet &set, int operand, std::vector<EndPoint> &points)
{
    for (int i = 0; i < set.GetCount(); ++i) {
        const TVLMTimeSpan &span = *set.GetSpan(i);
        if (!span.IsComplete())
            continue;
        const TDateTime start = span.Start().GetTime();
        const TDateTime stop = span.Stop().GetTime();
        // Empty ends and spans of zero or negative length add no points, so they can neither open
        // nor close result spans.
        if (!(stop > start))
            continue; // no time inside
        points.push_back({start, operand, true, span.Start().IsInclusive()});
        points.push_back({stop, operand, false, span.Stop().IsInclusive()});
    }
}

bool combine(int operation, bool inThis, bool inOther)
{
    switch (operation) {
    case TVLMTimeSpanSet::opUnion: return inThis || inOther;
    case TVLMTimeSpanSet::opIntersection: return inThis && inOther;
    // Difference and any unknown code both fall here: time in this set and not in the other.
    default: return inThis && !inOther;
    }
}

} // namespace

// One sweep over the sorted end points. Each operand keeps its own count of
// open spans, so spans that overlap inside one operand (typed in by an
// operator) count once: the intersection never invents time.
void TVLMTimeSpanSet::SetOperation(int operation, const TVLMTimeSpanSet &other, TVLMTimeSpanSet *target)
{
    if (!target)
        target = this;
    std::unique_ptr<TVLMTimeSpanSet> scratch;
    TVLMTimeSpanSet *out = target;
    // The sweep reads both operands while it writes, so writing straight into one of them would
    // alter its own input; the scratch takes the target's offset.
    if (target == this || target == &other) {
        scratch = std::make_unique<TVLMTimeSpanSet>();
        scratch->SetTimeOffset(target->GetTimeOffset());
        out = scratch.get();
    }

    std::vector<EndPoint> points;
    points.reserve(size_t(2 * (GetCount() + other.GetCount())));
    collectEndPoints(*this, 0, points);
    collectEndPoints(other, 1, points);
    // Sorting is by time only; the inner loop groups all points at one time, so their order among
    // themselves does not matter.
    std::sort(points.begin(), points.end(), [](const EndPoint &a, const EndPoint &b) { return a.time < b.time; });

    int cover[2] = {0, 0};
    TVLMTimeSpan *open = nullptr;
    for (size_t i = 0; i < points.size();) {
        const TDateTime t = points[i].time;
        // Counts per operand of the spans opening, closing and having an inclusive end at exactly
        // t.
        int opens[2] = {0, 0}, closes[2] = {0, 0}, inclusiveHere[2] = {0, 0};
        for (; i < points.size() && points[i].time == t; ++i) {
            const EndPoint &p = points[i];
            (p.opens ? opens : closes)[p.operand] += 1;
            if (p.inclusive)
                ++inclusiveHere[p.operand];
        }
        bool before[2], at[2], after[2];
        for (int k = 0; k < 2; ++k) {
            before[k] = cover[k] > 0;
            // Spans running through t, plus inclusive ends at t.
            at[k] = cover[k] - closes[k] > 0 || inclusiveHere[k] > 0;
            cover[k] += opens[k] - closes[k];
            after[k] = cover[k] > 0;
        }
        // Each instant is judged three ways: just before t, at t itself, and just after. Example,
        // union of [8,12] with (12,17]: at 12, this set covers t through its inclusive stop and
        // the other covers after, so the result neither closes nor opens, and the sweep yields
        // [8,17].
        const bool wasIn = combine(operation, before[0], before[1]);
        const bool pointIn = combine(operation, at[0], at[1]);
        const bool nowIn = combine(operation, after[0], after[1]);
        // A result span opens on a rise from out to in and closes on a fall; open points at the
        // span still being built.
        if (!wasIn && nowIn) {
            open = out->AddSpan(t, t);
            // The Start is inclusive only when the instant t itself belongs to the result.
            open->Start().SetInclusive(pointIn);
        } else if (wasIn && !nowIn && open) {
            open->Stop().SetTime(t);
            open->Stop().SetInclusive(pointIn);
            open = nullptr;
        }
    }
    if (scratch) {
        // A fixed-count target keeps its count, so result spans past it are dropped and its extra
        // spans cleared.
        target->Assign(*scratch);
        // Assign carries times and flags only; which ends belong to the
        // result is part of the result.
        const int common = std::min(target->GetCount(), scratch->GetCount());
        for (int i = 0; i < common; ++i) {
            target->GetSpan(i)->Start().SetInclusive(scratch->GetSpan(i)->Start().IsInclusive());
            target->GetSpan(i)->Stop().SetInclusive(scratch->GetSpan(i)->Stop().IsInclusive());
        }
    }
}

void TVLMTimeSpanSet::Union(const TVLMTimeSpanSet &other, TVLMTimeSpanSet *target)
{
    SetOperation(opUnion, other, target);
}

void TVLMTimeSpanSet::Intersect(const TVLMTimeSpanSet &other, TVLMTimeSpanSet *target)
{
    SetOperation(opIntersection, other, target);
}

void TVLMTimeSpanSet::Difference(const TVLMTimeSpanSet &other, TVLMTimeSpanSet *target)
{
    SetOperation(opDifference, other, target);
}

QString TVLMTimeSpanSet::ColumnName(int valueIndex)
{
    // Example: 0 gives IN1, 3 gives OUT2, 20 gives IN11.
    return (valueIndex % 2 == 0 ? QStringLiteral("IN") : QStringLiteral("OUT")) + QString::number(valueIndex / 2 + 1);
}

bool TVLMTimeSpanSet::LoadFromDataset(const kronivo::DataRow &row)
{
    // A fixed-count set keeps its spans emptied, and values past its count come back null from
    // GetTimeValue and are skipped; otherwise the spans are rebuilt from the columns.
    if (m_fixedCount) {
        for (auto &span : m_spans)
            span->Clear();
    } else {
        DeleteAllSpans();
    }
    for (int i = 0; i < kMaxColumnValues; ++i) {
        const QString column = ColumnName(i);
        if (!kronivo::rowHasColumn(row, column))
            continue;
        // While reading in order, a span is appended once the column's span index passes the
        // count, so IN1 present makes span 0 before OUT1 is read.
        if (!m_fixedCount && GetCount() < i / 2 + 1)
            AppendEmptySpan();
        TVLMTimeValue *value = GetTimeValue(i);
        if (!value)
            continue;
        // A null column clears the value, flags included; the flag column, such as IN1FLAG, is
        // still read afterwards.
        if (kronivo::rowIsNull(row, column))
            value->Clear();
        else
            value->SetTime(kronivo::readDateTime(row, column));
        value->SetFlags(kronivo::readText(row, column + QStringLiteral("FLAG")));
    }
    return true;
}
