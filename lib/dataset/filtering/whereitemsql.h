#pragma once
// Turning a condition tree into a runnable statement: the rendered text is
// spliced into the query's template at the marker "(1=1)" and its values
// are bound by name. Also the value helpers the rendering relies on.

#include "dataset/filtering/whereitem.h"

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QVariantList>

#include <optional>

class QSqlQuery;
class TWHEREItems;

namespace kronivo {

// The neutral condition every query template holds in its WHERE clause.
inline const QString kWhereMarker = QStringLiteral("(1=1)");

// Letters, digits and "_": what may stand in a placeholder's name.
bool isPlaceholderChar(QChar c);

// The escape character of LIKE patterns built from user text (declared in
// the rendered SQL with ESCAPE, so both dialects agree).
inline constexpr QChar kLikeEscape = u'!';

struct SplicedSql {
    QString sql;
    QString error; // "no marker" / "marker twice": the statement must not run
    bool ok() const { return error.isEmpty(); }
};

// Replaces the marker with "((1=1) AND (<condition>))". An empty condition
// leaves the template as it is. A template without the marker, or with it
// more than once, is an error when there is a condition to place: running
// it would silently drop the condition or apply it in the wrong place.
SplicedSql spliceWhere(const QString &templateSql, const QString &conditionSql);
// The conditions of several trees, in turn, the later ones innermost. Each
// splice leaves the marker at the front of what it put in, and that is
// where the next one goes, whatever the conditions before hold (an item
// without a field renders the marker itself): only the template must hold
// the marker once.
SplicedSql spliceWhere(const QString &templateSql, const QStringList &conditions);

// Renders the enabled items, splices them into the template, prepares the
// query and binds every value. Answers an empty text on success, else the
// reason (nothing is prepared then).
QString applyWhereItems(QSqlQuery &query, const QString &templateSql, const TWHEREItems &items, SqlDialect dialect);

// The text with the LIKE wildcards % and _ (and the escape character
// itself) escaped, so that it matches only itself.
QString escapeLikeText(const QString &text);

// Reads a comma-separated list of SQL literals as callers used to prepare
// for IN ("'A','B'" or "1,2"): quoted items with doubled quotes become
// texts, unquoted ones numbers when they read as numbers, else texts.
// A blank text gives an empty list; a malformed one gives nothing.
std::optional<QVariantList> parseSqlLiteralList(const QString &text);

} // namespace kronivo
