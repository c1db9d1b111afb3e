#pragma once
// The tables a Qt connection sees by their plain names (PostgreSQL: those of
// its current schema, not the driver's list of every schema).
#include <QtCore/QStringList>
#include <QtSql/QSqlDatabase>

namespace kronivo {

QStringList tableNamesOf(const QSqlDatabase &db);

} // namespace kronivo
