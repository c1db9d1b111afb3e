/*
 * Builds the class descriptors of the base object types once each, on first call. Each names its
 * parent, so the chain runs from TZuObject through TZuPersistent to TZuUnRefInterfacedPersistent.
 * AssignFrom copies the source's published properties into this object.
 */
#include "zu/zuobject.h"

#include "zu/zuclassbuilder.h"
#include "zu/zusysutils.h"

const TZuClass &TZuObject::staticClass()
{
    static const TZuClass cls = TZuClassBuilder<TZuObject>(QStringLiteral("TZuObject")).build();
    return cls;
}

const TZuClass &TZuPersistent::staticClass()
{
    static const TZuClass cls = TZuClassBuilder<TZuPersistent>(QStringLiteral("TZuPersistent"), TZuObject::staticClass()).build();
    return cls;
}

const TZuClass &TZuUnRefInterfacedPersistent::staticClass()
{
    static const TZuClass cls = TZuClassBuilder<TZuUnRefInterfacedPersistent>(QStringLiteral("TZuUnRefInterfacedPersistent"),
                                                                              TZuPersistent::staticClass())
                                    .build();
    return cls;
}

void TZuPersistent::AssignFrom(TZuPersistent *source)
{
    CopyPublishedProperties(source, this);
}
