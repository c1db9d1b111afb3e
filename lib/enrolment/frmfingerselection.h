#pragma once
// The two hands side by side: the user points at and clicks one of the ten
// fingers (a popup menu for the clicked finger), and enrolled fingers are
// marked. Fingers 1..5 are the left hand's (little to thumb), 6..10 the
// right hand's (thumb to little).
#include "enrolment/handpaint.h"

#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

#include <functional>

class QFrame;
#include <QtWidgets/QMenu>
class QTimer;

class HandPaintBox : public QWidget {
    Q_OBJECT
public:
    HandPaintBox(THandPaintObject &hand, QWidget *parent);
    THandPaintObject &Hand() const { return m_hand; }

signals:
    void mouseMoved(QPoint position);
    void mousePressed(QPoint position, Qt::MouseButton button);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    THandPaintObject &m_hand;
};

class TfrmFingerSelection : public QWidget {
    Q_OBJECT
public:
    explicit TfrmFingerSelection(QWidget *parent = nullptr);
    ~TfrmFingerSelection() override;

    bool GetFingerMarked(int finger) const;
    void SetFingerMarked(int finger, bool marked);
    void ClearFingerMarks();
    void SetCurrentFinger(int finger);
    int CurrentFinger() const { return m_currentFinger; }
    int SelectedFinger() const { return m_selectedFinger; }
    bool ReadOnly() const { return m_readOnly; }
    void SetReadOnly(bool value) { m_readOnly = value; }
    void SetFingerPopupMenu(QMenu *menu) { m_popup = menu; }
    void SetBorderVisible(bool visible);
    static bool IsValidFingerIndex(int finger) { return finger >= 1 && finger <= 10; }
    // n <= 5 repaints the left hand, n <= 0 or n > 5 the right one (0: both).
    void RepaintHands(int n);
    // Called with the finger before the popup menu shows (the frame locates
    // the finger's row then).
    std::function<void(int finger)> OnFingerSelected;
    std::function<void(QObject *sender, int tag)> OnFingerPropertyChange;
    // Passes the sender's "tag" property on.
    void chkFingerPropertiesChange(QObject *sender);

    THandPaintObject &LeftHand() { return m_left; }
    THandPaintObject &RightHand() { return m_right; }
    HandPaintBox *LeftBox() const { return m_leftBox; }
    HandPaintBox *RightBox() const { return m_rightBox; }
    // The menu's position of the last click, for tests.
    QPoint LastPopupPosition() const { return m_lastPopup; }
    // Shows the menu (exec by default); tests replace it.
    std::function<void(QMenu *, QPoint)> PopupMenu;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void MouseMove(HandPaintBox *box, QPoint position);
    void MouseDown(HandPaintBox *box, QPoint position, Qt::MouseButton button);
    void Idle();

    THandPaintObject m_left{false};
    THandPaintObject m_right{true};
    QFrame *m_background = nullptr;
    QWidget *m_panel;
    HandPaintBox *m_leftBox;
    HandPaintBox *m_rightBox;
    QTimer *m_idle;
    QPointer<QMenu> m_popup;
    bool m_readOnly = false;
    int m_selectedFinger = 0;
    int m_currentFinger = 0;
    QPoint m_lastPopup;
};
