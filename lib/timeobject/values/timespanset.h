#pragma once
// An ordered set of spans (insertion order, not sorted) sharing one offset
// controller, with union, intersection and difference by one sweep over
// the sorted end points. A time card row and a shift day are span sets.

#include "timeobject/rows/datarow.h"
#include "timeobject/values/timespan.h"

#include <memory>
#include <vector>

class TVLMTimeSpanSet {
public:
    enum SetOperationCode { opUnion = 0, opIntersection = 1, opDifference = 2 };
    // Values of the column scheme: IN1, OUT1, IN2, ... OUT10, IN11.
    static constexpr int kMaxColumnValues = 21;

    TVLMTimeSpanSet();
    TVLMTimeSpanSet(const TVLMTimeSpanSet &) = delete;
    TVLMTimeSpanSet &operator=(const TVLMTimeSpanSet &) = delete;
    virtual ~TVLMTimeSpanSet();

    int GetCount() const { return int(m_spans.size()); }
    TVLMTimeSpan *GetSpan(int index) const { return m_spans.at(size_t(index)).get(); }
    int IndexOfSpan(const TVLMTimeSpan *span) const;
    // Start of span i/2 for even i, its Stop for odd i; nullptr past the end.
    TVLMTimeValue *GetTimeValue(int index) const;

    // Appends a span of the set's span class with both ends inclusive.
    virtual TVLMTimeSpan *AddSpan(TDateTime start, TDateTime stop);
    // Deletes from the end or appends empty spans; returns the new count.
    virtual int SetSpanCount(int count);

    bool IsFixedCount() const { return m_fixedCount; }
    void SetFixedCount(bool fixed) { m_fixedCount = fixed; }
    double GetTimeOffset() const { return m_controller->GetOffset(); }
    void SetTimeOffset(double days);
    TVLMTimeOffsetController *GetController() const { return m_controller.get(); }

    // A fixed-count set keeps its count: spans past the source's are cleared.
    virtual void Assign(const TVLMTimeSpanSet &source);
    virtual void AssignSpan(const TVLMTimeSpan &source);

    // Sum of the finite spans' durations, rounded at the end when digits >= 0.
    double TotalTime(quint8 unit, int digits) const;
    int CountComplete() const;
    bool IsConsistent() const;
    bool ContainsTime(TDateTime time) const;

    // target nullptr means this set. Spans with one end only, or whose Stop
    // does not lie after their Start, contain no time and take no part.
    void SetOperation(int operation, const TVLMTimeSpanSet &other, TVLMTimeSpanSet *target = nullptr);
    void Union(const TVLMTimeSpanSet &other, TVLMTimeSpanSet *target = nullptr);
    void Intersect(const TVLMTimeSpanSet &other, TVLMTimeSpanSet *target = nullptr);
    void Difference(const TVLMTimeSpanSet &other, TVLMTimeSpanSet *target = nullptr);

    // Reads IN1/OUT1… and their …FLAG texts from the row.
    virtual bool LoadFromDataset(const kronivo::DataRow &row);
    static QString ColumnName(int valueIndex);

protected:
    // The span class of the set (shift periods, time card periods).
    virtual std::unique_ptr<TVLMTimeSpan> NewSpan() const;
    // Called for every span appended, after it is bound to the controller.
    virtual void SpanAdded(TVLMTimeSpan &span, int index);
    TVLMTimeSpan *AppendEmptySpan();
    void DeleteAllSpans();

private:
    bool m_fixedCount = false;
    std::vector<std::unique_ptr<TVLMTimeSpan>> m_spans;
    std::unique_ptr<TVLMTimeOffsetController> m_controller;
};
