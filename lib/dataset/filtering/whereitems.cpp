/*
 * Keeps conditions in a vector of owned pointers, so an item's address does not change as the
 * vector grows. Render walks the enabled items in order and recurses through each item's own
 * Render into its nested collection. FindItem and the binding step in whereitemsql.cpp walk the
 * tree through ForEachItem instead. Each non-const overload forwards to its const twin, so the
 * walk is written once.
 */
#include "dataset/filtering/whereitems.h"

#include "dataset/filtering/itemiterator.h"

TWHEREItems::~TWHEREItems() = default;

TWHEREItem &TWHEREItems::Add()
{
    // The returned reference stays valid across later Add calls, until Clear or Assign destroys
    // the items.
    m_items.push_back(std::make_unique<TWHEREItem>());
    return *m_items.back();
}

TWHEREItem &TWHEREItems::AddItem(const QString &name, const QVariant &value, TVLMCompareType compareType)
{
    TWHEREItem &item = Add();
    item.SetFieldName(name);
    item.SetItemName(name);
    item.SetValue(value);
    item.SetCompareType(compareType);
    return item;
}

void TWHEREItems::Clear()
{
    m_items.clear();
}

const TWHEREItem *TWHEREItems::FindItem(const QString &name) const
{
    TItemIterator search(name);
    // Passing true includes disabled items and their nested items in the search; TItemIterator
    // decides which visited item counts as found.
    ForEachItem(true, [&](const TWHEREItem &item) { search.Visit(item); });
    return search.Found();
}

TWHEREItem *TWHEREItems::FindItem(const QString &name)
{
    // The cast only removes the const added by std::as_const; the caller holds this collection
    // non-const.
    return const_cast<TWHEREItem *>(std::as_const(*this).FindItem(name));
}

TWHEREItem &TWHEREItems::ItemByName(const QString &name)
{
    if (TWHEREItem *item = FindItem(name))
        return *item;
    throw EWHEREItemError(
        QStringLiteral("%1 : TWHEREItem %2 not found").arg(m_ownerName + QStringLiteral(".WHEREItems"), u'\'' + name + u'\''));
}

void TWHEREItems::DisableAll(bool recursive)
{
    // Without recursive, the nested flags keep their values, but Render and ForEachItem(false,
    // ...) still skip a disabled parent's whole group.
    for (auto &item : m_items) {
        item->SetEnabled(false);
        if (recursive)
            item->Items().DisableAll(true);
    }
}

void TWHEREItems::EnableAll(bool recursive)
{
    for (auto &item : m_items) {
        item->SetEnabled(true);
        if (recursive)
            item->Items().EnableAll(true);
    }
}

void TWHEREItems::SetValues(const QStringList &names, const QVariantList &values, bool enable)
{
    if (names.size() != values.size())
        throw EWHEREItemError(QStringLiteral("ความยาว array ไม่เท่ากัน"));
    for (int i = 0; i < names.size(); ++i) {
        // ItemByName may throw partway through; values already set for earlier names stay set.
        TWHEREItem &item = ItemByName(names.at(i));
        item.SetValue(values.at(i));
        if (enable)
            item.SetEnabled(true);
    }
}

void TWHEREItems::Assign(const TWHEREItems &source)
{
    if (&source == this)
        return;
    // The copies come from Add, so each gets a fresh serial and parameter names that differ from
    // the source's; the owner name is not copied.
    m_items.clear();
    for (const auto &item : source.m_items)
        Add().Assign(*item);
    m_logicType = source.m_logicType;
}

void TWHEREItems::ForEachItem(bool includeDisabled, const std::function<void(TWHEREItem &)> &callback)
{
    std::as_const(*this).ForEachItem(includeDisabled, [&](const TWHEREItem &item) { callback(const_cast<TWHEREItem &>(item)); });
}

void TWHEREItems::ForEachItem(bool includeDisabled, const std::function<void(const TWHEREItem &)> &callback) const
{
    for (const auto &item : m_items) {
        // Skipping here also skips the nested items, because the recursion below is never reached.
        if (!includeDisabled && !item->Enabled())
            continue;
        callback(*item);
        // The parent is visited before its nested items, so the order is pre-order depth-first.
        if (item->HasItems())
            std::as_const(item->Items()).ForEachItem(includeDisabled, callback);
    }
}

kronivo::WhereSql TWHEREItems::Render(kronivo::SqlDialect dialect) const
{
    kronivo::WhereSql out;
    const QString joiner = m_logicType == lgtOr ? QStringLiteral(" OR ") : QStringLiteral(" AND ");
    for (const auto &item : m_items) {
        if (!item->Enabled())
            continue;
        kronivo::WhereSql part = item->Render(dialect);
        // An error is returned at once, and the text built so far is discarded.
        if (!part.ok())
            return part;
        // For example, a group whose nested items are all disabled renders empty, and skipping it
        // avoids an empty "()".
        if (part.sql.isEmpty())
            continue;
        if (!out.sql.isEmpty())
            out.sql += joiner;
        // Two enabled items rendering "A=:A_3" and "B>:B_4" under lgtOr give "(A=:A_3) OR
        // (B>:B_4)", with their bindings in the same order.
        out.sql += u'(' + part.sql + u')';
        out.bindings += part.bindings;
    }
    return out;
}
