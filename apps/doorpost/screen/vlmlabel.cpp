/*
 * Paints a QLabel's text itself, twice, so that it carries a drop shadow over any background. Each
 * setter stores one colour or offset and schedules a repaint.
 */
#include "doorpost/screen/vlmlabel.h"

#include <QtGui/QPainter>

TVLMLabel::TVLMLabel(const QString &text, QWidget *parent)
    : QLabel(text, parent)
{
    setAttribute(Qt::WA_TranslucentBackground);
}

void TVLMLabel::SetShadowColor(const QColor &colour)
{
    m_shadowColor = colour;
    update();
}

void TVLMLabel::SetShadowOffset(const QPoint &offset)
{
    m_shadowOffset = offset;
    update();
}

void TVLMLabel::SetFontColor(const QColor &colour)
{
    m_fontColor = colour;
    update();
}

void TVLMLabel::SetBackground(const QColor &colour)
{
    m_background = colour;
    update();
}

void TVLMLabel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::TextAntialiasing);
    if (m_background.isValid())
        painter.fillRect(rect(), m_background);
    // The text box is shrunk by the label's margin on all four sides, inside the contents
    // rectangle.
    const QRect box = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
    int flags = int(alignment());
    if (wordWrap())
        flags |= Qt::TextWordWrap;
    painter.setFont(font());
    // The shadow is drawn first so that the text in its own colour lands on top of it.
    painter.setPen(m_shadowColor);
    painter.drawText(box.translated(m_shadowOffset), flags, text());
    painter.setPen(m_fontColor);
    painter.drawText(box, flags, text());
}
