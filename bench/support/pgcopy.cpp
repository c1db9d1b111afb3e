/*
 * Streams rows into PostgreSQL with COPY FROM STDIN over the libpq connection behind a Qt
 * connection. The constructor takes the PGconn from the driver handle, begin() starts the COPY,
 * addRow() encodes each row in COPY's text format into a buffer that send() passes to libpq once
 * it reaches the threshold, and end() sends the rest, closes the copy and reads every result. Each
 * failure goes through fail(), which adds libpq's message when there is a connection.
 */
#include "pgcopy.h"

#include <QtSql/QSqlDriver>

#include <libpq-fe.h>

namespace kronivo::bench {

namespace {

// addRow() sends once the buffer reaches 1,048,576 bytes, so the buffer stays near one megabyte
// and libpq gets one call per megabyte.
constexpr qsizetype kSendBytes = 1 << 20;

// A field of COPY's text format: \N for NULL, backslash escapes for the
// characters that separate fields and rows.
void appendField(QByteArray &out, const QVariant &value)
{
    if (value.isNull()) {
        out += "\\N";
        return;
    }
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong: out += QByteArray::number(value.toLongLong()); return;
    // 17 significant digits give back the same double when the server parses the text.
    case QMetaType::Double: out += QByteArray::number(value.toDouble(), 'g', 17); return;
    default: break;
    }
    // Escaped byte by byte on the UTF-8 text: a value "a<tab>b" is written as a, backslash, t, b,
    // so only real separators split fields.
    for (const char c : value.toString().toUtf8()) {
        switch (c) {
        case '\\': out += "\\\\"; break;
        case '\t': out += "\\t"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        default: out += c;
        }
    }
}

} // namespace

PgCopy::PgCopy(const QSqlDatabase &db)
{
    // Without a driver the handle is invalid and m_conn stays null, so begin() answers "not a
    // PostgreSQL connection".
    const QVariant handle = db.driver() ? db.driver()->handle() : QVariant();
    // The driver registers PGconn* as a name for libpq's struct, which Qt 6
    // reports by the struct's own name.
    if (handle.isValid() && (qstrcmp(handle.typeName(), "PGconn*") == 0 || qstrcmp(handle.typeName(), "pg_conn*") == 0))
        m_conn = *static_cast<PGconn *const *>(handle.constData());
}

bool PgCopy::fail(const QString &what)
{
    m_error = m_conn ? QStringLiteral("%1: %2").arg(what, QString::fromUtf8(PQerrorMessage(m_conn)).trimmed()) : what;
    return false;
}

bool PgCopy::begin(const QString &table, const QStringList &columns)
{
    if (!m_conn)
        return fail(QStringLiteral("not a PostgreSQL connection"));
    // Names come from the benchmark's own schema, never from input.
    const QByteArray statement =
        QStringLiteral("COPY %1 (%2) FROM STDIN").arg(table, columns.join(QStringLiteral(", "))).toUtf8();
    PGresult *result = PQexec(m_conn, statement.constData());
    const bool started = PQresultStatus(result) == PGRES_COPY_IN;
    PQclear(result);
    return started || fail(QString::fromUtf8(statement));
}

bool PgCopy::addRow(const QVariantList &values)
{
    for (qsizetype i = 0; i < values.size(); ++i) {
        if (i > 0)
            m_buffer += '\t';
        appendField(m_buffer, values[i]);
    }
    m_buffer += '\n';
    // The buffer is sent only once it is at or past kSendBytes; smaller rows just accumulate until
    // end().
    return m_buffer.size() < kSendBytes || send();
}

bool PgCopy::send()
{
    if (!m_buffer.isEmpty() && PQputCopyData(m_conn, m_buffer.constData(), int(m_buffer.size())) != 1)
        return fail(QStringLiteral("COPY data"));
    m_buffer.clear();
    return true;
}

bool PgCopy::end()
{
    if (!send())
        return false;
    if (PQputCopyEnd(m_conn, nullptr) != 1)
        return fail(QStringLiteral("COPY end"));
    bool ok = true;
    // After PQputCopyEnd every pending result must be read until null; any status other than
    // COMMAND_OK makes end() false, keeping the last such message.
    while (PGresult *result = PQgetResult(m_conn)) {
        if (PQresultStatus(result) != PGRES_COMMAND_OK) {
            m_error = QString::fromUtf8(PQresultErrorMessage(result)).trimmed();
            ok = false;
        }
        PQclear(result);
    }
    return ok;
}

} // namespace kronivo::bench
