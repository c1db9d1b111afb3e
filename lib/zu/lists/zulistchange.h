#pragma once
// What a list tells its handlers about a change, one record for the base
// library's list (TZuBasicList) and the domain model's (TVLMBasicList).
// TZuBasicList reports Added, Deleted, Cleared, Assigned and Destroying;
// TVLMBasicList reports Added, Deleted, Moved, ItemChanged, Cleared and
// Assigned. The codes are the stored ones of both.

#include "zu/objects/zuobject.h"

enum class ListAction : quint8 { Added = 0, Deleted = 1, Moved = 2, ItemChanged = 3, Cleared = 4, Assigned = 5, Destroying = 7 };

struct ListNotification {
    TZuObject *Item = nullptr; // nil for a cleared or assigned list and a deleted object that was freed
    qint32 Index = -1;         // for a move: the former index
    qint32 NewIndex = -1;      // for a move: the new index; -1 for every other change
    ListAction Action = ListAction::Added;
};
