#include "dataset/writes/savetransaction.h"

#include "dataset/connection/database.h"
#include "dataset/rows/databaseerror.h"

#include <QtCore/QHash>
#include <QtSql/QSqlError>
#include <algorithm>
#include <vector>

namespace kronivo {

namespace {

struct OpenTransaction {
    std::vector<std::pair<const void *, std::function<void(bool)>>> participants;
};

// Keyed by connection name; the suite's database work runs on one thread.
QHash<QString, OpenTransaction> &openTransactions()
{
    static QHash<QString, OpenTransaction> map;
    return map;
}

} // namespace

SaveTransaction::SaveTransaction(const QSqlDatabase &db)
    : m_db(db)
    , m_busy(db)
{
    if (openTransactions().contains(db.connectionName()))
        return; // joins the outer save
    // The driver would only warn on standard error about a connection that
    // closed (a server that went away).
    if (!m_db.isOpen())
        throw EDatabaseError(notOpenText());
    if (!m_db.transaction())
        throw EDatabaseError(sqlErrorMessage(m_db.lastError())); // "Unable to begin transaction: why"
    m_owner = true;
    openTransactions().insert(db.connectionName(), {});
}

SaveTransaction::~SaveTransaction()
{
    if (m_owner && !m_done) {
        if (m_db.isOpen()) // a connection that closed took its transaction with it
            m_db.rollback();
        finish(false);
    }
}

void SaveTransaction::commit()
{
    if (!m_owner || m_done)
        return;
    // As TransactionScope::commit: a save never goes with a moved file.
    if (const QString moved = movedFileError(m_db); !moved.isEmpty()) {
        m_db.rollback();
        finish(false);
        throw EDatabaseError(moved);
    }
    if (!m_db.isOpen()) {
        finish(false); // nothing of it was kept
        throw EDatabaseError(notOpenText());
    }
    if (!m_db.commit()) {
        const QString error = sqlErrorMessage(m_db.lastError()); // "Unable to commit transaction: why"
        m_db.rollback();
        finish(false);
        throw EDatabaseError(error);
    }
    finish(true);
}

void SaveTransaction::finish(bool committed)
{
    m_done = true;
    const OpenTransaction open = openTransactions().take(m_db.connectionName());
    for (const auto &participant : open.participants)
        participant.second(committed);
}

bool SaveTransaction::onFinish(const QSqlDatabase &db, const void *key, std::function<void(bool)> settle)
{
    auto it = openTransactions().find(db.connectionName());
    if (it == openTransactions().end())
        return false;
    for (const auto &participant : it->participants)
        if (participant.first == key)
            return true;
    it->participants.emplace_back(key, std::move(settle));
    return true;
}

void SaveTransaction::withdraw(const void *key)
{
    for (OpenTransaction &open : openTransactions()) {
        auto &list = open.participants;
        list.erase(std::remove_if(list.begin(), list.end(), [key](const auto &p) { return p.first == key; }), list.end());
    }
}

bool SaveTransaction::isActive(const QSqlDatabase &db)
{
    return openTransactions().contains(db.connectionName());
}

} // namespace kronivo
