/*
 * Connects a list of items to a dataset. LoadFromDataset and SaveToDataset check the dataset and
 * the item class, can hold back the dataset's view notifications, and run the overridable
 * LoadItems or SaveItems inside a catch so errors become false. An item change is reported with an
 * index looked up in a hash, and Notify marks that hash stale on every other kind of list action.
 */
#include "dataset/objects/vlmlist.h"

#include "dataset/objects/dbpersistent.h"
#include "dataset/rows/dataset.h"
#include "zu/objects/zuclassbuilder.h"

#include <exception>

TVLMList::TVLMList(TZuPersistent *owner, const ClassInfo *itemClass)
    : TVLMBasicList(owner, itemClass)
{}

TVLMList::TVLMList(TZuPersistent *owner, const ClassInfo &defaultItemClass, const ClassInfo *itemClass)
    : TVLMBasicList(owner, defaultItemClass, itemClass)
{}

const ClassInfo &TVLMList::staticClass()
{
    static const ClassInfo cls = ClassBuilder<TVLMList>(QStringLiteral("TVLMList"), TVLMBasicList::staticClass()).build();
    return cls;
}

bool TVLMList::holdsDatasetItems() const
{
    // Items must be dataset-bound, since loading and saving cast every item to TVLMDBPersistent.
    return GetItemClass().inheritsFrom(TVLMDBPersistent::staticClass());
}

bool TVLMList::LoadFromDataset(TDataSet *dataSet, LoadSaveMode mode, bool disableControls)
{
    if (!dataSet || !dataSet->active() || !holdsDatasetItems())
        return false;
    if (disableControls)
        dataSet->disableControls();
    // The cursor is put back by slot afterwards; if that row is gone, or there was none, the
    // cursor stays where loading left it.
    const TBookmark mark = dataSet->bookmark();
    bool ok = true;
    try {
        LoadItems(*dataSet, mode);
    } catch (const std::exception &) {
        ok = false;
    }
    try {
        if (dataSet->bookmarkValid(mark))
            dataSet->gotoBookmark(mark);
    } catch (const std::exception &) {
        ok = false;
    }
    // Re-enabling sends at most one batched reset to the views.
    if (disableControls)
        dataSet->enableControls();
    return ok;
}

bool TVLMList::SaveToDataset(TDataSet *dataSet, LoadSaveMode mode, bool disableControls)
{
    if (!dataSet || !dataSet->active() || !holdsDatasetItems())
        return false;
    if (disableControls)
        dataSet->disableControls();
    bool ok = true;
    try {
        SaveItems(*dataSet, mode);
    } catch (const std::exception &) {
        ok = false;
    }
    if (disableControls)
        dataSet->enableControls();
    return ok;
}

TVLMDBPersistent *TVLMList::FindByKey(TDataSet *dataSet)
{
    for (int i = 0; i < GetCount(); ++i)
        if (auto *item = dynamic_cast<TVLMDBPersistent *>(GetItem(i)); item && item->KeyManager().IsCurrentRow(dataSet))
            return item;
    return nullptr;
}

void TVLMList::LoadItems(TDataSet &dataSet, LoadSaveMode mode)
{
    // Mode 1 clears the list first; modes 3 and 5 and above return without reading any rows.
    if (mode == 1)
        Clear(false);
    if (mode == 3 || mode >= 5)
        return;
    const bool keyMatched = mode == 2 || mode == 4;
    for (dataSet.first(); !dataSet.eof(); dataSet.next()) {
        // In modes 2 and 4, a row is read only when some item already in the list claims it as its
        // row, and it is then read into a newly added item.
        if (keyMatched && !FindByKey(&dataSet))
            continue;
        if (auto *item = dynamic_cast<TVLMDBPersistent *>(AddNew(ItemClassForRow(dataSet))))
            item->TryLoadFromDataset(&dataSet); // a row that fails keeps the item's defaults
    }
}

void TVLMList::SaveItems(TDataSet &dataSet, LoadSaveMode mode)
{
    if (mode >= 2)
        return;
    if (mode == 1)
        while (dataSet.recordCount() > 0) {
            dataSet.first();
            dataSet.deleteRecord();
        }
    for (int i = 0; i < GetCount(); ++i) {
        auto *item = dynamic_cast<TVLMDBPersistent *>(GetItem(i));
        if (!item)
            continue;
        // append puts the dataset into insert state, and isEmpty counts that row, so
        // TrySaveToDataset writes even into an empty dataset. An item that fails leaves its row
        // being inserted, and the next append's checkBrowseMode posts or cancels it.
        dataSet.append();
        item->TrySaveToDataset(&dataSet, true);
    }
}

int TVLMList::indexOfChanged(TZuObject *child)
{
    if (!m_indexValid) {
        m_index.clear();
        m_index.reserve(GetCount());
        for (int i = GetCount() - 1; i >= 0; --i) // the first occurrence wins, as IndexOf
            m_index.insert(GetItem(i), i);
        m_indexValid = true;
    }
    // An item that is not in the list gives -1.
    return m_index.value(child, -1);
}

void TVLMList::ChildChanged(TZuObject *child)
{
    TVLMDataPersistent::ChildChanged(child);
    if (dynamic_cast<TVLMPersistent *>(child))
        Notify(child, indexOfChanged(child), -1, DataListAction::ItemChanged);
}

void TVLMList::Notify(TZuObject *item, int index, int newIndex, DataListAction action)
{
    // An item change moves no index, so the hash stays valid; every other action invalidates it.
    if (action != DataListAction::ItemChanged)
        m_indexValid = false;
    TVLMBasicList::Notify(item, index, newIndex, action);
}
