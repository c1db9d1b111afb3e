#pragma once
// intake, "Kronivo Database Importer": copies the suite's tables from one
// database into another (SQLite or PostgreSQL, either way), giving copied
// rows new keys and re-pointing the rows that refer to them.

#include "shell/programshell.h"

namespace intake {

kronivo::ProgramDescription Program();

} // namespace intake
