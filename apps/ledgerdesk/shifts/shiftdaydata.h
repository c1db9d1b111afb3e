#pragma once
// What the shift wizard's pages collect: the name, the days off, one day
// pattern (start, offset, up to six periods with breaks and automatic ends)
// that every working weekday gets, the allowances and the overtime window;
// and how it becomes a shift row with its seven weekday rows.
#include "ui/forms/wizardsubform.h"

#include "dataset/connection/database.h"
#include "timebill/shifts/empshiftday.h"
#include "timeobject/rows/datarow.h"

#include <array>
#include <memory>

class TShiftDayData : public TVLMWizardData {
public:
    static constexpr int kDays = 7;
    static constexpr int kMaxPeriods = 6;

    TShiftDayData();

    // Index 0 Monday .. 6 Sunday; reading another index raises
    // "Error in Class ShiftDayData".
    bool GetDayOff(int index) const;
    void SetDayOff(int index, bool value);
    // Index 0 period 1 .. 5 period 6; reading another index raises
    // "Index out of bound" and the index.
    bool GetHasBreak(int index) const;
    void SetHasBreak(int index, bool value);
    static QString DayName(int index);

    TEmpShiftDay &Day() { return *m_day; }
    const TEmpShiftDay &Day() const { return *m_day; }
    // The period count of the data and of the day together.
    void SetPeriodCount(int count);

    // The summary shown on the last page.
    void GetSummary(QStringList *lines) const;
    // AutoFlag of the periods in use.
    QString GetAutoFlag() const;

    // The shift row's fields (name, allowances, spacing, overtime, mode).
    void WriteShiftRow(kronivo::DataRow &row) const;
    // Weekday 1..7: offset, start, day off, AutoFlag and, on a working day,
    // the periods in use with their times on consecutive dates.
    void WriteWeekdayRow(kronivo::DataRow &row, int weekDay) const;
    // The shift with its seven weekday rows, in one transaction; false with
    // the reason when nothing was stored.
    bool SaveToDatabase(kronivo::Database &db, int *shiftId, QString *error) const;

    int EarlyTimeAllow = 0;
    int LateTimeAllow = 0;
    QString ShiftName;
    int PeriodCount = 1;
    int StartMinOT = 0;
    int StopMinOT = 0;
    bool HasOT = false;
    int IgnoreTimeMin = 0;
    int CalcMode = 0;

private:
    std::array<bool, kDays> m_dayOff{};
    std::array<bool, kMaxPeriods> m_hasBreak{};
    std::unique_ptr<TEmpShiftDay> m_day;
};
