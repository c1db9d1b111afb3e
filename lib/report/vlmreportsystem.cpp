/*
 * Runs a layout engine into a page file inside a new temporary folder, which QTemporaryDir removes
 * when Generate returns. After each page the progress link shows the status and may cancel, and
 * the output service is shown the pages laid out so far. A finished layout is then delivered and a
 * stopped one abandoned.
 */
#include "report/vlmreportsystem.h"

#include "framework/threads/progresslink.h"
#include "report/reportoutput.h"
#include "reportengine/layout/layoutengine.h"
#include "reportengine/render/pagefile.h"

#include <QtCore/QDir>
#include <QtCore/QTemporaryDir>

#include <memory>

QString ReportSystem::StatusText(const QString &format, int page)
{
    // Every "%p" is replaced: "Generating page %p" with page 3 gives "Generating page 3".
    return QString(format).replace(QLatin1String("%p"), QString::number(page));
}

bool ReportSystem::Generate(kronivo::report::LayoutEngine &engine, const QString &title, IVLMProgressLink *progress,
                            QString *error) const
{
    QTemporaryDir folder(QDir(QDir::tempPath()).filePath(QStringLiteral("kronivo-report-XXXXXX")));
    if (!folder.isValid()) {
        if (error)
            *error = folder.errorString();
        return false;
    }
    const QString pageFile = folder.filePath(QStringLiteral("pages.ndr"));
    auto pages = std::make_shared<kronivo::report::LivePageFile>(pageFile);
    kronivo::report::IReportOutput &output = kronivo::report::reportOutput();
    const kronivo::report::ReportDelivery delivery{pageFile, title, this};
    bool closedByUser = false;
    // Returning false stops the engine after that page. A cancel returns false without setting
    // closedByUser, so it ends as a failure carrying the engine's stop message; only the output
    // service's refusal counts as the user closing the preview.
    engine.setPageDone([&](int page) {
        if (progress) {
            progress->SetStatusText(StatusText(FilerStatusFormat, page), false);
            if (progress->IsCancelRequested())
                return false;
        }
        closedByUser = !output.pagesLaidOut(delivery, pages);
        return !closedByUser;
    });
    const bool laidOut = engine.run(*pages, title);
    if (progress)
        progress->SetStatusText(QString(), true);
    if (!laidOut) {
        output.abandon();
        if (closedByUser)
            return true; // the user closed the preview: nothing more to show
        if (error)
            *error = engine.errorString();
        return false;
    }
    return output.deliver(delivery, error);
}
