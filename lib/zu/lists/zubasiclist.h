#pragma once
// TZuBasicList: the base library's generic object list. Ownership is
// decided per entry: owned objects are freed when deleted, cleared or when
// the list goes; the others are only unlinked. Nil objects are refused.
// Registered handlers hear of every change, and of the list's end. The
// entries are kept by the list core that TVLMBasicList shares.

#include "zu/lists/basiclistcore.h"
#include "zu/lists/zunotifyhandlers.h"

#include <memory>

class TZuBasicList;

using TZuListNotifyEventHandlers = NotifyHandlers<TZuBasicList, ListNotification>;

class TZuBasicListIterator;

class TZuBasicList : public TZuUnRefInterfacedPersistent, public kronivo::BasicListCore {
public:
    // itemClass must inherit from the default item class (TZuObject here);
    // nil means the default. Throws EZuListException "Listitem Class incompatible".
    explicit TZuBasicList(const ClassInfo *itemClass = nullptr);
    // Handlers hear "destroying" with the list as item; owned objects are
    // then freed without a "cleared".
    ~TZuBasicList() override;
    static const ClassInfo &staticClass();
    const ClassInfo &classType() const override { return staticClass(); }

    using BasicListCore::Add;
    using BasicListCore::Insert;
    using BasicListCore::IsOwned; // by index

    // Copies of the source's objects, each assigned from its original when
    // it is persistent. Throws EZuListException "ListItem class type is not
    // compatible" before changing anything; "assigned" is notified even when
    // a copy fails.
    void AssignItems(TZuBasicList *source, bool clearFirst) { CopyItemsOf(*source, clearFirst); }
    // Requires a TZuBasicList source ("Invalid class typecast" otherwise);
    // its items are copied, then its published properties.
    void Assign(TZuPersistent *source) override;

    std::unique_ptr<TZuBasicListIterator> GetIterator();
    TZuListNotifyEventHandlers &GetNotifyHandlers() { return m_handlers; }

protected:
    // For typed lists: their default item class, and the class asked for.
    TZuBasicList(const ClassInfo &defaultItemClass, const ClassInfo *itemClass);
    void Notify(TZuObject *item, int index, int newIndex, ListAction action) override;

private:
    void BeginAssign() override { m_counter.Increment(); }
    void EndAssign() override { m_counter.Decrement(); }

    TZuUpdateCount m_counter;
    TZuListNotifyEventHandlers m_handlers;
};

// Iterates a TZuBasicList: each step fetches the item at its position, and
// the walk is done at the first nil, past the end or before First.
class TZuBasicListIterator : public kronivo::BasicListCoreIterator {
public:
    explicit TZuBasicListIterator(TZuBasicList *list)
        : BasicListCoreIterator(list, Manner::FetchUntilNil)
    {}
};
