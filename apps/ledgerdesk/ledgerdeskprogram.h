#pragma once
// ledgerdesk, the time card manager. Without arguments it opens its windows:
// connection (DB.ini from KRONIVO_HOME, else the program's folder), login,
// splash, then the main window. Its settings (the language among them) are
// kept below "Horalog" from one run to the next. "ledgerdesk -auto" (add
// "-prv" for the previous pay period) builds unattended, without display,
// login or splash, through the same connection module. KRONIVO_TODAY=
// yyyy-MM-dd[ HH:mm] fixes the clock. The unattended build exits 0 on
// success (warnings on standard error), 1 on failure or while another
// unattended build of the database runs.

#include "shell/programshell.h"

namespace ledgerdesk {

// The program as its command line asks for it: the windows, or the
// unattended build.
kronivo::ProgramDescription Program(const QStringList &arguments);

} // namespace ledgerdesk
