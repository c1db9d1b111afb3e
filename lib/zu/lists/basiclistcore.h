#pragma once
// The one implementation behind the suite's two basic lists, the base
// library's TZuBasicList and the domain model's TVLMBasicList. Each list
// derives from it beside its own base class and keeps its own names; what
// the two do differently is settled by the Rules a list passes in and by
// the few hooks it answers:
// - who owns an entry: the flag the entry was added with, or (when
//   Rules::ownerOf is given) whether the entry's object names the list as
//   its owner, which the list then sets on the objects it makes or takes;
// - whether nil entries are kept (added, copied as nil) or refused;
// - which exception a list error is;
// - how a change is reported (Notify) and how an assignment is bracketed
//   (the list's own update counter).
// The public part is what both lists offer alike; the protected part is
// published by the list that offers it, under its own types.

#include "zu/lists/zulistchange.h"
#include "zu/objects/zuobject.h"

#include <exception>
#include <vector>

namespace kronivo {

class BasicListCore {
public:
    struct Rules {
        bool nilEntries = false;
        // Null: ownership is kept per entry. Else the owner an object names.
        TZuPersistent *(*ownerOf)(const TZuObject *object) = nullptr;
        void (*setOwner)(TZuObject *object, TZuPersistent *owner) = nullptr;
        // The list error of the list's layer, carrying message.
        std::exception_ptr (*listError)(const QString &message) = nullptr;
    };

    virtual ~BasicListCore() = default;
    BasicListCore(const BasicListCore &) = delete;
    BasicListCore &operator=(const BasicListCore &) = delete;

    const ClassInfo &GetItemClass() const { return *m_itemClass; }
    const ClassInfo &GetDefaultItemClass() const { return *m_defaultItemClass; }
    bool IsCompatibleClass(const ClassInfo *cls) const { return cls && cls->inheritsFrom(*m_itemClass); }
    bool IsValidIndex(int index) const { return index >= 0 && index < GetCount(); }

    int GetCount() const { return int(m_entries.size()); }
    TZuObject *GetItem(int index) const { return m_entries.at(size_t(index)).object; }
    int IndexOf(const TZuObject *object) const; // the first entry holding it, or -1

    // A new owned object of cls when compatible, else of the item class.
    TZuObject *AddNew(const ClassInfo *cls = nullptr) { return InsertNew(GetCount(), cls); }
    // The same, inserted at index clamped to 0..Count.
    TZuObject *InsertNew(int index, const ClassInfo *cls = nullptr);

    // Frees an owned object first, so handlers then hear of nil.
    void Delete(int index);
    int Remove(TZuObject *object); // the former index, or -1
    void Clear(bool freeAll = false);

protected:
    // self is the list itself: the owner its objects name. Throws the list
    // error "Listitem Class incompatible" when itemClass does not inherit
    // the default item class; nil itemClass means the default.
    BasicListCore(const Rules &rules, TZuPersistent *self, const ClassInfo &defaultItemClass, const ClassInfo *itemClass);

    // A nil (unless the rules keep nil entries) or incompatible object is
    // refused with -1 and nothing is notified.
    int Add(TZuObject *object, bool takeOwnership) { return Insert(object, GetCount(), takeOwnership); }
    int Insert(TZuObject *object, int index, bool takeOwnership);
    bool IsOwned(int index) const { return owns(m_entries.at(size_t(index))); }
    void Move(int curIndex, int newIndex);

    // Copies of the source's objects, each assigned from its original when
    // both are persistent, nil entries kept nil. Throws the list error
    // "ListItem class type is not compatible" before changing anything;
    // "assigned" is notified even when a copy fails.
    void CopyItemsOf(BasicListCore &source, bool clearFirst);
    // The same checks and bracket, but the source's objects themselves are
    // taken over and owned; the source is left empty.
    void TakeItemsOf(BasicListCore &source, bool clearFirst);
    // Frees the owned objects and unlinks the rest without telling anyone:
    // for a destructor that reports its own end.
    void FreeOwnedSilently();

    virtual void Notify(TZuObject *item, int index, int newIndex, ListAction action) = 0;
    // The list's update bracket around an assignment.
    virtual void BeginAssign() = 0;
    virtual void EndAssign() = 0;

private:
    struct ListEntry {
        TZuObject *object;
        bool owned;
    };
    bool owns(const ListEntry &entry) const;
    void adopt(TZuObject *object);
    template <class Fill>
    void bracketedAssign(BasicListCore &source, bool clearFirst, Fill fill);

    Rules m_rules;
    TZuPersistent *m_self;
    const ClassInfo *m_defaultItemClass;
    const ClassInfo *m_itemClass;
    std::vector<ListEntry> m_entries;
};

// Iterates a basic list in one of the two manners the lists ask for.
class BasicListCoreIterator : public TZuObjectIterator {
public:
    enum class Manner {
        // First and Next fetch the item at the position; done once the
        // fetched item is nil, so a nil entry ends the walk.
        FetchUntilNil,
        // CurrentItem is read from the list when asked; done at Count, nil
        // entries visited.
        EveryIndex,
    };
    BasicListCoreIterator(const BasicListCore *list, Manner manner)
        : m_list(list)
        , m_manner(manner)
    {}
    void First() override;
    void Next() override;
    bool IsDone() const override;
    TZuObject *CurrentItem() const override;

private:
    TZuObject *itemAtPosition() const;

    const BasicListCore *m_list;
    Manner m_manner;
    int m_position = 0;
};

} // namespace kronivo
