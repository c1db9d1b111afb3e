#pragma once
// keyward, the user administration program: keeps the operator accounts of
// VLM_USER against which the time card manager and the enrolment program
// log in. The database is the one DB.ini names (KRONIVO_HOME, else the
// program's folder); the first start on a database asks for the
// administrator's password, every later one for a login as that account.

#include "shell/programshell.h"

namespace keyward {

kronivo::ProgramDescription Program();

} // namespace keyward
