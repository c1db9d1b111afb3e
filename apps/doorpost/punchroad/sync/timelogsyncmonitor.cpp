/*
 * Counts punches on a worker connection made from the given string. The timer starts with the
 * update interval and enabled, and it calls Refresh. On completion both counts are stored, the
 * callback runs and Refreshed is emitted.
 */
#include "doorpost/punchroad/sync/timelogsyncmonitor.h"

#include "dataset/connection/workerconnection.h"
#include "timeobject/stores/timelogstore.h"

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
    const int total = kronivo::CountTimeLogs(db);
    const int local = kronivo::CountLocalTimeLogs(db);
    // A count below 0 from either store function is treated as failure. Both values become 0
    // together, so the screen does not show one real number beside one failed one.
    if (total < 0 || local < 0)
        return {0, 0};
    return {total, local};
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
