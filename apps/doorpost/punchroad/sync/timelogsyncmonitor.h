#pragma once
// TdmTimeLogSyncMonitor: counts the punches of HR_EMPTIMELOG (all of them,
// and those taken here rather than received from another branch) for the
// screen's synchronisation counters, every 30 seconds and on request. The
// counting runs on a connection of its own on a worker thread, so a large
// table or an absent server never holds up the screen; an error makes both
// counts 0.

#include "zu/program/zutimer.h"

#include <QtCore/QObject>

#include <functional>
#include <memory>

namespace kronivo {
class Database;
class WorkerConnection;
} // namespace kronivo

class TdmTimeLogSyncMonitor : public QObject {
    Q_OBJECT
public:
    using CountsCallback = std::function<void(TdmTimeLogSyncMonitor *, int total, int local)>;

    static constexpr int kUpdateIntervalMs = 30000;

    explicit TdmTimeLogSyncMonitor(const QString &connectionText, QObject *parent = nullptr);
    ~TdmTimeLogSyncMonitor() override;

    void SetCallback(CountsCallback callback) { m_callback = std::move(callback); }
    // Counts again; the counts and the callback follow when the worker has
    // them. A request while one runs is dropped.
    void Refresh();
    bool IsRefreshing() const;
    int TotalCount() const { return m_total; }
    int LocalCount() const { return m_local; }
    kronivo::Timer &UpdateTimer() { return m_timer; }

    // The two counts on a connection; both 0 on any error.
    static std::pair<int, int> CountPunches(kronivo::Database &db);

signals:
    void Refreshed();

private:
    std::unique_ptr<kronivo::WorkerConnection> m_worker;
    kronivo::Timer m_timer;
    CountsCallback m_callback;
    int m_total = 0;
    int m_local = 0;
};
