#pragma once
// TZuSettings: a settings object that is also a list of child settings.
// Its published properties are stored as values of its registry key, its
// published sub-settings and its children as sub-keys (settingstree.h):
// a child under its index, or under its Name when Named. A value's default
// is its member's initialiser, and nowhere else: SetDefaultValues, which
// runs once construction is done (create settings through a list,
// ClassInfo::create or zu::create), is only for defaults a member cannot
// state itself (a sub-node whose value differs from its class's).
// SettingsDefaults<Node>() gives the defaults to whoever needs them apart
// from a node (a settings page's fallback).

#include "framework/model/vlmbasiclist.h"

#include <functional>

class TVLMRegistry;

class TZuSettings : public TVLMBasicList {
public:
    explicit TZuSettings(TZuPersistent *owner = nullptr, const ClassInfo *itemClass = nullptr);
    static const ClassInfo &staticClass();
    const ClassInfo &classType() const override { return staticClass(); }

    bool Named() const { return m_named; }
    void SetNamed(bool named) { m_named = named; }
    const QString &Name() const { return m_name; }
    void SetName(const QString &name) { m_name = name; }
    bool KeepItems() const { return m_keepItems; }
    void SetKeepItems(bool keep) { m_keepItems = keep; }
    bool MatchItems() const { return m_matchItems; }
    void SetMatchItems(bool match) { m_matchItems = match; }
    TVLMRegistry *Registry() const { return m_registry; }
    void SetRegistry(TVLMRegistry *registry) { m_registry = registry; }
    bool Deleted() const { return m_deleted; }
    void SetDeleted(bool deleted) { m_deleted = deleted; }

    virtual void SetDefaultValues() {}
    // SetDefaultValues, then the defaults of every published sub-settings object.
    virtual void LoadDefaultValues();
    void AfterConstruction() override { LoadDefaultValues(); }

    // The tree below the registry's root path + name. An empty name means
    // this object's Name when Named; a nil registry this object's Registry,
    // else the thread's registry. Answer false when the store could not be
    // reached.
    bool LoadFromRegistry(TVLMRegistry *registry = nullptr, const QString &name = {}, bool keepItems = false,
                          bool matchItems = false);
    bool SaveToRegistry(TVLMRegistry *registry = nullptr, const QString &name = {});
    // SaveToRegistry for a save the user asked for: false, with why in
    // *error (the store's reason, or what the save raised), when the tree
    // was not written.
    bool WriteToRegistry(QString *error, TVLMRegistry *registry = nullptr, const QString &name = {});

    TZuSettings *FindByName(const QString &name) const; // a Named child, without regard to case
    TZuSettings *GetChild(int index) const { return dynamic_cast<TZuSettings *>(GetItem(index)); }
    TZuSettings *AddNew(const ClassInfo *cls = nullptr) { return dynamic_cast<TZuSettings *>(TVLMBasicList::AddNew(cls)); }
    // Deletes (and frees) every child flagged Deleted, from the last to the first.
    void PurgeDeleted();

    // From another TZuSettings: Deleted, Named and Name, then the published
    // properties by name, then the children.
    void Assign(TZuPersistent *source) override;

protected:
    TZuSettings(TZuPersistent *owner, const ClassInfo &defaultItemClass, const ClassInfo *itemClass);

private:
    bool withRootKey(TVLMRegistry *registry, const QString &name,
                     const std::function<bool(TVLMRegistry &, const QString &)> &work);

    bool m_named = false;
    QString m_name;
    bool m_keepItems = false;
    bool m_matchItems = false;
    TVLMRegistry *m_registry = nullptr;
    bool m_deleted = false;
};

// A node of the class as constructed: every value at its declared default.
template <class Node>
const Node &SettingsDefaults()
{
    static const Node defaults;
    return defaults;
}
