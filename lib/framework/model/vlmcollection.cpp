/*
 * Named-item collections and their items. An item checks a proposed name with its collection's
 * IsValidItemName when it sits in a TVLMCollection, and with IsValidItemIdentifier otherwise. The
 * variant item publishes ItemName and Enabled through its class info, so property writes go
 * through its trimming, checking SetItemName. TVLMVariantCollection refuses, at construction, any
 * item class outside the variant item's line, and Item and Add rely on that to cast their results
 * down. Each staticClass builds its ClassInfo once, on the first call, chained to its parent's.
 */
#include "framework/model/vlmcollection.h"

#include "zu/objects/zuclassbuilder.h"
#include "zu/objects/zuexception.h"

#include <algorithm>

bool IsValidItemIdentifier(const QString &name)
{
    // Empty names, and names like "1abc", fail before the characters are scanned.
    if (name.isEmpty() || name.front().isDigit())
        return false;
    // Only ASCII letters, digits and '_' pass: "_a1" is valid, while "a-b" and "é" are not.
    return std::all_of(name.begin(), name.end(), [](QChar c) {
        return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9') || c == u'_';
    });
}

TVLMCollection::TVLMCollection(TZuPersistent *owner, const ClassInfo &itemClass)
    : ItemCollection(itemClass)
    , m_owner(owner)
{}

const ClassInfo &TVLMCollection::staticClass()
{
    static const ClassInfo cls =
        ClassBuilder<TVLMCollection>(QStringLiteral("TVLMCollection"), ItemCollection::staticClass()).build();
    return cls;
}

const ClassInfo &TVLMCollectionItem::staticClass()
{
    static const ClassInfo cls =
        ClassBuilder<TVLMCollectionItem>(QStringLiteral("TVLMCollectionItem"), CollectionItem::staticClass()).build();
    return cls;
}

bool TVLMCollectionItem::IsValidItemName(const QString &name) const
{
    // A null Collection() also falls through here, since dynamic_cast of a null pointer gives
    // null.
    if (auto *collection = dynamic_cast<TVLMCollection *>(Collection()))
        return collection->IsValidItemName(name);
    return IsValidItemIdentifier(name);
}

QString TVLMCollectionItem::DisplayName() const
{
    // A disabled item named "Rate" shows as "*Rate".
    return m_enabled ? m_itemName : u'*' + m_itemName;
}

void TVLMCollectionItem::Assign(TZuPersistent *source)
{
    auto *item = dynamic_cast<TVLMCollectionItem *>(source);
    // Sources of any other class go to the base class's Assign and copy none of the named-item
    // fields.
    if (!item) {
        CollectionItem::Assign(source);
        return;
    }
    m_enabled = item->m_enabled;
    // The name goes straight into the field, past any SetItemName override, so it is neither
    // trimmed nor checked.
    m_itemName = item->m_itemName;
}

TVLMCustomVariantCollectionItem::TVLMCustomVariantCollectionItem(TZuPersistent *owner)
    : TVLMCollectionItem(owner)
{
    // ID 3 gives "Item3". The qualified call sets the field directly, so this name never passes
    // the variant item's check.
    TVLMCollectionItem::SetItemName(QStringLiteral("Item") + QString::number(ID()));
}

const ClassInfo &TVLMCustomVariantCollectionItem::staticClass()
{
    static const ClassInfo cls = ClassBuilder<TVLMCustomVariantCollectionItem>(QStringLiteral("TVLMCustomVariantCollectionItem"),
                                                                               TVLMCollectionItem::staticClass())
                                     .build();
    return cls;
}

void TVLMCustomVariantCollectionItem::Assign(TZuPersistent *source)
{
    // The name and Enabled come first. The value is copied only when source is also a variant
    // item, so other named items leave it unchanged.
    TVLMCollectionItem::Assign(source);
    // Copying an item without its value would lose what the item is for.
    if (auto *item = dynamic_cast<TVLMCustomVariantCollectionItem *>(source))
        m_value = item->m_value;
}

const ClassInfo &TVLMVariantCollectionItem::staticClass()
{
    static const ClassInfo cls = ClassBuilder<TVLMVariantCollectionItem>(QStringLiteral("TVLMVariantCollectionItem"),
                                                                         TVLMCustomVariantCollectionItem::staticClass())
                                     .property(QStringLiteral("ItemName"), &TVLMVariantCollectionItem::ItemName,
                                               &TVLMVariantCollectionItem::SetItemName)
                                     .property(QStringLiteral("Enabled"), &TVLMVariantCollectionItem::Enabled,
                                               &TVLMVariantCollectionItem::SetEnabled)
                                     .build();
    return cls;
}

void TVLMVariantCollectionItem::SetItemName(const QString &name)
{
    const QString trimmed = name.trimmed();
    // "  Net_1 " is stored as "Net_1"; "a b" is refused and the old name stays.
    if (IsValidItemName(trimmed))
        TVLMCustomVariantCollectionItem::SetItemName(trimmed);
}

TVLMVariantCollection::TVLMVariantCollection(TZuPersistent *owner, const ClassInfo &itemClass)
    : TVLMCollection(owner, itemClass)
{
    // The TVLMCollection part is already built, so throwing here unwinds it.
    if (!itemClass.inheritsFrom(TVLMVariantCollectionItem::staticClass()))
        throw EZuListException(
            QStringLiteral("Collection item class %1 is not a TVLMVariantCollectionItem").arg(itemClass.name()));
}

const ClassInfo &TVLMVariantCollection::staticClass()
{
    static const ClassInfo cls =
        ClassBuilder<TVLMVariantCollection>(QStringLiteral("TVLMVariantCollection"), TVLMCollection::staticClass()).build();
    return cls;
}

TVLMVariantCollectionItem *TVLMVariantCollection::Item(int index) const
{
    // This downcast relies on the constructor's check that the item class inherits
    // TVLMVariantCollectionItem.
    return static_cast<TVLMVariantCollectionItem *>(ItemCollection::Item(index));
}

TVLMVariantCollectionItem *TVLMVariantCollection::Add()
{
    return static_cast<TVLMVariantCollectionItem *>(ItemCollection::Add());
}
