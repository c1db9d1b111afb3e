/*
 * Adds the parts bound to the main connection. After the base class has configured the peers,
 * ApplyConfig creates or drops the cleaner, the sync counters and the reconnect module. On the
 * connection's first Connected state, the process peer reloads once. The cleaner's presence also
 * decides whether the counts reach the display peers.
 */
#include "doorpost/punchroad/controller/timeioadvcontroller.h"

#include "doorpost/configuration/gatelogconfig.h"
#include "doorpost/punchroad/connection/dbconnsreconnect.h"
#include "doorpost/punchroad/connection/vlmadoconnection.h"
#include "doorpost/punchroad/sync/dbcleaner.h"
#include "doorpost/punchroad/sync/timelogsyncmonitor.h"

TVLMTimeIOAdvController::TVLMTimeIOAdvController(QObject *owner)
    : TVLMTimeIOController(owner)
{}

TVLMTimeIOAdvController::~TVLMTimeIOAdvController()
{
    // The explicit resets fix the order as cleaner, reconnect, counters, which differs from the
    // reverse declaration order the members would otherwise follow.
    m_cleaner.reset();
    m_reconnect.reset();
    m_syncMonitor.reset();
}

TVLMADOConnection *TVLMTimeIOAdvController::Connection() const
{
    return m_connection;
}

void TVLMTimeIOAdvController::SetConnection(TVLMADOConnection *connection)
{
    if (connection == m_connection)
        return;
    // Only this controller's links to the old connection are dropped, so the old connection can no
    // longer trigger the first-connect reload.
    if (m_connection)
        m_connection->disconnect(this);
    m_connection = connection;
    if (connection)
        connect(connection, &TVLMADOConnection::StateChanged, this, &TVLMTimeIOAdvController::connectionStateChanged);
    if (m_cleaner)
        m_cleaner->SetConnection(connection);
}

void TVLMTimeIOAdvController::connectionStateChanged(kronivo::ConnectionState state)
{
    if (state != kronivo::ConnectionState::Connected || m_reloadedOnConnect)
        return;
    // This is set before Reload, so the reload happens once per controller, even across later
    // reconnects.
    m_reloadedOnConnect = true;
    if (ProcessPeer())
        ProcessPeer()->Reload();
}

void TVLMTimeIOAdvController::ApplyConfig()
{
    TVLMTimeIOController::ApplyConfig();
    TVLMGatelogConfig *config = Config();
    if (!config)
        return;

    if (config->Display()->ShowSyncProgress) {
        if (!m_cleaner) {
            m_cleaner = std::make_unique<TdmDBCleaner>();
            m_cleaner->SetConnection(m_connection);
            m_cleaner->SetInterval(kCleanerIntervalMs);
            m_cleaner->SetEnabled(true);
        }
        // Without a connection there is no connection string, so the counters wait for an
        // ApplyConfig after SetConnection.
        if (!m_syncMonitor && m_connection) {
            m_syncMonitor = std::make_unique<TdmTimeLogSyncMonitor>(m_connection->ConnectionString());
            m_syncMonitor->SetCallback(
                [this](TdmTimeLogSyncMonitor *monitor, int total, int local) { ShowSyncCounts(monitor, total, local); });
        }
    } else {
        m_cleaner.reset();
        m_syncMonitor.reset();
    }

    if (config->DB()->AutoReconnect) {
        if (!m_reconnect)
            m_reconnect = std::make_unique<TdmDBConnsReconnect>(m_connection);
        m_reconnect->SetActive(true);
        // The configured quantity becomes seconds, then milliseconds; SetInterval clamps values
        // beyond the timer's range.
        m_reconnect->SetInterval(QuantityToSeconds(config->DB()->ReconnectTimeUnit, config->DB()->ReconnectTime) * 1000);
    } else {
        m_reconnect.reset();
    }

    if (m_syncMonitor)
        m_syncMonitor->Refresh();
}

void TVLMTimeIOAdvController::ShowSyncCounts(TdmTimeLogSyncMonitor *, int total, int local)
{
    // Counts are shown only while the cleaner exists, that is, while the sync display is on.
    if (!m_cleaner)
        return;
    for (int i = 0; i < DisplayPeerCount(); ++i)
        GetDisplayPeer(i)->ShowSyncCounts(total, local);
}
