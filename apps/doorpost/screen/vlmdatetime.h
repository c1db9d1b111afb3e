#pragma once
// TVLMDateTime: a moment with its hour, minute, second and millisecond
// taken apart once, so the clock can tell cheaply whether the shown time
// changed.

#include <QtCore/QTime>

class TVLMDateTime {
public:
    // Precisions of Same: hour and minute; also the second; also the millisecond.
    enum Precision { pMinute = 0, pSecond = 1, pMillisecond = 2 };

    TVLMDateTime() = default;
    explicit TVLMDateTime(const QTime &time)
        : m_hour(time.hour())
        , m_minute(time.minute())
        , m_second(time.second())
        , m_millisecond(time.msec())
    {}

    int Hour() const { return m_hour; }
    int Minute() const { return m_minute; }
    int Second() const { return m_second; }
    int Millisecond() const { return m_millisecond; }

    bool Same(const TVLMDateTime &other, int precision) const
    {
        if (m_hour != other.m_hour || m_minute != other.m_minute)
            return false;
        if (precision >= pSecond && m_second != other.m_second)
            return false;
        return precision < pMillisecond || m_millisecond == other.m_millisecond;
    }

private:
    int m_hour = -1;
    int m_minute = -1;
    int m_second = -1;
    int m_millisecond = -1;
};
