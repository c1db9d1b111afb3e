/*
 * Draws the QFrame as usual, then optionally a one-pixel rectangle in the chosen colour inside the
 * contents.
 */
#include "ui/forms/basicframe.h"

#include <QtGui/QPainter>

TVLMBasicFrame::TVLMBasicFrame(QWidget *parent)
    : QFrame(parent)
{}

void TVLMBasicFrame::SetFrameBorderColor(const QColor &color)
{
    m_borderColor = color;
    update();
}

void TVLMBasicFrame::SetFrameBorderVisible(bool visible)
{
    m_borderVisible = visible;
    update();
}

void TVLMBasicFrame::paintEvent(QPaintEvent *event)
{
    QFrame::paintEvent(event);
    if (!m_borderVisible)
        return;
    QPainter painter(this);
    painter.setPen(QPen(m_borderColor, 1));
    // Shrinking by one keeps the right and bottom lines inside the contents rect.
    painter.drawRect(contentsRect().adjusted(0, 0, -1, -1));
}
