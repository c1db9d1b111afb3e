/*
 * Runs a time-log export. ApplyExportFilters sets the employee and date conditions for one of two
 * sources: raw punches read by a query, or punches built from time cards into the module's memory
 * dataset. ExportTimeLog then applies those filters, renders the rows through the layout into the
 * file, and gathers the counts into a result. ExportResultMessage turns that result into text for
 * the user. The filters must be applied before anything is read, and the module's source dataset
 * is closed first.
 */
#include "ledgerdesk/export/exportrun.h"

#include "ledgerdesk/export/timelogexportdm.h"

#include "dataset/filtering/vlmadodataset.h"
#include "dataset/rows/memorydata.h"
#include "timeobject/rows/queryrow.h"
#include <QtCore/QCoreApplication>

namespace {

bool counts(const TWHEREItem *item)
{
    // An employee filter applies only when it exists, is enabled and has items. Otherwise every
    // employee is exported.
    return item && item->Enabled() && item->HasItems();
}

// Day-based bounds: from the first day's start to the end of the last day.
void addDayRange(TWHEREItems &where, const QString &field, TDateTime begin, TDateTime end, bool wholeDays)
{
    where.AddItem(field, zu::toQDateTime(zu::datePart(begin)), ctMoreThanAndEqual);
    // With whole days, the end bound is the start of the next day, exclusive. For example, a range
    // from the 3rd at 10:00 to the 5th at 08:00 becomes >= the 3rd at 00:00 and < the 6th at
    // 00:00. Otherwise the end bound is <= the date part of the last day.
    if (wholeDays)
        where.AddItem(field, zu::toQDateTime(zu::datePart(end) + 1), ctLessThan);
    else
        where.AddItem(field, zu::toQDateTime(zu::datePart(end)), ctLessThanAndEqual);
}

} // namespace

void ApplyExportFilters(TdmTimeLogExport &module, const TimeLogExportCriteria &criteria)
{
    TdmEmpFilter employees(module.Db());
    // A filter that does not apply is passed as null.
    employees.SetFilterItem(counts(criteria.employees) ? criteria.employees : nullptr);
    module.SetUseCardRows(criteria.useCardRows);
    // The source is closed here so that its next open runs with the conditions set below.
    module.GetSourceDataset()->close();

    if (!criteria.useCardRows) {
        TWHEREItems &where = module.GetTimeLogConditions();
        where.Clear();
        if (counts(criteria.employees))
            where.AddItem(QStringLiteral("EmpDeviceCode"), employees.GetFieldValues(QStringLiteral("DEVICECODE")), ctIn);
        addDayRange(where, QStringLiteral("WorkTime"), criteria.begin, criteria.end, true);
        return; // opened by the export step
    }

    // For the card path, the time cards are filtered by employee ID and work date, opened, and
    // expanded into punches in the memory dataset.
    TdmTimeBillExport cards(module.Db());
    TWHEREItems &where = cards.idsEmpTimeBill->WHEREItems();
    where.Clear();
    if (counts(criteria.employees))
        where.AddItem(QStringLiteral("EMPID"), employees.GetFieldValues(QStringLiteral("PK_EMPID")), ctIn);
    addDayRange(where, QStringLiteral("WorkDate"), criteria.begin, criteria.end, false);
    cards.idsEmpTimeBill->open();
    module.mdsTimeLog->open();
    // Both datasets are opened before the fill, which reads one and writes the other.
    FillPunchesFromTimeCards(*cards.idsEmpTimeBill, employees, *module.mdsTimeLog);
}

namespace {

void takeRendering(const TVLMDataView &view, bool saved, TimeLogExportResult &result)
{
    // The outcome comes from the save flag. The line count and the first unencodable character
    // come from the view's last rendering.
    result.outcome = saved ? TimeLogExportResult::Written : TimeLogExportResult::CannotSave;
    result.lines = view.RenderedLines();
    result.unencodable = view.RenderProblems().unencodable;
    result.firstUnencodable = view.RenderProblems().firstUnencodable;
    result.firstLine = view.RenderProblems().firstLine;
}

} // namespace

TimeLogExportResult ExportTimeLog(TdmTimeLogExport &module, TVLMDataView *layout, const TimeLogExportCriteria &criteria,
                                  const QString &fileName)
{
    TimeLogExportResult result;
    try {
        ApplyExportFilters(module, criteria);
        // Without a layout, the module's own view is used.
        TVLMDataView *view = layout ? layout : module.GetDataView();
        TDataSet *source = module.GetSourceDataset();
        view->SetDataSet(source);
        if (!criteria.useCardRows) {
            // Years of punches: each row goes from the query straight into
            // the file, instead of all of them into the dataset first.
            kronivo::QueryRow rows = module.ReadPunches(view->Columns()->DataFieldNames());
            // next() moves the reader onto its first row, which the rendering expects. When there
            // is no row, the export reports NoRows and no file is written.
            if (!rows.next()) {
                result.outcome = TimeLogExportResult::NoRows;
                return result;
            }
            takeRendering(*view, view->SaveRowsToFile(fileName, rows), result);
            return result;
        }
        source->open();
        // An empty card-based source is reported as NoRows, and the file is left alone.
        if (source->isEmpty()) {
            result.outcome = TimeLogExportResult::NoRows;
            return result;
        }
        takeRendering(*view, view->SaveToFile(fileName), result);
    } catch (const std::exception &e) {
        result.outcome = TimeLogExportResult::CannotSave;
        result.error = QString::fromUtf8(e.what());
    }
    return result;
}

QString ExportResultMessage(const TimeLogExportResult &result)
{
    switch (result.outcome) {
    case TimeLogExportResult::NoRows: return QCoreApplication::translate("TfrmTimeLogExport", "ไม่มีข้อมูลที่ตรงตามเงื่อนไขที่เลือก");
    case TimeLogExportResult::CannotSave:
        return result.error.isEmpty() ? QStringLiteral("Cannot save to specified file")
                                      : QStringLiteral("Cannot save to specified file\n%1").arg(result.error);
    case TimeLogExportResult::Written: break;
    }
    QString text = QStringLiteral("Exporting done successfully");
    // The character is shown as at least four hex digits, zero-padded, so 0xE9 appears as
    // "U+00e9".
    if (result.unencodable > 0)
        text += QStringLiteral("\n%1 character(s) that code page 874 cannot hold were written as \"?\"; the first, "
                               "U+%2, on line %3.")
                    .arg(result.unencodable)
                    .arg(uint(result.firstUnencodable), 4, 16, QLatin1Char('0'))
                    .arg(result.firstLine);
    return text;
}
