#pragma once
// Lists of layout objects (the text-export layouts) in INI files. Section
// holds the object's properties (strings between single quotes); the items
// of each published list property lie in the sections
// Section\<property>\0, \1, … and a list's own items in Section\0, \1, …,
// each with ClassName = the item's class name, written without quotes.
// Numbered sections load in numeric order.

#include <QtCore/QString>

class TZuObject;
class IniFile;

// Replaces Section and the sections below it, then writes the file
// atomically; false when the file cannot be written.
bool SaveObjectToIniFile(TZuObject *object, const QString &fileName, const QString &section);
// Appends the stored items to list (not cleared first). A ClassName that
// names no registered class throws EZuClassNotFound.
bool LoadListFromIniFile(TZuObject *list, const QString &fileName, const QString &section);
void SaveObjectToIni(TZuObject *object, IniFile &ini, const QString &section);
void LoadObjectFromIni(TZuObject *list, IniFile &ini, const QString &section);
