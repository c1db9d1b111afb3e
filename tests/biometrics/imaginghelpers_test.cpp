/*
 * Checks the grey-image helpers on small hand-made bitmaps: ink extent and margin trimming,
 * cropping, row reversal, the low-quality tint and its use when converting to QImage, aspect
 * fitting, quarter-turn rotation and exact scaling. Each expected value can be traced by hand from
 * the pixel layouts in the cases.
 */
#include "biometrics/images/imaginghelpers.h"

#include <gtest/gtest.h>

namespace {

// A white image with the listed ink pixels.
TVLMGrayBitmap withInk(int width, int height, std::initializer_list<QPoint> ink, std::uint8_t value = 0)
{
    // The bitmap starts all white, as the all-white cases show; only the listed points get the
    // given value.
    TVLMGrayBitmap bitmap(width, height);
    for (QPoint p : ink)
        bitmap.SetPixel(p.x(), p.y(), value);
    return bitmap;
}

TEST(FindInkExtent, CoversEveryInkPixelFromTheTopLeft)
{
    struct Case {
        const char *name;
        TVLMGrayBitmap image;
        QSize extent;
    };
    // The extent reaches one past the rightmost ink and one past the bottom-most ink, each taken
    // separately: ink at (4, 0) and (1, 2) gives width 5 and height 3. Any value below 255, even
    // 254, counts as ink.
    const Case cases[] = {
        {"all white", withInk(4, 3, {}), {0, 0}},
        {"one pixel inside", withInk(4, 3, {{2, 1}}), {3, 2}},
        {"bottom-right corner", withInk(4, 3, {{3, 2}}), {4, 3}},
        {"top-left corner", withInk(4, 3, {{0, 0}}), {1, 1}},
        {"light grey counts as ink", withInk(4, 3, {{1, 2}}, 254), {2, 3}},
        {"ink column beyond the ink rows", withInk(5, 4, {{4, 0}, {1, 2}}), {5, 3}},
        {"single column", withInk(1, 5, {{0, 3}}), {1, 4}},
    };
    for (const Case &c : cases) {
        // An exactly sized copy: a read past the end would show under the sanitizers.
        const std::vector<std::uint8_t> exact(c.image.GetPixels());
        EXPECT_EQ(FindInkExtent(exact.data(), c.image.Width(), c.image.Height()), c.extent) << c.name;
    }
}

TEST(TrimWhiteMargins, KeepsTheInkInPlaceAndEmptiesAWhiteImage)
{
    TVLMGrayBitmap inked = withInk(4, 3, {{2, 1}});
    // Trimming keeps the top-left origin and cuts only the right and bottom, so the pixel stays at
    // (2, 1) in a 3 × 2 image.
    TrimWhiteMargins(inked);
    ASSERT_EQ(inked.Width(), 3);
    ASSERT_EQ(inked.Height(), 2);
    EXPECT_EQ(inked.Pixel(2, 1), 0);
    EXPECT_EQ(std::count(inked.GetPixels().begin(), inked.GetPixels().end(), 0), 1);

    TVLMGrayBitmap white(4, 3);
    TrimWhiteMargins(white);
    EXPECT_TRUE(white.IsEmpty());
    EXPECT_TRUE(white.GetPixels().empty());
}

TEST(GrayBitmap, CropKeepsTheRectangleAndClipsAtTheEdges)
{
    TVLMGrayBitmap image(4, 3);
    // Each pixel holds 10 * y + x, so every value names its own position.
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x)
            image.SetPixel(x, y, std::uint8_t(10 * y + x));

    TVLMGrayBitmap inner = image;
    inner.Crop(QRect(1, 1, 2, 2));
    EXPECT_EQ(inner.GetPixels(), (std::vector<std::uint8_t>{11, 12, 21, 22}));

    TVLMGrayBitmap overhanging = image;
    // A rectangle running past the edges is clipped to the 2 × 2 overlap.
    overhanging.Crop(QRect(2, 1, 10, 10));
    EXPECT_EQ(overhanging.Width(), 2);
    EXPECT_EQ(overhanging.GetPixels(), (std::vector<std::uint8_t>{12, 13, 22, 23}));

    TVLMGrayBitmap outside = image;
    outside.Crop(QRect(5, 5, 2, 2));
    EXPECT_TRUE(outside.IsEmpty());
}

TEST(ReverseByteRows, MirrorsEachRowOrTurnsTheWholeImage)
{
    std::vector<std::uint8_t> rows{1, 2, 3, 4, 5, 6};
    // The arguments are row length, then row count. Passing the whole buffer as one row reverses
    // it end to end, which is a half turn.
    ReverseByteRows(rows.data(), 3, 2);
    EXPECT_EQ(rows, (std::vector<std::uint8_t>{3, 2, 1, 6, 5, 4}));

    std::vector<std::uint8_t> whole{1, 2, 3, 4, 5, 6};
    ReverseByteRows(whole.data(), 6, 1);
    EXPECT_EQ(whole, (std::vector<std::uint8_t>{6, 5, 4, 3, 2, 1}));
}

