#pragma once
// TDbsyncMonitor: looks at a database for the replication tables of a
// synchronised installation and counts what they hold. It works on the
// connection it is given (not owned), from the thread that owns it; every
// answer is false or -1 instead of an error.

#include <QtCore/QString>

namespace kronivo {
class Database;
}

class TDbsyncMonitor {
public:
    void SetConnection(kronivo::Database *connection) { m_connection = connection; }
    kronivo::Database *Connection() const { return m_connection; }

    // The connection is open and has the table VLM_UPDATELOG.
    bool HasUpdateLog() const;
    // Punches in HR_EMPTIMELOG; -1 without the replication tables.
    int GetLogCount() const;
    // Punches the replication has sent (VLM_KEYMAP); -1 without the tables.
    int GetSentCount() const;
    // Removes fingerprints whose employee is gone; false with *error set
    // when the database refused.
    bool DeleteOrphanFingerprints(QString *error) const;

private:
    kronivo::Database *m_connection = nullptr;
};
