#pragma once
// Helpers around grey fingerprint images: the inked extent, margins, turning
// and fitting pictures for display, and the low-quality tint.

#include "biometrics/images/graybitmap.h"

#include <QtCore/QSize>
#include <QtGui/QImage>
#include <cstdint>
#include <functional>

// Columns and rows that hold every ink pixel (any value but 255), counted
// from the top-left corner; an all-white image gives (0, 0).
QSize FindInkExtent(const std::uint8_t *pixels, int width, int height);

// Crops away the white margins on the right and at the bottom; those on the
// left and at the top stay, so pixel coordinates keep their meaning.
void TrimWhiteMargins(TVLMGrayBitmap &bitmap);

// Reverses the bytes within each row; one row of width x height bytes turns
// the whole image by 180 degrees.
void ReverseByteRows(std::uint8_t *data, int rowLength, int rowCount);

// Lets a caller change the displayed colour of pixel (x, y).
using PixelConverter = std::function<void(int x, int y, QRgb &colour)>;

// A displayable 32-bit picture of a grey buffer. With topDown false the
// source rows are stored bottom-up (the last source row becomes the top).
QImage GrayToBitmap(const std::uint8_t *pixels, int width, int height, bool topDown = true, const PixelConverter &converter = {});
QImage GrayToBitmap(const TVLMGrayBitmap &bitmap, const PixelConverter &converter = {});

// Light red ridges on white: how the capture windows show an image the kit
// called low quality.
QRgb LowQualityTint(QRgb colour);
inline void LowQualityTintConverter(int, int, QRgb &colour)
{
    colour = LowQualityTint(colour);
}

// Scales the source to exactly width x height (smooth resampling); a source of
// that size, or a null one, comes back as it is.
QImage FitGraphic(int width, int height, const QImage &source);

// The size of a source fitted into a box keeping its aspect ratio; with
// noEnlarge a source smaller than the box in both directions keeps its size.
// A source without area fits as 0 x 0.
QSize AspectFit(int sourceWidth, int sourceHeight, int boxWidth, int boxHeight, bool noEnlarge);

enum class ImageRotation { None = 0, QuarterCounterClockwise = 1, Half = 2, QuarterClockwise = 3 };

// Turns a picture by quarter turns; any other kind leaves it as it is.
QImage RotateBitmap(const QImage &image, int kind);
