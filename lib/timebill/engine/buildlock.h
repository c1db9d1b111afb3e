#pragma once
// Keeps two unattended builds of one database from running at once. On
// PostgreSQL it is an advisory lock of the connection's session, named
// after the schema; on SQLite a lock on the database file's identity. Either
// ends with the process that holds it, however that process ends, so a
// killed build never leaves a stale lock behind.

#include "dataset/connection/database.h"
#include "dataset/connection/sqlitefilehold.h"

class TimeBillBuildLock {
public:
    explicit TimeBillBuildLock(kronivo::Database &db)
        : m_db(db)
    {}
    ~TimeBillBuildLock() { Release(); }
    TimeBillBuildLock(const TimeBillBuildLock &) = delete;
    TimeBillBuildLock &operator=(const TimeBillBuildLock &) = delete;

    // False, with ErrorString, when another build holds the lock or it
    // cannot be taken; never waits.
    bool TryAcquire();
    void Release();
    bool IsHeld() const { return m_held; }
    QString ErrorString() const { return m_error; }

private:
    bool acquirePostgres();
    bool acquireFile();

    kronivo::Database &m_db;
    kronivo::sqlitefile::Identity m_file;
    bool m_fileLocked = false;
    bool m_held = false;
    QString m_error;
};
