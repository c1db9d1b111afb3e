/*
 * Prepares a report module before it runs. Parameters and datasets are pushed onto it from
 * parallel lists. The layout project is loaded and its report selected, translated, registered and
 * bound. The shared department and shift lookup queries are added with their connections.
 * UseReportLayout registers the datasets under the same report name it selected, after the
 * layout's texts are translated.
 */
#include "report/shared/modulesetup.h"

#include "dataset/filtering/vlmadodataset.h"
#include "report/reportstrings.h"
#include "report/shared/layouttexts.h"
#include "report/vlmreportdm.h"
#include "timebill/stores/shiftstore.h"
#include "ui/prompts/promptservice.h"

bool SetReportParams(TVLMReportDM *module, const QStringList &names, const QVariantList &values)
{
    if (!module)
        return false;
    // Names and values pair up by position, and the shorter list sets the count. Three names with
    // two values set only the first two, and the third name is ignored without notice.
    for (qsizetype i = 0; i < names.size() && i < values.size(); ++i)
        module->SetParam(names[i], values[i]);
    return true;
}

bool RegisterReportDatasets(TVLMReportDM *module, const QString &reportName, std::initializer_list<TDataSet *> dataSets)
{
    if (!module)
        return false;
    for (TDataSet *dataSet : dataSets)
        module->RegisterReportDataset(reportName, dataSet);
    return true;
}

void UseReportLayout(TVLMReportDM &module, const QString &projectFile, const QString &reportName,
                     std::initializer_list<TDataSet *> dataSets, int languageId)
{
    module.LoadProject(projectFile);
    // A failed selection only warns the user. Translation, dataset registration and the bind mode
    // still run on whichever report the module has active.
    if (!module.SelectReport(reportName))
        kronivo::showWarning(ReportText::CanNotSelectReport());
    TranslateLayoutTexts(module, languageId);
    RegisterReportDatasets(&module, reportName, dataSets);
    module.SetBindMode(TVLMReportDM::bmCustom);
}

void AddDomainShiftLookups(TVLMReportDM &module, TVLMADODataset *&domains, TVLMADODataset *&shifts)
{
    domains = module.AddQuery(QStringLiteral("adsDomainLP"),
                              QStringLiteral("select DomainCode, DomainFullname, DomainDesc, DomainName, DomainPath, PK_DomainID "
                                             "from HR_COMPANYDOMAIN"));
    // The shift lookup's SQL comes from the shift store, while the department lookup's SQL is
    // written here against HR_COMPANYDOMAIN.
    shifts = module.AddQuery(QStringLiteral("adsShiftLP"), kronivo::ShiftNamesQuery());
    module.AddConnection(QStringLiteral("rdsDomainLP"), domains);
    module.AddConnection(QStringLiteral("rdsShiftLP"), shifts);
}
