#pragma once
// Conversion of values into the cell form of a field type, and of driver
// values read from a column. Writing a value a field cannot hold is an
// error with a message, never a silent zero.

#include "dataset/rows/fieldtype.h"

#include <QtCore/QVariant>

namespace kronivo {

// `value` converted to the cell form of `type` (see fieldtype.h); false with
// a message when it cannot be. A null value stays null.
bool toCellValue(const QVariant &value, TFieldType type, QVariant &cell, QString &error);

// A value read from the driver -> cell form. SQLite hands dates over as
// text; PostgreSQL as QDateTime. Unreadable values become null.
QVariant cellFromDriver(const QVariant &value, TFieldType type);

// A cell -> the value to bind for this dialect.
QVariant cellToBindValue(const QVariant &cell, TFieldType type, SqlDialect dialect);

// Text of a cell as a user sees it (dates in the storage form).
QString cellText(const QVariant &cell, TFieldType type);

// Equality of cells as Locate compares them (null equals only null).
bool cellsEqual(const QVariant &a, const QVariant &b, TFieldType type, bool caseInsensitive = false, bool partial = false);

} // namespace kronivo
