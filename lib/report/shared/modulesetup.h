#pragma once
// What a report's Prepare does to its module: parameters set in bulk, the
// layout loaded with the datasets it reads, and the lookups many layouts
// share.

#include "report/shared/timetexts.h"

#include <QtCore/QStringList>
#include <QtCore/QVariant>

#include <initializer_list>

class TDataSet;
class TVLMADODataset;
class TVLMReportDM;

bool SetReportParams(TVLMReportDM *module, const QStringList &names, const QVariantList &values);
bool RegisterReportDatasets(TVLMReportDM *module, const QString &reportName, std::initializer_list<TDataSet *> dataSets);
// The layout step every report's Prepare ends with: loads the layout file,
// selects the report (telling the user when the layout has none of that
// name), puts the layout's own texts into the report's language (the
// program's unless the report has one of its own: 30 Thai, 9 English),
// registers the datasets its data views read under the report's name, and
// lets the module bind them itself (bmCustom).
void UseReportLayout(TVLMReportDM &module, const QString &projectFile, const QString &reportName,
                     std::initializer_list<TDataSet *> dataSets, int languageId = ProgramLanguage());
// The department and shift lookups many reports' layouts read, with their
// connections rdsDomainLP and rdsShiftLP.
void AddDomainShiftLookups(TVLMReportDM &module, TVLMADODataset *&domains, TVLMADODataset *&shifts);
