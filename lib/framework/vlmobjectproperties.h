#pragma once
// TVLMObjectProperties: the object-typed published properties of one
// instance, with the objects they hold (not owned).

#include "framework/vlmbasiclist.h"

class TVLMObjectProperty : public TVLMPersistent {
public:
    using TVLMPersistent::TVLMPersistent;
    static const TZuClass &staticClass();
    const TZuClass &classType() const override { return staticClass(); }

    QString Name;
    TZuObject *Value = nullptr;          // not owned
    const TZuClass *PropClass = nullptr; // the declared class of the property
    const TZuPropertyInfo *PropInfo = nullptr;
};

class TVLMObjectProperties : public TVLMTypedList<TVLMObjectProperty> {
public:
    using TVLMTypedList::TVLMTypedList;
    static const TZuClass &staticClass();
    const TZuClass &classType() const override { return staticClass(); }

    // Replaces the list with the object properties of object whose declared
    // class inherits one of baseClasses; nil values only with includeNil.
    void ReadFromObject(TZuObject *object, const std::vector<const TZuClass *> &baseClasses, bool includeNil);
    // One base class; nil means TZuPersistent.
    void ReadFromObject(TZuObject *object, const TZuClass *baseClass = nullptr, bool includeNil = false);
};
