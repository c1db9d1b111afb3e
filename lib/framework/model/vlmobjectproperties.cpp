/*
 * Lists the object-typed properties of an object by reading its class info. Each property that is
 * kept becomes an item holding its name, its current value, its declared class and its property
 * info.
 */
#include "framework/model/vlmobjectproperties.h"

#include "zu/objects/zuclassbuilder.h"

#include <algorithm>

const ClassInfo &TVLMObjectProperty::staticClass()
{
    static const ClassInfo cls =
        ClassBuilder<TVLMObjectProperty>(QStringLiteral("TVLMObjectProperty"), TVLMPersistent::staticClass()).build();
    return cls;
}

const ClassInfo &TVLMObjectProperties::staticClass()
{
    static const ClassInfo cls =
        ClassBuilder<TVLMObjectProperties>(QStringLiteral("TVLMObjectProperties"), TVLMBasicList::staticClass()).build();
    return cls;
}

void TVLMObjectProperties::ReadFromObject(TZuObject *object, const std::vector<const ClassInfo *> &baseClasses, bool includeNil)
{
    // The list is cleared before the null check, so a null object leaves it empty.
    Clear(false);
    if (!object)
        return;
    for (const PropertyInfo &p : object->classType().properties()) {
        if (p.kind != TypeKind::Class)
            continue;
        // Null entries in baseClasses are skipped. A property is kept when its declared class
        // inherits any of the remaining entries.
        const bool wanted = std::any_of(baseClasses.begin(), baseClasses.end(),
                                        [&p](const ClassInfo *base) { return base && p.propClass()->inheritsFrom(*base); });
        if (!wanted)
            continue;
        TZuObject *value = std::get<TZuObject *>(p.read(*object));
        // A property that currently holds nothing is left out unless includeNil is set.
        if (!value && !includeNil)
            continue;
        TVLMObjectProperty *item = AddNew();
        item->Name = p.name;
        item->Value = value;
        item->PropClass = p.propClass();
        item->PropInfo = &p;
    }
}

void TVLMObjectProperties::ReadFromObject(TZuObject *object, const ClassInfo *baseClass, bool includeNil)
{
    // A null baseClass becomes TZuPersistent, so by default every property whose class derives
    // from TZuPersistent is listed.
    const std::vector<const ClassInfo *> bases{baseClass ? baseClass : &TZuPersistent::staticClass()};
    ReadFromObject(object, bases, includeNil);
}
