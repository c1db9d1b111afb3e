/*
 * Writes and reads DB.ini entries through TVLMInitConfig. The main connection string is written
 * only when the stored one is blank, and the [Temp] entry only when a key is given.
 */
#include "dbprep/dbini.h"

#include "framework/config/initconfig.h"

#include <QtCore/QDir>

namespace kronivo::dbprep {

namespace {

QString dbIniPath(const QString &folder)
{
    return QDir(folder).filePath(kDBIniFileName);
}

} // namespace

bool recordPreparedDatabase(const QString &folder, const QString &connString, const QString &tempKey, bool *madeMain,
                            QString *error)
{
    TVLMInitConfig config(dbIniPath(folder));
    // A file that could not be read stops everything before any write.
    if (const QString unreadable = config.ReadError(); !unreadable.isEmpty()) {
        *error = unreadable;
        return false;
    }
    const bool setMain = config.ReadRawConnString().trimmed().isEmpty();
    // The && short-circuits, so a failed main write skips the temp write. In either failure,
    // *error takes the config's last error.
    const bool written = (!setMain || config.SetConnString(connString))
                         && (tempKey.isEmpty() || config.WritePreparedConnString(tempKey, connString));
    if (!written)
        *error = config.lastError();
    if (madeMain)
        *madeMain = written && setMain;
    return written;
}

QString readDbIniConnection(const QString &folder, QString *error)
{
    return TVLMInitConfig(dbIniPath(folder)).GetConnStringToOpen(error);
}

} // namespace kronivo::dbprep
