#pragma once
// The terminal's local punch cache: the punches the main database could not
// take, kept in HR_EMPTIMELOGCACHE of a database of its own until the upload
// hands them over.
//   TVLMTimeLogCacheRecord     a cached punch with what its upload needs;
//   TdmGatelogLocalCacheConns  the cache database: DB.ini [General]
//                              LocalConnString, else a file of its own in
//                              the data folder (a terminal always has
//                              somewhere to keep a punch); it also keeps
//                              the copy of the enrolled fingers
//                              (enrolledcopy.h), and its files are 0600;
//   TdmKRVLocalCache           appending, reading a range of pending rows,
//                              marking a row uploaded.
// The cache is written with full synchronisation: a punch appended is on
// disk before it is reported cached, whatever happens to the power next; an
// append whose commit fails (a full disk) is a failure. Like the rest of the
// punch road it lives on the user-interface thread, so it waits for another
// writer of the cache no longer than kWaitMs: a touch is answered within a
// second even then, and a punch the cache could not take in time is
// reported as not stored.

#include "dataset/connection/database.h"
#include "timeobject/attendance/timelogrecord.h"

#include <QtCore/QVector>

#include <memory>
#include <vector>

class TVLMInitConfig;

class TVLMTimeLogCacheRecord : public TVLMTimeLogRecord {
public:
    bool ProcessToTimebill = false;
    int DupTime = 0;
    bool ProcessedToMaster = true; // what a NULL or missing column reads as
};

class TdmGatelogLocalCacheConns {
public:
    // How long a statement on the cache waits for another connection's
    // write lock (after the main database's TGatelogDataStorage::kServerWaitMs).
    static constexpr int kWaitMs = 400;

    // "Provider=SQLite;Data Source=<data folder>/kronivo-cache.sqlite".
    static QString DefaultConnString();
    // The string the cache opens: DB.ini's LocalConnString (a relative
    // SQLite file resolved against DB.ini's folder), else the default.
    static QString ConnStringOf(const TVLMInitConfig &ini);

    explicit TdmGatelogLocalCacheConns(QString connString);
    // Opens the database (an SQLite file is created) and brings its schema
    // up to date; false with error set otherwise.
    bool Connect(QString *error = nullptr);
    bool Connected() const { return m_db.isOpen(); }
    kronivo::Database &connMain() { return m_db; }
    const QString &ConnectionString() const { return m_connString; }

private:
    void keepPrivate();

    QString m_connString;
    kronivo::Database m_db;
};

class TdmKRVLocalCache {
public:
    // The connection is not owned; nil: every call fails.
    void SetConnection(kronivo::Database *db) { m_db = db; }
    kronivo::Database *Connection() const { return m_db; }

    // The record as a new pending row; false (with the database's words)
    // when it could not be written.
    bool AppendRecord(const TVLMTimeLogCacheRecord &record, QString *error = nullptr);
    // The ids of the pending rows, oldest first.
    bool PendingIds(QVector<int> &ids, QString *error = nullptr);
    // The pending rows with first <= id <= last into Records, oldest first.
    bool LoadRange(int first, int last, QString *error = nullptr);
    int RecordCount() const { return int(m_records.size()); }
    TVLMTimeLogCacheRecord &GetRecord(int index) { return *m_records.at(size_t(index)); }
    // Writes the record's marks (ProcessedToMaster, StoredFlag, InOutFlag)
    // over its row; false when no row was written.
    bool UpdateRecord(const TVLMTimeLogCacheRecord &record, QString *error = nullptr);

private:
    bool fail(QString *error, const QString &text);

    kronivo::Database *m_db = nullptr;
    std::vector<std::unique_ptr<TVLMTimeLogCacheRecord>> m_records;
};
