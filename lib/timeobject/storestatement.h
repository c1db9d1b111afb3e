#pragma once
// Write statements the stores hand out instead of running them, for a
// caller that runs several of them in one transaction (or, on PostgreSQL,
// as one statement), and the employees such a statement writes.

#include <QtCore/QString>
#include <QtCore/QVariant>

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

} // namespace kronivo
