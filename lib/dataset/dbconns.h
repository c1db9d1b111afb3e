#pragma once
// The connection module: the main database connection named by DB.ini, the
// process's login session on it, and the wait cursor around its commands.
// Creating it prepares everything but does not connect; the start-up shell
// calls Connect().

#include "dataset/database.h"
#include "dataset/dbconnsbusy.h"
#include "dataset/loginstore.h"
#include "framework/vlmsession.h"

#include <QtCore/QObject>

#include <memory>

class TVLMInitConfig;

// The text the start-up shows for any failure to reach the main database.
inline const QString kDatabaseConnectionErrorText =
    QStringLiteral("Database Connection Error : Please check ConnectionString");

// The embedded demonstration database, used when DB.ini names none.
inline const QString kDefaultDatabaseFileName = QStringLiteral("kronivo-demo.sqlite");

class TDMDBConns : public QObject {
    Q_OBJECT
public:
    struct ConnectResult {
        bool ok = false;
        QString message; // kDatabaseConnectionErrorText on failure
        QString detail;  // why, for logs (never holds the password)
    };

    // On a fresh installation (empty connString) writes the default string
    // to DB.ini, enciphered when the file's flag asks for it; a DB.ini that
    // cannot be read is left alone and Connect() says so. Registers the
    // session globally (GetVLMSession) until destroyed.
    explicit TDMDBConns(TVLMInitConfig &config, kronivo::IBusyCursor *cursor = nullptr, QObject *parent = nullptr);
    ~TDMDBConns() override;

    // "Provider=SQLite;Data Source=<data folder>/kronivo-demo.sqlite".
    static QString DefaultConnString();

    // The connection string connMain uses, as read at creation (a relative
    // SQLite file resolved against the folder of DB.ini).
    const QString &ConnectionString() const { return m_connString; }

    ConnectResult Connect();
    kronivo::Database &connMain() { return m_connMain; }

    TVLMSession &Session() { return *m_session; }

    kronivo::BusyCursor &Busy() { return m_busy; }
    void BeginBusy() { m_busy.BeginBusy(); }
    void EndBusy() { m_busy.EndBusy(); }
    bool IsBusy() const { return m_busy.IsBusy(); }

private:
    QString m_connString;
    QString m_readError; // DB.ini could not be read
    kronivo::Database m_connMain;
    kronivo::BusyCursor m_busy;
    kronivo::SqlUserStore m_userStore;
    std::unique_ptr<TVLMSession> m_session;
};
