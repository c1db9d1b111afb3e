#pragma once
// One touch of a master fingerprint on a 500 dpi reader: placed and turned
// on the glass, stretched unevenly by the pressure, pressed dry or wet, with
// sensor noise.

#include "fpsynth/masterprint.h"

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace fpsynth {

struct Impression {
    int width = kMasterWidth;
    int height = kMasterHeight;
    std::vector<std::uint8_t> pixels; // 8-bit grey, ridges dark on light
};

// How the touch is read (readings.h).
enum class Reading {
    Optical, // laid on an optical reader's glass
    Dragged, // pressed hard and dragged on the glass
    Sweep,   // drawn over a thermal sweep reader's strip
};

// "optical", "dragged" or "sweep"; none for any other name.
std::optional<Reading> readingNamed(std::string_view name);

// The same master, seed and reading always give the same image; an optical
// reading of a seed is the same whatever the other readings of it look like.
Impression makeImpression(const MasterPrint &master, std::uint64_t seed, Reading reading = Reading::Optical);

} // namespace fpsynth
