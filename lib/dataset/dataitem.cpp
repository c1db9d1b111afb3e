#include "dataset/dataitem.h"

#include "dataset/dbutils.h"
#include "zu/zuclassbuilder.h"

const TZuClass &TVLMDataItem::staticClass()
{
    static const TZuClass cls =
        TZuClassBuilder<TVLMDataItem>(QStringLiteral("TVLMDataItem"), TVLMDBPersistent::staticClass()).build();
    return cls;
}

bool TVLMDataItem::FieldAsBoolean(const TField *field) const
{
    return GetFieldAsBoolean(field, false);
}
