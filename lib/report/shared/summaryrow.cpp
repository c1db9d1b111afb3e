/*
 * Defines the fields of the attendance summary row and fills parts of it. The field list is built
 * from fixed names plus the leave and hours lists; day-code fields can then be appended or
 * unwanted fields removed. Names and hours texts are written into the row. The working-day count
 * comes from two queries: AddWorkingDayQueries must have created them, with the WHERE items that
 * CountWorkingDays sets before opening.
 */
#include "report/shared/summaryrow.h"

#include "dataset/filtering/vlmadodataset.h"
#include "dataset/rows/dataset.h"
#include "report/shared/queryconditions.h"
#include "report/shared/timetexts.h"
#include "report/vlmreportdm.h"
#include "timeobject/attendance/daystatus.h"
#include "timeobject/stores/calendarstore.h"
#include "timeobject/stores/timebillstore.h"

#include <algorithm>

std::vector<TFieldDef> SummaryRowFields()
{
    std::vector<TFieldDef> fields{TFieldDef(QStringLiteral("memID"), TFieldType::ftInteger),
                                  TFieldDef(QStringLiteral("memCode"), TFieldType::ftString, 20),
                                  TFieldDef(QStringLiteral("memFName"), TFieldType::ftString, 100),
                                  TFieldDef(QStringLiteral("memLName"), TFieldType::ftString, 100),
                                  TFieldDef(QStringLiteral("memDesc"), TFieldType::ftString, 300)};
    // The leave fields are floats because leave is counted in days with fractions, rounded to two
    // decimals by FillLeaveSums.
    for (const QString &leave : SummaryLeaveFields())
        fields.emplace_back(leave, TFieldType::ftFloat);
    for (const char *name : {"memWorkingDay", "memShiftID"})
        fields.emplace_back(QString::fromLatin1(name), TFieldType::ftInteger);
    for (const char *name : {"memAllWork", "AmtWorkHour", "AmtWorkDay", "AmtLateTime", "AmtLateHour", "AmtAbsentTime",
                             "AmtEarlyTime", "AmtEarlyHour", "AmtEarlyLMTime", "AmtEarlyLMHour", "AmtLateLMTime", "AmtLateLMHour",
                             "AmtOTTime", "AmtOTHour", "AmtWorkTTLDay"})
        fields.emplace_back(QString::fromLatin1(name), TFieldType::ftFloat);
    for (const char *name : {"memIsValid", "AmtValid"})
        fields.emplace_back(QString::fromLatin1(name), TFieldType::ftInteger);
    fields.emplace_back(QStringLiteral("memShiftName"), TFieldType::ftString, 100);
    fields.emplace_back(QStringLiteral("memName"), TFieldType::ftString, 20);
    fields.emplace_back(QStringLiteral("memENName"), TFieldType::ftString, 50);
    for (const QString &hours : SummaryHoursFields())
        fields.emplace_back(QStringLiteral("s") + hours, TFieldType::ftString, 10);
    return fields;
}

void AddDayCodeFields(std::vector<TFieldDef> &fields)
{
    // Adds one text column for each possible day, from sCode1 to sCode31.
    for (int n = 1; n <= 31; ++n)
        fields.emplace_back(QStringLiteral("sCode%1").arg(n), TFieldType::ftString, 10);
}

void RemoveFields(std::vector<TFieldDef> &fields, const QStringList &names)
{
    // Matching ignores case, so the name "amtworkday" also removes AmtWorkDay.
    std::erase_if(fields, [&](const TFieldDef &def) { return names.contains(def.name, Qt::CaseInsensitive); });
}

const QStringList &SummaryHoursFields()
{
    // The list is built once, on the first call, and every caller gets a reference to that same
    // list.
    static const QStringList fields{QStringLiteral("AmtWorkHour"),   QStringLiteral("AmtLateHour"),
                                    QStringLiteral("AmtEarlyHour"),  QStringLiteral("AmtEarlyLMHour"),
                                    QStringLiteral("AmtLateLMHour"), QStringLiteral("AmtOTHour")};
    return fields;
}

const QStringList &SummaryLeaveFields()
{
    static const QStringList fields{QStringLiteral("memOther"), QStringLiteral("memSL"), QStringLiteral("memBL"),
                                    QStringLiteral("memVL"), QStringLiteral("memLeaveSum")};
    return fields;
}

