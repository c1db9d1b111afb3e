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

#include "framework/vlmdatapersistent.h"
#include "framework/vlmupdatecounter.h"

#include "zu/zulistchange.h"
#include "zu/zunotifyhandlers.h"

#include <vector>

class TVLMBasicList;

using DataListAction = ListAction;
using DataListNotification = ListNotification;

using TVLMListNotifyEventHandlers = NotifyHandlers<TVLMBasicList, DataListNotification>;

class TVLMBasicList : public TVLMDataPersistent {
public:
    // itemClass must inherit the default item class (TVLMPersistent here);
    // nil means the default. Throws EVLMListException "Listitem Class incompatible".
    explicit TVLMBasicList(TZuPersistent *owner = nullptr, const ClassInfo *itemClass = nullptr);
    ~TVLMBasicList() override;
    static const ClassInfo &staticClass();
    const ClassInfo &classType() const override { return staticClass(); }

    const ClassInfo &GetItemClass() const { return *m_itemClass; }
    const ClassInfo &GetDefaultItemClass() const { return *m_defaultItemClass; }
    bool IsCompatibleClass(const ClassInfo *cls) const { return cls && cls->inheritsFrom(*m_itemClass); }
    bool IsValidIndex(int index) const { return index >= 0 && index < GetCount(); }

    int GetCount() const { return int(m_items.size()); }
    TVLMPersistent *GetItem(int index) const { return m_items.at(size_t(index)); }
    int IndexOf(const TZuObject *item) const;
    bool IsOwned(const TVLMPersistent *item) const { return item && item->Owner() == this; }

    // A new owned item of cls when compatible, else of the item class.
    TVLMPersistent *AddNew(const ClassInfo *cls = nullptr);
    TVLMPersistent *InsertNew(int index, const ClassInfo *cls = nullptr); // index clamped to 0..Count
    // Appends item (nil allowed); an incompatible item is refused with -1.
    int Add(TVLMPersistent *item, bool takeOwnership);

    void Delete(int index);
    int Remove(TVLMPersistent *item); // the former index, or -1
    void Clear(bool freeAll = false);
    void Move(int curIndex, int newIndex);

    // Copies of the source's items (same classes, each assigned from its
    // original; nil entries stay nil) inside an update bracket. Throws
    // EVLMListException "ListItem class type is not compatible" before
    // changing anything; "assigned" is notified even when a copy fails.
    void AssignItems(TVLMBasicList *source, bool clearFirst);
    // The same bracket, but takes the source's items themselves over: the
    // source is left empty.
    void AddItemsOf(TVLMBasicList *source, bool clearFirst);
    void Assign(TZuPersistent *source) override;

    void ChildChanged(TZuObject *child) override;

    TVLMUpdateCounter &Counter() { return m_counter; }
    TVLMListNotifyEventHandlers &GetNotifyHandlers() { return m_handlers; }

protected:
    // For typed lists: their default item class, and the class asked for.
    TVLMBasicList(TZuPersistent *owner, const ClassInfo &defaultItemClass, const ClassInfo *itemClass);
    virtual void Notify(TZuObject *item, int index, int newIndex, DataListAction action);

private:
    template <class Fill>
    void bracketedAssign(TVLMBasicList *source, bool clearFirst, Fill fill);

    const ClassInfo *m_defaultItemClass;
    const ClassInfo *m_itemClass;
    std::vector<TVLMPersistent *> m_items;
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

// Visits every index below Count, nil entries included.
class TVLMBasicListIterator : public TZuObjectIterator {
public:
    explicit TVLMBasicListIterator(TVLMBasicList *list)
        : m_list(list)
    {}
    void First() override { m_position = 0; }
    void Next() override { ++m_position; }
    bool IsDone() const override { return !m_list || m_position >= m_list->GetCount(); }
    TZuObject *CurrentItem() const override
    {
        return (m_list && m_list->IsValidIndex(m_position)) ? m_list->GetItem(m_position) : nullptr;
    }

private:
    TVLMBasicList *m_list;
    int m_position = 0;
};
