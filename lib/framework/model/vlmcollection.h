#pragma once
// Collections of named items: each item carries a name by which callers find
// it (a valid identifier) and an Enabled flag; the variant kind also carries
// a value. Components keep their condition items, field handlers and
// control rules in collections of this kind.

#include "zu/lists/zucollection.h"

#include <QtCore/QString>
#include <QtCore/QVariant>

// Letters, digits and underscores, not starting with a digit.
bool IsValidItemIdentifier(const QString &name);

// A collection with an owner (the component that keeps it).
class TVLMCollection : public ItemCollection {
public:
    explicit TVLMCollection(TZuPersistent *owner = nullptr, const ClassInfo &itemClass = CollectionItem::staticClass());
    static const ClassInfo &staticClass();
    const ClassInfo &classType() const override { return staticClass(); }

    TZuPersistent *Owner() const { return m_owner; }
    virtual bool IsValidItemName(const QString &name) const { return IsValidItemIdentifier(name); }

private:
    TZuPersistent *m_owner;
};

class TVLMCollectionItem : public CollectionItem {
public:
    explicit TVLMCollectionItem(TZuPersistent *owner = nullptr)
        : CollectionItem(owner)
    {}
    static const ClassInfo &staticClass();
    const ClassInfo &classType() const override { return staticClass(); }

    const QString &ItemName() const { return m_itemName; }
    virtual void SetItemName(const QString &name) { m_itemName = name; }
    bool Enabled() const { return m_enabled; }
    void SetEnabled(bool enabled) { m_enabled = enabled; }

    // Asks the collection when it is a named-item collection.
    virtual bool IsValidItemName(const QString &name) const;
    // The name, marked with "*" while disabled.
    virtual QString DisplayName() const;

    // From another named item: Enabled and the name (as it stands, unchecked).
    void Assign(TZuPersistent *source) override;

private:
    QString m_itemName;
    bool m_enabled = true;
};

// An item with a value, named "Item" and its collection ID at creation.
class TVLMCustomVariantCollectionItem : public TVLMCollectionItem {
public:
    explicit TVLMCustomVariantCollectionItem(TZuPersistent *owner = nullptr);
    static const ClassInfo &staticClass();
    const ClassInfo &classType() const override { return staticClass(); }

    const QVariant &Value() const { return m_value; }
    void SetValue(const QVariant &value) { m_value = value; }

    // The named item's part, then the value.
    void Assign(TZuPersistent *source) override;

private:
    QVariant m_value;
};

// Publishes ItemName and Enabled; a name is trimmed and, when it is not a
// valid item name, refused (the old name stays).
class TVLMVariantCollectionItem : public TVLMCustomVariantCollectionItem {
public:
    using TVLMCustomVariantCollectionItem::TVLMCustomVariantCollectionItem;
    static const ClassInfo &staticClass();
    const ClassInfo &classType() const override { return staticClass(); }

    void SetItemName(const QString &name) override;
};

// Its item class must be a variant item (EZuListException otherwise).
class TVLMVariantCollection : public TVLMCollection {
public:
    explicit TVLMVariantCollection(TZuPersistent *owner = nullptr,
                                   const ClassInfo &itemClass = TVLMVariantCollectionItem::staticClass());
    static const ClassInfo &staticClass();
    const ClassInfo &classType() const override { return staticClass(); }

    TVLMVariantCollectionItem *Item(int index) const;
    TVLMVariantCollectionItem *Add();
};
