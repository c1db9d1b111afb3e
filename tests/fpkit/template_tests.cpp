#include "fpkit/template.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

fpkit::Template smallTemplate()
{
    fpkit::Template t;
    t.gValue = 123;
    t.width = 40;
    t.height = 33;
    t.foreground.cellPx = 16;
    t.foreground.columns = 3;
    t.foreground.rows = 3;
    t.foreground.cells = {1, 1, 0, 1, 1, 1, 0, 1, 1};
    t.minutiae = {{5, 6, 200, fpkit::MinutiaType::Ending, 90},
                  {39, 32, 0, fpkit::MinutiaType::Bifurcation, 255}};
    return t;
}

TEST(FpkitTemplate, StoredFormRoundTripsWithVersionAndGValueUpFront)
{
    const fpkit::Template t = smallTemplate();
    const auto bytes = t.toBytes();
    ASSERT_GE(bytes.size(), 2u);
    EXPECT_EQ(bytes[0], fpkit::Template::kVersion);
    EXPECT_EQ(bytes[1], 123);
    EXPECT_EQ(fpkit::gValueOf(bytes), 123);
    const auto back = fpkit::Template::fromBytes(bytes);
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, t);
}

TEST(FpkitTemplate, DamagedBlobsAreRefused)
{
    struct Case {
        const char* name;
        std::function<void(std::vector<std::uint8_t>&)> damage;
    };
    const Case cases[] = {
        {"empty", [](auto& b) { b.clear(); }},
        {"truncated", [](auto& b) { b.pop_back(); }},
        {"one byte flipped", [](auto& b) { b[b.size() / 2] ^= 0x10; }},
        {"unknown version", [](auto& b) { b[0] = 99; }},
        {"trailing garbage", [](auto& b) { b.push_back(0); }},
        {"oversized", [](auto& b) { b.resize(10001, 0); }},
    };
    for (const Case& c : cases) {
        auto bytes = smallTemplate().toBytes();
        c.damage(bytes);
        EXPECT_FALSE(fpkit::Template::fromBytes(bytes)) << c.name;
        EXPECT_EQ(fpkit::gValueOf(bytes), -1) << c.name;
    }
}

TEST(FpkitTemplate, MinutiaOutsideThePrintAreaIsRefusedEvenWithAValidChecksum)
{
    fpkit::Template t = smallTemplate();
    t.minutiae[0].x = 40;  // width is 40: one past the edge
    EXPECT_FALSE(fpkit::Template::fromBytes(t.toBytes()));
}

}  // namespace
