/*
 * Builds the holiday calendar's three datasets over one day query: the month shown
 * (adsCalendarMan, the module's master), a single day (adsDay) and a year's holidays (adsHoliday).
 * Date conditions are registered once in the constructor and given values on each load, which
 * closes the dataset, sets the range and reopens it. Marking a holiday edits the row through the
 * data manager of whichever dataset holds the day, the month shown first.
 */
#include "ledgerdesk/masterdata/dmcalendarman.h"

#include "report/shared/timetexts.h"
#include "timeobject/stores/calendarstore.h"
#include "ui/search/searchcalls.h"

#include "dataset/binding/datamanager.h"
#include "dataset/filtering/vlmadodataset.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDate>

namespace {

// The date columns' names shown beside every row.
void addNameFields(TVLMADODataset &days)
{
    days.addField(TFieldDef(QStringLiteral("xfMonthName"), TFieldType::ftString, 30), TFieldKind::fkCalculated);
    days.addField(TFieldDef(QStringLiteral("xfYear"), TFieldType::ftInteger), TFieldKind::fkCalculated);
    days.addField(TFieldDef(QStringLiteral("xfMonth"), TFieldType::ftInteger), TFieldKind::fkCalculated);
    days.addField(TFieldDef(QStringLiteral("xfDay"), TFieldType::ftInteger), TFieldKind::fkCalculated);
    days.addField(TFieldDef(QStringLiteral("xfdayName"), TFieldType::ftString, 30), TFieldKind::fkCalculated);
    // Derived per row from PK_Date; a row whose date is null leaves the calculated fields empty.
    // xfDay takes QDate's weekday number, 1 for Monday through 7 for Sunday, the same index
    // DayName takes.
    days.onCalcFields = [](TDataSet &row) {
        const TField *date = row.fieldByName(QStringLiteral("PK_Date"));
        if (date->isNull())
            return;
        const QDate day = zu::toQDate(date->asDateTime());
        QString dayName;
        TDMCalendarMan::DayName(day.dayOfWeek(), true, dayName);
        row.fieldByName(QStringLiteral("xfDay"))->setAsInteger(day.dayOfWeek());
        row.fieldByName(QStringLiteral("xfdayName"))->setAsString(dayName);
        row.fieldByName(QStringLiteral("xfYear"))->setAsInteger(day.year());
        row.fieldByName(QStringLiteral("xfMonth"))->setAsInteger(day.month());
        row.fieldByName(QStringLiteral("xfMonthName"))->setAsString(TDMCalendarMan::MonthName(day.month(), true));
    };
}

TVLMADODataset *calendarDataset(TVLMDataModule &module, kronivo::Database &db, const QString &name)
{
    // The module adopts the dataset and owns it; the pointer returned stays valid for the module's
    // life.
    TVLMADODataset *days = module.AdoptDataset(std::make_unique<TVLMADODataset>(db.sql()));
    days->name = name;
    days->setCommandText(kronivo::CalendarDaysQuery());
    days->setUpdateTable(kronivo::kCalendarTable);
    addNameFields(*days);
    return days;
}

// Condition values of date columns travel as QDateTime, which binds in the
// storage form of the dialect.
QDateTime startOfDay(const QDate &date)
{
    return QDateTime(date, QTime(0, 0));
}

QDateTime endOfDay(const QDate &date)
{
    // The last millisecond of the day, so a less-or-equal condition still takes a date stored with
    // a time on that day.
    return QDateTime(date, QTime(23, 59, 59, 999));
}

// The conditions "beginDate" and "endDate" on PK_Date, off until loaded.
void addDateRange(TVLMADODataset &days)
{
    days.WHEREItems()
        .AddItem(QStringLiteral("beginDate"), QVariant(), ctMoreThanAndEqual)
        .SetFieldName(QStringLiteral("PK_Date"));
    days.WHEREItems().AddItem(QStringLiteral("endDate"), QVariant(), ctLessThanAndEqual).SetFieldName(QStringLiteral("PK_Date"));
    days.WHEREItems().DisableAll(false);
}

bool loadDateRange(TVLMADODataset &days, const QDate &first, const QDate &last)
{
    // Closed first, so the reopen runs the query with the new range; an earlier load's range is
    // replaced, not added to.
    days.close();
    days.WHEREItems().DisableAll(false);
    days.WHEREItems().SetValues({QStringLiteral("beginDate"), QStringLiteral("endDate")}, {startOfDay(first), endOfDay(last)},
                                true);
    days.open();
    // Answers whether any day of the range is in the calendar; an empty result still leaves the
    // dataset open.
    return !days.isEmpty();
}

} // namespace

