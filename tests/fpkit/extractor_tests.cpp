/*
 * Checks that extract rejects images with no print and bad arguments with an empty template, and
 * that a real 500 ppi image yields a template that reads back from its bytes to the same features.
 * It also checks that two impressions of one finger give G values within 12 of each other.
 */
#include "fpkit/extractor.h"

#include "fingerprintimages.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(FpkitExtract, ImagesWithoutAFingerprintFailCleanly)
{
    struct Case {
        const char *name;
        int width, height, dpi;
        std::uint8_t grey;
        fpkit::Status expected;
    };
    const Case cases[] = {
        {"all white", 300, 300, 500, 255, fpkit::kNoFingerprint},
        {"all black", 300, 300, 500, 0, fpkit::kNoFingerprint},
        {"tiny", 10, 10, 500, 128, fpkit::kNoFingerprint},
        {"zero size", 0, 0, 500, 128, fpkit::kBadArguments},
        {"resolution zero", 300, 300, 0, 128, fpkit::kBadArguments},
        {"absurd resolution", 300, 300, 100000, 128, fpkit::kBadArguments},
    };
    for (const Case &c : cases) {
        // The extra byte keeps the buffer non-empty, so even the zero-size case passes a real
        // pointer and fails on its size alone.
        const std::vector<std::uint8_t> pixels(std::size_t(c.width * c.height) + 1, c.grey);
        const fpkit::TemplateResult r = fpkit::extract(pixels.data(), c.width, c.height, c.dpi);
        EXPECT_EQ(r.status, c.expected) << c.name;
        EXPECT_FALSE(r.usable()) << c.name;
        EXPECT_TRUE(r.bytes.empty()) << c.name;
    }
    // A null pixel pointer with valid dimensions is rejected as bad arguments.
    EXPECT_EQ(fpkit::extract(nullptr, 300, 300, 500).status, fpkit::kBadArguments);
}

TEST(FpkitExtract, RealImageGivesAValidTemplateWithinTheSizeLimit)
{
    FPKIT_REQUIRE_IMAGES();
    const auto r = fpkit::testing::extractImage("fvc2002_db1_b", "101_1");
    ASSERT_TRUE(r);
    ASSERT_EQ(r->status, fpkit::kOk);
    EXPECT_LE(r->bytes.size(), 10000u);
    EXPECT_GE(r->features.minutiae.size(), 15u);
    const auto back = fpkit::Template::fromBytes(r->bytes);
    ASSERT_TRUE(back);
    // The stored bytes must decode to exactly the features extraction reported.
    EXPECT_EQ(*back, r->features);
}

TEST(FpkitExtract, GValueStaysCloseAcrossImpressionsOfOneFinger)
{
    FPKIT_REQUIRE_IMAGES();
    // 569 ppi images: the G value is read after scaling to 500 ppi.
    for (const char *set : {"fvc2002_db1_b", "fvc2002_db2_b"}) {
        const auto a = fpkit::testing::extractImage(set, "103_1");
        const auto b = fpkit::testing::extractImage(set, "103_2");
        ASSERT_TRUE(a && b && a->usable() && b->usable()) << set;
        EXPECT_NEAR(a->features.gValue, b->features.gValue, 12) << set;
    }
}

} // namespace
