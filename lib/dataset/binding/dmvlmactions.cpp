/*
 * Creates one action of each of nine kinds, giving each the holder on construction, lists them in
 * a fixed order and binds or unbinds them all to one data manager in a single call.
 */
#include "dataset/binding/dmvlmactions.h"

#include "dataset/binding/datamanager.h"

TDMVLMActions::TDMVLMActions(QObject *parent)
    : QObject(parent)
    , actInsert(new TVLMDataManInsert(this))
    , actEdit(new TVLMDataManEdit(this))
    , actUpdate(new TVLMDataManUpdate(this))
    , actCancel(new TVLMDataManCancel(this))
    , actDelete(new TVLMDataManDelete(this))
    , actFirst(new TVLMDataManFirst(this))
    , actPrev(new TVLMDataManPrev(this))
    , actNext(new TVLMDataManNext(this))
    , actLast(new TVLMDataManLast(this))
{}

QList<TVLMDataManagerAction *> TDMVLMActions::Actions() const
{
    // This order is the one Actions() promises and the one SetDataManager walks.
    return {actInsert, actEdit, actUpdate, actCancel, actDelete, actFirst, actPrev, actNext, actLast};
}

void TDMVLMActions::SetDataManager(TVLMDataManager *manager)
{
    for (TVLMDataManagerAction *action : Actions())
        action->setDataManager(manager);
}
