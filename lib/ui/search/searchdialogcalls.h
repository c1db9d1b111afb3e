#pragma once
// Running the search dialog for a caller: copy fields of the chosen row into
// another dataset, or narrow a dataset's WHERE items to the chosen values.
#include "ui/search/searchcalls.h"

#include <functional>
#include <memory>

class TDataSet;
class TfrmGeneralSearch2;
class TVLMDataModule;
class TVLMADODataset;
struct TVLMConditions;

namespace kronivo {

// How the dialog is run modally (tests and unattended runs replace it);
// answers the dialog's result code.
using SearchDialogExecutor = std::function<int(TfrmGeneralSearch2 &)>;
SearchDialogExecutor setSearchDialogExecutor(SearchDialogExecutor executor);

// Called per chosen row; clearing `accept` skips the copy.
using SearchCallback = std::function<void(const SearchRows &chosen, int row, bool &accept)>;

// Shows the dialog; on OK copies the chosen row's source fields into the
// target's target fields (the target must be editing). Answers whether OK.
bool ExecuteSearchDialog(TfrmGeneralSearch2 &dialog, const QStringList &sourceNames, const SearchCallback &callback,
                         const QStringList &targetNames, TDataSet *target);

// Shows the dialog with the caption; on OK calls the callback per chosen
// row, then puts the chosen values into the target dataset's WHERE items
// (see ApplyChosenValues) and reopens it, when a target is given.
bool ExecuteSearchDefSearch(TfrmGeneralSearch2 &dialog, TVLMConditions *conditions, bool multiSelect, const QString &caption,
                            const QStringList &whereItemNames, TVLMADODataset *target, const QStringList &sourceFieldNames,
                            const SearchCallback &callback = {});

// A data module class: makes a fresh module whose search definitions a
// search call looks up by name.
using DataModuleClass = std::function<std::unique_ptr<TVLMDataModule>()>;
template <class Module>
DataModuleClass dataModuleClass()
{
    return [] { return std::unique_ptr<TVLMDataModule>(std::make_unique<Module>()); };
}

// Makes the module, runs the dialog over its search definition `name` (the
// conditions, when given, narrow its dataset) as ExecuteSearchDialog, and
// frees the module. False when the module has no such definition.
bool ExecuteModuleSearch(TfrmGeneralSearch2 &dialog, const DataModuleClass &moduleClass, const QString &name,
                         const SearchCallback &callback, TVLMConditions *conditions, const QStringList &targetNames,
                         TDataSet *target, const QStringList &sourceNames);

// Makes the module and runs ExecuteSearchDefSearch over its search
// definition `name`; raises TSearchException "SearchDef name not found"
// when the module has none of that name.
bool ExecuteSearchDef(TfrmGeneralSearch2 &dialog, const DataModuleClass &moduleClass, const QString &name,
                      const SearchCallback &callback, TVLMConditions *conditions, bool multiSelect, const QString &caption,
                      const QStringList &whereItemNames, TVLMADODataset *target, const QStringList &sourceFieldNames);

} // namespace kronivo
