#pragma once
// Day rules of a pay-period type: the payment date and the period end of
// each period of a month, as a day of the month or the n-th weekday.

#include "zu/values/zudatetime.h"

#include <QtCore/QString>
#include <QtCore/QtGlobal>
#include <memory>
#include <optional>
#include <vector>

class TVLMDayDef {
public:
    enum DefTypeCode : quint8 { defNthWeekday = 0, defDayOfMonth = 1 };
    enum ShiftCode : quint8 { shiftBack = 0, shiftForward = 1 };

    bool AssignFrom(const TVLMDayDef *other);

    // The rule's date for a period month (which may run past 12); nullopt
    // when no date can be made (unknown kind, weekday or day below 1).
    std::optional<TDateTime> TryGetDate(int month, int year, bool moveWeekend) const;
    // -1 when no date can be made.
    TDateTime GetDate(int month, int year, bool moveWeekend) const;

    // "1,25,1,01,0|": kind, day, weeks, offset, shift-if-day-off.
    QString ToText() const;
    // An 11-character piece sets day, weeks, offset and shift; any other
    // length leaves the rule as it is. The kind is never read from text.
    void FromText(const QString &piece);

    quint8 DefType = defDayOfMonth;
    int Day = 31;  // weekday 1 Monday..7 Sunday, or day of the month
    int Weeks = 1; // 1..4; more means the last such weekday
    quint8 ShiftIfDayOff = shiftBack;
    qint8 OffSet = 0; // months added to the period's month
};

// The payment rule P and the end rule S of one period of a month.
class TVLMSchDayDefItem {
public:
    TVLMDayDef &GetPayDayDef() { return m_pay; }
    const TVLMDayDef &GetPayDayDef() const { return m_pay; }
    TVLMDayDef &GetEndDayDef() { return m_end; }
    const TVLMDayDef &GetEndDayDef() const { return m_end; }
    bool AssignFrom(const TVLMSchDayDefItem *other);

    // "P,<rule>S,<rule>"; the stored column is "V|" + this text.
    QString ToText() const;
    void FromText(const QString &text);
    QString ToColumnText() const { return QStringLiteral("V|") + ToText(); }

private:
    TVLMDayDef m_pay;
    TVLMDayDef m_end;
};

class TVLMSchDayDefList {
public:
    void Clear() { m_items.clear(); }
    TVLMSchDayDefItem &Add();
    void InitFourItems();
    int Count() const { return int(m_items.size()); }
    TVLMSchDayDefItem &GetItem(int index) { return *m_items.at(size_t(index)); }
    const TVLMSchDayDefItem &GetItem(int index) const { return *m_items.at(size_t(index)); }

private:
    std::vector<std::unique_ptr<TVLMSchDayDefItem>> m_items;
};