TEST(LowQualityTint, LiftsRidgesToLightRedAndWhitensTheBackground)
{
    struct Case {
        QRgb in;
        QRgb out;
    };
    // Grey up to 0x7F becomes light red; 0x80 to 0xAF keeps its grey in green and blue under full
    // red; 0xB0 and above turns white.
    const Case cases[] = {
        {qRgb(0, 0, 0), qRgb(0xFF, 0x7F, 0x7F)},          {qRgb(0x7F, 0x7F, 0x7F), qRgb(0xFF, 0x7F, 0x7F)},
        {qRgb(0x90, 0x90, 0x90), qRgb(0xFF, 0x90, 0x90)}, {qRgb(0xAF, 0xAF, 0xAF), qRgb(0xFF, 0xAF, 0xAF)},
        {qRgb(0xB0, 0xB0, 0xB0), qRgb(0xFF, 0xFF, 0xFF)}, {qRgb(0xFF, 0xFF, 0xFF), qRgb(0xFF, 0xFF, 0xFF)},
    };
    for (const Case &c : cases)
        EXPECT_EQ(LowQualityTint(c.in), c.out) << std::hex << c.in;
}

TEST(GrayToBitmap, ConvertsGreyRowsWithOrderAndConverter)
{
    const std::uint8_t pixels[] = {0, 100, 200, 255};
    const QImage topDown = GrayToBitmap(pixels, 2, 2, true);
    EXPECT_EQ(topDown.pixel(1, 0), qRgb(100, 100, 100));
    EXPECT_EQ(topDown.pixel(0, 1), qRgb(200, 200, 200));

    // Bottom-up input puts the first data row at the bottom, so 0 lands at (0, 1) and 255 at (1,
    // 0).
    const QImage bottomUp = GrayToBitmap(pixels, 2, 2, false);
    EXPECT_EQ(bottomUp.pixel(0, 1), qRgb(0, 0, 0));
    EXPECT_EQ(bottomUp.pixel(1, 0), qRgb(255, 255, 255));

    const QImage tinted = GrayToBitmap(pixels, 2, 2, true, LowQualityTintConverter);
    EXPECT_EQ(tinted.pixel(0, 0), qRgb(0xFF, 0x7F, 0x7F));
    EXPECT_EQ(tinted.pixel(1, 1), qRgb(0xFF, 0xFF, 0xFF));
}

TEST(AspectFit, FitsIntoTheBoxKeepingTheRatio)
{
    struct Case {
        const char *name;
        int sw, sh, bw, bh;
        bool noEnlarge;
        QSize fitted;
    };
    // Worked cases: 400 × 300 into 200 scales by one half to 200 × 150; 333 × 100 into 100 gives
    // 100 * 100 / 333 = 30 by integer division; 60000 × 40000 into 50000 gives 33333.
    const Case cases[] = {
        {"wide into square", 400, 300, 200, 200, false, {200, 150}},
        {"tall into square", 300, 400, 200, 200, false, {150, 200}},
        {"small kept with no enlarge", 100, 50, 200, 200, true, {100, 50}},
        {"small enlarged", 100, 50, 200, 200, false, {200, 100}},
        {"touching the box is enlarged", 200, 50, 200, 200, true, {200, 50}},
        {"integer division", 333, 100, 100, 100, false, {100, 30}},
        {"empty source", 0, 0, 200, 200, false, {0, 0}},
        {"large values do not overflow", 60000, 40000, 50000, 50000, false, {50000, 33333}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(AspectFit(c.sw, c.sh, c.bw, c.bh, c.noEnlarge), c.fitted) << c.name;
}

TEST(RotateBitmap, TurnsByQuarterTurns)
{
    // 3 x 2 picture, every pixel its own colour.
    QImage image(3, 2, QImage::Format_RGB32);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            image.setPixel(x, y, qRgb(x * 40, y * 40, 7));

    struct Case {
        int kind;
        QSize size;
        QPoint whereTopRightGoes;   // old (2, 0)
        QPoint whereBottomLeftGoes; // old (0, 1)
    };
    // Kind 1 turns a quarter so that (x, y) goes to (y, 2 - x), kind 3 turns the other way and
    // kind 2 a half turn; kinds 0 and 7 leave the image as it was.
    const Case cases[] = {
        {1, {2, 3}, {0, 0}, {1, 2}}, {2, {3, 2}, {0, 1}, {2, 0}}, {3, {2, 3}, {1, 2}, {0, 0}},
        {0, {3, 2}, {2, 0}, {0, 1}}, {7, {3, 2}, {2, 0}, {0, 1}},
    };
    for (const Case &c : cases) {
        const QImage turned = RotateBitmap(image, c.kind);
        ASSERT_EQ(turned.size(), c.size) << c.kind;
        EXPECT_EQ(turned.pixel(c.whereTopRightGoes), image.pixel(2, 0)) << c.kind;
        EXPECT_EQ(turned.pixel(c.whereBottomLeftGoes), image.pixel(0, 1)) << c.kind;
    }
}

TEST(FitGraphic, ScalesToTheExactSize)
{
    QImage source(40, 20, QImage::Format_RGB32);
    source.fill(Qt::gray);
    // The ratio is not kept: 40 × 20 becomes 10 × 30.
    EXPECT_EQ(FitGraphic(10, 30, source).size(), QSize(10, 30));
    EXPECT_EQ(FitGraphic(40, 20, source), source);
    // A null source gives a null image.
    EXPECT_TRUE(FitGraphic(10, 10, QImage()).isNull());
}

} // namespace
