#include "dataset/dbconns.h"

#include "framework/connectionstring.h"
#include "framework/initconfig.h"

#include <QtCore/QDir>

TDMDBConns::TDMDBConns(TVLMInitConfig &config, kronivo::IBusyCursor *cursor, QObject *parent)
    : QObject(parent), m_busy(cursor), m_userStore(&m_connMain),
      m_session(std::make_unique<TVLMSession>(&m_userStore))
{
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
        if (fresh && !config.SetConnString(DefaultConnString()))
            qWarning("Could not write the default connection string to %s: %s", qPrintable(config.FileName()),
                     qPrintable(config.lastError()));
        QString unused;
        m_connString = config.GetConnStringToOpen(&unused);
        if (fresh && m_connString.isEmpty())
            m_connString = DefaultConnString(); // DB.ini not writable: still reach the default
    }
    SetVLMSession(m_session.get());
}

TDMDBConns::~TDMDBConns()
{
    if (GetVLMSession() == m_session.get())
        SetVLMSession(nullptr);
}

QString TDMDBConns::DefaultConnString()
{
    const QString file = QDir(kronivo::dataFolder()).absoluteFilePath(kDefaultDatabaseFileName);
    return kronivo::ConnectionString::forSQLite(file).toString();
}

TDMDBConns::ConnectResult TDMDBConns::Connect()
{
    if (!m_readError.isEmpty())
        return {false, kDatabaseConnectionErrorText, m_readError};
    kronivo::BusyScope busy(&m_busy);
    m_connMain = kronivo::Database::open(m_connString);
    if (!m_connMain.isOpen())
        return {false, kDatabaseConnectionErrorText, m_connMain.errorString()};
    return {true, {}, {}};
}
