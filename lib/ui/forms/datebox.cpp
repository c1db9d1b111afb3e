#include "ui/forms/datebox.h"

#include "framework/files/invarianttext.h"
#include "ui/prompts/promptservice.h"

#include <QtCore/QRegularExpression>
#include <QtCore/QScopedValueRollback>
#include <QtGui/QAction>
#include <QtGui/QFocusEvent>
#include <QtGui/QKeyEvent>
#include <QtGui/QRegularExpressionValidator>
#include <QtWidgets/QCalendarWidget>
#include <QtWidgets/QStyle>

namespace kronivo {

namespace {
const QString kDateShownFormat = QStringLiteral("dd/MM/yyyy");
// Earlier years are typing slips, not days the suite keeps.
constexpr int kFirstYear = 1900;
} // namespace

QDate parseTypedDate(const QString &text)
{
    static const QRegularExpression withSeparators(QStringLiteral("^(\\d{1,2})[/.-](\\d{1,2})[/.-](\\d{4})$"));
    static const QRegularExpression digitsOnly(QStringLiteral("^(\\d{2})(\\d{2})(\\d{4})$"));
    const QString typed = text.trimmed();
    QRegularExpressionMatch m = withSeparators.match(typed);
    if (!m.hasMatch())
        m = digitsOnly.match(typed);
    if (!m.hasMatch())
        return {};
    const int day = m.captured(1).toInt();
    const int month = m.captured(2).toInt();
    const int year = commonEraYear(m.captured(3).toInt());
    // The day is checked against the year it falls in: 29/02/2568 is no day,
    // as 29/02/2025 is none.
    if (year < kFirstYear || !QDate::isValid(year, month, day))
        return {};
    return QDate(year, month, day);
}

QString dateBoxText(const QDate &date)
{
    return date.isValid() ? date.toString(kDateShownFormat) : QString();
}

DateBox::DateBox(QWidget *parent)
    : TypedBox(parent)
{
    // Only what can still become a date is taken as it is typed.
    setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("\\d{0,2}([/.-]\\d{0,2}([/.-]\\d{0,4})?)?|\\d{0,8}")), this));
    QAction *calendar = addAction(style()->standardIcon(QStyle::SP_ArrowDown), QLineEdit::TrailingPosition);
    connect(calendar, &QAction::triggered, this, &DateBox::showCalendar);
    connect(this, &QLineEdit::textEdited, this, &DateBox::typed);
}

void DateBox::setDate(const QDate &date)
{
    // A date set from outside ends the typing, even the date the box holds:
    // a save, a reload or another record shows what is stored, and a text
    // refused later gives back that date, never the one before the earlier
    // typing. Only a window following the box's own change (while it
    // announces it) leaves the typing going: Escape still gives back the
    // date before it.
    if (!m_announcing || date != m_date)
        m_typing = false;
    hold(date);
    if (text() != dateBoxText(m_date))
        setText(dateBoxText(m_date));
}

void DateBox::settle(const QDate &date)
{
    m_typing = false;
    setDate(date);
}

void DateBox::openInCell(const QDate &date)
{
    m_inCell = true;
    settle(date);
    openOn(text());
}

void DateBox::hold(const QDate &date)
{
    if (date == m_date || (!date.isValid() && !m_date.isValid()))
        return;
    m_date = date.isValid() ? date : QDate();
    const QScopedValueRollback announcing(m_announcing, true);
    emit dateChanged(m_date);
}

void DateBox::typed(const QString &text)
{
    if (!m_typing) {
        m_typing = true;
        m_beforeTyping = m_date;
    }
    // A whole date is the box's date at once: whatever reads the box (a
    // toolbar's command, a shortcut) takes the date the box shows.
    if (const QDate date = parseTypedDate(text); date.isValid())
        hold(date);
}

void DateBox::giveBackDateBeforeTyping()
{
    settle(m_typing ? m_beforeTyping : m_date);
}

bool DateBox::takeTyped()
{
    const QString typed = text().trimmed();
    if (typed == dateBoxText(m_date) || (typed.isEmpty() && m_emptyAllowed)) {
        settle(typed.isEmpty() ? QDate() : m_date);
        return true;
    }
    if (const QDate date = parseTypedDate(typed); date.isValid()) {
        settle(date);
        return true;
    }
    // The box shows its date again before it says why, so that whatever
    // the message sets off finds the box as it stays.
    giveBackDateBeforeTyping();
    showWarning(typed.isEmpty() ? tr("กรุณาระบุวันที่") : tr("\"%1\" ไม่ใช่วันที่ กรุณาพิมพ์วันที่เป็น วัน/เดือน/ปี เช่น 21/01/2025").arg(typed));
    return false;
}

QCalendarWidget *DateBox::calendarWidget()
{
    if (!m_calendar) {
        m_calendar = new QCalendarWidget(this);
        m_calendar->setWindowFlags(Qt::Popup);
        m_calendar->setGridVisible(true);
        // A day clicked, or chosen with the keys and Enter.
        const auto picked = [this](const QDate &date) {
            m_calendar->hide();
            settle(date);
            setFocus(Qt::PopupFocusReason);
            emit dateEntered(m_date);
        };
        connect(m_calendar, &QCalendarWidget::clicked, this, picked);
        connect(m_calendar, &QCalendarWidget::activated, this, picked);
    }
    return m_calendar;
}

void DateBox::showCalendar()
{
    if (isReadOnly() || !isEnabled())
        return;
    QCalendarWidget *calendar = calendarWidget();
    const QDate shown = parseTypedDate(text());
    calendar->setSelectedDate(shown.isValid() ? shown : m_date.isValid() ? m_date : QDate::currentDate());
    calendar->adjustSize();
    calendar->move(mapToGlobal(QPoint(0, height())));
    calendar->show();
    calendar->setFocus(Qt::PopupFocusReason);
}

QSize DateBox::sizeHint() const
{
    QSize size = sizeFor(QStringLiteral("00/00/0000"));
    // And room for the calendar's button.
    size.rwidth() += size.height();
    return size;
}

void DateBox::stepBy(int steps)
{
    const QDate shown = parseTypedDate(text());
    const QDate from = shown.isValid() ? shown : m_date.isValid() ? m_date : QDate::currentDate();
    settle(from.addDays(steps));
    selectAll();
}

void DateBox::focusOutEvent(QFocusEvent *event)
{
    // Going to another window or to the calendar is not leaving the box.
    const bool leaving = !m_inCell && event->reason() != Qt::ActiveWindowFocusReason && event->reason() != Qt::PopupFocusReason;
    if (leaving && !isReadOnly())
        takeTyped();
    TypedBox::focusOutEvent(event);
    if (leaving && !isReadOnly())
        emit dateEntered(m_date);
}

void DateBox::keyPressEvent(QKeyEvent *event)
{
    if (isReadOnly()) {
        TypedBox::keyPressEvent(event);
        return;
    }
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // A refused text keeps Enter here: a dialog's default button answers
        // it only for a date taken.
        if (!takeTyped()) {
            event->accept();
            return;
        }
        emit dateEntered(m_date);
        TypedBox::keyPressEvent(event);
        return;
    case Qt::Key_Escape:
        if (m_typing || text().trimmed() != dateBoxText(m_date)) {
            giveBackDateBeforeTyping();
            selectAll();
            event->accept();
            return;
        }
        break;
    case Qt::Key_F4: showCalendar(); return;
    case Qt::Key_Down:
        if (event->modifiers() & Qt::AltModifier) {
            showCalendar();
            return;
        }
        break;
    default: break;
    }
    TypedBox::keyPressEvent(event);
}

} // namespace kronivo
