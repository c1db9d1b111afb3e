/*
 * Runs the timed reconnect. The timer calls Tick, which asks the module to check the connection
 * and, when it is neither connected nor connecting, starts an attempt and reports stStarting. The
 * end of the attempt arrives later through the connection's StateChanged signal, which reports
 * done or failed.
 */
#include "doorpost/punchroad/connection/dbconnsreconnect.h"

#include "doorpost/punchroad/connection/vlmadoconnection.h"

#include "dataset/connection/dbconns.h"

#include <limits>

TdmDBConnsReconnect::TdmDBConnsReconnect(TVLMADOConnection *connection, QObject *parent)
    : QObject(parent)
    , m_connection(connection)
    , m_timer(kDefaultIntervalMs, true)
{
    m_timer.SetOnTimer([this] { Tick(); });
    if (connection) {
        connect(connection, &TVLMADOConnection::StateChanged, this, [this](kronivo::ConnectionState state) {
            // Only a state change that ends an attempt this object started is reported, and
            // Connecting is not an end.
            if (!m_attemptRunning || state == kronivo::ConnectionState::Connecting)
                return;
            m_attemptRunning = false;
            report(state == kronivo::ConnectionState::Connected ? stDone : stFailed);
        });
    }
}

void TdmDBConnsReconnect::SetInterval(qint64 ms)
{
    // A 64-bit count above the int range becomes the longest interval the timer takes:
    // 3,000,000,000 ms becomes 2,147,483,647.
    m_timer.SetInterval(int(std::min<qint64>(ms, std::numeric_limits<int>::max())));
}

void TdmDBConnsReconnect::Tick()
{
    // The timer is off while the tick runs, so a slow check or connect cannot start a second tick.
    m_timer.SetEnabled(false);
    if (m_connection) {
        m_connection->Module().CheckConnection();
        if (!m_connection->Connected() && !m_connection->Connecting()) {
            report(stStarting);
            // This is set before SetConnected because the StateChanged handler may run inside that
            // call and clear it, which the check below relies on.
            m_attemptRunning = true;
            m_connection->SetConnected(true);
            if (!m_connection->Connecting() && m_attemptRunning) {
                // Nothing started (the terminal is still being set up).
                m_attemptRunning = false;
                report(m_connection->Connected() ? stDone : stFailed);
            }
        }
    }
    m_timer.SetEnabled(true);
}

void TdmDBConnsReconnect::report(int step)
{
    if (m_onProgress)
        m_onProgress(this, step);
}
