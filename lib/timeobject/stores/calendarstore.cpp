#include "timeobject/stores/calendarstore.h"

#include "timeobject/stores/rowstore.h"

#include <QtCore/QDate>

namespace kronivo {

bool LoadHolidayCalendar(Database &db, TVLMCalendar &calendar, int year, QString *error)
{
    RowStore store(db);
    MemoryRows rows;
    const QVariantList window = {store.bindDate(zu::fromQDate(QDate(year - 1, 1, 1))),
                                 store.bindDate(zu::fromQDate(QDate(year + 1, 12, 31)))};
    if (!store.select(QStringLiteral("GB_CALENDAR"), QStringLiteral("PK_Date >= ? and PK_Date <= ?"), window,
                      QStringLiteral("PK_Date"), rows)) {
        if (error)
            *error = store.errorString();
        return false;
    }
    calendar.SetYears(year - 1, year + 1);
    return calendar.Reload(rows);
}

} // namespace kronivo
