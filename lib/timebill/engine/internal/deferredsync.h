#pragma once
// A long run of commits on SQLite without waiting for the disk at each:
// neither a sync of the write-ahead log at every commit nor a checkpoint
// whenever the log has grown by a few megabytes. The commit that ends the
// run syncs the log, which makes every commit before it durable too (they
// sit before it in the same file), and checkpoints it once. A crash of the
// machine in between keeps the commits up to some point, each whole or not
// at all: as if the run had stopped there. PostgreSQL, and a connection
// not in WAL mode, are left as they are.

#include "dataset/connection/database.h"

namespace kronivo::engine {

class DeferredSync {
public:
    explicit DeferredSync(Database &db);
    ~DeferredSync() { restore(); }
    DeferredSync(const DeferredSync &) = delete;
    DeferredSync &operator=(const DeferredSync &) = delete;

    // The connection's own settings again, before the commit that ends the
    // run (outside a transaction).
    void restore();

private:
    Database &m_db;
    // The connection's settings, -1 when left alone.
    int m_synchronous = -1;
    int m_checkpointPages = -1;
};

} // namespace kronivo::engine
