#pragma once
// A collection: an owning, ordered set of items of one item class, stored
// by the serializers as numbered sub-keys ("CItem0", "CItem1", …).

#include "zu/objects/zuobject.h"

#include <vector>

class ItemCollection;

class CollectionItem : public TZuPersistent {
public:
    // Made by its collection (the owner), it knows its collection and ID
    // from the start, so subclasses may name themselves after the ID.
    explicit CollectionItem(TZuPersistent *owner = nullptr);
    static const ClassInfo &staticClass();
    const ClassInfo &classType() const override { return staticClass(); }

    ItemCollection *Collection() const { return m_collection; }
    int ID() const { return m_id; } // unique in its collection, never reused
    int Index() const;              // -1 outside a collection

private:
    friend class ItemCollection;
    ItemCollection *m_collection = nullptr;
    int m_id = -1;
};

class ItemCollection : public TZuPersistent {
public:
    explicit ItemCollection(const ClassInfo &itemClass = CollectionItem::staticClass());
    ~ItemCollection() override;
    static const ClassInfo &staticClass();
    const ClassInfo &classType() const override { return staticClass(); }

    const ClassInfo &ItemClass() const { return *m_itemClass; }
    int Count() const { return int(m_items.size()); }
    CollectionItem *Item(int index) const { return m_items.at(size_t(index)); }

    CollectionItem *Add(); // a new item of the item class, appended
    void Delete(int index);
    void Clear();
    int IndexOf(const CollectionItem *item) const;

    // From another collection: the items are replaced by copies (each new
    // item assigned from the source item).
    void Assign(TZuPersistent *source) override;

protected:
    // Called after every change of the item set.
    virtual void Changed() {}

private:
    friend class CollectionItem;
    const ClassInfo *m_itemClass;
    std::vector<CollectionItem *> m_items; // owned
    int m_nextId = 0;
};
