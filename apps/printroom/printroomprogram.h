#pragma once
// printroom, the report viewer: the report hub of the time card manager as
// a program of its own, for users who only read and print reports. The
// database is the one DB.ini names (KRONIVO_HOME, else the program's
// folder); the report layouts lie in the report folder of local.ini.

#include "shell/programshell.h"

namespace printroom {

// The start-up of StartReportViewer (reportviewer.h) through the program shell.
kronivo::ProgramDescription Program();

} // namespace printroom
