#pragma once
// Write statements the stores hand out instead of running them, for a
// caller that runs several of them in one transaction (or, on PostgreSQL,
// as one statement), and the employees such a statement writes. The engine
// runs the stores' statements on its own prepared statements with the
// values of its structs, bound in the order each statement's store names.

#include "dataset/schema/schemacatalogue.h"

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QVariant>
#include <QtCore/QVector>

#include <utility>

namespace kronivo {

// A statement with its bound values, in order.
using SqlStatement = std::pair<QString, QVariantList>;

// The employees a statement writes: a condition that follows an employee
// key column, with its one bound value.
struct EmployeeFilter {
    QString condition;
    QVariant value;

    static EmployeeFilter One(int empId) { return {QStringLiteral("= ?"), empId}; }
    // keys: an array of keys bound as one value (PostgreSQL only: SQLite
    // has no arrays).
    static EmployeeFilter AnyOf(const QVariant &keys) { return {QStringLiteral("= ANY(CAST(? AS INTEGER[]))"), keys}; }
};

// The catalogue's columns of a table by name, for a set statement's rows.
QVector<const ColumnDef *> CatalogueColumns(const QString &table, const QStringList &names);

// A time column as a statement that reads many rows selects it: on
// PostgreSQL as storage text (read digit by digit, where the Qt driver
// would parse each timestamp through QDateTime::fromString); on SQLite a
// text value as a blob, which comes without the lock of the library's
// allocator that the build's reading threads would otherwise queue up on.
QString FastTimeColumn(SqlDialect dialect, const QString &name);

} // namespace kronivo
