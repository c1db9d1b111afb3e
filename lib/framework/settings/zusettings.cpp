/*
 * TZuSettings: class registration, defaults that recurse into published sub-settings, and registry
 * load and save handed to settingstree through withRootKey. withRootKey settles the key name and
 * registry, then works on a private TVLMRegistry so the caller's open key stays put. Also child
 * lookup by name, purging of Deleted children, and Assign.
 */
#include "framework/settings/zusettings.h"

#include "framework/settings/settingsstore.h"
#include "framework/settings/settingstree.h"
#include "framework/settings/vlmregistry.h"

#include "zu/objects/zuclassbuilder.h"
#include "zu/objects/zufail.h"

#include <exception>

TZuSettings::TZuSettings(TZuPersistent *owner, const ClassInfo *itemClass)
    : TZuSettings(owner, TZuSettings::staticClass(), itemClass)
{}

TZuSettings::TZuSettings(TZuPersistent *owner, const ClassInfo &defaultItemClass, const ClassInfo *itemClass)
    : TVLMBasicList(owner, defaultItemClass, itemClass)
{}

const ClassInfo &TZuSettings::staticClass()
{
    static const ClassInfo cls = ClassBuilder<TZuSettings>(QStringLiteral("TZuSettings"), TVLMBasicList::staticClass()).build();
    return cls;
}

void TZuSettings::LoadDefaultValues()
{
    SetDefaultValues();
    for (const PropertyInfo &p : classType().properties()) {
        // Only properties whose declared class derives from TZuSettings qualify; a null value
        // fails the cast and is skipped.
        if (p.kind != TypeKind::Class || !p.propClass()->inheritsFrom(TZuSettings::staticClass()))
            continue;
        if (auto *child = dynamic_cast<TZuSettings *>(std::get<TZuObject *>(p.read(*this))))
            child->LoadDefaultValues();
    }
}

bool TZuSettings::LoadFromRegistry(TVLMRegistry *registry, const QString &name, bool keepItems, bool matchItems)
{
    // Only the arguments make these flags; the object's own KeepItems/MatchItems are added later
    // by the tree loader.
    const int flags = (keepItems ? slKeepItems : 0) | (matchItems ? slMatchItems : 0);
    return withRootKey(registry, name, [this, flags](TVLMRegistry &root, const QString &key) {
        return LoadSettingsFromRegistry(this, root, key, flags);
    });
}

bool TZuSettings::SaveToRegistry(TVLMRegistry *registry, const QString &name)
{
    return withRootKey(registry, name,
                       [this](TVLMRegistry &root, const QString &key) { return SaveSettingsToRegistry(this, root, key); });
}

bool TZuSettings::WriteToRegistry(QString *error, TVLMRegistry *registry, const QString &name)
{
    try {
        if (SaveToRegistry(registry, name))
            return true;
    } catch (const std::exception &e) {
        // An exception becomes a false answer carrying its message; a plain false answer carries
        // the store's last write error instead.
        return zu::fail(error, QString::fromUtf8(e.what()));
    }
    return zu::fail(error, kronivo::SettingsStore::lastWriteError());
}

bool TZuSettings::withRootKey(TVLMRegistry *registry, const QString &name,
                              const std::function<bool(TVLMRegistry &, const QString &)> &work)
{
    QString key = name;
    // A Named object called "Printer" loads from "Printer" when no name is given; an unnamed one
    // with no name answers false before the store is touched.
    if (key.isEmpty() && m_named)
        key = m_name;
    // Registry order: the argument, else this object's Registry, else the calling thread's.
    if (!registry)
        registry = m_registry ? m_registry : &GetVLMRegistry();
    if (key.isEmpty())
        return false;
    // A registry object of our own, opened on the given one's root path
    // (created when missing), so that the caller's open key stays as it is.
    TVLMRegistry root(registry->StoreFolder());
    return root.OpenKey(registry->RootPath(), true) && work(root, key);
}

TZuSettings *TZuSettings::FindByName(const QString &name) const
{
    for (int i = 0; i < GetCount(); ++i) {
        TZuSettings *child = GetChild(i);
        // Only Named children count; with several of the same name the first wins.
        if (child && child->Named() && child->Name().compare(name, Qt::CaseInsensitive) == 0)
            return child;
    }
    return nullptr;
}

void TZuSettings::PurgeDeleted()
{
    // From the last to the first, so Delete(i) never shifts a child not yet visited.
    for (int i = GetCount() - 1; i >= 0; --i) {
        TZuSettings *child = GetChild(i);
        if (child && child->Deleted()) {
            if (!IsOwned(child))
                child->SetOwner(this); // purged children are freed, as in the design
            Delete(i);
        }
    }
}

void TZuSettings::Assign(TZuPersistent *source)
{
    if (auto *other = dynamic_cast<TZuSettings *>(source)) {
        // KeepItems, MatchItems and Registry stay this object's own; only Deleted, Named and Name
        // are copied.
        m_deleted = other->m_deleted;
        m_named = other->m_named;
        m_name = other->m_name;
        try {
            CopySettingsProperties(source, this);
        } catch (const std::exception &) {
            // A property that refuses its copy keeps its value.
        }
    }
    // Reached even when copying a property threw, so the children are still copied.
    TVLMBasicList::Assign(source);
}
