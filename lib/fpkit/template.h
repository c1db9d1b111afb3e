#pragma once
// The fingerprint template: working form and its versioned stored form.
//
// Stored layout, version 3 (integers little-endian):
//   0      version (3)
//   1      G value (quantised mean ridge period)
//   2..3   width, 4..5 height: print area in pixels at 500 ppi
//   6..7   number of minutiae n
//   8      side of a foreground map cell in pixels (16)
//   9..    foreground map: ceil(width/cell) x ceil(height/cell) bits, row after
//          row, packed LSB first, padded to whole bytes
//   then   number of ridge flow cells k (u16): 0, or one per print cell of the map
//   then   k ridge flow cells, in map order: bits 0-5 ridge orientation in
//          1/64 of a half turn (image axes), bits 6-7 how steady it is (0..3)
//   then   n minutiae of 7 bytes: x (u16), y (u16), direction (u8, 1/256 turn,
//          image axes: x right, y down), type (u8: 0 ending, 1 bifurcation),
//          quality (u8, 0..255)
//   last 4 CRC-32 (IEEE) of everything before it, which catches every change
//          of one byte
// Version 4 (an enrolled template) is version 3 followed, before the CRC, by
// the impressions it was made from: their number (u8), then each as a u16
// byte count and its own stored form in version 3 (without impressions).
// Templates without impressions are still written in version 3.
// Version 2 is the same without the ridge flow (k and its cells). Version 1
// is version 2 but for its last 2 bytes, a Fletcher-16 checksum (whose sums
// modulo 255 cannot tell a byte 00 from FF). Templates stored in versions 1
// and 2 still load, without ridge flow, and are written back as version 3.
// At most 10,000 bytes. Loading checks every field; a blob that fails is refused.

#include "fpkit/status.h"

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace fpkit {

enum class MinutiaType : std::uint8_t { Ending = 0, Bifurcation = 1 };

struct Minutia {
    std::uint16_t x = 0;
    std::uint16_t y = 0;
    std::uint8_t direction = 0; // 1/256 of a turn
    MinutiaType type = MinutiaType::Ending;
    std::uint8_t quality = 0;
    bool operator==(const Minutia &) const = default;
};

// Where the print lies, in coarse cells; matching only expects minutiae there.
struct ForegroundMap {
    int cellPx = 16;
    int columns = 0;
    int rows = 0;
    std::vector<std::uint8_t> cells; // 1 = print

    bool atPixel(float x, float y) const;
    bool operator==(const ForegroundMap &) const = default;
};

// Ridge flow of one cell of the foreground map.
struct FlowCell {
    std::uint8_t angle = 0;      // 1/64 of a half turn, 0..63
    std::uint8_t steadiness = 0; // 0..3
    bool operator==(const FlowCell &) const = default;
};

struct Template {
    static constexpr std::uint8_t kVersion = 3;
    static constexpr std::uint8_t kWithImpressionsVersion = 4;

    std::uint8_t gValue = 0;
    std::uint16_t width = 0;
    std::uint16_t height = 0;
    std::vector<Minutia> minutiae;
    ForegroundMap foreground;
    // One per print cell of the foreground map, in map order; empty when the
    // template carries no ridge flow (stored before version 3, or too large).
    std::vector<FlowCell> flow;
    // The impressions an enrolled template was made from, each without
    // impressions of its own; empty for one impression.
    std::vector<Template> impressions;

    std::vector<std::uint8_t> toBytes() const;
    // The template, or nothing when the blob is not a valid template.
    static std::optional<Template> fromBytes(std::span<const std::uint8_t> bytes);
    bool operator==(const Template &) const = default;
};

// A template produced by extraction or generalization, with its stored form.
struct TemplateResult {
    Status status = kBadArguments;
    Template features;               // meaningful when usable()
    std::vector<std::uint8_t> bytes; // its stored form; empty on failure
    bool usable() const { return status == kOk || status == kLowQuality; }
};

// G value of a stored template (its byte 1), or -1 when the blob is not valid.
int gValueOf(std::span<const std::uint8_t> bytes);

} // namespace fpkit
