#pragma once
// A window designed on a fixed canvas (the terminal's 800 x 600) and shown
// at any size: every registered control keeps its design bounds and font
// size, and the whole canvas is scaled by numerator / denominator and
// centred in the window.

#include <QtCore/QHash>
#include <QtCore/QPointer>
#include <QtCore/QRect>
#include <QtCore/QSize>

class QWidget;

namespace kronivo {

class DesignCanvas {
public:
    DesignCanvas(int width, int height)
        : m_width(width)
        , m_height(height)
    {}

    int Width() const { return m_width; }
    int Height() const { return m_height; }

    // The control's place on the canvas and its font height in pixels
    // (0: the font is left alone).
    void Place(QWidget *control, const QRect &designBounds, int fontPixels = 0);
    QRect DesignBounds(QWidget *control) const;

    int Numerator() const { return m_numerator; }
    int Denominator() const { return m_denominator; }
    // Stores the scale; values below 1 count as 1.
    void SetScale(int numerator, int denominator);
    // A design length at the current scale.
    int Scaled(int length) const;
    // The scale at which the whole canvas fits a window of that size.
    void FitTo(const QSize &window);
    // Lays every control out in a window of that size.
    void Apply(const QSize &window);

private:
    struct Entry {
        QPointer<QWidget> control;
        QRect bounds;
        int fontPixels = 0;
    };
    QHash<QWidget *, Entry> m_entries;
    int m_width;
    int m_height;
    int m_numerator = 1;
    int m_denominator = 1;
};

} // namespace kronivo
