#include "connpassword.h"

#include "framework/config/connectionstring.h"

#include <QtCore/QList>

#include <optional>

namespace kronivo::linkset {

namespace {

// Where the password's value stands in a string the parser refuses.
struct RawPasswordPart {
    qsizetype partBegin = 0;  // the part's name
    qsizetype valueBegin = 0; // just after its "="
    qsizetype end = 0;        // the ";" after the value, or the text's end
};

bool holdsAssignment(QStringView part)
{
    return part.contains(u'=');
}

// A string that does not parse (a password holding an unquoted ";" or a
// stray quote, a part without "=") is read at its ";" as it was written:
// the password's value runs from its "=" up to the next ";" that starts a
// "name=value" part, so the pieces of a password split at a ";" are all
// taken for it and none stays in sight.
std::optional<RawPasswordPart> findRawPasswordPart(const QString &text, const QString &key)
{
    QList<qsizetype> bounds{-1};
    for (qsizetype i = 0; i < text.size(); ++i)
        if (text[i] == u';')
            bounds << i;
    bounds << text.size();
    for (qsizetype p = 0; p + 1 < bounds.size(); ++p) {
        const qsizetype begin = bounds[p] + 1;
        const QStringView part = QStringView(text).mid(begin, bounds[p + 1] - begin);
        const qsizetype eq = part.indexOf(u'=');
        if (eq < 0 || part.left(eq).trimmed().compare(key, Qt::CaseInsensitive) != 0)
            continue;
        qsizetype next = p + 1;
        while (next + 1 < bounds.size()
               && !holdsAssignment(QStringView(text).mid(bounds[next] + 1, bounds[next + 1] - bounds[next] - 1)))
            ++next;
        return RawPasswordPart{begin, begin + eq + 1, bounds[next]};
    }
    return std::nullopt;
}

QString replaceRawPassword(const QString &connString, const QString &key, const QString &newValue, QString *oldValue,
                           bool addWhenMissing)
{
    const std::optional<RawPasswordPart> part = findRawPasswordPart(connString, key);
    if (!part) {
        if (!addWhenMissing || newValue.isEmpty())
            return connString;
        return connString + (connString.isEmpty() || connString.endsWith(u';') ? QString() : QStringLiteral(";")) + key + u'='
               + ConnectionString::quoteValue(newValue);
    }
    if (oldValue)
        *oldValue = connString.mid(part->valueBegin, part->end - part->valueBegin).trimmed();
    if (!newValue.isEmpty())
        return connString.left(part->valueBegin) + ConnectionString::quoteValue(newValue) + connString.mid(part->end);
    // The part goes with one of the ";" beside it.
    const qsizetype from = part->partBegin > 0 ? part->partBegin - 1 : 0;
    const qsizetype to = part->partBegin > 0 || part->end >= connString.size() ? part->end : part->end + 1;
    return connString.left(from) + connString.mid(to);
}

} // namespace

QString PasswordKey(const QString &connString)
{
    const ConnectionString parsed = ConnectionString::parse(connString);
    return parsed.value(ConnectionString::kProvider).contains(QLatin1String("Microsoft.Jet"))
               ? QStringLiteral("Jet OLEDB:Database Password")
               : ConnectionString::kPassword;
}

QString ReplacePassword(const QString &connString, const QString &newValue, QString *oldValue, bool addWhenMissing)
{
    if (oldValue)
        oldValue->clear();
    ConnectionString parsed = ConnectionString::parse(connString);
    const QString key = PasswordKey(connString);
    if (!parsed.isValid())
        return replaceRawPassword(connString, key, newValue, oldValue, addWhenMissing);
    if (!parsed.contains(key)) {
        if (!addWhenMissing || newValue.isEmpty())
            return connString;
    } else if (oldValue) {
        *oldValue = parsed.value(key);
    }
    if (newValue.isEmpty())
        parsed.remove(key);
    else if (!parsed.contains(key) || parsed.value(key) != newValue)
        parsed.setValue(key, newValue);
    return parsed.toString();
}

} // namespace kronivo::linkset
