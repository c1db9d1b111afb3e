#pragma once
// Types into a grid cell as an operator does: a click on the cell, a double
// click that opens its editor, the keys, then Enter; into a box of a window
// in front, after one click; and chooses in a drop-down list. Header only, for the test areas that
// link Qt Test.
#include <QtTest/QTest>
#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>

namespace kronivo::test {

// The editor open on the view's cell, or null.
inline QWidget *openCellEditor(QAbstractItemView *view)
{
    QWidget *focus = QApplication::focusWidget();
    if (focus && view->viewport()->isAncestorOf(focus))
        return focus;
    for (QWidget *child : view->viewport()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        if (child->isVisible())
            return child;
    return nullptr;
}

// Thai letters have no key of their own here: they arrive as typed text;
// a line break is the Enter key.
inline void typeKeys(QWidget *widget, const QString &keys)
{
    for (const QChar key : keys) {
        if (key == u'\n')
            QTest::keyClick(widget, Qt::Key_Return);
        else if (key.unicode() < 0x80)
            QTest::keyClick(widget, char(key.unicode()));
        else
            QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(key), Qt::NoModifier);
    }
}

// Clicks the cell and double-clicks it; answers the editor that opened, or null.
inline QWidget *openEditorOn(QAbstractItemView *view, const QModelIndex &cell)
{
    view->scrollTo(cell);
    const QPoint at = view->visualRect(cell).center();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, at);
    return openCellEditor(view);
}

// One click into a box near its right end, where an operator clicks into
// a box, then the keys.
inline void clickAndType(QWidget *box, const QString &keys)
{
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(box->width() - 6, box->height() / 2));
    typeKeys(box, keys);
}

// Chooses the box's item as from its open list: the arrow keys, then Enter
// (a click into the list right after it opened is ignored for a moment).
inline void chooseInOpenList(QComboBox *box, int index)
{
    box->showPopup();
    QAbstractItemView *list = box->view();
    for (int at = box->currentIndex(); at != index; at += at < index ? 1 : -1)
        QTest::keyClick(list, at < index ? Qt::Key_Down : Qt::Key_Up);
    QTest::keyClick(list, Qt::Key_Return);
}

// Shows a window and waits until it is the one in front, with the keyboard;
// false when it never came to the front.
inline bool showInFront(QWidget *window)
{
    window->show();
    window->activateWindow();
    return QTest::qWaitForWindowActive(window, 60000);
}

// Answers false when no editor opened on the cell.
inline bool typeIntoCell(QAbstractItemView *view, const QModelIndex &cell, const QString &keys)
{
    QWidget *editor = openEditorOn(view, cell);
    if (!editor)
        return false;
    typeKeys(editor, keys);
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents(); // the view commits the editor's value queued
    return true;
}

} // namespace kronivo::test
