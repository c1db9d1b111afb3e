#include "dataset/writes/asreadcondition.h"

namespace kronivo {

QString asReadCondition(const ColumnDef &column, SqlDialect dialect, const QVariant &bound, QVariantList &values)
{
    if (bound.isNull())
        return column.name + QStringLiteral(" IS NULL");
    values << bound;
    // SQLite keeps date-times as text; julianday() reads any of its forms
    // to the millisecond, so the storage form alone never tells a change.
    if (column.type == ColumnType::DateTime && dialect == SqlDialect::SQLite)
        return QStringLiteral("julianday(%1)=julianday(?)").arg(column.name);
    return column.name + QStringLiteral("=?");
}

QString asReadSetCondition(const QString &stored, const QString &read)
{
    return QStringLiteral("%1 IS NOT DISTINCT FROM %2").arg(stored, read);
}

} // namespace kronivo
