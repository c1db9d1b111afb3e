/*
 * Saves a grid view to a file the user picks, in one of four export formats, then offers to open
 * it; every failure is shown to the user.
 */
#include "report/daily/gridreportexport.h"

#include "report/export/gridexport.h"
#include "report/fileservice.h"
#include "ui/prompts/promptservice.h"

#include <QtCore/QCoreApplication>

namespace {
QString exportText(const char *source)
{
    return QCoreApplication::translate("GridReportExportUnit", source);
}
} // namespace

void SaveGridAs(QAbstractItemView *grid, int format)
{
    using namespace kronivo::report;
    if (!grid) {
        kronivo::showError(QStringLiteral("can't Export nil grid"));
        return;
    }
    // Out-of-range formats are clamped: for example, 7 becomes 3 and -1 becomes 0.
    const auto kind = GridExportFormat(std::clamp(format, 0, 3));
    const QString chosen = fileService().chooseSaveFile(
        {QString(), gridExportFilter(kind), gridExportExtension(kind), QString()});
    // An empty choice writes nothing.
    if (chosen.isEmpty())
        return;
    // The file takes the format's own extension.
    const QString fileName = withGridExportExtension(chosen, kind);
    QString error;
    // Failures show a translated heading followed by the exporter's error text.
    if (!exportGrid(GridExportSource::fromView(grid), kind, fileName, &error)) {
        kronivo::showError(exportText(QT_TRANSLATE_NOOP("GridReportExportUnit", "การส่งออกผิดพลาด")) + QStringLiteral("\n\r")
                           + error);
        return;
    }
    OfferToOpenFile(fileName);
}
