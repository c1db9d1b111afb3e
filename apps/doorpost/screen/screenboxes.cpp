/*
 * Paints the clock and the punch list directly with QPainter on transparent widgets. Each setter
 * stores its value and asks for a repaint. The punch list borrows a pointer to the record list,
 * and Rows turns the list's tail into text pairs that the paint event lays out at the current
 * scale.
 */
#include "doorpost/screen/screenboxes.h"

#include "timeobject/attendance/timelogrecord.h"
#include "zu/values/zudatetime.h"

#include <QtGui/QPainter>

namespace kronivo {

QString InOutText(int storedFlag)
{
    // Any flag other than a stored in or out falls to the asterisks, including one that was never
    // set.
    switch (storedFlag) {
    case TVLMTimeLogRecord::stIn: return QStringLiteral("IN");
    case TVLMTimeLogRecord::stOut: return QStringLiteral("OUT");
    default: return QStringLiteral("***");
    }
}

ClockBox::ClockBox(QWidget *parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_TranslucentBackground);
}

void ClockBox::SetText(const QString &text)
{
    // An unchanged text skips the repaint, so setting the clock more often than its shown
    // precision changes nothing on screen.
    if (text == m_text)
        return;
    m_text = text;
    update();
}

void ClockBox::paintEvent(QPaintEvent *)
{
    if (m_text.isEmpty())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setFont(font());
    painter.setPen(palette().color(QPalette::WindowText));
    // One cell a character and an empty cell either side.
    const qreal cell = qreal(width()) / (m_text.size() + 2);
    for (int i = 0; i < m_text.size(); ++i) {
        // Character i sits in cell i + 1. With a width of 400 and "12:34", each cell is 400 / 7,
        // about 57.1, so the first digit spans 57.1 to 114.3.
        const QRectF box((i + 1) * cell, 0, cell, height());
        painter.drawText(box, Qt::AlignCenter, QString(m_text.at(i)));
    }
}

PunchHistoryBox::PunchHistoryBox(QWidget *parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_TranslucentBackground);
}

void PunchHistoryBox::SetRecords(const TVLMTimeLogRecords *records)
{
    m_records = records;
    update();
}

void PunchHistoryBox::SetScale(int numerator, int denominator)
{
    // Both terms are held at 1 or more, so the paint event never divides by zero.
    m_numerator = std::max(1, numerator);
    m_denominator = std::max(1, denominator);
    update();
}

QList<QPair<QString, QString>> PunchHistoryBox::Rows() const
{
    QList<QPair<QString, QString>> rows;
    if (!m_records)
        return rows;
    const int count = m_records->Count();
    // The start index keeps only the tail: ten records give rows 4 to 9, and three records give
    // all of them from 0.
    for (int i = std::max(0, count - kMaxRows); i < count; ++i) {
        const TVLMTimeLogRecord &punch = m_records->GetItem(i);
        rows.append({InOutText(punch.GetStoredFlag()),
                     zu::toQDateTime(punch.GetWorkTime()).toString(QStringLiteral("dd-MM-yyyy HH:mm:ss"))});
    }
    return rows;
}

void PunchHistoryBox::paintEvent(QPaintEvent *)
{
    const auto rows = Rows();
    if (rows.isEmpty())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setFont(font());
    // Multiplying before dividing keeps integer precision. At a scale of 3 / 2, rows are 81 / 2 =
    // 40 pixels high and the label column is 120 wide.
    const int rowHeight = kRowHeight * m_numerator / m_denominator;
    const int labelWidth = kLabelWidth * m_numerator / m_denominator;
    const QColor textColour = palette().color(QPalette::WindowText);
    auto drawShadowed = [&](const QRect &box, const QString &text) {
        painter.setPen(Qt::gray);
        painter.drawText(box.translated(1, 1), Qt::AlignLeft | Qt::AlignVCenter, text);
        painter.setPen(textColour);
        painter.drawText(box, Qt::AlignLeft | Qt::AlignVCenter, text);
    };
    for (int i = 0; i < rows.size(); ++i) {
        const int top = i * rowHeight;
        drawShadowed(QRect(0, top, labelWidth, rowHeight), rows[i].first);
        drawShadowed(QRect(labelWidth, top, width() - labelWidth, rowHeight), rows[i].second);
    }
}

} // namespace kronivo
