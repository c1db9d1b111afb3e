/*
 * Fills a list with one entry per object-typed property of an object, filtered by declared class,
 * keeping each property's name, value, declared class and property info.
 */
#include "framework/vlmobjectproperties.h"

#include "zu/zuclassbuilder.h"

#include <algorithm>

const TZuClass &TVLMObjectProperty::staticClass()
{
    static const TZuClass cls =
        TZuClassBuilder<TVLMObjectProperty>(QStringLiteral("TVLMObjectProperty"), TVLMPersistent::staticClass()).build();
    return cls;
}

const TZuClass &TVLMObjectProperties::staticClass()
{
    static const TZuClass cls =
        TZuClassBuilder<TVLMObjectProperties>(QStringLiteral("TVLMObjectProperties"), TVLMBasicList::staticClass()).build();
    return cls;
}

void TVLMObjectProperties::ReadFromObject(TZuObject *object, const std::vector<const TZuClass *> &baseClasses, bool includeNil)
{
    // Earlier entries are dropped first, and a nil object leaves the list empty.
    Clear(false);
    if (!object)
        return;
    for (const TZuPropertyInfo &p : object->classType().properties()) {
        if (p.kind != TZuTypeKind::Class)
            continue;
        // A property is kept when its declared class inherits any given base. Nil bases are
        // skipped, so an empty vector keeps no property.
        const bool wanted = std::any_of(baseClasses.begin(), baseClasses.end(),
                                        [&p](const TZuClass *base) { return base && p.propClass()->inheritsFrom(*base); });
        if (!wanted)
            continue;
        TZuObject *value = std::get<TZuObject *>(p.read(*object));
        if (!value && !includeNil)
            continue;
        // Each entry is a new item owned by the list; the object it holds is only referenced.
        TVLMObjectProperty *item = AddNew();
        item->Name = p.name;
        item->Value = value;
        item->PropClass = p.propClass();
        item->PropInfo = &p;
    }
}

void TVLMObjectProperties::ReadFromObject(TZuObject *object, const TZuClass *baseClass, bool includeNil)
{
    const std::vector<const TZuClass *> bases{baseClass ? baseClass : &TZuPersistent::staticClass()};
    ReadFromObject(object, bases, includeNil);
}
