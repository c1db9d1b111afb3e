#pragma once
// TZuBasicList: the base library's generic object list. Ownership is
// decided per entry: owned objects are freed when deleted, cleared or when
// the list goes; the others are only unlinked. Registered handlers hear of
// every change.

#include "zu/zulistchange.h"
#include "zu/zunotifyhandlers.h"
#include "zu/zuobject.h"

#include <vector>

class TZuBasicList;

using TZuListNotifyEventHandlers = NotifyHandlers<TZuBasicList, ListNotification>;

class TZuBasicListIterator;

class TZuBasicList : public TZuUnRefInterfacedPersistent {
public:
    // itemClass must inherit from the default item class (TZuObject here);
    // nil means the default. Throws EZuListException "Listitem Class incompatible".
    explicit TZuBasicList(const ClassInfo *itemClass = nullptr);
    ~TZuBasicList() override;
    static const ClassInfo &staticClass();
    const ClassInfo &classType() const override { return staticClass(); }

    const ClassInfo &GetItemClass() const { return *m_itemClass; }
    const ClassInfo &GetDefaultItemClass() const { return *m_defaultItemClass; }
    bool IsCompatibleClass(const ClassInfo *cls) const { return cls && cls->inheritsFrom(*m_itemClass); }
    bool IsValidIndex(int index) const { return index >= 0 && index < GetCount(); }

    int GetCount() const { return int(m_entries.size()); }
    TZuObject *GetItem(int index) const { return m_entries.at(size_t(index)).object; }
    bool IsOwned(int index) const { return m_entries.at(size_t(index)).owned; }
    int IndexOf(const TZuObject *object) const;

    // A new owned object of cls when compatible, else of the item class.
    TZuObject *AddNew(const ClassInfo *cls = nullptr);
    // The same, inserted at index clamped to 0..Count.
    TZuObject *InsertNew(int index, const ClassInfo *cls = nullptr);
    // A nil or incompatible object is refused with -1 and nothing is notified.
    int Add(TZuObject *object, bool takeOwnership);
    int Insert(TZuObject *object, int index, bool takeOwnership);

    void Delete(int index);
    int Remove(TZuObject *object); // the former index, or -1
    void Clear(bool freeAll = false);

    // Copies of the source's objects, each assigned from its original when
    // it is persistent. Throws EZuListException "ListItem class type is not
    // compatible" before changing anything; "assigned" is notified even when
    // a copy fails.
    void AssignItems(TZuBasicList *source, bool clearFirst);
    // Requires a TZuBasicList source ("Invalid class typecast" otherwise).
    void Assign(TZuPersistent *source) override;

    std::unique_ptr<TZuBasicListIterator> GetIterator();
    TZuListNotifyEventHandlers &GetNotifyHandlers() { return m_handlers; }

protected:
    // For typed lists: their default item class, and the class asked for.
    TZuBasicList(const ClassInfo &defaultItemClass, const ClassInfo *itemClass);
    virtual void Notify(TZuObject *item, int index, int newIndex, ListAction action);

private:
    struct Entry {
        TZuObject *object;
        bool owned;
    };
    void insertEntry(int index, TZuObject *object, bool owned);

    const ClassInfo *m_defaultItemClass;
    const ClassInfo *m_itemClass;
    std::vector<Entry> m_entries;
    TZuUpdateCount m_counter;
    TZuListNotifyEventHandlers m_handlers;
};

// Iterates a TZuBasicList; done at the first nil or past the end.
class TZuBasicListIterator : public TZuObjectIterator {
public:
    explicit TZuBasicListIterator(TZuBasicList *list)
        : m_list(list)
    {}
    void First() override;
    void Next() override;
    bool IsDone() const override { return m_current == nullptr; }

private:
    void fetch();
    TZuBasicList *m_list;
    int m_position = 0;
};
