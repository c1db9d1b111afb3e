/*
 * Names a period as the windows show it and reports a refused save through the shared
 * changed-meanwhile message, shown as an error.
 */
#include "ledgerdesk/payperiods/periodrefusal.h"

#include "ui/prompts/promptservice.h"

#include "dataset/rows/changedmeanwhile.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDate>

namespace ledgerdesk {

QString PeriodRecordName(const QString &typeName, const kronivo::PayScheduleRecord &period)
{
    // Dates are printed as the period grids print them; trimmed drops the leading space when the
    // type name is empty.
    const auto day = [](TDateTime date) { return zu::toQDate(date).toString(QStringLiteral("dd.MM.yy")); };
    return QCoreApplication::translate("PeriodRefusal", "%1 งวดที่ %2/%3 (%4 - %5)")
        .arg(typeName, QString::number(period.ScheduleNo), QString::number(period.YearOf), day(period.BeginDate),
             day(period.EndDate))
        .trimmed();
}

void ShowChangedMeanwhile(const QString &table, const QString &record)
{
    kronivo::showError(EChangedMeanwhile(table, record).message());
}

} // namespace ledgerdesk
