/*
 * Helpers for grey fingerprint images. They find and trim the inked area, reverse rows, and turn
 * raw one-byte-per-pixel buffers into 32-bit QImages, with an optional per-pixel colour hook. They
 * also tint low-quality captures and scale or rotate display pictures. The functions share no
 * state.
 */
#include "biometrics/images/imaginghelpers.h"

#include <algorithm>

namespace {
constexpr std::uint8_t kWhite = 255;
constexpr QRgb kTintFloor = 0x7F7F7F;   // darker ridges are lifted to this grey
constexpr QRgb kTintCeiling = 0xAFAFAF; // lighter pixels count as background
constexpr QRgb kRgbMask = 0xFFFFFF;
constexpr QRgb kFullRed = 0xFF0000;
} // namespace

QSize FindInkExtent(const std::uint8_t *pixels, int width, int height)
{
    if (!pixels || width <= 0 || height <= 0)
        return {0, 0};
    auto rowHasInk = [&](int row) {
        const std::uint8_t *line = pixels + std::size_t(row) * width;
        return std::any_of(line, line + width, [](std::uint8_t p) { return p != kWhite; });
    };
    // Rows are dropped from the bottom while they are all white. For example, a 4x5 image with ink
    // only in row 1 keeps rows = 2.
    int rows = height;
    while (rows > 0 && !rowHasInk(rows - 1))
        --rows;
    auto columnHasInk = [&](int column) {
        for (int row = 0; row < rows; ++row)
            if (pixels[std::size_t(row) * width + column] != kWhite)
                return true;
        return false;
    };
    // Columns are scanned only within the kept rows. When no row has ink the width is 0 as well,
    // so an all-white image gives (0, 0) rather than (width, 0).
    int columns = rows > 0 ? width : 0;
    while (columns > 0 && !columnHasInk(columns - 1))
        --columns;
    return {columns, rows};
}

void TrimWhiteMargins(TVLMGrayBitmap &bitmap)
{
    const QSize extent = FindInkExtent(bitmap.GetPixels().data(), bitmap.Width(), bitmap.Height());
    // The extent is a size measured from the origin, so the crop always keeps the top-left corner.
    bitmap.Crop(QRect(QPoint(0, 0), extent));
}

void ReverseByteRows(std::uint8_t *data, int rowLength, int rowCount)
{
    // A rowCount of 0 or less makes the loop run zero times.
    if (!data || rowLength <= 0)
        return;
    for (int row = 0; row < rowCount; ++row) {
        std::uint8_t *line = data + std::size_t(row) * rowLength;
        std::reverse(line, line + rowLength);
    }
}

QImage GrayToBitmap(const std::uint8_t *pixels, int width, int height, bool topDown, const PixelConverter &converter)
{
    if (!pixels || width <= 0 || height <= 0)
        return {};
    QImage image(width, height, QImage::Format_RGB32);
    for (int row = 0; row < height; ++row) {
        auto *target = reinterpret_cast<QRgb *>(image.scanLine(topDown ? row : height - 1 - row));
        const std::uint8_t *source = pixels + std::size_t(row) * width;
        for (int x = 0; x < width; ++x) {
            QRgb colour = qRgb(source[x], source[x], source[x]);
            // The converter receives source coordinates (the source row, not the scan line) and
            // the grey colour before alpha is forced.
            if (converter)
                converter(x, row, colour);
            // Alpha is set after the converter, so the converter cannot make a pixel transparent.
            target[x] = colour | 0xFF000000u;
        }
    }
    return image;
}

QImage GrayToBitmap(const TVLMGrayBitmap &bitmap, const PixelConverter &converter)
{
    return GrayToBitmap(bitmap.GetPixels().data(), bitmap.Width(), bitmap.Height(), true, converter);
}

QRgb LowQualityTint(QRgb colour)
{
    // The whole 24-bit RGB is compared as one number, which for grey pixels orders by brightness.
    // For example, 0x404040 becomes 0x7F7F7F and then 0xFF7F7F. 0xC0C0C0 becomes white 0xFFFFFF.
    // 0x909090 keeps its value with red forced to full: 0xFF9090.
    QRgb rgb = colour & kRgbMask;
    if (rgb < kTintFloor)
        rgb = kTintFloor;
    else if (rgb > kTintCeiling)
        rgb = kRgbMask;
    return (colour & ~kRgbMask) | rgb | kFullRed;
}

QImage FitGraphic(int width, int height, const QImage &source)
{
    if (source.isNull() || source.size() == QSize(width, height) || width <= 0 || height <= 0)
        return source;
    return source.scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

QSize AspectFit(int sourceWidth, int sourceHeight, int boxWidth, int boxHeight, bool noEnlarge)
{
    if (sourceWidth <= 0 || sourceHeight <= 0)
        return {0, 0};
    // Only a source strictly smaller than the box on both sides keeps its size. A source equal to
    // the box on one side is still fitted.
    if (noEnlarge && sourceWidth < boxWidth && sourceHeight < boxHeight)
        return {sourceWidth, sourceHeight};
    // 64-bit products: a large picture in a large box must not overflow.
    const qint64 widthByBoxHeight = qint64(sourceWidth) * boxHeight;
    const qint64 heightByBoxWidth = qint64(sourceHeight) * boxWidth;
    // Comparing cross products avoids dividing by the box size: the smaller product says which
    // side fills the box. For example, 300x400 into 200x200 gives 60000 < 80000, so the result is
    // 150x200.
    if (widthByBoxHeight < heightByBoxWidth)
        return {int(widthByBoxHeight / sourceHeight), boxHeight};
    return {boxWidth, int(heightByBoxWidth / sourceWidth)};
}

QImage RotateBitmap(const QImage &image, int kind)
{
    const auto rotation = static_cast<ImageRotation>(kind);
    if (image.isNull()
        || (rotation != ImageRotation::QuarterCounterClockwise && rotation != ImageRotation::Half
            && rotation != ImageRotation::QuarterClockwise))
        return image;
    // Converting to RGB32 first lets pixels be copied as 32-bit words whatever the input format.
    const QImage source = image.convertToFormat(QImage::Format_RGB32);
    const int w = source.width();
    const int h = source.height();
    const bool quarter = rotation != ImageRotation::Half;
    QImage turned(quarter ? h : w, quarter ? w : h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(source.constScanLine(y));
        for (int x = 0; x < w; ++x) {
            QPoint to;
            switch (rotation) {
            // Counterclockwise sends source (x, y) to column y, row w-1-x. In a 3-wide image the
            // top-right pixel (2, 0) lands at (0, 0).
            case ImageRotation::QuarterCounterClockwise: to = {y, w - 1 - x}; break;
            case ImageRotation::QuarterClockwise: to = {h - 1 - y, x}; break;
            default: to = {w - 1 - x, h - 1 - y}; break;
            }
            reinterpret_cast<QRgb *>(turned.scanLine(to.y()))[to.x()] = line[x];
        }
    }
    return turned;
}
