/*
 * Change notices travel upward. Changed fires the object's own OnChange, then calls ChildChanged
 * on a TVLMDataPersistent owner, which calls that owner's Changed, and so on up to the top.
 */
#include "framework/model/vlmdatapersistent.h"

#include "zu/objects/zuclassbuilder.h"

const ClassInfo &TVLMDataPersistent::staticClass()
{
    static const ClassInfo cls =
        ClassBuilder<TVLMDataPersistent>(QStringLiteral("TVLMDataPersistent"), TVLMPersistent::staticClass()).build();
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
