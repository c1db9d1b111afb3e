/*
 * Paints laid-out pages with QPainter at a given scale in pixels per millimetre, and uses that
 * painting for printing and PDF output. paintPage draws boxes, then rules, then texts, so texts
 * lie on top of fills and frames. A single-line text that overflows its cell on screen is narrowed
 * when it fits at 600 dpi and cut with an ellipsis when it does not. PainterSink opens its painter
 * on the first page and asks the device for each later page, and PdfFileSink drives it over a
 * QPdfWriter. cutTexts lists the texts that would be cut in print.
 */
#include "reportengine/render/pagepainter.h"

#include "zu/values/zuthaifonts.h"

#include <cmath>

#include <QtGui/QFontDatabase>
#include <QtGui/QFontMetricsF>
#include <QtGui/QImage>
#include <QtGui/QPageLayout>
#include <QtGui/QPainter>
#include <QtGui/QPdfWriter>

namespace kronivo::report {

QString defaultReportFontFamily()
{
    // Without a Thai family installed, the family a plain font resolves to.
    static const QString family = [] {
        // The static is built once per process, so the installed families are read only on the
        // first call.
        const QString preferred = PreferredThaiFontFamily(QFontDatabase::families());
        return preferred.isEmpty() ? QFont().family() : preferred;
    }();
    return family;
}

namespace {

// Turns points into pixels at the given scale, then back into points for the device's DPI. For
// example, 10 pt at 3.78 px/mm is 10/72 × 25.4 × 3.78 ≈ 13.3 px, which on a 96-dpi device is 10 pt
// again; at 7.56 px/mm it becomes 20 pt.
QFont fontFor(const FontStyle &fontStyle, double pixelsPerMm, const QPaintDevice *device)
{
    QFont font(fontStyle.family.isEmpty() ? defaultReportFontFamily() : fontStyle.family);
    // A point is 1/72 inch; the device counts its logical dots per inch.
    const double pixels = fontStyle.pointSize / 72.0 * 25.4 * pixelsPerMm;
    // Held at 0.1 pt or more, so a tiny zoom or a zero size never sets a size that is not
    // positive.
    font.setPointSizeF(std::max(0.1, pixels * 72.0 / device->logicalDpiY()));
    font.setBold(fontStyle.bold);
    font.setItalic(fontStyle.italic);
    return font;
}

Qt::Alignment alignmentOf(HAlign align)
{
    switch (align) {
    case HAlign::Center: return Qt::AlignHCenter;
    case HAlign::Right: return Qt::AlignRight;
    default: return Qt::AlignLeft;
    }
}

QRectF scaled(const QRectF &rect, double factor)
{
    return {rect.x() * factor, rect.y() * factor, rect.width() * factor, rect.height() * factor};
}

// A little air between the text and its cell's frame.
QRectF textArea(const PageText &text, double pixelsPerMm)
{
    // A 20 mm cell at 4 px/mm is 80 px wide and leaves 76 px for text; the height is kept.
    const double inset = 0.5 * pixelsPerMm;
    return scaled(text.rect, pixelsPerMm).adjusted(inset, 0, -inset, 0);
}

bool isMultiLine(const PageText &text)
{
    return text.wrap || text.text.contains(u'\n');
}

int multiLineFlags(const PageText &text)
{
    // Multi-line text sits at the cell's top, and word-wraps only when the text asks to wrap;
    // other multi-line texts break only at their newlines.
    return int(alignmentOf(text.align) | Qt::AlignTop | (text.wrap ? Qt::TextWordWrap : 0));
}

// Whether the text fits its cell as printed: measured at 600 dots per inch,
// where glyphs keep the widths their design gives them.
bool fitsInPrint(const PageText &text, const FontStyle &fontStyle)
{
    constexpr double kDotsPerInch = 600;
    constexpr double kPixelsPerMm = kDotsPerInch / 25.4;
    // A 1×1 image serves as a device reporting 600 dpi (23622 dots per metre) for the font
    // metrics; it is built once.
    static const QImage device = [] {
        QImage image(1, 1, QImage::Format_Mono);
        image.setDotsPerMeterX(int(std::lround(kDotsPerInch / 0.0254)));
        image.setDotsPerMeterY(int(std::lround(kDotsPerInch / 0.0254)));
        return image;
    }();
    // Font and cell are both scaled at 600/25.4 px/mm, so the result does not depend on the screen
    // or the zoom.
    const QFontMetricsF metrics(fontFor(fontStyle, kPixelsPerMm, &device), &device);
    const QRectF area = textArea(text, kPixelsPerMm);
    // Half a pixel at 600 dpi of rounding is no cut.
    return isMultiLine(text) ? metrics.boundingRect(area, multiLineFlags(text), text.text).height() <= area.height() + 0.5
                             : metrics.horizontalAdvance(text.text) <= area.width() + 0.5;
}

} // namespace

QStringList cutTexts(const Page &page)
{
    QStringList cut;
    for (const PageText &text : page.texts) {
        // Texts whose font index is outside the page's list are skipped, as paintPage skips them.
        if (text.font >= 0 && size_t(text.font) < page.fonts.size() && !fitsInPrint(text, page.fonts[size_t(text.font)]))
            cut.append(text.text);
    }
    return cut;
}

void paintPage(QPainter &painter, const Page &page, double pixelsPerMm)
{
    // Saving and restoring around the whole page leave the caller's painter state as it was.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    for (const PageBox &box : page.boxes) {
        const QRectF rect = scaled(box.rect, pixelsPerMm);
        if (!box.fill.isEmpty())
            painter.fillRect(rect, QColor::fromString(box.fill));
        if (box.widthMm > 0) {
            // The pen width scales with the page: a 0.2 mm frame at 4 px/mm is 0.8 px wide.
            painter.setPen(QPen(Qt::black, box.widthMm * pixelsPerMm));
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(rect);
        }
    }
    for (const PageLine &line : page.lines) {
        // A flat cap ends the rule exactly at its end points, so rules that meet do not overshoot.
        painter.setPen(QPen(Qt::black, std::max(0.0, line.widthMm * pixelsPerMm), Qt::SolidLine, Qt::FlatCap));
        painter.drawLine(QLineF(line.line.p1() * pixelsPerMm, line.line.p2() * pixelsPerMm));
    }
    painter.setPen(Qt::black);
    std::vector<QFont> fonts;
    fonts.reserve(page.fonts.size());
    // One QFont is built per page font before the text loop, and each text then reuses its font by
    // index.
    for (const FontStyle &fontStyle : page.fonts)
        fonts.push_back(fontFor(fontStyle, pixelsPerMm, painter.device()));
    for (const PageText &text : page.texts) {
        if (text.font < 0 || size_t(text.font) >= fonts.size())
            continue;
        const QFont &font = fonts[size_t(text.font)];
        painter.setFont(font);
        const QRectF rect = textArea(text, pixelsPerMm);
        const Qt::Alignment align = alignmentOf(text.align);
        // Wrapped and multi-line texts run from the cell's top and are cut at its edge.
        if (isMultiLine(text)) {
            painter.save();
            painter.setClipRect(rect);
            painter.drawText(rect, multiLineFlags(text), text.text);
            painter.restore();
            continue;
        }
        // No clipping here: a text that fits, one that is narrowed and one that is elided all
        // already stay within the cell's width.
        const int flags = int(align | Qt::AlignVCenter | Qt::TextSingleLine | Qt::TextDontClip);
        const QFontMetricsF metrics(font, painter.device());
        const double advance = metrics.horizontalAdvance(text.text);
        if (advance <= rect.width()) {
            painter.drawText(rect, flags, text.text);
        } else if (fitsInPrint(text, page.fonts[size_t(text.font)])) {
            // Whole in print: a screen's whole pixels only widened its glyphs
            // (a preview at 100 %), so it is drawn narrowed to its cell.
            painter.save();
            painter.translate(rect.left(), 0);
            // Only the width is scaled: a text 105 px wide in a 100 px area is drawn at 0.952 of
            // its width, with its height unchanged.
            painter.scale(rect.width() / advance, 1.0);
            painter.drawText(QRectF(0, rect.top(), advance, rect.height()), flags, text.text);
            painter.restore();
        } else {
            // Too long even in print, so it is cut with an ellipsis at the area's width; cutTexts
            // reports this same text.
            painter.drawText(rect, flags, metrics.elidedText(text.text, Qt::ElideRight, rect.width()));
        }
    }
    painter.restore();
}

