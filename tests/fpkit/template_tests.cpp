/*
 * Checks the stored byte form of fpkit::Template. toBytes writes a blob whose first byte is the
 * version and second the gValue. fromBytes gives back a value that tests false when it refuses the
 * blob. gValueOf reads the gValue from a blob, or gives -1 for any blob fromBytes refuses. The
 * helpers build a plain template, one with ridge flow and an enrolled one carrying impressions.
 * The tests feed fromBytes sound, damaged and earlier-version blobs, plus blobs given a recomputed
 * checksum, so each refusal comes from a consistency check and not from the checksum.
 */
#include "fpkit/template.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// A 40x33 print over a 3x3 grid of 16-pixel cells. The second minutia at (39,32) is the last pixel
// inside the area, so the edge itself must load.
fpkit::Template smallTemplate()
{
    fpkit::Template t;
    t.gValue = 123;
    t.width = 40;
    t.height = 33;
    t.foreground.cellPx = 16;
    t.foreground.columns = 3;
    t.foreground.rows = 3;
    // Seven of the nine cells are set, which is the count of flow entries flowTemplate must
    // supply.
    t.foreground.cells = {1, 1, 0, 1, 1, 1, 0, 1, 1};
    t.minutiae = {{5, 6, 200, fpkit::MinutiaType::Ending, 90}, {39, 32, 0, fpkit::MinutiaType::Bifurcation, 255}};
    return t;
}

// smallTemplate() with the ridge flow of its seven print cells.
fpkit::Template flowTemplate()
{
    fpkit::Template t = smallTemplate();
    // One flow entry for each of the seven set cells; one fewer is refused further down.
    t.flow = {{0, 0}, {63, 3}, {17, 1}, {32, 2}, {5, 3}, {40, 0}, {63, 0}};
    return t;
}

TEST(FpkitTemplate, StoredFormRoundTripsWithVersionAndGValueUpFront)
{
    // Both templates go through the same checks, so the flow section must not move the version or
    // gValue bytes.
    for (const fpkit::Template &t : {smallTemplate(), flowTemplate()}) {
        const auto bytes = t.toBytes();
        ASSERT_GE(bytes.size(), 2u);
        EXPECT_EQ(bytes[0], fpkit::Template::kVersion);
        // 123 fits in one byte, so the second byte holds it unchanged.
        EXPECT_EQ(bytes[1], 123);
        EXPECT_EQ(fpkit::gValueOf(bytes), 123);
        const auto back = fpkit::Template::fromBytes(bytes);
        ASSERT_TRUE(back);
        // The flow count in the message shows which of the two templates failed.
        EXPECT_EQ(*back, t) << t.flow.size() << " flow cells";
    }
}

TEST(FpkitTemplate, DamagedBlobsAreRefused)
{
    struct Case {
        const char *name;
        std::function<void(std::vector<std::uint8_t> &)> damage;
    };
    // Each damage is applied to a fresh sound blob. Every case must also make gValueOf give -1, so
    // gValueOf has to refuse the whole blob and not just read its second byte.
    const Case cases[] = {
        {"empty", [](auto &b) { b.clear(); }},
        {"truncated", [](auto &b) { b.pop_back(); }},
        {"one byte flipped", [](auto &b) { b[b.size() / 2] ^= 0x10; }},
        {"unknown version", [](auto &b) { b[0] = 99; }},
        {"trailing garbage", [](auto &b) { b.push_back(0); }},
        {"oversized", [](auto &b) { b.resize(10001, 0); }},
    };
    for (const Case &c : cases) {
        auto bytes = smallTemplate().toBytes();
        c.damage(bytes);
        EXPECT_FALSE(fpkit::Template::fromBytes(bytes)) << c.name;
        EXPECT_EQ(fpkit::gValueOf(bytes), -1) << c.name;
    }
}

