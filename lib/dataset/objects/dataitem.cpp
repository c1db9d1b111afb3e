/*
 * Registers TVLMDataItem's class description under TVLMDBPersistent and reads boolean fields.
 */
#include "dataset/objects/dataitem.h"

#include "dataset/objects/dbutils.h"
#include "zu/objects/zuclassbuilder.h"

const ClassInfo &TVLMDataItem::staticClass()
{
    // Built on the first call and shared afterwards.
    static const ClassInfo cls =
        ClassBuilder<TVLMDataItem>(QStringLiteral("TVLMDataItem"), TVLMDBPersistent::staticClass()).build();
    return cls;
}

bool TVLMDataItem::FieldAsBoolean(const TField *field) const
{
    return GetFieldAsBoolean(field, false);
}
