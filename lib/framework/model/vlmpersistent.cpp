/*
 * Builds TVLMPersistent's class info once, linked under TZuPersistent's.
 */
#include "framework/model/vlmpersistent.h"

#include "zu/objects/zuclassbuilder.h"

const ClassInfo &TVLMPersistent::staticClass()
{
    static const ClassInfo cls =
        ClassBuilder<TVLMPersistent>(QStringLiteral("TVLMPersistent"), TZuPersistent::staticClass()).build();
    return cls;
}
