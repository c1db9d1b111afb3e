/*
 * Keeps an ordered vector of persistent items, which may include null slots, and tells registered
 * handlers of each item added, deleted, moved, changed, cleared or bulk-assigned. Each item added
 * through InsertNew or Add must pass IsCompatibleClass. Items owned by this list are freed when
 * removed; others are only detached. Bulk copy and take-over run inside an update bracket that
 * ends with a single Assigned notice.
 */
#include "framework/vlmbasiclist.h"

#include "framework/vlmexception.h"

#include "zu/zuclassbuilder.h"

#include <algorithm>

TVLMBasicList::TVLMBasicList(TZuPersistent *owner, const ClassInfo *itemClass)
    : TVLMBasicList(owner, TVLMPersistent::staticClass(), itemClass)
{}

TVLMBasicList::TVLMBasicList(TZuPersistent *owner, const ClassInfo &defaultItemClass, const ClassInfo *itemClass)
    : TVLMDataPersistent(owner)
    , m_defaultItemClass(&defaultItemClass)
    , m_itemClass(itemClass ? itemClass : &defaultItemClass)
{
    Q_ASSERT(defaultItemClass.inheritsFrom(TVLMPersistent::staticClass()));
    // A given item class must descend from the default one, or the list is not built.
    if (!m_itemClass->inheritsFrom(defaultItemClass))
        throw EVLMListException(QStringLiteral("Listitem Class incompatible"));
}

TVLMBasicList::~TVLMBasicList()
{
    // Only owned items are freed; items added without ownership outlive the list.
    Clear(false);
}

const ClassInfo &TVLMBasicList::staticClass()
{
    static const ClassInfo cls =
        ClassBuilder<TVLMBasicList>(QStringLiteral("TVLMBasicList"), TVLMDataPersistent::staticClass()).build();
    return cls;
}

int TVLMBasicList::IndexOf(const TZuObject *item) const
{
    const auto it = std::find(m_items.begin(), m_items.end(), item);
    return it == m_items.end() ? -1 : int(it - m_items.begin());
}

TVLMPersistent *TVLMBasicList::AddNew(const ClassInfo *cls)
{
    return InsertNew(GetCount(), cls);
}

TVLMPersistent *TVLMBasicList::InsertNew(int index, const ClassInfo *cls)
{
    // A requested class that fails IsCompatibleClass falls back to the list's item class instead
    // of failing.
    const ClassInfo &chosen = IsCompatibleClass(cls) ? *cls : *m_itemClass;
    auto *item = static_cast<TVLMPersistent *>(chosen.create(this).release());
    item->SetOwner(this);
    // Out-of-range positions are clamped rather than rejected: with three items, 7 appends at 3
    // and -2 inserts at 0.
    index = std::clamp(index, 0, GetCount());
    m_items.insert(m_items.begin() + index, item);
    Notify(item, index, -1, DataListAction::Added);
    return item;
}

int TVLMBasicList::Add(TVLMPersistent *item, bool takeOwnership)
{
    // An incompatible item is refused with -1 and not added; a null item is stored as an empty
    // slot.
    if (item && !IsCompatibleClass(&item->classType()))
        return -1;
    if (item && takeOwnership)
        item->SetOwner(this);
    m_items.push_back(item);
    const int index = GetCount() - 1;
    Notify(item, index, -1, DataListAction::Added);
    return index;
}

void TVLMBasicList::Delete(int index)
{
    // at() throws for an index outside the list before anything changes.
    TVLMPersistent *item = m_items.at(size_t(index));
    const bool owned = IsOwned(item);
    m_items.erase(m_items.begin() + index);
    if (owned)
        delete item;
    // After a delete that frees the item, handlers receive null instead of the freed pointer.
    Notify(owned ? nullptr : item, index, -1, DataListAction::Deleted);
}

int TVLMBasicList::Remove(TVLMPersistent *item)
{
    const int index = IndexOf(item);
    if (index >= 0)
        Delete(index);
    return index;
}

void TVLMBasicList::Clear(bool freeAll)
{
    std::vector<TVLMPersistent *> items;
    // Swapped out first so the list is already empty while the items are freed and when handlers
    // hear of it.
    items.swap(m_items);
    for (TVLMPersistent *item : items) {
        // freeAll also frees items that the list does not own.
        if (item && (freeAll || IsOwned(item)))
            delete item;
    }
    Notify(nullptr, 0, -1, DataListAction::Cleared);
}

void TVLMBasicList::Move(int curIndex, int newIndex)
{
    TVLMPersistent *item = m_items.at(size_t(curIndex));
    Q_ASSERT(IsValidIndex(newIndex));
    m_items.erase(m_items.begin() + curIndex);
    m_items.insert(m_items.begin() + newIndex, item);
    Notify(item, curIndex, newIndex, DataListAction::Moved);
}

template <class Fill>
void TVLMBasicList::bracketedAssign(TVLMBasicList *source, bool clearFirst, Fill fill)
{
    if (!IsCompatibleClass(&source->GetItemClass()))
        throw EVLMListException(QStringLiteral("ListItem class type is not compatible"));
    struct Bracket {
        TVLMBasicList *list;
        explicit Bracket(TVLMBasicList *l)
            : list(l)
        {
            list->m_counter.BeginUpdate();
        }
        // Runs even when fill throws, so EndUpdate always follows BeginUpdate and handlers always
        // get the Assigned notice.
        ~Bracket()
        {
            list->m_counter.EndUpdate();
            list->Notify(nullptr, 0, -1, DataListAction::Assigned);
        }
    } bracket(this);
    if (clearFirst)
        Clear(false);
    fill();
}

void TVLMBasicList::AssignItems(TVLMBasicList *source, bool clearFirst)
{
    bracketedAssign(source, clearFirst, [this, source] {
        for (int i = 0; i < source->GetCount(); ++i) {
            // Each item is rebuilt as a new item of its own class and copied with Assign; null
            // slots stay null.
            TVLMPersistent *original = source->GetItem(i);
            if (original)
                AddNew(&original->classType())->Assign(original);
            else
                Add(nullptr, false);
        }
    });
}

void TVLMBasicList::AddItemsOf(TVLMBasicList *source, bool clearFirst)
{
    bracketedAssign(source, clearFirst, [this, source] {
        // The source gives its items up without freeing them, so that no
        // item ends up with two lists that both believe they own it.
        std::vector<TVLMPersistent *> items;
        items.swap(source->m_items);
        source->Notify(nullptr, 0, -1, DataListAction::Cleared);
        // Items are taken with ownership; null slots become unowned empty entries.
        for (TVLMPersistent *item : items)
            Add(item, item != nullptr);
    });
}

void TVLMBasicList::Assign(TZuPersistent *source)
{
    if (auto *list = dynamic_cast<TVLMBasicList *>(source))
        AssignItems(list, true);
    else
        TVLMDataPersistent::Assign(source);
}

void TVLMBasicList::ChildChanged(TZuObject *child)
{
    TVLMDataPersistent::ChildChanged(child);
    // Only persistent children count as items, and a child not in the list is reported at index
    // -1.
    if (dynamic_cast<TVLMPersistent *>(child))
        Notify(child, IndexOf(child), -1, DataListAction::ItemChanged);
}

void TVLMBasicList::Notify(TZuObject *item, int index, int newIndex, DataListAction action)
{
    DataListNotification record{item, index, newIndex, action};
    m_handlers.Notify(this, record);
}
