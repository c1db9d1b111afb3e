/*
 * Key managers let a dataset-bound object recognise its own row. The base compares its key value
 * with the current row's key field as text and finds the row with locate. The integer subclass
 * keeps the key as a qint32, and IsCurrentRow checks first that the dataset is open and not empty.
 */
#include "dataset/objects/dbkeymanager.h"

#include "dataset/rows/dataset.h"
#include "zu/objects/zuclassbuilder.h"

#include <exception>

const ClassInfo &TVLMDBCustomKeyManager::staticClass()
{
    static const ClassInfo cls =
        ClassBuilder<TVLMDBCustomKeyManager>(QStringLiteral("TVLMDBCustomKeyManager"), TVLMPersistent::staticClass()).build();
    return cls;
}

const ClassInfo &TVLMDBIntegerKeyManager::staticClass()
{
    static const ClassInfo cls = ClassBuilder<TVLMDBIntegerKeyManager>(QStringLiteral("TVLMDBIntegerKeyManager"),
                                                                       TVLMDBCustomKeyManager::staticClass())
                                     .build();
    return cls;
}

bool TVLMDBCustomKeyManager::MatchesCurrentRow(TDataSet &dataSet) const
{
    try {
        const QVariant key = GetKeyValue();
        // fieldByName raises for an empty or unknown KeyFieldName, and the catch below turns that
        // into false.
        const QVariant current = dataSet.fieldByName(KeyFieldName)->value();
        // Both sides compare as text, so an integer key 5 matches a text cell "5"; a NULL on
        // either side never matches.
        return !key.isNull() && !current.isNull() && key.toString() == current.toString();
    } catch (const std::exception &) {
        return false;
    }
}

bool TVLMDBCustomKeyManager::Locate(TDataSet &dataSet) const
{
    return dataSet.locate(KeyFieldName, {GetKeyValue()});
}

bool TVLMDBCustomKeyManager::IsCurrentRow(TDataSet *dataSet) const
{
    return dataSet && dataSet->active() && !dataSet->isEmpty() && MatchesCurrentRow(*dataSet);
}
