/*
 * Gathers rows and writes them many to a statement. On PostgreSQL, when ColumnArrays::suits the
 * columns, rows collect as column arrays and go as one unnest insert of up to 5000 rows. Otherwise
 * their bound values collect flat in m_pending and go as a multi-row VALUES insert. A full batch
 * reuses m_full, prepared once. A shorter VALUES remainder at flush() is prepared afresh in
 * m_tail. Failures store their text in m_error and answer false.
 */
#include "dataset/writes/bulkinserter.h"

#include "dataset/schema/sqlvalue.h"

#include <algorithm>

namespace kronivo {

namespace {

// Rows a statement carries: column arrays cost a few characters a value;
// a VALUES list is bounded by the parameters a statement may have (SQLite
// allows 32766).
constexpr int kRowsPerArrayInsert = 5000;
constexpr int kRowsPerValuesInsert = 500;
// Kept below SQLite's limit of 32766 parameters, with room to spare.
constexpr int kMaxParametersPerInsert = 30000;

} // namespace

BulkInserter::BulkInserter(Database &db, const TableDef &table, const QStringList &columns)
    : m_db(db)
    , m_table(table.name)
    , m_columns(columns)
{
    QVector<const ColumnDef *> defs;
    for (const QString &name : columns) {
        const ColumnDef *column = table.column(name);
        Q_ASSERT_X(column, "BulkInserter", qPrintable(table.name + u'.' + name));
        defs << column;
        // An unknown column falls back to Text when assertions are compiled out. Its null
        // definition also fails ColumnArrays::suits, so such an inserter takes the VALUES path.
        m_types << (column ? column->type : ColumnType::Text);
    }
    if (db.dialect() == SqlDialect::PostgreSQL && ColumnArrays::suits(defs)) {
        m_arrays.emplace(defs);
        m_rowsPerStatement = kRowsPerArrayInsert;
    } else {
        // Rows per VALUES statement: 4 columns give 30000/4 = 7500, capped at 500; 100 columns
        // give 300; never fewer than 1.
        m_rowsPerStatement = std::max(1,
                                      std::min(kRowsPerValuesInsert, kMaxParametersPerInsert / std::max(1, int(columns.size()))));
        m_pending.reserve(m_rowsPerStatement * columns.size());
    }
}

bool BulkInserter::insert(const QVariantList &values)
{
    Q_ASSERT(values.size() == m_columns.size());
    if (m_arrays) {
        m_arrays->appendRow(values);
        // Writes only once the set reaches m_rowsPerStatement rows; until then it answers true
        // without touching the database.
        return m_arrays->rowCount() < m_rowsPerStatement || flushArrays();
    }
    for (qsizetype i = 0; i < values.size(); ++i)
        m_pending << toSqlValue(values[i], m_types[i], m_db.dialect());
    // With 3 columns and 500 rows a statement, the flush comes when 1500 values are pending.
    return m_pending.size() < m_rowsPerStatement * m_columns.size() || flushValues();
}

bool BulkInserter::insertBound(const QVariantList &bound)
{
    Q_ASSERT(bound.size() == m_columns.size());
    if (m_arrays) {
        for (qsizetype i = 0; i < bound.size(); ++i)
            m_arrays->append(i, bound[i]);
        m_arrays->endRow();
        return m_arrays->rowCount() < m_rowsPerStatement || flushArrays();
    }
    m_pending.append(bound);
    return m_pending.size() < m_rowsPerStatement * m_columns.size() || flushValues();
}

bool BulkInserter::flush()
{
    return m_arrays ? flushArrays() : flushValues();
}

bool BulkInserter::flushArrays()
{
    if (m_arrays->rowCount() == 0)
        return true;
    if (!m_fullPrepared) {
        // The array insert has the same text whatever the row count, so the statement prepared
        // here also serves the partial final set at flush().
        m_full = QSqlQuery(m_db.sql());
        if (!prepareQuery(m_full, m_arrays->insertSql(m_table), &m_error))
            return false;
        m_fullPrepared = true;
    }
    m_arrays->bindTo(m_full);
    if (!m_full.exec()) {
        m_error = sqlErrorText(m_full);
        return false;
    }
    m_full.finish();
    return true;
}

bool BulkInserter::flushValues()
{
    const int rows = int(m_pending.size() / std::max<qsizetype>(1, m_columns.size()));
    if (rows == 0)
        return true;
    // Only a batch of exactly m_rowsPerStatement rows matches the prepared full statement; a
    // shorter remainder needs its own VALUES list.
    QSqlQuery &query = rows == m_rowsPerStatement ? m_full : m_tail;
    if (!prepareValues(query, rows))
        return false;
    for (qsizetype i = 0; i < m_pending.size(); ++i)
        query.bindValue(int(i), m_pending[i]);
    // Pending values are dropped before exec, so a failed statement leaves nothing to resend.
    m_pending.clear();
    if (!query.exec()) {
        m_error = sqlErrorText(query);
        return false;
    }
    query.finish();
    return true;
}

bool BulkInserter::prepareValues(QSqlQuery &query, int rows)
{
    // m_tail is always prepared anew, because its row count can differ from one call to the next.
    if (rows == m_rowsPerStatement && m_fullPrepared)
        return true;
    const QString marks = QStringLiteral("(") + QStringList(m_columns.size(), QStringLiteral("?")).join(u',') + u')';
    query = QSqlQuery(m_db.sql());
    if (!prepareQuery(query,
                      QStringLiteral("INSERT INTO %1 (%2) VALUES %3")
                          .arg(m_table, m_columns.join(QStringLiteral(", ")), QStringList(rows, marks).join(u',')),
                      &m_error))
        return false;
    if (rows == m_rowsPerStatement)
        m_fullPrepared = true;
    return true;
}

} // namespace kronivo
