/*
 * Displays one laid-out page at a time inside a scroll area. ReportPreview keeps the source, the
 * current page index and the zoom, and PageCanvas only paints the page and scale it was given.
 * Every change of source, page or zoom goes through updateCanvas. It reads a page from the source
 * only when the index differs from the one loaded, recomputes pixels per millimetre and resizes
 * the canvas to the paper plus a border, so the scroll bars follow. The zoom fits convert between
 * per cent and pixels per millimetre through the screen's logical DPI.
 */
#include "reportengine/preview/reportpreview.h"

#include "reportengine/render/pagepainter.h"

#include <QtGui/QPainter>
#include <QtWidgets/QScrollBar>

#include <algorithm>

namespace kronivo::report {

namespace {
// The grey around the paper, in screen pixels.
constexpr int kBorderPx = 12;
} // namespace

// Holds its own copy of the page and the scale; ReportPreview writes these fields and then calls
// update, while the canvas only paints what they hold.
class PageCanvas : public QWidget {
public:
    explicit PageCanvas(QWidget *parent)
        : QWidget(parent)
    {
        // paintEvent fills every pixel itself, so Qt need not clear the background before each
        // paint.
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

    Page page;
    double pixelsPerMm = 1;
    bool hasPage = false;

    // Rounded to the nearest pixel: 210 mm at 3.78 px/mm gives 793.8, plus 0.5, truncated to 794.
    QSize paperSize() const { return QSize(int(page.widthMm * pixelsPerMm + 0.5), int(page.heightMm * pixelsPerMm + 0.5)); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), palette().color(QPalette::Dark));
        if (!hasPage)
            return;
        const QRect paper(QPoint(kBorderPx, kBorderPx), paperSize());
        // A translucent shadow offset 3 px down and right, drawn first so the paper covers all of
        // it but the edge.
        painter.fillRect(paper.translated(3, 3), QColor(0, 0, 0, 60));
        painter.fillRect(paper, Qt::white);
        painter.translate(paper.topLeft());
        // Coordinates now start at the paper's corner, and the clip keeps anything that overruns
        // the page off the grey border.
        painter.setClipRect(QRect(QPoint(0, 0), paper.size()));
        paintPage(painter, page, pixelsPerMm);
    }
};

const std::vector<int> &ReportPreview::zoomSteps()
{
    static const std::vector<int> steps{10, 15, 25, 50, 75, 100, 125, 150, 200, 400};
    return steps;
}

ReportPreview::ReportPreview(QWidget *parent)
    : QScrollArea(parent)
    , m_canvas(new PageCanvas(this))
{
    setWidget(m_canvas);
    setWidgetResizable(false);
    setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    setBackgroundRole(QPalette::Dark);
    updateCanvas();
}

ReportPreview::~ReportPreview() = default;

void ReportPreview::setSource(std::shared_ptr<PageSource> source)
{
    m_source = std::move(source);
    m_page = 0;
    m_loadedPage = -1;
    updateCanvas();
    emit pageChanged(m_page);
}

void ReportPreview::setCurrentPage(int index)
{
    // With no pages the upper bound is 0, so any index becomes 0.
    const int clamped = std::clamp(index, 0, std::max(0, pageCount() - 1));
    // Returns early only when a page is already shown, so with nothing shown a repeat call still
    // refreshes and emits.
    if (clamped == m_page && m_canvas->hasPage)
        return;
    m_page = clamped;
    updateCanvas();
    // A newly chosen page is shown from its top.
    verticalScrollBar()->setValue(0);
    emit pageChanged(m_page);
}

void ReportPreview::setZoom(double percent)
{
    const double clamped = std::clamp(percent, kMinZoom, kMaxZoom);
    if (qFuzzyCompare(clamped, m_zoom))
        return;
    m_zoom = clamped;
    updateCanvas();
    emit zoomChanged(m_zoom);
}

void ReportPreview::zoomIn()
{
    for (int step : zoomSteps()) {
        // The half-per-cent margin skips the step the zoom already sits at: from 100 the next step
        // is 125, and from 99.7 it is also 125 (100 is not above 100.2).
        if (step > m_zoom + 0.5) {
            setZoom(step);
            return;
        }
    }
    // Reached only when the zoom is within half a per cent of the last step, 400.
    setZoom(kMaxZoom);
}

void ReportPreview::zoomOut()
{
    const auto &steps = zoomSteps();
    for (auto it = steps.rbegin(); it != steps.rend(); ++it) {
        // Mirror of zoomIn: from 100 the next lower step is 75.
        if (*it < m_zoom - 0.5) {
            setZoom(*it);
            return;
        }
    }
    setZoom(kMinZoom);
}

double ReportPreview::pixelsPerMm() const
{
    // At 100 % on a 96-dpi screen this is 96 / 25.4, about 3.78 pixels per millimetre.
    return m_zoom / 100.0 * logicalDpiX() / 25.4;
}

double ReportPreview::wholePageZoom() const
{
    const Page &page = m_canvas->page;
    if (!m_canvas->hasPage || page.widthMm <= 0 || page.heightMm <= 0)
        return m_zoom;
    // The viewport as it would be without scroll bars, less the grey border on both sides.
    const QSize area = maximumViewportSize() - QSize(2 * kBorderPx, 2 * kBorderPx);
    // The smaller ratio fits both ways: A4 (210×297) in 776×576 gives min(3.70, 1.94) = 1.94
    // px/mm, which at 96 dpi is about 51 %.
    const double perMm = std::min(area.width() / page.widthMm, area.height() / page.heightMm);
    return std::clamp(perMm * 25.4 / logicalDpiX() * 100.0, kMinZoom, kMaxZoom);
}

double ReportPreview::pageWidthZoom() const
{
    const Page &page = m_canvas->page;
    if (!m_canvas->hasPage || page.widthMm <= 0)
        return m_zoom;
    // The vertical scroll bar will show: leave room for it.
    const int width = maximumViewportSize().width() - 2 * kBorderPx - verticalScrollBar()->sizeHint().width();
    return std::clamp(width / page.widthMm * 25.4 / logicalDpiX() * 100.0, kMinZoom, kMaxZoom);
}

const Page &ReportPreview::shownPage() const
{
    return m_canvas->page;
}

void ReportPreview::updateCanvas()
{
    // Recomputed on each call, so a source that has grown since the last call starts showing once
    // it holds a page.
    m_canvas->hasPage = m_source && m_source->pageCount() > 0;
    // m_loadedPage records which index the canvas holds; setSource resets it to -1, so a new
    // source is read even at the same index.
    if (m_canvas->hasPage && m_loadedPage != m_page) {
        m_canvas->page = m_source->page(m_page);
        m_loadedPage = m_page;
    }
    if (!m_canvas->hasPage) {
        // Reset to -1 so the page is read again once the source has pages.
        m_canvas->page = Page();
        m_loadedPage = -1;
    }
    m_canvas->pixelsPerMm = pixelsPerMm();
    const QSize paper = m_canvas->hasPage ? m_canvas->paperSize() : QSize();
    // Without a page the canvas shrinks to the bare border, 24×24 px.
    m_canvas->resize(paper + QSize(2 * kBorderPx, 2 * kBorderPx));
    m_canvas->update();
}

} // namespace kronivo::report
