#pragma once
// The one conversion module between values of the suite and values bound to
// or read from the database, per column type and dialect.
//   DateTime: TDateTime (double, days since 1899-12-30, snapped to the ms)
//             <-> SQLite TEXT "yyyy-MM-dd HH:mm:ss.zzz" / PostgreSQL timestamp.
//   Integer/BigInt/Double: read by value, whatever type the driver reports.
//   Blob: QByteArray. Text: QString.
// A null QVariant stands for SQL NULL both ways.

#include "dataset/schema/schemacatalogue.h"

#include <QtCore/QVariant>

namespace kronivo {

// A value of the suite (TDateTime as double for DateTime columns) -> the value to bind.
QVariant toSqlValue(const QVariant &value, ColumnType type, SqlDialect dialect);

// A value read from the driver -> the suite's value (double for DateTime).
// Unreadable values become a null QVariant.
QVariant fromSqlValue(const QVariant &value, ColumnType type);

} // namespace kronivo
