/*
 * Draws a bordered, pale yellow frame with a 16-pixel information icon and one line of text. The
 * size hint follows the text, so changing the text also updates the geometry.
 */
#include "report/shared/infoframe.h"

#include <QtGui/QPainter>
#include <QtWidgets/QApplication>
#include <QtWidgets/QStyle>

TVLMInfoFrame::TVLMInfoFrame(QWidget *parent)
    : QFrame(parent)
    , m_icon(QApplication::style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(16, 16))
{
    setFrameShape(QFrame::Box);
    setFrameShadow(QFrame::Plain);
    setLineWidth(1);
    setStyleSheet(QStringLiteral("TVLMInfoFrame { background: #FFFFD0; border: 1px solid silver; }"));
    setAttribute(Qt::WA_StyledBackground);
}

void TVLMInfoFrame::SetInfoString(const QString &text)
{
    // An unchanged text skips the relayout and repaint.
    if (text == m_text)
        return;
    m_text = text;
    // The size hint depends on the text, so the layout is told to ask for it again.
    updateGeometry();
    update();
}

QSize TVLMInfoFrame::sizeHint() const
{
    // The width is the icon, plus 16 pixels of margin, plus the text's advance; the height is the
    // taller of the icon and a text line, plus 8.
    return {m_icon.width() + 16 + fontMetrics().horizontalAdvance(m_text), std::max(m_icon.height(), fontMetrics().height()) + 8};
}

void TVLMInfoFrame::paintEvent(QPaintEvent *event)
{
    QFrame::paintEvent(event);
    QPainter painter(this);
    painter.drawPixmap(3, 3, m_icon);
    // The text starts 8 pixels after the icon's width, is centred vertically, and is not clipped
    // to the rectangle.
    const QRect text = contentsRect().adjusted(m_icon.width() + 8, 0, 0, 0);
    painter.drawText(text, Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine | Qt::TextDontClip, m_text);
}
