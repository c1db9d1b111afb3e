/*
 * Reads, edits, checks and writes back "Name=Value;..." connection strings. parse splits the text
 * into parts, each with its name, unquoted value and raw text. Lookups take the last part with a
 * name. setValue clears the raw text, so toString rebuilds that part through quoteValue and prints
 * untouched parts verbatim. validate reports a syntax error first, then duplicated known parts,
 * then what the chosen provider requires. resolvedAgainst and forSQLite build their results
 * through setValue.
 */
#include "framework/config/connectionstring.h"

#include <QtCore/QDir>

#include <algorithm>

namespace kronivo {

namespace {

bool sameName(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

QString providerMessage(const QString &provider)
{
    return QStringLiteral("The database provider \"%1\" is not supported: use Provider=SQLite or Provider=PostgreSQL")
        .arg(provider);
}

} // namespace

ConnectionString ConnectionString::parse(const QString &text)
{
    ConnectionString result;
    const qsizetype n = text.size();
    qsizetype pos = 0;
    while (pos < n) {
        const qsizetype start = pos;
        qsizetype eq = pos;
        // A name runs to the first '=' or ';', so it can contain neither.
        while (eq < n && text[eq] != u'=' && text[eq] != u';')
            ++eq;
        const QString name = text.mid(start, eq - start).trimmed();
        // A part without '=' is an error unless it is empty, as between ";;" or after a trailing
        // ";", which is skipped.
        if (eq >= n || text[eq] == u';') {
            if (!name.isEmpty()) {
                // The position, not the text: a password holding an unquoted
                // ";" ends up here, and its rest must not reach a message.
                result.m_error = QStringLiteral("Connection string: the part at position %1 has no '=' and value").arg(start + 1);
                return result;
            }
            pos = eq + 1; // an empty part between separators
            continue;
        }
        if (name.isEmpty()) {
            result.m_error = QStringLiteral("Connection string: a value without a name at position %1").arg(start + 1);
            return result;
        }
        qsizetype v = eq + 1;
        // Blanks after '=' are skipped, so "Name=  'x'" is still read as a quoted value.
        while (v < n && text[v].isSpace() && text[v] != u';')
            ++v;
        QString value;
        qsizetype end = v;
        // Inside quotes a doubled quote stands for one: 'it''s' gives it's, and ';' may appear
        // freely.
        if (v < n && (text[v] == u'\'' || text[v] == u'"')) {
            const QChar quote = text[v];
            qsizetype i = v + 1;
            bool closed = false;
            while (i < n) {
                if (text[i] == quote) {
                    if (i + 1 < n && text[i + 1] == quote) {
                        value += quote;
                        i += 2;
                        continue;
                    }
                    closed = true;
                    ++i;
                    break;
                }
                value += text[i++];
            }
            if (!closed) {
                result.m_error = QStringLiteral("Connection string: the value of \"%1\" has no closing quote").arg(name);
                return result;
            }
            // Only blanks may follow the closing quote before the next ';' or the end.
            while (i < n && text[i].isSpace())
                ++i;
            if (i < n && text[i] != u';') {
                result.m_error = QStringLiteral("Connection string: unexpected text after the quoted value of \"%1\"").arg(name);
                return result;
            }
            end = i;
        } else {
            // An unquoted value runs to the next ';' and is trimmed, so it cannot hold a ';' or
            // edge blanks.
            while (end < n && text[end] != u';')
                ++end;
            value = text.mid(v, end - v).trimmed();
        }
        // raw spans from the name to the value's end, leaving out the ';', so toString reproduces
        // the original spacing and quoting.
        result.m_parts.append(Part{name, value, text.mid(start, end - start)});
        // Steps over the ';'; after the last part pos may reach n+1, which also ends the loop.
        pos = end + 1;
    }
    return result;
}

bool ConnectionString::contains(const QString &name) const
{
    for (const Part &part : m_parts)
        if (sameName(part.name, name))
            return true;
    return false;
}

QString ConnectionString::value(const QString &name) const
{
    // Searches from the end, so when a name is given twice the later value wins.
    for (auto it = m_parts.crbegin(); it != m_parts.crend(); ++it)
        if (sameName(it->name, name))
            return it->value;
    return {};
}

void ConnectionString::setValue(const QString &name, const QString &value)
{
    bool found = false;
    for (Part &part : m_parts) {
        if (sameName(part.name, name)) {
            part.value = value;
            // Every part with that name changes, not only the first.
            part.raw.clear();
            found = true;
        }
    }
    if (!found)
        m_parts.append(Part{name, value, {}});
}

void ConnectionString::remove(const QString &name)
{
    // Removes every part with that name, in any case.
    m_parts.removeIf([&](const Part &part) { return sameName(part.name, name); });
}

QStringList ConnectionString::names() const
{
    QStringList list;
    for (const Part &part : m_parts)
        list << part.name;
    return list;
}

QString ConnectionString::quoteValue(const QString &value)
{
    // Quoted when a ';' or a quote would break parsing, or when edge blanks would be trimmed away.
    const bool needsQuotes = value.contains(u';') || value.contains(u'\'') || value.contains(u'"')
                             || (!value.isEmpty() && (value.front().isSpace() || value.back().isSpace()));
    if (!needsQuotes)
        return value;
    // Double quotes read more naturally around values holding apostrophes.
    const QChar quote = value.contains(u'"') && !value.contains(u'\'') ? u'\'' : u'"';
    QString escaped = value;
    // Doubling the chosen quote matches how parse reads a doubled quote back as one.
    escaped.replace(quote, QString(2, quote));
    return quote + escaped + quote;
}

QString ConnectionString::toString() const
{
    QStringList texts;
    for (const Part &part : m_parts)
        texts << (part.raw.isEmpty() ? part.name + u'=' + quoteValue(part.value) : part.raw);
    return texts.join(u';');
}

QString ConnectionString::toDisplayString() const
{
    static const QStringList secretNames = {kPassword, QStringLiteral("Pwd"), QStringLiteral("Jet OLEDB:Database Password")};
    // Masking works on a copy, so the caller's password stays intact.
    ConnectionString copy = *this;
    for (Part &part : copy.m_parts) {
        // Names are matched without regard to case; raw is cleared so the masked value is printed,
        // not the original text.
        if (secretNames.contains(part.name, Qt::CaseInsensitive)) {
            part.value = QStringLiteral("********");
            part.raw.clear();
        }
    }
    return copy.toString();
}

DatabaseProvider ConnectionString::provider() const
{
    // Uses the last Provider part; surrounding blanks are ignored.
    const QString name = value(kProvider).trimmed();
    if (name.isEmpty())
        return DatabaseProvider::None;
    if (sameName(name, QStringLiteral("SQLite")))
        return DatabaseProvider::SQLite;
    if (sameName(name, QStringLiteral("PostgreSQL")))
        return DatabaseProvider::PostgreSQL;
    // Prefix matches, so any suffix after these names is still recognised.
    if (name.startsWith(QStringLiteral("Microsoft.Jet.OLEDB"), Qt::CaseInsensitive)
        || name.startsWith(QStringLiteral("Microsoft.ACE.OLEDB"), Qt::CaseInsensitive))
        return DatabaseProvider::Access;
    if (name.startsWith(QStringLiteral("SQLOLEDB"), Qt::CaseInsensitive)
        || name.startsWith(QStringLiteral("SQLNCLI"), Qt::CaseInsensitive)
        || name.startsWith(QStringLiteral("MSOLEDBSQL"), Qt::CaseInsensitive) || sameName(name, QStringLiteral("SQL Server")))
        return DatabaseProvider::SqlServer;
    return DatabaseProvider::Unknown;
}

int ConnectionString::port() const
{
    const QString text = value(kPort).trimmed();
    if (text.isEmpty())
        return kDefaultPostgreSQLPort;
    bool ok = false;
    const int number = text.toInt(&ok);
    // Non-numeric or out-of-range text gives 0, which validate reports: "70000" yields 0.
    return ok && number > 0 && number <= 65535 ? number : 0;
}

QString ConnectionString::validate() const
{
    // A syntax error is reported before anything else, with the message from parse.
    if (!isValid())
        return m_error;
    // A part this module reads, given twice, leaves open which one was meant.
    for (const QString &name : {kProvider, kDataSource, kHost, kPort, kDatabase, kUserId, kPassword, kSslMode, kSchema}) {
        // Counted without regard to case, so "port" and "Port" count as the same part.
        const auto count = std::count_if(m_parts.begin(), m_parts.end(), [&](const Part &p) { return sameName(p.name, name); });
        if (count > 1)
            return QStringLiteral("The connection string gives \"%1\" more than once").arg(name);
    }
    switch (provider()) {
    case DatabaseProvider::None:
        return QStringLiteral("The connection string names no provider: use Provider=SQLite or Provider=PostgreSQL");
    case DatabaseProvider::Access:
        return QStringLiteral("Access (Jet) databases are not supported: import the database with the import tool "
                              "into SQLite or PostgreSQL and connect to that");
    case DatabaseProvider::SqlServer:
        return QStringLiteral("SQL Server databases are not supported: use Provider=SQLite or Provider=PostgreSQL");
    // The message names the provider as written.
    case DatabaseProvider::Unknown: return providerMessage(value(kProvider).trimmed());
    case DatabaseProvider::SQLite:
        if (dataSource().trimmed().isEmpty())
            return QStringLiteral("The connection string names no database file (Data Source=<file>)");
        // SQLite's name for a database that vanishes when it is closed.
        if (dataSource().trimmed().compare(QStringLiteral(":memory:"), Qt::CaseInsensitive) == 0)
            return QStringLiteral("Data Source=:memory: names no file: the database would be lost when it is closed");
        return {};
    case DatabaseProvider::PostgreSQL:
        if (database().trimmed().isEmpty())
            return QStringLiteral("The connection string names no database (Database=<name>)");
        // An absent port gives the default, so only text that is not a valid port fails here.
        if (port() == 0)
            return QStringLiteral("The port \"%1\" is not a number from 1 to 65535").arg(value(kPort));
        return {};
    }
    return {};
}

ConnectionString ConnectionString::resolvedAgainst(const QString &folder) const
{
    const QString file = dataSource().trimmed();
    // Only a relative SQLite file changes; any other string is returned as it is.
    if (provider() != DatabaseProvider::SQLite || file.isEmpty() || !QDir::isRelativePath(file)
        || file.compare(QStringLiteral(":memory:"), Qt::CaseInsensitive) == 0)
        return *this;
    ConnectionString result = *this;
    // cleanPath removes "." and ".." segments; setValue clears raw, so the new path is quoted when
    // it needs it.
    result.setValue(kDataSource, QDir::cleanPath(QDir(folder).absoluteFilePath(file)));
    return result;
}

ConnectionString ConnectionString::forSQLite(const QString &file)
{
    ConnectionString result;
    // Provider comes first and Data Source second, which is the order toString writes them.
    result.setValue(kProvider, QStringLiteral("SQLite"));
    result.setValue(kDataSource, file);
    return result;
}

} // namespace kronivo
