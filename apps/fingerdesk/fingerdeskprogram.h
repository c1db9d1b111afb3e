#pragma once
// fingerdesk, the enrolment program: an operator keeps employee records and
// enrols each employee's fingers on a reader. The database is the one DB.ini
// names (KRONIVO_HOME, else the program's folder); every start asks for a
// login. KRONIVO_SIMULATED_READERS names a folder of simulated readers.

#include "shell/programshell.h"

namespace fingerdesk {

kronivo::ProgramDescription Program();

} // namespace fingerdesk
