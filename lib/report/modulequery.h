#pragma once
// A query of a data module on the report connection: named, its
// conditions' owner named alike, adopted by the module.

#include <QtCore/QString>

class TVLMADODataset;
class TVLMDataModule;

namespace kronivo::report {

TVLMADODataset *addModuleQuery(TVLMDataModule &module, const QString &name, const QString &sql);

} // namespace kronivo::report
