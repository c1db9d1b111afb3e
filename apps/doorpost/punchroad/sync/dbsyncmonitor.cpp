/*
 * Checks over a borrowed database. The counts and the fingerprint cleanup first confirm that the
 * connection is set and open. The counts also require VLM_UPDATELOG, and they return -1 instead of
 * querying when any of this is missing.
 */
#include "doorpost/punchroad/sync/dbsyncmonitor.h"

#include "biometrics/stores/empfingerprintstore.h"
#include "dataset/connection/database.h"
#include "timeobject/stores/timelogstore.h"

bool TDbsyncMonitor::HasUpdateLog() const
{
    return m_connection && m_connection->isOpen() && m_connection->tableExists(QStringLiteral("VLM_UPDATELOG"));
}

int TDbsyncMonitor::GetLogCount() const
{
    return HasUpdateLog() ? kronivo::CountTimeLogs(*m_connection) : -1;
}

int TDbsyncMonitor::GetSentCount() const
{
    return HasUpdateLog() ? kronivo::CountSentTimeLogs(*m_connection) : -1;
}

bool TDbsyncMonitor::DeleteOrphanFingerprints(QString *error) const
{
    if (!m_connection || !m_connection->isOpen()) {
        if (error)
            *error = QStringLiteral("The database is not connected");
        return false;
    }
    return kronivo::DeleteOrphanFingerprints(*m_connection, error);
}
