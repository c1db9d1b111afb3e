/*
 * Saves and loads a whole settings tree through a TclRegSerializer over a TVLMRegistry,
 * recursively: first an object's own properties (SerializeFrom / DeserializeTo), then, when it is
 * a list, each child under a sub-key of its own and each published list property under a sub-key
 * named after the property. Save and load build the same paths with JoinPath from the registry's
 * open key plus the caller's key, so a load finds what a save wrote. On load, the top list obeys
 * the caller's flags plus its own KeepItems/MatchItems. Each child obeys only its own flags, and
 * each list property obeys the caller's flags plus its own.
 */
#include "framework/settings/settingstree.h"

#include "framework/settings/regserializer.h"
#include "framework/settings/treewalk.h"
#include "framework/settings/zusettings.h"

#include "zu/objects/zusysutils.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QSet>

using namespace kronivo::treewalk;

namespace {

// Only a TZuSettings carries KeepItems/MatchItems, so any other object adds no flags; a
// TZuSettings with both set gives slKeepItems | slMatchItems = 3.
int ownFlags(TZuObject *object)
{
    auto *settings = dynamic_cast<TZuSettings *>(object);
    if (!settings)
        return 0;
    return (settings->KeepItems() ? slKeepItems : 0) | (settings->MatchItems() ? slMatchItems : 0);
}

// Registry trees

void saveSettingsItems(TclAbstractSerializer &s, TVLMBasicList *list, const QString &path);

// Properties are written before the children, so a list's child keys lie below the key that holds
// the list's own values.
void saveSettingsObject(TclAbstractSerializer &s, TZuObject *object, const QString &path)
{
    s.SerializeFrom(object, path);
    if (auto *list = dynamic_cast<TVLMBasicList *>(object))
        saveSettingsItems(s, list, path);
}

void saveSettingsItems(TclAbstractSerializer &s, TVLMBasicList *list, const QString &path)
{
    QSet<QString> written;
    for (int i = 0; i < list->GetCount(); ++i) {
        TVLMPersistent *item = list->GetItem(i);
        if (!item)
            continue;
        auto *settings = dynamic_cast<TZuSettings *>(item);
        // A Named child is stored under its Name, any other child under its position; an unnamed
        // third child goes to path\2 even when earlier slots are null.
        const QString key = (settings && settings->Named()) ? settings->Name() : QString::number(i);
        const QString sub = TclAbstractSerializer::JoinPath(path, key);
        if (settings && settings->Deleted()) {
            s.DeleteKey(sub);
            continue;
        }
        saveSettingsObject(s, item, sub);
        // ClassName is what the load passes to createItem to rebuild a child of the same class.
        s.WriteString(sub, kClassName, item->className());
        // Lower-cased because the store treats key names without regard to case, so "Printer" and
        // "printer" are the same key.
        written.insert(key.toLower());
    }
    // A numbered key that no child wrote belongs to a child that is gone;
    // left in place it would come back at the next load.
    for (const QString &name : s.GetSubKeys(path)) {
        // Only decimal keys can be stale children; named keys and keys that are property names
        // stay. Example: children once saved as 0, 1 and 2, now only two unnamed ones, so key 2 is
        // deleted.
        if (decimalName(name) && !written.contains(name.toLower()) && !isPropertyName(list, name))
            s.DeleteKey(TclAbstractSerializer::JoinPath(path, name));
    }
    // Purged only after the loop, which needs the Deleted flags to remove the children's keys;
    // afterwards the list in memory matches the store.
    if (auto *settings = dynamic_cast<TZuSettings *>(list))
        settings->PurgeDeleted();
    // These sub-trees are the property-named keys that the loop above and the load leave out of
    // the children.
    for (const ListProperty &p : listProperties(list, false))
        saveSettingsItems(s, static_cast<TVLMBasicList *>(p.list), TclAbstractSerializer::JoinPath(path, p.name));
}

// given: the flags the caller asked for, passed on to the lists that are
// published properties; flags: given plus the list's own.
void loadSettingsItems(TclAbstractSerializer &s, TVLMBasicList *list, const QString &path, int flags, int given);

// given for the list's properties is the flags this object was asked for, without the list's own.
void loadSettingsObject(TclAbstractSerializer &s, TZuObject *object, const QString &path, int flags)
{
    s.DeserializeTo(object, path);
    if (auto *list = dynamic_cast<TVLMBasicList *>(object))
        loadSettingsItems(s, list, path, flags | ownFlags(list), flags);
}

// A Named child with that name, case-insensitively, comes first; otherwise a decimal name picks by
// index. Key "5" in a list of 3 gives nullptr, so matching creates nothing.
TVLMPersistent *matchingItem(TVLMBasicList *list, const QString &name)
{
    if (auto *settings = dynamic_cast<TZuSettings *>(list)) {
        if (TZuSettings *child = settings->FindByName(name))
            return child;
    }
    const auto index = decimalName(name);
    return (index && *index < list->GetCount()) ? list->GetItem(int(*index)) : nullptr;
}

void loadSettingsItems(TclAbstractSerializer &s, TVLMBasicList *list, const QString &path, int flags, int given)
{
    // Matching updates the children in place, so it never clears them.
    if (!(flags & (slKeepItems | slMatchItems)))
        list->Clear(false);
    QStringList names;
    for (const QString &name : s.GetSubKeys(path)) {
        // Keys named like a property hold list-property trees, loaded at the end, not children.
        if (!isPropertyName(list, name))
            names << name;
    }
    if (flags & slMatchItems) {
        for (const QString &name : names) {
            // Matched children load with no flags from here, so their own lists follow only their
            // own KeepItems/MatchItems.
            if (TVLMPersistent *item = matchingItem(list, name))
                loadSettingsObject(s, item, TclAbstractSerializer::JoinPath(path, name), 0);
        }
    } else {
        // Numbered children in numeric order, then the named ones in the store's order.
        for (const QString &name : numberedFirst(names)) {
            const QString sub = TclAbstractSerializer::JoinPath(path, name);
            // A missing ClassName becomes an empty name; createItem falls back to the list's item
            // class whenever GetClass gives no class usable for this list.
            const QString className = s.ReadString(sub, kClassName).value_or(QString());
            std::unique_ptr<TZuObject> made = createItem(GetClass(className), list->GetItemClass());
            // A key for which neither the stored class nor the list's item class can be created is
            // skipped.
            if (!made)
                continue;
            auto *item = static_cast<TVLMPersistent *>(made.get());
            // A numbered child keeps its key name as Name but is stored by
            // index again: were it Named, a child inserted or removed before
            // it would make two children write the same key.
            if (auto *settings = dynamic_cast<TZuSettings *>(item)) {
                settings->SetNamed(!decimalName(name));
                settings->SetName(name);
            }
            loadSettingsObject(s, item, sub, 0);
            // The child is added only after its tree loaded; should loading throw, made still owns
            // it and frees it.
            list->Add(static_cast<TVLMPersistent *>(made.release()), true);
        }
    }
    // A list property obeys the caller's flags plus its own, not the flags of the list that holds
    // it.
    for (const ListProperty &p : listProperties(list, false)) {
        loadSettingsItems(s, static_cast<TVLMBasicList *>(p.list), TclAbstractSerializer::JoinPath(path, p.name),
                          given | ownFlags(p.list), given);
    }
}

QString treePath(const TVLMRegistry &registry, const QString &key)
{
    return TclAbstractSerializer::JoinPath(registry.CurrentPath(), key);
}

} // namespace

