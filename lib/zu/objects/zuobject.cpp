/*
 * Builds the class records of the three object-model roots, each record chained to its parent's so
 * that inheritsFrom can walk up the chain. TZuPersistent's default AssignFrom copies published
 * properties by name.
 */
#include "zu/objects/zuobject.h"

#include "zu/objects/zuclassbuilder.h"
#include "zu/objects/zusysutils.h"

const ClassInfo &TZuObject::staticClass()
{
    static const ClassInfo cls = ClassBuilder<TZuObject>(QStringLiteral("TZuObject")).build();
    return cls;
}

const ClassInfo &TZuPersistent::staticClass()
{
    // Calling the parent's staticClass here builds the parent record first, whatever order the
    // translation units start in.
    static const ClassInfo cls = ClassBuilder<TZuPersistent>(QStringLiteral("TZuPersistent"), TZuObject::staticClass()).build();
    return cls;
}

const ClassInfo &TZuUnRefInterfacedPersistent::staticClass()
{
    static const ClassInfo cls = ClassBuilder<TZuUnRefInterfacedPersistent>(QStringLiteral("TZuUnRefInterfacedPersistent"),
                                                                            TZuPersistent::staticClass())
                                     .build();
    return cls;
}

void TZuPersistent::AssignFrom(TZuPersistent *source)
{
    CopyPublishedProperties(source, this);
}
