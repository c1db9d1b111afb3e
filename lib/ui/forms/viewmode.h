#pragma once
// Windows that serve several places number their toolbar actions (the
// action's Tag); a view mode is the set of numbers whose actions are shown.
#include <QtCore/QList>
#include <QtCore/QtGlobal>

class QAction;

namespace kronivo {

// A set of action numbers 0 to 15, one bit each.
using ViewModeSet = quint16;
constexpr ViewModeSet viewModeSet(std::initializer_list<int> numbers)
{
    ViewModeSet set = 0;
    for (int n : numbers)
        if (n >= 0 && n < 16)
            set = ViewModeSet(set | (1u << n));
    return set;
}

void setActionTag(QAction *action, int tag);
// -1 for an action without a number.
int actionTag(const QAction *action);
// Shows exactly the actions whose number is in the set; numbers outside
// 0 to 15 are never shown.
void applyViewMode(const QList<QAction *> &actions, ViewModeSet visible);

} // namespace kronivo
