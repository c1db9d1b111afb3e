#pragma once
// A handler run when one field of a data manager's dataset changes. Items
// of one group (GroupIndex > 0) do not re-enter each other: a handler that
// writes another field of its group does not set off that field's handler.

#include <QtCore/QString>
#include <functional>

class TVLMDataManager;

struct TVLMFieldChangeItem {
    QString ItemName;
    bool Enabled = true;
    QString FieldName;
    int GroupIndex = 0; // 0 = no group
    std::function<void(TVLMDataManager &, TVLMFieldChangeItem &)> OnChange;

    QString displayName() const
    {
        const QString group = GroupIndex == 0 ? QStringLiteral("n/a") : QString::number(GroupIndex);
        return QStringLiteral("[ %1 ] - %2").arg(group, Enabled ? FieldName : QStringLiteral("*") + FieldName);
    }
};
