/*
 * Builds TVLMDataItem's class description once, derived from TVLMDBPersistent's, and reads a field
 * as a boolean through GetFieldAsBoolean.
 */
#include "dataset/dataitem.h"

#include "dataset/dbutils.h"
#include "zu/zuclassbuilder.h"

const ClassInfo &TVLMDataItem::staticClass()
{
    static const ClassInfo cls =
        ClassBuilder<TVLMDataItem>(QStringLiteral("TVLMDataItem"), TVLMDBPersistent::staticClass()).build();
    return cls;
}

bool TVLMDataItem::FieldAsBoolean(const TField *field) const
{
    return GetFieldAsBoolean(field, false);
}
