#pragma once
// The two attendance tables the benchmarks use, from the main schema when it
// declares them, else as the punch and time card tables are specified.

#include "dataset/schema/schemacatalogue.h"

namespace kronivo::bench {

const SchemaCatalogue &benchCatalogue();

} // namespace kronivo::bench
