#pragma once
// TVLMTimeMan: the terminal's clock; every punch time comes from it. It is
// the system clock moved by an offset, so time keeps running: a fixed
// KRONIVO_TODAY (tests, demonstrations) only sets where the clock starts,
// and a punch taken later is always later.

#include "zu/zudatetime.h"

class TVLMTimeMan {
public:
    // The process-wide clock; its offset is read from KRONIVO_TODAY once.
    static TVLMTimeMan &Instance();

    TDateTime Now() const;
    // Days added to the system clock.
    double Offset() const { return m_offset; }
    void SetOffset(double days) { m_offset = days; }
    // The offset that makes Now() equal `now` at this moment.
    void StartAt(TDateTime now);

private:
    TVLMTimeMan();
    double m_offset = 0;
};
