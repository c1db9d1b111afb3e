#pragma once
// Where a report run goes. A run lays its pages out into a page file
// (memory stays flat however long the report) and hands the file to the
// process-wide output service when it ends: the preview window by default,
// from which the user prints or saves; tests and unattended runs install
// one that writes files. While the run goes on the service sees the pages
// laid out so far, so the preview shows the first page at once.

#include "reportengine/layout/page.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <memory>

class ReportSystem;

namespace kronivo::report {

struct ReportDelivery {
    QString pageFile; // the laid-out pages (removed after delivery)
    QString title;
    const ReportSystem *system = nullptr; // titles and status texts of the output
};

class IReportOutput {
public:
    virtual ~IReportOutput() = default;
    // After each page of a run that is still being laid out: the pages so
    // far (they grow until the run ends; read them, never keep them past
    // the delivery). False stops the run quietly (the user closed them).
    virtual bool pagesLaidOut(const ReportDelivery &delivery, const std::shared_ptr<PageSource> &pages);
    // The run ends: all its pages. False with *error when the pages could
    // not be shown or written.
    virtual bool deliver(const ReportDelivery &delivery, QString *error) = 0;
    // The run whose pages were seen ended without a delivery (it failed).
    virtual void abandon() {}
};

IReportOutput &reportOutput();
// Installs a service (nullptr restores the preview window); answers the old one.
std::unique_ptr<IReportOutput> setReportOutput(std::unique_ptr<IReportOutput> service);

// Copies every page of a source into a sink.
bool copyPages(const PageSource &source, PageSink &sink, const QString &title, QString *error);

// Writes each delivered report as files: <base>.pdf, .txt, .html and .ndr
// as chosen, <base> numbered from the second delivery on (<base>-2.pdf).
class FileReportOutput : public IReportOutput {
public:
    enum Format { Pdf = 1, Text = 2, Html = 4, Pages = 8 };
    FileReportOutput(const QString &basePath, int formats)
        : m_basePath(basePath)
        , m_formats(formats)
    {}
    bool deliver(const ReportDelivery &delivery, QString *error) override;

    QStringList written;   // every file written, in order
    QStringList titles;    // of each delivery
    QList<int> pageCounts; // of each delivery

private:
    QString m_basePath;
    int m_formats;
};

// Installs a FileReportOutput for the lifetime of a scope (tests).
class ScopedFileReportOutput {
public:
    ScopedFileReportOutput(const QString &basePath, int formats);
    ~ScopedFileReportOutput();
    FileReportOutput *operator->() const { return m_output; }
    FileReportOutput &operator*() const { return *m_output; }

private:
    FileReportOutput *m_output;
    std::unique_ptr<IReportOutput> m_previous;
};

} // namespace kronivo::report