TDMCalendarMan::TDMCalendarMan(kronivo::Database &db, QObject *parent)
    : TVLMDataModule(parent)
{
    adsCalendarMan = calendarDataset(*this, db, QStringLiteral("adsCalendarMan"));
    addDateRange(*adsCalendarMan);
    idmCalendarMan = new TVLMDataManager(this);
    idmCalendarMan->setDataset(adsCalendarMan);
    SetMasterDataset(adsCalendarMan);

    // A second dataset on the same query, so marking a day outside the month leaves the month's
    // rows and cursor as they are.
    adsDay = calendarDataset(*this, db, QStringLiteral("adsDay"));
    addDateRange(*adsDay);
    idmDay = new TVLMDataManager(this);
    idmDay->setDataset(adsDay);

    adsHoliday = calendarDataset(*this, db, QStringLiteral("adsHoliday"));
    adsHoliday->WHEREItems().AddItem(QStringLiteral("isHoliday"), 1).SetFieldName(QStringLiteral("isHoliday"));
    adsHoliday->WHEREItems()
        .AddItem(QStringLiteral("StartYear"), QVariant(), ctMoreThanAndEqual)
        .SetFieldName(QStringLiteral("PK_Date"));
    adsHoliday->WHEREItems()
        .AddItem(QStringLiteral("StopYear"), QVariant(), ctLessThanAndEqual)
        .SetFieldName(QStringLiteral("PK_Date"));
    adsHoliday->WHEREItems().DisableAll(false);
}

bool TDMCalendarMan::LoadMonth(const QDate &date)
{
    const QDate first(date.year(), date.month(), 1);
    // From the first of the month, one month on less one day is its last day: a 31-day month gives
    // the 31st, a 30-day month the 30th.
    return loadDateRange(*adsCalendarMan, first, first.addMonths(1).addDays(-1));
}

bool TDMCalendarMan::MarkHoliday(const QDate &date, const QString &description)
{
    // A day of the month shown is marked there, so the month shows it at
    // once; a month holding an edit not saved is left alone, since its save
    // would store that edit too: the day is marked on its own row.
    TVLMADODataset *days = adsCalendarMan;
    TVLMDataManager *manager = idmCalendarMan;
    const bool monthSaved = days->active() && days->masterState() == msBrowsing && !days->hasPendingChanges();
    // locate also moves the month's cursor onto the day. A day the month lacks, or a month with
    // unsaved work, falls back to adsDay; false when the calendar has no row for that day.
    if (!monthSaved || !days->locate(QStringLiteral("PK_Date"), {zu::fromQDate(date)})) {
        days = adsDay;
        manager = idmDay;
        if (!loadDateRange(*days, date, date))
            return false;
    }
    try {
        manager->EditData();
        days->fieldByName(QStringLiteral("isHoliday"))->setAsInteger(1);
        days->fieldByName(QStringLiteral("Description"))->setAsString(description);
        manager->UpdateData();
    } catch (...) {
        manager->CancelData();
        throw;
    }
    return true;
}

bool TDMCalendarMan::LoadYearHolidays(int year)
{
    adsHoliday->close();
    adsHoliday->WHEREItems().DisableAll(false);
    // The whole year, from midnight of its first day to the last millisecond of its last, with
    // isHoliday kept at 1.
    adsHoliday->WHEREItems().SetValues({QStringLiteral("StartYear"), QStringLiteral("StopYear"), QStringLiteral("isHoliday")},
                                       {startOfDay(QDate(year, 1, 1)), endOfDay(QDate(year, 12, 31)), 1}, true);
    adsHoliday->open();
    return !adsHoliday->isEmpty();
}

void TDMCalendarMan::DayName(int index, bool full, QString &name)
{
    GetDayName(index, full, name); // the reports' names of the days, Monday first
}

QString TDMCalendarMan::MonthName(int month, bool full)
{
    // The library's second argument asks for the short form, hence the negation of full.
    return kronivo::GetThaiMonthName(month, !full);
}
