#pragma once
// The operator picks one employee by code and name (the windows' employee
// search).
#include "dataset/connection/database.h"

#include <QtCore/QString>

namespace ledgerdesk {

// The chosen PK_EMPID; 0 when the operator chose none.
int ChooseEmployee(kronivo::Database &db, const QString &title);

} // namespace ledgerdesk