// -- PainterSink ------------------------------------------------------------

PainterSink::PainterSink(QPagedPaintDevice *device)
    : m_device(device)
{}

PainterSink::~PainterSink()
{
    // Ends a painter that was left active because finish was never called.
    if (m_painter && m_painter->isActive())
        m_painter->end();
}

bool PainterSink::begin(const QString &)
{
    // Reset so that the next addPage starts a new painter session.
    m_started = false;
    m_error.clear();
    return m_device != nullptr;
}

bool PainterSink::addPage(const Page &page)
{
    if (!m_error.isEmpty())
        return false;
    // Each page sets its own paper size with no margins, so one report can mix page sizes.
    const QPageLayout layout(QPageSize(QSizeF(page.widthMm, page.heightMm), QPageSize::Millimeter), QPageLayout::Portrait,
                             QMarginsF(0, 0, 0, 0));
    if (!m_started) {
        // The layout is set before the painter begins, so the first page gets it.
        m_device->setPageLayout(layout);
        m_painter = std::make_unique<QPainter>();
        if (!m_painter->begin(m_device)) {
            m_error = QStringLiteral("The output device cannot be painted on.");
            return false;
        }
        m_started = true;
    } else {
        // For each later page the layout is set before newPage, which then starts the new page
        // with it.
        m_device->setPageLayout(layout);
        if (!m_device->newPage()) {
            m_error = QStringLiteral("The output device refused a new page.");
            return false;
        }
    }
    // The scale is the device's dots per millimetre, so the page's millimetres match the paper's:
    // 600 dpi gives about 23.6 px/mm.
    paintPage(*m_painter, page, m_device->logicalDpiX() / 25.4);
    return true;
}

