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
    return int(qint64(length) * m_numerator / m_denominator);
}

void DesignCanvas::Apply(int windowWidth)
{
    const int left = std::max(0, (windowWidth - Scaled(m_width)) / 2);
    for (const Entry &entry : std::as_const(m_entries)) {
        if (!entry.control)
            continue;
        const QRect &b = entry.bounds;
        entry.control->setGeometry(left + Scaled(b.x()), Scaled(b.y()), std::max(1, Scaled(b.width())),
                                   std::max(1, Scaled(b.height())));
        if (entry.fontPixels > 0) {
            QFont font = entry.control->font();
            font.setPixelSize(std::max(1, Scaled(entry.fontPixels)));
            entry.control->setFont(font);
        }
    }
}

} // namespace kronivo
