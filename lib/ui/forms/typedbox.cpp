#include "ui/forms/typedbox.h"

#include <QtGui/QFocusEvent>
#include <QtGui/QKeyEvent>
#include <QtGui/QValidator>

namespace kronivo {

TypedBox::TypedBox(QWidget *parent)
    : QLineEdit(parent)
{
    setAlignment(Qt::AlignCenter);
    setSizePolicy(QSizePolicy::Fixed, sizePolicy().verticalPolicy());
}

QSize TypedBox::sizeFor(const QString &widest) const
{
    QSize size = QLineEdit::sizeHint();
    // Room for the value and the frame, not the line edit's usual width.
    size.setWidth(fontMetrics().horizontalAdvance(widest) + 4 * fontMetrics().averageCharWidth());
    return size;
}

void TypedBox::openOn(const QString &shown)
{
    m_opened = shown.trimmed();
    setText(shown);
    selectAll();
}

void TypedBox::focusInEvent(QFocusEvent *event)
{
    QLineEdit::focusInEvent(event);
    // The press that follows would put the cursor where it was clicked;
    // the whole text is selected after it.
    // Coming back to the window (or from a pop-up) leaves the cursor where it was.
    if (event->reason() == Qt::MouseFocusReason)
        m_selectOnPress = true;
    else if (event->reason() != Qt::ActiveWindowFocusReason && event->reason() != Qt::PopupFocusReason)
        selectAll();
}

void TypedBox::focusOutEvent(QFocusEvent *event)
{
    m_selectOnPress = false;
    QLineEdit::focusOutEvent(event);
}

void TypedBox::mousePressEvent(QMouseEvent *event)
{
    QLineEdit::mousePressEvent(event);
    if (m_selectOnPress) {
        m_selectOnPress = false;
        selectAll();
    }
}

void TypedBox::keyPressEvent(QKeyEvent *event)
{
    if (!isReadOnly() && (event->key() == Qt::Key_Up || event->key() == Qt::Key_Down)) {
        stepBy(event->key() == Qt::Key_Up ? 1 : -1);
        return;
    }
    // A digit with no room left where the cursor stands (a whole value
    // shown, clicked into) begins a new value instead of being dropped.
    if (!isReadOnly() && !hasSelectedText() && validator() && event->text().size() == 1 && event->text().front().isDigit()) {
        QString typed = text();
        typed.insert(cursorPosition(), event->text());
        int at = cursorPosition() + 1;
        if (validator()->validate(typed, at) == QValidator::Invalid)
            selectAll();
    }
    QLineEdit::keyPressEvent(event);
}

} // namespace kronivo
