#pragma once
// The drawing of one hand and its five fingers: the hand picture, and per
// finger an overlay shown when the finger is marked (enrolled), another when
// the mouse is over it, and a hit-test picture (transparent or white outside
// the finger). Pictures are drawn in code; the hit test only needs each
// overlay to be empty outside its finger.
#include <QtCore/QRect>
#include <QtGui/QImage>

#include <array>
#include <memory>

class THandPaintObject;

class TFingerPaintObject {
public:
    explicit TFingerPaintObject(THandPaintObject &hand)
        : m_hand(hand)
    {}

    bool Marked = false;
    bool Hot = false;
    bool Current = false;
    QImage MarkedPicture;
    QImage HotPicture;
    QImage CurrentPicture; // may be null: the finger shows no current mark
    QImage HitTestPicture;

    THandPaintObject &Hand() const { return m_hand; }
    // Whether the point (picture coordinates) lies on the finger.
    bool Hits(const QPoint &point) const;

private:
    THandPaintObject &m_hand;
};

class THandPaintObject {
public:
    static constexpr int kFingers = 5;
    static constexpr int kDrawingOffset = 8;
    static constexpr QSize kPaintBoxSize{116, 139};

    // A left hand, or a right one drawn as its mirror image.
    explicit THandPaintObject(bool rightHand);

    QImage HandPicture;
    QRect PaintArea{QPoint(0, 0), kPaintBoxSize};
    int HotFinger = 0;     // 0 or 1..5
    int CurrentFinger = 0; // 0 or 1..5
    bool NeedsRepaint = true;

    TFingerPaintObject &Finger(int n) { return *m_fingers.at(std::size_t(n - 1)); }
    const TFingerPaintObject &Finger(int n) const { return *m_fingers.at(std::size_t(n - 1)); }
    QPoint DrawingOffset() const { return {kDrawingOffset, kDrawingOffset}; }
    // The finger 1..5 at a paint-box point; 0 when none.
    int HitTest(const QPoint &point) const;
    // The hand with its marks, the size of the paint area.
    const QImage &Paint();
    void SetHotFinger(int finger);

private:
    std::array<std::unique_ptr<TFingerPaintObject>, kFingers> m_fingers;
    QImage m_cache;
};
