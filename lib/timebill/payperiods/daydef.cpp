/*
 * Turns a day rule into a date of a given month. The rule is either a day of the month, clamped to
 * the month's length, or the Nth weekday, with "last" for N over four. A month offset applies
 * first, and the date can then be moved off a weekend. A rule is written as an 11-character piece
 * followed by a bar. A schedule item joins a pay rule ("P,") and an end rule ("S,") in one text,
 * and the list owns its items through unique_ptr.
 */
#include "timebill/payperiods/daydef.h"

#include "timeobject/values/monthyear.h"

#include <QtCore/QDate>
#include <algorithm>

namespace {
constexpr int kDaysPerWeek = 7;
constexpr int kLastNamedWeek = 4;
constexpr int kRulePieceLength = 11;

int numberOr0(const QString &text)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    return ok ? value : 0;
}
} // namespace

bool TVLMDayDef::AssignFrom(const TVLMDayDef *other)
{
    if (!other)
        return false;
    *this = *other;
    return true;
}

std::optional<TDateTime> TVLMDayDef::TryGetDate(int month, int year, bool moveWeekend) const
{
    // The month offset is applied before the day is placed; an invalid month or year gives no
    // date.
    const kronivo::MonthYear my = kronivo::AddMonths(kronivo::MakeMonthYear(month, year), OffSet);
    const QDate first(my.Year, my.Month, 1);
    if (!first.isValid())
        return std::nullopt;
    QDate date;
    if (DefType == defDayOfMonth) {
        if (Day < 1)
            return std::nullopt;
        // Example: Day 31 in a 28-day February gives the 28th.
        date = QDate(my.Year, my.Month, std::min(Day, first.daysInMonth()));
    } else if (DefType == defNthWeekday) {
        if (Day < 1 || Day > kDaysPerWeek || Weeks < 1)
            return std::nullopt;
        // Days from the 1st to the first wanted weekday (Qt: Monday 1 to Sunday 7). First a
        // Wednesday (3), Day 1: (1-3+7)%7 = 5, the 6th; Weeks 2 adds 7, the 13th.
        const int toFirst = (Day - first.dayOfWeek() + kDaysPerWeek) % kDaysPerWeek;
        date = first.addDays(toFirst + kDaysPerWeek * (std::min(Weeks, kLastNamedWeek) - 1));
        // Above four, steps on from the fourth while still in the month, giving the last such
        // weekday.
        if (Weeks > kLastNamedWeek)
            while (date.addDays(kDaysPerWeek).month() == my.Month)
                date = date.addDays(kDaysPerWeek);
    } else {
        return std::nullopt;
    }
    if (moveWeekend && (ShiftIfDayOff == shiftBack || ShiftIfDayOff == shiftForward)) {
        const int step = ShiftIfDayOff == shiftBack ? -1 : 1;
        // Saturday is 6 and Sunday 7. Moving back from Sunday passes Saturday and stops on Friday,
        // possibly in another month.
        while (date.dayOfWeek() >= Qt::Saturday)
            date = date.addDays(step);
    }
    return zu::fromQDate(date);
}

TDateTime TVLMDayDef::GetDate(int month, int year, bool moveWeekend) const
{
    // An invalid rule or month gives the empty date time.
    return TryGetDate(month, year, moveWeekend).value_or(zu::kEmptyDateTime);
}

QString TVLMDayDef::ToText() const
{
    // Offsets of zero or more are padded to two digits (3 becomes "03"), so the piece keeps its
    // length.
    const QString offset = OffSet < 0 ? QString::number(OffSet) : QStringLiteral("%1").arg(int(OffSet), 2, 10, QLatin1Char('0'));
    return QStringLiteral("%1,%2,%3,%4,%5|")
        .arg(int(DefType))
        .arg(Day, 2, 10, QLatin1Char('0'))
        .arg(Weeks)
        .arg(offset)
        .arg(int(ShiftIfDayOff));
}

void TVLMDayDef::FromText(const QString &piece)
{
    // Pieces of any other length leave the rule unchanged.
    if (piece.length() != kRulePieceLength)
        return;
    Day = numberOr0(piece.mid(2, 2));
    Weeks = numberOr0(piece.mid(5, 1));
    OffSet = qint8(numberOr0(piece.mid(7, 2)));
    ShiftIfDayOff = quint8(numberOr0(piece.mid(10, 1)));
}

bool TVLMSchDayDefItem::AssignFrom(const TVLMSchDayDefItem *other)
{
    if (!other)
        return false;
    m_pay = other->m_pay;
    m_end = other->m_end;
    return true;
}

QString TVLMSchDayDefItem::ToText() const
{
    return QStringLiteral("P,") + m_pay.ToText() + QStringLiteral("S,") + m_end.ToText();
}

// Each piece starts two characters after its letter and ends before the next bar, e.g.
// "0,05,1,00,1" from "P,0,05,1,00,1|". A missing letter gives an empty piece, so that rule is
// unchanged.
void TVLMSchDayDefItem::FromText(const QString &text)
{
    const auto pieceOf = [&text](QChar letter) -> QString {
        const int at = text.indexOf(letter);
        if (at < 0)
            return QString();
        const int from = at + 2;
        const int bar = text.indexOf(QLatin1Char('|'), from);
        return text.mid(from, bar < 0 ? -1 : bar - from);
    };
    m_end.FromText(pieceOf(QLatin1Char('S')));
    m_pay.FromText(pieceOf(QLatin1Char('P')));
}

TVLMSchDayDefItem &TVLMSchDayDefList::Add()
{
    m_items.push_back(std::make_unique<TVLMSchDayDefItem>());
    return *m_items.back();
}

// Clears the list and adds four items with default rules.
void TVLMSchDayDefList::InitFourItems()
{
    Clear();
    for (int i = 0; i < 4; ++i)
        Add();
}
