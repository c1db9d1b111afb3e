#include "dataset/connection/commandbusy.h"

#include <QtCore/QMutex>
#include <QtCore/QThread>

namespace kronivo {

namespace {

// Worker threads run commands on connections of their own and only read
// the watched name; the cursor itself is touched on its own thread alone.
struct WatchedConnection {
    QMutex mutex;
    QString name;
    BusyCursor *busy = nullptr;
};

WatchedConnection &watched()
{
    static WatchedConnection connection;
    return connection;
}

} // namespace

void SetCommandBusyCursor(const QString &connectionName, BusyCursor *busy)
{
    WatchedConnection &w = watched();
    QMutexLocker lock(&w.mutex);
    w.name = busy ? connectionName : QString();
    w.busy = busy;
}

void ClearCommandBusyCursor(const QString &connectionName)
{
    WatchedConnection &w = watched();
    QMutexLocker lock(&w.mutex);
    if (w.name == connectionName) {
        w.name.clear();
        w.busy = nullptr;
    }
}

CommandBusyScope::CommandBusyScope(const QSqlDatabase &db)
{
    WatchedConnection &w = watched();
    {
        QMutexLocker lock(&w.mutex);
        if (!w.busy || w.busy->thread() != QThread::currentThread() || w.name != db.connectionName())
            return;
        m_busy = w.busy;
    }
    m_busy->BeginBusy();
}

CommandBusyScope::~CommandBusyScope()
{
    if (m_busy)
        m_busy->EndBusy();
}

} // namespace kronivo
