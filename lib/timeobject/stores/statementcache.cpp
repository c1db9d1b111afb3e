/*
 * Keeps one prepared QSqlQuery per statement text on one connection and reuses it. prepare() finds
 * or creates the query, ends its previous answer and sets whether it streams. run() executes it
 * unless it is the placeholder for a refused statement. execute, runSet and runUpdateByKey bind
 * their values and then go through prepare() and run(). Every failure writes the single m_error
 * text, so it holds whatever failed last.
 */
#include "timeobject/stores/statementcache.h"

#include "dataset/schema/sqlvalue.h"
#include "dataset/writes/columnarrays.h"

namespace kronivo {

StatementCache::StatementCache(Database &db)
    : m_db(db)
{}

bool StatementCache::writesSets() const
{
    return m_db.dialect() == SqlDialect::PostgreSQL;
}

QVariant StatementCache::bindTime(engine::Ms time) const
{
    // kNoTime binds as NULL, and readTime() turns NULL back into kNoTime, so an absent time
    // survives the trip through the table.
    if (time == engine::kNoTime)
        return QVariant();
    return toSqlValue(engine::fromMs(time), ColumnType::DateTime, m_db.dialect());
}

engine::Ms StatementCache::readTime(const QVariant &value) const
{
    const QVariant v = fromSqlValue(value, ColumnType::DateTime);
    return v.isNull() ? engine::kNoTime : engine::toMs(v.toDouble());
}

QVariant StatementCache::keyArray(const std::vector<int> &keys)
{
    QStringList numbers;
    for (int key : keys)
        numbers << QString::number(key);
    // For example, keys {3, 17} give the text "{3,17}", an array literal the statement casts to
    // INTEGER[]; an empty vector gives "{}".
    return QStringLiteral("{%1}").arg(numbers.join(u','));
}

bool StatementCache::fail(const QSqlQuery &query)
{
    m_error = sqlErrorText(query);
    return false;
}

bool StatementCache::fail(const QString &text)
{
    m_error = text;
    return false;
}

QSqlQuery &StatementCache::prepare(const QString &statement, Answer answer)
{
    // SQLite reads row by row from the file whatever is asked: a query that
    // may go back would only keep a copy of every row.
    const bool streamed = answer == Answer::Streamed || m_db.dialect() != SqlDialect::PostgreSQL;
    auto it = m_prepared.find(statement);
    if (it == m_prepared.end()) {
        QSqlQuery q(m_db.sql());
        q.setForwardOnly(streamed);
        if (!prepareQuery(q, statement, &m_error)) {
            // Kept for this call only: a failed statement is prepared afresh next time.
            m_failed = std::move(q);
            // The caller still gets a query it can bind into; run() recognises this one by its
            // address and returns false without executing, so the prepare error stays in m_error.
            return m_failed;
        }
        it = m_prepared.emplace(statement, std::move(q)).first;
    }
    // Ends any answer still held from the previous run before the statement is bound and run
    // again.
    it->second.finish();
    // A statement first prepared as Whole and later asked for Streamed, or the reverse, is
    // switched here rather than prepared again.
    if (it->second.isForwardOnly() != streamed)
        it->second.setForwardOnly(streamed);
    return it->second;
}

bool StatementCache::run(QSqlQuery &query)
{
    // A statement that could not be prepared is not run: why stays said.
    return &query != &m_failed && (query.exec() || fail(query));
}

bool StatementCache::execute(const QString &statement, const QVariantList &values)
{
    QSqlQuery &q = prepare(statement);
    for (qsizetype i = 0; i < values.size(); ++i)
        q.bindValue(int(i), values[i]);
    if (!run(q))
        return false;
    q.finish();
    return true;
}

QSqlQuery *StatementCache::runSet(const QString &statement, ColumnArrays &rows, const QVariantList &leading)
{
    QSqlQuery &q = prepare(statement);
    for (qsizetype i = 0; i < leading.size(); ++i)
        q.bindValue(int(i), leading[i]);
    rows.bindTo(q, int(leading.size()));
    return run(q) ? &q : nullptr;
}

bool StatementCache::runUpdateByKey(const QString &statement, ColumnArrays &rows)
{
    QVariantList values = rows.takeValues();
    // The statement's last placeholder takes the first value again, so the first entry is appended
    // once more after all the others.
    values << values.first();
    return execute(statement, values);
}

void StatementCache::finishAll()
{
    // Finishing frees the connection from every open read; copyIn depends on this before it starts
    // COPY.
    for (auto &[statement, q] : m_prepared)
        q.finish();
}

} // namespace kronivo
