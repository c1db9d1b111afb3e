/*
 * Adds no sync tables; the catalogue given is left as it was.
 */
#include "dataset/schemacatalogue.h"

namespace kronivo::schema {

void addSyncTables(SchemaCatalogue &catalogue)
{
    Q_UNUSED(catalogue);
}

} // namespace kronivo::schema
