/*
 * Draws one hand in code and builds the overlays a paint box layers on top of it for each finger.
 * The constructor unites a palm and five rounded finger shapes into the hand picture, then renders
 * each finger's shape three times: marked, hot and hit-test. The right hand reuses the left hand's
 * shapes, mirrored about the picture's vertical centre and taken in reverse order. Paint composes
 * the hand and every active overlay into a cache sized to the paint area, and HitTest asks each
 * finger's hit-test picture in turn.
 */
#include "enrolment/handpaint.h"

#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtGui/QTransform>

namespace {

// The picture fills the paint box right of and below the drawing offset.
constexpr QSize kPictureSize{THandPaintObject::kPaintBoxSize.width() - THandPaintObject::kDrawingOffset, 123};

// Where each finger of a left hand (seen from the back) stands: its base,
// length, width and lean in degrees; little finger first, thumb last. The
// spread thumb reaches furthest out: the hand leaves it room on both
// sides, as the right hand is the mirror image.
struct FingerShape {
    QPointF base;
    qreal length;
    qreal width;
    qreal angle;
};
// e.g. the thumb stands at (74, 94), is 34 long and 16 wide, and leans 52 degrees.
constexpr FingerShape kLeftFingers[THandPaintObject::kFingers] = {
    {{19, 74}, 36, 13, -14}, {{33, 68}, 48, 14, -5}, {{48, 66}, 54, 14, 0}, {{63, 68}, 48, 14, 6}, {{74, 94}, 34, 16, 52},
};

QPainterPath fingerPath(const FingerShape &shape, bool mirrored)
{
    QPainterPath path;
    // The shape points up from the origin: it reaches the full length above the base and 8 below
    // it, so the finger's root sinks into the palm. A corner radius of half the width rounds the
    // tip fully.
    path.addRoundedRect(QRectF(-shape.width / 2, -shape.length, shape.width, shape.length + 8), shape.width / 2, shape.width / 2);
    QTransform place;
    // Mirroring reflects only the base's x across the 108-px picture width and negates the lean;
    // e.g. base x 19 becomes 89.
    const qreal x = mirrored ? kPictureSize.width() - shape.base.x() : shape.base.x();
    place.translate(x, shape.base.y());
    place.rotate(mirrored ? -shape.angle : shape.angle);
    return place.map(path);
}

QPainterPath palmPath(bool mirrored)
{
    QPainterPath path;
    const QRectF palm(11, 66, 62, 54);
    // The palm spans x 11..73; mirrored, it keeps the same distance from the right border and
    // spans 35..97.
    path.addRoundedRect(mirrored ? QRectF(kPictureSize.width() - palm.right(), palm.top(), palm.width(), palm.height()) : palm,
                        16, 16);
    return path;
}

QImage blank()
{
    QImage image(kPictureSize, QImage::Format_ARGB32_Premultiplied);
    // The transparent background is what the hit test treats as lying outside a shape.
    image.fill(Qt::transparent);
    return image;
}

QImage filled(const QPainterPath &path, const QColor &fill, const QColor &outline)
{
    QImage image = blank();
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(outline, 1.2));
    p.setBrush(fill);
    p.drawPath(path);
    return image;
}

} // namespace

bool TFingerPaintObject::Hits(const QPoint &point) const
{
    // Points outside the picture are rejected before pixel() is read.
    if (!HitTestPicture.rect().contains(point))
        return false;
    const QRgb pixel = HitTestPicture.pixel(point);
    // A pixel counts when it is not fully transparent and not pure white; the black hit-test fill
    // also makes its antialiased edge count wherever alpha is above 0.
    return qAlpha(pixel) > 0 && (pixel & 0xFFFFFF) != 0xFFFFFF;
}

THandPaintObject::THandPaintObject(bool rightHand)
{
    HandPicture = blank();
    {
        QPainter p(&HandPicture);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(QColor(150, 120, 95), 1.2));
        p.setBrush(QColor(250, 226, 200));
        QPainterPath hand = palmPath(rightHand);
        // Uniting the shapes into one path gives a single outline, with no seams where the fingers
        // overlap the palm.
        for (const FingerShape &shape : kLeftFingers)
            hand = hand.united(fingerPath(shape, rightHand));
        p.drawPath(hand);
    }
    for (int n = 0; n < kFingers; ++n) {
        auto finger = std::make_unique<TFingerPaintObject>(*this);
        // The right hand counts from its thumb (finger 6) to its little finger (10).
        const FingerShape &shape = kLeftFingers[rightHand ? kFingers - 1 - n : n];
        const QPainterPath path = fingerPath(shape, rightHand);
        finger->MarkedPicture = filled(path, QColor(60, 170, 90), QColor(30, 110, 50));
        finger->HotPicture = filled(path, QColor(120, 180, 255, 170), QColor(40, 90, 200));
        finger->HitTestPicture = filled(path, QColor(0, 0, 0), QColor(0, 0, 0));
        m_fingers[std::size_t(n)] = std::move(finger);
    }
    // Only the left little finger has a picture of its own for the current
    // finger.
    if (!rightHand) {
        QImage current = blank();
        QPainter p(&current);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(QColor(255, 128, 0), 2.5));
        p.setBrush(Qt::NoBrush);
        p.drawPath(fingerPath(kLeftFingers[0], false));
        // The painter is ended before the image is handed to the finger.
        p.end();
        m_fingers[0]->CurrentPicture = current;
    }
}

int THandPaintObject::HitTest(const QPoint &point) const
{
    // Paint-box points are shifted into picture coordinates; e.g. (20, 30) becomes (12, 22).
    const QPoint local = point - DrawingOffset();
    // Fingers are tried from 1 upward, so where two overlap the lower number wins.
    for (int n = 1; n <= kFingers; ++n)
        if (Finger(n).Hits(local))
            return n;
    return 0;
}

void THandPaintObject::SetHotFinger(int finger)
{
    HotFinger = finger;
    for (int n = 1; n <= kFingers; ++n)
        Finger(n).Hot = n == finger;
    NeedsRepaint = true;
}

const QImage &THandPaintObject::Paint()
{
    // The cache is reallocated only when the area's size changes; otherwise it is reused and
    // cleared.
    if (m_cache.size() != PaintArea.size())
        m_cache = QImage(PaintArea.size(), QImage::Format_ARGB32_Premultiplied);
    m_cache.fill(Qt::transparent);
    QPainter p(&m_cache);
    p.drawImage(DrawingOffset(), HandPicture);
    // Overlays stack in finger order, and within each finger as marked, then hot, then current, so
    // a highlight lies over a mark.
    for (int n = 1; n <= kFingers; ++n) {
        const TFingerPaintObject &finger = Finger(n);
        if (finger.Marked && !finger.MarkedPicture.isNull())
            p.drawImage(DrawingOffset(), finger.MarkedPicture);
        if (finger.Hot && !finger.HotPicture.isNull())
            p.drawImage(DrawingOffset(), finger.HotPicture);
        if (finger.Current && !finger.CurrentPicture.isNull())
            p.drawImage(DrawingOffset(), finger.CurrentPicture);
    }
    NeedsRepaint = false;
    // The returned reference stays valid only until the next Paint.
    return m_cache;
}
