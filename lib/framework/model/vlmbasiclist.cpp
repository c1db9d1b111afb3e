/*
 * Binds the base library's list core to the domain model: the rules keep nil entries, read and set
 * ownership through TVLMPersistent's Owner, and report list errors as EVLMListException. Assigning
 * is bracketed by the update counter, and a changed child reaches the registered handlers as an
 * ItemChanged notification.
 */
#include "framework/model/vlmbasiclist.h"

#include "framework/model/vlmexception.h"

#include "zu/objects/zuclassbuilder.h"

namespace {

// Every item is a TVLMPersistent: the item class inherits it, and Add
// refuses any other object.
constexpr kronivo::BasicListCore::Rules kDomainListRules{
    .nilEntries = true,
    .ownerOf = [](const TZuObject *item) { return static_cast<const TVLMPersistent *>(item)->Owner(); },
    .setOwner = [](TZuObject *item, TZuPersistent *owner) { static_cast<TVLMPersistent *>(item)->SetOwner(owner); },
    .listError = [](const QString &message) { return std::make_exception_ptr(EVLMListException(message)); },
};

} // namespace

TVLMBasicList::TVLMBasicList(TZuPersistent *owner, const ClassInfo *itemClass)
    : TVLMBasicList(owner, TVLMPersistent::staticClass(), itemClass)
{}

TVLMBasicList::TVLMBasicList(TZuPersistent *owner, const ClassInfo &defaultItemClass, const ClassInfo *itemClass)
    : TVLMDataPersistent(owner)
    , BasicListCore(kDomainListRules, this, defaultItemClass, itemClass)
{
    Q_ASSERT(defaultItemClass.inheritsFrom(TVLMPersistent::staticClass()));
}

TVLMBasicList::~TVLMBasicList()
{
    Clear(false);
}

const ClassInfo &TVLMBasicList::staticClass()
{
    static const ClassInfo cls =
        ClassBuilder<TVLMBasicList>(QStringLiteral("TVLMBasicList"), TVLMDataPersistent::staticClass()).build();
    return cls;
}

void TVLMBasicList::Assign(TZuPersistent *source)
{
    // A list source has its items copied with clearFirst true, replacing this list's entries; any
    // other source falls back to plain domain-object assignment.
    if (auto *list = dynamic_cast<TVLMBasicList *>(source))
        AssignItems(list, true);
    else
        TVLMDataPersistent::Assign(source);
}

void TVLMBasicList::ChildChanged(TZuObject *child)
{
    TVLMDataPersistent::ChildChanged(child);
    // The base class hears of the change first; only a TVLMPersistent child then raises
    // ItemChanged, with its current index and -1 as the new index.
    if (dynamic_cast<TVLMPersistent *>(child))
        Notify(child, IndexOf(child), -1, DataListAction::ItemChanged);
}

void TVLMBasicList::Notify(TZuObject *item, int index, int newIndex, DataListAction action)
{
    DataListNotification record{item, index, newIndex, action};
    m_handlers.Notify(this, record);
}
