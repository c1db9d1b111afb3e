#pragma once
// How the pay-period windows tell an operator that another desk changed or
// deleted a period (or a type) since this window read it: the record named
// as the windows show it (the type's name, the period's number in its year
// and its dates as the period grids print them), in the words every
// refused save uses.
#include "timebill/stores/payschedulestore.h"

#include <QtCore/QString>

namespace ledgerdesk {

// "รายเดือน งวดที่ 4/2025 (01.04.25 - 30.04.25)".
QString PeriodRecordName(const QString &typeName, const kronivo::PayScheduleRecord &period);
// Says that nothing of the save was stored and the window shows what is.
void ShowChangedMeanwhile(const QString &table, const QString &record);

} // namespace ledgerdesk
