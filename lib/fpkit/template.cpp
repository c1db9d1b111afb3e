/*
 * Turns a Template into a versioned byte blob and reads such blobs back, refusing any that fail a
 * check. toBytes writes the header, the foreground map packed into bits, the ridge flow, the
 * minutiae and any impressions, then a CRC-32 over all of it. fromBytes caps the size, lets
 * checkedBody verify and strip the checksum for the blob's version, then decodes the fields in the
 * same order, checking each length against the body. Impressions go back through fromBytes via
 * readImpressions, which allows only one level of nesting.
 */
#include "fpkit/template.h"

#include "fpkit/parameters.h"

#include <array>
#include <cmath>

namespace fpkit {
namespace {

// Version, G value, width, height, minutia count and cell side: 1+1+2+2+2+1 = 9 bytes, read at
// fixed offsets by fromBytes.
constexpr std::size_t kHeaderBytes = 9;
// x (2) + y (2) + direction + type + quality = 7 bytes per minutia.
constexpr std::size_t kMinutiaBytes = 7;
constexpr std::uint8_t kFletcherVersion = 1;
constexpr std::uint8_t kNoFlowVersion = 2;
constexpr std::size_t kFletcherBytes = 2;
constexpr std::size_t kCrcBytes = 4;

// The checksum of version 1, kept to read the templates stored with it.
std::uint16_t fletcher16(std::span<const std::uint8_t> bytes)
{
    std::uint32_t a = 0, b = 0;
    for (std::uint8_t v : bytes) {
        // Both sums stay in 0..254, so b in the high byte and a in the low byte fit 16 bits.
        a = (a + v) % 255;
        b = (b + a) % 255;
    }
    return std::uint16_t((b << 8) | a);
}

// CRC-32 with the IEEE polynomial (reflected 0xEDB88320), as zip and PNG use.
std::uint32_t crc32(std::span<const std::uint8_t> bytes)
{
    // A function-local static, so the 256-entry table is built once, on the first call.
    static const auto table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    std::uint32_t c = 0xFFFFFFFFu;
    for (std::uint8_t v : bytes)
        c = table[(c ^ v) & 0xff] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

// The bytes before the checksum when the blob's checksum is right; nothing
// for an unknown version or a wrong checksum.
std::optional<std::span<const std::uint8_t>> checkedBody(std::span<const std::uint8_t> bytes)
{
    if (bytes.empty())
        return std::nullopt;
    if (bytes[0] == Template::kWithImpressionsVersion || bytes[0] == Template::kVersion || bytes[0] == kNoFlowVersion) {
        // At least a full header plus the CRC, so fromBytes can read bytes 1 to 8 without checking
        // lengths again.
        if (bytes.size() < kHeaderBytes + kCrcBytes)
            return std::nullopt;
        const std::size_t body = bytes.size() - kCrcBytes;
        // The CRC is stored low byte first, as toBytes writes it: the low 16-bit half, then the
        // high half.
        const std::uint32_t stored = std::uint32_t(bytes[body]) | std::uint32_t(bytes[body + 1]) << 8
                                     | std::uint32_t(bytes[body + 2]) << 16 | std::uint32_t(bytes[body + 3]) << 24;
        if (crc32(bytes.first(body)) != stored)
            return std::nullopt;
        return bytes.first(body);
    }
    if (bytes[0] == kFletcherVersion) {
        if (bytes.size() < kHeaderBytes + kFletcherBytes)
            return std::nullopt;
        const std::size_t body = bytes.size() - kFletcherBytes;
        const std::uint16_t stored = std::uint16_t(bytes[body] | (bytes[body + 1] << 8));
        if (fletcher16(bytes.first(body)) != stored)
            return std::nullopt;
        return bytes.first(body);
    }
    return std::nullopt;
}

void put16(std::vector<std::uint8_t> &out, std::uint16_t v)
{
    out.push_back(std::uint8_t(v & 0xff));
    out.push_back(std::uint8_t(v >> 8));
}

std::uint16_t get16(std::span<const std::uint8_t> in, std::size_t at)
{
    return std::uint16_t(in[at] | (in[at + 1] << 8));
}

int cellsAlong(int px, int cellPx)
{
    // Rounds up so a partial cell at the edge still counts: a width of 300 with 16-pixel cells
    // gives (300+15)/16 = 19 columns.
    return (px + cellPx - 1) / cellPx;
}

// The impressions section of version 4: a count of at least one, then each
// impression's length and stored form, filling the section exactly. An
// impression may not carry impressions of its own.
bool readImpressions(std::span<const std::uint8_t> section, std::vector<Template> &out)
{
    // A count of zero is refused, because version 4 is written only when there are impressions.
    if (section.empty() || section[0] == 0)
        return false;
    std::size_t at = 1;
    for (int k = 0; k < section[0]; ++k) {
        if (section.size() < at + 2)
            return false;
        const std::size_t length = get16(section, at);
        at += 2;
        // A nested version 4 is refused before it is parsed, so fromBytes recurses at most one
        // level. A zero length is refused too.
        if (length == 0 || section.size() < at + length || section[at] == Template::kWithImpressionsVersion)
            return false;
        auto impression = Template::fromBytes(section.subspan(at, length));
        if (!impression)
            return false;
        out.push_back(std::move(*impression));
        at += length;
    }
    // Bytes left over after the last impression make the section invalid.
    return at == section.size();
}

} // namespace

bool ForegroundMap::atPixel(float x, float y) const
{
    // Checked before the int conversion, because int(-0.5) is 0 and would otherwise fall into the
    // first cell.
    if (x < 0 || y < 0)
        return false;
    // Truncates to whole cells: x = 40.7 with cellPx 16 gives int(40.7)/16 = 2.
    const int cx = int(x) / cellPx;
    const int cy = int(y) / cellPx;
    // Any point beyond the map counts as background.
    if (cx >= columns || cy >= rows)
        return false;
    // Cells are stored row after row, so the index is row times columns plus column.
    return cells[std::size_t(cy) * std::size_t(columns) + std::size_t(cx)] != 0;
}

std::vector<std::uint8_t> Template::toBytes() const
{
    std::vector<std::uint8_t> out;
    // Only a capacity estimate; when impressions are present the vector simply grows.
    out.reserve(kHeaderBytes + foreground.cells.size() / 8 + 3 + flow.size() + minutiae.size() * kMinutiaBytes + kCrcBytes);
    // The version depends only on whether impressions exist, so templates loaded from versions 1
    // and 2 are written back as 3.
    out.push_back(impressions.empty() ? kVersion : kWithImpressionsVersion);
    out.push_back(gValue);
    put16(out, width);
    put16(out, height);
    put16(out, std::uint16_t(minutiae.size()));
    out.push_back(std::uint8_t(foreground.cellPx));
    // Cell i goes to bit i%8 of byte i/8 (least significant bit first), which is the order the
    // loop in fromBytes unpacks.
    std::uint8_t pending = 0;
    int bit = 0;
    for (std::uint8_t cell : foreground.cells) {
        if (cell)
            pending |= std::uint8_t(1u << bit);
        if (++bit == 8) {
            out.push_back(pending);
            pending = 0;
            bit = 0;
        }
    }
    // Flushes a partly filled last byte; its unused high bits stay zero.
    if (bit)
        out.push_back(pending);
    put16(out, std::uint16_t(flow.size()));
    for (const FlowCell &f : flow)
        out.push_back(std::uint8_t((f.angle & 63) | (f.steadiness & 3) << 6));
    for (const Minutia &m : minutiae) {
        put16(out, m.x);
        put16(out, m.y);
        out.push_back(m.direction);
        out.push_back(std::uint8_t(m.type));
        out.push_back(m.quality);
    }
    if (!impressions.empty()) {
        out.push_back(std::uint8_t(impressions.size()));
        for (const Template &impression : impressions) {
            // Each impression is written by a recursive call with its own CRC, behind a u16 length
            // prefix.
            const std::vector<std::uint8_t> stored = impression.toBytes();
            put16(out, std::uint16_t(stored.size()));
            out.insert(out.end(), stored.begin(), stored.end());
        }
    }
    // The outer CRC covers every byte written so far, the impressions included.
    const std::uint32_t crc = crc32(out);
    put16(out, std::uint16_t(crc & 0xffff));
    put16(out, std::uint16_t(crc >> 16));
    return out;
}

std::optional<Template> Template::fromBytes(std::span<const std::uint8_t> bytes)
{
    // The size cap is applied before any checksum work.
    if (bytes.size() > parameters::kMaxTemplateBytes)
        return std::nullopt;
    const auto checked = checkedBody(bytes);
    if (!checked)
        return std::nullopt;
    // body excludes the checksum, and every later bound is tested against it, so checksum bytes
    // are never decoded as fields.
    const std::size_t body = checked->size();

    Template t;
    t.gValue = bytes[1];
    t.width = get16(bytes, 2);
    t.height = get16(bytes, 4);
    const std::size_t count = get16(bytes, 6);
    const int cellPx = bytes[8];
    // With cells at least 4 pixels wide and bounded sides, the number of cells, and so the map
    // allocated below, stays bounded.
    if (t.width == 0 || t.height == 0 || t.width > parameters::kMaxImageSidePx * 3 || t.height > parameters::kMaxImageSidePx * 3
        || cellPx < 4)
        return std::nullopt;
    t.foreground.cellPx = cellPx;
    t.foreground.columns = cellsAlong(t.width, cellPx);
    t.foreground.rows = cellsAlong(t.height, cellPx);
    const std::size_t cellCount = std::size_t(t.foreground.columns) * std::size_t(t.foreground.rows);
    const std::size_t mapBytes = (cellCount + 7) / 8;
    // The packed map must fit in the body before any cell is unpacked.
    if (body < kHeaderBytes + mapBytes)
        return std::nullopt;

    t.foreground.cells.resize(cellCount);
    std::size_t printCells = 0;
    for (std::size_t i = 0; i < cellCount; ++i) {
        t.foreground.cells[i] = (bytes[kHeaderBytes + i / 8] >> (i % 8)) & 1;
        printCells += t.foreground.cells[i];
    }
    std::size_t at = kHeaderBytes + mapBytes;
    const bool withImpressions = bytes[0] == Template::kWithImpressionsVersion;
    // Only versions 3 and 4 carry ridge flow; versions 1 and 2 leave flow empty.
    if (withImpressions || bytes[0] == Template::kVersion) {
        if (body < at + 2)
            return std::nullopt;
        const std::size_t flowCount = get16(bytes, at);
        at += 2;
        // flowCount must be 0 or exactly one entry per print cell, so flow entry i matches the
        // i-th print cell in map order.
        if ((flowCount != 0 && flowCount != printCells) || body < at + flowCount)
            return std::nullopt;
        t.flow.reserve(flowCount);
        for (std::size_t i = 0; i < flowCount; ++i, ++at)
            t.flow.push_back({std::uint8_t(bytes[at] & 63), std::uint8_t(bytes[at] >> 6)});
    }
    // Version 4 needs at least one byte after the minutiae for the impression count; other
    // versions must end exactly after the last minutia.
    if (withImpressions ? body < at + count * kMinutiaBytes + 1 : body != at + count * kMinutiaBytes)
        return std::nullopt;
    t.minutiae.reserve(count);
    for (std::size_t i = 0; i < count; ++i, at += kMinutiaBytes) {
        Minutia m;
        m.x = get16(bytes, at);
        m.y = get16(bytes, at + 2);
        m.direction = bytes[at + 4];
        // Only 0 (ending) and 1 (bifurcation) are valid type bytes.
        if (bytes[at + 5] > 1)
            return std::nullopt;
        m.type = MinutiaType(bytes[at + 5]);
        m.quality = bytes[at + 6];
        // A minutia outside the stated print area makes the whole blob invalid.
        if (m.x >= t.width || m.y >= t.height)
            return std::nullopt;
        t.minutiae.push_back(m);
    }
    // The impressions section runs from the end of the minutiae to the checksum.
    if (withImpressions && !readImpressions(bytes.subspan(at, body - at), t.impressions))
        return std::nullopt;
    return t;
}

int gValueOf(std::span<const std::uint8_t> bytes)
{
    const auto t = Template::fromBytes(bytes);
    // A valid G value is 0..255, so -1 cannot be confused with a real value.
    return t ? int(t->gValue) : -1;
}

} // namespace fpkit
