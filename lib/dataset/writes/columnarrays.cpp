/*
 * Builds one PostgreSQL array literal per column, as text, while rows are appended. The first
 * value of a set opens each array with "{", later values add ",", and takeValues() closes them
 * with "}" and hands them back as bound values, starting an empty set. The SQL builders write
 * statements that cast and unnest those arrays back into rows, one "?" per column in column order,
 * so the arrays bind in that same order. m_rows counts only finished rows and decides the opening
 * brace. Each column of a row must therefore get its value before endRow().
 */
#include "dataset/writes/columnarrays.h"

#include "dataset/schema/ddl.h"
#include "dataset/schema/sqlvalue.h"
#include "dataset/writes/asreadcondition.h"

#include <QtSql/QSqlQuery>

#include <algorithm>

namespace kronivo {

namespace {

// An element of an array literal in double quotes, with " and \ escaped:
// braces, commas, blanks and the word NULL then stay plain text.
void appendQuoted(QString &array, const QString &text)
{
    array += u'"';
    // Most values hold neither character and are appended whole.
    if (!text.contains(u'"') && !text.contains(u'\\')) {
        array += text; // the common case, without a character-by-character copy
    } else {
        for (const QChar c : text) {
            // Each quote or backslash gets a backslash before it: a"b\c becomes "a\"b\\c".
            if (c == u'"' || c == u'\\')
                array += u'\\';
            array += c;
        }
    }
    array += u'"';
}

} // namespace

ColumnArrays::ColumnArrays(QVector<const ColumnDef *> columns)
    : m_columns(std::move(columns))
    , m_arrays(m_columns.size())
{
    // A null or binary column is caught here only in builds with assertions.
    Q_ASSERT(suits(m_columns));
}

bool ColumnArrays::suits(const QVector<const ColumnDef *> &columns)
{
    // A null definition counts as unsuitable, as a Blob column does.
    return std::none_of(columns.begin(), columns.end(), [](const ColumnDef *c) { return !c || c->type == ColumnType::Blob; });
}

void ColumnArrays::append(qsizetype column, const QVariant &bound)
{
    QString &array = m_arrays[column];
    // While the set has no finished row, each column's value is its array's first element. Rows 7,
    // 8 and NULL build "{7,8,NULL", later closed with "}".
    array += m_rows == 0 ? u'{' : u',';
    if (bound.isNull()) {
        // Bare NULL is the array's null element; a text value spelled NULL goes through
        // appendQuoted and stays text.
        array += QStringLiteral("NULL");
        return;
    }
    // Numbers as numbers; a value that is none goes as text, so that the
    // server refuses it as it would refuse it bound alone.
    bool ok = false;
    switch (m_columns[column]->type) {
    case ColumnType::Integer:
    case ColumnType::BigInt: {
        const qlonglong n = bound.toLongLong(&ok);
        if (ok) {
            array += QString::number(n);
            return;
        }
        break;
    }
    case ColumnType::Double: {
        const double n = bound.toDouble(&ok);
        if (ok) {
            // 17 significant digits are enough to read back exactly the same double.
            array += QString::number(n, 'g', 17);
            return;
        }
        break;
    }
    default: break;
    }
    // Text, times, and numbers that failed to convert all go quoted, so the server parses them by
    // the column's type.
    appendQuoted(array, bound.toString());
}

void ColumnArrays::appendRow(const QVariantList &values)
{
    Q_ASSERT(values.size() == m_columns.size());
    for (qsizetype i = 0; i < values.size(); ++i)
        append(i, toSqlValue(values[i], m_columns[i]->type, SqlDialect::PostgreSQL));
    endRow();
}

void ColumnArrays::bindTo(QSqlQuery &query, int first)
{
    const QVariantList values = takeValues();
    for (qsizetype i = 0; i < values.size(); ++i)
        query.bindValue(first + int(i), values[i]);
}

QVariantList ColumnArrays::takeValues()
{
    QVariantList values;
    for (QString &array : m_arrays) {
        // An untouched array (no rows in the set) becomes the empty array "{}".
        array += m_rows == 0 ? QStringLiteral("{}") : QStringLiteral("}");
        values << QVariant(std::move(array));
    }
    // Also resets m_rows, so the next append opens new arrays.
    clear();
    return values;
}

void ColumnArrays::clear()
{
    for (QString &array : m_arrays)
        array.clear();
    m_rows = 0;
}

QString ColumnArrays::unnestSql() const
{
    QStringList casts;
    for (const ColumnDef *column : m_columns) {
        // Text as TEXT[]: an explicit cast to VARCHAR(n) would cut a value
        // that is too long without a word, where storing it into the
        // column refuses it, as a single row bound alone is refused.
        const QString element = column->type == ColumnType::Text ? QStringLiteral("TEXT")
                                                                 : ddl::columnType(*column, SqlDialect::PostgreSQL);
        casts << QStringLiteral("CAST(? AS %1[])").arg(element);
    }
    return QStringLiteral("unnest(%1)").arg(casts.join(QStringLiteral(", ")));
}

QString ColumnArrays::names() const
{
    QStringList list;
    for (const ColumnDef *column : m_columns)
        list << column->name;
    return list.join(QStringLiteral(", "));
}

QString ColumnArrays::updateByKeySql(const QString &table) const
{
    // The extra "?" comes after every array and must be bound to the first array again.
    return updateSql(table, 1) + QStringLiteral(" AND %1.%2 = ANY(CAST(? AS INTEGER[]))").arg(table, m_columns.first()->name);
}

QString ColumnArrays::insertSql(const QString &table) const
{
    // unnest yields its columns in the casts' order, which is also the order names() lists.
    return QStringLiteral("INSERT INTO %1 (%2) SELECT * FROM %3").arg(table, names(), unnestSql());
}

QString ColumnArrays::insertReturningKeysSql(const QString &table, const QString &key) const
{
    // The keys are drawn with the rows' numbers in one materialised set, so
    // the answer pairs every key with its row whatever order the server
    // inserts them in.
    return QStringLiteral("WITH kronivo_rows AS MATERIALIZED (SELECT nextval((SELECT CAST(pg_get_serial_sequence(?, ?) AS "
                          "REGCLASS))) AS kronivo_key, u.* FROM %1 WITH ORDINALITY AS u(%2, kronivo_row)), "
                          "kronivo_insert AS (INSERT INTO %3 (%4, %2) SELECT kronivo_key, %2 FROM kronivo_rows) "
                          "SELECT kronivo_key FROM kronivo_rows ORDER BY kronivo_row")
        .arg(unnestSql(), names(), table, key);
}

QVariantList ColumnArrays::keyBindings(const QString &table, const QString &key)
{
    // pg_get_serial_sequence folds the table name but takes the column's literally.
    return {table, key.toLower()};
}

QString ColumnArrays::updateSql(const QString &table, int keys) const
{
    QStringList sets, matches;
    for (qsizetype i = 0; i < m_columns.size(); ++i) {
        const QString &name = m_columns[i]->name;
        // Columns EMPID, Name, Rate with keys = 1 give the match "T.EMPID = v.EMPID" and the sets
        // "Name = v.Name, Rate = v.Rate".
        if (i < keys)
            matches << QStringLiteral("%1.%2 = v.%2").arg(table, name);
        else
            sets << QStringLiteral("%1 = v.%1").arg(name);
    }
    // AS v(...) names the unnested columns after the table's, so both SET and WHERE can refer to
    // v.<column>.
    return QStringLiteral("UPDATE %1 SET %2 FROM %3 AS v(%4) WHERE %5")
        .arg(table, sets.join(QStringLiteral(", ")), unnestSql(), names(), matches.join(QStringLiteral(" AND ")));
}

QString ColumnArrays::deleteSql(const QString &table) const
{
    QStringList matches;
    for (const ColumnDef *column : m_columns)
        matches << QStringLiteral("%1.%2 = v.%2").arg(table, column->name);
    return QStringLiteral("DELETE FROM %1 USING %2 AS v(%3) WHERE %4")
        .arg(table, unnestSql(), names(), matches.join(QStringLiteral(" AND ")));
}

QString ColumnArrays::asReadName(const QString &column)
{
    // Name becomes kronivo_read_Name.
    return QStringLiteral("kronivo_read_") + column;
}

QString ColumnArrays::updateAsReadSql(const QString &table, int keys, int sets) const
{
    QStringList assignments, matches, returned;
    for (int i = 0; i < keys; ++i) {
        matches << QStringLiteral("%1.%2 = v.%2").arg(table, m_columns[i]->name);
        returned << QStringLiteral("%1.%2").arg(table, m_columns[i]->name);
    }
    // The as-read values are reached as v.<asReadName(name)>, so the columns after keys + sets
    // must carry those names in this set.
    for (int i = keys; i < keys + sets; ++i) {
        const QString &name = m_columns[i]->name;
        assignments << QStringLiteral("%1 = v.%1").arg(name);
        matches << asReadSetCondition(QStringLiteral("%1.%2").arg(table, name), QStringLiteral("v.") + asReadName(name));
    }
    // RETURNING answers only the rows actually met; a row whose stored values differ from those
    // read returns no key.
    return QStringLiteral("UPDATE %1 SET %2 FROM %3 AS v(%4) WHERE %5 RETURNING %6")
        .arg(table, assignments.join(QStringLiteral(", ")), unnestSql(), names(), matches.join(QStringLiteral(" AND ")),
             returned.join(QStringLiteral(", ")));
}

QString ColumnArrays::deleteAsReadSql(const QString &table, int keys) const
{
    QStringList matches, returned;
    // In a delete, the columns after the keys hold the read values under their own names, so each
    // column is compared to its like-named v column.
    for (qsizetype i = 0; i < m_columns.size(); ++i) {
        const QString stored = QStringLiteral("%1.%2").arg(table, m_columns[i]->name);
        if (i < keys) {
            matches << QStringLiteral("%1 = v.%2").arg(stored, m_columns[i]->name);
            returned << stored;
        } else {
            matches << asReadSetCondition(stored, QStringLiteral("v.") + m_columns[i]->name);
        }
    }
    return QStringLiteral("DELETE FROM %1 USING %2 AS v(%3) WHERE %4 RETURNING %5")
        .arg(table, unnestSql(), names(), matches.join(QStringLiteral(" AND ")), returned.join(QStringLiteral(", ")));
}

} // namespace kronivo
