/*
 * Builds the SQL texts on GB_CALENDAR and runs the table's reads. The free functions each open a
 * RowStore on the caller's Database for one count or one load. CalendarStore reads holidays
 * through a StatementCache that outlives it.
 */
#include "timeobject/stores/calendarstore.h"

#include "timeobject/stores/rowstore.h"
#include "zu/values/zudatetime.h"

#include <QtCore/QDate>

namespace kronivo {

QString CalendarDaysQuery()
{
    return QStringLiteral("SELECT * FROM GB_CALENDAR WHERE (1=1) ORDER BY PK_Date");
}

QString CalendarDatesQuery()
{
    return QStringLiteral("SELECT PK_Date FROM GB_CALENDAR WHERE (1=1)");
}

QString CalendarHolidayFlagsQuery()
{
    return QStringLiteral("SELECT PK_Date, IsHoliday FROM GB_CALENDAR WHERE (1=1)");
}

SqlStatement MarkHolidayStatement(TDateTime day, const QString &description)
{
    return {QStringLiteral("UPDATE GB_CALENDAR SET IsHoliday = 1, Description = ? WHERE PK_Date = ?"),
            {description, zu::toStorageText(day)}};
}

int CountHolidays(Database &db)
{
    return RowStore(db).count(kCalendarTable, QStringLiteral("IsHoliday <> 0"));
}

bool LoadHolidayCalendar(Database &db, TVLMCalendar &calendar, int year, QString *error)
{
    RowStore store(db);
    MemoryRows rows;
    // Three whole years: from 1 January of year - 1 through 31 December of year + 1, bound as
    // dates and ordered by date.
    const QVariantList window = {store.bindDate(zu::fromQDate(QDate(year - 1, 1, 1))),
                                 store.bindDate(zu::fromQDate(QDate(year + 1, 12, 31)))};
    if (!store.select(kCalendarTable, QStringLiteral("PK_Date >= ? and PK_Date <= ?"), window, QStringLiteral("PK_Date"), rows)) {
        if (error)
            *error = store.errorString();
        return false;
    }
    // Reached only after the select succeeds, so a failed read leaves the calendar's years and
    // days unchanged.
    calendar.SetYears(year - 1, year + 1);
    return calendar.Reload(rows);
}

CalendarStore::CalendarStore(StatementCache &statements)
    : m_statements(statements)
{}

// The upper bound is the last millisecond of last's day, so a date stored with a time on that day
// still matches. Each date read is cut to its day, so the set holds each day start once.
bool CalendarStore::holidays(engine::Ms first, engine::Ms last, std::set<engine::Ms> &holidays)
{
    // Any flag but 0 marks a holiday, as in the calendar window (databases
    // carried over from Access hold -1 for true).
    return m_statements.select(
        QStringLiteral("SELECT PK_Date FROM GB_CALENDAR WHERE IsHoliday <> 0 AND PK_Date >= ? AND PK_Date <= ?"),
        {m_statements.bindTime(engine::dateOf(first)), m_statements.bindTime(engine::dateOf(last) + engine::kMsPerDay - 1)},
        [&](const QSqlQuery &q) { holidays.insert(engine::dateOf(m_statements.readTime(q.value(0)))); });
}

} // namespace kronivo
