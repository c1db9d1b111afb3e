/*
 * Keeps one prepared, forward-only query per SQL text and rebinds positional values on each call.
 * The cache is dropped whenever a connection with another name is passed.
 */
#include "dataset/batchwriter.h"

#include "dataset/databaseerror.h"

#include <QtSql/QSqlError>

namespace kronivo {

QSqlQuery &BatchWriter::exec(const QSqlDatabase &db, const QString &sql, const QVariantList &values)
{
    if (db.connectionName() != m_connectionName) {
        m_prepared.clear();
        m_connectionName = db.connectionName();
    }
    auto it = m_prepared.find(sql);
    if (it == m_prepared.end()) {
        QSqlQuery query(db);
        query.setForwardOnly(true);
        if (!query.prepare(sql))
            throw EDatabaseError(QStringLiteral("%1\r%2").arg(sql, query.lastError().text()));
        it = m_prepared.insert(sql, query);
    }
    QSqlQuery &query = *it;
    for (int i = 0; i < values.size(); ++i)
        query.bindValue(i, values[i]);
    if (!query.exec()) {
        const QString error = query.lastError().text();
        // Finishing the failed query before throwing leaves the cached query ready for its next
        // binding.
        query.finish();
        throw EDatabaseError(QStringLiteral("%1\r%2").arg(sql, error));
    }
    return query;
}

} // namespace kronivo
