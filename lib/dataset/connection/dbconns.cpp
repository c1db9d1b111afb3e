#include "dataset/connection/dbconns.h"

#include "dataset/connection/commandbusy.h"
#include "dataset/connection/connectionopener.h"
#include "dataset/connection/connectionwatch.h"
#include "framework/config/connectionstring.h"
#include "framework/config/initconfig.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>

using kronivo::ConnectionState;

TDMDBConns::TDMDBConns(TVLMInitConfig &config, kronivo::IBusyCursor *cursor, QObject *parent)
    : QObject(parent)
    , m_busy(cursor)
    , m_showsCursor(cursor != nullptr)
    , m_userStore(&m_connMain)
    , m_session(std::make_unique<TVLMSession>(&m_userStore))
{
    m_session->User().SetThrottle(&m_userStore, kronivo::CurrentLoginDesk());
    // A DB.ini that cannot be read is not a fresh installation: writing the
    // default over it, or connecting to the demonstration database instead,
    // would hide the fault. The connection fails and says why.
    m_readError = config.ReadError();
    if (m_readError.isEmpty()) {
        // Only a fresh installation gets the default. A stored string that
        // deciphers to nothing is damaged, not missing: overwriting it would
        // lose the site's setting and quietly connect to the demonstration
        // database, so it is kept and the connection fails instead.
        const bool fresh = config.ReadRawConnString().isEmpty();
        if (NoDatabaseConfiguredIn(config)) {
            // An empty home: a DB.ini naming a file that is not there would
            // only hide what is missing. Nothing is written; connecting says
            // how to make a database.
            m_noDatabase = true;
            m_lastError = NoDatabaseText(QFileInfo(config.FileName()).absolutePath());
        } else {
            if (fresh && !config.SetConnString(DefaultConnString()))
                qWarning("Could not write the default connection string to %s: %s", qPrintable(config.FileName()),
                         qPrintable(config.lastError()));
            QString unused;
            m_connString = config.GetConnStringToOpen(&unused);
            if (fresh && m_connString.isEmpty())
                m_connString = DefaultConnString(); // DB.ini not writable: still reach the default
        }
    }
    SetVLMSession(m_session.get());
}

TDMDBConns::~TDMDBConns()
{
    m_opener.reset();
    closeConnection();
    if (GetVLMSession() == m_session.get())
        SetVLMSession(nullptr);
}

bool TDMDBConns::NoDatabaseConfiguredIn(TVLMInitConfig &config)
{
    return config.ReadError().isEmpty() && config.ReadRawConnString().isEmpty() && !QFileInfo::exists(DefaultDatabaseFile());
}

QString TDMDBConns::DefaultDatabaseFile()
{
    return QDir(kronivo::dataFolder()).absoluteFilePath(kDefaultDatabaseFileName);
}

QString TDMDBConns::DefaultConnString()
{
    return kronivo::ConnectionString::forSQLite(DefaultDatabaseFile()).toString();
}

QString TDMDBConns::NoDatabaseText(const QString &home)
{
    return QStringLiteral("No database is configured: DB.ini in %1 names none. Prepare one with "
                          "\"kronivo-db demo --home %1\" (or blank, or initial), or point DB.ini at one with "
                          "storechooser or linkset.")
        .arg(QDir::toNativeSeparators(home));
}

TDMDBConns::ConnectResult TDMDBConns::Connect()
{
    if (!m_readError.isEmpty())
        return {false, kDatabaseConnectionErrorText, m_readError};
    if (m_noDatabase)
        return {false, kDatabaseConnectionErrorText, m_lastError};
    kronivo::BusyScope busy(&m_busy);
    if (m_opener)
        m_opener->Cancel();
    closeConnection();
    if (!adopt(kronivo::Database::open(m_connString))) {
        setState(ConnectionState::Disconnected);
        return {false, kDatabaseConnectionErrorText, m_lastError};
    }
    setState(ConnectionState::Connected);
    return {true, {}, {}};
}

bool TDMDBConns::adopt(kronivo::Database db)
{
    closeConnection();
    m_connMain = std::move(db);
    if (!m_connMain.isOpen()) {
        m_lastError = m_connMain.errorString();
        return false;
    }
    m_lastError.clear();
    if (m_showsCursor)
        kronivo::SetCommandBusyCursor(m_connMain.connectionName(), &m_busy);
    // Queued: the watch is freed when the connection closes, which must not
    // happen inside its own signal. A late signal of an earlier connection
    // must not close a newer one.
    const quint64 opened = ++m_openCount;
    m_watch = std::make_unique<kronivo::ConnectionWatch>(m_connMain);
    connect(
        m_watch.get(), &kronivo::ConnectionWatch::lost, this,
        [this, opened] {
            if (opened == m_openCount)
                CommandFailed(kronivo::DatabaseErrorKind::Connection);
        },
        Qt::QueuedConnection);
    return true;
}

TDMDBConns::ConnectResult TDMDBConns::Reconnect()
{
    if (!m_async || m_noDatabase)
        return Connect();
    if (m_state == ConnectionState::Connecting)
        return {true, {}, {}};
    closeConnection();
    if (!m_opener) {
        m_opener = std::make_unique<kronivo::ConnectionOpener>();
        connect(m_opener.get(), &kronivo::ConnectionOpener::finished, this, &TDMDBConns::openerFinished);
    }
    m_opener->Start(m_connString);
    setState(ConnectionState::Connecting);
    return {true, {}, {}};
}

void TDMDBConns::openerFinished(bool opened, const QString &error)
{
    kronivo::Database db = m_opener->TakeDatabase();
    if (m_state != ConnectionState::Connecting)
        return; // closed meanwhile; the late connection goes with db
    if (!opened) {
        m_lastError = error;
        setState(ConnectionState::Disconnected);
        return;
    }
    setState(adopt(std::move(db)) ? ConnectionState::Connected : ConnectionState::Disconnected);
}

void TDMDBConns::Disconnect()
{
    if (m_opener)
        m_opener->Cancel();
    closeConnection();
    setState(ConnectionState::Disconnected);
}

void TDMDBConns::CheckConnection()
{
    if (m_state == ConnectionState::Connected && m_watch) {
        m_watch->Check();
        if (m_watch->IsLost())
            CommandFailed(kronivo::DatabaseErrorKind::Connection);
    }
}

void TDMDBConns::CommandFailed(kronivo::DatabaseErrorKind kind, const QString &why)
{
    if (kind != kronivo::DatabaseErrorKind::Connection || m_state != ConnectionState::Connected)
        return;
    m_lastError = why.isEmpty() ? m_connMain.movedFileError() : why;
    if (m_lastError.isEmpty())
        m_lastError = QStringLiteral("The connection to %1 was lost").arg(m_connMain.displayName());
    closeConnection();
    setState(ConnectionState::Disconnected);
}

void TDMDBConns::closeConnection()
{
    // The watch listens on the connection's socket: it goes first.
    m_watch.reset();
    kronivo::ClearCommandBusyCursor(m_connMain.connectionName());
    m_connMain.close();
}

void TDMDBConns::setState(ConnectionState state)
{
    if (state == m_state)
        return;
    m_state = state;
    emit StateChanged(state);
}
