/*
 * Reports a change to the OnChange callback and then to an owner that is a TVLMDataPersistent.
 * That owner's ChildChanged calls Changed again by default, so a change climbs the ownership
 * chain.
 */
#include "framework/vlmdatapersistent.h"

#include "zu/zuclassbuilder.h"

const TZuClass &TVLMDataPersistent::staticClass()
{
    static const TZuClass cls =
        TZuClassBuilder<TVLMDataPersistent>(QStringLiteral("TVLMDataPersistent"), TVLMPersistent::staticClass()).build();
    return cls;
}

void TVLMDataPersistent::Changed()
{
    if (OnChange)
        OnChange(this);
    if (auto *owner = dynamic_cast<TVLMDataPersistent *>(Owner()))
        owner->ChildChanged(this);
}

void TVLMDataPersistent::ChildChanged(TZuObject *)
{
    Changed();
}
