#pragma once
// TVLMBasicList: the typed list of the domain model. Ownership is decided
// per item: an item is owned by the list exactly when its Owner is the
// list. Items the list creates are owned; an item passed to Add becomes
// owned only when the caller asks. Owned items are freed by Delete, Remove,
// Clear and the destructor; the others are only unlinked.
//
// Every change is reported to the registered handlers with a record of what
// changed (the base library's ListNotification); a change of an item
// reaches the list as ItemChanged with the item's index.
//
// The entries are kept by the base library's list core, which TZuBasicList
// shares; the rules passed to it make the differences: ownership by Owner,
// nil entries kept.

#include "framework/model/vlmdatapersistent.h"
#include "framework/model/vlmupdatecounter.h"

#include "zu/lists/basiclistcore.h"
#include "zu/lists/zunotifyhandlers.h"

class TVLMBasicList;

using DataListAction = ListAction;
using DataListNotification = ListNotification;

using TVLMListNotifyEventHandlers = NotifyHandlers<TVLMBasicList, DataListNotification>;

class TVLMBasicList : public TVLMDataPersistent, public kronivo::BasicListCore {
public:
    // itemClass must inherit the default item class (TVLMPersistent here);
    // nil means the default. Throws EVLMListException "Listitem Class incompatible".
    explicit TVLMBasicList(TZuPersistent *owner = nullptr, const ClassInfo *itemClass = nullptr);
    // Clears the list (handlers hear "cleared"), freeing the owned items.
    ~TVLMBasicList() override;
    static const ClassInfo &staticClass();
    const ClassInfo &classType() const override { return staticClass(); }

    TVLMPersistent *GetItem(int index) const { return static_cast<TVLMPersistent *>(BasicListCore::GetItem(index)); }
    bool IsOwned(const TVLMPersistent *item) const { return item && item->Owner() == this; }

    // A new owned item of cls when compatible, else of the item class.
    TVLMPersistent *AddNew(const ClassInfo *cls = nullptr) { return InsertNew(GetCount(), cls); }
    // index clamped to 0..Count
    TVLMPersistent *InsertNew(int index, const ClassInfo *cls = nullptr)
    {
        return static_cast<TVLMPersistent *>(BasicListCore::InsertNew(index, cls));
    }
    // Appends item (nil allowed); an incompatible item is refused with -1.
    int Add(TVLMPersistent *item, bool takeOwnership) { return BasicListCore::Add(item, takeOwnership); }
    using BasicListCore::Move;

    // Copies of the source's items (same classes, each assigned from its
    // original; nil entries stay nil) inside an update bracket. Throws
    // EVLMListException "ListItem class type is not compatible" before
    // changing anything; "assigned" is notified even when a copy fails.
    void AssignItems(TVLMBasicList *source, bool clearFirst) { CopyItemsOf(*source, clearFirst); }
    // The same bracket, but takes the source's items themselves over: the
    // source is left empty.
    void AddItemsOf(TVLMBasicList *source, bool clearFirst) { TakeItemsOf(*source, clearFirst); }
    // From another TVLMBasicList: its items are copied; any other source is
    // copied as a plain domain object.
    void Assign(TZuPersistent *source) override;

    void ChildChanged(TZuObject *child) override;

    TVLMUpdateCounter &Counter() { return m_counter; }
    TVLMListNotifyEventHandlers &GetNotifyHandlers() { return m_handlers; }

protected:
    // For typed lists: their default item class, and the class asked for.
    TVLMBasicList(TZuPersistent *owner, const ClassInfo &defaultItemClass, const ClassInfo *itemClass);
    void Notify(TZuObject *item, int index, int newIndex, DataListAction action) override;

private:
    void BeginAssign() override { m_counter.BeginUpdate(); }
    void EndAssign() override { m_counter.EndUpdate(); }

    TVLMUpdateCounter m_counter;
    TVLMListNotifyEventHandlers m_handlers;
};

// A list whose items are of class T (or subclasses), with typed access.
template <class T, class Base = TVLMBasicList>
class TypedList : public Base {
public:
    explicit TypedList(TZuPersistent *owner = nullptr, const ClassInfo *itemClass = nullptr)
        : Base(owner, T::staticClass(), itemClass)
    {}
    T *GetItem(int index) const { return static_cast<T *>(Base::GetItem(index)); }
    T *AddNew(const ClassInfo *cls = nullptr) { return static_cast<T *>(Base::AddNew(cls)); }
    T *InsertNew(int index, const ClassInfo *cls = nullptr) { return static_cast<T *>(Base::InsertNew(index, cls)); }

protected:
    TypedList(TZuPersistent *owner, const ClassInfo &defaultItemClass, const ClassInfo *itemClass)
        : Base(owner, defaultItemClass, itemClass)
    {}
};

// Visits every index below Count, nil entries included; CurrentItem is
// read from the list when asked.
class TVLMBasicListIterator : public kronivo::BasicListCoreIterator {
public:
    explicit TVLMBasicListIterator(TVLMBasicList *list)
        : BasicListCoreIterator(list, Manner::EveryIndex)
    {}
};
