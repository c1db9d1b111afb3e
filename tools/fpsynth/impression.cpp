#include "fpsynth/impression.h"

#include "fpsynth/readings.h"
#include "smoothnoise.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <random>

namespace fpsynth {
namespace {

constexpr float kDegree = 3.14159265f / 180.0f;

float bilinear(const MasterPrint &m, float x, float y)
{
    if (x < 0 || y < 0 || x > float(m.width - 1) || y > float(m.height - 1))
        return 0;
    const int x0 = std::min(int(x), m.width - 2), y0 = std::min(int(y), m.height - 2);
    const float fx = x - float(x0), fy = y - float(y0);
    const float top = m.at(x0, y0) * (1 - fx) + m.at(x0 + 1, y0) * fx;
    const float bottom = m.at(x0, y0 + 1) * (1 - fx) + m.at(x0 + 1, y0 + 1) * fx;
    return top * (1 - fy) + bottom * fy;
}

// Where on the master a pixel of the impression lies: the finger placed and
// turned on the glass, the skin outside the firmly pressed centre dragged a
// little further (skin stretches unevenly as the finger presses and slides).
struct Placement {
    float angle = 0, shiftX = 0, shiftY = 0;
    float centreX = 0, centreY = 0;
    float firmRadius = 0, dragReach = 0, dragAngle = 0, dragX = 0, dragY = 0;
    SmoothNoise wobbleX, wobbleY;

    Placement(std::mt19937_64 &random)
        : wobbleX(random, 60, 160)
        , wobbleY(random, 60, 160)
    {
        auto u = [&](float a, float b) { return std::uniform_real_distribution<float>(a, b)(random); };
        angle = u(-20, 20) * kDegree;
        shiftX = u(-30, 30);
        shiftY = u(-36, 36);
        centreX = kMasterWidth / 2.0f + u(-20, 20);
        centreY = kMasterHeight / 2.0f + u(-20, 20);
        firmRadius = u(20, 55);
        dragReach = u(70, 120);
        dragAngle = u(-8, 8) * kDegree;
        dragX = u(-13, 13);
        dragY = u(-13, 13);
    }

