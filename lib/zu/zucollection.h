#pragma once
// A collection: an owning, ordered set of items of one item class, stored
// by the serializers as numbered sub-keys ("CItem0", "CItem1", …).

#include "zu/zuobject.h"

#include <vector>

class TZuCollection;

class TZuCollectionItem : public TZuPersistent {
public:
    // Made by its collection (the owner), it knows its collection and ID
    // from the start, so subclasses may name themselves after the ID.
    explicit TZuCollectionItem(TZuPersistent *owner = nullptr);
    static const TZuClass &staticClass();
    const TZuClass &classType() const override { return staticClass(); }

    TZuCollection *Collection() const { return m_collection; }
    int ID() const { return m_id; } // unique in its collection, never reused
    int Index() const;              // -1 outside a collection

private:
    friend class TZuCollection;
    TZuCollection *m_collection = nullptr;
    int m_id = -1;
};

class TZuCollection : public TZuPersistent {
public:
    explicit TZuCollection(const TZuClass &itemClass = TZuCollectionItem::staticClass());
    ~TZuCollection() override;
    static const TZuClass &staticClass();
    const TZuClass &classType() const override { return staticClass(); }

    const TZuClass &ItemClass() const { return *m_itemClass; }
    int Count() const { return int(m_items.size()); }
    TZuCollectionItem *Item(int index) const { return m_items.at(size_t(index)); }

    TZuCollectionItem *Add(); // a new item of the item class, appended
    void Delete(int index);
    void Clear();
    int IndexOf(const TZuCollectionItem *item) const;

    // From another collection: the items are replaced by copies (each new
    // item assigned from the source item).
    void Assign(TZuPersistent *source) override;

protected:
    // Called after every change of the item set.
    virtual void Changed() {}

private:
    friend class TZuCollectionItem;
    const TZuClass *m_itemClass;
    std::vector<TZuCollectionItem *> m_items; // owned
    int m_nextId = 0;
};
