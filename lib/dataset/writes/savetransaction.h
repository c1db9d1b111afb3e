#pragma once
// The transaction of one save. The first scope on a connection begins the
// transaction and owns it; scopes opened inside it (a detail saving while its
// master saves) join it. Datasets that wrote rows register how to settle
// their buffers, and learn once, at the outermost end, whether the database
// kept the work: a failing detail therefore leaves the master's buffer
// unsaved as well as the database untouched.

#include "dataset/connection/commandbusy.h"

#include <QtSql/QSqlDatabase>
#include <functional>

namespace kronivo {

class SaveTransaction {
public:
    explicit SaveTransaction(const QSqlDatabase &db);
    ~SaveTransaction(); // rolls back an owned transaction that was not committed
    SaveTransaction(const SaveTransaction &) = delete;
    SaveTransaction &operator=(const SaveTransaction &) = delete;

    bool owns() const { return m_owner; }
    // Commits an owned transaction (raises EDatabaseError when the database
    // refuses, after rolling back); a joined scope leaves it to the owner.
    void commit();

    // Registers `settle(committed)` for the outermost transaction on `db`,
    // once per key. Answers false when no transaction of ours is open.
    static bool onFinish(const QSqlDatabase &db, const void *key, std::function<void(bool)> settle);
    static bool isActive(const QSqlDatabase &db);
    // Removes `key` from every open transaction: a participant destroyed
    // before the outer save ends must not be called back.
    static void withdraw(const void *key);

private:
    void finish(bool committed);

    QSqlDatabase m_db;
    CommandBusyScope m_busy; // the whole save is one wait
    bool m_owner = false;
    bool m_done = false;
};

} // namespace kronivo