// False without writing when no key is open; otherwise true unless the serializer recorded a
// failed write.
bool SaveSettingsToRegistry(TZuObject *object, TVLMRegistry &registry, const QString &key)
{
    if (!registry.HasOpenKey())
        return false;
    TclRegSerializer s(registry);
    saveSettingsObject(s, object, treePath(registry, key));
    return !s.WriteFailed();
}

// True whenever a key is open: missing keys and values simply leave the objects' defaults.
bool LoadSettingsFromRegistry(TZuObject *object, TVLMRegistry &registry, const QString &key, int flags)
{
    if (!registry.HasOpenKey())
        return false;
    TclRegSerializer s(registry);
    const QString path = treePath(registry, key);
    s.OpenKey(path);
    loadSettingsObject(s, object, path, flags);
    return true;
}

void CopySettingsProperties(TZuObject *source, TZuObject *target)
{
    CopyPublishedProperties(source, target);
}

bool VariantToBoolean(const QVariant &value)
{
    if (value.isNull())
        return false;
    switch (value.typeId()) {
    case QMetaType::Bool: return value.toBool();
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Float:
    case QMetaType::Double: return value.toDouble() != 0;
    default: return false;
    }
}

QString ExecutablePath()
{
    return QCoreApplication::applicationDirPath() + QLatin1Char('/');
}
