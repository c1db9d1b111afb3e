#pragma once
// The keys a copied table hands on to its children: for one key column, the
// old -> new pair of every copied row.

#include "keyvalue.h"

#include <memory>

class TVLMKeyKeeperItem {
public:
    explicit TVLMKeyKeeperItem(const QString &fieldName)
        : FieldName(fieldName)
    {}

    QString FieldName;
    TVLMKeyValueList &Values() { return m_values; }
    const TVLMKeyValueList &Values() const { return m_values; }

private:
    TVLMKeyValueList m_values;
};

class TVLMKeyKeeperList {
public:
    // One keeper per field name (compared without regard to case): answers
    // the existing one when there is.
    TVLMKeyKeeperItem &AddKeyKeeper(const QString &fieldName);
    TVLMKeyKeeperItem *Find(const QString &fieldName) const;
    // -1 when no keeper of that field exists; otherwise the keeper's new key
    // for the old value (the value itself when it was never copied).
    QVariant FindNewKey(const QString &fieldName, const QVariant &oldValue) const;

    int Count() const { return int(m_items.size()); }
    TVLMKeyKeeperItem &GetItem(int index) const { return *m_items.at(size_t(index)); }

private:
    std::vector<std::unique_ptr<TVLMKeyKeeperItem>> m_items;
};
