#include "report/reportoutput.h"

#include "report/render/htmlsink.h"
#include "report/render/pagefile.h"
#include "report/render/pagepainter.h"
#include "report/render/textsink.h"
#include "report/reportpreviewwindow.h"

namespace kronivo::report {

namespace {

class PreviewReportOutput : public IReportOutput {
public:
    bool deliver(const ReportDelivery &delivery, QString *error) override
    {
        std::shared_ptr<PageFileReader> pages = PageFileReader::open(delivery.pageFile, error);
        if (!pages)
            return false;
        TfrmReportPreview window(delivery.system);
        window.SetPages(pages, delivery.title);
        window.exec();
        return true;
    }
};

std::unique_ptr<IReportOutput> &installed()
{
    static std::unique_ptr<IReportOutput> service;
    return service;
}

} // namespace

IReportOutput &reportOutput()
{
    static PreviewReportOutput preview;
    return installed() ? *installed() : preview;
}

std::unique_ptr<IReportOutput> setReportOutput(std::unique_ptr<IReportOutput> service)
{
    std::unique_ptr<IReportOutput> previous = std::move(installed());
    installed() = std::move(service);
    return previous;
}

bool copyPages(const PageSource &source, PageSink &sink, const QString &title, QString *error)
{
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
    const QString base = titles.size() == 1 ? m_basePath : QStringLiteral("%1-%2").arg(m_basePath).arg(titles.size());
    const auto write = [&](int format, const QString &suffix, PageSink &&sink) {
        if (!(m_formats & format))
            return true;
        if (!copyPages(*pages, sink, delivery.title, error))
            return false;
        written.append(base + suffix);
        return true;
    };
    return write(Pdf, QStringLiteral(".pdf"), PdfFileSink(base + QStringLiteral(".pdf")))
           && write(Text, QStringLiteral(".txt"), TextFileSink(base + QStringLiteral(".txt")))
           && write(Html, QStringLiteral(".html"), HtmlFileSink(base + QStringLiteral(".html")))
           && write(Pages, QStringLiteral(".ndr"), PageFileWriter(base + QStringLiteral(".ndr")));
}

ScopedFileReportOutput::ScopedFileReportOutput(const QString &basePath, int formats)
{
    auto output = std::make_unique<FileReportOutput>(basePath, formats);
    m_output = output.get();
    m_previous = setReportOutput(std::move(output));
}

ScopedFileReportOutput::~ScopedFileReportOutput()
{
    setReportOutput(std::move(m_previous));
}

} // namespace kronivo::report
