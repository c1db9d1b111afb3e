/*
 * Runs the search dialog for callers and hands the chosen rows on. Every run goes through one
 * replaceable executor, so tests can answer the dialog without showing it. ExecuteModuleSearch and
 * ExecuteSearchDef create a data module through ModuleSearch, set the dialog up from its named
 * search definition, and detach the dialog again when the call ends. The first then copies fields
 * of the first chosen row into a dataset; the second writes chosen values into a dataset's WHERE
 * items and reopens it.
 */
#include "ui/search/searchdialogcalls.h"
#include "ui/forms/formhelpers.h"
#include "ui/forms/vlmdatamodule.h"
#include "ui/search/generalsearch.h"

#include "dataset/filtering/vlmadodataset.h"

namespace kronivo {

namespace {
SearchDialogExecutor &executor()
{
    // A function-local static, so the default exists on first use whatever the order of static
    // initialisation.
    static SearchDialogExecutor run = [](TfrmGeneralSearch2 &dialog) { return dialog.exec(); };
    return run;
}

int runDialog(TfrmGeneralSearch2 &dialog)
{
    // The dialog is centred before the executor runs, so a replaced executor sees it already
    // placed.
    CentreOnScreen(&dialog);
    return executor()(dialog);
}

// Holds a module for one search call and, on leaving, takes the dialog off
// the module's dataset before the module frees it.
class ModuleSearch {
public:
    // m_searchDef is initialised from m_module, which works only because m_module is declared
    // before it; reordering the members would read an empty pointer. A null m_searchDef means the
    // module has no definition of that name.
    ModuleSearch(TfrmGeneralSearch2 &dialog, const DataModuleClass &moduleClass, const QString &name)
        : m_dialog(dialog)
        , m_module(moduleClass())
        , m_searchDef(m_module->FindSearchDef(name))
    {}
    ~ModuleSearch()
    {
        // Runs before m_module is destroyed, since members die after the destructor body, so the
        // dialog drops the module's dataset while that dataset still exists. Skipped when nothing
        // was set up.
        if (m_searchDef)
            m_dialog.Setup(nullptr, TVLMFieldDefs());
    }
    ModuleSearch(const ModuleSearch &) = delete;
    ModuleSearch &operator=(const ModuleSearch &) = delete;

    bool found() const { return m_searchDef; }
    // Needs found() to be true, because m_searchDef is dereferenced unchecked.
    void prepare(TVLMConditions *conditions)
    {
        if (conditions && m_searchDef->SearchDS)
            m_searchDef->SearchDS->addLinkedConditions(conditions);
        m_dialog.Setup(*m_searchDef);
    }

private:
    TfrmGeneralSearch2 &m_dialog;
    std::unique_ptr<TVLMDataModule> m_module;
    TVLMSearchDef *m_searchDef;
};
} // namespace

SearchDialogExecutor setSearchDialogExecutor(SearchDialogExecutor run)
{
    SearchDialogExecutor old = executor();
    // An empty function restores the default exec-based runner; the previous runner is returned so
    // a test can put it back.
    executor() = run ? std::move(run) : [](TfrmGeneralSearch2 &dialog) { return dialog.exec(); };
    return old;
}

bool ExecuteSearchDialog(TfrmGeneralSearch2 &dialog, const QStringList &sourceNames, const SearchCallback &callback,
                         const QStringList &targetNames, TDataSet *target)
{
    if (runDialog(dialog) != QDialog::Accepted)
        return false;
    // Only the first chosen row is used here, and a dialog accepted with nothing chosen still
    // counts as OK.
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

bool ExecuteModuleSearch(TfrmGeneralSearch2 &dialog, const DataModuleClass &moduleClass, const QString &name,
                         const SearchCallback &callback, TVLMConditions *conditions, const QStringList &targetNames,
                         TDataSet *target, const QStringList &sourceNames)
{
    // The guard lives until the dialog has returned, so the dataset stays attached for the whole
    // run and is detached before the module is freed.
    ModuleSearch search(dialog, moduleClass, name);
    if (!search.found())
        return false;
    search.prepare(conditions);
    return ExecuteSearchDialog(dialog, sourceNames, callback, targetNames, target);
}

bool ExecuteSearchDef(TfrmGeneralSearch2 &dialog, const DataModuleClass &moduleClass, const QString &name,
                      const SearchCallback &callback, TVLMConditions *conditions, bool multiSelect, const QString &caption,
                      const QStringList &whereItemNames, TVLMADODataset *target, const QStringList &sourceFieldNames)
{
    ModuleSearch search(dialog, moduleClass, name);
    if (!search.found())
        throw TSearchException(QStringLiteral("SearchDef name not found"));
    // Conditions are not passed here; ExecuteSearchDefSearch adds them to dialog.Dataset(), which
    // Setup has just pointed at the definition's dataset.
    search.prepare(nullptr);
    return ExecuteSearchDefSearch(dialog, conditions, multiSelect, caption, whereItemNames, target, sourceFieldNames, callback);
}

bool ExecuteSearchDefSearch(TfrmGeneralSearch2 &dialog, TVLMConditions *conditions, bool multiSelect, const QString &caption,
                            const QStringList &whereItemNames, TVLMADODataset *target, const QStringList &sourceFieldNames,
                            const SearchCallback &callback)
{
    if (conditions && dialog.Dataset())
        dialog.Dataset()->addLinkedConditions(conditions);
    dialog.SetMultiSelect(multiSelect);
    dialog.setWindowTitle(caption);
    if (runDialog(dialog) != QDialog::Accepted)
        return false;
    // The callback sees the chosen rows also when no dataset is narrowed
    // (a caller that only wants the keys).
    const SearchRows chosen = dialog.GetSelectedRecords();
    if (callback) {
        for (int row = 0; row < chosen.rows.size(); ++row) {
            bool accept = true;
            callback(chosen, row, accept);
        }
    }
    // With no target the call ends after the callback and reports OK.
    if (!target)
        return true;
    ApplyChosenValues(target->WHEREItems(), whereItemNames, sourceFieldNames, chosen);
    // Closing and opening makes the dataset read again under the changed WHERE items.
    target->close();
    target->open();
    return true;
}

} // namespace kronivo
