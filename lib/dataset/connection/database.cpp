/*
 * Opens, checks, runs and closes SQLite and PostgreSQL connections through Qt's named connections,
 * each Database holding one unique connection name. For SQLite it also keeps, per connection name,
 * the file's identity and its journal files in a process-wide table. Later calls use that table to
 * detect a file moved or removed while open, and the last connection to close removes the leftover
 * journal files. Statements run through exec and query show the busy cursor while they run and
 * keep the last error text, while RowInserter prepares one INSERT and runs it once per row.
 */
#include "dataset/connection/database.h"
#include "dataset/connection/commandbusy.h"
#include "dataset/connection/driverwarnings.h"
#include "dataset/connection/tablenames.h"

#include "dataset/connection/pgconnection.h"
#include "dataset/connection/sqlitefilehold.h"
#include "dataset/schema/sqlvalue.h"
#include "dataset/writes/storedform.h"
#include <QtCore/QAtomicInteger>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QRegularExpression>

#include <QtSql/QSqlDriver>
#include <QtSql/QSqlError>

#include <algorithm>
#include <map>
#include <mutex>
#include <optional>

namespace kronivo {

namespace {

QString uniqueConnectionName()
{
    static QAtomicInteger<quint64> counter;
    // Numbers start at 1 and are never reused within the process, so two Databases never share a
    // Qt connection name; the atomic counter lets openers on other threads call this too.
    return QStringLiteral("kronivo-%1").arg(counter.fetchAndAddRelaxed(1) + 1);
}

bool isPlainIdentifier(const QString &name)
{
    // Allows up to 63 characters, the first a letter or underscore; open() splices such a name
    // unquoted into SET search_path.
    static const QRegularExpression pattern(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]{0,62}$"));
    return pattern.match(name).hasMatch();
}

QString driverError(const QSqlError &error)
{
    // Prefers the server's own text and falls back to the driver's only when the database gave
    // none.
    QString text = error.databaseText().trimmed();
    if (text.isEmpty())
        text = error.driverText().trimmed();
    return text;
}

// Why the existing file cannot be an SQLite database; empty when it may be.
// Only reads the file, and only through the descriptor the process keeps
// for it (see sqlitefilehold.h).
QString sqliteFileProblem(const QString &file, sqlitefile::Identity *identity)
{
    const QFileInfo info(file);
    if (info.isDir())
        return QStringLiteral("\"%1\" is a folder, not a database file").arg(file);
    // Opening a named pipe waits for a writer that never comes.
    if (!info.isFile())
        return QStringLiteral("\"%1\" is not a regular file (a named pipe, socket or device): it cannot be a database file")
            .arg(file);
    return sqlitefile::problem(file, identity);
}

// The SQLite files of the open connections, by connection name: the path
// each was opened by and the file it named then.
class OpenedFiles {
public:
    struct File {
        QString path;
        sqlitefile::Identity identity;
        sqlitefile::JournalFiles journal; // as found once the connection was set up
    };

