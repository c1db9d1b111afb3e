#pragma once
// Opening a database from a connection string. Each Database owns one Qt SQL
// connection under a name of its own (so threads and modules never share a
// connection by accident) and removes it when destroyed.
//   SQLite:     WAL journal, foreign keys on, 5 s busy timeout; a new file
//               (and so its -wal and -shm files) readable by its owner only.
//               Only a regular file is opened: a folder, a named pipe or a
//               device is refused before anything reads it (a pipe would
//               block the reader for good), and so is a file with more than
//               one name (hard links): SQLite names its WAL after the path.
//               The file is touched outside SQLite only through the one
//               descriptor the process keeps for it (sqlitefilehold.h).
//   PostgreSQL: optional SSL mode, optional search path (Schema=...).
// Error texts name the database but never the password.
// A Database, like the Qt connection under it, belongs to the thread that
// opened it: a worker thread opens its own.

#include "dataset/connection/connectionstate.h"
#include "dataset/schema/schemacatalogue.h"
#include "framework/config/connectionstring.h"

#include <QtSql/QSqlDatabase>
#include <QtSql/QSqlQuery>

#include <memory>

class QSqlError;
class QThread;

namespace kronivo {

// Tuned values of the connections, in one place.
inline constexpr int kSqliteBusyTimeoutMs = 5000;
inline constexpr int kPostgresConnectTimeoutSeconds = 10;
// An idle PostgreSQL connection whose peer vanished without a word (a cable
// pulled) is found dead by TCP keep-alive probes after about a minute.
inline constexpr int kPostgresKeepAliveIdleSeconds = 30;
inline constexpr int kPostgresKeepAliveIntervalSeconds = 10;
inline constexpr int kPostgresKeepAliveCount = 3;
// Data sent that the server's host does not acknowledge for this long (a
// network stall in the middle of a statement) ends the connection, instead
// of the statement waiting for the system's retransmissions (a quarter of
// an hour).
inline constexpr int kPostgresTcpUserTimeoutMs = 30000;

class Database {
public:
    enum class OpenMode {
        MustExist,       // an SQLite file that is missing is an error
        CreateIfMissing, // a missing SQLite file is created readable by its owner only
        // Must exist, and is only read: SQLite opens the file read-only and
        // leaves its journal mode alone; PostgreSQL's transactions are
        // read-only. A copy nobody may write can be read this way.
        ReadOnly,
    };
    // What an existing SQLite file may hold. It is looked at before anything
    // in it changes (opening switches it to WAL): an empty file, a file that
    // is not an SQLite database, or, for Suite, another program's database
    // is refused as it was found, with a message that says what it is.
    enum class Content {
        Suite, // the suite's tables, or no tables yet
        Any,   // any SQLite database
    };

    Database() = default;
    ~Database();
    Database(Database &&other) noexcept;
    Database &operator=(Database &&other) noexcept;
    Database(const Database &) = delete;
    Database &operator=(const Database &) = delete;

    // Opens the database the string names. On failure the result is not open
    // and errorString() says why.
    static Database open(const ConnectionString &connection, OpenMode mode = OpenMode::MustExist,
                         Content content = Content::Suite);
    static Database open(const QString &connectionText, OpenMode mode = OpenMode::MustExist, Content content = Content::Suite);

    bool isOpen() const;
    // Whether the connection is gone (never opened, closed, ended by the
    // server or the network, or its SQLite file moved away from its name),
    // so that only opening it again helps. Asks no server: it says what
    // the client library already knows.
    bool connectionBroken() const;
    // For SQLite: why the path the file was opened by no longer names it
    // (moved, removed or replaced since), empty while it does; always
    // empty for PostgreSQL. What is written after such a move is not in
    // the file at that name: a long write asks before it reports success
    // (a TransactionScope's commit does).
    QString movedFileError() const;
    // What a failure that just happened met: the connection or the statement.
    DatabaseErrorKind failureKind() const
    {
        return connectionBroken() ? DatabaseErrorKind::Connection : DatabaseErrorKind::Statement;
    }
    QString errorString() const { return m_error; }
    SqlDialect dialect() const { return m_dialect; }
    QSqlDatabase sql() const; // the Qt connection; invalid when not open
    QString connectionName() const { return m_name; }
    // What the connection points at, with the password masked.
    QString displayName() const { return m_display; }

