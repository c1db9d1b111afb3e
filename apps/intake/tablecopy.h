#pragma once
// The copy of one table from the source database into the destination,
// inside the run's transaction: rows read in key order, columns both
// sides have copied by the source's kind, foreign keys re-pointed through
// the parents' key keepers, and the keys this table hands on recorded.

#include "dataset/schema/schemacatalogue.h"

#include <QtCore/QVariant>

class TVLMTableSchemaItem;
class TVLMTableSchemaList;

namespace kronivo::intake {

enum class CopyStatus {
    Copied,             // every row written (or nothing to copy)
    SourceMissing,      // the source has no such table: nothing to do
    DestinationMissing, // the destination has no such table: nothing written
    Failed,             // the table's LastError says why; the run rolls back
    Cancelled,          // the run rolls back
};

CopyStatus copyTable(TVLMTableSchemaList &list, TVLMTableSchemaItem &table);

// Whether a source table with these columns holds pay-period types in the
// older layout, which the copy converts row by row.
bool isOlderLayout(const QString &tableName, const QStringList &sourceColumns);

// SQLite's page cache while a table is copied into it (KiB): a table of
// millions of rows updates its indexes all over the file, and the default
// cache of 2 MB would send most of that to the disk and back.
inline constexpr int kSqliteImportCacheKiB = 256 * 1024;

// A source value (in the suite's form for its column type) as the value for
// a destination column of another type: numbers and times by value, text as
// text, binary only into binary. NULL stays NULL in every kind. A value
// that cannot be carried over becomes NULL.
QVariant copyFieldValue(const QVariant &value, ColumnType sourceType, ColumnType destinationType);

// A value as the source's driver gives it, as the value to bind to a
// destination column: exactly toSqlValue(copyFieldValue(fromSqlValue(...)))
// of it, without those detours when the driver already gives the value in
// its bound form (the usual case between two of the suite's databases).
QVariant boundCopy(const QVariant &raw, ColumnType sourceType, ColumnType destinationType, SqlDialect dialect);

// "ข้อมูลในตารางที่คัดลอกแล้ว 42%": the record number counted from 1.
QString recordProgressText(qint64 recordNumber, qint64 recordCount);

} // namespace kronivo::intake
