#pragma once
// TVLMTimeMan: the terminal's clock; every punch time comes from it. It is
// the system clock moved by an offset, so time keeps running: a fixed
// KRONIVO_TODAY (tests, demonstrations) only sets where the clock starts,
// and a punch taken later is always later.
//
// A test holds the clock instead (HoldAt): it then stands at the moment
// given and moves one millisecond each time it is read, so every reading
// is later than the one before and what a test sees never depends on how
// fast the machine ran it.

#include "zu/values/zudatetime.h"

#include <atomic>

class TVLMTimeMan {
public:
    // The process-wide clock; its offset is read from KRONIVO_TODAY once.
    static TVLMTimeMan &Instance();

    TDateTime Now() const;
    // Days added to the system clock.
    double Offset() const { return m_offset; }
    void SetOffset(double days)
    {
        m_held = false;
        m_offset = days;
    }
    // The offset that makes Now() equal `now` at this moment; the clock runs.
    void StartAt(TDateTime now);
    // The clock stands at `now` and moves a millisecond per reading, until
    // StartAt or SetOffset lets it run again.
    void HoldAt(TDateTime now);

private:
    TVLMTimeMan();
    std::atomic<double> m_offset = 0;
    std::atomic<bool> m_held = false;
    std::atomic<double> m_heldAt = 0;
    mutable std::atomic<long long> m_readings = 0;
};
