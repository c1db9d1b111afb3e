/*
 * Registers the TVLMPersistent class record once, under TZuPersistent's, and returns that same
 * record on every call.
 */
#include "framework/vlmpersistent.h"

#include "zu/zuclassbuilder.h"

const ClassInfo &TVLMPersistent::staticClass()
{
    static const ClassInfo cls =
        ClassBuilder<TVLMPersistent>(QStringLiteral("TVLMPersistent"), TZuPersistent::staticClass()).build();
    return cls;
}
