#pragma once
// Whole settings trees in the registry (the settings store), walked
// through the published properties.
//
// Registry form of a tree below Path: the object's properties as values,
// its persistent object properties as sub-keys; when it is a list, each
// child under Path\<index> (or Path\<Name> for a Named TZuSettings) with
// the value "ClassName", and the children of every published list property
// under Path\<property>\…. Loading creates each child from its ClassName
// (the list's default item class when the name is empty or unknown) and
// appends the numbered children in numeric order, then the named ones (a
// child from a named key becomes Named). Saving removes the keys of
// children flagged Deleted and the numbered keys no child wrote any more.
// Values that are missing or of the wrong type leave the defaults.
//
// The INI form of layout lists is in layoutini.h.

#include <QtCore/QString>
#include <QtCore/QVariant>

class TZuObject;
class TVLMRegistry;

// Bits of the flags of LoadSettingsFromRegistry.
enum SettingsLoadFlag : int {
    slKeepItems = 1,  // do not clear the children first
    slMatchItems = 2, // update existing children found by name or index; create none
};

bool SaveSettingsToRegistry(TZuObject *object, TVLMRegistry &registry, const QString &key);
bool LoadSettingsFromRegistry(TZuObject *object, TVLMRegistry &registry, const QString &key, int flags);

void CopySettingsProperties(TZuObject *source, TZuObject *target);

// Null and non-numeric values are false, Booleans themselves, numbers true when not 0.
bool VariantToBoolean(const QVariant &value);

// The folder of the running program, with a trailing "/".
QString ExecutablePath();
