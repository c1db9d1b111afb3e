#pragma once
// The wait cursor around the commands of the main connection: each statement
// run on it keeps the user waiting, so the connection module's busy cursor
// shows for as long as one runs (and a burst shows it once). Commands of
// other connections, and of other threads, leave the cursor alone.

#include "dataset/connection/dbconnsbusy.h"

#include <QtSql/QSqlDatabase>

namespace kronivo {

// The busy cursor of the commands on the named connection; a null cursor
// (or another name later) ends that.
void SetCommandBusyCursor(const QString &connectionName, BusyCursor *busy);
// Ends it only when the connection still has it.
void ClearCommandBusyCursor(const QString &connectionName);

// BeginBusy for the lifetime of one command on `db`, EndBusy after it.
class CommandBusyScope {
public:
    explicit CommandBusyScope(const QSqlDatabase &db);
    ~CommandBusyScope();
    CommandBusyScope(const CommandBusyScope &) = delete;
    CommandBusyScope &operator=(const CommandBusyScope &) = delete;

private:
    BusyCursor *m_busy = nullptr;
};

} // namespace kronivo
