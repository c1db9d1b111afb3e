#pragma once
// The connection report modules, their lookups and the pickers open their
// datasets on: the program's main connection, handed over once it is
// connected (the report viewer and the time card manager do so at start).
// Reports that recompute summaries read through the engine's store, which
// needs the connection itself: hand over the Database where there is one.

#include "dataset/connection/database.h"

#include <QtSql/QSqlDatabase>

namespace kronivo::report {

void setReportDatabase(const QSqlDatabase &database);
// The same, keeping the Database (not owned) for the engine's store.
void setReportDatabase(Database &database);
// Invalid until set.
QSqlDatabase reportDatabase();
// Null unless set through the Database form.
Database *reportMainDatabase();

} // namespace kronivo::report
