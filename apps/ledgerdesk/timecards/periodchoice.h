#pragma once
// Choosing a pay period: a year's periods of a type in a combo box, and
// the Thai month names the period header shows.
#include "dataset/connection/database.h"

#include <QtCore/QList>
#include <QtCore/QPair>

class QComboBox;

namespace ledgerdesk {

// Fills the box with the type's periods of the year ("number  month
// payment date", data PK_PayRLMScheduleID) and keeps the chosen one when
// it is still there; answers the number of periods.
int FillPeriodBox(QComboBox *box, kronivo::Database &db, int typeId, int year);
// Writes the entries' texts again in the current language.
void RetranslatePeriodBox(QComboBox *box);
// 1 "มกราคม" .. 12 "ธันวาคม"; empty outside.
QString ThaiMonthName(int month);

} // namespace ledgerdesk
