#include "fpkit/template.h"

#include "fpkit/parameters.h"

#include <cmath>

namespace fpkit {
namespace {

constexpr std::size_t kHeaderBytes = 9;
constexpr std::size_t kMinutiaBytes = 7;
constexpr std::size_t kChecksumBytes = 2;

std::uint16_t fletcher16(std::span<const std::uint8_t> bytes)
{
    std::uint32_t a = 0, b = 0;
    for (std::uint8_t v : bytes) {
        a = (a + v) % 255;
        b = (b + a) % 255;
    }
    return std::uint16_t((b << 8) | a);
}

void put16(std::vector<std::uint8_t>& out, std::uint16_t v)
{
    out.push_back(std::uint8_t(v & 0xff));
    out.push_back(std::uint8_t(v >> 8));
}

std::uint16_t get16(std::span<const std::uint8_t> in, std::size_t at)
{
    return std::uint16_t(in[at] | (in[at + 1] << 8));
}

int cellsAlong(int px, int cellPx) { return (px + cellPx - 1) / cellPx; }

}  // namespace

bool ForegroundMap::atPixel(float x, float y) const
{
    if (x < 0 || y < 0) return false;
    const int cx = int(x) / cellPx;
    const int cy = int(y) / cellPx;
    if (cx >= columns || cy >= rows) return false;
    return cells[std::size_t(cy) * std::size_t(columns) + std::size_t(cx)] != 0;
}

std::vector<std::uint8_t> Template::toBytes() const
{
    std::vector<std::uint8_t> out;
    out.reserve(kHeaderBytes + foreground.cells.size() / 8 + 1 + minutiae.size() * kMinutiaBytes + kChecksumBytes);
    out.push_back(kVersion);
    out.push_back(gValue);
    put16(out, width);
    put16(out, height);
    put16(out, std::uint16_t(minutiae.size()));
    out.push_back(std::uint8_t(foreground.cellPx));
    std::uint8_t pending = 0;
    int bit = 0;
    for (std::uint8_t cell : foreground.cells) {
        if (cell) pending |= std::uint8_t(1u << bit);
        if (++bit == 8) {
            out.push_back(pending);
            pending = 0;
            bit = 0;
        }
    }
    if (bit) out.push_back(pending);
    for (const Minutia& m : minutiae) {
        put16(out, m.x);
        put16(out, m.y);
        out.push_back(m.direction);
        out.push_back(std::uint8_t(m.type));
        out.push_back(m.quality);
    }
    put16(out, fletcher16(out));
    return out;
}

std::optional<Template> Template::fromBytes(std::span<const std::uint8_t> bytes)
{
    if (bytes.size() < kHeaderBytes + kChecksumBytes || bytes.size() > parameters::kMaxTemplateBytes)
        return std::nullopt;
    if (bytes[0] != kVersion) return std::nullopt;
    const std::size_t body = bytes.size() - kChecksumBytes;
    if (fletcher16(bytes.first(body)) != get16(bytes, body)) return std::nullopt;

    Template t;
    t.gValue = bytes[1];
    t.width = get16(bytes, 2);
    t.height = get16(bytes, 4);
    const std::size_t count = get16(bytes, 6);
    const int cellPx = bytes[8];
    if (t.width == 0 || t.height == 0 || t.width > parameters::kMaxImageSidePx * 3
        || t.height > parameters::kMaxImageSidePx * 3 || cellPx < 4)
        return std::nullopt;
    t.foreground.cellPx = cellPx;
    t.foreground.columns = cellsAlong(t.width, cellPx);
    t.foreground.rows = cellsAlong(t.height, cellPx);
    const std::size_t cellCount = std::size_t(t.foreground.columns) * std::size_t(t.foreground.rows);
    const std::size_t mapBytes = (cellCount + 7) / 8;
    if (body != kHeaderBytes + mapBytes + count * kMinutiaBytes) return std::nullopt;

    t.foreground.cells.resize(cellCount);
    for (std::size_t i = 0; i < cellCount; ++i)
        t.foreground.cells[i] = (bytes[kHeaderBytes + i / 8] >> (i % 8)) & 1;
    std::size_t at = kHeaderBytes + mapBytes;
    t.minutiae.reserve(count);
    for (std::size_t i = 0; i < count; ++i, at += kMinutiaBytes) {
        Minutia m;
        m.x = get16(bytes, at);
        m.y = get16(bytes, at + 2);
        m.direction = bytes[at + 4];
        if (bytes[at + 5] > 1) return std::nullopt;
        m.type = MinutiaType(bytes[at + 5]);
        m.quality = bytes[at + 6];
        if (m.x >= t.width || m.y >= t.height) return std::nullopt;
        t.minutiae.push_back(m);
    }
    return t;
}

int gValueOf(std::span<const std::uint8_t> bytes)
{
    const auto t = Template::fromBytes(bytes);
    return t ? int(t->gValue) : -1;
}

}  // namespace fpkit
