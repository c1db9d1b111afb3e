/*
 * Lays a caption label and entry labels out as a flow that wraps. arrange works out the positions
 * and the total height for a given width, place applies them to the present width and tells the
 * layout when the height changes, and the size hints report one line of everything or the widest
 * item, never below the stored height. setEntries reuses, adds or deletes labels to match the
 * texts, then places them again.
 */
#include "ledgerdesk/timecards/colourlegend.h"

#include <QtWidgets/QLabel>

#include <algorithm>

ColourLegend::ColourLegend(QWidget *parent)
    : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);
}

void ColourLegend::setEntries(const QString &caption, const QStringList &entries)
{
    // The caption becomes item 0, so the list always holds one label more than there are entries.
    const QStringList texts = QStringList{caption} + entries;
    // Surplus labels are deleted from the end; the labels kept only get new text.
    while (m_items.size() > texts.size())
        delete m_items.takeLast();
    while (m_items.size() < texts.size()) {
        auto *item = new QLabel(this);
        item->setTextFormat(Qt::RichText);
        // A child created after its parent is shown stays hidden until shown itself.
        item->show();
        m_items << item;
    }
    for (int i = 0; i < texts.size(); ++i)
        m_items[i]->setText(texts[i]);
    updateGeometry();
    place();
}

QString ColourLegend::text() const
{
    QString whole;
    for (const QLabel *item : m_items)
        whole += item->text();
    return whole;
}

int ColourLegend::arrange(int width, bool place) const
{
    const QMargins margins = contentsMargins();
    const int right = width - margins.right();
    // Wrapped lines start under the first entry while an entry fits there,
    // else at the left edge.
    int indent = margins.left();
    // Example with a zero left margin: caption 80 wide and widest entry 120; at width 250,
    // 0+80+120 ≤ 250, so wrapped lines start at x 80 under the first entry; at width 150 they
    // start at 0.
    if (!m_items.isEmpty()) {
        int widest = 0;
        for (const QLabel *item : m_items.mid(1))
            widest = std::max(widest, item->sizeHint().width());
        if (margins.left() + m_items.first()->sizeHint().width() + widest <= right)
            indent = margins.left() + m_items.first()->sizeHint().width();
    }
    int x = margins.left();
    int y = margins.top();
    int lineHeight = 0;
    for (QLabel *item : m_items) {
        const QSize size = item->sizeHint();
        // An item wraps only when something already stands on the line (x past the indent), so an
        // item wider than the whole width still gets a line of its own and is never pushed down
        // again.
        if (x > indent && x + size.width() > right) {
            x = indent;
            y += lineHeight;
            lineHeight = 0;
        }
        if (place)
            item->setGeometry(QRect(QPoint(x, y), size));
        x += size.width();
        lineHeight = std::max(lineHeight, size.height());
    }
    // The last line's top plus its tallest item plus the bottom margin.
    return y + lineHeight + margins.bottom();
}

void ColourLegend::place()
{
    // Until the layout first gives it a width the legend asks for one line.
    const int height = arrange(testAttribute(Qt::WA_Resized) ? width() : sizeHint().width(), true);
    // Only a changed height is passed on, so a resize that keeps the number of lines asks for no
    // new layout.
    if (height != m_height) {
        m_height = height;
        updateGeometry();
    }
}

// One line of every item.
QSize ColourLegend::sizeHint() const
{
    const QMargins margins = contentsMargins();
    int width = margins.left() + margins.right();
    for (const QLabel *item : m_items)
        width += item->sizeHint().width();
    // The max with the stored height keeps the one-line hint from asking for less height than the
    // present width needs.
    return {width, std::max(m_height, arrange(width, false))};
}

// As narrow as the widest item, as high as the lines in the present width.
QSize ColourLegend::minimumSizeHint() const
{
    const QMargins margins = contentsMargins();
    QSize largest;
    for (const QLabel *item : m_items)
        largest = largest.expandedTo(item->sizeHint());
    largest = largest.grownBy(margins);
    return {largest.width(), std::max(m_height, largest.height())};
}

void ColourLegend::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    place();
}
