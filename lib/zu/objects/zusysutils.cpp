/*
 * Implements the generic property copy. Each property of the source's class record is looked up by
 * name in the target's record. It is written through the target's setter when that setter exists
 * and the kinds agree.
 */
#include "zu/objects/zusysutils.h"

#include "zu/objects/zuobject.h"

namespace {

bool isOrdinal(TypeKind kind)
{
    return kind == TypeKind::Integer || kind == TypeKind::Int64 || kind == TypeKind::Enumeration || kind == TypeKind::Set;
}

// Ordinals mix freely: an Integer copies into an Enumeration, Int64 or Set. A String copies only
// into a String, and an Object only into an Object.
bool kindsMatch(TypeKind from, TypeKind to)
{
    return from == to || (isOrdinal(from) && isOrdinal(to));
}

} // namespace

void CopyPublishedProperties(TZuObject *source, TZuObject *target)
{
    if (!source || !target)
        return;
    const ClassInfo &targetClass = target->classType();
    for (const PropertyInfo &from : source->classType().properties()) {
        // The same name matched in any letter case, as in the header's rule.
        if (from.kind == TypeKind::String && from.name.compare(QLatin1String("NAME"), Qt::CaseInsensitive) == 0)
            continue;
        const PropertyInfo *to = targetClass.findProperty(from.name);
        if (!to || to->isReadOnly() || !kindsMatch(from.kind, to->kind))
            continue;
        to->write(*target, from.read(*source));
    }
}