    void close();
    // Hands the connection over to another thread: call it on the thread
    // that owns the connection, with no query bound to it; from then on the
    // connection belongs to `target` (the Qt driver's thread affinity moves,
    // as QSqlDatabase::moveToThread does from Qt 6.8 on).
    bool moveToThread(QThread *target);

    // Runs one statement without parameters; false with errorString() set.
    bool exec(const QString &statement);
    // Runs a query with bound values (positional ? or named :name in order).
    // The query is returned active on success; on failure errorString() is set.
    QSqlQuery query(const QString &statement, const QVariantList &values = {});
    // Tables of the current schema (case-insensitive comparison).
    bool tableExists(const QString &tableName) const;
    QStringList tableNames() const;

private:
    QString m_name;
    QString m_display;
    QString m_error;
    SqlDialect m_dialect = SqlDialect::SQLite;
};

// Inserts rows into one table of the catalogue, the statement prepared once:
// values are converted by the columns' types, and the generated key is read
// back with INSERT ... RETURNING. An insert is done when it is committed:
// outside a transaction a commit that fails is its failure.
class RowInserter {
public:
    RowInserter(Database &db, const TableDef &table, const QStringList &columns);

    // Values in the order of the columns; *key receives the generated key
    // (or stays untouched when the table has none).
    bool insert(const QVariantList &values, QVariant *key = nullptr);
    QString errorString() const { return m_error; }

private:
    QSqlQuery m_query;
    QString m_table;
    QStringList m_columns;
    QVector<ColumnType> m_types;
    QVector<bool> m_storedForm; // columns kept in a form of their own (writes/storedform.h)
    SqlDialect m_dialect;
    bool m_returnsKey = false;
    bool m_prepared = false;
    QString m_error;
};

// The dialect of a Qt connection, from its driver name.
SqlDialect dialectOf(const QSqlDatabase &db);

// Database::movedFileError of the Database that owns the Qt connection;
// empty for a connection no Database opened.
QString movedFileError(const QSqlDatabase &db);

// A statement's failure as a message: the statement's first line and the
// driver's text.
QString sqlErrorText(const QSqlQuery &query);

// Whether the query's connection takes statements. A PostgreSQL connection
// whose server went away is no longer open, and Qt, given a statement for a
// connection that is not open, fails it with a warning of its own on
// standard error ("QSqlQuery::prepare: database not open") and nothing to
// tell the caller: every statement is checked here first.
bool connectionOpen(const QSqlQuery &query);
// The failure of a statement that was not run because its connection was
// not open, in sqlErrorText's form (without the statement when none is given).
QString notOpenText(const QString &statement = QString());
// QSqlQuery::prepare, and QSqlQuery::exec of a statement run at once, on an
// open connection only: false with *error (sqlErrorText's, or notOpenText's
// when the connection closed) when the statement could not be prepared or
// run.
bool prepareQuery(QSqlQuery &query, const QString &statement, QString *error = nullptr);
bool execQuery(QSqlQuery &query, const QString &statement, QString *error = nullptr);

// A failure of the connection's own work (a transaction begun, committed or
// rolled back, a query that could not run) as one message: what failed, in
// the driver's words, then why, in the database's ("Unable to commit
// transaction: database or disk is full"). QSqlError::text() runs the two
// sentences together without a stop.
QString sqlErrorMessage(const QSqlError &error);

// Steps a statement over the rows it has left, to its end, and finishes it.
// A write that returns rows (INSERT ... RETURNING) outside a transaction is
// committed by SQLite only at that end, after its last row: a commit that
// fails there (a full disk) shows nowhere else, and the row is gone. So a
// write that reads rows back reads what it needs and then calls this before
// it takes itself for done. false (error says why) when the statement
// failed on the way.
bool stepToEnd(QSqlQuery &query, QString *error = nullptr);

} // namespace kronivo
