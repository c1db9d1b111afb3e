#pragma once
// An interval between two time values: a shift period, a worked pair, a
// late or overtime window. Start is of kind In, Stop of kind Out.

#include "timeobject/values/timevalue.h"

#include <memory>

class TVLMTimeSpan {
public:
    enum Position { posEmpty = 0, posBefore = 1, posInside = 2, posAfter = 3 };

    // Both ends empty.
    TVLMTimeSpan();
    // CreateSpan: both ends set.
    TVLMTimeSpan(TDateTime start, TDateTime stop, bool startInclusive, bool stopInclusive);
    TVLMTimeSpan(const TVLMTimeSpan &) = delete;
    TVLMTimeSpan &operator=(const TVLMTimeSpan &) = delete;
    virtual ~TVLMTimeSpan();

    TVLMTimeValue &Start() { return *m_start; }
    const TVLMTimeValue &Start() const { return *m_start; }
    TVLMTimeValue &Stop() { return *m_stop; }
    const TVLMTimeValue &Stop() const { return *m_stop; }

    virtual void Assign(const TVLMTimeSpan &source);
    // Ends with AssignMode(mode); takes the source's offset unless shared.
    void AssignSpan(const TVLMTimeSpan &source, int mode);

    double GetTimeOffset() const;
    // Raises when the span belongs to a set (its offset is the set's).
    void SetTimeOffset(double days);
    virtual void SetController(TVLMTimeOffsetController *controller);
    TVLMTimeOffsetController *GetSharedController() const { return m_sharedController; }

    bool IsEmpty() const { return m_start->IsEmpty() && m_stop->IsEmpty(); }
    bool IsConsistent() const { return m_start->IsEmpty() == m_stop->IsEmpty(); }
    bool IsComplete() const { return !m_start->IsEmpty() && !m_stop->IsEmpty(); }
    bool IsFinite() const;
    virtual void Clear();

    // Raises for an infinite span; 0 when an end is empty.
    double Duration(quint8 unit, int digits) const;
    int PositionOfTime(TDateTime dayOffset, TDateTime time) const;
    int PositionOfValue(const TVLMTimeValue &value) const;
    bool Overlaps(const TVLMTimeSpan &other) const;

protected:
    // For subclasses whose ends are of a value class of their own.
    TVLMTimeSpan(std::unique_ptr<TVLMTimeValue> start, std::unique_ptr<TVLMTimeValue> stop);
    // Binds every value that carries the span's offset.
    virtual void BindValues(TVLMTimeOffsetController *controller);

private:
    void adopt();

    std::unique_ptr<TVLMTimeValue> m_start;
    std::unique_ptr<TVLMTimeValue> m_stop;
    TVLMTimeOffsetController *m_sharedController = nullptr; // not owned
    std::unique_ptr<TVLMTimeOffsetController> m_ownController;
};
