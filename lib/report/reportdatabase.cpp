#include "report/reportdatabase.h"

namespace kronivo::report {

namespace {
QString &connectionName()
{
    static QString name;
    return name;
}
} // namespace

void setReportDatabase(const QSqlDatabase &database)
{
    connectionName() = database.connectionName();
}

QSqlDatabase reportDatabase()
{
    // Looked up by name each time, so a connection closed and made again
    // under the same name is found.
    return connectionName().isEmpty() ? QSqlDatabase() : QSqlDatabase::database(connectionName(), false);
}

} // namespace kronivo::report
