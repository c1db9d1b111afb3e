#pragma once
// storechooser, the database picker: chooses which prepared database (blank,
// initial or demonstration) the installation's DB.ini names.

#include "shell/programshell.h"

namespace storechooser {

kronivo::ProgramDescription Program();

} // namespace storechooser
