#pragma once
// Drawing laid-out pages with QPainter: on a PDF writer, a printer, or a
// preview at any zoom. Texts too wide for their cell in print end in an
// ellipsis; one whole in print that a coarse device (a preview at 100 %)
// widens is drawn narrowed to its cell; wrapped texts are cut at the
// cell's edge.

#include "reportengine/layout/page.h"

#include "zu/files/zuatomicfile.h"

#include <memory>

class QPainter;
class QPagedPaintDevice;
class QPdfWriter;

namespace kronivo::report {

// The font family used when a layout names none: the suite's Thai-capable one.
QString defaultReportFontFamily();

// Draws the page with its top left corner at the painter's origin, at
// `pixelsPerMm` device pixels per millimetre. White paper is not painted.
void paintPage(QPainter &painter, const Page &page, double pixelsPerMm);

// The texts of the page that cannot be drawn whole: a line wider than its
// cell (it would end in an ellipsis) or wrapped lines taller than it. The
// layouts keep this empty.
QStringList cutTexts(const Page &page);

// Pages drawn on a paged device, one device page each; the device takes
// each page's size.
class PainterSink : public PageSink {
public:
    explicit PainterSink(QPagedPaintDevice *device);
    ~PainterSink() override;
    bool begin(const QString &title) override;
    bool addPage(const Page &page) override;
    bool finish() override;
    QString errorString() const override { return m_error; }

private:
    QPagedPaintDevice *m_device;
    std::unique_ptr<QPainter> m_painter;
    bool m_started = false;
    QString m_error;
};

// A PDF file written page by page; the file appears (atomically) only when
// the whole document is written.
class PdfFileSink : public PageSink {
public:
    explicit PdfFileSink(const QString &fileName);
    ~PdfFileSink() override;
    bool begin(const QString &title) override;
    bool addPage(const Page &page) override;
    bool finish() override;
    QString errorString() const override { return m_file.errorString(); }

private:
    AtomicFileReplacement m_file;
    std::unique_ptr<QPdfWriter> m_writer;
    std::unique_ptr<PainterSink> m_painter;
    int m_pages = 0;
};

} // namespace kronivo::report
