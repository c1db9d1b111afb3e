#pragma once
// Pairs of keys: the value a row had in the source database and the value
// the same row received in the destination, looked up by the old value
// through a hash map (a table of punches or time cards may refer to a
// parent among tens of thousands of rows).

#include <QtCore/QHash>
#include <QtCore/QString>
#include <QtCore/QVariant>

#include <vector>

class TVLMKeyValueItem {
public:
    TVLMKeyValueItem() = default;
    TVLMKeyValueItem(const QVariant &oldKey, const QVariant &newKey)
        : OldKey(oldKey)
        , NewKey(newKey)
    {}

    QVariant OldKey; // the value in the source row
    QVariant NewKey; // the value in the destination row after it was stored
};

class TVLMKeyValueList {
public:
    void Add(const QVariant &oldKey, const QVariant &newKey);
    // The new key of the first pair whose old key equals the value; the
    // value itself when no pair does (a NULL finds nothing).
    QVariant FindNewKey(const QVariant &oldKey) const;

    int Count() const { return int(m_items.size()); }
    const TVLMKeyValueItem &GetItem(int index) const { return m_items.at(size_t(index)); }
    void Clear();

    // The text a key is hashed under: integers by value whatever their
    // variant type (1, 1LL and "1" are the same key), other values as text.
    static QString HashKey(const QVariant &key);

private:
    std::vector<TVLMKeyValueItem> m_items;
    QHash<QString, qsizetype> m_index;
};

// A value a destination column receives before the source row is copied,
// so that it stays where the source has no such column.
class TVLMDefaultValueItem : public TVLMKeyValueItem {
public:
    TVLMDefaultValueItem(const QString &fieldName, const QVariant &defaultValue)
        : FieldName(fieldName)
        , DefaultValue(defaultValue)
    {}

    QString FieldName;
    QVariant DefaultValue;
};

class TVLMDefaultValueList {
public:
    void Add(const QString &fieldName, const QVariant &defaultValue) { m_items.emplace_back(fieldName, defaultValue); }
    int Count() const { return int(m_items.size()); }
    const TVLMDefaultValueItem &GetItem(int index) const { return m_items.at(size_t(index)); }
    void Clear() { m_items.clear(); }

private:
    std::vector<TVLMDefaultValueItem> m_items;
};