const QStringList &SummedAmountFields()
{
    static const QStringList fields{
        QStringLiteral("AmtWorkDay"),    QStringLiteral("AmtWorkHour"),   QStringLiteral("AmtWorkTTLDay"),
        QStringLiteral("AmtAbsentTime"), QStringLiteral("AmtOTHour"),     QStringLiteral("AmtLateTime"),
        QStringLiteral("AmtLateHour"),   QStringLiteral("AmtEarlyTime"),  QStringLiteral("AmtEarlyHour"),
        QStringLiteral("AmtLateLMTime"), QStringLiteral("AmtLateLMHour"), QStringLiteral("AmtEarlyLMTime"),
        QStringLiteral("AmtEarlyLMHour")};
    return fields;
}

void SetSummaryHoursTexts(TDataSet &row, bool hourMinute)
{
    for (const QString &name : SummaryHoursFields()) {
        // The text is derived from the amount already stored in the row, so the amounts must be
        // written before this runs.
        row.fieldByName(QStringLiteral("s") + name)->setValue(ReportHoursText(row.fieldByName(name)->value(), hourMinute));
    }
}

void SetSummaryNames(TDataSet &row, const QString &firstTH, const QString &lastTH, const QString &firstEN, const QString &lastEN)
{
    // First and last name are joined with three spaces and then cut to the field sizes. A
    // 15-letter first name and a 10-letter last name give 28 characters, which are cut to 20 for
    // memName.
    const QString gap = QStringLiteral("   ");
    row.fieldByName(QStringLiteral("memName"))->setValue((firstTH + gap + lastTH).left(20));
    row.fieldByName(QStringLiteral("memENName"))->setValue((firstEN + gap + lastEN).left(50));
}

void AddWorkingDayQueries(TVLMReportDM &module, TVLMADODataset *&calendar, TVLMADODataset *&nonWorking)
{
    calendar = module.AddQuery(QStringLiteral("adsCalenDar"), kronivo::CalendarDatesQuery());
    // Both bounds filter the same PK_Date column with >= and <=, which gives an inclusive date
    // range.
    calendar->WHEREItems()
        .AddItem(QStringLiteral("DateST"), QVariant(), ctMoreThanAndEqual)
        .SetFieldName(QStringLiteral("PK_Date"));
    calendar->WHEREItems()
        .AddItem(QStringLiteral("DateSP"), QVariant(), ctLessThanAndEqual)
        .SetFieldName(QStringLiteral("PK_Date"));
    calendar->WHEREItems().DisableAll(true);
    nonWorking = module.AddQuery(QStringLiteral("adsHoliday"), kronivo::DayStatusesQuery());
    TWHEREItems &items = nonWorking->WHEREItems();
    items.AddItem(QStringLiteral("WorkingFlag"), QVariant());
    items.AddItem(QStringLiteral("DateST"), QVariant(), ctMoreThanAndEqual).SetFieldName(QStringLiteral("Workdate"));
    items.AddItem(QStringLiteral("DateSP"), QVariant(), ctLessThanAndEqual).SetFieldName(QStringLiteral("Workdate"));
    // The condition is named EmpID but filters the column EMPID.
    items.AddItem(QStringLiteral("EmpID"), QVariant()).SetFieldName(QStringLiteral("EMPID"));
    items.DisableAll(true);
}

namespace {

// Arms "DateST", "DateSP", "WorkingFlag" (1) and "EmpID", opens; the record count.
int OpenWorkingDays(const QVariant &empId, TVLMADODataset *timeCards, TDateTime first, TDateTime last)
{
    if (!timeCards)
        return 0;
    ResetDatasets({timeCards});
    SetWHEREValues(
        timeCards, {QStringLiteral("DateST"), QStringLiteral("DateSP"), QStringLiteral("WorkingFlag"), QStringLiteral("EmpID")},
        {WhereDateValue(timeCards, first), WhereDateValue(timeCards, last), kronivo::codeOf(kronivo::DayKind::Off), empId});
    timeCards->open();
    // An empty result returns 0 directly instead of reading recordCount.
    return timeCards->isEmpty() ? 0 : timeCards->recordCount();
}

} // namespace

int CountWorkingDays(TVLMADODataset *calendar, TVLMADODataset *nonWorking, const QVariant &empId, TDateTime startDate,
                     TDateTime first, TDateTime last)
{
    // Counting starts at the later of the employee's start date and the range's first day, both
    // reduced to dates. With a start on the 10th and a range of the 1st to the 31st, counting
    // starts on the 10th.
    const TDateTime begin = zu::datePart(std::max(startDate, first));
    const TDateTime end = zu::datePart(last);
    // An employee who starts after the range ends gets 0 without either query being opened.
    if (begin > end)
        return 0;
    // Calendar days in the range minus the employee's off days. For example, 31 calendar rows and
    // 8 off rows give 23; a negative difference is clamped to 0 on the next line.
    const int days = OpenDateRange(calendar, begin, end) - OpenWorkingDays(empId, nonWorking, begin, end);
    return std::max(days, 0);
}
