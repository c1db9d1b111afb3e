/*
 * Keeps an ordered vector of object pointers, each flagged as owned or not, and reports every
 * change through the registered handlers via the virtual Notify. Additions pass a class check and
 * an index clamp before insertEntry stores them. Delete, Remove and Clear free only owned objects,
 * unless Clear is told to free all. AssignItems fills the list with fresh owned copies made by
 * AddNew, and the iterator reads items by position through GetItem.
 */
#include "zu/zubasiclist.h"

#include "zu/zuclassbuilder.h"
#include "zu/zuexception.h"

#include <algorithm>

TZuBasicList::TZuBasicList(const ClassInfo *itemClass)
    : TZuBasicList(TZuObject::staticClass(), itemClass)
{}

// A null itemClass falls back to the default before the check, so the throw can only come from a
// class given explicitly that does not descend from the default.
TZuBasicList::TZuBasicList(const ClassInfo &defaultItemClass, const ClassInfo *itemClass)
    : m_defaultItemClass(&defaultItemClass)
    , m_itemClass(itemClass ? itemClass : &defaultItemClass)
{
    if (!m_itemClass->inheritsFrom(defaultItemClass))
        throw EZuListException(QStringLiteral("Listitem Class incompatible"));
}

TZuBasicList::~TZuBasicList()
{
    // Handlers hear Destroying while the entries still exist; owned objects are freed only
    // afterwards.
    Notify(this, -1, -1, ListAction::Destroying);
    for (const Entry &e : m_entries) {
        if (e.owned)
            delete e.object;
    }
}

const ClassInfo &TZuBasicList::staticClass()
{
    static const ClassInfo cls =
        ClassBuilder<TZuBasicList>(QStringLiteral("TZuBasicList"), TZuUnRefInterfacedPersistent::staticClass()).build();
    return cls;
}

int TZuBasicList::IndexOf(const TZuObject *object) const
{
    // Compares pointers and answers the first match, so an object added twice is found at its
    // earlier position, and Remove takes out only that one.
    const auto it = std::find_if(m_entries.begin(), m_entries.end(), [object](const Entry &e) { return e.object == object; });
    return it == m_entries.end() ? -1 : int(it - m_entries.begin());
}

TZuObject *TZuBasicList::AddNew(const ClassInfo *cls)
{
    return InsertNew(GetCount(), cls);
}

TZuObject *TZuBasicList::InsertNew(int index, const ClassInfo *cls)
{
    // A null or unrelated cls falls back to the list's item class; the new object is always owned
    // by the list.
    const ClassInfo &chosen = IsCompatibleClass(cls) ? *cls : *m_itemClass;
    TZuObject *object = chosen.create().release();
    // Example with two items: index -3 inserts at 0, and index 99 appends at 2.
    index = std::clamp(index, 0, GetCount());
    insertEntry(index, object, true);
    Notify(object, index, -1, ListAction::Added);
    return object;
}

int TZuBasicList::Add(TZuObject *object, bool takeOwnership)
{
    return Insert(object, GetCount(), takeOwnership);
}

int TZuBasicList::Insert(TZuObject *object, int index, bool takeOwnership)
{
    if (!object || !IsCompatibleClass(&object->classType()))
        return -1;
    // The clamped index, not the one asked for, is what the caller gets back.
    index = std::clamp(index, 0, GetCount());
    insertEntry(index, object, takeOwnership);
    Notify(object, index, -1, ListAction::Added);
    return index;
}

void TZuBasicList::insertEntry(int index, TZuObject *object, bool owned)
{
    m_entries.insert(m_entries.begin() + index, Entry{object, owned});
}

void TZuBasicList::Delete(int index)
{
    // at throws for an out-of-range index before anything changes; the entry is copied because
    // erase invalidates it.
    const Entry entry = m_entries.at(size_t(index));
    m_entries.erase(m_entries.begin() + index);
    if (entry.owned)
        delete entry.object;
    // An owned object is already freed here, so handlers get nullptr for it; only unowned entries
    // pass their object pointer.
    Notify(entry.owned ? nullptr : entry.object, index, -1, ListAction::Deleted);
}

int TZuBasicList::Remove(TZuObject *object)
{
    const int index = IndexOf(object);
    if (index >= 0)
        Delete(index);
    return index;
}

void TZuBasicList::Clear(bool freeAll)
{
    std::vector<Entry> entries;
    // The list is already empty while the objects are destroyed, and Cleared is sent even when
    // there was nothing to clear.
    entries.swap(m_entries);
    for (const Entry &e : entries) {
        if (e.owned || freeAll)
            delete e.object;
    }
    Notify(nullptr, 0, -1, ListAction::Cleared);
}

void TZuBasicList::AssignItems(TZuBasicList *source, bool clearFirst)
{
    if (!IsCompatibleClass(&source->GetItemClass()))
        throw EZuListException(QStringLiteral("ListItem class type is not compatible"));
    // Whatever way the method is left, the destructor undoes the Increment on m_counter.
    struct Bracket {
        TZuBasicList *list;
        explicit Bracket(TZuBasicList *l)
            : list(l)
        {
            list->m_counter.Increment();
        }
        ~Bracket()
        {
            list->m_counter.Decrement();
            list->Notify(nullptr, 0, -1, ListAction::Assigned);
        }
    } bracket(this);
    if (clearFirst)
        Clear(false);
    for (int i = 0; i < source->GetCount(); ++i) {
        TZuObject *original = source->GetItem(i);
        // AddNew falls back to the list's item class when the original's class is not compatible;
        // copies are owned even when the originals were not.
        TZuObject *copy = AddNew(&original->classType());
        auto *persistent = dynamic_cast<TZuPersistent *>(copy);
        auto *from = dynamic_cast<TZuPersistent *>(original);
        // Only when both sides are TZuPersistent is the copy filled from its original; otherwise
        // it stays as created.
        if (persistent && from)
            persistent->Assign(from);
    }
}

void TZuBasicList::Assign(TZuPersistent *source)
{
    auto *list = dynamic_cast<TZuBasicList *>(source);
    if (!list)
        throw EZuException(QStringLiteral("Invalid class typecast"));
    AssignItems(list, true);
    // Items are copied first; the list's own published properties are then copied from the source.
    TZuPersistent::AssignFrom(source);
}

std::unique_ptr<TZuBasicListIterator> TZuBasicList::GetIterator()
{
    // Each call makes a new iterator holding a raw pointer to this list.
    return std::make_unique<TZuBasicListIterator>(this);
}

void TZuBasicList::Notify(TZuObject *item, int index, int newIndex, ListAction action)
{
    ListNotification record{item, index, newIndex, action};
    m_handlers.Notify(this, record);
}

void TZuBasicListIterator::First()
{
    m_position = 0;
    fetch();
}

void TZuBasicListIterator::Next()
{
    ++m_position;
    fetch();
}

void TZuBasicListIterator::fetch()
{
    // A missing list or a position past the end sets m_current to nullptr, which ends the
    // iteration.
    m_current = (m_list && m_list->IsValidIndex(m_position)) ? m_list->GetItem(m_position) : nullptr;
}
