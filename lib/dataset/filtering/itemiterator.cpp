/*
 * Walks a WHERE condition tree. A search walk keeps a pointer to the last visited item whose name
 * matches. A parameter walk binds each leaf item's rendered values to a prepared query, and first
 * checks that each placeholder occurs in the statement.
 */
#include "dataset/filtering/itemiterator.h"

#include "dataset/filtering/whereitemsql.h"

#include <QtSql/QSqlQuery>

namespace {

// The placeholder as a whole word: ":A_1" does not stand in ":A_12".
bool containsPlaceholder(const QString &statement, const QString &placeholder)
{
    // Take ":A_1" in ":A_12 = :A_1". The first hit is followed by '2', a placeholder character, so
    // the search resumes at at+1 and finds ":A_1" at the end, which counts.
    for (qsizetype at = statement.indexOf(placeholder); at >= 0; at = statement.indexOf(placeholder, at + 1)) {
        const qsizetype end = at + placeholder.size();
        if (end >= statement.size() || !kronivo::isPlaceholderChar(statement.at(end)))
            return true;
    }
    return false;
}

} // namespace

TItemIterator::TItemIterator(const QString &searchName)
    : m_searchName(searchName)
{}

TItemIterator::TItemIterator(QSqlQuery &params, const QString &statement)
    : m_params(&params)
    , m_statement(statement)
{}

void TItemIterator::Visit(const TWHEREItem &item)
{
    if (item.ItemName().compare(m_searchName, Qt::CaseInsensitive) == 0)
        m_found = &item;
}

void TItemIterator::SetParam(const TWHEREItem &item, kronivo::SqlDialect dialect)
{
    // Without a query, nothing is bound.
    if (!m_params || item.HasItems() || !item.Enabled() || item.FieldName().trimmed().isEmpty())
        return;
    const kronivo::WhereSql rendered = item.Render(dialect);
    for (const auto &[placeholder, value] : rendered.bindings) {
        if (!containsPlaceholder(m_statement, placeholder)) {
            if (AllowMissingParams)
                continue;
            throw EWHEREItemError(QStringLiteral("Internal error : หา Parameter ไม่พบใน TItemIterator.SetParam  / Itemname = ")
                                  + item.ItemName() + QStringLiteral(" / paramname = ") + item.ParamName()
                                  + QStringLiteral(" / fieldname = ") + item.FieldName());
        }
        // Values are bound by placeholder name, not by position.
        m_params->bindValue(placeholder, value);
    }
}
