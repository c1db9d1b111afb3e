#pragma once
// The state of one walk through a condition tree: a search for an item by
// name, or the filling of a prepared statement's parameters from the items
// the walk visits.

#include "dataset/filtering/whereitems.h"

class QSqlQuery;

class TItemIterator {
public:
    // A search: Visit every item; the last one of that name (compared without
    // regard to case) is the one found, as TWHEREItems::FindItem answers.
    explicit TItemIterator(const QString &searchName);
    // A parameter walk over the statement prepared in params.
    TItemIterator(QSqlQuery &params, const QString &statement);

    void Visit(const TWHEREItem &item);
    const TWHEREItem *Found() const { return m_found; }
    const QString &SearchName() const { return m_searchName; }

    // When set, an item whose placeholder the statement lacks is skipped;
    // otherwise it is an error of the program (EWHEREItemError).
    bool AllowMissingParams = false;

    // Binds the item's own values. Items standing for a group, disabled
    // items and items without a field bind nothing.
    void SetParam(const TWHEREItem &item, kronivo::SqlDialect dialect);

private:
    const TWHEREItem *m_found = nullptr;
    QString m_searchName;
    QSqlQuery *m_params = nullptr;
    QString m_statement;
};
