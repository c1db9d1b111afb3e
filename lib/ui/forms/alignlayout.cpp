/*
 * Lays widgets out in add order as docked strips. Each strip is cut from a free rectangle that
 * shrinks as strips are placed. sizeHint and setGeometry both measure with ownSize, so a widget
 * its owner has resized keeps that size.
 */
#include "ui/forms/alignlayout.h"

#include <QtWidgets/QWidget>

namespace kronivo {

namespace {
// A widget sized by its owner keeps that size; one never sized takes its hint.
QSize ownSize(QLayoutItem *item)
{
    if (QWidget *w = item->widget()) {
        if (w->testAttribute(Qt::WA_Resized))
            return w->size();
    }
    return item->sizeHint();
}
} // namespace

AlignLayout::AlignLayout(QWidget *parent)
    : QLayout(parent)
{
    // Zero margins and spacing make the strips meet edge to edge.
    setContentsMargins(0, 0, 0, 0);
    setSpacing(0);
}

AlignLayout::~AlignLayout()
{
    // takeAt removes each entry from the list, so this loop ends when the list is empty and
    // deletes every item once.
    while (QLayoutItem *item = takeAt(0))
        delete item;
}

void AlignLayout::addWidget(QWidget *widget, Align align)
{
    // Reparents the widget into the host before its item is stored.
    addChildWidget(widget);
    m_entries.append({new QWidgetItem(widget), align});
    invalidate();
}

void AlignLayout::setAlign(QWidget *widget, Align align)
{
    for (Entry &e : m_entries) {
        if (e.item->widget() == widget) {
            e.align = align;
            invalidate();
            return;
        }
    }
    // A widget not yet in the layout is added with the requested align.
    addWidget(widget, align);
}

Align AlignLayout::alignOf(const QWidget *widget) const
{
    for (const Entry &e : m_entries) {
        if (e.item->widget() == widget)
            return e.align;
    }
    return Align::None;
}

void AlignLayout::addItem(QLayoutItem *item)
{
    // Items added through the generic QLayout path fill the client area.
    m_entries.append({item, Align::Client});
}

QLayoutItem *AlignLayout::itemAt(int index) const
{
    return index >= 0 && index < m_entries.size() ? m_entries[index].item : nullptr;
}

QLayoutItem *AlignLayout::takeAt(int index)
{
    if (index < 0 || index >= m_entries.size())
        return nullptr;
    return m_entries.takeAt(index).item;
}

int AlignLayout::count() const
{
    return int(m_entries.size());
}

QSize AlignLayout::sizeHint() const
{
    // Top and bottom strips add their heights, left and right strips add their widths, and client
    // items only widen the maximum. For example, a 200x30 top strip, then a 50x100 left strip,
    // then an 80x80 client give a width of 250 and a height of 100.
    int width = 0, height = 0;
    for (const Entry &e : m_entries) {
        const QSize s = ownSize(e.item);
        if (e.align == Align::Top || e.align == Align::Bottom)
            height += s.height(), width = std::max(width, s.width());
        else if (e.align == Align::Left || e.align == Align::Right)
            width += s.width(), height = std::max(height, s.height());
        else if (e.align == Align::Client)
            width = std::max(width, s.width()), height = std::max(height, s.height());
    }
    const QMargins m = contentsMargins();
    return {width + m.left() + m.right(), height + m.top() + m.bottom()};
}

QSize AlignLayout::minimumSize() const
{
    // A zero minimum lets the host shrink below the strips' sizes.
    return {0, 0};
}

void AlignLayout::setGeometry(const QRect &rect)
{
    QLayout::setGeometry(rect);
    QRect free = contentsRect();
    for (const Entry &e : m_entries) {
        // Hidden items take no space and keep their geometry.
        if (e.item->isEmpty())
            continue;
        const QSize s = ownSize(e.item);
        switch (e.align) {
        case Align::None: break;
        case Align::Top:
            e.item->setGeometry(QRect(free.left(), free.top(), free.width(), s.height()));
            free.setTop(free.top() + s.height());
            break;
        case Align::Bottom:
            // QRect's bottom is inclusive. With a free area from 0 to 99 and a 20-pixel strip, the
            // strip starts at 80 and the free area then ends at 79.
            e.item->setGeometry(QRect(free.left(), free.bottom() + 1 - s.height(), free.width(), s.height()));
            free.setBottom(free.bottom() - s.height());
            break;
        case Align::Left:
            e.item->setGeometry(QRect(free.left(), free.top(), s.width(), free.height()));
            free.setLeft(free.left() + s.width());
            break;
        case Align::Right:
            e.item->setGeometry(QRect(free.right() + 1 - s.width(), free.top(), s.width(), free.height()));
            free.setRight(free.right() - s.width());
            break;
        // Client items get the whole remaining area without shrinking it, so several client items
        // overlap.
        case Align::Client: e.item->setGeometry(free); break;
        }
    }
}

AlignLayout *alignLayoutOf(QWidget *host)
{
    // Constructing the layout with the host as parent installs it on the host.
    if (!host->layout())
        return new AlignLayout(host);
    return dynamic_cast<AlignLayout *>(host->layout());
}

} // namespace kronivo
