/*
 * Runs a COPY FROM STDIN over the libpq link of a Qt connection. begin() starts the copy. The add
 * functions append the tab-separated fields of the current row to a byte buffer. endRow() ends the
 * row with a newline and sends the buffer once it reaches about 1 MiB. end() sends what is left,
 * closes the copy and reads every result the server returns. Failures set m_error and answer
 * false; the destructor closes a copy left under way with an error message.
 */
#include "dataset/writes/pgcopy.h"

#include "dataset/connection/pgconnection.h"
#include "dataset/rows/fieldvalue.h"
#include "dataset/schema/sqlvalue.h"
#include "zu/values/zudatetime.h"

#include <QtCore/QLocale>

#include <libpq-fe.h>

#include <cmath>

namespace kronivo::pg {

namespace {

// Rows are sent in pieces of about this size, so a large copy needs no
// more memory than one piece.
constexpr qsizetype kCopySendBytes = 1 << 20;

bool copiesAsInteger(const QVariant &value)
{
    // Only Int and LongLong variants are written directly as integers; any other form goes through
    // its text or a conversion.
    return value.typeId() == QMetaType::Int || value.typeId() == QMetaType::LongLong;
}

} // namespace

CopyIn::CopyIn(const QSqlDatabase &db)
    : m_conn(linkOf(db))
{}

CopyIn::~CopyIn()
{
    if (!m_copying)
        return;
    // Ending with an error message makes the server fail the copy. The results are then drained so
    // the link is ready for the next query.
    PQputCopyEnd(m_conn, "the rows were abandoned");
    while (PGresult *result = PQgetResult(m_conn))
        PQclear(result);
}

bool CopyIn::fail(const QString &what)
{
    // Adds libpq's latest message to the caller's label; without a link there is only the label.
    m_error = m_conn ? QStringLiteral("%1: %2").arg(what, QString::fromUtf8(PQerrorMessage(m_conn)).trimmed()) : what;
    return false;
}

bool CopyIn::begin(const QString &table, const QStringList &columns)
{
    if (!m_conn)
        return fail(QStringLiteral("not a PostgreSQL connection"));
    Q_ASSERT(!m_copying);
    const QByteArray statement =
        QStringLiteral("COPY %1 (%2) FROM STDIN").arg(table, columns.join(QStringLiteral(", "))).toUtf8();
    // PQexec first drops what is left of the connection's previous query.
    PGresult *result = PQexec(m_conn, statement.constData());
    // The copy counts as begun only when the server answers that it awaits data.
    m_copying = PQresultStatus(result) == PGRES_COPY_IN;
    PQclear(result);
    m_buffer.clear();
    m_rowStarted = false;
    return m_copying || fail(QString::fromUtf8(statement));
}

void CopyIn::separate()
{
    // A tab goes before each field of a row except the first.
    if (m_rowStarted)
        m_buffer += '\t';
    m_rowStarted = true;
}

void CopyIn::addRaw(QByteArrayView text)
{
    separate();
    m_buffer.append(text);
}

void CopyIn::addNull()
{
    // \N is the null marker in COPY's text format.
    addRaw("\\N");
}

void CopyIn::addInteger(qint64 value)
{
    addRaw(QByteArray::number(value));
}

void CopyIn::addDouble(double value)
{
    // The shortest text that reads back as exactly this double: the same
    // stored value as 17 digits, for far less work.
    addRaw(QByteArray::number(value, 'g', QLocale::FloatingPointShortest));
}

void CopyIn::addText(QStringView text)
{
    separate();
    // COPY's text format reserves the backslash and the characters that end
    // a field or a row; everything else goes as it is.
    const QByteArray utf8 = text.toUtf8();
    qsizetype plain = 0;
    for (qsizetype i = 0; i < utf8.size(); ++i) {
        const char c = utf8[i];
        // A tab inside a value becomes a backslash followed by t, so it cannot split the field.
        const char *escape = c == '\\' ? "\\\\" : c == '\t' ? "\\t" : c == '\n' ? "\\n" : c == '\r' ? "\\r" : nullptr;
        if (!escape)
            continue;
        // Copies the plain run before the escaped byte in one append, then the escape.
        m_buffer.append(utf8.constData() + plain, i - plain);
        m_buffer += escape;
        plain = i + 1;
    }
    m_buffer.append(utf8.constData() + plain, utf8.size() - plain);
}

void CopyIn::addBound(const QVariant &bound, ColumnType column)
{
    if (bound.isNull())
        return addNull();
    bool ok = false;
    if (column == ColumnType::Integer || column == ColumnType::BigInt) {
        const qlonglong n = bound.toLongLong(&ok);
        if (ok)
            return addInteger(n);
    } else if (column == ColumnType::Double) {
        const double n = bound.toDouble(&ok);
        if (ok)
            return addDouble(n);
    }
    addText(bound.toString());
}

void CopyIn::addCell(const QVariant &cell, TFieldType type, ColumnType column)
{
    if (cell.isNull())
        return addNull();
    const bool numeric = column == ColumnType::Integer || column == ColumnType::BigInt;
    switch (type) {
    case TFieldType::ftInteger:
    case TFieldType::ftLargeint:
        // Other integer forms, such as text, go through cellToBindValue below.
        if (numeric && copiesAsInteger(cell))
            return addInteger(cell.toLongLong());
        break;
    case TFieldType::ftBoolean:
        // A boolean in an integer column is stored as 1 or 0.
        if (numeric)
            return addInteger(cell.toBool() ? 1 : 0);
        break;
    case TFieldType::ftFloat:
        if (column == ColumnType::Double && cell.typeId() == QMetaType::Double) {
            // A number that is none is stored as NULL, as toSqlValue binds it.
            const double n = cell.toDouble();
            return std::isfinite(n) ? addDouble(n) : addNull();
        }
        break;
    case TFieldType::ftDateTime:
        // Only a finite double in a date-time column goes straight to storage text here; anything
        // else takes the general path.
        if (column == ColumnType::DateTime && cell.typeId() == QMetaType::Double && std::isfinite(cell.toDouble()))
            return addRaw(zu::toStorageText(zu::snapToMillisecond(cell.toDouble())).toLatin1());
        break;
    case TFieldType::ftString:
        if (column == ColumnType::Text && cell.typeId() == QMetaType::QString)
            return addText(cell.toString());
        break;
    default: break;
    }
    // Each case not handled above takes the same conversion a single bound parameter would.
    addBound(cellToBindValue(cell, type, SqlDialect::PostgreSQL), column);
}

bool CopyIn::endRow()
{
    m_buffer += '\n';
    m_rowStarted = false;
    // Rows build up until the buffer holds 1 << 20 = 1048576 bytes, then go in one piece.
    return m_buffer.size() < kCopySendBytes || send();
}

bool CopyIn::addRow(const QVariantList &values)
{
    for (const QVariant &value : values) {
        // Chooses each field's form by the variant's own type, not by any column type.
        if (value.isNull())
            addNull();
        else if (copiesAsInteger(value))
            addInteger(value.toLongLong());
        else if (value.typeId() == QMetaType::Double)
            addDouble(value.toDouble());
        else
            addText(value.toString());
    }
    return endRow();
}

bool CopyIn::send()
{
    // An empty buffer sends nothing and still succeeds.
    if (!m_buffer.isEmpty() && PQputCopyData(m_conn, m_buffer.constData(), int(m_buffer.size())) != 1)
        return fail(QStringLiteral("COPY data"));
    m_buffer.clear();
    return true;
}

bool CopyIn::end()
{
    if (!m_copying)
        return fail(QStringLiteral("no COPY under way"));
    const bool sent = send();
    // Cleared before the copy is closed, so the destructor never closes it a second time, even
    // when this fails.
    m_copying = false;
    // After a failed send, the error message makes the server abort the copy instead of committing
    // part of it.
    if (PQputCopyEnd(m_conn, sent ? nullptr : "the rows could not be sent") != 1)
        return fail(QStringLiteral("COPY end"));
    bool ok = sent;
    // Every result is read and freed; any result that is not a command success fails the copy and
    // keeps its message.
    while (PGresult *result = PQgetResult(m_conn)) {
        if (PQresultStatus(result) != PGRES_COMMAND_OK) {
            m_error = QString::fromUtf8(PQresultErrorMessage(result)).trimmed();
            ok = false;
        }
        PQclear(result);
    }
    return ok;
}

} // namespace kronivo::pg
