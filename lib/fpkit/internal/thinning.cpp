/*
 * Thins binary ridges to one-pixel lines in place by Zhang-Suen thinning. A table built once says,
 * for each of the 256 eight-neighbour patterns and for each of the two sub-passes, whether the
 * centre pixel may go. Ridge pixels are listed in bands of rows. Each sub-pass marks deletions in
 * parallel from the image as it stands, then clears them and prunes the lists on one thread, and
 * rounds repeat until nothing changes.
 */
#include "fpkit/internal/steps.h"

#include "fpkit/internal/parallel.h"

#include <algorithm>
#include <array>
#include <vector>

namespace fpkit::detail {
namespace {

// Zhang-Suen deletion rules for both sub-passes, tabulated over the
// 256 neighbourhoods.
struct DeletionTable {
    std::array<std::array<bool, 256>, 2> removable{};
    DeletionTable()
    {
        for (int bits = 0; bits < 256; ++bits) {
            // Bit i is neighbour i in the order N, NE, E, SE, S, SW, W, NW; i % 8 makes p(8) read
            // N, so the transition count closes the ring.
            auto p = [bits](int i) { return (bits >> (i % 8)) & 1; };
            int count = 0, transitions = 0;
            for (int i = 0; i < 8; ++i) {
                count += p(i);
                if (!p(i) && p(i + 1))
                    ++transitions;
            }
            // With one 0-to-1 step round the ring, the ridge neighbours form a single run, so
            // deleting the pixel cannot split the ridge. For example, N and NE set gives count 2
            // and one transition.
            const bool base = count >= 2 && count <= 6 && transitions == 1;
            // p(0)=N, p(2)=E, p(4)=S, p(6)=W
            removable[0][std::size_t(bits)] = base && !(p(0) && p(2) && p(4)) && !(p(2) && p(4) && p(6));
            removable[1][std::size_t(bits)] = base && !(p(0) && p(2) && p(6)) && !(p(0) && p(4) && p(6));
        }
    }
};

} // namespace

void thinRidges(ByteGrid &ridges)
{
    static const DeletionTable table;
    const int w = ridges.width, h = ridges.height;
    // A grid narrower or shorter than 3 has no interior pixel, so it ends empty.
    if (w < 3 || h < 3) {
        std::fill(ridges.cells.begin(), ridges.cells.end(), 0);
        return;
    }
    // A clear frame lets every neighbour be read without bounds checks.
    for (int x = 0; x < w; ++x)
        ridges(x, 0) = ridges(x, h - 1) = 0;
    for (int y = 0; y < h; ++y)
        ridges(0, y) = ridges(w - 1, y) = 0;
    const std::ptrdiff_t W = w;
    // N, NE, E, SE, S, SW, W, NW
    const std::ptrdiff_t offsets[8] = {-W, -W + 1, 1, W + 1, W, W - 1, -1, -W - 1};
    unsigned char *cells = ridges.cells.data();
    // The ridge pixels in bands of rows. A sub-pass decides on the ridges as
    // they stand and deletes afterwards, so the bands may decide side by side.
    constexpr int kBandRows = 16;
    const int bands = (h + kBandRows - 1) / kBandRows;
    // One vector per band lets bands fill their lists side by side without locks.
    std::vector<std::vector<std::size_t>> alive(static_cast<std::size_t>(bands)), doomed(static_cast<std::size_t>(bands));
    const auto eachBand = [&](auto work) {
        forRanges(bands, 1, [&](int first, int end) {
            for (int band = first; band < end; ++band)
                work(std::size_t(band));
        });
    };
    eachBand([&](std::size_t band) {
        // The last band stops at row h: for h 40 there are 3 bands, the last over rows 32 to 39.
        const std::size_t end = std::min(std::size_t(h), (band + 1) * kBandRows) * std::size_t(w);
        for (std::size_t i = band * kBandRows * std::size_t(w); i < end; ++i)
            if (cells[i])
                alive[band].push_back(i);
    });
    bool changed = true;
    // Ends after a round of both sub-passes that deletes nothing.
    while (changed) {
        changed = false;
        for (int pass = 0; pass < 2; ++pass) {
            eachBand([&](std::size_t band) {
                doomed[band].clear();
                for (std::size_t i : alive[band]) {
                    int bits = 0;
                    for (int k = 0; k < 8; ++k)
                        bits |= (cells[std::ptrdiff_t(i) + offsets[k]] != 0) << k;
                    // Pixels are only marked here, so every band decides on the same image and the
                    // result does not depend on thread timing.
                    if (table.removable[std::size_t(pass)][std::size_t(bits)])
                        doomed[band].push_back(i);
                }
            });
            // Clearing waits until all bands have decided, so a neighbour across a band edge is
            // read before it goes.
            for (std::size_t band = 0; band < doomed.size(); ++band) {
                if (doomed[band].empty())
                    continue;
                for (std::size_t i : doomed[band])
                    cells[i] = 0;
                // Pruning keeps later sub-passes to pixels still set.
                std::erase_if(alive[band], [cells](std::size_t i) { return cells[i] == 0; });
                changed = true;
            }
        }
    }
}

} // namespace fpkit::detail
