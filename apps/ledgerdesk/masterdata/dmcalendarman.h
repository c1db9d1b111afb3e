#pragma once
// The holiday calendar's data: the days of one month (adsCalendarMan) and
// the holidays of one year (adsHoliday), both over GB_CALENDAR, with the
// weekday and month names shown beside each date. The editor never makes
// calendar rows; it marks existing ones as holidays and names them.
#include "ui/forms/vlmdatamodule.h"

#include "dataset/connection/database.h"

class TVLMADODataset;
class TVLMDataManager;

class TDMCalendarMan : public TVLMDataModule {
    Q_OBJECT
public:
    explicit TDMCalendarMan(kronivo::Database &db, QObject *parent = nullptr);

    TVLMADODataset *adsCalendarMan;
    TVLMDataManager *idmCalendarMan;
    TVLMADODataset *adsHoliday;
    // One day of the calendar, for marking a day outside the month shown.
    TVLMADODataset *adsDay;
    TVLMDataManager *idmDay;

    // The days of the month of `date`; answers whether it has rows.
    bool LoadMonth(const QDate &date);
    // The holidays of the year; answers whether there are any.
    bool LoadYearHolidays(int year);
    // Marks the calendar's day as a holiday with the note and stores that
    // alone (an edit of the month not saved stays unsaved); false when the
    // calendar has no row for the day. A refused save raises
    // and leaves the day as it was.
    bool MarkHoliday(const QDate &date, const QString &description);

    // Weekday names, index 1 Monday .. 7 Sunday; another index leaves
    // `name` as it was.
    static void DayName(int index, bool full, QString &name);
    // Month names 1 .. 12; "(invalid)" for any other month.
    static QString MonthName(int month, bool full);
};
