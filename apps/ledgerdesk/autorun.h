#pragma once
// The unattended run of ledgerdesk: opens the database DB.ini names and
// rebuilds the current or previous pay period of every pay-period type.

#include <QtCore/QStringList>
#include <QtCore/QTextStream>

namespace ledgerdesk {

// Exit statuses of the program.
inline constexpr int kExitOk = 0;
inline constexpr int kExitFailed = 1;
inline constexpr int kExitUsage = 2;

int runUnattended(const QStringList &arguments, QTextStream &out, QTextStream &err);

} // namespace ledgerdesk
