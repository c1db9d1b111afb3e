#pragma once
// A box for a time of day, typed the way operators type times into the
// time card: "7", "755", "0755", "07:55" or "7.55" (typed whole as every
// TypedBox); Up and Down step the hour or the minute under the cursor.
// An empty box holds no time. The card grid's time cells and the dialogs'
// time boxes all take their times through it.
#include "ui/forms/typedbox.h"

#include <QtCore/QTime>

namespace kronivo {

// A time as typed; invalid when the text is none of the forms above or no
// time of day.
QTime parseTypedTime(const QString &text);

class TimeBox : public TypedBox {
    Q_OBJECT
public:
    explicit TimeBox(QWidget *parent = nullptr);
    // The time the text says; invalid while the box is empty or its text is
    // no time (yet).
    QTime time() const { return parseTypedTime(text()); }
    // Shows the time as "HH:mm"; an invalid time empties the box.
    void setTime(const QTime &time);

    QSize sizeHint() const override { return sizeFor(QStringLiteral("00:00")); }

signals:
    // Whenever the text changes, with the time it now says (maybe invalid).
    void timeChanged(const QTime &time);

protected:
    void stepBy(int steps) override;

private:
    // A typed time is shown again as "HH:mm" once the box is left.
    void tidyText();
};

} // namespace kronivo
