/*
 * Lowers SQLite's synchronous level and turns off automatic WAL checkpoints, and restore puts the
 * previous values back. The constructor acts only on SQLite connections in WAL mode. Each previous
 * value is kept only when its change succeeded, so restore resets only what was changed; the
 * destructor calls restore too.
 */
#include "timebill/engine/internal/deferredsync.h"

#include <QtSql/QSqlQuery>

namespace kronivo::engine {

namespace {

constexpr int kSyncNormal = 1; // SQLite's NORMAL: in WAL mode, no sync at a commit

// An integer pragma's value, -1 when it cannot be read.
int pragmaValue(Database &db, const QString &name)
{
    QSqlQuery q = db.query(QStringLiteral("PRAGMA %1").arg(name));
    // A query with no row gives -1, which the callers below never act on.
    return q.next() ? q.value(0).toInt() : -1;
}

} // namespace

DeferredSync::DeferredSync(Database &db)
    : m_db(db)
{
    if (db.dialect() != SqlDialect::SQLite)
        return;
    QSqlQuery mode = db.query(QStringLiteral("PRAGMA journal_mode"));
    // The journal mode is compared without regard to case; any mode other than wal stops here.
    if (!mode.next() || mode.value(0).toString().compare(QLatin1String("wal"), Qt::CaseInsensitive) != 0)
        return;
    mode.finish();
    const int synchronous = pragmaValue(db, QStringLiteral("synchronous"));
    // Synchronous is lowered only when it is stricter than NORMAL, such as FULL (2), and the old
    // value is kept only if the change succeeded.
    if (synchronous > kSyncNormal && db.exec(QStringLiteral("PRAGMA synchronous = %1").arg(kSyncNormal)))
        m_synchronous = synchronous;
    const int pages = pragmaValue(db, QStringLiteral("wal_autocheckpoint"));
    // Setting 0 turns automatic checkpoints off; a value that is already 0 or cannot be read is
    // left alone.
    if (pages > 0 && db.exec(QStringLiteral("PRAGMA wal_autocheckpoint = 0")))
        m_checkpointPages = pages;
}

void DeferredSync::restore()
{
    if (m_synchronous >= 0)
        m_db.exec(QStringLiteral("PRAGMA synchronous = %1").arg(m_synchronous));
    if (m_checkpointPages >= 0)
        m_db.exec(QStringLiteral("PRAGMA wal_autocheckpoint = %1").arg(m_checkpointPages));
    // Both values are reset, so a later restore, such as the destructor's, does nothing.
    m_synchronous = m_checkpointPages = -1;
}

} // namespace kronivo::engine
