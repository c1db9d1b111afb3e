#pragma once
// A foreign key of a copied table: its column, and the parent table and key
// column it points at.

#include <QtCore/QString>

#include <vector>

class TVLMTableSchemaItem;

class TVLMKeyLinkItem {
public:
    QString ChildField;                         // the column of this table
    QString ParentKeyField;                     // the key column of the parent table
    TVLMTableSchemaItem *ParentTable = nullptr; // not owned
};

class TVLMKeyLinkList {
public:
    TVLMKeyLinkItem &Add(const QString &childField, TVLMTableSchemaItem *parentTable, const QString &parentKeyField)
    {
        m_items.push_back({childField, parentKeyField, parentTable});
        return m_items.back();
    }
    int Count() const { return int(m_items.size()); }
    const TVLMKeyLinkItem &GetItem(int index) const { return m_items.at(size_t(index)); }

private:
    std::vector<TVLMKeyLinkItem> m_items;
};
