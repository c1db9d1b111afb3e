#pragma once
// Shows laid-out pages one at a time, from 10 % to 400 % of their paper
// size, with page navigation. The pages come from a source (a stored page
// file, a run's pages), read one page at a time.

#include "reportengine/layout/page.h"

#include <QtWidgets/QScrollArea>

#include <memory>

namespace kronivo::report {

class PageCanvas;

class ReportPreview : public QScrollArea {
    Q_OBJECT
public:
    static constexpr double kMinZoom = 10;
    static constexpr double kMaxZoom = 400;
    // The steps of zooming in and out, and of the zoom boxes.
    static const std::vector<int> &zoomSteps();

    explicit ReportPreview(QWidget *parent = nullptr);
    ~ReportPreview() override;

    // Null shows nothing; the first page is shown.
    void setSource(std::shared_ptr<PageSource> source);
    PageSource *source() const { return m_source.get(); }

    int pageCount() const { return m_source ? m_source->pageCount() : 0; }
    int currentPage() const { return m_page; } // 0-based
    void setCurrentPage(int index);
    void firstPage() { setCurrentPage(0); }
    void priorPage() { setCurrentPage(m_page - 1); }
    void nextPage() { setCurrentPage(m_page + 1); }
    void lastPage() { setCurrentPage(pageCount() - 1); }

    double zoom() const { return m_zoom; } // per cent of the paper's size
    void setZoom(double percent);          // kept within 10..400
    void zoomIn();
    void zoomOut();
    // The zooms at which the whole page, or its width, fits the visible area.
    double wholePageZoom() const;
    double pageWidthZoom() const;

    // The page as shown (for tests and screenshots).
    const Page &shownPage() const;

signals:
    void pageChanged(int index);
    void zoomChanged(double percent);

private:
    void updateCanvas();
    double pixelsPerMm() const;

    std::shared_ptr<PageSource> m_source;
    PageCanvas *m_canvas;
    int m_page = 0;
    int m_loadedPage = -1;
    double m_zoom = 100;
};

} // namespace kronivo::report
