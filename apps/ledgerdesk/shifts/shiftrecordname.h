#pragma once
// How the shift windows name a row of a shift to the operator when another
// desk changed it meanwhile: as the windows show it, never by a key the
// operator does not see.
#include "dataset/connection/database.h"

#include <QtCore/QString>
#include <QtCore/QVariant>

namespace ledgerdesk {

// A live shift by its code and name, as the list and the search show them
// ("1 กะกลางวัน 08:00-17:00"); a weekday row (weekDay 1-7) with its day's
// name as the weekday grid shows it.
QString LiveShiftRecordName(const QVariant &code, const QString &name, int weekDay = 0);
// A period's copy of a shift by whose copy it is and for which period
// ("E001 กัญญา ทองคำ งวดที่ 3/2025 (01/03/2025 - 31/03/2025)"), a weekday row
// with its day's name. What the database cannot say is left out.
QString PeriodCopyRecordName(kronivo::Database &db, int empId, int scheduleId, int weekDay = 0);

} // namespace ledgerdesk
