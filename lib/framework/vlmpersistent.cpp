#include "framework/vlmpersistent.h"

#include "zu/zuclassbuilder.h"

const TZuClass &TVLMPersistent::staticClass()
{
    static const TZuClass cls =
        TZuClassBuilder<TVLMPersistent>(QStringLiteral("TVLMPersistent"), TZuPersistent::staticClass()).build();
    return cls;
}
