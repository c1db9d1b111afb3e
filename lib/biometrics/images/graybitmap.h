#pragma once
// 8-bit grey images as fingerprint readers deliver them.

#include <QtCore/QRect>
#include <cstdint>
#include <vector>

class TVLMGrayBitmap {
public:
    TVLMGrayBitmap() = default;
    TVLMGrayBitmap(int width, int height) { SetSize(width, height); }
    virtual ~TVLMGrayBitmap() = default;
    TVLMGrayBitmap(const TVLMGrayBitmap &) = default;
    TVLMGrayBitmap &operator=(const TVLMGrayBitmap &) = default;

    // Resizes to width x height, every pixel white (255). Negative sizes count as 0.
    void SetSize(int width, int height);

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    int DPI() const { return m_dpi; }
    void SetDPI(int dpi) { m_dpi = dpi; }
    bool IsEmpty() const { return m_width == 0 || m_height == 0; }

    // Row after row from the top, one byte a pixel, 0 black to 255 white.
    std::vector<std::uint8_t> &GetPixels() { return m_pixels; }
    const std::vector<std::uint8_t> &GetPixels() const { return m_pixels; }
    std::uint8_t Pixel(int x, int y) const { return m_pixels[std::size_t(y) * m_width + x]; }
    void SetPixel(int x, int y, std::uint8_t value) { m_pixels[std::size_t(y) * m_width + x] = value; }

    // Keeps the part of the rectangle that lies inside the image (a rectangle
    // reaching past the edges is clipped rather than read out of bounds).
    void Crop(const QRect &rect);

    bool operator==(const TVLMGrayBitmap &other) const
    {
        return m_width == other.m_width && m_height == other.m_height && m_pixels == other.m_pixels;
    }

private:
    int m_width = 0;
    int m_height = 0;
    int m_dpi = 0;
    std::vector<std::uint8_t> m_pixels;
};

// The buffer a reader delivers; its DPI is set from the reader's device info.
class TVLMImageSensorBuffer : public TVLMGrayBitmap {
public:
    using TVLMGrayBitmap::TVLMGrayBitmap;
    TVLMImageSensorBuffer() = default;
    explicit TVLMImageSensorBuffer(const TVLMGrayBitmap &bitmap)
        : TVLMGrayBitmap(bitmap)
    {}
};
