/*
 * Copies published property values by name from one object to another, skipping any property the
 * target lacks, cannot write or holds in an incompatible kind.
 */
#include "zu/zusysutils.h"

#include "zu/zuobject.h"

namespace {

bool isOrdinal(TZuTypeKind kind)
{
    return kind == TZuTypeKind::Integer || kind == TZuTypeKind::Int64 || kind == TZuTypeKind::Enumeration
           || kind == TZuTypeKind::Set;
}

bool kindsMatch(TZuTypeKind from, TZuTypeKind to)
{
    // Integer, Int64, Enumeration and Set values may pass between each other; every other kind
    // must match exactly.
    return from == to || (isOrdinal(from) && isOrdinal(to));
}

} // namespace

void CopyPublishedProperties(TZuObject *source, TZuObject *target)
{
    if (!source || !target)
        return;
    const TZuClass &targetClass = target->classType();
    for (const TZuPropertyInfo &from : source->classType().properties()) {
        // A string property called NAME, in any letter case, is never copied, so the target keeps
        // its own name.
        if (from.kind == TZuTypeKind::String && from.name.compare(QLatin1String("NAME"), Qt::CaseInsensitive) == 0)
            continue;
        const TZuPropertyInfo *to = targetClass.findProperty(from.name);
        if (!to || to->isReadOnly() || !kindsMatch(from.kind, to->kind))
            continue;
        to->write(*target, from.read(*source));
    }
}
