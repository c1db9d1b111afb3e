/*
 * Maps dates onto the 31 day columns of a pay-period row, counted from the period's start day, and
 * fills those columns. The day-number parameters give each column's header, DayColumnIndex finds a
 * date's column, ClearDayCodes sets every column to "-", and FillDayCodes then writes DayCode's
 * result into the column of each time card's date.
 */
#include "report/shared/daycodes.h"

#include "report/datasetrows.h"
#include "report/shared/rowedit.h"
#include "report/vlmreportdm.h"
#include "report/vlmxlsreport.h"
#include "timebill/status/specworkflags.h"
#include "timeobject/attendance/daystatus.h"

using kronivo::report::editRow;

namespace {

// Column n shows the day n - 1 after the date's day, wrapped at 31 whatever the month's length:
// from the 25th, column 10 gives 34 - 31 = 3.
int dayNumber(TDateTime date, int n)
{
    const int day = zu::toQDate(date).day() + n - 1;
    return day > 31 ? day - 31 : day;
}

} // namespace

// The inverse of the wrap above: with start day 16, the 3rd gives 3 - 16 + 1 = -12, plus 31 is
// column 19, and the 16th is column 1.
int DayColumnIndex(int startDay, TDateTime date)
{
    const int column = zu::toQDate(date).day() - startDay + 1;
    return column < 1 ? column + 31 : column;
}

void SetDayNumberParams(TVLMReportDM *module, TDateTime date)
{
    if (!module)
        return;
    for (int n = 1; n <= 31; ++n)
        module->SetParam(QStringLiteral("D%1").arg(n), dayNumber(date, n));
}

void SetDayNumberExcelParams(XlsReport *report, TDateTime date)
{
    if (!report)
        return;
    for (int n = 1; n <= 31; ++n)
        report->SetParam(QStringLiteral("PMDNo%1").arg(n), dayNumber(date, n));
}

void ClearDayCodes(TDataSet *rowSet)
{
    if (!rowSet)
        return;
    // The row set is opened if it is closed, but the edit goes to whatever row is current.
    if (!rowSet->active())
        rowSet->open();
    editRow(*rowSet, [&] {
        for (int n = 1; n <= 31; ++n) {
            if (TField *field = rowSet->findField(QStringLiteral("sCode%1").arg(n)))
                field->setValue(QStringLiteral("-"));
        }
    });
}

QString DayCode(const QVariant &specWorkFlag, bool holiday, bool working)
{
    if (holiday)
        return kronivo::daykindletters::kHoliday;
    if (working)
        return kronivo::daykindletters::kDayOff;
    // A null flag, or a code the registry does not know, gives no letter and so an empty code.
    const TVLMSpecWorkFlag *known = specWorkFlag.isNull() ? nullptr : GetSpecWorkFlags().FindByCode(specWorkFlag.toInt());
    return known ? known->GetLetter() : QString();
}

void FillDayCodes(TDataSet *rowSet, TDataSet *timeCards, int startDay)
{
    // Nothing is written when there are no time cards, so the columns keep what they had.
    if (!rowSet || !timeCards || !HasRows(timeCards))
        return;
    editRow(*rowSet, [&] {
        for (timeCards->first(); !timeCards->eof(); timeCards->next()) {
            TField *target = rowSet->findField(QStringLiteral("sCode%1").arg(
                DayColumnIndex(startDay, timeCards->fieldByName(QStringLiteral("PK_Date"))->asDateTime())));
            // A card whose column has no matching field in the row set is skipped.
            if (!target)
                continue;
            const TField *status = timeCards->findField(QStringLiteral("SpecWorkFlag"));
            const TField *holiday = timeCards->findField(QStringLiteral("IsHoliDay"));
            const TField *working = timeCards->findField(QStringLiteral("WorkingFlag"));
            const QString code = DayCode(status ? status->value() : QVariant(), holiday && holiday->asInteger() == 1,
                                         working && kronivo::dayKindOf(working->asInteger()) == kronivo::DayKind::Off);
            if (!code.isEmpty())
                target->setValue(code);
        }
    });
}

void FillDayCodesFrom(TDataSet *rowSet, TDataSet *timeCards, TDateTime startDate)
{
    if (HasRows(timeCards))
        FillDayCodes(rowSet, timeCards, zu::toQDate(startDate).day());
}
