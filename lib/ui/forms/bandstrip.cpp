/*
 * Paints band captions as header sections lined up over the view's columns. bandRect turns each
 * band's column run into strip coordinates from the header's current geometry. The constructor
 * repaints the strip whenever that geometry or the horizontal scroll changes, so captions follow
 * resizes, moves and scrolling.
 */
#include "ui/forms/bandstrip.h"

#include <QtGui/QPainter>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QStyleOptionHeader>
#include <QtWidgets/QTableView>

namespace kronivo {

BandStrip::BandStrip(QTableView *view, QWidget *parent)
    : QWidget(parent)
    , m_view(view)
{
    QHeaderView *header = view->horizontalHeader();
    // The strip keeps no cached geometry, so a repaint is enough to follow any header change.
    const auto repaint = [this] { update(); };
    connect(header, &QHeaderView::sectionResized, this, repaint);
    connect(header, &QHeaderView::sectionMoved, this, repaint);
    connect(header, &QHeaderView::geometriesChanged, this, repaint);
    connect(view->horizontalScrollBar(), &QScrollBar::valueChanged, this, repaint);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void BandStrip::setBands(const QList<Band> &bands)
{
    m_bands = bands;
    update();
}

QSize BandStrip::sizeHint() const
{
    // The width is only nominal, since the strip expands; the height fits one text line plus
    // padding.
    return {100, fontMetrics().height() + 8};
}

QRect BandStrip::bandRect(int band) const
{
    if (!m_view || band < 0 || band >= m_bands.size())
        return {};
    const QHeaderView *header = m_view->horizontalHeader();
    // The header starts right of the row header; the strip starts at the view's left.
    const int offset = m_view->verticalHeader()->isVisible() ? m_view->verticalHeader()->width() : 0;
    int left = -1, right = -1;
    const Band &b = m_bands[band];
    // Columns are logical indexes. Taking the minimum and maximum over them gives the span even
    // after sections are moved.
    for (int column = b.firstColumn; column < b.firstColumn + b.columnCount; ++column) {
        if (header->isSectionHidden(column))
            continue;
        // Converts to the view's coordinates. For example, a 40-pixel row header and a 1-pixel
        // frame put a section at viewport position 0 at x 41.
        const int x = header->sectionViewportPosition(column) + offset + m_view->frameWidth();
        left = left < 0 ? x : std::min(left, x);
        right = std::max(right, x + header->sectionSize(column));
    }
    // Every column in the band is hidden, or the band has no columns.
    if (left < 0)
        return {};
    return QRect(left, 0, right - left, height());
}

void BandStrip::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    for (int i = 0; i < m_bands.size(); ++i) {
        const QRect rect = bandRect(i);
        if (rect.isEmpty())
            continue;
        QStyleOptionHeader option;
        option.initFrom(this);
        option.rect = rect;
        option.text = m_bands[i].caption;
        option.textAlignment = Qt::AlignCenter;
        // Middle draws the section without the end-cap styling that some styles give the first or
        // last section.
        option.position = QStyleOptionHeader::Middle;
        style()->drawControl(QStyle::CE_Header, &option, &painter, this);
    }
}

} // namespace kronivo
