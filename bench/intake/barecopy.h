#pragma once
// The bare baseline of the import benchmark: the same tables' rows copied
// as they are read, through one prepared INSERT a table, all in one
// transaction of the destination, with the import's page cache. No key is
// re-pointed and no value converted: what the import costs beyond this is
// its own work.

#include "dataset/connection/database.h"

#include <QtCore/QStringList>

namespace kronivo::bench {

// Rows copied, or -1 with *error set.
qint64 bareCopy(Database &source, Database &destination, const QStringList &tables, QString *error);

} // namespace kronivo::bench