    void add(const QString &connection, File file)
    {
        const std::lock_guard guard(m_lock);
        // Adding under a name already present replaces that entry.
        m_files[connection] = std::move(file);
    }
    void remove(const QString &connection)
    {
        const std::lock_guard guard(m_lock);
        m_files.erase(connection);
    }
    std::optional<File> find(const QString &connection)
    {
        const std::lock_guard guard(m_lock);
        const auto it = m_files.find(connection);
        return it == m_files.end() ? std::nullopt : std::optional<File>(it->second);
    }
    // Whether any connection still has the file open.
    bool holds(const sqlitefile::Identity &identity)
    {
        const std::lock_guard guard(m_lock);
        // Files are matched by device and inode rather than by path, so a file reached by another
        // path, or moved, still counts.
        return std::any_of(m_files.begin(), m_files.end(), [&](const auto &entry) {
            return entry.second.identity.device == identity.device && entry.second.identity.inode == identity.inode;
        });
    }

private:
    std::mutex m_lock;
    std::map<QString, File> m_files;
};

// Never destroyed: connections may still be closing while the process exits.
OpenedFiles &openedFiles()
{
    static auto *files = new OpenedFiles;
    return *files;
}

QString movedFileOf(const QString &connection)
{
    const std::optional<OpenedFiles::File> file = openedFiles().find(connection);
    // Empty when the connection has no SQLite file recorded, so PostgreSQL connections never
    // report a moved file.
    return file ? sqlitefile::moved(file->path, file->identity) : QString();
}

} // namespace

QString movedFileError(const QSqlDatabase &db)
{
    // An invalid handle has no name to look up and reports nothing.
    return db.isValid() ? movedFileOf(db.connectionName()) : QString();
}

SqlDialect dialectOf(const QSqlDatabase &db)
{
    // Any driver other than QPSQL counts as SQLite.
    return db.driverName() == QLatin1String("QPSQL") ? SqlDialect::PostgreSQL : SqlDialect::SQLite;
}

QString sqlErrorText(const QSqlQuery &query)
{
    // Only the statement's first line is quoted: for "SELECT a\nFROM t" the text ends with [SELECT
    // a].
    const QString statement = query.lastQuery().section(u'\n', 0, 0).trimmed();
    return QStringLiteral("%1 [%2]").arg(driverError(query.lastError()), statement);
}

QString sqlErrorMessage(const QSqlError &error)
{
    const QString what = error.driverText().trimmed();
    const QString why = error.databaseText().trimmed();
    // When one part is missing the other alone is returned; when both are present the result reads
    // "driver: database".
    if (what.isEmpty() || why.isEmpty())
        return what.isEmpty() ? why : what;
    return QStringLiteral("%1: %2").arg(what, why);
}

bool stepToEnd(QSqlQuery &query, QString *error)
{
    // Steps through every remaining row, so that an error raised while fetching, after exec
    // succeeded, shows up in lastError.
    while (query.next()) {}
    // finish() forgets the error: it is read first.
    const bool ended = !query.lastError().isValid();
    if (!ended && error)
        *error = sqlErrorText(query);
    query.finish();
    return ended;
}

Database::~Database()
{
    close();
}

// Takes the name and leaves the source empty, so only the new owner's close() removes the Qt
// connection.
Database::Database(Database &&other) noexcept
    : m_name(std::exchange(other.m_name, {}))
    , m_display(std::move(other.m_display))
    , m_error(std::move(other.m_error))
    , m_dialect(other.m_dialect)
{}

Database &Database::operator=(Database &&other) noexcept
{
    if (this != &other) {
        // The connection this object held is closed before it takes over the other's.
        close();
        m_name = std::exchange(other.m_name, {});
        m_display = std::move(other.m_display);
        m_error = std::move(other.m_error);
        m_dialect = other.m_dialect;
    }
    return *this;
}

Database Database::open(const QString &connectionText, OpenMode mode, Content content)
{
    return open(ConnectionString::parse(connectionText), mode, content);
}

Database Database::open(const ConnectionString &connection, OpenMode mode, Content content)
{
    // Every early return below hands back this object with m_error set and no name, so isOpen() is
    // false.
    Database result;
    result.m_display = connection.toDisplayString();
    bool existingFile = false;
    QString createdFile; // removed again when the open fails
    std::optional<OpenedFiles::File> openedFile;
    if (const QString problem = connection.validate(); !problem.isEmpty()) {
        result.m_error = problem;
        return result;
    }
    const QString name = uniqueConnectionName();
    if (connection.provider() == DatabaseProvider::SQLite) {
        result.m_dialect = SqlDialect::SQLite;
        const QString file = connection.dataSource().trimmed();
        const QFileInfo info(file);
        existingFile = info.exists();
        // Only CreateIfMissing may go on without the file; any other mode needs it to be there.
        if (mode != OpenMode::CreateIfMissing && !existingFile) {
            result.m_error = QStringLiteral("The database file \"%1\" does not exist").arg(file);
            return result;
        }
        if (!info.absoluteDir().exists()) {
            result.m_error = QStringLiteral("The folder of the database file \"%1\" does not exist").arg(file);
            return result;
        }
        sqlitefile::Identity identity;
        // An existing file is vetted and identified, while a missing one is created and identified
        // as it is created.
        const QString problem = existingFile ? sqliteFileProblem(file, &identity) : sqlitefile::createPrivate(file, &identity);
        if (!problem.isEmpty()) {
            result.m_error = problem;
            return result;
        }
        // Absolute: the process may change its folder while the file is open.
        openedFile = OpenedFiles::File{info.absoluteFilePath(), identity, {}};
        // Recorded only when this call made the file, so a failed open deletes nothing that was
        // there before.
        createdFile = existingFile ? QString() : file;
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(file);
        // A read-only open gives "QSQLITE_BUSY_TIMEOUT=<timeout>;QSQLITE_OPEN_READONLY"; other
        // modes stop after the timeout.
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1%2")
                                 .arg(kSqliteBusyTimeoutMs)
                                 .arg(mode == OpenMode::ReadOnly ? QStringLiteral(";QSQLITE_OPEN_READONLY") : QString()));
    } else {
        result.m_dialect = SqlDialect::PostgreSQL;
        const QString sslMode = connection.sslMode().trimmed().toLower();
        static const QStringList sslModes = {QStringLiteral("disable"),   QStringLiteral("allow"),
                                             QStringLiteral("prefer"),    QStringLiteral("require"),
                                             QStringLiteral("verify-ca"), QStringLiteral("verify-full")};
        // An empty mode is left to the client library's default; anything else, trimmed and
        // lower-cased, must be one of the six names.
        if (!sslMode.isEmpty() && !sslModes.contains(sslMode)) {
            result.m_error =
                QStringLiteral("SSL Mode \"%1\" is not one of %2").arg(connection.sslMode(), sslModes.join(QStringLiteral(", ")));
            return result;
        }
        const QString schema = connection.schema().trimmed();
        // The schema goes unquoted into SET search_path below, which is why only plain names pass.
        if (!schema.isEmpty() && !isPlainIdentifier(schema)) {
            result.m_error = QStringLiteral("Schema \"%1\" is not a plain name (letters, digits, underscore)").arg(schema);
            return result;
        }
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), name);
        db.setHostName(connection.host().trimmed());
        db.setPort(connection.port());
        db.setDatabaseName(connection.database().trimmed());
        db.setUserName(connection.userId().trimmed());
        db.setPassword(connection.password());
        // The timeouts and keep-alive settings reach the client library as connect options joined
        // by semicolons.
        QString options = QStringLiteral("connect_timeout=%1;keepalives=1;keepalives_idle=%2;"
                                         "keepalives_interval=%3;keepalives_count=%4;tcp_user_timeout=%5")
                              .arg(kPostgresConnectTimeoutSeconds)
                              .arg(kPostgresKeepAliveIdleSeconds)
                              .arg(kPostgresKeepAliveIntervalSeconds)
                              .arg(kPostgresKeepAliveCount)
                              .arg(kPostgresTcpUserTimeoutMs);
        if (!sslMode.isEmpty())
            options += QStringLiteral(";sslmode=") + sslMode;
        db.setConnectOptions(options);
    }
    // Set only now, so that from here on close() has a registered connection to remove.
    result.m_name = name;

    QString openError;
    {
        // Scoped so that this handle is released before close() calls removeDatabase.
        QSqlDatabase db = QSqlDatabase::database(name, false);
        if (!db.open())
            openError = driverError(db.lastError());
        else if (result.m_dialect == SqlDialect::PostgreSQL)
            quietenPostgresConnection(db);
    }
    if (!openError.isEmpty()) {
        result.m_error = QStringLiteral("Cannot open the database %1: %2").arg(result.m_display, openError);
        // close() removes the registered name; the file is deleted afterwards only if this call
        // created it.
        result.close();
        if (!createdFile.isEmpty())
            QFile::remove(createdFile);
        return result;
    }
    // SQLite opened the path after the look above: when the file was moved
    // or removed in between, it made a new, empty file there. Not a single
    // statement may touch that one: reading an empty database, SQLite
    // deletes the journal beside it, which is the moved file's.
    if (openedFile) {
        if (const QString moved = sqlitefile::moved(openedFile->path, openedFile->identity); !moved.isEmpty()) {
            result.m_error = moved;
            result.close();
            return result;
        }
    }
    // Reading the table list changes nothing; the journal switch below would.
    if (result.m_dialect == SqlDialect::SQLite && existingFile && content == Content::Suite) {
        const QStringList tables = result.tableNames();
        if (!tables.isEmpty() && !tables.contains(QLatin1String(kSchemaVersionTable), Qt::CaseInsensitive)) {
            result.m_error = QStringLiteral("The file \"%1\" is an SQLite database of another program: it holds "
                                            "tables, but not this suite's (no %2)")
                                 .arg(connection.dataSource().trimmed(), QLatin1String(kSchemaVersionTable));
            result.close();
            return result;
        }
    }
    // The setup statements run in order and stop at the first failure, which closes the
    // connection.
    QStringList setup;
    if (result.m_dialect == SqlDialect::SQLite) {
        // The journal mode is stored in the file: a reader leaves it as found.
        if (mode != OpenMode::ReadOnly)
            setup << QStringLiteral("PRAGMA journal_mode=WAL");
        setup << QStringLiteral("PRAGMA foreign_keys=ON");
    } else {
        setup << QStringLiteral("SET client_min_messages TO WARNING");
        if (mode == OpenMode::ReadOnly)
            setup << QStringLiteral("SET SESSION CHARACTERISTICS AS TRANSACTION READ ONLY");
        if (!connection.schema().trimmed().isEmpty())
            setup << QStringLiteral("SET search_path TO %1").arg(connection.schema().trimmed());
    }
    for (const QString &statement : setup) {
        if (!result.exec(statement)) {
            // When the setup fails on a read-only file system, that cause becomes the message
            // instead of the statement's error.
            const QString readOnly = openedFile ? sqlitefile::readOnlyFileSystem(openedFile->path) : QString();
            result.m_error = !readOnly.isEmpty()
                                 ? readOnly
                                 : QStringLiteral("Cannot prepare the database %1: %2").arg(result.m_display, result.m_error);
            result.close();
            if (!createdFile.isEmpty())
                QFile::remove(createdFile);
            return result;
        }
    }
    if (openedFile) {
        // Journal files are noted only after setup, since the switch to WAL can create them. The
        // entry is what makes the file known to movedFileError and close.
        openedFile->journal = sqlitefile::journalFilesOf(openedFile->path);
        openedFiles().add(name, *openedFile);
    }
    return result;
}

