/*
 * Adds no shift tables; the catalogue given is left as it was.
 */
#include "dataset/schemacatalogue.h"

namespace kronivo::schema {

void addShiftTables(SchemaCatalogue &catalogue)
{
    Q_UNUSED(catalogue);
}

} // namespace kronivo::schema
