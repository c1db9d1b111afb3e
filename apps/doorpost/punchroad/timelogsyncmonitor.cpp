/*
 * Counts all punches in HR_EMPTIMELOG, and those with IsFromServer = 0, with two SQL queries on a
 * worker connection of its own. The timer calls Refresh, which does nothing while a job is
 * pending. On completion both counts are stored, the callback runs and Refreshed is emitted.
 */
#include "doorpost/punchroad/timelogsyncmonitor.h"

#include "dataset/workerconnection.h"

TdmTimeLogSyncMonitor::TdmTimeLogSyncMonitor(const QString &connectionText, QObject *parent)
    : QObject(parent)
    , m_worker(std::make_unique<kronivo::WorkerConnection>(connectionText))
    , m_timer(kUpdateIntervalMs, true)
{
    m_timer.SetOnTimer([this] { Refresh(); });
}

TdmTimeLogSyncMonitor::~TdmTimeLogSyncMonitor() = default;

std::pair<int, int> TdmTimeLogSyncMonitor::CountPunches(kronivo::Database &db)
{
    if (!db.isOpen())
        return {0, 0};
    QSqlQuery total = db.query(QStringLiteral("select Count(*) as logcount from HR_EMPTIMELOG"));
    QSqlQuery local = db.query(QStringLiteral("SELECT Count(*) as logcount FROM HR_EMPTIMELOG WHERE (IsFromServer = 0)"));
    // next() returns false when a query failed or returned no row. Both counts then fall back to 0
    // together, so the pair stays consistent.
    if (!total.next() || !local.next())
        return {0, 0};
    return {total.value(0).toInt(), local.value(0).toInt()};
}

bool TdmTimeLogSyncMonitor::IsRefreshing() const
{
    return m_worker->Pending() > 0;
}

void TdmTimeLogSyncMonitor::Refresh()
{
    if (IsRefreshing())
        return;
    m_worker->Run([](kronivo::Database &db) { return CountPunches(db); },
                  [this](std::pair<int, int> counts) {
                      m_total = counts.first;
                      m_local = counts.second;
                      if (m_callback)
                          m_callback(this, m_total, m_local);
                      emit Refreshed();
                  });
}
