/*
 * Keeps a number on each action as its Tag property and shows only actions whose number has its
 * bit set.
 */
#include "ui/forms/viewmode.h"

#include <QtGui/QAction>

namespace kronivo {

namespace {
constexpr const char *kTagProperty = "Tag";
}

void setActionTag(QAction *action, int tag)
{
    action->setProperty(kTagProperty, tag);
}

int actionTag(const QAction *action)
{
    const QVariant tag = action->property(kTagProperty);
    return tag.isValid() ? tag.toInt() : -1;
}

void applyViewMode(const QList<QAction *> &actions, ViewModeSet visible)
{
    for (QAction *action : actions) {
        const int tag = actionTag(action);
        // Untagged actions (-1) stay hidden.
        action->setVisible(tag >= 0 && tag < 16 && (visible & (1u << tag)) != 0);
    }
}

} // namespace kronivo
