#pragma once
// Walking helpers shared by the registry trees and the INI layouts.

#include "zu/objects/zuobject.h"

#include <QtCore/QStringList>
#include <memory>
#include <optional>
#include <vector>

namespace kronivo::treewalk {

inline const QString kClassName = QStringLiteral("ClassName");

struct ListProperty {
    QString name;
    TZuObject *list;
};

// The published object properties of object that hold a list; the base
// library's lists only when asked (the INI form stores both kinds).
std::vector<ListProperty> listProperties(TZuObject *object, bool withZuLists);
bool isPropertyName(TZuObject *object, const QString &name);
// A key name made of decimal digits only, as a number.
std::optional<qint64> decimalName(const QString &name);
// Numbered names in numeric order first, then the others in their order.
QStringList numberedFirst(const QStringList &names);
// An object of cls, or of fallback when cls is missing, abstract or not a
// fallback; nothing when neither can be created.
std::unique_ptr<TZuObject> createItem(const ClassInfo *cls, const ClassInfo &fallback);

} // namespace kronivo::treewalk
