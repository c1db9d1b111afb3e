/*
 * Maps a schema catalogue column type to the field type whose cell form the row buffer stores. Any
 * value not listed falls through to ftUnknown.
 */
#include "dataset/rows/fieldtype.h"

namespace kronivo {

TFieldType fieldTypeOf(ColumnType type)
{
    switch (type) {
    case ColumnType::Integer: return TFieldType::ftInteger;
    case ColumnType::BigInt: return TFieldType::ftLargeint;
    case ColumnType::Double: return TFieldType::ftFloat;
    case ColumnType::Text: return TFieldType::ftString;
    case ColumnType::DateTime: return TFieldType::ftDateTime;
    case ColumnType::Blob: return TFieldType::ftBlob;
    }
    return TFieldType::ftUnknown;
}

} // namespace kronivo
