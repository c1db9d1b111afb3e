#pragma once
// Types dates into a date box as an operator does - a click, a second
// click, select-all, the keys one by one, then Tab, Enter or Escape - and
// checks that the box holds exactly the date typed or, refused, the date it
// held when that typing began, saying so once. One table of ways to type for
// every date box of the programs. Header only, for the test areas that open
// windows.
#include "support/gridtyping.h"
#include "ui/forms/datebox.h"
#include "ui/prompts/scriptedprompts.h"

#include <QtCore/QDate>
#include <QtTest/QTest>
#include <QtWidgets/QDialog>
#include <gtest/gtest.h>

#include <vector>

namespace kronivo::test {

struct DateTyping {
    enum Entry {
        Click,      // one click into the box
        ClickAgain, // a second click, into a box that has the keyboard
        SelectAll,  // a click, then Ctrl+A
    };
    const char *name;
    Entry entry;
    const char *keys;
    Qt::Key end;
    QDate held; // invalid: the box keeps the date it had
    int warnings;
    // Typed whole first, without leaving the box, and then shown again by
    // the window, as a save or a reload does; the box keeps the keyboard.
    const char *shownFirst = nullptr;
};

// Typed over a box holding 10/03/2025.
inline QDate dateBeforeTyping()
{
    return QDate(2025, 3, 10);
}

inline const std::vector<DateTyping> &dateTypings()
{
    static const std::vector<DateTyping> typings{
        {"select-all, with separators, Tab", DateTyping::SelectAll, "21/01/2025", Qt::Key_Tab, QDate(2025, 1, 21), 0},
        {"select-all, digits only, Tab", DateTyping::SelectAll, "21012025", Qt::Key_Tab, QDate(2025, 1, 21), 0},
        {"one click, with separators, Enter", DateTyping::Click, "19/03/2025", Qt::Key_Return, QDate(2025, 3, 19), 0},
        {"a second click, digits only, Tab", DateTyping::ClickAgain, "15012025", Qt::Key_Tab, QDate(2025, 1, 15), 0},
        {"day and month of one digit, dots", DateTyping::Click, "5.2.2025", Qt::Key_Tab, QDate(2025, 2, 5), 0},
        {"a Buddhist-era year", DateTyping::SelectAll, "21/01/2568", Qt::Key_Tab, QDate(2025, 1, 21), 0},
        {"a day the month has not, Tab", DateTyping::SelectAll, "31/02/2025", Qt::Key_Tab, QDate(), 1},
        {"a day the month has not, Enter", DateTyping::Click, "29022025", Qt::Key_Return, QDate(), 1},
        {"half a date, Tab", DateTyping::SelectAll, "21/01", Qt::Key_Tab, QDate(), 1},
        {"half a date, Escape", DateTyping::Click, "21/0", Qt::Key_Escape, QDate(), 0},
        {"a whole date, Escape", DateTyping::SelectAll, "21/01/2025", Qt::Key_Escape, QDate(), 0},
        // The date shown again, the same as typed, ends that typing: a day
        // refused afterwards gives back the date shown, not the one before.
        {"refused after a date shown again", DateTyping::SelectAll, "31/02/2025", Qt::Key_Tab, QDate(2025, 2, 5), 1, "05022025"},
    };
    return typings;
}

// Types one way into the box, which must be shown in the window in front.
inline void typeDate(DateBox *box, const DateTyping &typing)
{
    const QPoint nearEnd(box->width() - box->height() - 6, box->height() / 2);
    // The keyboard goes to the box's window (a dialog shown over its window
    // is not always given it at once).
    if (QApplication::activeWindow() != box->window()) {
        box->window()->activateWindow();
        EXPECT_TRUE(QTest::qWaitFor([box] { return QApplication::activeWindow() == box->window(); }, 60000));
    }
    // Each way begins outside the box.
    if (box->hasFocus())
        box->clearFocus();
    if (typing.shownFirst) {
        QTest::mouseClick(box, Qt::LeftButton, {}, nearEnd);
        typeKeys(box, QString::fromLatin1(typing.shownFirst));
        box->setDate(box->date());
    }
    QTest::mouseClick(box, Qt::LeftButton, {}, nearEnd);
    if (typing.entry == DateTyping::ClickAgain)
        QTest::mouseClick(box, Qt::LeftButton, {}, nearEnd);
    if (typing.entry == DateTyping::SelectAll)
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    typeKeys(box, QString::fromLatin1(typing.keys));
    QTest::keyClick(box, typing.end);
}

// Sets the box to 10/03/2025, types, and checks the date it holds, the
// text it shows and the warnings it gave; answers the date held.
inline QDate typeDateAndCheck(DateBox *box, const DateTyping &typing, ScriptedPrompts &prompts)
{
    box->setDate(dateBeforeTyping());
    const qsizetype warnedBefore = prompts.asked().size();
    typeDate(box, typing);
    const QDate expected = typing.held.isValid() ? typing.held : dateBeforeTyping();
    EXPECT_EQ(box->date(), expected);
    EXPECT_EQ(box->text(), expected.toString(QStringLiteral("dd/MM/yyyy")));
    EXPECT_EQ(prompts.asked().size() - warnedBefore, typing.warnings) << prompts.lastText().toStdString();
    return box->date();
}

// In a dialog, Enter on a date taken is the answer of its default button
// (with that date); on a text refused it stays in the box. The dialog is
// shown again for the next way of typing.
inline void expectDialogAfterTyping(QDialog &dialog, const DateTyping &typing)
{
    const bool answered = typing.end == Qt::Key_Return && typing.held.isValid();
    EXPECT_EQ(dialog.isVisible(), !answered);
    if (answered) {
        EXPECT_EQ(dialog.result(), int(QDialog::Accepted));
        dialog.setResult(0);
        EXPECT_TRUE(showInFront(&dialog));
    }
}

} // namespace kronivo::test
