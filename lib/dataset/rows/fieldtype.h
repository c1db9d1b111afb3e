#pragma once
// Data types of dataset fields. A field's type comes from the schema
// catalogue (or is declared by the caller), never from the driver, so a
// date column is a date on SQLite too.
//
// Cell representation in the row buffer (a null QVariant is SQL NULL):
//   ftString -> QString, ftInteger -> int, ftLargeint -> qlonglong,
//   ftBoolean -> bool, ftFloat -> double, ftDateTime -> double (TDateTime),
//   ftBlob -> QByteArray, ftVariant -> any value.

#include "dataset/schema/schemacatalogue.h"

enum class TFieldType { ftUnknown, ftString, ftInteger, ftLargeint, ftBoolean, ftFloat, ftDateTime, ftBlob, ftVariant };

// Data fields come from the query; calculated fields from OnCalcFields;
// lookup fields from another dataset.
enum class TFieldKind { fkData, fkCalculated, fkLookup };

namespace kronivo {

TFieldType fieldTypeOf(ColumnType type);

} // namespace kronivo
