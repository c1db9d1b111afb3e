/*
 * Reads replication counts from the open database. Each count runs only when VLM_UPDATELOG exists,
 * and gives -1 otherwise or when the query returns no row. A separate method deletes fingerprints
 * whose employee no longer exists.
 */
#include "doorpost/punchroad/dbsyncmonitor.h"

#include "dataset/database.h"

bool TDbsyncMonitor::HasUpdateLog() const
{
    return m_connection && m_connection->isOpen() && m_connection->tableExists(QStringLiteral("VLM_UPDATELOG"));
}

int TDbsyncMonitor::count(const QString &statement) const
{
    if (!HasUpdateLog())
        return -1;
    QSqlQuery query = m_connection->query(statement);
    // A value of -1 means no count, so a caller can tell it from the 0 of an empty table.
    return query.next() ? query.value(0).toInt() : -1;
}

int TDbsyncMonitor::GetLogCount() const
{
    return count(QStringLiteral("SELECT COUNT(*) AS LOGCOUNT FROM HR_EMPTIMELOG"));
}

int TDbsyncMonitor::GetSentCount() const
{
    return count(QStringLiteral("SELECT COUNT(*) AS SentLogCount FROM VLM_KEYMAP WHERE (LOCAL_TAB_NAME = 'HR_EMPTIMELOG')"));
}

bool TDbsyncMonitor::DeleteOrphanFingerprints(QString *error) const
{
    // Unlike the counts, this needs only an open connection, not the update-log table.
    if (!m_connection || !m_connection->isOpen()) {
        if (error)
            *error = QStringLiteral("The database is not connected");
        return false;
    }
    if (m_connection->exec(QStringLiteral("DELETE FROM HR_EMPFINGERPRINT WHERE (EmpID NOT IN (SELECT PK_EMPID FROM HR_EMP))")))
        return true;
    if (error)
        *error = m_connection->errorString();
    return false;
}
