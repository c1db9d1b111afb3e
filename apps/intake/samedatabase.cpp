#include "samedatabase.h"

#include "framework/connectionstring.h"

#include <QtCore/QFileInfo>

namespace kronivo::intake {

namespace {

QString sqliteFile(const ConnectionString &connection)
{
    const QFileInfo file(connection.dataSource().trimmed());
    const QString canonical = file.canonicalFilePath(); // empty when it does not exist yet
    return canonical.isEmpty() ? file.absoluteFilePath() : canonical;
}

QString hostOf(const ConnectionString &connection)
{
    const QString host = connection.host().trimmed().toLower();
    return host.isEmpty() || host == QLatin1String("127.0.0.1") || host == QLatin1String("::1") ? QStringLiteral("localhost")
                                                                                                : host;
}

} // namespace

bool sameDatabase(const QString &first, const QString &second)
{
    const ConnectionString a = ConnectionString::parse(first);
    const ConnectionString b = ConnectionString::parse(second);
    if (!a.isValid() || !b.isValid() || a.provider() != b.provider()
        || (a.provider() != DatabaseProvider::SQLite && a.provider() != DatabaseProvider::PostgreSQL))
        return first.trimmed().compare(second.trimmed(), Qt::CaseInsensitive) == 0;
    if (a.provider() == DatabaseProvider::SQLite)
        return sqliteFile(a) == sqliteFile(b);
    return hostOf(a) == hostOf(b) && a.port() == b.port()
           && a.database().trimmed().compare(b.database().trimmed(), Qt::CaseInsensitive) == 0
           && a.schema().trimmed().compare(b.schema().trimmed(), Qt::CaseInsensitive) == 0;
}

} // namespace kronivo::intake
