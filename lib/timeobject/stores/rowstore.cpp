/*
 * Reads and writes rows of tables named in the schema catalogue (mainSchema) without hand-written
 * column lists. Each read prepares one forward-only select per table, where text and order text,
 * kept in m_selects for the store's life. Each result row becomes a MemoryRow typed by the
 * catalogue. Writes bind values converted for the database's dialect. The as-read update and
 * delete add a condition per compared column, so exactly one row must match, else
 * ChangedMeanwhile. Each failure leaves its text in m_error. ReadLayout and LaidOutRow share one
 * column layout across rows read elsewhere.
 */
#include "timeobject/stores/rowstore.h"

#include "dataset/schema/sqlvalue.h"
#include "dataset/writes/asreadcondition.h"
#include "zu/objects/zufail.h"

#include <QtSql/QSqlError>

namespace kronivo {

namespace {

// The columns of a row read from table, named as given, each NULL (a
// generated key read-only): what readRow fills for every row of a read.
// Names the table lacks are left out.
std::vector<MemoryRow::Column> readColumns(const QString &table, const QStringList &names)
{
    // An unknown table gives an empty list.
    std::vector<MemoryRow::Column> columns;
    const TableDef *def = mainSchema().table(table);
    for (const QString &name : names)
        if (const ColumnDef *column = def ? def->column(name) : nullptr)
            columns.push_back(MemoryRow::Column{column->name, column->type, QVariant(), column->autoIncrement});
    return columns;
}

// first is the query column of the row's first value; the columns must follow the query's column
// order from there.
MemoryRow readRow(const QSqlQuery &query, int first, const std::vector<MemoryRow::Column> &columns)
{
    // A copy of the columns shares their names; only the values are new.
    std::vector<MemoryRow::Column> row = columns;
    for (size_t i = 0; i < row.size(); ++i)
        row[i].value = fromSqlValue(query.value(first + int(i)), row[i].type);
    return MemoryRow(std::move(row));
}

} // namespace

RowStore::RowStore(Database &db)
    : m_db(db)
{}

const TableDef *RowStore::tableDef(const QString &table)
{
    const TableDef *def = mainSchema().table(table);
    if (!def)
        m_error = QStringLiteral("Table %1 is not in the schema catalogue").arg(table);
    return def;
}

QVariant RowStore::bindValue(const QVariant &value, ColumnType type) const
{
    return toSqlValue(value, type, m_db.dialect());
}

RowStore::PreparedRead *RowStore::preparedRead(const QString &table, const QString &where, const QString &orderBy)
{
    // Found only for the exact same table, where and order texts; an equal condition spelled
    // differently prepares a second statement.
    auto prepared = m_selects.find(std::tie(table, where, orderBy));
    if (prepared != m_selects.end())
        return &prepared->second;
    const TableDef *def = tableDef(table);
    if (!def)
        return nullptr;
    QStringList names;
    for (const ColumnDef &column : def->columns)
        names << column.name;
    PreparedRead read{QSqlQuery(m_db.sql()), readColumns(table, names)};
    // Selects the catalogue's columns in catalogue order, so the query positions match
    // read.columns for readRow.
    QString statement = QStringLiteral("select %1 from %2").arg(names.join(QStringLiteral(", ")), def->name);
    if (!where.isEmpty())
        statement += QStringLiteral(" where ") + where;
    if (!orderBy.isEmpty())
        statement += QStringLiteral(" order by ") + orderBy;
    // A forward-only query lets the driver skip keeping rows for moving back.
    read.query.setForwardOnly(true);
    if (!prepareQuery(read.query, statement, &m_error))
        return nullptr;
    return &m_selects.emplace(std::make_tuple(table, where, orderBy), std::move(read)).first->second;
}

bool RowStore::select(const QString &table, const QString &where, const QVariantList &values, const QString &orderBy,
                      MemoryRows &rows)
{
    // Cleared first, so a failed select leaves rows empty.
    rows.clear();
    PreparedRead *read = preparedRead(table, where, orderBy);
    if (!read)
        return false;
    QSqlQuery &query = read->query;
    // Values are bound by position as given, not converted for the dialect; callers convert dates
    // themselves, as with bindDate.
    for (qsizetype i = 0; i < values.size(); ++i)
        query.bindValue(int(i), values[i]);
    if (!query.exec()) {
        m_error = sqlErrorText(query);
        return false;
    }
    while (query.next())
        rows.push_back(readRow(query, 0, read->columns));
    // Releases the result while keeping the statement prepared for the next call.
    query.finish();
    return true;
}

MemoryRow RowStore::blankRow(const QString &table) const
{
    MemoryRow row;
    // An unknown table gives a row with no columns.
    if (const TableDef *def = mainSchema().table(table))
        for (const ColumnDef &column : def->columns)
            row.set(column.name, column.type, QVariant(), column.autoIncrement);
    return row;
}

bool RowStore::insert(const QString &table, MemoryRow &row)
{
    const TableDef *def = tableDef(table);
    if (!def)
        return false;
    QStringList names, marks;
    QVariantList values;
    for (const ColumnDef &column : def->columns) {
        const int at = row.columnIndex(column.name);
        // Auto-increment columns and columns the row lacks are left out of the insert.
        if (column.autoIncrement || at < 0)
            continue;
        names << column.name;
        marks << QStringLiteral("?");
        values << bindValue(row.columnValue(at), column.type);
    }
    const ColumnDef *key = def->autoIncrementColumn();
    QString statement = QStringLiteral("insert into %1 (%2) values (%3)")
                            .arg(def->name, names.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
    // The new key comes back as a result row of the insert.
    if (key)
        statement += QStringLiteral(" returning ") + key->name;
    QSqlQuery query = m_db.query(statement, values);
    if (!query.isActive()) {
        m_error = m_db.errorString();
        return false;
    }
    QVariant newKey;
    // When no row comes back, row keeps its key value unchanged.
    const bool keyBack = key && query.next();
    if (keyBack)
        newKey = fromSqlValue(query.value(0), key->type);
    if (!stepToEnd(query, &m_error))
        return false; // not committed
    // A row without the key column gets it added and marked auto-increment.
    if (keyBack) {
        const int at = row.columnIndex(key->name);
        if (at >= 0)
            row.set(key->name, key->type, newKey);
        else
            row.set(key->name, key->type, newKey, true);
    }
    return true;
}

namespace {
bool valueDiffers(const QVariant &now, const QVariant &read)
{
    // NULL equals only NULL: NULL against 0 differs, NULL against NULL does not.
    if (now.isNull() || read.isNull())
        return now.isNull() != read.isNull();
    return now != read;
}
} // namespace

bool RowStore::keyConditions(const TableDef &def, const DataRow &read, const QStringList &keyColumns, QString &conditions,
                             QVariantList &values)
{
    // Every key column must be in the catalogue and in read, and must hold a value; otherwise no
    // statement runs.
    if (keyColumns.isEmpty()) {
        m_error = QStringLiteral("Update of %1 without its key").arg(def.name);
        return false;
    }
    for (const QString &name : keyColumns) {
        const ColumnDef *column = def.column(name);
        const int at = read.columnIndex(name);
        if (!column || at < 0 || read.columnValue(at).isNull()) {
            m_error = QStringLiteral("Update of %1 without its key").arg(def.name);
            return false;
        }
        // Keys {A, B} give "A = ? and B = ?" with their values bound in the same order.
        conditions += (conditions.isEmpty() ? QString() : QStringLiteral(" and ")) + column->name + QStringLiteral(" = ?");
        values << bindValue(read.columnValue(at), column->type);
    }
    return true;
}

RowStore::AsRead RowStore::runAsRead(const QString &statement, const QVariantList &values)
{
    QSqlQuery query = m_db.query(statement, values);
    if (!query.isActive()) {
        m_error = m_db.errorString();
        return AsRead::Failed;
    }
    // Any count but one counts as ChangedMeanwhile: zero means the row no longer holds the values
    // as read, or has gone.
    if (query.numRowsAffected() != 1) {
        m_error = QStringLiteral("Row cannot be located for updating. Some values may have been changed since it was last read.");
        return AsRead::ChangedMeanwhile;
    }
    return AsRead::Written;
}

RowStore::AsRead RowStore::updateAsRead(const QString &table, const DataRow &read, const DataRow &changed,
                                        const QStringList &keyColumns)
{
    const TableDef *def = tableDef(table);
    if (!def)
        return AsRead::Failed;
    QStringList sets;
    QVariantList values;
    QString conditions;
    QVariantList conditionValues;
    if (!keyConditions(*def, read, keyColumns, conditions, conditionValues))
        return AsRead::Failed;
    // Only columns present in changed that are neither auto-increment nor key are considered. A
    // column also in read is set only when it differs, and then guarded by its read value. A
    // column missing from read is always set, unguarded.
    for (const ColumnDef &column : def->columns) {
        const int now = changed.columnIndex(column.name);
        const int was = read.columnIndex(column.name);
        if (now < 0 || column.autoIncrement || keyColumns.contains(column.name, Qt::CaseInsensitive))
            continue;
        const QVariant before = was >= 0 ? read.columnValue(was) : QVariant();
        // With read {K=5, A=1, B=2}, changed {K=5, A=1, B=3} and key K, only B is set. The values
        // are [3, 5, 2]: the set, then the key, then B as read.
        if (was >= 0 && !valueDiffers(changed.columnValue(now), before))
            continue;
        sets << column.name + QStringLiteral(" = ?");
        values << bindValue(changed.columnValue(now), column.type);
        if (was >= 0)
            conditions += QStringLiteral(" and ")
                          + asReadCondition(column, m_db.dialect(), bindValue(before, column.type), conditionValues);
    }
    // The no-op set on the first key still reports how many rows the conditions matched.
    if (sets.isEmpty()) {
        // Nothing of this row changed here; it must still be there, or the
        // save would report stored a row another user deleted.
        return runAsRead(QStringLiteral("update %1 set %2 = %2 where %3").arg(def->name, keyColumns.first(), conditions),
                         conditionValues);
    }
    return runAsRead(QStringLiteral("update %1 set %2 where %3").arg(def->name, sets.join(QStringLiteral(", ")), conditions),
                     values + conditionValues);
}

RowStore::AsRead RowStore::removeAsRead(const QString &table, const DataRow &read, const QStringList &keyColumns)
{
    const TableDef *def = tableDef(table);
    if (!def)
        return AsRead::Failed;
    QString conditions;
    QVariantList values;
    if (!keyConditions(*def, read, keyColumns, conditions, values))
        return AsRead::Failed;
    // Every column read holds, other than the keys, is compared, so the caller chooses what to
    // compare by what it leaves in read.
    for (const ColumnDef &column : def->columns) {
        const int at = read.columnIndex(column.name);
        if (at >= 0 && !keyColumns.contains(column.name, Qt::CaseInsensitive))
            conditions += QStringLiteral(" and ")
                          + asReadCondition(column, m_db.dialect(), bindValue(read.columnValue(at), column.type), values);
    }
    return runAsRead(QStringLiteral("delete from %1 where %2").arg(def->name, conditions), values);
}

bool RowStore::remove(const QString &table, const QString &where, const QVariantList &values)
{
    const TableDef *def = tableDef(table);
    if (!def)
        return false;
    // The where text goes in as given, with its values bound. Success does not depend on how many
    // rows were deleted.
    QSqlQuery query = m_db.query(QStringLiteral("delete from %1 where %2").arg(def->name, where), values);
    if (!query.isActive()) {
        m_error = m_db.errorString();
        return false;
    }
    return true;
}

int RowStore::count(const QString &table, const QString &where, const QVariantList &values)
{
    const TableDef *def = tableDef(table);
    if (!def)
        return -1;
    QString statement = QStringLiteral("select count(*) from ") + def->name;
    if (!where.isEmpty())
        statement += QStringLiteral(" where ") + where;
    QSqlQuery query = m_db.query(statement, values);
    // A failure here takes the database's error text, not the query's own.
    if (!query.next()) {
        m_error = m_db.errorString();
        return -1;
    }
    return query.value(0).toInt();
}

// m_firstOfName maps each column to the first column equal to its name without regard to case;
// columns "In1" and "in1" both map to index 0.
ReadLayout::ReadLayout(const QString &table, const QStringList &names)
    : m_columns(readColumns(table, names))
{
    // A name that another column's equals but for case finds the first of
    // them, as the scan does.
    for (const MemoryRow::Column &column : m_columns)
        m_firstOfName.push_back(scan(column.name));
}

int ReadLayout::indexOf(const QString &name) const
{
    // Spelled as the catalogue spells it, as the model's readers ask: the
    // length and the last letter pass over nearly every other column (In1
    // and Out1, BreakTime1 to BreakTime6) before two names are compared.
    if (!name.isEmpty())
        for (size_t i = 0; i < m_columns.size(); ++i) {
            const QString &candidate = m_columns[i].name;
            // An exact match answers with the first column of that name without regard to case;
            // anything else falls to the scan, which trims and ignores case.
            if (candidate.size() == name.size() && candidate.back() == name.back() && candidate == name)
                return m_firstOfName[i];
        }
    return scan(name);
}

int ReadLayout::scan(const QString &name) const
{
    // Surrounding spaces are dropped before the comparison.
    const QString wanted = name.trimmed();
    for (size_t i = 0; i < m_columns.size(); ++i)
        if (m_columns[i].name.compare(wanted, Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}

// Keeps a pointer to the layout, so the layout must outlive the row; the values are read from
// query columns first onward, in layout order.
LaidOutRow::LaidOutRow(const ReadLayout &layout, const QSqlQuery &query, int first)
    : m_layout(&layout)
{
    m_values.reserve(size_t(layout.size()));
    for (int i = 0; i < layout.size(); ++i)
        m_values.push_back(fromSqlValue(query.value(first + i), layout.column(i).type));
}

bool DeleteRowsWhereEqual(const QSqlDatabase &connection, const QString &table, const QString &column, const QVariant &value,
                          QString *error)
{
    // Names come from the stores' constants; the value is bound.
    QSqlQuery query(connection);
    QString why;
    // The table and column names go into the text; a failure to prepare reports "table: reason".
    if (!prepareQuery(query, QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(table, column), &why))
        return zu::fail(error, QStringLiteral("%1: %2").arg(table, why));
    query.addBindValue(value);
    // Returns true even when no row matched; a failed execution reports "table: database error".
    return query.exec() || zu::fail(error, QStringLiteral("%1: %2").arg(table, sqlErrorText(query)));
}

} // namespace kronivo
