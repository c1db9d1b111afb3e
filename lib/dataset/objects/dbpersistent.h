#pragma once
// The base of domain objects copied from and to the current row of an open
// dataset. Loading and saving never raise: they answer false and the
// caller decides what to tell the user.

#include "dataset/objects/dbkeymanager.h"

#include <memory>
#include <vector>

class TField;

struct FieldNameMapEntry {
    QString logicalName;
    QString physicalName;
    bool caseSensitive = false;
};

class TVLMDBPersistent : public TVLMPersistent {
public:
    explicit TVLMDBPersistent(TZuPersistent *owner = nullptr)
        : TVLMPersistent(owner)
    {}
    static const ClassInfo &staticClass();
    const ClassInfo &classType() const override { return staticClass(); }

    // Writes the object into the current row / reads it from the current row.
    virtual void SaveToDataset(TDataSet &) {}
    virtual void LoadFromDataset(TDataSet &) {}
    virtual const ClassInfo &GetKeyManagerClass() const { return TVLMDBIntegerKeyManager::staticClass(); }

    TVLMDBCustomKeyManager &KeyManager();

    // True when the dataset is open and not empty and loading succeeded.
    bool TryLoadFromDataset(TDataSet *dataSet);
    // Edits the current row (a row being inserted counts), writes the object,
    // posts when asked; false when anything fails.
    bool TrySaveToDataset(TDataSet *dataSet, bool post);

    // The field for a logical name, through the field-name map when there is one.
    TField *FindField(const TDataSet &dataSet, const QString &name) const;
    std::vector<FieldNameMapEntry> *FieldNameMap() const { return m_fieldNameMap.get(); }
    void SetFieldNameMap(std::vector<FieldNameMapEntry> map)
    {
        m_fieldNameMap = std::make_unique<std::vector<FieldNameMapEntry>>(std::move(map));
    }

private:
    std::unique_ptr<TVLMDBCustomKeyManager> m_keyManager; // made on first use: its class is virtual
    std::unique_ptr<std::vector<FieldNameMapEntry>> m_fieldNameMap;
};
