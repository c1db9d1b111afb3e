#include "fpkit/internal/steps.h"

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
            auto p = [bits](int i) { return (bits >> (i % 8)) & 1; };
            int count = 0, transitions = 0;
            for (int i = 0; i < 8; ++i) {
                count += p(i);
                if (!p(i) && p(i + 1))
                    ++transitions;
            }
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
    std::vector<std::size_t> alive, doomed;
    for (std::size_t i = 0; i < ridges.cells.size(); ++i)
        if (cells[i])
            alive.push_back(i);
    bool changed = true;
    while (changed) {
        changed = false;
        for (int pass = 0; pass < 2; ++pass) {
            doomed.clear();
            for (std::size_t i : alive) {
                int bits = 0;
                for (int k = 0; k < 8; ++k)
                    bits |= (cells[std::ptrdiff_t(i) + offsets[k]] != 0) << k;
                if (table.removable[std::size_t(pass)][std::size_t(bits)])
                    doomed.push_back(i);
            }
            for (std::size_t i : doomed)
                cells[i] = 0;
            if (!doomed.empty()) {
                changed = true;
                std::erase_if(alive, [cells](std::size_t i) { return cells[i] == 0; });
            }
        }
    }
}

} // namespace fpkit::detail
