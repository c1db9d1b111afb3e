#pragma once
// A box for a date, shown "dd/MM/yyyy" and typed whole, with or without
// separators: "21/01/2025", "21.1.2025", "21-01-2025" or "21012025"; a year
// of the Thai Buddhist era ("21/01/2568") is taken as the same day. A click
// or Tab into the box selects the whole date, so the digits typed replace it
// (see TypedBox); Up and Down step a day; Alt+Down or F4 and the button at
// its end open a calendar.
//
// The box holds a date, never part of one: a typed text becomes the box's
// date as soon as it is a whole date. Left (Tab, a click elsewhere) or
// confirmed with Enter on a text that is no date - unfinished, or a day the
// month has not, such as 31/02/2025 - the box says so once and shows the
// date it held when this typing began; so does Escape while typing. A date
// set by the window (a save, a reload, another record) ends the typing.
// Every date box of the programs is one of these, the grids' date cells too.
#include "ui/forms/typedbox.h"

#include <QtCore/QDate>
#include <QtCore/QPointer>

class QCalendarWidget;

namespace kronivo {

// A date as typed, in the forms above; invalid for any other text.
QDate parseTypedDate(const QString &text);
// The date as the boxes show it: "dd/MM/yyyy"; empty for an invalid date.
QString dateBoxText(const QDate &date);

class DateBox : public TypedBox {
    Q_OBJECT
public:
    explicit DateBox(QWidget *parent = nullptr);

    // The box's date; invalid while the box holds none (an emptied box that
    // may be empty).
    QDate date() const { return m_date; }
    void setDate(const QDate &date);
    // Whether emptying the box leaves it without a date (off: an emptied box
    // is refused as any text that is no date).
    void setEmptyAllowed(bool allowed) { m_emptyAllowed = allowed; }
    // As a grid cell's editor, on the cell's date (or none): the view takes
    // what is typed when it commits the cell (takeTyped), and Escape there
    // drops it, so leaving the box takes nothing by itself.
    void openInCell(const QDate &date);
    // Takes what is typed: its date, or, for a text that is no date, says so
    // and shows the box's date again. False when the text was refused.
    bool takeTyped();
    // The calendar the box opens (made on first use).
    QCalendarWidget *calendarWidget();
    void showCalendar();

    QSize sizeHint() const override;

signals:
    // Whenever the box's date changes, set, chosen or typed whole.
    void dateChanged(const QDate &date);
    // Once each time the operator finishes with the box (Enter, leaving it,
    // a day picked in the calendar), after the typed text was taken or
    // refused.
    void dateEntered(const QDate &date);

protected:
    void stepBy(int steps) override;
    void focusOutEvent(QFocusEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void typed(const QString &text);
    void hold(const QDate &date);
    // Shows the date as the box's, the typing over.
    void settle(const QDate &date);
    // The box's date and its text, as before the typing began.
    void giveBackDateBeforeTyping();

    QDate m_date;
    // Typed into since the box's date was last set or taken; the date held
    // when the typing began is the one a refused text or Escape gives back.
    bool m_typing = false;
    // While the box tells of a change of its date (dateChanged).
    bool m_announcing = false;
    QDate m_beforeTyping;
    bool m_emptyAllowed = false;
    bool m_inCell = false;
    QPointer<QCalendarWidget> m_calendar;
};

} // namespace kronivo
