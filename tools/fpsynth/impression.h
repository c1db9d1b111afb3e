#pragma once
// One touch of a master fingerprint on a 500 dpi optical reader: placed and
// turned on the glass, stretched unevenly by the pressure, pressed dry or wet,
// with sensor noise.

#include "fpsynth/masterprint.h"

#include <cstdint>
#include <vector>

namespace fpsynth {

struct Impression {
    int width = kMasterWidth;
    int height = kMasterHeight;
    std::vector<std::uint8_t> pixels; // 8-bit grey, ridges dark on light
};

// The same master and seed always give the same image.
Impression makeImpression(const MasterPrint &master, std::uint64_t seed);

} // namespace fpsynth