// smallTemplate() as version 1 stored it, with its Fletcher-16 checksum.
const std::vector<std::uint8_t> kSmallTemplateVersion1 = {0x01, 0x7b, 0x28, 0x00, 0x21, 0x00, 0x02, 0x00, 0x10,
                                                          0xbb, 0x01, 0x05, 0x00, 0x06, 0x00, 0xc8, 0x00, 0x5a,
                                                          0x27, 0x00, 0x20, 0x00, 0x00, 0x01, 0xff, 0x0b, 0xef};

// smallTemplate() as version 2 stored it: CRC-32, no ridge flow.
const std::vector<std::uint8_t> kSmallTemplateVersion2 = {0x02, 0x7b, 0x28, 0x00, 0x21, 0x00, 0x02, 0x00, 0x10, 0xbb,
                                                          0x01, 0x05, 0x00, 0x06, 0x00, 0xc8, 0x00, 0x5a, 0x27, 0x00,
                                                          0x20, 0x00, 0x00, 0x01, 0xff, 0x8c, 0x74, 0x67, 0x48};

TEST(FpkitTemplate, TemplatesStoredInEarlierVersionsStillLoadWithoutRidgeFlow)
{
    // Both older blobs must load as smallTemplate() with no flow. They are then written back as
    // kVersion and must reload unchanged.
    for (const auto *stored : {&kSmallTemplateVersion1, &kSmallTemplateVersion2}) {
        const auto loaded = fpkit::Template::fromBytes(*stored);
        ASSERT_TRUE(loaded) << "version " << int((*stored)[0]);
        EXPECT_EQ(*loaded, smallTemplate());
        EXPECT_EQ(fpkit::gValueOf(*stored), 123);
        const auto written = loaded->toBytes();
        EXPECT_EQ(written[0], fpkit::Template::kVersion) << "written back in the current version";
        // The two optional results are compared directly, so a refusal on reload would also fail
        // here.
        EXPECT_EQ(fpkit::Template::fromBytes(written), loaded) << "and loads again as it was";
    }
}

TEST(FpkitTemplate, RidgeFlowNotMatchingThePrintCellsIsRefusedEvenWithAValidChecksum)
{
    fpkit::Template t = flowTemplate();
    // toBytes still writes a valid checksum, so only the check of flow entries against set cells
    // can refuse this blob.
    t.flow.pop_back(); // six cells for seven print cells
    EXPECT_FALSE(fpkit::Template::fromBytes(t.toBytes()));
}

// An enrolled template: flowTemplate() made from two impressions.
fpkit::Template enrolledTemplate()
{
    fpkit::Template t = flowTemplate();
    // The impressions' gValue of 7 differs from the outer 123, so the gValueOf check below shows
    // it reads the outer value.
    t.impressions = {smallTemplate(), flowTemplate()};
    t.impressions[0].gValue = 7;
    return t;
}

TEST(FpkitTemplate, AnEnrolledTemplateStoresItsImpressions)
{
    const fpkit::Template t = enrolledTemplate();
    const auto bytes = t.toBytes();
    // A template with impressions is written with its own version byte instead of kVersion.
    EXPECT_EQ(bytes[0], fpkit::Template::kWithImpressionsVersion);
    EXPECT_EQ(fpkit::gValueOf(bytes), 123);
    const auto back = fpkit::Template::fromBytes(bytes);
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, t);
    EXPECT_EQ(back->impressions[0].gValue, 7);
}

// CRC-32 (IEEE), to write blobs whose only fault is the one under test.
std::uint32_t crc32(const std::vector<std::uint8_t> &bytes)
{
    // Reflected CRC-32 with polynomial 0xEDB88320, register starting all ones and inverted at the
    // end. The empty vector gives 0, and "123456789" gives 0xCBF43926.
    std::uint32_t c = 0xFFFFFFFFu;
    for (std::uint8_t v : bytes) {
        c ^= v;
        for (int k = 0; k < 8; ++k)
            c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    }
    return c ^ 0xFFFFFFFFu;
}

