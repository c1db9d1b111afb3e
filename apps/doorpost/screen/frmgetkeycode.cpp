/*
 * A frameless modal box, fixed at 320 x 140 and centred on the primary screen. Its line edit masks
 * the code and turns it to capitals as it is typed. keyPressEvent ends the dialog, Code() gives
 * the trimmed text and Cancel closes it from outside.
 */
#include "doorpost/screen/frmgetkeycode.h"

#include "ui/language/fontmanager.h"

#include <QtGui/QGuiApplication>
#include <QtGui/QKeyEvent>
#include <QtGui/QPainter>
#include <QtGui/QScreen>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QVBoxLayout>

TfrmGetKeyCode::TfrmGetKeyCode(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    setFixedSize(320, 140);
    QFont font = StandardFont();
    font.setPixelSize(18);
    setFont(font);
    auto *caption = new QLabel(QStringLiteral("Enter Code"), this);
    caption->setStyleSheet(QStringLiteral("color: white; font-weight: bold;"));
    m_edtKeyCode = new QLineEdit(this);
    m_edtKeyCode->setEchoMode(QLineEdit::Password);
    connect(m_edtKeyCode, &QLineEdit::textEdited, this, [this](const QString &text) {
        // setText moves the cursor to the end, so its position is saved and restored. textEdited
        // is not emitted for a programmatic setText, so this handler does not call itself again.
        const int cursor = m_edtKeyCode->cursorPosition();
        m_edtKeyCode->setText(text.toUpper());
        m_edtKeyCode->setCursorPosition(cursor);
    });
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 20, 24, 24);
    layout->addWidget(caption);
    layout->addWidget(m_edtKeyCode);
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());
}

QString TfrmGetKeyCode::Code() const
{
    return m_edtKeyCode->text().trimmed();
}

void TfrmGetKeyCode::Cancel()
{
    m_edtKeyCode->clear();
    // reject() is used only while the box is shown. setResult and hide still leave a hidden box
    // marked Rejected.
    if (isVisible())
        reject();
    setResult(QDialog::Rejected);
    hide();
}

void TfrmGetKeyCode::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The same dialog object may be shown more than once, so a code left from last time is cleared
    // here.
    m_edtKeyCode->clear();
    m_edtKeyCode->setFocus();
}

void TfrmGetKeyCode::keyPressEvent(QKeyEvent *event)
{
    // Only Shift, Control and Alt are compared. Other modifier bits, such as the keypad flag, do
    // not stop Escape or Ctrl+G from matching.
    const Qt::KeyboardModifiers mods = event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    switch (event->key()) {
    case Qt::Key_Return:
    // Enter with an empty or blank code cancels instead of submitting, because Code() trims the
    // text first.
    case Qt::Key_Enter: Code().isEmpty() ? reject() : accept(); return;
    case Qt::Key_Escape:
        if (mods == Qt::NoModifier)
            reject();
        return;
    case Qt::Key_G:
        if (mods == Qt::ControlModifier) { // the bell character
            reject();
            return;
        }
        break;
    default: break;
    }
    QDialog::keyPressEvent(event);
}

void TfrmGetKeyCode::paintEvent(QPaintEvent *)
{
    // A dark blue box with a white frame, like the main screen.
    QPainter painter(this);
    painter.fillRect(rect(), QColor(0, 0, 0x40));
    painter.setPen(QPen(Qt::white, 2));
    painter.drawRect(rect().adjusted(5, 5, -6, -6));
}
