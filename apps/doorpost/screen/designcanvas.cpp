/*
 * Keeps each registered widget's design rectangle and font size, keyed by the widget, and lays
 * them out at a rational scale. FitTo picks the scale from the window size. Apply centres the
 * scaled canvas and sets the geometry and font of each control that still exists.
 */
#include "doorpost/screen/designcanvas.h"

#include <QtWidgets/QWidget>

#include <algorithm>

namespace kronivo {

void DesignCanvas::Place(QWidget *control, const QRect &designBounds, int fontPixels)
{
    if (control)
        m_entries.insert(control, Entry{control, designBounds, fontPixels});
}

QRect DesignCanvas::DesignBounds(QWidget *control) const
{
    const auto it = m_entries.constFind(control);
    return it == m_entries.constEnd() ? QRect() : it->bounds;
}

void DesignCanvas::SetScale(int numerator, int denominator)
{
    m_numerator = std::max(1, numerator);
    m_denominator = std::max(1, denominator);
}

int DesignCanvas::Scaled(int length) const
{
    // The product is taken in 64 bits, so a large length times a large numerator cannot overflow
    // before the division. For example, 420 at 1024/800 gives 430080 / 800 = 537, truncated.
    return int(qint64(length) * m_numerator / m_denominator);
}

void DesignCanvas::FitTo(const QSize &window)
{
    // Whichever side runs out first decides: a window wider than the canvas
    // scales by its height, a narrower (or taller) one by its width.
    if (qint64(window.width()) * m_height < qint64(window.height()) * m_width)
        SetScale(window.width(), m_width);
    else
        SetScale(window.height(), m_height);
}

void DesignCanvas::Apply(const QSize &window)
{
    const int left = std::max(0, (window.width() - Scaled(m_width)) / 2);
    const int top = std::max(0, (window.height() - Scaled(m_height)) / 2);
    for (const Entry &entry : std::as_const(m_entries)) {
        if (!entry.control)
            continue;
        const QRect &b = entry.bounds;
        // Sizes are kept at 1 or more, so a small scale never collapses a control to nothing.
        entry.control->setGeometry(left + Scaled(b.x()), top + Scaled(b.y()), std::max(1, Scaled(b.width())),
                                   std::max(1, Scaled(b.height())));
        if (entry.fontPixels > 0) {
            QFont font = entry.control->font();
            font.setPixelSize(std::max(1, Scaled(entry.fontPixels)));
            entry.control->setFont(font);
        }
    }
}

} // namespace kronivo