// flowTemplate() stored as an enrolled template whose impressions section
// is `section`, with a right checksum.
std::vector<std::uint8_t> enrolledWithSection(const std::vector<std::uint8_t> &section)
{
    // The current form ends in a four-byte CRC of every byte before it. The helper strips that
    // CRC, relabels the version and appends the section. It then appends a new CRC low byte first,
    // which the sound case below shows fromBytes accepts.
    std::vector<std::uint8_t> bytes = flowTemplate().toBytes();
    bytes.resize(bytes.size() - 4);
    bytes[0] = fpkit::Template::kWithImpressionsVersion;
    bytes.insert(bytes.end(), section.begin(), section.end());
    const std::uint32_t crc = crc32(bytes);
    for (int k = 0; k < 4; ++k)
        bytes.push_back(std::uint8_t(crc >> (8 * k)));
    return bytes;
}

TEST(FpkitTemplate, AnImpressionsSectionThatDoesNotAddUpIsRefusedEvenWithAValidChecksum)
{
    const std::vector<std::uint8_t> one = smallTemplate().toBytes();
    // Section layout: a count byte, then a 16-bit length low byte first, then the impression
    // bytes, then any extra bytes. Only one length is written even when count says 2.
    const auto section = [&](std::uint8_t count, std::size_t length, std::vector<std::uint8_t> impression,
                             std::vector<std::uint8_t> after = {}) {
        std::vector<std::uint8_t> s = {count, std::uint8_t(length & 0xff), std::uint8_t(length >> 8)};
        s.insert(s.end(), impression.begin(), impression.end());
        s.insert(s.end(), after.begin(), after.end());
        return s;
    };
    // The sound blob must load, or the refusals below could come from the helper itself.
    ASSERT_TRUE(fpkit::Template::fromBytes(enrolledWithSection(section(1, one.size(), one)))) << "the sound blob loads";
    struct Case {
        const char *name;
        std::vector<std::uint8_t> section;
    };
    // Every case has a correct CRC. Each is refused for its layout: a missing or zero count, a
    // count or length past the bytes present, an empty impression, leftover bytes, or an
    // impression that is itself enrolled.
    const Case cases[] = {
        {"no section", {}},
        {"no impressions", {0}},
        {"more impressions than stored", section(2, one.size(), one)},
        {"length past the end", section(1, one.size() + 1, one)},
        {"empty impression", section(1, 0, {})},
        {"bytes after the last impression", section(1, one.size(), one, {0})},
        {"an impression with impressions of its own",
         section(1, enrolledTemplate().toBytes().size(), enrolledTemplate().toBytes())},
    };
    for (const Case &c : cases)
        EXPECT_FALSE(fpkit::Template::fromBytes(enrolledWithSection(c.section))) << c.name;
}

// Every change of one byte, to every other value, is refused: a damaged
// template must never pass for another person's valid one.
TEST(FpkitTemplate, EveryOneByteChangeOfAStoredTemplateIsRefused)
{
    // Each byte of the blob is set to each of the other 255 values, and every result must be
    // refused.
    for (const fpkit::Template &t : {smallTemplate(), enrolledTemplate()}) {
        const std::vector<std::uint8_t> stored = t.toBytes();
        int accepted = 0;
        for (std::size_t at = 0; at < stored.size(); ++at) {
            for (int value = 0; value < 256; ++value) {
                if (value == stored[at])
                    continue;
                std::vector<std::uint8_t> changed = stored;
                changed[at] = std::uint8_t(value);
                // The short-circuit counts only accepted blobs. Failures are reported for the
                // first five, while accepted still counts them all.
                if (fpkit::Template::fromBytes(changed) && ++accepted <= 5)
                    ADD_FAILURE() << "byte " << at << " changed to " << value << " was accepted";
            }
        }
        // On failure, the version byte shows which of the two templates let a change through.
        EXPECT_EQ(accepted, 0) << int(stored[0]);
    }
}

TEST(FpkitTemplate, MinutiaOutsideThePrintAreaIsRefusedEvenWithAValidChecksum)
{
    fpkit::Template t = smallTemplate();
    // x must stay below width, so 40 is the first column past the edge.
    t.minutiae[0].x = 40; // width is 40: one past the edge
    EXPECT_FALSE(fpkit::Template::fromBytes(t.toBytes()));
}

} // namespace
