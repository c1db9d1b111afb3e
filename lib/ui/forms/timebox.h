#pragma once
// A box for a time of day, typed the way operators type times into the
// time card: "7", "755", "0755", "07:55" or "7.55". A click that brings the
// box the focus selects the whole time, so that the digits typed next
// replace it, and a digit typed where a whole time leaves it no room
// begins a new one; Up and Down step the hour or the minute under the
// cursor.
// An empty box holds no time. The card grid's time cells and the dialogs'
// time boxes all take their times through it.
#include <QtCore/QTime>
#include <QtWidgets/QLineEdit>

namespace kronivo {

// A time as typed; invalid when the text is none of the forms above or no
// time of day.
QTime parseTypedTime(const QString &text);

class TimeBox : public QLineEdit {
    Q_OBJECT
public:
    explicit TimeBox(QWidget *parent = nullptr);
    // The time the text says; invalid while the box is empty or its text is
    // no time (yet).
    QTime time() const { return parseTypedTime(text()); }
    // Shows the time as "HH:mm"; an invalid time empties the box.
    void setTime(const QTime &time);
    bool isEmpty() const { return text().trimmed().isEmpty(); }
    // As a grid cell's editor: opens on the text the cell shows, selected
    // whole. Left with that text, the editor changes nothing (neither an
    // empty cell nor a time whose seconds the cell does not show).
    void openOn(const QString &shown);
    bool leftAsOpened() const { return text().trimmed() == m_opened; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

signals:
    // Whenever the text changes, with the time it now says (maybe invalid).
    void timeChanged(const QTime &time);

protected:
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void stepBy(int steps);
    // A typed time is shown again as "HH:mm" once the box is left.
    void tidyText();

    bool m_selectOnPress = false;
    QString m_opened;
};

} // namespace kronivo
