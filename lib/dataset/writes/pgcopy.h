#pragma once
// COPY ... FROM STDIN over the client library's link of a Qt PostgreSQL
// connection, inside whatever transaction that connection has open: the
// fastest way PostgreSQL takes many rows, used by batch saves and by the
// benchmarks' baselines. COPY holds the link until end(), so nothing else
// may run on the connection in between.
//
//   pg::CopyIn copy(db.sql());
//   if (!copy.begin(QStringLiteral("HR_EMPTIMEBILL"), {QStringLiteral("EMPID"), QStringLiteral("WorkDate")}))
//       ... copy.errorString()
//   copy.addInteger(7);  copy.addText(u"2026-01-01 00:00:00.000");  copy.endRow();
//   if (!copy.end()) ... copy.errorString()
//
// Table and column names come from the schema, never from input; values
// travel as data in COPY's text format, escaped, never as statement text.

#include "dataset/rows/fieldtype.h"
#include "dataset/schema/schemacatalogue.h"

#include <QtCore/QByteArray>
#include <QtCore/QStringList>
#include <QtCore/QVariant>
#include <QtSql/QSqlDatabase>

struct pg_conn;

namespace kronivo::pg {

class CopyIn {
public:
    explicit CopyIn(const QSqlDatabase &db);
    // A copy begun and not ended is abandoned: the server refuses it, which
    // fails the transaction it ran in.
    ~CopyIn();
    CopyIn(const CopyIn &) = delete;
    CopyIn &operator=(const CopyIn &) = delete;

    bool begin(const QString &table, const QStringList &columns);

    // The fields of the current row, in column order, then endRow().
    void addNull();
    void addInteger(qint64 value);
    void addDouble(double value);
    void addText(QStringView text);
    // A value as it would be bound to a single "?" of a column of `column`
    // type (toSqlValue's result; a null QVariant for NULL). Numeric columns
    // get numbers; a value that is none travels as its text, so that the
    // server refuses it as it would refuse it bound alone.
    void addBound(const QVariant &bound, ColumnType column);
    // A dataset cell of a `type` field written into a `column` column: the
    // same value cellToBindValue binds, without its detours for the usual
    // cell forms.
    void addCell(const QVariant &cell, TFieldType type, ColumnType column);
    // Answers false when sending failed (see errorString()).
    bool endRow();

    // A whole row of bound values, each by its own type (numbers as
    // numbers, anything else as text).
    bool addRow(const QVariantList &values);

    // Ends the copy and answers whether the server took every row.
    bool end();
    QString errorString() const { return m_error; }

private:
    void separate();
    void addRaw(QByteArrayView text);
    bool send();
    bool fail(const QString &what);

    pg_conn *m_conn = nullptr;
    bool m_copying = false;
    bool m_rowStarted = false;
    QByteArray m_buffer;
    QString m_error;
};

} // namespace kronivo::pg
