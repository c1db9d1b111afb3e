#include "fpkit/internal/steps.h"

#include <array>

namespace fpkit::detail {
namespace {

// Neighbours in the order N, NE, E, SE, S, SW, W, NW, one bit each.
int neighbourBits(const ByteGrid& g, int x, int y)
{
    static constexpr int dx[8] = {0, 1, 1, 1, 0, -1, -1, -1};
    static constexpr int dy[8] = {-1, -1, 0, 1, 1, 1, 0, -1};
    int bits = 0;
    for (int i = 0; i < 8; ++i) {
        const int nx = x + dx[i], ny = y + dy[i];
        if (g.contains(nx, ny) && g(nx, ny)) bits |= 1 << i;
    }
    return bits;
}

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
                if (!p(i) && p(i + 1)) ++transitions;
            }
            const bool base = count >= 2 && count <= 6 && transitions == 1;
            // p(0)=N, p(2)=E, p(4)=S, p(6)=W
            removable[0][std::size_t(bits)] = base && !(p(0) && p(2) && p(4)) && !(p(2) && p(4) && p(6));
            removable[1][std::size_t(bits)] = base && !(p(0) && p(2) && p(6)) && !(p(0) && p(4) && p(6));
        }
    }
};

}  // namespace

void thinRidges(ByteGrid& ridges)
{
    static const DeletionTable table;
    std::vector<std::size_t> doomed;
    bool changed = true;
    while (changed) {
        changed = false;
        for (int pass = 0; pass < 2; ++pass) {
            doomed.clear();
            for (int y = 0; y < ridges.height; ++y)
                for (int x = 0; x < ridges.width; ++x)
                    if (ridges(x, y) && table.removable[std::size_t(pass)][std::size_t(neighbourBits(ridges, x, y))])
                        doomed.push_back(std::size_t(y) * std::size_t(ridges.width) + std::size_t(x));
            for (std::size_t i : doomed) ridges.cells[i] = 0;
            changed = changed || !doomed.empty();
        }
    }
}

}  // namespace fpkit::detail
