#include "dataset/writes/transaction.h"

#include "dataset/connection/database.h"

#include <QtSql/QSqlError>
#include <QtSql/QSqlQuery>

namespace kronivo {

TransactionScope::TransactionScope(QSqlDatabase db)
    : m_db(std::move(db))
{
    // The driver would only warn on standard error about a connection that
    // closed (a server that went away).
    if (!m_db.isOpen()) {
        m_error = notOpenText();
        return;
    }
    if (dialectOf(m_db) == SqlDialect::SQLite) {
        // Take the write lock at once: a deferred transaction that reads and
        // then writes can fail with "database is locked" without waiting for
        // the busy timeout when another connection writes meanwhile.
        QSqlQuery q(m_db);
        m_active = execQuery(q, QStringLiteral("BEGIN IMMEDIATE"), &m_error);
    } else {
        m_active = m_db.transaction();
        if (!m_active)
            m_error = sqlErrorMessage(m_db.lastError());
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
    // An SQLite file that lost its name takes a commit with it, away from
    // the name everybody opens: such a commit would be reported done while
    // the database at that name never shows it.
    if (QString moved = movedFileError(m_db); !moved.isEmpty()) {
        m_error = std::move(moved);
        rollback();
        return false;
    }
    m_active = false;
    if (!m_db.isOpen()) {
        m_error = notOpenText(); // nothing of it was kept
        return false;
    }
    if (!m_db.commit()) {
        m_error = sqlErrorMessage(m_db.lastError());
        m_db.rollback();
        return false;
    }
    // Moved while committing: done, but not where anybody looks.
    m_error = movedFileError(m_db);
    return m_error.isEmpty();
}

void TransactionScope::rollback()
{
    if (!m_active)
        return;
    m_active = false;
    // A connection that closed took its transaction with it.
    if (m_db.isOpen())
        m_db.rollback();
}

} // namespace kronivo
