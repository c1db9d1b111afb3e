/*
 * Shows a left and a right hand side by side, each drawn by a HandPaintBox from a THandPaintObject
 * the form owns, and turns mouse moves and clicks on them into finger numbers 1..10. A box only
 * forwards its mouse position as a signal. The form hit-tests that position against the box's
 * hand, sets the hot finger and updates the box; on a click it also reports the finger and opens
 * the popup menu. A timer clears a hot finger once the cursor has left its box. Marks and the
 * current finger live in the hand objects, and each change flags the hand for repainting before
 * its box is updated.
 */
#include "enrolment/frmfingerselection.h"

#include <QtCore/QTimer>
#include <QtGui/QCursor>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QFrame>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QMenu>

namespace {
// Period of the timer that clears a hot finger after the cursor leaves its box; the boxes handle
// no leave event, so no move event reports that exit.
constexpr int kIdleCheckMs = 150;
}

// Keeps a reference to the hand, so the hand must outlive the box; here the form owns both.
HandPaintBox::HandPaintBox(THandPaintObject &hand, QWidget *parent)
    : QWidget(parent)
    , m_hand(hand)
{
    // The fixed size equals the hand's default PaintArea, so the hand's pictures, its hit test and
    // the box share one coordinate system.
    setFixedSize(THandPaintObject::kPaintBoxSize);
    // Without tracking, move events would arrive only while a button is held, and no finger would
    // light up on hover.
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent, false);
}

void HandPaintBox::paintEvent(QPaintEvent *)
{
    // Paint sizes its cached image to this area, so the area is set before every Paint.
    m_hand.PaintArea = rect();
    QPainter p(this);
    p.drawImage(QPoint(0, 0), m_hand.Paint());
}

void HandPaintBox::mouseMoveEvent(QMouseEvent *event)
{
    emit mouseMoved(event->position().toPoint());
}

void HandPaintBox::mousePressEvent(QMouseEvent *event)
{
    emit mousePressed(event->position().toPoint(), event->button());
}

// Lays out a background frame covering the whole form and a panel holding the two boxes 4 px
// apart; resizeEvent keeps that panel centred.
TfrmFingerSelection::TfrmFingerSelection(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("frmFingerSelection"));
    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);

    m_background = new QFrame(this);
    m_background->setFrameShape(QFrame::Box);
    m_background->setStyleSheet(QStringLiteral("QFrame { border: 1px solid transparent; background: white; }"));
    m_panel = new QWidget(this);
    m_panel->setObjectName(QStringLiteral("pnlHands"));
    auto *row = new QHBoxLayout(m_panel);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(4);
    m_leftBox = new HandPaintBox(m_left, m_panel);
    m_rightBox = new HandPaintBox(m_right, m_panel);
    m_leftBox->setObjectName(QStringLiteral("pbLeftHand"));
    m_rightBox->setObjectName(QStringLiteral("pbRightHand"));
    row->addWidget(m_leftBox);
    row->addWidget(m_rightBox);
    m_panel->adjustSize();
    // The minimum leaves room around the panel: its size hint plus 8 px in each direction.
    setMinimumSize(m_panel->sizeHint() + QSize(8, 8));

    for (HandPaintBox *box : {m_leftBox, m_rightBox}) {
        // Each lambda captures its own box, so the shared MouseMove and MouseDown know which hand
        // was hit.
        connect(box, &HandPaintBox::mouseMoved, this, [this, box](QPoint p) { MouseMove(box, p); });
        connect(box, &HandPaintBox::mousePressed, this, [this, box](QPoint p, Qt::MouseButton b) { MouseDown(box, p, b); });
    }
    m_idle = new QTimer(this);
    m_idle->setInterval(kIdleCheckMs);
    connect(m_idle, &QTimer::timeout, this, &TfrmFingerSelection::Idle);
    m_idle->start();
    // exec blocks until the menu closes, so MouseDown returns only after the user picks an item or
    // dismisses the menu.
    PopupMenu = [](QMenu *menu, QPoint at) { menu->exec(at); };
}

TfrmFingerSelection::~TfrmFingerSelection() = default;

bool TfrmFingerSelection::GetFingerMarked(int finger) const
{
    if (!IsValidFingerIndex(finger))
        return false;
    // Fingers 1..5 map straight to the left hand; 6..10 map to the right hand's 1..5, e.g. finger
    // 7 is right-hand finger 2.
    return finger <= 5 ? m_left.Finger(finger).Marked : m_right.Finger(finger - 5).Marked;
}

void TfrmFingerSelection::SetFingerMarked(int finger, bool marked)
{
    if (IsValidFingerIndex(finger)) {
        if (finger <= 5)
            m_left.Finger(finger).Marked = marked;
        else
            m_right.Finger(finger - 5).Marked = marked;
    }
    RepaintHands(finger);
}

