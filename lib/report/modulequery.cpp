/*
 * Creates a query on the report database with the given SQL, gives the query and its conditions'
 * owner the same name, and hands ownership to the module, returning the module's pointer.
 */
#include "report/modulequery.h"

#include "dataset/filtering/vlmadodataset.h"
#include "report/reportdatabase.h"
#include "ui/forms/vlmdatamodule.h"

namespace kronivo::report {

TVLMADODataset *addModuleQuery(TVLMDataModule &module, const QString &name, const QString &sql)
{
    auto dataSet = std::make_unique<TVLMADODataset>(reportDatabase());
    dataSet->name = name;
    dataSet->setCommandText(sql);
    dataSet->WHEREItems().SetOwnerName(name);
    return module.AdoptDataset(std::move(dataSet));
}

} // namespace kronivo::report
