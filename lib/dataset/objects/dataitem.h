#pragma once
// The base of the suite's row items (leave types, pay periods, employees…).

#include "dataset/objects/dbpersistent.h"

class TVLMDataItem : public TVLMDBPersistent {
public:
    explicit TVLMDataItem(TZuPersistent *owner = nullptr)
        : TVLMDBPersistent(owner)
    {}
    static const ClassInfo &staticClass();
    const ClassInfo &classType() const override { return staticClass(); }

    virtual bool FieldAsBoolean(const TField *field) const;
};
