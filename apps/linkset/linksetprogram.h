#pragma once
// linkset, the connection-file editor: edits the DB.ini beside the programs
// (KRONIVO_HOME, else the program's folder).

#include "shell/programshell.h"

namespace linkset {

kronivo::ProgramDescription Program();

} // namespace linkset
