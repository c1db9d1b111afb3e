#pragma once
// A list of dataset-bound objects: loads a whole dataset into items and
// writes them back. Loading and saving answer false instead of raising.
//
// A change of one item is reported with its index found through an index
// kept beside the list (rebuilt only after the list's shape changed), so a
// view over a long list refreshes one row at constant cost.

#include "framework/model/vlmbasiclist.h"

#include <QtCore/QHash>

class TDataSet;
class TVLMDBPersistent;

// 0 append, 1 replace (load: clear first; save: delete every row first),
// 2 and 4 key-matched load, 3 and 5 and above nothing.
using LoadSaveMode = quint8;

class TVLMList : public TVLMBasicList {
public:
    explicit TVLMList(TZuPersistent *owner = nullptr, const ClassInfo *itemClass = nullptr);
    static const ClassInfo &staticClass();
    const ClassInfo &classType() const override { return staticClass(); }

    bool LoadFromDataset(TDataSet *dataSet, LoadSaveMode mode, bool disableControls = true);
    bool SaveToDataset(TDataSet *dataSet, LoadSaveMode mode, bool disableControls = true);
    // The first item whose key manager says the current row is its own.
    TVLMDBPersistent *FindByKey(TDataSet *dataSet);

    void ChildChanged(TZuObject *child) override;

protected:
    TVLMList(TZuPersistent *owner, const ClassInfo &defaultItemClass, const ClassInfo *itemClass);
    virtual void SaveItems(TDataSet &dataSet, LoadSaveMode mode);
    virtual void LoadItems(TDataSet &dataSet, LoadSaveMode mode);
    virtual const ClassInfo *ItemClassForRow(TDataSet &) { return &GetItemClass(); }
    void Notify(TZuObject *item, int index, int newIndex, DataListAction action) override;

private:
    bool holdsDatasetItems() const;
    int indexOfChanged(TZuObject *child);

    QHash<const TZuObject *, int> m_index;
    bool m_indexValid = false;
};
