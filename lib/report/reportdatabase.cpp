#include "report/reportdatabase.h"

namespace kronivo::report {

namespace {
struct Connection {
    QString name;
    Database *database = nullptr;
};

Connection &current()
{
    static Connection connection;
    return connection;
}
} // namespace

void setReportDatabase(const QSqlDatabase &database)
{
    current() = {database.connectionName(), nullptr};
}

void setReportDatabase(Database &database)
{
    current() = {database.connectionName(), &database};
}

QSqlDatabase reportDatabase()
{
    // Looked up by name each time, so a connection closed and made again
    // under the same name is found.
    const QString &name = current().name;
    return name.isEmpty() ? QSqlDatabase() : QSqlDatabase::database(name, false);
}

Database *reportMainDatabase()
{
    return current().database;
}

} // namespace kronivo::report
