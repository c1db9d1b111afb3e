#pragma once
// The prepared statements of one connection that the attendance stores
// write with and the engine's period reads share: each statement prepared
// once by its text (a build runs the same few statements for thousands of
// employees, and on PostgreSQL a statement prepared afresh costs two more
// round trips), run with the engine's values bound the way the dialect
// stores them. One error text for whoever failed last.

#include "dataset/connection/database.h"
#include "timeobject/records/enginerecords.h"

#include <QtSql/QSqlQuery>

#include <initializer_list>
#include <map>
#include <vector>

namespace kronivo {

class ColumnArrays;

class StatementCache {
public:
    explicit StatementCache(Database &db);

    Database &db() { return m_db; }
    QString errorString() const { return m_error; }
    // The text a failure leaves, for a caller that fills it itself.
    QString &error() { return m_error; }

    // PostgreSQL takes the rows of a save as sets, one statement a table
    // (a round trip per row is what costs there); SQLite, whose statements
    // cost no round trip, runs its prepared statements row by row.
    bool writesSets() const;
    // Time values bound the way the dialect stores them.
    QVariant bindTime(engine::Ms time) const;
    // Reads a time column as any statement selects it, FastTimeColumn's
    // storage text digit by digit.
    engine::Ms readTime(const QVariant &value) const;
    // An array of keys bound as one value ("= ANY(CAST(? AS INTEGER[]))").
    static QVariant keyArray(const std::vector<int> &keys);

    // How a read's answer arrives. Streamed: row by row (on PostgreSQL the
    // driver asks for single rows, and each comes with its own copy of the
    // column descriptions), for reads of many rows. Whole: in one answer,
    // for a read of a few rows of many columns (PostgreSQL only).
    enum class Answer { Streamed, Whole };

    // The statement prepared once, finished from its last run, set to
    // answer as asked. A statement the database refuses comes back
    // unprepared, its error kept.
    QSqlQuery &prepare(const QString &statement, Answer answer = Answer::Streamed);
    bool run(QSqlQuery &query);
    // Runs the statement with its values, bound in order.
    bool execute(const QString &statement, const QVariantList &values);
    // Runs a set statement: `leading` values first, then one array a
    // column; the query to read its answer from, or null.
    QSqlQuery *runSet(const QString &statement, ColumnArrays &rows, const QVariantList &leading = {});
    // Runs a statement of ColumnArrays::updateByKeySql with its rows.
    bool runUpdateByKey(const QString &statement, ColumnArrays &rows);
    // Ends every statement left open by a read, before a commit or a COPY.
    void finishAll();

    // The stores' reads: the statement prepared once, its values bound in
    // order, then row(query) for each row it answers.
    template <typename Row>
    bool select(const QString &statement, std::initializer_list<QVariant> values, Row &&row, Answer answer = Answer::Streamed);
    // The first row alone (*found: whether there was one), the statement
    // finished after it.
    template <typename Row>
    bool selectOne(const QString &statement, std::initializer_list<QVariant> values, bool *found, Row &&row);

    bool fail(const QSqlQuery &query);
    bool fail(const QString &text);

private:
    Database &m_db;
    // By statement text; a map keeps the queries in place as it grows, so
    // a reference from prepare() stays good while another is prepared.
    std::map<QString, QSqlQuery> m_prepared;
    QSqlQuery m_failed;
    QString m_error;
};

// A whole-number column; NULL reads as the fallback.
inline int intOf(const QVariant &value, int fallback = 0)
{
    return value.isNull() ? fallback : int(value.toLongLong());
}

template <typename Row>
bool StatementCache::select(const QString &statement, std::initializer_list<QVariant> values, Row &&row, Answer answer)
{
    QSqlQuery &q = prepare(statement, answer);
    for (const QVariant &value : values)
        q.addBindValue(value);
    if (!run(q))
        return false;
    while (q.next())
        row(q);
    // A whole answer is let go at once rather than at the statement's next run.
    if (answer == Answer::Whole)
        q.finish();
    return true;
}

template <typename Row>
bool StatementCache::selectOne(const QString &statement, std::initializer_list<QVariant> values, bool *found, Row &&row)
{
    QSqlQuery &q = prepare(statement);
    for (const QVariant &value : values)
        q.addBindValue(value);
    if (!run(q))
        return false;
    *found = q.next();
    if (*found)
        row(q);
    q.finish();
    return true;
}

} // namespace kronivo
