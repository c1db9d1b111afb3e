/*
 * Chooses where a report run goes and supplies two outputs. reportOutput returns the service
 * installed through setReportOutput, or else a static preview output that shows the pages in
 * ReportPreviewWindow while they are laid out and after. copyPages feeds any PageSink with begin,
 * one addPage per page, then finish. FileReportOutput opens each delivered page file and copies it
 * into a sink for each chosen format. ScopedFileReportOutput installs one for a scope and puts the
 * previous service back when it ends.
 */
#include "report/reportoutput.h"

#include "report/reportpreviewwindow.h"
#include "reportengine/render/htmlsink.h"
#include "reportengine/render/pagefile.h"
#include "reportengine/render/pagepainter.h"
#include "reportengine/render/textsink.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QElapsedTimer>

namespace kronivo::report {

namespace {

// The preview window opens on the run's first page and follows the pages
// as they come (the event loop runs between pages, ~10 times a second);
// it blocks the other windows meanwhile, so no second run starts. Print
// and save wait for the end of the run.
class PreviewReportOutput : public IReportOutput {
public:
    // The first call makes the window on the growing source, shows it modal and pumps events once.
    // Later calls refresh it and pump events at most every kEventsIntervalMs. Returning the
    // window's visibility lets a closed window stop the run.
    bool pagesLaidOut(const ReportDelivery &delivery, const std::shared_ptr<PageSource> &pages) override
    {
        if (!m_window) {
            m_window = std::make_unique<ReportPreviewWindow>(delivery.system);
            m_window->SetPages(pages, delivery.title, false);
            m_window->setWindowModality(Qt::ApplicationModal);
            m_window->show();
            m_sinceEvents.start();
            QCoreApplication::processEvents();
        } else if (m_sinceEvents.elapsed() >= kEventsIntervalMs) {
            m_window->PagesAdded();
            QCoreApplication::processEvents();
            m_sinceEvents.start();
        }
        return m_window->isVisible();
    }

    // A window opened during the run is moved out of m_window, so the next run starts fresh; it is
    // marked complete and run modal unless the user already closed it. With no window, the page
    // file is opened and shown in a new one.
    bool deliver(const ReportDelivery &delivery, QString *error) override
    {
        std::unique_ptr<ReportPreviewWindow> window = std::move(m_window);
        if (window) {
            window->SetPagesComplete();
            if (window->isVisible())
                window->exec();
            return true;
        }
        std::shared_ptr<PageFileReader> pages = PageFileReader::open(delivery.pageFile, error);
        if (!pages)
            return false;
        ReportPreviewWindow shown(delivery.system);
        shown.SetPages(pages, delivery.title);
        shown.exec();
        return true;
    }

    // Drops the window of a failed run, so the next run opens its own.
    void abandon() override { m_window.reset(); }

private:
    static constexpr qint64 kEventsIntervalMs = 100;
    std::unique_ptr<ReportPreviewWindow> m_window;
    QElapsedTimer m_sinceEvents;
};

std::unique_ptr<IReportOutput> &installedOutput()
{
    static std::unique_ptr<IReportOutput> service;
    return service;
}

} // namespace

bool IReportOutput::pagesLaidOut(const ReportDelivery &, const std::shared_ptr<PageSource> &)
{
    return true;
}

IReportOutput &reportOutput()
{
    static PreviewReportOutput preview;
    // An installed service wins; the preview stays as the fallback.
    return installedOutput() ? *installedOutput() : preview;
}

std::unique_ptr<IReportOutput> setReportOutput(std::unique_ptr<IReportOutput> service)
{
    // The old service goes back to the caller, so it can be restored later.
    std::unique_ptr<IReportOutput> previous = std::move(installedOutput());
    installedOutput() = std::move(service);
    return previous;
}

bool copyPages(const PageSource &source, PageSink &sink, const QString &title, QString *error)
{
    // finish runs even when begin or a page failed, and its result is joined afterwards. A failure
    // at any step gives false and the sink's errorString.
    bool ok = sink.begin(title);
    for (int i = 0; ok && i < source.pageCount(); ++i)
        ok = sink.addPage(source.page(i));
    ok = sink.finish() && ok;
    if (!ok && error)
        *error = sink.errorString();
    return ok;
}

bool FileReportOutput::deliver(const ReportDelivery &delivery, QString *error)
{
    auto pages = PageFileReader::open(delivery.pageFile, error);
    if (!pages)
        return false;
    titles.append(delivery.title);
    pageCounts.append(pages->pageCount());
    // titles already holds this delivery, so its size numbers it. Example: base "out", third
    // delivery gives "out-3"; the first has no number.
    const QString base = titles.size() == 1 ? m_basePath : QStringLiteral("%1-%2").arg(m_basePath).arg(titles.size());
    // A format not chosen counts as written. A file's name joins written only after its copy
    // succeeds.
    const auto write = [&](int format, const QString &suffix, PageSink &&sink) {
        if (!(m_formats & format))
            return true;
        if (!copyPages(*pages, sink, delivery.title, error))
            return false;
        written.append(base + suffix);
        return true;
    };
    // && stops at the first format that fails, so the later formats of this delivery are not
    // written.
    return write(Pdf, QStringLiteral(".pdf"), PdfFileSink(base + QStringLiteral(".pdf")))
           && write(Text, QStringLiteral(".txt"), TextFileSink(base + QStringLiteral(".txt")))
           && write(Html, QStringLiteral(".html"), HtmlFileSink(base + QStringLiteral(".html")))
           && write(Pages, QStringLiteral(".ndr"), PageFileWriter(base + QStringLiteral(".ndr")));
}

ScopedFileReportOutput::ScopedFileReportOutput(const QString &basePath, int formats)
{
    auto output = std::make_unique<FileReportOutput>(basePath, formats);
    // The installed slot owns the output; m_output stays valid until the destructor swaps it out.
    m_output = output.get();
    m_previous = setReportOutput(std::move(output));
}

ScopedFileReportOutput::~ScopedFileReportOutput()
{
    // The FileReportOutput handed back here is discarded, so it is destroyed with the scope.
    setReportOutput(std::move(m_previous));
}

} // namespace kronivo::report