    void toMaster(float x, float y, float &mx, float &my) const
    {
        // Undo the placement, then the drag that grows away from the centre.
        const float c = std::cos(angle), s = std::sin(angle);
        float px = x - centreX - shiftX, py = y - centreY - shiftY;
        float rx = c * px + s * py, ry = -s * px + c * py;
        const float r = std::sqrt(rx * rx + ry * ry);
        const float drag = std::clamp((r - firmRadius) / dragReach, 0.0f, 1.0f);
        const float a = dragAngle * drag, ca = std::cos(a), sa = std::sin(a);
        const float qx = ca * rx - sa * ry + dragX * drag, qy = sa * rx + ca * ry + dragY * drag;
        mx = qx + centreX + 4.5f * wobbleX.at(x, y);
        my = qy + centreY + 4.5f * wobbleY.at(x, y);
    }
};

// Creases and scars: thin lines where the skin does not touch the glass.
class Creases {
public:
    Creases(std::mt19937_64 &random, int count)
    {
        auto u = [&](float a, float b) { return std::uniform_real_distribution<float>(a, b)(random); };
        for (int i = 0; i < count; ++i) {
            const float angle = u(0, 3.1415926f);
            m_lines.push_back({std::cos(angle), std::sin(angle), u(90, 300), u(1.0f, 3.5f)});
        }
    }
    // 1 away from every crease, 0 on one.
    float at(float x, float y) const
    {
        float ink = 1;
        for (const Line &l : m_lines) {
            const float distance = std::abs(-l.ny * x + l.nx * y - l.offset);
            ink = std::min(ink, smoothstep(0.0f, l.halfWidth, distance));
        }
        return ink;
    }

private:
    struct Line {
        float nx, ny, offset, halfWidth;
    };
    std::vector<Line> m_lines;
};

// Blotches about a ridge wide: skin, sweat and dirt ink unevenly along each ridge.
class Blotches {
public:
    Blotches(std::mt19937_64 &random, int width, int height, float cellPx)
        : m_cell(cellPx)
        , m_columns(int(float(width) / cellPx) + 3)
    {
        std::normal_distribution<float> unit(0.0f, 1.0f);
        m_values.resize(std::size_t(m_columns) * std::size_t(int(float(height) / cellPx) + 3));
        for (float &v : m_values)
            v = unit(random);
    }
    float at(float x, float y) const
    {
        const float gx = x / m_cell, gy = y / m_cell;
        const int x0 = int(gx), y0 = int(gy);
        const float fx = gx - float(x0), fy = gy - float(y0);
        auto v = [&](int cx, int cy) { return m_values[std::size_t(cy) * std::size_t(m_columns) + std::size_t(cx)]; };
        return (v(x0, y0) * (1 - fx) + v(x0 + 1, y0) * fx) * (1 - fy) + (v(x0, y0 + 1) * (1 - fx) + v(x0 + 1, y0 + 1) * fx) * fy;
    }

private:
    float m_cell;
    int m_columns;
    std::vector<float> m_values;
};

} // namespace

std::optional<Reading> readingNamed(std::string_view name)
{
    if (name == "optical")
        return Reading::Optical;
    if (name == "dragged")
        return Reading::Dragged;
    if (name == "sweep")
        return Reading::Sweep;
    return std::nullopt;
}

Impression makeImpression(const MasterPrint &master, std::uint64_t seed, Reading reading)
{
    std::mt19937_64 random(seed * 0xD1B54A32D192ED03ull + 7);
    auto u = [&](float a, float b) { return std::uniform_real_distribution<float>(a, b)(random); };
    Placement placement(random);
    Impression out;
    out.width = master.width;
    out.height = master.height;
    const int w = out.width, h = out.height;

    // The area in contact with the glass: a soft-edged oval near the centre.
    // It wanders over the finger from touch to touch, so two impressions of
    // one finger share only part of their ridges, as real ones do.
    float contactX = w / 2.0f + placement.shiftX + u(-36, 36), contactY = h / 2.0f + placement.shiftY + u(-30, 60);
    float contactW = u(90, 135), contactH = u(120, 180);
    // Dry prints break their ridges and thin them; wet ones thicken them and fill valleys.
    const float dryness = u(-0.55f, 0.8f);
    const float darkness = u(120, 175), paper = u(195, 225);
    const SmoothNoise pressure(random, 50, 140), shading(random, 150, 400);
    const float pressureSwing = u(0.05f, 0.3f);
    // Smudged patches where sweat or dirt fills the valleys.
    const SmoothNoise smudges(random, 40, 110);
    const float smudgeLevel = u(0.6f, 1.3f);
    const Creases creases(random, int(u(0, 4)));
    // Grain and blotches strong enough that the ridge flow is as unsteady
    // as on the real readers' images (the extractor's flow steadiness).
    std::normal_distribution<float> grain(0.0f, u(25, 70));
    std::uniform_real_distribution<float> pore(0.0f, 1.0f);
    const Blotches blotches(random, w, h, 4.0f);
    const float blotchLevel = u(0.45f, 1.35f);
    const float breakShare = dryness > 0 ? 0.08f + 0.4f * dryness : 0.03f;

    // The other readings draw from a stream of their own, so that every
    // optical touch stays the image it always was.
    std::mt19937_64 readingRandom(seed * 0x9E3779B97F4A7C15ull + 11);
    std::optional<HeavyDrag> drag;
    std::optional<SweepRows> sweep;
    if (reading == Reading::Dragged)
        drag.emplace(readingRandom, contactX, contactY);
    if (reading == Reading::Sweep) {
        sweep.emplace(readingRandom, w, h);
        // A guide keeps the finger nearly upright, and the whole length of
        // the fingertip passes over the strip.
        placement.angle = std::uniform_real_distribution<float>(-8, 8)(readingRandom) * kDegree;
        contactX = w / 2.0f + placement.shiftX * 0.3f;
        contactY = h / 2.0f + placement.shiftY * 0.3f;
        contactW = std::uniform_real_distribution<float>(110, 140)(readingRandom);
        contactH = std::uniform_real_distribution<float>(190, 230)(readingRandom);
    }

    std::vector<float> grey(std::size_t(w) * std::size_t(h));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            float sx = float(x), sy = float(y), mx = 0, my = 0;
            if (drag)
                drag->undo(sx, sy);
            if (sweep)
                sweep->undo(x, y, sx, sy);
            placement.toMaster(sx, sy, mx, my);
            const float ridge = bilinear(master, mx, my);
            const float ex = (sx - contactX) / contactW, ey = (sy - contactY) / contactH;
            float contact = 1.0f - smoothstep(0.75f, 1.05f, std::sqrt(ex * ex + ey * ey));
            if (sweep)
                contact *= sweep->onSensor(float(x));
            // Harder pressure inks more of each ridge.
            const float level = ridge + pressureSwing * pressure.at(float(x), float(y)) - 0.6f * dryness
                                + blotchLevel * blotches.at(float(x), float(y));
            const float smudge = smoothstep(smudgeLevel, smudgeLevel + 0.4f, smudges.at(float(x), float(y)));
            float ink = smoothstep(-0.3f, 0.3f, level * (1 - 0.85f * smudge)) * contact * creases.at(float(x), float(y));
            if (pore(random) < breakShare * contact)
                ink *= 0.3f;
            float value = paper + 12.0f * shading.at(float(x), float(y)) - darkness * ink + grain(random);
            if (sweep)
                value = 128.0f + (value - 128.0f) * sweep->gain(y) + sweep->offset(y);
            grey[std::size_t(y) * std::size_t(w) + std::size_t(x)] = value;
        }
    // The sensor's optics soften the image a little.
    out.pixels.resize(grey.size());
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            float sum = 0;
            int count = 0;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    const int xx = x + dx, yy = y + dy;
                    if (xx < 0 || yy < 0 || xx >= w || yy >= h)
                        continue;
                    sum += grey[std::size_t(yy) * std::size_t(w) + std::size_t(xx)] * ((dx == 0 && dy == 0) ? 2.0f : 1.0f);
                    count += (dx == 0 && dy == 0) ? 2 : 1;
                }
            out.pixels[std::size_t(y) * std::size_t(w) + std::size_t(x)] = std::uint8_t(
                std::clamp(std::lround(sum / float(count)), 0l, 255l));
        }
    return out;
}

} // namespace fpsynth
