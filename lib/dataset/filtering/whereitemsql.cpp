/*
 * Turns a rendered condition tree into a prepared, bound statement: render, splice at the marker,
 * prepare, then bind. The order matters because TItemIterator binds into the query that has
 * already been prepared. Binding walks the same enabled items, in the same order, as rendering.
 * The text helpers below serve TWHEREItem::Render for LIKE patterns, placeholder names and IN
 * lists.
 */
#include "dataset/filtering/whereitemsql.h"

#include "dataset/connection/database.h"
#include "dataset/filtering/itemiterator.h"
#include "dataset/filtering/whereitems.h"

#include <QtSql/QSqlError>
#include <QtSql/QSqlQuery>

namespace kronivo {

namespace {
void placeCondition(QString &sql, qsizetype at, const QString &condition)
{
    // The replacement starts with the marker again, and that copy is where a later splice lands;
    // "WHERE (1=1)" with "A=:A_0" becomes "WHERE ((1=1) AND (A=:A_0))".
    sql.replace(at, kWhereMarker.size(), QStringLiteral("((1=1) AND (") + condition + QStringLiteral("))"));
}
} // namespace

SplicedSql spliceWhere(const QString &templateSql, const QString &conditionSql)
{
    return spliceWhere(templateSql, QStringList{conditionSql});
}

SplicedSql spliceWhere(const QString &templateSql, const QStringList &conditions)
{
    QString sql = templateSql;
    bool placed = false;
    for (const QString &conditionSql : conditions) {
        const QString condition = conditionSql.trimmed();
        if (condition.isEmpty())
            continue;
        // After a placement, the first marker in sql is the one just put at the front of the
        // inserted text, since the template held no earlier one.
        const qsizetype at = sql.indexOf(kWhereMarker);
        // The template is checked only before the first placement; later placements rely on the
        // marker that placeCondition leaves behind.
        if (!placed) {
            if (at < 0)
                return {{}, QStringLiteral("The query has no condition marker %1: %2").arg(kWhereMarker, templateSql)};
            // Searching resumes after the first occurrence, so any second marker in the template
            // is an error.
            if (templateSql.indexOf(kWhereMarker, at + kWhereMarker.size()) >= 0)
                return {
                    {},
                    QStringLiteral("The query holds the condition marker %1 more than once: %2").arg(kWhereMarker, templateSql)};
        }
        placeCondition(sql, at, condition);
        placed = true;
    }
    // When every condition is blank, the template comes back unchanged and is never checked for
    // the marker.
    return {sql, {}};
}

QString applyWhereItems(QSqlQuery &query, const QString &templateSql, const TWHEREItems &items, SqlDialect dialect)
{
    const WhereSql where = items.Render(dialect);
    if (!where.ok())
        return where.error;
    const SplicedSql spliced = spliceWhere(templateSql, where.sql);
    if (!spliced.ok())
        return spliced.error;
    // The check comes before prepare so that a closed connection gets its own message, built with
    // the spliced text.
    if (!connectionOpen(query))
        return notOpenText(spliced.sql);
    if (!query.prepare(spliced.sql))
        return sqlErrorMessage(query.lastError());
    // ForEachItem(false, ...) skips a disabled parent together with its nested items, matching
    // what Render put into the SQL.
    TItemIterator params(query, spliced.sql);
    try {
        items.ForEachItem(false, [&](const TWHEREItem &item) { params.SetParam(item, dialect); });
    } catch (const EWHEREItemError &e) {
        return e.message();
    }
    return {};
}

bool isPlaceholderChar(QChar c)
{
    // ASCII only, so in ParamName a non-ASCII letter in a field name becomes "_" just like the dot
    // in "HM.EMPCode".
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9') || c == u'_';
}

QString escapeLikeText(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (QChar c : text) {
        // For example, "50%_!" becomes "50!%!_!!".
        if (c == u'%' || c == u'_' || c == kLikeEscape)
            out += kLikeEscape;
        out += c;
    }
    return out;
}

namespace {

// Integers are tried before reals, so "12" becomes a qlonglong, "1.5" a double and "abc" stays
// text.
QVariant unquotedLiteral(const QString &token)
{
    bool ok = false;
    const qlonglong whole = token.toLongLong(&ok);
    if (ok)
        return whole;
    const double real = token.toDouble(&ok);
    if (ok)
        return real;
    return token;
}

} // namespace

std::optional<QVariantList> parseSqlLiteralList(const QString &text)
{
    QVariantList values;
    // A blank text gives an empty list, which Render turns into "(1=0)".
    if (text.trimmed().isEmpty())
        return values;
    const qsizetype n = text.size();
    qsizetype i = 0;
    while (true) {
        while (i < n && text.at(i).isSpace())
            ++i;
        if (i < n && text.at(i) == u'\'') {
            QString value;
            ++i;
            bool closed = false;
            while (i < n) {
                if (text.at(i) == u'\'') {
                    // A doubled quote stands for one quote inside the literal: "'O''Neil'" gives
                    // O'Neil.
                    if (i + 1 < n && text.at(i + 1) == u'\'') {
                        value += u'\'';
                        i += 2;
                        continue;
                    }
                    ++i;
                    closed = true;
                    break;
                }
                value += text.at(i++);
            }
            if (!closed)
                return std::nullopt;
            while (i < n && text.at(i).isSpace())
                ++i;
            values.append(value);
        } else {
            // An unquoted item runs to the next comma; an empty item such as the middle one in
            // "1,,2", or one holding a quote, is malformed.
            const qsizetype comma = text.indexOf(u',', i);
            const QString token = text.mid(i, comma < 0 ? -1 : comma - i).trimmed();
            if (token.isEmpty() || token.contains(u'\''))
                return std::nullopt;
            values.append(unquotedLiteral(token));
            i = comma < 0 ? n : comma;
        }
        if (i >= n)
            return values;
        // After a quoted item only a comma or the end may follow, so "'A' 'B'" is malformed.
        if (text.at(i) != u',')
            return std::nullopt;
        // A trailing comma, as in "1,", leads to an empty last item and so to nothing.
        ++i;
    }
}

} // namespace kronivo
