/*
 * Stores a width-by-height field as one vector, row after row, so cell (x, y) sits at index y *
 * width + x; element access asserts the point lies inside, while row() returns a bare pointer to a
 * row's first cell with no check.
 */
#pragma once
// A plain two-dimensional array, row after row: images, block fields, masks.

#include <cassert>
#include <cstddef>
#include <vector>

namespace fpkit::detail {

template <typename T>
struct Grid {
    int width = 0;
    int height = 0;
    std::vector<T> cells;

    Grid() = default;
    Grid(int w, int h, T fill = T{})
        : width(w)
        , height(h)
        , cells(std::size_t(w) * std::size_t(h), fill)
    {}

    bool contains(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
    T &operator()(int x, int y)
    {
        assert(contains(x, y));
        // Both factors are widened to size_t before multiplying, so the index of a large grid is
        // not computed in int.
        return cells[std::size_t(y) * std::size_t(width) + std::size_t(x)];
    }
    const T &operator()(int x, int y) const
    {
        assert(contains(x, y));
        return cells[std::size_t(y) * std::size_t(width) + std::size_t(x)];
    }
    T *row(int y) { return cells.data() + std::size_t(y) * std::size_t(width); }
    const T *row(int y) const { return cells.data() + std::size_t(y) * std::size_t(width); }
};

using FloatImage = Grid<float>;
using ByteGrid = Grid<unsigned char>;

} // namespace fpkit::detail
