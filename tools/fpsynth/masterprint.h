#pragma once
// A master fingerprint: the whole ridge pattern of one synthetic finger, made
// the way synthetic fingerprint generators describe it: a fingertip outline,
// an orientation field from the class's cores and deltas, a ridge-period map,
// and ridges grown from scattered seeds by iterated Gabor filtering that
// follows both maps.

#include <cstdint>
#include <vector>

namespace fpsynth {

inline constexpr int kMasterWidth = 288;
inline constexpr int kMasterHeight = 384;

enum class PrintClass { Arch, TentedArch, LeftLoop, RightLoop, Whorl };

struct MasterPrint {
    int width = kMasterWidth;
    int height = kMasterHeight;
    PrintClass printClass = PrintClass::Arch;
    std::vector<float> ridges;        // per pixel, -1 valley .. +1 ridge crest
    std::vector<std::uint8_t> inside; // 1 within the fingertip outline
    float at(int x, int y) const { return ridges[std::size_t(y) * std::size_t(width) + std::size_t(x)]; }
};

// The same seed always gives the same finger.
MasterPrint makeMaster(std::uint64_t seed);

} // namespace fpsynth
