/*
 * Keeps an owning, ordered vector of items of one class, a class checked when the collection is
 * built. Items are made through the class descriptor with the collection as owner. Each item gets
 * an ID from a counter that only grows, and every change to the set ends in the Changed hook.
 * Delete, Clear and the destructor free the items.
 */
#include "zu/lists/zucollection.h"

#include "zu/objects/zuclassbuilder.h"
#include "zu/objects/zuexception.h"

#include <algorithm>

CollectionItem::CollectionItem(TZuPersistent *owner)
    : m_collection(dynamic_cast<ItemCollection *>(owner))
{
    // An item built with another owner, or with none, stays outside any collection with ID -1.
    if (m_collection)
        m_id = m_collection->m_nextId++;
}

const ClassInfo &CollectionItem::staticClass()
{
    static const ClassInfo cls =
        ClassBuilder<CollectionItem>(QStringLiteral("TCollectionItem"), TZuPersistent::staticClass()).build();
    return cls;
}

int CollectionItem::Index() const
{
    return m_collection ? m_collection->IndexOf(this) : -1;
}

ItemCollection::ItemCollection(const ClassInfo &itemClass)
    : m_itemClass(&itemClass)
{
    if (!itemClass.inheritsFrom(CollectionItem::staticClass()))
        throw EZuListException(QStringLiteral("Collection item class %1 is not a TCollectionItem").arg(itemClass.name()));
}

ItemCollection::~ItemCollection()
{
    for (CollectionItem *item : m_items)
        delete item;
}

const ClassInfo &ItemCollection::staticClass()
{
    static const ClassInfo cls =
        ClassBuilder<ItemCollection>(QStringLiteral("TCollection"), TZuPersistent::staticClass()).build();
    return cls;
}

CollectionItem *ItemCollection::Add()
{
    std::unique_ptr<TZuObject> object = m_itemClass->create(this);
    auto *item = static_cast<CollectionItem *>(object.release());
    // The factory may not have passed the owner on, for example for a class without a
    // TZuPersistent* constructor, so the link and ID are set here. With m_nextId at 3, the item
    // gets ID 3 and the counter becomes 4.
    if (item->m_collection != this) {
        item->m_collection = this;
        item->m_id = m_nextId++;
    }
    m_items.push_back(item);
    Changed();
    return item;
}

void ItemCollection::Delete(int index)
{
    // at() throws std::out_of_range for a bad index before anything is removed or freed.
    CollectionItem *item = m_items.at(size_t(index));
    m_items.erase(m_items.begin() + index);
    delete item;
    Changed();
}

void ItemCollection::Clear()
{
    if (m_items.empty())
        return;
    std::vector<CollectionItem *> items;
    // Swapping first leaves the collection empty while its former items are being deleted.
    items.swap(m_items);
    for (CollectionItem *item : items)
        delete item;
    Changed();
}

int ItemCollection::IndexOf(const CollectionItem *item) const
{
    const auto it = std::find(m_items.begin(), m_items.end(), item);
    return it == m_items.end() ? -1 : int(it - m_items.begin());
}

void ItemCollection::Assign(TZuPersistent *source)
{
    auto *other = dynamic_cast<ItemCollection *>(source);
    if (!other) {
        TZuPersistent::Assign(source);
        return;
    }
    Clear();
    for (CollectionItem *item : other->m_items)
        Add()->Assign(item);
}
