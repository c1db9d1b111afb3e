#include "timebill/engine/buildlock.h"

#include <QtSql/QSqlQuery>

namespace {

// The advisory lock's two-part key: this constant and the schema's hash,
// so builds of two schemas on one server never meet.
const QString kAdvisoryKey = QStringLiteral("1263682049, hashtext(current_schema())");
const QString kBusy = QStringLiteral("another unattended build of this database is running");

} // namespace

bool TimeBillBuildLock::TryAcquire()
{
    if (m_held)
        return true;
    m_error.clear();
    m_held = m_db.dialect() == kronivo::SqlDialect::PostgreSQL ? acquirePostgres() : acquireFile();
    return m_held;
}

bool TimeBillBuildLock::acquirePostgres()
{
    QSqlQuery q = m_db.query(QStringLiteral("SELECT pg_try_advisory_lock(%1)").arg(kAdvisoryKey));
    if (!q.isActive() || !q.next()) {
        m_error = m_db.errorString();
        return false;
    }
    if (!q.value(0).toBool()) {
        m_error = kBusy;
        return false;
    }
    return true;
}

bool TimeBillBuildLock::acquireFile()
{
    const QString database = m_db.sql().databaseName();
    if (database.isEmpty() || database == u":memory:")
        return true; // nobody else can open it
    // By the file's identity, so that every name of it (a symbolic link, a
    // path with "..") meets the same lock; through the descriptor the
    // process keeps for the file, since closing one of our own would drop
    // SQLite's locks.
    switch (kronivo::sqlitefile::lockForBuild(database, &m_file, &m_error)) {
    case kronivo::sqlitefile::BuildLock::Taken: m_fileLocked = true; return true;
    case kronivo::sqlitefile::BuildLock::Busy: m_error = kBusy; return false;
    case kronivo::sqlitefile::BuildLock::Failed: return false;
    }
    return false;
}

void TimeBillBuildLock::Release()
{
    if (!m_held)
        return;
    m_held = false;
    if (m_fileLocked) {
        kronivo::sqlitefile::unlockForBuild(m_file);
        m_fileLocked = false;
    } else if (m_db.dialect() == kronivo::SqlDialect::PostgreSQL && m_db.isOpen()) {
        m_db.query(QStringLiteral("SELECT pg_advisory_unlock(%1)").arg(kAdvisoryKey));
    }
}
