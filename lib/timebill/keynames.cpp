/*
 * Runs a query and returns column 0 as an int key with column 1 as its text, in row order.
 */
#include "timebill/keynames.h"

namespace kronivo {

QList<QPair<int, QString>> LoadKeyNames(Database &db, const QString &statement)
{
    QList<QPair<int, QString>> pairs;
    QSqlQuery q = db.query(statement);
    while (q.next())
        pairs << qMakePair(q.value(0).toInt(), q.value(1).toString());
    return pairs;
}

} // namespace kronivo
