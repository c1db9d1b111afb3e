/*
 * Locates the layout folder, loads every layout file in it into a list, validates and stores a
 * single layout, and provides the export window's file dialog and extension helpers. Loading
 * registers the column classes before reading any file. A file that fails is reported and skipped,
 * and the rest still load. Saving checks the file name, the column widths and the stored size, in
 * that order, before it touches the file on disk.
 */
#include "ledgerdesk/export/exportformats.h"

#include "ledgerdesk/export/dataview.h"
#include "ledgerdesk/export/vlmcolumn.h"

#include "framework/config/initconfig.h"
#include "framework/files/layoutini.h"
#include "framework/files/vlminifile.h"
#include "ui/prompts/modalrun.h"
#include "zu/files/zuownerfiles.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtWidgets/QFileDialog>

using namespace kronivo;

QString GetExportFormatFolder()
{
    return dataFolder() + QStringLiteral("/ExportFormat/");
}

bool LoadDataViews(TVLMDataViewList *list, const QString &folder, QStringList *problems)
{
    // When the folder is missing the answer is false, and the list is left untouched.
    const QDir dir(folder);
    if (!dir.exists())
        return false;
    // The stored layouts name their column classes.
    RegisterExportLayoutClasses();
    // Only readable regular files are loaded, sorted by name.
    const QFileInfoList files = dir.entryInfoList({QStringLiteral("*.ini")}, QDir::Files | QDir::Readable, QDir::Name);
    for (const QFileInfo &file : files) {
        auto view = std::make_unique<TVLMDataView>();
        // The stored name is everything before the last dot, so "weekly.v2.ini" becomes
        // "weekly.v2".
        view->SetStoredName(file.completeBaseName());
        QString problem;
        try {
            // A read failure, a layout problem and a thrown error all end in the same problems
            // entry, and the file is skipped.
            if (!LoadListFromIniFile(view.get(), file.filePath(), kDataViewSection))
                problem = QStringLiteral("cannot be read");
            else
                problem = LayoutProblem(*view);
        } catch (const std::exception &e) {
            problem = QString::fromUtf8(e.what());
        }
        if (!problem.isEmpty()) {
            if (problems)
                *problems << QStringLiteral("%1: %2").arg(file.fileName(), problem);
            continue;
        }
        // The list takes ownership only when Add answers an index of 0 or more. Otherwise the
        // unique_ptr frees the view.
        if (list->Add(view.get(), true) >= 0)
            view.release();
    }
    return true;
}

bool SaveDataView(TVLMDataView *view, const QString &folder, QString *error)
{
    QString problem;
    // The name check runs first. If it fails, problem holds its reason and the width check is
    // skipped.
    if (!IsValidLayoutFileName(view->StoredName(), &problem) || !(problem = LayoutProblem(*view)).isEmpty()) {
        if (error)
            *error = problem;
        return false;
    }
    // Missing folders are created owner-only, and their failure reason goes straight to *error.
    if (!kronivo::makeOwnerOnlyFolders(folder, error))
        return false;
    // A layout is read back only up to the size of a settings file: a larger
    // one is refused here, before it takes the place of the one stored.
    IniFile measure;
    // The layout is written to an in-memory INI only to measure its UTF-8 size. The KiB figures
    // are rounded down by integer division.
    SaveObjectToIni(view, measure, kDataViewSection);
    if (const qint64 bytes = measure.ToText().toUtf8().size(); bytes > kMaxIniFileBytes) {
        if (error)
            *error = QStringLiteral(
                         "The layout is too large to store: %1 columns take %2 KiB, a layout file holds at most %3 KiB")
                         .arg(view->Columns()->GetCount())
                         .arg(bytes / 1024)
                         .arg(kMaxIniFileBytes / 1024);
        return false;
    }
    const QString fileName = QDir(folder).filePath(view->StoredName() + kLayoutFileSuffix);
    // Sections of a former, longer layout in the file do not survive.
    if (!SaveObjectToIniFile(view, fileName, kDataViewSection)) {
        if (error)
            *error = QStringLiteral("Cannot save to %1").arg(fileName);
        return false;
    }
    return true;
}

QString AskFileName(bool open, const QString &filter, QWidget *parent)
{
    QFileDialog dialog(parent);
    dialog.setAcceptMode(open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    dialog.setFileMode(open ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    // "Text File (*.txt)|*.txt" as the dialog spells it.
    QStringList filters;
    // The filter is read as label|pattern pairs, and only the labels are kept. "Text File
    // (*.txt)|*.txt" gives ["Text File (*.txt)"]. A filter without "|" is used whole.
    const QStringList parts = filter.split(u'|');
    for (int i = 0; i + 1 < parts.size(); i += 2)
        filters << parts[i];
    dialog.setNameFilters(filters.isEmpty() ? QStringList{filter} : filters);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, false);
    // Cancelling, or accepting with nothing selected, gives an empty name.
    if (execModal(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().constFirst();
}

QString AddDefaultExtension(const QString &name, const QString &extension)
{
    // Any suffix counts as an extension. With "txt", "out.csv" stays as it is and "out" becomes
    // "out.txt".
    if (!QFileInfo(name).suffix().isEmpty())
        return name;
    return name + u'.' + extension;
}
