/*
 * Runs the search dialog for callers through a replaceable executor and passes the chosen rows on.
 * It either copies the first row's fields into a dataset, or writes chosen values into a dataset's
 * WHERE items and reopens it. Before each run the dialog is centred on the primary screen's
 * available area.
 */
#include "ui/searchdialogcalls.h"
#include "ui/generalsearch.h"

#include "dataset/vlmadodataset.h"

#include <QtGui/QScreen>
#include <QtWidgets/QApplication>

namespace kronivo {

namespace {
SearchDialogExecutor &executor()
{
    static SearchDialogExecutor run = [](TfrmGeneralSearch2 &dialog) { return dialog.exec(); };
    return run;
}

int runDialog(TfrmGeneralSearch2 &dialog)
{
    // Moves the dialog so its centre meets the screen's. An available area of 1920×1040 at the
    // origin has centre (959, 519) and a 400×300 dialog has rect centre (199, 149), so the dialog
    // moves to (760, 370). Without a primary screen the position stays.
    if (QScreen *screen = QApplication::primaryScreen())
        dialog.move(screen->availableGeometry().center() - dialog.rect().center());
    return executor()(dialog);
}
} // namespace

SearchDialogExecutor setSearchDialogExecutor(SearchDialogExecutor run)
{
    SearchDialogExecutor old = executor();
    executor() = run ? std::move(run) : [](TfrmGeneralSearch2 &dialog) { return dialog.exec(); };
    return old;
}

bool ExecuteSearchDialog(TfrmGeneralSearch2 &dialog, const QStringList &sourceNames,
                         const SearchCallback &callback, const QStringList &targetNames, TDataSet *target)
{
    if (runDialog(dialog) != QDialog::Accepted)
        return false;
    const SearchRows chosen = dialog.GetSelectedRecords();
    if (chosen.isEmpty())
        return true;
    bool accept = true;
    if (callback)
        callback(chosen, 0, accept);
    if (accept && target)
        CopyFieldsByName(chosen, 0, sourceNames, targetNames, *target);
    return true;
}

bool ExecuteSearchDefSearch(TfrmGeneralSearch2 &dialog, TVLMConditions *conditions, bool multiSelect,
                            const QString &caption, const QStringList &whereItemNames,
                            TVLMADODataset *target, const QStringList &sourceFieldNames,
                            const SearchCallback &callback)
{
    if (conditions && dialog.Dataset())
        dialog.Dataset()->addLinkedConditions(conditions);
    dialog.SetMultiSelect(multiSelect);
    dialog.setWindowTitle(caption);
    if (runDialog(dialog) != QDialog::Accepted)
        return false;
    // Without a target the call returns before reading the selection, so the callback is not
    // called in that case.
    if (!target)
        return true;
    const SearchRows chosen = dialog.GetSelectedRecords();
    if (callback) {
        for (int row = 0; row < chosen.rows.size(); ++row) {
            bool accept = true;
            callback(chosen, row, accept);
        }
    }
    ApplyChosenValues(target->WHEREItems(), whereItemNames, sourceFieldNames, chosen);
    target->close();
    target->open();
    return true;
}

} // namespace kronivo
