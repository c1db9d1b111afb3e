/*
 * Saves and loads layout object trees in INI sections through TclIniSerializer. SaveObjectToIni
 * writes the object's properties, then recurses into the items of each list property, and into the
 * object's own items when it is a list. LoadObjectFromIni mirrors that order, creating each item
 * from its ClassName or from the list's item class. The file-level wrappers open an IniFile and,
 * on save, clear the old sections before writing.
 */
#include "framework/files/layoutini.h"

#include "framework/files/vlminifile.h"
#include "framework/model/vlmbasiclist.h"
#include "framework/settings/serializer.h"
#include "framework/settings/treewalk.h"

#include "zu/lists/zubasiclist.h"

#include <QtCore/QFile>

using namespace kronivo::treewalk;

namespace {

// INI lists

void saveIniItems(TZuObject *listObject, IniFile &ini, const QString &path)
{
    std::vector<TZuObject *> items;
    if (auto *list = dynamic_cast<TVLMBasicList *>(listObject)) {
        for (int i = 0; i < list->GetCount(); ++i)
            items.push_back(list->GetItem(i));
    } else if (auto *zuList = dynamic_cast<TZuBasicList *>(listObject)) {
        for (int i = 0; i < zuList->GetCount(); ++i)
            items.push_back(zuList->GetItem(i));
    }
    // n counts only the items written, so skipped null items leave no gap and the sections stay 0,
    // 1, 2, and so on.
    int n = 0;
    for (TZuObject *item : items) {
        if (!item)
            continue;
        const QString sub = TclAbstractSerializer::JoinPath(path, QString::number(n++));
        SaveObjectToIni(item, ini, sub);
        ini.WriteString(sub, kClassName, item->className());
    }
}

void loadIniItems(TZuObject *listObject, IniFile &ini, const QString &path)
{
    auto *list = dynamic_cast<TVLMBasicList *>(listObject);
    auto *zuList = dynamic_cast<TZuBasicList *>(listObject);
    if (!list && !zuList)
        return;
    const ClassInfo &itemClass = list ? list->GetItemClass() : zuList->GetItemClass();
    TclIniSerializer s(ini);
    QStringList names;
    for (const QString &name : s.GetSubKeys(path + QLatin1Char('\\'))) {
        // Sections named after a list property belong to that property's own load, not to this
        // list's items.
        if (!isPropertyName(listObject, name))
            names << name;
    }
    for (const QString &name : numberedFirst(names)) {
        const QString sub = TclAbstractSerializer::JoinPath(path, name);
        const QString className = ini.ReadString(sub, kClassName, QString());
        const ClassInfo &cls = className.isEmpty() ? itemClass : FindClass(className);
        // When createItem gives nothing, the section is skipped.
        std::unique_ptr<TZuObject> item = createItem(&cls, itemClass);
        if (!item)
            continue;
        LoadObjectFromIni(item.get(), ini, sub);
        const int added = list ? list->Add(static_cast<TVLMPersistent *>(item.get()), true) : zuList->Add(item.get(), true);
        // A non-negative index means the list took the item; otherwise unique_ptr deletes it at
        // the end of the pass.
        if (added >= 0)
            item.release();
    }
}

} // namespace

void SaveObjectToIni(TZuObject *object, IniFile &ini, const QString &section)
{
    TclIniSerializer s(ini);
    s.SerializeFrom(object, section);
    for (const ListProperty &p : listProperties(object, true))
        saveIniItems(p.list, ini, TclAbstractSerializer::JoinPath(section, p.name));
    // A non-list object passes through with no items, since saveIniItems finds neither list type
    // in it.
    saveIniItems(object, ini, section);
}

void LoadObjectFromIni(TZuObject *list, IniFile &ini, const QString &section)
{
    TclIniSerializer s(ini);
    s.DeserializeTo(list, section);
    for (const ListProperty &p : listProperties(list, true))
        loadIniItems(p.list, ini, TclAbstractSerializer::JoinPath(section, p.name));
    loadIniItems(list, ini, section);
}

bool SaveObjectToIniFile(TZuObject *object, const QString &fileName, const QString &section)
{
    IniFile ini(fileName);
    if (!ini.IsValid())
        return false;
    // Sections of a former, longer layout must not survive the save.
    const QString below = section + QLatin1Char('\\');
    // The match is case-insensitive, and "below" needs the backslash. Saving 3 items where 5 stood
    // erases Section\3 and \4, while a sibling such as Section2 is kept.
    for (const QString &name : ini.ReadSections()) {
        if (name.compare(section, Qt::CaseInsensitive) == 0 || name.startsWith(below, Qt::CaseInsensitive))
            ini.EraseSection(name);
    }
    SaveObjectToIni(object, ini, section);
    return ini.UpdateFile();
}

bool LoadListFromIniFile(TZuObject *list, const QString &fileName, const QString &section)
{
    IniFile ini(fileName);
    // A missing file answers false rather than loading nothing.
    if (!ini.IsValid() || !QFile::exists(fileName))
        return false;
    LoadObjectFromIni(list, ini, section);
    return true;
}
