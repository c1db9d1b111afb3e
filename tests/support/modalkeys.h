#pragma once
// Answers the next modal window (a real message box, a dialog run by exec)
// with a key, as the operator at the keyboard would. Header only, for the
// test areas that link Qt Test.
#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDialog>
#include <QtWidgets/QMessageBox>

#include <memory>

namespace kronivo::test {

// What the key met: the window's title and, for a message box, its text
// and buttons; `opened` false when no modal window was there.
struct ModalSeen {
    bool opened = false;
    bool stayedOpen = false; // after the key (the window is then rejected)
    QString title;
    QString text;
    QMessageBox::StandardButtons buttons;
};

// Presses `key` in the modal window that is open once the event loop runs
// next (queue it right before the call that opens the window). A window
// the key leaves open is rejected, so that a failing test ends.
inline std::shared_ptr<ModalSeen> pressInNextModal(Qt::Key key)
{
    auto seen = std::make_shared<ModalSeen>();
    QTimer::singleShot(0, [seen, key] {
        QWidget *window = QApplication::activeModalWidget();
        if (!window)
            return;
        seen->opened = true;
        seen->title = window->windowTitle();
        if (auto *box = qobject_cast<QMessageBox *>(window)) {
            seen->text = box->text();
            seen->buttons = box->standardButtons();
        }
        QPointer<QWidget> open = window;
        QTest::keyClick(window->focusWidget() ? window->focusWidget() : window, key);
        seen->stayedOpen = open && open->isVisible();
        if (seen->stayedOpen)
            if (auto *dialog = qobject_cast<QDialog *>(open.data()))
                QTimer::singleShot(0, dialog, &QDialog::reject);
    });
    return seen;
}

} // namespace kronivo::test
