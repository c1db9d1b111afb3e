#pragma once
// A transaction that ends with its scope: committed when commit() was called
// and succeeded, rolled back otherwise (early return, failed step, exception).
// commit() refuses, rolling back, when the connection's SQLite file has been
// moved or removed meanwhile (Database::movedFileError), and answers false
// when that happened while it committed.
//
//   TransactionScope tx(db);
//   if (!tx.isActive()) return fail(tx.errorString());
//   ... writes ...
//   return tx.commit();

#include <QtSql/QSqlDatabase>

namespace kronivo {

class TransactionScope {
public:
    explicit TransactionScope(QSqlDatabase db);
    ~TransactionScope();
    TransactionScope(const TransactionScope &) = delete;
    TransactionScope &operator=(const TransactionScope &) = delete;

    bool isActive() const { return m_active; }
    bool commit();
    void rollback();
    QString errorString() const { return m_error; }

private:
    QSqlDatabase m_db;
    bool m_active = false;
    QString m_error;
};

} // namespace kronivo