void TfrmFingerSelection::ClearFingerMarks()
{
    for (int n = 1; n <= THandPaintObject::kFingers; ++n) {
        m_left.Finger(n).Marked = false;
        m_right.Finger(n).Marked = false;
    }
    // 0 repaints both hands.
    RepaintHands(0);
}

// Only the hand holding the finger has its Current flags reset; the other hand keeps its
// CurrentFinger and flags. An invalid finger changes nothing but still repaints both hands.
void TfrmFingerSelection::SetCurrentFinger(int finger)
{
    if (IsValidFingerIndex(finger)) {
        m_currentFinger = finger;
        THandPaintObject &hand = finger <= 5 ? m_left : m_right;
        // e.g. finger 8 gives right-hand finger 3.
        hand.CurrentFinger = finger <= 5 ? finger : finger - 5;
        for (int n = 1; n <= THandPaintObject::kFingers; ++n)
            hand.Finger(n).Current = n == hand.CurrentFinger;
    }
    RepaintHands(0);
}

void TfrmFingerSelection::SetBorderVisible(bool visible)
{
    m_background->setStyleSheet(visible ? QStringLiteral("QFrame { border: 1px solid black; background: white; }")
                                        : QStringLiteral("QFrame { border: 1px solid transparent; background: white; }"));
}

void TfrmFingerSelection::RepaintHands(int n)
{
    // 1..5 reach only the left hand and 6..10 only the right; 0 or less satisfies both conditions,
    // so both hands repaint.
    if (n <= 5) {
        m_left.NeedsRepaint = true;
        m_leftBox->update();
    }
    if (n <= 0 || n > 5) {
        m_right.NeedsRepaint = true;
        m_rightBox->update();
    }
}

void TfrmFingerSelection::chkFingerPropertiesChange(QObject *sender)
{
    // Nothing happens without a handler or a sender; a sender with no "tag" property passes 0, as
    // an invalid QVariant converts to 0.
    if (OnFingerPropertyChange && sender)
        OnFingerPropertyChange(sender, sender->property("tag").toInt());
}

void TfrmFingerSelection::MouseMove(HandPaintBox *box, QPoint position)
{
    THandPaintObject &hand = box->Hand();
    // 1..5 on this hand, or 0 when the point is off every finger.
    const int hot = hand.HitTest(position);
    // With the hot finger unchanged, every move would otherwise trigger a needless repaint and
    // cursor change.
    if (hot == hand.HotFinger)
        return;
    hand.SetHotFinger(hot);
    box->update();
    box->setCursor(hot ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void TfrmFingerSelection::MouseDown(HandPaintBox *box, QPoint position, Qt::MouseButton button)
{
    // A read-only form ignores clicks entirely, including the highlight update; buttons other than
    // left and right are ignored too.
    if (m_readOnly || (button != Qt::LeftButton && button != Qt::RightButton))
        return;
    // Clearing the other hand's hot finger keeps at most one finger highlighted across both hands.
    HandPaintBox *other = box == m_leftBox ? m_rightBox : m_leftBox;
    other->Hand().SetHotFinger(0);
    other->update();
    THandPaintObject &hand = box->Hand();
    const int hit = hand.HitTest(position);
    hand.SetHotFinger(hit);
    box->update();
    // A click off every finger, or with no menu set (or its menu destroyed, as QPointer then reads
    // null), only updates the highlight; m_selectedFinger keeps its earlier value.
    if (hit == 0 || !m_popup)
        return;
    // Right-hand hits move into 6..10, e.g. hit 2 becomes finger 7.
    m_selectedFinger = box == m_rightBox ? hit + 5 : hit;
    if (OnFingerSelected)
        OnFingerSelected(m_selectedFinger);
    m_lastPopup = box->mapToGlobal(position);
    if (PopupMenu)
        PopupMenu(m_popup, m_lastPopup);
}

void TfrmFingerSelection::Idle()
{
    for (HandPaintBox *box : {m_leftBox, m_rightBox}) {
        THandPaintObject &hand = box->Hand();
        // The global cursor position is mapped into the box and tested against its rect; only a
        // box still showing a hot finger is touched.
        if (hand.HotFinger != 0 && !box->rect().contains(box->mapFromGlobal(QCursor::pos()))) {
            hand.SetHotFinger(0);
            box->update();
        }
    }
}

void TfrmFingerSelection::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The frame follows the whole form and the panel is recentred; e.g. a form 250 wide with a
    // panel 236 wide puts the panel at x 7.
    m_background->setGeometry(rect());
    m_panel->adjustSize();
    m_panel->move((width() - m_panel->width()) / 2, (height() - m_panel->height()) / 2);
}

void TfrmFingerSelection::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // The frame's stylesheet overrides the palette, so a palette change copies the window colour
    // into it. The null check matters because the setPalette call in the constructor can deliver
    // this event before the frame exists.
    if (event->type() == QEvent::PaletteChange && m_background)
        m_background->setStyleSheet(QStringLiteral("QFrame { border: 1px solid transparent; background: %1; }")
                                        .arg(palette().color(QPalette::Window).name()));
}
