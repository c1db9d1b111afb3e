/*
 * Runs the replication check on a timer. Each tick hands one job to a worker connection built from
 * the main connection's string. The job opens its own database, deletes orphan fingerprints when
 * asked and reads the update-log counts. finish() then logs failures and passes the counts to the
 * listener. The timer is paused while a job runs, and TickDone follows both a skipped tick and a
 * finished one. SetConnection must be called before any tick can do work.
 */
#include "doorpost/punchroad/sync/dbcleaner.h"

#include "doorpost/punchroad/connection/vlmadoconnection.h"

#include "dataset/connection/workerconnection.h"

#include <QtCore/QLoggingCategory>

namespace {
Q_LOGGING_CATEGORY(lcCleaner, "kronivo.doorpost.cleaner")
}

TdmDBCleaner::TdmDBCleaner(QObject *parent)
    : QObject(parent)
    , m_timer(0, false)
{
    m_timer.SetOnTimer([this] { Tick(); });
}

TdmDBCleaner::~TdmDBCleaner() = default;

TVLMADOConnection *TdmDBCleaner::Connection() const
{
    return m_connection;
}

void TdmDBCleaner::SetConnection(TVLMADOConnection *connection)
{
    if (connection == m_connection)
        return;
    m_connection = connection;
    // The old worker is dropped before a new one is made, so the previous connection string is not
    // used again. With a null connection there is no worker, and Tick only emits TickDone.
    m_worker.reset();
    if (connection)
        m_worker = std::make_unique<kronivo::WorkerConnection>(connection->ConnectionString());
    m_openFailureShown = false;
}

void TdmDBCleaner::Tick()
{
    if (!m_worker || m_worker->Pending() > 0) {
        emit TickDone();
        return;
    }
    // The timer state and the options are captured by value because the job runs on the worker
    // thread and reads no members. Stopping the timer keeps further ticks from firing while this
    // one is out.
    const bool wasEnabled = m_timer.Enabled();
    m_timer.SetEnabled(false);
    const bool deleteOrphans = DeleteOrphans;
    // The two count queries are run only when a listener is set.
    const bool wantCounts = bool(m_onCounts);
    m_worker->Run(
        [deleteOrphans, wantCounts](kronivo::Database &db) {
            Outcome outcome;
            outcome.opened = db.isOpen();
            if (!outcome.opened) {
                outcome.openError = db.errorString();
                return outcome;
            }
            TDbsyncMonitor monitor;
            monitor.SetConnection(&db);
            if (deleteOrphans)
                monitor.DeleteOrphanFingerprints(&outcome.error);
            outcome.hasUpdateLog = monitor.HasUpdateLog();
            if (outcome.hasUpdateLog && wantCounts) {
                outcome.logCount = monitor.GetLogCount();
                outcome.sentCount = monitor.GetSentCount();
            }
            return outcome;
        },
        [this, wasEnabled](Outcome outcome) {
            finish(outcome);
            // Puts the timer back to what it was before this tick.
            m_timer.SetEnabled(wasEnabled);
            emit TickDone();
        });
}

void TdmDBCleaner::finish(const Outcome &outcome)
{
    // Written to the log, never shown in a box: a box would stand in front
    // of the reception screen, and hold up every touch, for as long as
    // nobody is there to close it, whenever the server is away.
    if (!outcome.opened) {
        if (!m_openFailureShown) {
            m_openFailureShown = true;
            qCWarning(lcCleaner, "The replication check cannot reach the database: %s", qPrintable(outcome.openError));
        }
        return;
    }
    if (!outcome.error.isEmpty())
        qCWarning(lcCleaner, "The replication check failed: %s", qPrintable(outcome.error));
    if (outcome.hasUpdateLog && m_onCounts)
        m_onCounts(this, outcome.logCount, outcome.sentCount);
}
