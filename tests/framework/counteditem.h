#pragma once
// A domain object that counts its live instances, so a test sees exactly
// which items a list freed, and remembers the owner it was made with.
// Shared by the list tests.

#include "framework/model/vlmdatapersistent.h"

#include "zu/objects/zuclassbuilder.h"

namespace counteditem {

inline int g_alive = 0;

class TItem : public TVLMDataPersistent {
public:
    explicit TItem(TZuPersistent *owner = nullptr)
        : TVLMDataPersistent(owner)
    {
        ++g_alive;
    }
    ~TItem() override { --g_alive; }
    static const ClassInfo &staticClass()
    {
        static const ClassInfo cls = ClassBuilder<TItem>("TItem", TVLMDataPersistent::staticClass())
                                         .property("Value", &TItem::Value)
                                         .property("Name", &TItem::Name)
                                         .build();
        return cls;
    }
    const ClassInfo &classType() const override { return staticClass(); }
    int Value = 0;
    QString Name;
    TZuPersistent *ownerSeenAtConstruction = Owner();
};

} // namespace counteditem