bool Database::isOpen() const
{
    // Needs both a name and an open Qt connection registered under it.
    return !m_name.isEmpty() && QSqlDatabase::database(m_name, false).isOpen();
}

bool Database::moveToThread(QThread *target)
{
    QSqlDatabase db = sql();
    if (!db.isValid() || !db.driver() || !target)
        return false;
    // Only the driver moves, and success is read back from the driver's thread rather than
    // assumed.
    db.driver()->moveToThread(target);
    return db.driver()->thread() == target;
}

bool Database::connectionBroken() const
{
    // Broken when closed, when pg::isBroken reports it, or when an SQLite file has lost its name.
    return !isOpen() || pg::isBroken(sql()) || !movedFileError().isEmpty();
}

QString Database::movedFileError() const
{
    return m_name.isEmpty() ? QString() : movedFileOf(m_name);
}

QSqlDatabase Database::sql() const
{
    return m_name.isEmpty() ? QSqlDatabase() : QSqlDatabase::database(m_name, false);
}

void Database::close()
{
    if (m_name.isEmpty())
        return;
    // The moved state is read before closing, while the table still has the file's entry.
    const std::optional<OpenedFiles::File> file = openedFiles().find(m_name);
    const bool moved = file && !sqlitefile::moved(file->path, file->identity).isEmpty();
    {
        QSqlDatabase db = QSqlDatabase::database(m_name, false);
        // A file that lost its name is not checkpointed by SQLite as it
        // closes: what was committed before the move would stay in the log
        // under the old name. Written into the file now, wherever it is
        // (nothing new: only what was committed and reported done).
        if (moved && db.isOpen())
            QSqlQuery(db).exec(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
        db.close();
    }
    // After the handle's scope, the Qt registration and the file entry go; clearing the name makes
    // a second close() do nothing.
    QSqlDatabase::removeDatabase(m_name);
    openedFiles().remove(m_name);
    m_name.clear();
    // Once no connection of ours has it open, nothing of it stays under the
    // name for the next database there to take.
    if (moved && !openedFiles().holds(file->identity))
        sqlitefile::removeLeftJournalFiles(file->path, file->journal);
}

bool Database::exec(const QString &statement)
{
    const QSqlDatabase db = sql();
    // The busy scope lasts until the statement returns, and it shows the cursor only for the
    // connection and thread it was set for.
    const CommandBusyScope busy(db);
    QSqlQuery q(db);
    if (!q.exec(statement)) {
        m_error = sqlErrorText(q);
        return false;
    }
    return true;
}

QSqlQuery Database::query(const QString &statement, const QVariantList &values)
{
    const QSqlDatabase db = sql();
    const CommandBusyScope busy(db);
    QSqlQuery q(db);
    // The caller gets the query back either way; a failure shows only in m_error and in the
    // query's own error.
    if (!q.prepare(statement)) {
        m_error = sqlErrorText(q);
        return q;
    }
    for (const QVariant &value : values)
        q.addBindValue(value);
    if (!q.exec())
        m_error = sqlErrorText(q);
    return q;
}

bool Database::tableExists(const QString &tableName) const
{
    // Ignores case and covers the tables this connection sees by name.
    return tableNames().contains(tableName, Qt::CaseInsensitive);
}

QStringList Database::tableNames() const
{
    return tableNamesOf(sql());
}

QStringList tableNamesOf(const QSqlDatabase &db)
{
    // The driver's own list spans every schema of a PostgreSQL database;
    // only the tables this connection sees by name count.
    QSqlQuery q(db);
    q.exec(dialectOf(db) == SqlDialect::SQLite
               ? QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%' ORDER BY name")
               : QStringLiteral("SELECT table_name FROM information_schema.tables "
                                "WHERE table_schema = current_schema() AND table_type = 'BASE TABLE' ORDER BY table_name"));
    QStringList names;
    // A failing query yields an empty list rather than an error.
    while (q.next())
        names << q.value(0).toString();
    return names;
}

RowInserter::RowInserter(Database &db, const TableDef &table, const QStringList &columns)
    : m_query(db.sql())
    , m_table(table.name)
    , m_columns(columns)
    , m_dialect(db.dialect())
{
    QStringList marks;
    for (const QString &name : columns) {
        // A column missing from the table definition asserts in debug builds and is otherwise
        // bound as text.
        const ColumnDef *column = table.column(name);
        Q_ASSERT_X(column, "RowInserter", qPrintable(table.name + u'.' + name));
        m_types << (column ? column->type : ColumnType::Text);
        // Kept per column: its type for conversion, and whether its value is turned into a stored
        // form before binding.
        m_storedForm << hasStoredForm(table.name, name);
        marks << QStringLiteral("?");
    }
    QString statement = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                            .arg(table.name, columns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
    // With an auto-increment column, the statement returns the generated key, which insert() reads
    // back.
    if (const ColumnDef *generated = table.autoIncrementColumn()) {
        statement += QStringLiteral(" RETURNING ") + generated->name;
        m_returnsKey = true;
    }
    // Prepared once, so insert() only rebinds and runs it; after a failed prepare every insert()
    // returns false with this error.
    m_prepared = m_query.prepare(statement);
    if (!m_prepared)
        m_error = sqlErrorText(m_query);
}

bool RowInserter::insert(const QVariantList &values, QVariant *key)
{
    if (!m_prepared)
        return false;
    // values must match the constructor's column list, in the same order.
    Q_ASSERT(values.size() == m_types.size());
    for (qsizetype i = 0; i < values.size(); ++i) {
        std::optional<QVariant> value = values[i];
        // A value with a stored form is converted first, and a conversion that yields nothing
        // stops the insert before anything runs.
        if (m_storedForm[i])
            value = storedForm(m_table, m_columns[i], values[i]);
        if (!value) {
            m_error = storedFormError(m_table, m_columns[i]);
            return false;
        }
        // Binding is by position: index i is the i-th column given to the constructor.
        m_query.bindValue(int(i), toSqlValue(*value, m_types[i], m_dialect));
    }
    if (!m_query.exec()) {
        m_error = sqlErrorText(m_query);
        return false;
    }
    QVariant returned;
    // The returned key is read before stepToEnd, which finishes the query.
    const bool hasKey = m_returnsKey && m_query.next();
    if (hasKey)
        returned = m_query.value(0);
    if (!stepToEnd(m_query, &m_error))
        return false; // not committed: no key to keep
    // key is written only on full success, and a null key pointer just skips it.
    if (hasKey && key)
        *key = returned;
    return true;
}

} // namespace kronivo
