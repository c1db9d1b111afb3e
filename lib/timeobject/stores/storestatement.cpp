/*
 * Helpers for building store statements: catalogue column lookups for set statements, and the
 * per-dialect expression that selects a time column.
 */
#include "timeobject/stores/storestatement.h"

namespace kronivo {

QVector<const ColumnDef *> CatalogueColumns(const QString &table, const QStringList &names)
{
    const TableDef *def = mainSchema().table(table);
    QVector<const ColumnDef *> columns;
    for (const QString &name : names) {
        // An unknown table or column gives a null entry, and the debug assert names it as
        // table.column.
        columns << (def ? def->column(name) : nullptr);
        Q_ASSERT_X(columns.last(), "CatalogueColumns", qPrintable(table + u'.' + name));
    }
    return columns;
}

QString FastTimeColumn(SqlDialect dialect, const QString &name)
{
    if (dialect != SqlDialect::PostgreSQL)
        return QStringLiteral("CASE WHEN typeof(%1) = 'text' THEN CAST(%1 AS BLOB) ELSE %1 END").arg(name);
    return QStringLiteral("to_char(%1, 'YYYY-MM-DD HH24:MI:SS.MS')").arg(name);
}

} // namespace kronivo
