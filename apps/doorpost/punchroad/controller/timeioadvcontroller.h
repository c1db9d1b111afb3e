#pragma once
// TVLMTimeIOAdvController: the terminal's controller, which adds to the
// punch road what the configuration asks of the main connection: the
// replication look (cleaner) and the punch counters while the sync display
// is on, and the timed reconnect while automatic reconnecting is on. It
// also has the process peer read its data the first time the connection
// opens, so that a terminal started while the server was away does not
// wait for the next reload to recognise anyone.

#include "doorpost/punchroad/controller/timeiocontroller.h"

#include "dataset/connection/connectionstate.h"

#include <memory>

class TdmDBCleaner;
class TdmDBConnsReconnect;
class TdmTimeLogSyncMonitor;
class TVLMADOConnection;

class TVLMTimeIOAdvController : public TVLMTimeIOController {
    Q_OBJECT
public:
    static constexpr int kCleanerIntervalMs = 20000;

    explicit TVLMTimeIOAdvController(QObject *owner = nullptr);
    // The cleaner, the reconnect module and the counters go first.
    ~TVLMTimeIOAdvController() override;

    TVLMADOConnection *Connection() const;
    // The main connection (not owned) the cleaner, the counters and the
    // reconnect work on.
    void SetConnection(TVLMADOConnection *connection);
    TVLMADOConnection *MainConnection() const override { return Connection(); }

    void ApplyConfig() override;
    // The counters' callback: the display peers show the two counts, while
    // the cleaner runs.
    void ShowSyncCounts(TdmTimeLogSyncMonitor *monitor, int total, int local);

    TdmDBCleaner *Cleaner() const { return m_cleaner.get(); }
    TdmTimeLogSyncMonitor *SyncMonitor() const { return m_syncMonitor.get(); }
    TdmDBConnsReconnect *Reconnector() const { return m_reconnect.get(); }

private:
    void connectionStateChanged(kronivo::ConnectionState state);

    QPointer<TVLMADOConnection> m_connection;
    std::unique_ptr<TdmDBCleaner> m_cleaner;
    std::unique_ptr<TdmTimeLogSyncMonitor> m_syncMonitor;
    std::unique_ptr<TdmDBConnsReconnect> m_reconnect;
    bool m_reloadedOnConnect = false;
};
