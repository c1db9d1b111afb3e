/*
 * Binds the generic list core to the base library's object model. It supplies one fixed rule set
 * that refuses nil entries and turns list errors into EZuListException. It also adds a reflected
 * class descriptor, assignment that copies items and then properties, and change reports forwarded
 * as records to the registered handlers.
 */
#include "zu/lists/zubasiclist.h"

#include "zu/objects/zuclassbuilder.h"
#include "zu/objects/zuexception.h"

namespace {

constexpr kronivo::BasicListCore::Rules kZuListRules{
    .nilEntries = false,
    .ownerOf = nullptr,
    .setOwner = nullptr,
    .listError = [](const QString &message) { return std::make_exception_ptr(EZuListException(message)); },
};

} // namespace

TZuBasicList::TZuBasicList(const ClassInfo *itemClass)
    : TZuBasicList(TZuObject::staticClass(), itemClass)
{}

TZuBasicList::TZuBasicList(const ClassInfo &defaultItemClass, const ClassInfo *itemClass)
    : BasicListCore(kZuListRules, this, defaultItemClass, itemClass)
{}

TZuBasicList::~TZuBasicList()
{
    // Handlers hear of the end while the entries still exist, before the owned ones are freed.
    Notify(this, -1, -1, ListAction::Destroying);
    FreeOwnedSilently();
}

const ClassInfo &TZuBasicList::staticClass()
{
    static const ClassInfo cls =
        ClassBuilder<TZuBasicList>(QStringLiteral("TZuBasicList"), TZuUnRefInterfacedPersistent::staticClass()).build();
    return cls;
}

void TZuBasicList::Assign(TZuPersistent *source)
{
    auto *list = dynamic_cast<TZuBasicList *>(source);
    if (!list)
        throw EZuException(QStringLiteral("Invalid class typecast"));
    // Items come first, with clearFirst set, so the list becomes a copy of the source rather than
    // an extension of it.
    AssignItems(list, true);
    TZuPersistent::AssignFrom(source);
}

std::unique_ptr<TZuBasicListIterator> TZuBasicList::GetIterator()
{
    return std::make_unique<TZuBasicListIterator>(this);
}

void TZuBasicList::Notify(TZuObject *item, int index, int newIndex, ListAction action)
{
    // Handlers receive this local record by reference, so any change they make to it is lost once
    // Notify returns.
    ListNotification record{item, index, newIndex, action};
    m_handlers.Notify(this, record);
}