bool PainterSink::finish()
{
    // end is called only on an active painter, and its failure is recorded only when no earlier
    // error exists.
    if (m_painter && m_painter->isActive() && !m_painter->end() && m_error.isEmpty())
        m_error = QStringLiteral("The output could not be completed.");
    return m_error.isEmpty();
}

// -- PdfFileSink ------------------------------------------------------------

PdfFileSink::PdfFileSink(const QString &fileName)
    : m_file(fileName, {.ownerOnly = true})
{}

PdfFileSink::~PdfFileSink() = default;

bool PdfFileSink::begin(const QString &title)
{
    if (!m_file.open())
        return false;
    m_writer = std::make_unique<QPdfWriter>(&m_file.device());
    m_writer->setTitle(title);
    m_writer->setCreator(QStringLiteral("Kronivo"));
    // 600 dpi is the resolution fitsInPrint measures at, so the decisions to narrow or cut a text
    // hold in the PDF.
    m_writer->setResolution(600);
    m_painter = std::make_unique<PainterSink>(m_writer.get());
    // A failure of the painter sink is recorded on the file with the sink's reason.
    return m_painter->begin(title) || m_file.fail(m_painter->errorString());
}

bool PdfFileSink::addPage(const Page &page)
{
    // Stops at the first failure, whether from begin or an earlier page.
    if (!m_painter || m_file.failed())
        return false;
    if (!m_painter->addPage(page))
        return m_file.fail(m_painter->errorString());
    ++m_pages;
    return true;
}

bool PdfFileSink::finish()
{
    if (!m_painter)
        return false;
    // A document without pages still gets one blank page, so the file is a
    // valid PDF.
    if (m_pages == 0)
        m_painter->addPage(Page());
    const bool painted = m_painter->finish();
    // The painter sink is destroyed before the writer it paints into, and both are destroyed
    // before commit.
    m_painter.reset();
    m_writer.reset();
    if (!painted)
        return m_file.fail(QStringLiteral("the PDF could not be written"));
    return m_file.commit();
}

} // namespace kronivo::report
