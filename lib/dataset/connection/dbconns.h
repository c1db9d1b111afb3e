#pragma once
// The connection module: the main database connection named by DB.ini, the
// process's login session on it, and the wait cursor around its commands.
// Creating it prepares everything but does not connect.
//
// Two ways to connect:
//   - Connect() opens at once and waits (the desk programs' start-up).
//   - With SetAsyncConnect(true), Reconnect() returns at once and the
//     module goes Disconnected -> Connecting -> Connected (or back to
//     Disconnected), announcing each step with StateChanged (the terminal,
//     which must keep running while the server comes and goes).
//
// Threading model. A Qt SQL connection belongs to one thread at a time,
// and the engine's services take that connection (kronivo::Database&):
// connMain belongs to the user-interface thread, and every statement on it
// runs there, in the punch road's order. What may wait on a server that is
// away happens elsewhere:
//   - Connecting: a ConnectionOpener makes the whole connection on a thread
//     of its own (address lookup, TCP, authentication, session set-up, up
//     to the connect timeout) and then hands it over to the user-interface
//     thread, which adopts it without waiting.
//   - Losing it: a ConnectionWatch on the socket notices the server ending
//     the session (its farewell, a closed socket, failed TCP keep-alives);
//     a statement that failed on a lost connection says so (CommandFailed).
//     No test query runs.
//   - Work that only reads and may be slow (counters, sample reloads) runs
//     on connections of its own on worker threads (WorkerConnection over
//     ConnectionString()); so do the terminal's punch statements, which
//     its user-interface thread waits for only up to a deadline.
// What remains on the user-interface thread is the statements of an edit
// against a server that answers.

#include "dataset/connection/connectionstate.h"
#include "dataset/connection/database.h"
#include "dataset/connection/dbconnsbusy.h"
#include "dataset/connection/loginstore.h"
#include "framework/login/vlmsession.h"

#include <QtCore/QObject>

#include <memory>

class TVLMInitConfig;

namespace kronivo {
class ConnectionOpener;
class ConnectionWatch;
} // namespace kronivo

// The text the start-up shows for any failure to reach the main database.
inline const QString kDatabaseConnectionErrorText = QStringLiteral("Database Connection Error : Please check ConnectionString");

// The embedded demonstration database, used when DB.ini names none.
inline const QString kDefaultDatabaseFileName = QStringLiteral("kronivo-demo.sqlite");

class TDMDBConns : public QObject {
    Q_OBJECT
public:
    struct ConnectResult {
        bool ok = false;
        QString message; // kDatabaseConnectionErrorText on failure
        QString detail;  // why, naming the database or server (never the password)
        // What the user is shown: the message, and on the next line why.
        QString userText() const { return ConnectionFailureText(message, detail); }
    };
    static QString ConnectionFailureText(const QString &message, const QString &detail)
    {
        return detail.isEmpty() ? message : message + QLatin1Char('\n') + detail;
    }

    // On a fresh installation (empty connString) writes the default string
    // to DB.ini, enciphered when the file's flag asks for it, when the
    // default database exists (otherwise NoDatabaseConfigured()); a DB.ini that
    // cannot be read is left alone and Connect() says so. Registers the
    // session globally (GetVLMSession) until destroyed.
    explicit TDMDBConns(TVLMInitConfig &config, kronivo::IBusyCursor *cursor = nullptr, QObject *parent = nullptr);
    // An attempt still under way is cancelled.
    ~TDMDBConns() override;

    // "Provider=SQLite;Data Source=<data folder>/kronivo-demo.sqlite".
    static QString DefaultConnString();
    static QString DefaultDatabaseFile();
    // DB.ini names no database and the default one does not exist: nothing
    // was written, and every connect fails saying how to make one.
    bool NoDatabaseConfigured() const { return m_noDatabase; }
    // The same, asked of DB.ini before any module is made: programs that
    // would write into the home first (the terminal's cache) stop here.
    static bool NoDatabaseConfiguredIn(TVLMInitConfig &config);
    static QString NoDatabaseText(const QString &home);

    // The connection string connMain uses, as read at creation (a relative
    // SQLite file resolved against the folder of DB.ini).
    const QString &ConnectionString() const { return m_connString; }

    // Opens connMain and waits; a failure leaves it Disconnected.
    ConnectResult Connect();
    kronivo::Database &connMain() { return m_connMain; }

    // Connected means open and not still connecting.
    kronivo::ConnectionState GetState() const { return m_state; }
    bool IsConnected() const { return m_state == kronivo::ConnectionState::Connected; }
    bool IsConnecting() const { return m_state == kronivo::ConnectionState::Connecting; }
    bool AsyncConnect() const { return m_async; }
    void SetAsyncConnect(bool async) { m_async = async; }
    // Closes connMain when open, then connects: asynchronously (the answer
    // says only that an attempt runs; nothing starts while one already
    // does) or, without SetAsyncConnect, as Connect().
    ConnectResult Reconnect();
    // Closes connMain (and cancels an attempt); Disconnected.
    void Disconnect();
    // Looks, without waiting, whether the server ended the connection
    // meanwhile (as the watch does when the socket speaks); a lost
    // connection is closed.
    void CheckConnection();
    // A statement on connMain failed. A connection error closes the
    // connection, so that the next reconnect opens it afresh; any other
    // failure leaves a working connection alone. `why` (when given) is what
    // LastError() then says.
    void CommandFailed(kronivo::DatabaseErrorKind kind, const QString &why = {});
    // Why the last attempt failed, for logs (never holds the password).
    QString LastError() const { return m_lastError; }

    TVLMSession &Session() { return *m_session; }

    kronivo::BusyCursor &Busy() { return m_busy; }
    void BeginBusy() { m_busy.BeginBusy(); }
    void EndBusy() { m_busy.EndBusy(); }
    bool IsBusy() const { return m_busy.IsBusy(); }

signals:
    void StateChanged(kronivo::ConnectionState state);

private:
    void setState(kronivo::ConnectionState state);
    void closeConnection();
    void openerFinished(bool opened, const QString &error);
    // Makes db connMain (watched); false when it is not open.
    bool adopt(kronivo::Database db);

    QString m_connString;
    QString m_readError; // DB.ini could not be read
    bool m_noDatabase = false;
    kronivo::Database m_connMain;
    kronivo::BusyCursor m_busy;
    bool m_showsCursor = false; // a screen cursor was given
    kronivo::SqlUserStore m_userStore;
    std::unique_ptr<TVLMSession> m_session;
    kronivo::ConnectionState m_state = kronivo::ConnectionState::Disconnected;
    bool m_async = false;
    quint64 m_openCount = 0;
    QString m_lastError;
    std::unique_ptr<kronivo::ConnectionOpener> m_opener;
    std::unique_ptr<kronivo::ConnectionWatch> m_watch;
};
