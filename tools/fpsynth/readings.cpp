/*
 * Maps an image pixel back to where its skin would have lain on the glass, for the two readings
 * the header declares. All random values are drawn in the constructors, in a fixed order, from the
 * caller's generator. undo and onSensor are const and draw nothing. SweepRows answers from a table
 * of one Row per image row.
 */
#include "fpsynth/readings.h"

#include <algorithm>
#include <cmath>

namespace fpsynth {
namespace {

float uniform(std::mt19937_64 &random, float a, float b)
{
    return std::uniform_real_distribution<float>(a, b)(random);
}

} // namespace

// Members are initialised in their declaration order, which matches this list, so the draws come
// in this order; reordering the class's fields would give every seed a different drag.
HeavyDrag::HeavyDrag(std::mt19937_64 &random, float centreX, float centreY)
    : m_centreX(centreX)
    , m_centreY(centreY)
    , m_firmRadius(uniform(random, 15, 35))
    , m_reach(uniform(random, 80, 120))
    , m_pull(uniform(random, 15, 20))
    , m_direction(uniform(random, 0, 6.2831853f))
    , m_twist(uniform(random, -0.6f, 0.6f))
    , m_unevenness(random, 80, 200)
{}

void HeavyDrag::undo(float &x, float &y) const
{
    // With radius 20, reach 100 and pull 18, a point at r = 70 is halfway through the smoothstep,
    // which gives 0.5, so it moves about 9 px; inside radius 20 it stays put.
    const float dx = x - m_centreX, dy = y - m_centreY, r = std::sqrt(dx * dx + dy * dy);
    // Skin does not move as one sheet: the pull varies by about a tenth over the print.
    const float moved = m_pull * smoothstep(m_firmRadius, m_firmRadius + m_reach, r) * (1.0f + 0.1f * m_unevenness.at(x, y));
    // Share of the radial direction that lies across the drag, -1..1: 0 along the drag, ±1 square
    // to it; the centre takes 0 to avoid dividing by zero.
    const float side = r > 0 ? (dx * std::sin(m_direction) - dy * std::cos(m_direction)) / r : 0;
    const float direction = m_direction + m_twist * side;
    x -= moved * std::cos(direction);
    y -= moved * std::sin(direction);
}

SweepRows::SweepRows(std::mt19937_64 &random, int width, int height)
    : m_rows(std::size_t(height))
{
    const SmoothNoise speed(random, 60, 240);
    const float speedSwing = uniform(random, 0.12f, 0.25f);
    const float drift = uniform(random, -0.06f, 0.06f); // sideways pixels per row
    const int stripRows = int(uniform(random, 10, 20));
    std::normal_distribution<float> joint(0.0f, 0.8f), gain(1.0f, 0.06f), offset(0.0f, 5.0f);
    const float sensorWidth = uniform(random, 170, 220), sensorMiddle = float(width) / 2.0f + uniform(random, -12, 12);
    m_sensorLeft = sensorMiddle - sensorWidth / 2;
    m_sensorRight = sensorMiddle + sensorWidth / 2;

    // Rows are laid from the middle outwards, so that the print stays centred.
    const int middle = height / 2;
    float missX = 0, missY = 0, stripGain = 1, stripOffset = 0;
    auto lay = [&](int y, float skinY) {
        // Joints fall where y - middle is a multiple of stripRows on either side, the middle row
        // included; stripRows is at least 10, so the modulo never divides by zero.
        if ((y - middle) % stripRows == 0) {
            // A joint: the estimated shift misses a little, and the misses add up.
            missX += joint(random);
            missY += joint(random);
            stripGain = gain(random);
            stripOffset = offset(random);
        }
        m_rows[std::size_t(y)] = {skinY + missY, drift * float(y - middle) + missX, stripGain, stripOffset};
    };
    float skinY = float(middle);
    // speedSwing is below 0.25 and the four-wave noise stays within ±2, so each step is at least
    // 0.5 px and skinY keeps rising; the step comes after lay, so row middle itself sits at middle
    // plus its miss.
    for (int y = middle; y < height; ++y, skinY += 1.0f + speedSwing * speed.at(0, float(y)))
        lay(y, skinY);
    // Rows above the middle start again from no miss; their first joint lies stripRows rows up.
    missX = missY = 0;
    skinY = float(middle);
    for (int y = middle - 1; y >= 0; --y) {
        skinY -= 1.0f + speedSwing * speed.at(0, float(y));
        lay(y, skinY);
    }
}

void SweepRows::undo(int x, int y, float &sx, float &sy) const
{
    const Row &row = m_rows[std::size_t(y)];
    sx = float(x) + row.shiftX;
    sy = row.skinY;
}

float SweepRows::onSensor(float x) const
{
    // Each edge fades over 6 px: with m_sensorLeft at 50, x = 47 gives 0, 50 gives 0.5 and 53
    // gives 1.
    return smoothstep(m_sensorLeft - 3, m_sensorLeft + 3, x) * (1.0f - smoothstep(m_sensorRight - 3, m_sensorRight + 3, x));
}

} // namespace fpsynth
