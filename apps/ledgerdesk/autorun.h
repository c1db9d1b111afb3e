#pragma once
// The unattended run of ledgerdesk: opens the database DB.ini names and
// rebuilds the current or previous pay period of every pay-period type.

#include <QtCore/QStringList>
#include <QtCore/QTextStream>

class TDMDBConns;
class TVLMInitConfig;

namespace ledgerdesk {

// Exit statuses of the program.
inline constexpr int kExitOk = 0;
inline constexpr int kExitFailed = 1;

// A KRONIVO_TODAY that cannot be read is a wrong setting of the
// installation: kExitFailed after saying so on `err`, before any window.
int checkClock(QTextStream &err);

// What must hold before the connection is made: a readable KRONIVO_TODAY
// and a DB.ini that names a database. kExitOk, or the status to end with
// after saying why on `err`.
int checkUnattended(TVLMInitConfig &config, QTextStream &err);

// The build the command line asks for, on the connected database.
int runUnattended(const QStringList &arguments, TDMDBConns &connections, QTextStream &out, QTextStream &err);

} // namespace ledgerdesk
