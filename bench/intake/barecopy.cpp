/*
 * Copies each listed table's rows from source to destination as they are read, converting nothing,
 * inside one destination transaction, and counts them. For each table present in both databases,
 * it takes the source's column names and prepares one INSERT that names them with positional
 * marks. It then selects the same columns in the same order and binds each row's values by
 * position. A failed prepare, select, insert or commit ends the call with -1 and the error text.
 */
#include "barecopy.h"

#include "dataset/writes/transaction.h"
#include "intake/tablecopy.h"

#include <QtSql/QSqlQuery>
#include <QtSql/QSqlRecord>

namespace kronivo::bench {

qint64 bareCopy(Database &source, Database &destination, const QStringList &tables, QString *error)
{
    // The page cache the import gives itself: the ratio is to show the
    // import's own work, not a cache the bare copy lacks.
    if (destination.dialect() == SqlDialect::SQLite)
        destination.exec(QStringLiteral("PRAGMA cache_size = -%1").arg(intake::kSqliteImportCacheKiB));
    // Every insert below runs in this one transaction, so the rows are committed together at the
    // end.
    TransactionScope transaction(destination.sql());
    if (!transaction.isActive()) {
        *error = transaction.errorString();
        return -1;
    }
    const QStringList destinationTables = destination.tableNames();
    qint64 copied = 0;
    for (const QString &table : tables) {
        // A table missing from the source, or from the destination (names compared without regard
        // to case), is skipped and adds nothing to the count.
        if (!source.tableExists(table) || !destinationTables.contains(table, Qt::CaseInsensitive))
            continue;
        const QSqlRecord columns = source.sql().record(table);
        QStringList names;
        QStringList marks;
        for (int i = 0; i < columns.count(); ++i) {
            names << columns.fieldName(i);
            marks << QStringLiteral("?");
        }
        QSqlQuery insert(destination.sql());
        if (!insert.prepare(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                .arg(table, names.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))))) {
            *error = sqlErrorText(insert);
            return -1;
        }
        QSqlQuery rows(source.sql());
        // Forward-only lets the driver drop rows once they are read instead of keeping them for
        // moving back.
        rows.setForwardOnly(true);
        if (!rows.exec(QStringLiteral("SELECT %1 FROM %2").arg(names.join(QStringLiteral(", ")), table))) {
            *error = sqlErrorText(rows);
            return -1;
        }
        while (rows.next()) {
            // The SELECT lists the columns in the order of names, so value i fills mark i.
            for (int i = 0; i < names.size(); ++i)
                insert.bindValue(i, rows.value(i));
            if (!insert.exec()) {
                *error = sqlErrorText(insert);
                return -1;
            }
            ++copied;
        }
    }
    if (!transaction.commit()) {
        *error = transaction.errorString();
        return -1;
    }
    return copied;
}

} // namespace kronivo::bench
