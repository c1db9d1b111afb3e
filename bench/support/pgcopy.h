#pragma once
// COPY ... FROM STDIN into PostgreSQL over the libpq link of a Qt
// connection, inside whatever transaction that connection has open: the
// fastest bulk write PostgreSQL offers, the baseline the benchmarks hold
// their set writes against. Every query of the connection must be finished
// first (COPY takes the link to itself until end()).
//
//   PgCopy copy(db.sql());
//   if (!copy.begin("HR_EMPTIMEBILL", {"EMPID", "WorkDate"})) ...
//   copy.addRow({7, "2025-01-01 00:00:00.000"});
//   if (!copy.end()) ... copy.errorString()

#include <QtCore/QByteArray>
#include <QtCore/QStringList>
#include <QtCore/QVariant>
#include <QtSql/QSqlDatabase>

struct pg_conn;

namespace kronivo::bench {

class PgCopy {
public:
    explicit PgCopy(const QSqlDatabase &db);

    bool begin(const QString &table, const QStringList &columns);
    // Values as they would be bound (numbers, text, times as storage text,
    // a null QVariant for NULL).
    bool addRow(const QVariantList &values);
    bool end();
    QString errorString() const { return m_error; }

private:
    bool send();
    bool fail(const QString &what);

    pg_conn *m_conn = nullptr;
    QByteArray m_buffer;
    QString m_error;
};

} // namespace kronivo::bench
