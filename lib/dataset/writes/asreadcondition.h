#pragma once
// The conditions an UPDATE or DELETE adds to its key so that it meets a row
// only while the row still holds what this desk read: a row another user
// changed meanwhile is then met by none, and the save is refused instead of
// undoing that user's work. Each value compares as the column stores it:
// NULL with NULL, a SQLite date-time by the instant its text names (written
// in another form, an unchanged time still compares equal), numbers and
// text as they are.
//   QVariantList values;
//   sql += " AND " + asReadCondition(*column, dialect, bound, values);

#include "dataset/schema/schemacatalogue.h"

#include <QtCore/QString>
#include <QtCore/QVariant>

namespace kronivo {

// "column still holds `bound`" for one row; `bound` is the value as read,
// in the form it would be bound (toSqlValue), appended to `values` unless
// it is NULL.
QString asReadCondition(const ColumnDef &column, SqlDialect dialect, const QVariant &bound, QVariantList &values);

// The same over PostgreSQL column arrays: `stored` and `read` are column
// expressions of one type ("HR_X.Name", "v.kronivo_read_Name").
QString asReadSetCondition(const QString &stored, const QString &read);

} // namespace kronivo
