/*
 * Decides whether two connections reach one database, in two ways. sameDatabase works from the
 * connection strings before connecting. compareDatabases works from identity texts the open
 * connections report: the file's device and inode for SQLite, and the server's system identifier,
 * database and current schema for PostgreSQL. Unparsable strings, or providers other than these
 * two, fall back to comparing the whole strings without regard to case. An identity that cannot be
 * read gives Unknown, never Different.
 */
#include "samedatabase.h"

#include "dataset/connection/database.h"
#include "framework/config/connectionstring.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtSql/QSqlQuery>

#include <cerrno>
#include <cstring>

#include <sys/stat.h>

namespace kronivo::intake {

namespace {

QString sqliteFile(const ConnectionString &connection)
{
    const QFileInfo file(connection.dataSource().trimmed());
    const QString canonical = file.canonicalFilePath(); // empty when it does not exist yet
    // A file not yet created is compared by its absolute path, so "a.db" and "./a.db" in the same
    // directory match.
    return canonical.isEmpty() ? file.absoluteFilePath() : canonical;
}

// One file by its identity (a hard link is another name of it), or by its
// path while either does not exist yet. Looks at the files, never opens
// them.
bool sameSqliteFile(const ConnectionString &a, const ConnectionString &b)
{
    struct stat first {
    }, second{};
    if (::stat(QFile::encodeName(sqliteFile(a)).constData(), &first) == 0
        && ::stat(QFile::encodeName(sqliteFile(b)).constData(), &second) == 0)
        return first.st_dev == second.st_dev && first.st_ino == second.st_ino;
    return sqliteFile(a) == sqliteFile(b);
}

QString hostOf(const ConnectionString &connection)
{
    const QString host = connection.host().trimmed().toLower();
    return host.isEmpty() || host == QLatin1String("127.0.0.1") || host == QLatin1String("::1") ? QStringLiteral("localhost")
                                                                                                : host;
}

QString sqliteIdentity(Database &db, QString *error)
{
    // The file the open connection actually uses, as the driver reports it, rather than the text
    // of the connection string.
    const QString file = db.sql().databaseName();
    struct stat info {};
    if (::stat(QFile::encodeName(file).constData(), &info) != 0) {
        *error =
            QStringLiteral("Cannot look at the database file \"%1\": %2").arg(file, QString::fromLocal8Bit(std::strerror(errno)));
        return {};
    }
    // Any name of the same file, hard link or symbolic link, gives the same text.
    return QStringLiteral("sqlite:%1:%2").arg(qulonglong(info.st_dev)).arg(qulonglong(info.st_ino));
}

QString postgresIdentity(Database &db, QString *error)
{
    // The system identifier tells server clusters apart; the database and the current schema
    // narrow it within one cluster.
    QSqlQuery q = db.query(
        QStringLiteral("SELECT CAST(system_identifier AS TEXT), current_database(), current_schema() FROM pg_control_system()"));
    if (!q.next()) {
        *error = QStringLiteral("Cannot ask the server %1 what it is: %2").arg(db.displayName(), db.errorString());
        return {};
    }
    return QStringLiteral("postgresql:%1:%2:%3").arg(q.value(0).toString(), q.value(1).toString(), q.value(2).toString());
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
        return sameSqliteFile(a, b);
    // Ports must be equal as given; database and schema are compared without surrounding spaces or
    // regard to case.
    return hostOf(a) == hostOf(b) && a.port() == b.port()
           && a.database().trimmed().compare(b.database().trimmed(), Qt::CaseInsensitive) == 0
           && a.schema().trimmed().compare(b.schema().trimmed(), Qt::CaseInsensitive) == 0;
}

QString databaseIdentity(Database &db, QString *error)
{
    QString why;
    QString identity;
    // A closed database gives an empty identity with a reason; *error is written only when the
    // caller asked for it.
    if (!db.isOpen())
        why = QStringLiteral("The database is not open");
    else
        identity = db.dialect() == SqlDialect::SQLite ? sqliteIdentity(db, &why) : postgresIdentity(db, &why);
    if (error)
        *error = why;
    return identity;
}

Sameness compareDatabases(Database &first, Database &second, QString *error)
{
    QString why;
    const QString a = databaseIdentity(first, &why);
    // The second database is not asked when the first failed, so *error holds the first failure's
    // reason.
    const QString b = a.isEmpty() ? QString() : databaseIdentity(second, &why);
    if (error)
        *error = why;
    if (a.isEmpty() || b.isEmpty())
        return Sameness::Unknown;
    return a == b ? Sameness::Same : Sameness::Different;
}

} // namespace kronivo::intake
