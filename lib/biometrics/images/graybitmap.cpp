#include "biometrics/images/graybitmap.h"

#include <algorithm>
#include <cstring>

void TVLMGrayBitmap::SetSize(int width, int height)
{
    m_width = std::max(width, 0);
    m_height = std::max(height, 0);
    if (m_width == 0 || m_height == 0)
        m_width = m_height = 0;
    m_pixels.assign(std::size_t(m_width) * m_height, 255);
}

void TVLMGrayBitmap::Crop(const QRect &rect)
{
    const QRect keep = rect.intersected(QRect(0, 0, m_width, m_height));
    if (keep.isEmpty()) {
        SetSize(0, 0);
        return;
    }
    // Rows move towards the start, so an in-place forward copy never
    // overwrites a row that is still to be read.
    for (int row = 0; row < keep.height(); ++row) {
        const std::size_t from = std::size_t(keep.top() + row) * m_width + keep.left();
        std::memmove(m_pixels.data() + std::size_t(row) * keep.width(), m_pixels.data() + from, std::size_t(keep.width()));
    }
    m_width = keep.width();
    m_height = keep.height();
    m_pixels.resize(std::size_t(m_width) * m_height);
}
