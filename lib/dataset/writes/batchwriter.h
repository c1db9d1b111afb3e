#pragma once
// Runs the statements of a batch apply. Each statement shape is prepared
// once and reused with new values, so a batch of thousands of inserts
// costs little more than the bare prepared statements; on PostgreSQL a run
// of rows of one shape goes as one statement over column arrays.

#include <QtCore/QHash>
#include <QtCore/QVariant>
#include <QtSql/QSqlDatabase>
#include <QtSql/QSqlQuery>

namespace kronivo {

class ColumnArrays;

class BatchWriter {
public:
    void reset() { m_prepared.clear(); }
    // Runs `sql` (positional "?" placeholders) with `values`; raises
    // EDatabaseError naming the statement when the database refuses.
    QSqlQuery &exec(const QSqlDatabase &db, const QString &sql, const QVariantList &values);
    // The same with `leading` values first and then the arrays of `rows`
    // (which start empty again).
    QSqlQuery &execSet(const QSqlDatabase &db, const QString &sql, const QVariantList &leading, ColumnArrays &rows);

private:
    QSqlQuery &prepared(const QSqlDatabase &db, const QString &sql);
    QSqlQuery &run(QSqlQuery &query, const QString &sql);

    QString m_connectionName;
    QHash<QString, QSqlQuery> m_prepared;
};

} // namespace kronivo
