/*
 * Owns its items through raw pointers, deleting them on Delete, Clear and destruction, and calls
 * the Changed hook after Add, Delete and a non-empty Clear. Each item's ID comes from the
 * collection's m_nextId, which only grows. The ID is given at construction when the owner is the
 * collection, or otherwise by Add.
 */
#include "zu/zucollection.h"

#include "zu/zuclassbuilder.h"
#include "zu/zuexception.h"

#include <algorithm>

TZuCollectionItem::TZuCollectionItem(TZuPersistent *owner)
    : m_collection(dynamic_cast<TZuCollection *>(owner))
{
    // The counter is never decremented, so the ID of a deleted item is not given out again.
    if (m_collection)
        m_id = m_collection->m_nextId++;
}

const TZuClass &TZuCollectionItem::staticClass()
{
    static const TZuClass cls =
        TZuClassBuilder<TZuCollectionItem>(QStringLiteral("TCollectionItem"), TZuPersistent::staticClass()).build();
    return cls;
}

int TZuCollectionItem::Index() const
{
    return m_collection ? m_collection->IndexOf(this) : -1;
}

TZuCollection::TZuCollection(const TZuClass &itemClass)
    : m_itemClass(&itemClass)
{
    // Add relies on this check for its static_cast.
    if (!itemClass.inheritsFrom(TZuCollectionItem::staticClass()))
        throw EZuListException(QStringLiteral("Collection item class %1 is not a TCollectionItem").arg(itemClass.name()));
}

TZuCollection::~TZuCollection()
{
    for (TZuCollectionItem *item : m_items)
        delete item;
}

const TZuClass &TZuCollection::staticClass()
{
    static const TZuClass cls =
        TZuClassBuilder<TZuCollection>(QStringLiteral("TCollection"), TZuPersistent::staticClass()).build();
    return cls;
}

TZuCollectionItem *TZuCollection::Add()
{
    std::unique_ptr<TZuObject> object = m_itemClass->create(this);
    auto *item = static_cast<TZuCollectionItem *>(object.release());
    // An item class whose constructor did not forward the owner arrives unattached; Add attaches
    // it and gives the ID here, so each item takes exactly one ID.
    if (item->m_collection != this) {
        item->m_collection = this;
        item->m_id = m_nextId++;
    }
    m_items.push_back(item);
    Changed();
    return item;
}

void TZuCollection::Delete(int index)
{
    TZuCollectionItem *item = m_items.at(size_t(index));
    m_items.erase(m_items.begin() + index);
    delete item;
    Changed();
}

void TZuCollection::Clear()
{
    // With nothing to remove, Changed is not called.
    if (m_items.empty())
        return;
    std::vector<TZuCollectionItem *> items;
    items.swap(m_items);
    for (TZuCollectionItem *item : items)
        delete item;
    Changed();
}

int TZuCollection::IndexOf(const TZuCollectionItem *item) const
{
    const auto it = std::find(m_items.begin(), m_items.end(), item);
    return it == m_items.end() ? -1 : int(it - m_items.begin());
}

void TZuCollection::Assign(TZuPersistent *source)
{
    auto *other = dynamic_cast<TZuCollection *>(source);
    if (!other) {
        TZuPersistent::Assign(source);
        return;
    }
    // Each Add calls Changed and gives a new ID, so the copies do not take over the source's IDs.
    Clear();
    for (TZuCollectionItem *item : other->m_items)
        Add()->Assign(item);
}
