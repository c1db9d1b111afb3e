/*
 * Holds list entries as an object pointer plus an owned flag, and does insertion, deletion,
 * moving, clearing and bulk copy or takeover, reporting each change through the derived list's
 * Notify. owns() settles ownership: the entry's flag when the Rules give no ownerOf, otherwise
 * whether the object names this list's self. Entries change before Notify is called, so a handler
 * sees the list already updated. The iterator walks a list either until a nil item or over every
 * index.
 */
#include "zu/lists/basiclistcore.h"

#include <algorithm>

namespace kronivo {

BasicListCore::BasicListCore(const Rules &rules, TZuPersistent *self, const ClassInfo &defaultItemClass,
                             const ClassInfo *itemClass)
    : m_rules(rules)
    , m_self(self)
    , m_defaultItemClass(&defaultItemClass)
    , m_itemClass(itemClass ? itemClass : &defaultItemClass)
{
    // listError must be set because the constructor and the assignments rethrow what it returns.
    // ownerOf and setOwner must be given together, so ownership is read the same way it is set.
    Q_ASSERT(m_rules.listError);
    Q_ASSERT(!m_rules.ownerOf == !m_rules.setOwner);
    // An item class outside the default's hierarchy throws before any entry exists.
    if (!m_itemClass->inheritsFrom(defaultItemClass))
        std::rethrow_exception(m_rules.listError(QStringLiteral("Listitem Class incompatible")));
}

int BasicListCore::IndexOf(const TZuObject *object) const
{
    // Compares pointers only; a nil argument finds the first nil entry.
    const auto it = std::find_if(m_entries.begin(), m_entries.end(), [object](const ListEntry &e) { return e.object == object; });
    return it == m_entries.end() ? -1 : int(it - m_entries.begin());
}

bool BasicListCore::owns(const ListEntry &entry) const
{
    if (!m_rules.ownerOf)
        return entry.owned;
    // In this mode a nil entry is never owned.
    return entry.object && m_rules.ownerOf(entry.object) == m_self;
}

void BasicListCore::adopt(TZuObject *object)
{
    if (m_rules.setOwner && object)
        m_rules.setOwner(object, m_self);
}

TZuObject *BasicListCore::InsertNew(int index, const ClassInfo *cls)
{
    // A nil or incompatible cls falls back to the item class rather than failing.
    const ClassInfo &chosen = IsCompatibleClass(cls) ? *cls : *m_itemClass;
    // Objects that name their owner learn it while they are being made.
    TZuObject *object = chosen.create(m_rules.ownerOf ? m_self : nullptr).release();
    adopt(object);
    // An out-of-range index is clamped: -5 inserts at the front, and Count+3 appends.
    index = std::clamp(index, 0, GetCount());
    m_entries.insert(m_entries.begin() + index, ListEntry{object, true});
    Notify(object, index, -1, ListAction::Added);
    return object;
}

int BasicListCore::Insert(TZuObject *object, int index, bool takeOwnership)
{
    // A refusal happens before any change or notice. Nil passes only when the Rules keep nil
    // entries.
    if (object ? !IsCompatibleClass(&object->classType()) : !m_rules.nilEntries)
        return -1;
    if (takeOwnership)
        adopt(object);
    index = std::clamp(index, 0, GetCount());
    m_entries.insert(m_entries.begin() + index, ListEntry{object, takeOwnership});
    Notify(object, index, -1, ListAction::Added);
    return index;
}

void BasicListCore::Delete(int index)
{
    // at() throws std::out_of_range on a bad index before anything changes.
    const ListEntry entry = m_entries.at(size_t(index));
    const bool owned = owns(entry);
    m_entries.erase(m_entries.begin() + index);
    if (owned)
        delete entry.object;
    // Handlers get nil for a freed object, so they never reach freed memory.
    Notify(owned ? nullptr : entry.object, index, -1, ListAction::Deleted);
}

int BasicListCore::Remove(TZuObject *object)
{
    const int index = IndexOf(object);
    if (index >= 0)
        Delete(index);
    return index;
}

void BasicListCore::Clear(bool freeAll)
{
    // Swapping out first leaves the list empty while objects are freed. With freeAll, objects the
    // list does not own are freed as well.
    std::vector<ListEntry> entries;
    entries.swap(m_entries);
    for (const ListEntry &e : entries) {
        if (e.object && (freeAll || owns(e)))
            delete e.object;
    }
    Notify(nullptr, 0, -1, ListAction::Cleared);
}

void BasicListCore::FreeOwnedSilently()
{
    std::vector<ListEntry> entries;
    entries.swap(m_entries);
    for (const ListEntry &e : entries) {
        if (owns(e))
            delete e.object;
    }
}

void BasicListCore::Move(int curIndex, int newIndex)
{
    const ListEntry entry = m_entries.at(size_t(curIndex));
    // newIndex is checked against the count before the removal. Moving to the last index still
    // works, because erase and then insert restores the count.
    Q_ASSERT(IsValidIndex(newIndex));
    m_entries.erase(m_entries.begin() + curIndex);
    m_entries.insert(m_entries.begin() + newIndex, entry);
    Notify(entry.object, curIndex, newIndex, ListAction::Moved);
}

template <class Fill>
void BasicListCore::bracketedAssign(BasicListCore &source, bool clearFirst, Fill fill)
{
    if (!IsCompatibleClass(&source.GetItemClass()))
        std::rethrow_exception(m_rules.listError(QStringLiteral("ListItem class type is not compatible")));
    // EndAssign and the Assigned notice run from the destructor, so they happen even when Clear or
    // fill throws.
    struct Bracket {
        BasicListCore *list;
        explicit Bracket(BasicListCore *l)
            : list(l)
        {
            list->BeginAssign();
        }
        ~Bracket()
        {
            list->EndAssign();
            list->Notify(nullptr, 0, -1, ListAction::Assigned);
        }
    } bracket(this);
    // Clear(false) frees only owned objects and sends its own Cleared notice inside the bracket.
    if (clearFirst)
        Clear(false);
    fill();
}

void BasicListCore::CopyItemsOf(BasicListCore &source, bool clearFirst)
{
    bracketedAssign(source, clearFirst, [this, &source] {
        for (int i = 0; i < source.GetCount(); ++i) {
            TZuObject *original = source.GetItem(i);
            // A nil source entry is offered as nil; Add refuses it unless the Rules keep nil
            // entries.
            if (!original) {
                Add(nullptr, false);
                continue;
            }
            // Assign runs only when both copy and original are persistent; otherwise the copy
            // stays as newly made.
            TZuObject *copy = AddNew(&original->classType());
            auto *to = dynamic_cast<TZuPersistent *>(copy);
            auto *from = dynamic_cast<TZuPersistent *>(original);
            if (to && from)
                to->Assign(from);
        }
    });
}

void BasicListCore::TakeItemsOf(BasicListCore &source, bool clearFirst)
{
    bracketedAssign(source, clearFirst, [this, &source] {
        // The source gives its objects up without freeing them, so that no
        // object ends up with two lists that both believe they own it.
        std::vector<ListEntry> entries;
        // The source is emptied before anything is added here, and it hears Cleared at once.
        entries.swap(source.m_entries);
        source.Notify(nullptr, 0, -1, ListAction::Cleared);
        for (const ListEntry &e : entries)
            Add(e.object, e.object != nullptr);
    });
}

void BasicListCoreIterator::First()
{
    m_position = 0;
    // In FetchUntilNil the item is fetched now and cached; in EveryIndex it is read only when
    // CurrentItem asks.
    if (m_manner == Manner::FetchUntilNil)
        m_current = itemAtPosition();
}

void BasicListCoreIterator::Next()
{
    ++m_position;
    if (m_manner == Manner::FetchUntilNil)
        m_current = itemAtPosition();
}

bool BasicListCoreIterator::IsDone() const
{
    // In FetchUntilNil a list [a, nil, b] stops after a and never reaches b; EveryIndex visits all
    // three.
    if (m_manner == Manner::FetchUntilNil)
        return m_current == nullptr;
    return !m_list || m_position >= m_list->GetCount();
}

TZuObject *BasicListCoreIterator::CurrentItem() const
{
    return m_manner == Manner::FetchUntilNil ? m_current : itemAtPosition();
}

TZuObject *BasicListCoreIterator::itemAtPosition() const
{
    // Positions out of range and a nil list read as nil, which also ends a FetchUntilNil walk.
    return (m_list && m_list->IsValidIndex(m_position)) ? m_list->GetItem(m_position) : nullptr;
}

} // namespace kronivo
