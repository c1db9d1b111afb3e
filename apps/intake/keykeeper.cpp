/*
 * Keeps one keeper per key field, found by a case-insensitive linear search. FindNewKey hands the
 * old-to-new lookup to that keeper's value list.
 */
#include "keykeeper.h"

TVLMKeyKeeperItem &TVLMKeyKeeperList::AddKeyKeeper(const QString &fieldName)
{
    if (TVLMKeyKeeperItem *existing = Find(fieldName))
        return *existing;
    m_items.push_back(std::make_unique<TVLMKeyKeeperItem>(fieldName));
    return *m_items.back();
}

TVLMKeyKeeperItem *TVLMKeyKeeperList::Find(const QString &fieldName) const
{
    for (const auto &item : m_items)
        if (item->FieldName.compare(fieldName, Qt::CaseInsensitive) == 0)
            return item.get();
    return nullptr;
}

QVariant TVLMKeyKeeperList::FindNewKey(const QString &fieldName, const QVariant &oldValue) const
{
    const TVLMKeyKeeperItem *keeper = Find(fieldName);
    // The -1 marks a field no keeper records, unlike the unchanged old value returned for a key
    // never copied.
    return keeper ? keeper->Values().FindNewKey(oldValue) : QVariant(-1);
}
