#pragma once
// Where the text-export layouts are stored ("ExportFormat/" in the
// program's data folder, one INI file a layout) and the file helpers of
// the export window.

#include <QtCore/QString>
#include <QtCore/QStringList>

class QWidget;
class TVLMDataView;
class TVLMDataViewList;

inline const QString kDataViewSection = QStringLiteral("VLMDataView");

// The layout folder, with a trailing "/".
QString GetExportFormatFolder();

// Adds a layout to list for every "*.ini" of the folder, in name order
// (StoredName = the file name without extension). A file that cannot be
// read (or names an unknown column class) is left out and described in
// *problems, the others still load. Answers whether the folder exists.
bool LoadDataViews(TVLMDataViewList *list, const QString &folder, QStringList *problems = nullptr);
// Writes the layout afresh to folder + StoredName + ".ini", creating the
// folder when missing; false with the reason (an unusable file name among them).
bool SaveDataView(TVLMDataView *view, const QString &folder, QString *error);

// A save or open dialog (through the modal runner) with the filter, the
// overwrite prompt on; empty when cancelled.
QString AskFileName(bool open, const QString &filter, QWidget *parent = nullptr);
// name + "." + extension when the name has no extension.
QString AddDefaultExtension(const QString &name, const QString &extension);
