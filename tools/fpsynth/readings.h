#pragma once
// Touches read otherwise than by a finger laid still on an optical reader:
// a finger pressed hard and dragged over the glass, and a finger drawn over
// a thermal sweep reader's narrow strip. Each tells, for a pixel of the
// image, where on the glass the skin shown there would have lain in an
// ordinary touch; the placement on the glass does the rest.

#include "smoothnoise.h"

#include <random>
#include <vector>

namespace fpsynth {

// The skin dragged with the finger: still where it is pressed firmly, moved
// further the further out it lies, 15-20 px at the print's edge, along the
// drag on the side it goes and turned a little off it at the sides.
class HeavyDrag {
public:
    HeavyDrag(std::mt19937_64 &random, float centreX, float centreY);
    void undo(float &x, float &y) const;

private:
    float m_centreX, m_centreY;
    float m_firmRadius, m_reach;
    float m_pull;      // pixels at the edge
    float m_direction; // of the drag, radians
    float m_twist;     // radians the skin at the sides turns off the drag
    SmoothNoise m_unevenness;
};

// A sweep reader reads a strip a few rows high as the finger passes, and
// joins the strips by the shift it estimates between them. The finger's
// speed changes as it goes (rows stretched or squeezed), each joint misses
// by a pixel or so across and along (seams where ridges jump), the finger
// drifts sideways, and each strip comes with its own gain.
class SweepRows {
public:
    SweepRows(std::mt19937_64 &random, int width, int height);
    // Where the skin under image pixel (x, y) lay, and the strip's gain.
    void undo(int x, int y, float &sx, float &sy) const;
    float gain(int y) const { return m_rows[std::size_t(y)].gain; }
    float offset(int y) const { return m_rows[std::size_t(y)].offset; }
    // 1 over the strip's width, 0 beside it.
    float onSensor(float x) const;

private:
    struct Row {
        float skinY = 0, shiftX = 0, gain = 1, offset = 0;
    };
    std::vector<Row> m_rows;
    float m_sensorLeft = 0, m_sensorRight = 0;
};

} // namespace fpsynth
