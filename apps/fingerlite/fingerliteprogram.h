#pragma once
// fingerlite, the compact enrolment program: started with /EmpCode=<code>,
// it enrols that employee's fingers on the attached reader. The database is
// the one DB.ini names (KRONIVO_HOME, else the program's folder), opened by
// its own start-up module, which shows every failure itself; there is no
// login. KRONIVO_SIMULATED_READERS names a folder of simulated readers.

#include "shell/programshell.h"

namespace fingerlite {

kronivo::ProgramDescription Program();

} // namespace fingerlite
