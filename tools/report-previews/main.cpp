// report-previews <report folder>
// Writes the stored layout preview of every report of the hub into the
// report folder's "preview/", named after the report's module class
// ("preview/SumTimeBillRP.ndr"). Each is laid out from the report's own
// layout over three sample rows whose fields show their names, so the hub
// shows the outline of the report, never data. The build runs it on the
// report folder it copies beside a program.

#include "report/daily/empdailyreport.h"
#include "report/hub/reportcatalogue.h"
#include "report/vlmreportdm.h"
#include "reportengine/layout/layoutengine.h"
#include "reportengine/layout/layoutxml.h"
#include "reportengine/render/pagefile.h"

#include <QtCore/QDir>
#include <QtCore/QSet>
#include <QtWidgets/QApplication>

#include <cstdio>
#include <memory>
#include <vector>

using namespace kronivo::report;

namespace {

constexpr int kSampleRows = 3;

// Rows whose fields show their names; key fields hold one value, so that
// every detail row belongs to its master.
class SampleCursor : public ReportCursor {
public:
    explicit SampleCursor(const QSet<QString> &keys)
        : m_keys(keys)
    {}
    void first() override { m_row = 0; }
    void next() override { ++m_row; }
    bool eof() const override { return m_row >= kSampleRows; }
    bool hasField(const QString &) const override { return true; }
    QVariant value(const QString &name) const override { return m_keys.contains(name.toLower()) ? QVariant(1) : QVariant(name); }

private:
    QSet<QString> m_keys;
    int m_row = 0;
};

void collectKeys(const DataBand &band, QSet<QString> &keys)
{
    for (const QString &field : band.masterFields + band.detailFields)
        keys.insert(field.toLower());
    for (const auto &detail : band.details)
        collectKeys(*detail, keys);
}

bool writePreview(const ReportCatalogueEntry &entry, const QString &folder, const QString &file, QString *error)
{
    if (!*entry.project)
        return TfrmEmpDailyReport::WriteStoredPreview(file, error);
    std::unique_ptr<ReportProject> project = loadReportProject(QDir(folder).filePath(QString::fromLatin1(entry.project)), error);
    if (!project)
        return false;
    const ReportLayout *layout = project->findReport(QString::fromLatin1(entry.reportName));
    if (!layout) {
        *error =
            QStringLiteral("%1 has no report %2").arg(QString::fromLatin1(entry.project), QString::fromLatin1(entry.reportName));
        return false;
    }
    QSet<QString> keys;
    for (const auto &band : layout->body)
        collectKeys(*band, keys);
    LayoutEngine engine(*layout);
    std::vector<std::unique_ptr<SampleCursor>> cursors;
    for (const DataViewDef &view : project->dataViews) {
        cursors.push_back(std::make_unique<SampleCursor>(keys));
        engine.bindView(view.name, cursors.back().get());
    }
    // The same file from every build.
    engine.setPrintTime(QDateTime(QDate(2025, 1, 1), QTime(8, 0)));
    PageFileWriter pages(file);
    if (engine.run(pages, ReportCatalogueName(entry.no)))
        return true;
    *error = engine.errorString().isEmpty() ? pages.errorString() : engine.errorString();
    return false;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: report-previews <report folder>\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    if (!QDir(folder).mkpath(QStringLiteral("preview"))) {
        std::fprintf(stderr, "report-previews: cannot create %s/preview\n", argv[1]);
        return 1;
    }
    QSet<QString> written;
    for (const ReportCatalogueEntry &entry : ReportCatalogue()) {
        const QString file = QDir(folder).filePath(
            QStringLiteral("preview/") + StripDMPrefix(QString::fromLatin1(entry.moduleClass)) + QStringLiteral(".ndr"));
        if (written.contains(file))
            continue; // reports sharing a module share its preview
        QString error;
        if (!writePreview(entry, folder, file, &error)) {
            std::fprintf(stderr, "report-previews: %s: %s\n", entry.moduleClass, qPrintable(error));
            return 1;
        }
        written.insert(file);
    }
    return 0;
}
