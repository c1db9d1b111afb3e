#pragma once
// TdmDBCleaner: the periodic look at a synchronised installation's
// replication tables (and, when asked, removal of fingerprints whose
// employee is gone), on a connection of its own opened from the main
// connection's string on a worker thread. That connection failing to open
// is logged once per connection given; a refused removal at every tick.

#include "doorpost/punchroad/sync/dbsyncmonitor.h"

#include "zu/program/zutimer.h"

#include <QtCore/QObject>
#include <QtCore/QPointer>

#include <functional>
#include <memory>

class TVLMADOConnection;

namespace kronivo {
class WorkerConnection;
}

class TdmDBCleaner : public QObject {
    Q_OBJECT
public:
    using CountsEvent = std::function<void(TdmDBCleaner *, int total, int sent)>;

    explicit TdmDBCleaner(QObject *parent = nullptr);
    ~TdmDBCleaner() override;

    TVLMADOConnection *Connection() const;
    // A different connection: the own connection follows its string.
    void SetConnection(TVLMADOConnection *connection);
    bool Enabled() const { return m_timer.Enabled(); }
    void SetEnabled(bool enabled) { m_timer.SetEnabled(enabled); }
    int Interval() const { return m_timer.Interval(); }
    void SetInterval(int ms) { m_timer.SetInterval(ms); }
    bool DatasetsActive() const { return m_datasetsActive; }
    void SetDatasetsActive(bool active) { m_datasetsActive = active; }
    bool DeleteOrphans = false;
    void SetOnCounts(CountsEvent event) { m_onCounts = std::move(event); }

    // One tick, as the timer runs it; TickDone follows when the worker is through.
    void Tick();

signals:
    void TickDone();

private:
    struct Outcome {
        bool opened = false;
        QString openError;
        QString error;
        bool hasUpdateLog = false;
        int logCount = -1;
        int sentCount = -1;
    };
    void finish(const Outcome &outcome);

    QPointer<TVLMADOConnection> m_connection;
    std::unique_ptr<kronivo::WorkerConnection> m_worker;
    kronivo::Timer m_timer;
    CountsEvent m_onCounts;
    bool m_datasetsActive = false;
    bool m_openFailureShown = false;
};
