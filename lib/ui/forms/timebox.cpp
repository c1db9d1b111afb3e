#include "ui/forms/timebox.h"

#include <QtCore/QRegularExpression>
#include <QtGui/QRegularExpressionValidator>

namespace kronivo {

namespace {
const QString kShownFormat = QStringLiteral("HH:mm");
// The characters before the separator of "HH:mm": the cursor there steps hours.
constexpr int kHourDigits = 2;
} // namespace

QTime parseTypedTime(const QString &text)
{
    static const QRegularExpression withSeparator(QStringLiteral("^(\\d{1,2})[:.](\\d{2})$"));
    static const QRegularExpression digitsOnly(QStringLiteral("^\\d{1,4}$"));
    const QString typed = text.trimmed();
    int hour = -1, minute = 0;
    if (const QRegularExpressionMatch m = withSeparator.match(typed); m.hasMatch()) {
        hour = m.captured(1).toInt();
        minute = m.captured(2).toInt();
    } else if (digitsOnly.match(typed).hasMatch()) {
        // One or two digits are the hour; three or four end in the minutes.
        const int value = typed.toInt();
        hour = typed.size() <= 2 ? value : value / 100;
        minute = typed.size() <= 2 ? 0 : value % 100;
    }
    return QTime::isValid(hour, minute, 0) ? QTime(hour, minute) : QTime();
}

TimeBox::TimeBox(QWidget *parent)
    : TypedBox(parent)
{
    // Only what can still become a time is taken as it is typed.
    setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,2}([:.]\\d{0,2})?|\\d{3,4}")), this));
    connect(this, &QLineEdit::textChanged, this, [this] { emit timeChanged(time()); });
    connect(this, &QLineEdit::editingFinished, this, &TimeBox::tidyText);
}

void TimeBox::setTime(const QTime &time)
{
    const QString shown = time.isValid() ? time.toString(kShownFormat) : QString();
    if (shown != text())
        setText(shown);
}

void TimeBox::stepBy(int steps)
{
    const QTime now = time().isValid() ? time() : QTime(0, 0);
    const bool hours = !isEmpty() && cursorPosition() <= kHourDigits;
    const int minutesPerStep = hours ? 60 : 1;
    const int cursor = cursorPosition();
    setTime(now.addSecs(steps * minutesPerStep * 60));
    setCursorPosition(hours ? std::min(cursor, kHourDigits) : int(text().size()));
}

void TimeBox::tidyText()
{
    if (const QTime typed = time(); typed.isValid())
        setTime(typed);
}

} // namespace kronivo
