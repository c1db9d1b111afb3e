#pragma once
// An employee's shift: seven weekdays (index 0 Monday) and the rules that
// hold for every day: allowances, the overtime window, the spacing of
// punches and the calculation mode. Also the logical-day arithmetic that
// places a time on its work date. Logical days are half-open,
// [start of day, start of next day), everywhere.

#include "timebill/shifts/empshiftday.h"

#include <QtCore/QStringList>

class TEmpShift {
public:
    static constexpr int kDaysPerWeek = 7;

    TEmpShift();
    TEmpShift(const TEmpShift &) = delete;
    TEmpShift &operator=(const TEmpShift &) = delete;

    TEmpShiftDay &GetDay(int weekDay) const; // 1..7; raises outside
    TEmpShiftDay &GetDayOfDate(TDateTime date) const;
    int GetDayCount() const { return int(m_days.size()); }

    // Loads the detail rows (any order; each goes to its WeekDay) and, when
    // given, the master row's rules. False with the reason in error.
    bool LoadFromDatasets(const kronivo::MemoryRows &detail, const kronivo::DataRow *master, QString *error = nullptr);
    // The same a row at a time, for rows of any kind: one detail row to
    // its WeekDay, and the master row's rules.
    bool LoadDetailRow(const kronivo::DataRow &row, QString *error = nullptr);
    void LoadMasterRow(const kronivo::DataRow &master);

    // 0 becomes 0.0001 minute, so the overtime window never opens exactly at the Out.
    double GetStartMinOT();
    double GetStartMinOT() const;
    bool GetIsCalcByTotal() const { return IsCalcByTotal; }

    // Thai weekday names, index 0 Monday; other indexes leave name unchanged.
    static void GetDayName(int index, QString &name);

    // Logical day of a date: [GetLogicalDayStart, GetLogicalDayStop).
    TDateTime GetLogicalDayStart(TDateTime date) const;
    TDateTime GetLogicalDayStop(TDateTime date) const;
    // The last millisecond of the logical day.
    TDateTime GetLogicalDayEnd(TDateTime date) const;
    int GetLogicalWeekDay(TDateTime time) const;
    // The date (at 00:00) whose logical day holds the time.
    TDateTime GetWorkDate(TDateTime time) const;

    void Assign(const TEmpShift &source);

    // The editors' checks (implemented in shiftvalidation.cpp). The UI shows
    // the message text in an error box when the result is not valid.
    struct Validation {
        bool valid = true;
        QStringList messages;
        // One day row: messages joined without separator; a shift: each
        // message preceded by CR LF.
        QString DayRowText() const { return messages.join(QString()); }
        QString ShiftText() const;
    };
    static Validation ValidateDayRow(const kronivo::DataRow &row);
    // Checks every detail row; loads them (and the master's rules) only when
    // all pass. Not valid for no rows.
    Validation ValidateAndLoad(const kronivo::MemoryRows &detail, const kronivo::DataRow *master);

    int PeriodsPerDay = TEmpShiftDay::kDefaultPeriods;
    int EarlyTimeAllow = 0; // minutes
    int LateTimeAllow = 0;  // minutes
    double StartMinOT = 0;  // minutes
    int IgnoreTimeMin = 0;  // seconds
    int StopMinOT = 0;      // minutes
    bool IsCalcByTotal = false;

private:
    qint64 startOffsetMs(int weekDay) const;
    qint64 nextDayStartMs(int weekDay) const;

    std::vector<std::unique_ptr<TEmpShiftDay>> m_days;
};
