/*
 * Runs a statement and reads the key and name from its first two columns, or, for a name lookup,
 * the first column of the first row.
 */
#include "timebill/stores/keynames.h"

#include "zu/objects/zufail.h"

namespace kronivo {

// The failure is discarded, so a refused statement looks like an empty list.
QList<QPair<int, QString>> LoadKeyNames(Database &db, const QString &statement)
{
    QList<QPair<int, QString>> pairs;
    LoadKeyNames(db, statement, pairs, nullptr);
    return pairs;
}

bool LoadKeyNames(Database &db, const QString &statement, QList<QPair<int, QString>> &pairs, QString *error)
{
    // Cleared before the query, so on failure pairs is empty rather than stale.
    pairs.clear();
    QSqlQuery q = db.query(statement);
    if (!q.isActive())
        return zu::fail(error, db.errorString());
    while (q.next())
        pairs << qMakePair(q.value(0).toInt(), q.value(1).toString());
    return true;
}

bool FindKeyByName(Database &db, const QString &statement, const QString &name, QVariant &key, QString *error)
{
    key = QVariant();
    QSqlQuery q = db.query(statement, {name});
    if (!q.isActive())
        return zu::fail(error, db.errorString());
    if (q.next())
        key = q.value(0);
    return true;
}

} // namespace kronivo
