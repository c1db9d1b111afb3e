#pragma once
// The connection report modules, their lookups and the pickers open their
// datasets on: the program's main connection, handed over once it is
// connected (the report viewer and the time card manager do so at start).

#include <QtSql/QSqlDatabase>

namespace kronivo::report {

void setReportDatabase(const QSqlDatabase &database);
// Invalid until set.
QSqlDatabase reportDatabase();

} // namespace kronivo::report
