#include "dbprep/dbini.h"

#include "framework/initconfig.h"

#include <QtCore/QDir>
#include <QtCore/QFile>

namespace kronivo::dbprep {

namespace {

QString dbIniPath(const QString &folder)
{
    return QDir(folder).filePath(kDBIniFileName);
}

} // namespace

bool writeDbIniConnection(const QString &folder, const QString &connString, const QString &tempKey, QString *error)
{
    TVLMInitConfig config(dbIniPath(folder));
    // The string is written plain: a stale "enciphered" flag would garble it.
    const bool written = config.SetConnStringEncrypted(false) && config.WriteRawConnString(connString)
                         && (tempKey.isEmpty() || config.WritePreparedConnString(tempKey, connString));
    if (!written)
        *error = config.lastError();
    return written;
}

QString readDbIniConnection(const QString &folder, QString *error)
{
    const QString path = dbIniPath(folder);
    if (!QFile::exists(path)) {
        *error = QStringLiteral("%1 does not exist").arg(path);
        return {};
    }
    const QString connection = TVLMInitConfig(path).GetConnString();
    if (connection.isEmpty())
        *error = QStringLiteral("%1 holds no connection string ([General] connString)").arg(path);
    return connection;
}

} // namespace kronivo::dbprep
