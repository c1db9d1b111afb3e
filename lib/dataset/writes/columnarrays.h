#pragma once
// Rows of one shape written to PostgreSQL by one statement: the values of
// each column travel as one bound array, and unnest() turns the arrays back
// into rows on the server.
//
//   ColumnArrays rows({table.column("EMPID"), table.column("WorkDate")});
//   rows.append(0, 7);  rows.append(1, toSqlValue(day, ColumnType::DateTime, SqlDialect::PostgreSQL));
//   rows.endRow();
//   QSqlQuery q(db);  q.prepare(rows.insertSql(table.name));
//   rows.bindTo(q);  q.exec();
//
// Each row costs a few characters of a bound parameter instead of a round
// trip; no value is ever written into the statement's text. Binary columns
// have no place here (suits() says so); their rows go one by one.

#include "dataset/schema/schemacatalogue.h"

#include <QtCore/QStringList>
#include <QtCore/QVariant>
#include <QtCore/QVector>

class QSqlQuery;

namespace kronivo {

class ColumnArrays {
public:
    explicit ColumnArrays(QVector<const ColumnDef *> columns);

    // Whether every column can travel in an array (no binary column).
    static bool suits(const QVector<const ColumnDef *> &columns);

    // The value of a column of the current row, as it would be bound to a
    // single "?" of that column (toSqlValue's result: numbers, text, times
    // as storage text; a null QVariant for NULL). Every column of a row is
    // given, in column order, then endRow().
    void append(qsizetype column, const QVariant &bound);
    void endRow() { ++m_rows; }
    // A whole row of values in the suite's form, converted by column type.
    void appendRow(const QVariantList &values);

    int rowCount() const { return m_rows; }
    qsizetype columnCount() const { return m_columns.size(); }

    // Binds one array per column to the query, from bind position `first`,
    // and starts an empty set.
    void bindTo(QSqlQuery &query, int first = 0);
    // The same arrays as values, one a column, for a statement the caller
    // binds itself; starts an empty set too.
    QVariantList takeValues();
    void clear();

    // "unnest(CAST(? AS INTEGER[]), CAST(? AS TIMESTAMP(3)[]), ...)".
    QString unnestSql() const;
    // The columns' names, comma-separated.
    QString names() const;

    // INSERT INTO table (columns) SELECT * FROM unnest(...).
    QString insertSql(const QString &table) const;
    // The same, giving each row the next key of the table's generated
    // column and answering the keys as rows, in the order the rows were
    // appended. The two values bound before the arrays (positions 0 and 1)
    // are keyBindings(table, key).
    QString insertReturningKeysSql(const QString &table, const QString &key) const;
    static QVariantList keyBindings(const QString &table, const QString &key);
    // UPDATE table SET (the columns after the first `keys`) FROM the rows,
    // matched on the first `keys` columns.
    QString updateSql(const QString &table, int keys) const;
    // updateSql matched on the first column, a key, with the keys once more
    // as a list the key index is searched by (bound after the arrays: the
    // first array again). Matched against the unnested rows alone, the
    // first plans of a connection (made for the values at hand) read the
    // whole table, or its whole key index, to join a batch's few thousand
    // rows. The rows are best given in key order: the server then visits
    // the table's pages one after another and the new row versions enter
    // the indexes in order.
    QString updateByKeySql(const QString &table) const;
    // DELETE FROM table the rows whose (all) columns match.
    QString deleteSql(const QString &table) const;

    // The writes of rows only while they hold what was read, each answering
    // the keys (the first `keys` columns) of the rows it met, so that the
    // caller tells which row another user changed meanwhile.
    // UPDATE: the `sets` columns after the keys are the new values, the
    // columns after those the values as read of the same columns, in order
    // (named apart, as asReadName gives).
    QString updateAsReadSql(const QString &table, int keys, int sets) const;
    // DELETE: the columns after the keys hold the values as read.
    QString deleteAsReadSql(const QString &table, int keys) const;
    static QString asReadName(const QString &column);

private:
    QVector<const ColumnDef *> m_columns;
    QVector<QString> m_arrays;
    int m_rows = 0;
};

} // namespace kronivo
