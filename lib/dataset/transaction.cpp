#include "dataset/transaction.h"

#include "dataset/database.h"

#include <QtSql/QSqlError>
#include <QtSql/QSqlQuery>

namespace kronivo {

TransactionScope::TransactionScope(QSqlDatabase db)
    : m_db(std::move(db))
{
    if (dialectOf(m_db) == SqlDialect::SQLite) {
        // Take the write lock at once: a deferred transaction that reads and
        // then writes can fail with "database is locked" without waiting for
        // the busy timeout when another connection writes meanwhile.
        QSqlQuery q(m_db);
        m_active = q.exec(QStringLiteral("BEGIN IMMEDIATE"));
        if (!m_active)
            m_error = sqlErrorText(q);
    } else {
        m_active = m_db.transaction();
        if (!m_active)
            m_error = m_db.lastError().text();
    }
}

TransactionScope::~TransactionScope()
{
    rollback();
}

bool TransactionScope::commit()
{
    if (!m_active) {
        if (m_error.isEmpty())
            m_error = QStringLiteral("No transaction is active");
        return false;
    }
    m_active = false;
    if (!m_db.commit()) {
        m_error = m_db.lastError().text();
        m_db.rollback();
        return false;
    }
    return true;
}

void TransactionScope::rollback()
{
    if (!m_active)
        return;
    m_active = false;
    m_db.rollback();
}

} // namespace kronivo
