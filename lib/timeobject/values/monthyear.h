#pragma once
// Month arithmetic of pay-period generation: a month index may run past 12
// and rolls into the following year.

namespace kronivo {

struct MonthYear {
    int Month = 1; // 1..12
    int Year = 0;

    friend bool operator==(const MonthYear &, const MonthYear &) = default;
};

inline MonthYear MakeMonthYear(int month, int year)
{
    return MonthYear{month, year};
}

// With T = N + Month + 12 × Year: month T mod 12 (12 when 0), year T div 12
// (one less when T mod 12 is 0).
inline MonthYear AddMonths(const MonthYear &from, int n)
{
    const long long t = static_cast<long long>(n) + from.Month + 12LL * from.Year;
    // Floor division keeps the rule right for indexes below zero.
    long long year = t / 12;
    long long month = t % 12;
    if (month < 0) {
        month += 12;
        --year;
    }
    if (month == 0) {
        month = 12;
        --year;
    }
    return MonthYear{static_cast<int>(month), static_cast<int>(year)};
}

inline MonthYear SubtractMonths(const MonthYear &from, int n)
{
    return AddMonths(from, -n);
}

} // namespace kronivo
