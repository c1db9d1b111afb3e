/*
 * Gives dataset-bound objects a key manager, made on first use from a class the subclass chooses.
 * The subclass's load and save hooks are wrapped so that a closed, missing or empty dataset, or
 * any raised error, gives false. FindField translates logical names through an optional map before
 * the dataset's own case-insensitive search.
 */
#include "dataset/objects/dbpersistent.h"

#include "dataset/rows/dataset.h"
#include "zu/objects/zuclassbuilder.h"

#include <exception>

const ClassInfo &TVLMDBPersistent::staticClass()
{
    static const ClassInfo cls =
        ClassBuilder<TVLMDBPersistent>(QStringLiteral("TVLMDBPersistent"), TVLMPersistent::staticClass()).build();
    return cls;
}

TVLMDBCustomKeyManager &TVLMDBPersistent::KeyManager()
{
    if (!m_keyManager) {
        std::unique_ptr<TZuObject> made = GetKeyManagerClass().create(this);
        // The class from GetKeyManagerClass must derive from TVLMDBCustomKeyManager, because this
        // cast is not checked.
        m_keyManager.reset(static_cast<TVLMDBCustomKeyManager *>(made.release()));
    }
    return *m_keyManager;
}

bool TVLMDBPersistent::TryLoadFromDataset(TDataSet *dataSet)
{
    if (!dataSet || !dataSet->active() || dataSet->isEmpty())
        return false;
    try {
        LoadFromDataset(*dataSet);
        return true;
    } catch (const std::exception &) {
        return false;
    }
}

bool TVLMDBPersistent::TrySaveToDataset(TDataSet *dataSet, bool post)
{
    if (!dataSet || !dataSet->active() || dataSet->isEmpty())
        return false;
    try {
        // While a row is being inserted, edit returns at once, so the appended row gets written
        // rather than a stored one.
        dataSet->edit();
        SaveToDataset(*dataSet);
        if (post)
            dataSet->post();
        return true;
    } catch (const std::exception &) {
        return false;
    }
}

TField *TVLMDBPersistent::FindField(const TDataSet &dataSet, const QString &name) const
{
    QString physical = name;
    if (m_fieldNameMap) {
        for (const FieldNameMapEntry &entry : *m_fieldNameMap) {
            // The first matching entry wins, each with its own case rule; a name with no entry
            // passes through unchanged.
            if (entry.logicalName.compare(name, entry.caseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive) == 0) {
                physical = entry.physicalName;
                break;
            }
        }
    }
    return dataSet.findField(physical);
}
