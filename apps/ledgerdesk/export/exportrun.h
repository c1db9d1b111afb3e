#pragma once
// One run of the text export: the chosen employees, dates and source
// applied to the export module's datasets, then the rows written to a file
// through a layout.

#include "zu/values/zudatetime.h"

#include <QtCore/QString>

class TdmTimeLogExport;
class TVLMDataView;
class TWHEREItem;
struct RenderProblemSummary;

struct TimeLogExportCriteria {
    // Employees; counts only when enabled and holding conditions.
    const TWHEREItem *employees = nullptr;
    // The days from begin to end, the end's whole day included (a pay
    // period's dates or a chosen date range).
    TDateTime begin = 0;
    TDateTime end = 0;
    // Time card rows turned into punches instead of the raw punches.
    bool useCardRows = false;
};

// Narrows the module's source to the criteria and opens it (for time cards:
// fills the memory table from the matching rows).
void ApplyExportFilters(TdmTimeLogExport &module, const TimeLogExportCriteria &criteria);

struct TimeLogExportResult {
    enum Outcome { Written, NoRows, CannotSave };
    Outcome outcome = CannotSave;
    qint64 lines = 0;
    qint64 unencodable = 0; // characters written as '?'
    char32_t firstUnencodable = 0;
    qint64 firstLine = 0;
    QString error;
};

// Applies the criteria and writes the rows through the layout (the default
// layout when none is given) to the file.
TimeLogExportResult ExportTimeLog(TdmTimeLogExport &module, TVLMDataView *layout, const TimeLogExportCriteria &criteria,
                                  const QString &fileName);

// The message that tells the user the outcome.
QString ExportResultMessage(const TimeLogExportResult &result);
