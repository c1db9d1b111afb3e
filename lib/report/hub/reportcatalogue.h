#pragma once
// The eighteen reports the hub offers, in catalogue order, and the criteria
// forms that run them. A report's form is made through the factory its
// code registers (RegisterStandardReports); a report whose form is not
// registered is listed but cannot be run.

#include <QtCore/QString>

#include <functional>
#include <vector>

class TVLMReportForm;

struct ReportCatalogueEntry {
    int no;           // mrpNo, also the key of its criteria form class
    const char *name; // Thai, translated at run time
    const char *formClass;
    const char *moduleClass;
    const char *project;       // layout file below the report folder (empty: none)
    const char *reportName;    // the report in that file
    const char *excelTemplate; // empty: no workbook
    int category;
};

using ReportFormCreator = std::function<TVLMReportForm *()>;

const std::vector<ReportCatalogueEntry> &ReportCatalogue();
const ReportCatalogueEntry *FindCatalogueEntry(int no);
QString ReportCatalogueName(int no);
// The group of the report list: 0 general, 1 summaries, 2 daily, 3 late/leave/absence, 4 per period.
QString ReportCategoryName(int category);

void RegisterReportForm(int no, ReportFormCreator factory);
ReportFormCreator ReportFormFactory(int no);
// Registers the forms of the reports this program has; run by the hub.
void RegisterStandardReports();
