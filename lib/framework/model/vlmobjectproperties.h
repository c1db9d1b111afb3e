#pragma once
// TVLMObjectProperties: the object-typed published properties of one
// instance, with the objects they hold (not owned).

#include "framework/model/vlmbasiclist.h"

class TVLMObjectProperty : public TVLMPersistent {
public:
    using TVLMPersistent::TVLMPersistent;
    static const ClassInfo &staticClass();
    const ClassInfo &classType() const override { return staticClass(); }

    QString Name;
    TZuObject *Value = nullptr;           // not owned
    const ClassInfo *PropClass = nullptr; // the declared class of the property
    const PropertyInfo *PropInfo = nullptr;
};

class TVLMObjectProperties : public TypedList<TVLMObjectProperty> {
public:
    using TypedList::TypedList;
    static const ClassInfo &staticClass();
    const ClassInfo &classType() const override { return staticClass(); }

    // Replaces the list with the object properties of object whose declared
    // class inherits one of baseClasses; nil values only with includeNil.
    void ReadFromObject(TZuObject *object, const std::vector<const ClassInfo *> &baseClasses, bool includeNil);
    // One base class; nil means TZuPersistent.
    void ReadFromObject(TZuObject *object, const ClassInfo *baseClass = nullptr, bool includeNil = false);
};
