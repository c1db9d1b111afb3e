#pragma once
// Runs the statements of a batch apply. Each statement shape is prepared
// once and reused with new values, so a batch of thousands of inserts
// costs little more than the bare prepared statements.

#include <QtCore/QHash>
#include <QtCore/QVariant>
#include <QtSql/QSqlDatabase>
#include <QtSql/QSqlQuery>

namespace kronivo {

class BatchWriter {
public:
    void reset() { m_prepared.clear(); }
    // Runs `sql` (positional "?" placeholders) with `values`; raises
    // EDatabaseError naming the statement when the database refuses.
    QSqlQuery &exec(const QSqlDatabase &db, const QString &sql, const QVariantList &values);

private:
    QString m_connectionName;
    QHash<QString, QSqlQuery> m_prepared;
};

} // namespace kronivo
