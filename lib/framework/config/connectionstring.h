#pragma once
// Connection strings in the suite's "Name=Value;..." form: names trimmed and
// compared without regard to case, values optionally quoted ('...' or "...",
// a doubled quote standing for one). Parts this module does not know are
// kept exactly as they were written, so a string read and written back by a
// tool loses nothing.
//
// Providers: "SQLite" (Data Source=<file>) and "PostgreSQL" (Host, Port,
// Database, User ID, Password, SSL Mode, and Schema for a search path of its
// own). Access/Jet and SQL Server strings are recognised and refused with a
// message that says so.

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QVector>

namespace kronivo {

enum class DatabaseProvider { None, SQLite, PostgreSQL, Access, SqlServer, Unknown };

class ConnectionString {
public:
    // Well-known part names, spelled as they are written back.
    static inline const QString kProvider = QStringLiteral("Provider");
    static inline const QString kDataSource = QStringLiteral("Data Source");
    static inline const QString kHost = QStringLiteral("Host");
    static inline const QString kPort = QStringLiteral("Port");
    static inline const QString kDatabase = QStringLiteral("Database");
    static inline const QString kUserId = QStringLiteral("User ID");
    static inline const QString kPassword = QStringLiteral("Password");
    static inline const QString kSslMode = QStringLiteral("SSL Mode");
    static inline const QString kSchema = QStringLiteral("Schema");

    static constexpr int kDefaultPostgreSQLPort = 5432;

    ConnectionString() = default;

    // Parses text; on a syntax error isValid() is false and errorString()
    // says where (by position or part name, never quoting a value, which
    // may be a password). Semantics (provider, required parts) are checked by
    // validate(), so that an editor can still show a half-written string.
    static ConnectionString parse(const QString &text);

    bool isValid() const { return m_error.isEmpty(); }
    QString errorString() const { return m_error; }

    bool contains(const QString &name) const;
    // The value of the last part with that name; empty when absent.
    QString value(const QString &name) const;
    // Replaces the value of every part with that name (or appends a part).
    void setValue(const QString &name, const QString &value);
    void remove(const QString &name);
    QStringList names() const;

    // The text form: untouched parts exactly as read, changed ones quoted
    // when their value needs it.
    QString toString() const;
    // The text form with the password replaced, for messages and logs.
    QString toDisplayString() const;

    DatabaseProvider provider() const;
    // Empty when the string can be used to open a database; otherwise a
    // message for the user (unsupported provider, missing file name, a part
    // given twice, an SQLite database in memory only...).
    QString validate() const;

    QString dataSource() const { return value(kDataSource); }
    QString host() const { return value(kHost); }
    int port() const; // kDefaultPostgreSQLPort when absent; 0 when not a valid port
    QString database() const { return value(kDatabase); }
    QString userId() const { return value(kUserId); }
    QString password() const { return value(kPassword); }
    QString sslMode() const { return value(kSslMode); }
    QString schema() const { return value(kSchema); }

    // The string with a relative SQLite Data Source made absolute against
    // folder (DB.ini's folder, not the current one); any other string as it is.
    ConnectionString resolvedAgainst(const QString &folder) const;

    // Builders for the two providers.
    static ConnectionString forSQLite(const QString &file);

    // Quotes a value when it holds a separator, a quote or edge spaces.
    static QString quoteValue(const QString &value);

private:
    struct Part {
        QString name;  // trimmed, as written
        QString value; // unquoted
        QString raw;   // the text as read; empty once changed
    };
    QVector<Part> m_parts;
    QString m_error;
};

} // namespace kronivo
