#include "timebill/engine/buildlock.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtSql/QSqlQuery>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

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
    // Every name of the file meets at one lock: a build that reaches the
    // database through a symbolic link must still see the other's lock.
    const QString resolved = QFileInfo(database).canonicalFilePath();
    const QString path = (resolved.isEmpty() ? database : resolved) + QStringLiteral("-build.lock");
    const QByteArray name = QFile::encodeName(path);
    m_fd = ::open(name.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (m_fd < 0) {
        m_error = QStringLiteral("%1: %2").arg(path, QString::fromLocal8Bit(std::strerror(errno)));
        return false;
    }
    if (::flock(m_fd, LOCK_EX | LOCK_NB) == 0)
        return true;
    m_error = errno == EWOULDBLOCK ? kBusy : QStringLiteral("%1: %2").arg(path, QString::fromLocal8Bit(std::strerror(errno)));
    ::close(m_fd);
    m_fd = -1;
    return false;
}

void TimeBillBuildLock::Release()
{
    if (!m_held)
        return;
    m_held = false;
    if (m_fd >= 0) {
        ::close(m_fd); // closing the file ends its lock
        m_fd = -1;
    } else if (m_db.dialect() == kronivo::SqlDialect::PostgreSQL && m_db.isOpen()) {
        m_db.query(QStringLiteral("SELECT pg_advisory_unlock(%1)").arg(kAdvisoryKey));
    }
}
