/*
 * Keeps one prepared QSqlQuery per statement text for the connection last used. exec() and
 * execSet() fetch that query through prepared(), bind positional values from position 0, and hand
 * it to run(). When the database refuses, run() raises EDatabaseError whose text is the statement,
 * a carriage return, then the driver's reason.
 */
#include "dataset/writes/batchwriter.h"

#include "dataset/connection/database.h"
#include "dataset/rows/databaseerror.h"
#include "dataset/writes/columnarrays.h"

#include <QtSql/QSqlError>

namespace kronivo {

QSqlQuery &BatchWriter::prepared(const QSqlDatabase &db, const QString &sql)
{
    // A cached query belongs to the connection it was prepared on, so a new connection name drops
    // every cached statement before any lookup.
    if (db.connectionName() != m_connectionName) {
        m_prepared.clear();
        m_connectionName = db.connectionName();
    }
    auto it = m_prepared.find(sql);
    if (it == m_prepared.end()) {
        QSqlQuery query(db);
        query.setForwardOnly(true);
        if (!connectionOpen(query))
            throw EDatabaseError(QStringLiteral("%1\r%2").arg(sql, notOpenText()));
        if (!query.prepare(sql))
            throw EDatabaseError(QStringLiteral("%1\r%2").arg(sql, sqlErrorMessage(query.lastError())));
        it = m_prepared.insert(sql, query);
    }
    return *it;
}

QSqlQuery &BatchWriter::run(QSqlQuery &query, const QString &sql)
{
    if (!query.exec()) {
        const QString error = sqlErrorMessage(query.lastError());
        // Releases the failed query's state so the cached statement can be bound and run again
        // later.
        query.finish();
        throw EDatabaseError(QStringLiteral("%1\r%2").arg(sql, error));
    }
    return query;
}

QSqlQuery &BatchWriter::exec(const QSqlDatabase &db, const QString &sql, const QVariantList &values)
{
    QSqlQuery &query = prepared(db, sql);
    for (int i = 0; i < values.size(); ++i)
        query.bindValue(i, values[i]);
    return run(query, sql);
}

QSqlQuery &BatchWriter::execSet(const QSqlDatabase &db, const QString &sql, const QVariantList &leading, ColumnArrays &rows)
{
    QSqlQuery &query = prepared(db, sql);
    for (int i = 0; i < leading.size(); ++i)
        query.bindValue(i, leading[i]);
    // The leading values take positions 0 to n-1 and the column arrays follow from n; bindTo
    // leaves `rows` empty for the next set.
    rows.bindTo(query, int(leading.size()));
    return run(query, sql);
}

} // namespace kronivo
