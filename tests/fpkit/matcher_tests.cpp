#include "fpkit/matcher.h"

#include "fingerprintimages.h"
#include "fpkit/generalizer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace {

using fpkit::testing::extractImage;

constexpr int kEnrolmentThreshold = 100;

fpkit::SearchTemplate prepared(const std::string &set, const std::string &name)
{
    const auto r = extractImage(set, name);
    EXPECT_TRUE(r && r->usable()) << set << "/" << name;
    return fpkit::SearchTemplate(r ? r->features : fpkit::Template{});
}

struct PairCase {
    const char *set;
    const char *a;
    const char *b;
};

TEST(FpkitMatch, ImpressionsOfAClearFingerMatchAboveTheEnrolmentThreshold)
{
    FPKIT_REQUIRE_IMAGES();
    const PairCase cases[] = {
        {"fvc2002_db2_b", "106_1", "106_2"},
        {"fvc2000_db2_b", "107_1", "107_3"},
        {"fvc2002_db1_b", "101_1", "101_2"},
    };
    for (const PairCase &c : cases) {
        const auto a = prepared(c.set, c.a), b = prepared(c.set, c.b);
        EXPECT_GE(fpkit::verify(a, b), kEnrolmentThreshold) << c.set << " " << c.a << " " << c.b;
        EXPECT_EQ(fpkit::verify(a, b), fpkit::verify(b, a)) << "comparison must not depend on order";
        const fpkit::Comparison full = fpkit::compare(a, b);
        EXPECT_EQ(full.score, fpkit::verify(a, b)) << "the score alone is the full comparison's";
        EXPECT_GE(full.pairs.size(), 4u);
    }
}

// Foreground cells whose side is not a power of two answer as the same
// foreground in cells that are: here 48 px cells against 16 px cells.
TEST(FpkitMatch, ForegroundCellsOfAnySideGiveTheSameScore)
{
    FPKIT_REQUIRE_IMAGES();
    const auto probe = prepared("fvc2002_db2_b", "106_1");
    const auto r = extractImage("fvc2002_db2_b", "106_2");
    ASSERT_TRUE(r && r->usable());
    fpkit::Template coarse = r->features;
    coarse.flow.clear();                                         // it belongs to the map it was made with
    coarse.width = std::uint16_t((coarse.width + 47) / 48 * 48); // whole cells of either side
    coarse.height = std::uint16_t((coarse.height + 47) / 48 * 48);
    fpkit::Template fine = coarse;
    coarse.foreground = {48, coarse.width / 48, coarse.height / 48, {}};
    fine.foreground = {16, fine.width / 16, fine.height / 16, {}};
    for (int y = 0; y < coarse.foreground.rows; ++y)
        for (int x = 0; x < coarse.foreground.columns; ++x)
            // A ring of print: the edges are where the lookups matter.
            coarse.foreground.cells.push_back(x > 0 && y > 0 && x + 1 < coarse.foreground.columns && (x + y) % 5 != 0);
    for (int y = 0; y < fine.foreground.rows; ++y)
        for (int x = 0; x < fine.foreground.columns; ++x)
            fine.foreground.cells.push_back(coarse.foreground.cells[std::size_t(y / 3 * coarse.foreground.columns + x / 3)]);
    const int score = fpkit::verify(probe, fpkit::SearchTemplate(fine));
    EXPECT_GT(score, 0);
    EXPECT_EQ(fpkit::verify(probe, fpkit::SearchTemplate(coarse)), score);
}

TEST(FpkitMatch, DifferentFingersStayBelowTheEnrolmentThreshold)
{
    FPKIT_REQUIRE_IMAGES();
    const PairCase cases[] = {
        {"fvc2002_db2_b", "106_1", "107_1"},
        {"fvc2000_db2_b", "107_1", "101_1"},
        {"fvc2002_db1_b", "101_1", "102_1"},
        {"fvc2002_db3_b", "104_2", "105_3"},
    };
    for (const PairCase &c : cases)
        EXPECT_LT(fpkit::verify(prepared(c.set, c.a), prepared(c.set, c.b)), kEnrolmentThreshold)
            << c.set << " " << c.a << " " << c.b;
}

// Impressions whose strongest local pairs are mostly false (dry or blotchy
// prints full of look-alike minutiae) still match: the pairs their best
// alignment brings together carry them, at one false match in a thousand;
// the last pair, on the scale refitted when the skin's stretch came in,
// just under it but clearly over the 16 it scores without that lift.
TEST(FpkitMatch, ImpressionsWithFewTrueStrongLocalPairsStillMatch)
{
    FPKIT_REQUIRE_IMAGES();
    constexpr int kOneInAThousand = 24;
    struct Case {
        PairCase pair;
        int level;
    };
    const Case cases[] = {
        {{"fvc2000_db3_b", "104_3", "104_4"}, kOneInAThousand},
        {{"fvc2002_db3_b", "106_4", "106_7"}, kOneInAThousand},
        {{"fvc2002_db3_b", "110_4", "110_6"}, 19},
    };
    for (const Case &c : cases) {
        const auto a = prepared(c.pair.set, c.pair.a), b = prepared(c.pair.set, c.pair.b);
        EXPECT_GE(fpkit::verify(a, b), c.level) << c.pair.set << " " << c.pair.a << " " << c.pair.b;
        EXPECT_EQ(fpkit::verify(a, b), fpkit::verify(b, a)) << "comparison must not depend on order";
        // A search at that threshold finds what the comparison scores.
        const fpkit::SearchTemplate *list[] = {&b};
        EXPECT_TRUE(fpkit::identify(a, list, c.level, 1)) << c.pair.set << " " << c.pair.a << " " << c.pair.b;
    }
}

// An alignment proposed by one pair of minutiae is off by that pair's
// errors, and minutiae far from it fall out of the pairing reach; fitted to
// all the pairs it found, it pairs them too. Each of these impressions
// scored under its level (46, 43 and 18, before the scale was refitted for
// the skin's stretch) while the best single-pair alignment was paired as it
// stood; the last still falls to 21 without the refit.
TEST(FpkitMatch, ImpressionsArePairedUnderTheAlignmentFittedToTheirPairs)
{
    FPKIT_REQUIRE_IMAGES();
    constexpr int kSearchThreshold = 50, kOneInAThousand = 24;
    struct Case {
        PairCase pair;
        int level;
    };
    const Case cases[] = {
        {{"fvc2002_db1_b", "103_6", "103_3"}, kSearchThreshold},
        {{"fvc2002_db1_b", "102_5", "102_6"}, 42},
        {{"fvc2002_db1_b", "110_6", "110_7"}, kOneInAThousand},
    };
    for (const Case &c : cases) {
        const auto a = prepared(c.pair.set, c.pair.a), b = prepared(c.pair.set, c.pair.b);
        EXPECT_GE(fpkit::verify(a, b), c.level) << c.pair.set << " " << c.pair.a << " " << c.pair.b;
        EXPECT_GE(fpkit::verify(b, a), c.level) << c.pair.set << " " << c.pair.b << " " << c.pair.a;
    }
}

// The pairs any alignment brings together agree with one another, so the
// lift that carries dry impressions lifts different fingers just as well:
// kept low, it leaves these under one false match in 3,000 (each scored 30
// to 41 when the lift went twice as high), and with them the thresholds for
// lower rates.
TEST(FpkitMatch, DifferentFingersAreNotLiftedByTheirAlignedPairs)
{
    FPKIT_REQUIRE_IMAGES();
    constexpr int kOneInThreeThousand = 30;
    const PairCase cases[] = {
        {"fvc2002_db4_b", "101_6", "106_1"},
        {"fvc2002_db4_b", "101_3", "106_8"},
        {"fvc2000_db3_b", "101_8", "109_1"},
    };
    for (const PairCase &c : cases) {
        const auto a = prepared(c.set, c.a), b = prepared(c.set, c.b);
        EXPECT_LT(fpkit::verify(a, b), kOneInThreeThousand) << c.set << " " << c.a << " " << c.b;
    }
}

// Some prints make every cylinder look like many others (synthetic prints,
// very regular ridges): different fingers then find strong local pairs by
// chance. Scaled by how strong their chance local pairs are, they stay under
// one false match in a thousand, as different fingers of other readers do;
// each of these scored 26 to 28 without it.
TEST(FpkitMatch, DifferentFingersWithLookAlikeRidgesStayUnderOneInAThousand)
{
    FPKIT_REQUIRE_IMAGES();
    constexpr int kOneInAThousand = 24;
    const PairCase cases[] = {
        {"fvc2000_db4_b", "105_7", "110_4"},
        {"fvc2002_db4_b", "101_1", "106_5"},
        {"fvc2000_db1_b", "102_3", "108_5"},
    };
    for (const PairCase &c : cases) {
        const auto a = prepared(c.set, c.a), b = prepared(c.set, c.b);
        EXPECT_LT(fpkit::verify(a, b), kOneInAThousand) << c.set << " " << c.a << " " << c.b;
        EXPECT_LT(fpkit::verify(b, a), kOneInAThousand) << c.set << " " << c.b << " " << c.a;
    }
}

// A search screens the strongest local pairs before it pairs minutiae. A
// print it turns away that way must not score at or above its threshold when
// compared alone, however well its paired minutiae agree: here one whose
// strongest local pairs barely agree, so it stays just under the threshold.
TEST(FpkitMatch, SearchAndComparisonAgreeWhereTheScreeningTurnsAPrintAway)
{
    FPKIT_REQUIRE_IMAGES();
    const auto a = prepared("fvc2002_db2_b", "105_4"), b = prepared("fvc2002_db2_b", "105_5");
    const int score = fpkit::verify(a, b);
    EXPECT_GT(score, 24);
    const fpkit::SearchTemplate *list[] = {&b};
    for (const int threshold : {score, score + 1, 50}) {
        const auto hit = fpkit::identify(a, list, threshold, 1);
        EXPECT_EQ(bool(hit), score >= threshold) << "threshold " << threshold << ", score " << score;
    }
}

// Templates stored before the ridge flow compare on their minutiae alone,
// against old and new templates alike, on the same score scale.
TEST(FpkitMatch, TemplatesWithoutRidgeFlowKeepTheirMeaning)
{
    FPKIT_REQUIRE_IMAGES();
    const auto withoutFlow = [](const std::string &set, const std::string &name) {
        const auto r = extractImage(set, name);
        EXPECT_TRUE(r && r->usable() && !r->features.flow.empty()) << set << "/" << name;
        fpkit::Template t = r ? r->features : fpkit::Template{};
        t.flow.clear();
        return fpkit::SearchTemplate(t);
    };
    struct Case {
        PairCase pair;
        bool sameFinger;
    };
    const Case cases[] = {
        {{"fvc2002_db2_b", "106_1", "106_2"}, true},
        {{"fvc2002_db1_b", "101_1", "101_2"}, true},
        {{"fvc2002_db2_b", "106_1", "107_1"}, false},
        {{"fvc2002_db1_b", "101_1", "102_1"}, false},
    };
    for (const Case &c : cases) {
        const auto oldA = withoutFlow(c.pair.set, c.pair.a), oldB = withoutFlow(c.pair.set, c.pair.b);
        const auto newB = prepared(c.pair.set, c.pair.b);
        for (const auto *b : {&oldB, &newB}) {
            const int score = fpkit::verify(oldA, *b);
            if (c.sameFinger)
                EXPECT_GE(score, kEnrolmentThreshold) << c.pair.a << " " << c.pair.b;
            else
                EXPECT_LT(score, kEnrolmentThreshold) << c.pair.a << " " << c.pair.b;
            EXPECT_EQ(fpkit::verify(*b, oldA), score) << "either order";
            // A search stops early against the floor of its threshold: it
            // must still find what verify scores.
            const fpkit::SearchTemplate *one[] = {b};
            const auto hit = fpkit::identify(oldA, one, score, 1);
            EXPECT_TRUE(score == 0 || (hit && hit->score == score)) << c.pair.a << " " << c.pair.b;
            EXPECT_FALSE(fpkit::identify(oldA, one, score + 1, 1)) << c.pair.a << " " << c.pair.b;
        }
    }
}

TEST(FpkitMatch, EmptyTemplateScoresZero)
{
    FPKIT_REQUIRE_IMAGES();
    EXPECT_EQ(fpkit::verify(prepared("fvc2002_db1_b", "101_1"), fpkit::SearchTemplate(fpkit::Template{})), 0);
}

std::vector<std::uint8_t> bytesOf(const std::string &set, const std::string &name)
{
    const auto r = extractImage(set, name);
    return r ? r->bytes : std::vector<std::uint8_t>{};
}

TEST(FpkitGeneralize, ThreeImpressionsOfOneFingerMakeATemplateThatMatchesTheOthers)
{
    FPKIT_REQUIRE_IMAGES();
    const std::vector<std::vector<std::uint8_t>> three = {bytesOf("fvc2002_db1_b", "102_1"), bytesOf("fvc2002_db1_b", "102_2"),
                                                          bytesOf("fvc2002_db1_b", "102_3")};
    const fpkit::TemplateResult r = fpkit::generalize(three);
    ASSERT_EQ(r.status, fpkit::kOk);
    ASSERT_TRUE(fpkit::Template::fromBytes(r.bytes));
    EXPECT_FALSE(r.features.flow.empty()) << "the ridge flow of the three prints is kept";
    EXPECT_EQ(fpkit::Template::fromBytes(r.bytes)->impressions.size(), 3u) << "and the impressions themselves";
    const fpkit::SearchTemplate general(r.features);
    for (const char *name : {"102_4", "102_7"})
        EXPECT_GE(fpkit::verify(prepared("fvc2002_db1_b", name), general), kEnrolmentThreshold) << name;
    EXPECT_LT(fpkit::verify(prepared("fvc2002_db1_b", "103_4"), general), kEnrolmentThreshold);
}

// Each impression loses a different minutia of the same print: whichever
// is the frame, the two others show what it lost, and the merged template
// keeps every minutia of the print, once.
TEST(FpkitGeneralize, AMinutiaTheFrameLostButBothOthersShowIsKept)
{
    FPKIT_REQUIRE_IMAGES();
    const auto print = extractImage("fvc2002_db1_b", "102_1");
    ASSERT_TRUE(print && print->usable());
    const fpkit::Template &whole = print->features;
    std::vector<std::vector<std::uint8_t>> three;
    for (std::size_t lost : {std::size_t(3), whole.minutiae.size() / 2, whole.minutiae.size() - 4}) {
        fpkit::Template t = whole;
        t.minutiae.erase(t.minutiae.begin() + std::ptrdiff_t(lost));
        three.push_back(t.toBytes());
    }
    const fpkit::TemplateResult r = fpkit::generalize(three);
    ASSERT_EQ(r.status, fpkit::kOk);
    EXPECT_EQ(r.features.minutiae.size(), whole.minutiae.size());
}

TEST(FpkitGeneralize, DifferentFingersOrAWrongCountFail)
{
    FPKIT_REQUIRE_IMAGES();
    const auto a = bytesOf("fvc2002_db1_b", "102_1");
    const auto b = bytesOf("fvc2002_db1_b", "102_2");
    const auto other = bytesOf("fvc2002_db1_b", "105_1");
    struct Case {
        const char *name;
        std::vector<std::vector<std::uint8_t>> templates;
        fpkit::Status expected;
    };
    const Case cases[] = {
        {"one foreign finger", {a, b, other}, fpkit::kNotOneFinger},
        {"three fingers", {a, other, bytesOf("fvc2002_db1_b", "107_1")}, fpkit::kNotOneFinger},
        {"two templates", {a, b}, fpkit::kBadArguments},
        {"four templates", {a, b, a, b}, fpkit::kBadArguments},
        {"invalid blob", {a, b, {1, 2, 3}}, fpkit::kBadArguments},
    };
    for (const Case &c : cases) {
        const fpkit::TemplateResult r = fpkit::generalize(c.templates);
        EXPECT_EQ(r.status, c.expected) << c.name;
        EXPECT_TRUE(r.bytes.empty()) << c.name;
    }
}

// A set's fingers enrolled from impressions 1-3, as a terminal enrols them,
// with impressions 4-8 as the touches; fingers that do not enrol are left out.
struct EnrolledSet {
    std::vector<fpkit::SearchTemplate> enrolled;
    std::vector<fpkit::SearchTemplate> mergedOnly; // the same without their impressions
    std::vector<std::vector<fpkit::SearchTemplate>> impressions, touches;
};

EnrolledSet enrolSet(const std::string &set)
{
    EnrolledSet s;
    for (int finger = 101; finger <= 110; ++finger) {
        const std::string name = std::to_string(finger) + "_";
        std::vector<std::vector<std::uint8_t>> three;
        for (int k = 1; k <= 3; ++k)
            three.push_back(bytesOf(set, name + std::to_string(k)));
        const fpkit::TemplateResult r = fpkit::generalize(three);
        if (!r.usable())
            continue;
        EXPECT_EQ(r.features.impressions.size(), 3u) << name;
        auto &impressions = s.impressions.emplace_back();
        for (int k = 1; k <= 3; ++k)
            impressions.push_back(prepared(set, name + std::to_string(k)));
        s.enrolled.emplace_back(r.features);
        fpkit::Template merged = r.features;
        merged.impressions.clear();
        s.mergedOnly.emplace_back(merged);
        auto &touches = s.touches.emplace_back();
        for (int k = 4; k <= 8; ++k)
            touches.push_back(prepared(set, name + std::to_string(k)));
    }
    return s;
}

// A set with dry prints, where the merged template often falls short;
// enrolled once for the tests that share it.
const EnrolledSet &enrolledSet()
{
    static const EnrolledSet s = enrolSet("fvc2000_db1_b");
    return s;
}

// One impression often matches a touch far better than the template merged
// from three: a touch that the merged template brings close scores at least
// as its best impression does; one that it does not is scored by the merged
// template alone, however well an impression would match it.
TEST(FpkitEnrolled, ATouchCloseToTheMergedTemplateScoresAtLeastAsItsBestImpression)
{
    FPKIT_REQUIRE_IMAGES();
    const EnrolledSet &s = enrolledSet();
    int lifted = 0;
    for (std::size_t f = 0; f < s.enrolled.size(); ++f)
        for (const fpkit::SearchTemplate &touch : s.touches[f]) {
            const int merged = fpkit::verify(touch, s.mergedOnly[f]);
            const int score = fpkit::verify(touch, s.enrolled[f]);
            EXPECT_EQ(fpkit::compare(touch, s.enrolled[f]).score, score) << "finger " << f;
            if (merged < 50) {
                EXPECT_EQ(score, merged) << "finger " << f;
                continue;
            }
            int bestImpression = merged;
            for (const fpkit::SearchTemplate &impression : s.impressions[f])
                bestImpression = std::max(bestImpression, fpkit::verify(touch, impression));
            EXPECT_GE(score, bestImpression) << "finger " << f;
            lifted += score >= 76 && merged < 76;
        }
    EXPECT_GE(lifted, 2) << "touches the terminal accepts only through the impressions";
}

// An enrolled template whose merged template and impressions are given,
// as the generalizer would store them.
fpkit::SearchTemplate enrolledOf(const fpkit::Template &merged, std::vector<fpkit::Template> impressions)
{
    fpkit::Template t = merged;
    t.impressions = std::move(impressions);
    return fpkit::SearchTemplate(t);
}

// A print with every third of its minutiae, from the `lost`-th on, left out.
fpkit::Template losingAThird(const fpkit::Template &print, std::size_t lost)
{
    fpkit::Template t = print;
    t.minutiae.clear();
    for (std::size_t k = 0; k < print.minutiae.size(); ++k)
        if (k % 3 != lost)
            t.minutiae.push_back(print.minutiae[k]);
    return t;
}

// Each impression of a finger loses minutiae of its own. A touch that the
// other impressions pair where the best one lost them shows more of the
// finger than the best one alone: it scores higher than when they only
// repeat the best one. Impressions of other fingers add nothing.
TEST(FpkitEnrolled, ImpressionsPairingATouchInOnePlaceAddUp)
{
    FPKIT_REQUIRE_IMAGES();
    const auto print = extractImage("fvc2002_db1_b", "102_1");
    const auto stranger = extractImage("fvc2002_db1_b", "105_1");
    ASSERT_TRUE(print && print->usable() && stranger && stranger->usable());
    const fpkit::Template first = losingAThird(print->features, 0);
    const fpkit::Template second = losingAThird(print->features, 1), third = losingAThird(print->features, 2);
    const fpkit::SearchTemplate alone(first);
    const fpkit::SearchTemplate repeated = enrolledOf(first, {first, first, first});
    const fpkit::SearchTemplate each = enrolledOf(first, {first, second, third});
    const fpkit::SearchTemplate withStrangers = enrolledOf(first, {first, stranger->features, stranger->features});
    for (const char *name : {"102_2", "102_4", "102_7"}) {
        const fpkit::SearchTemplate touch = prepared("fvc2002_db1_b", name);
        const int one = fpkit::verify(touch, alone);
        ASSERT_GE(one, 50) << name << ": close enough for the impressions to be tried";
        EXPECT_EQ(fpkit::verify(touch, repeated), one) << name;
        EXPECT_EQ(fpkit::verify(touch, withStrangers), one) << name;
        const int bestOne = std::max(
            {one, fpkit::verify(touch, fpkit::SearchTemplate(second)), fpkit::verify(touch, fpkit::SearchTemplate(third))});
        EXPECT_GT(fpkit::verify(touch, each), bestOne) << name;
        EXPECT_EQ(fpkit::compare(touch, each).score, fpkit::verify(touch, each)) << name;
        // The same from the other side: an enrolled template as the probe.
        EXPECT_EQ(fpkit::verify(each, touch), fpkit::verify(touch, each)) << name;
    }
}

// The pairs of one finger lie close once aligned; chance pairs, which the
// impressions of a stranger find as readily as one another, spread over the
// whole pairing reach. The minutiae the best impression lost count only
// where another impression pairs them close: moved 12 pixels either way,
// they add nothing.
TEST(FpkitEnrolled, OnlyMinutiaeTheOtherImpressionsPairCloseAddUp)
{
    FPKIT_REQUIRE_IMAGES();
    const auto print = extractImage("fvc2002_db1_b", "102_1");
    ASSERT_TRUE(print && print->usable());
    const fpkit::SearchTemplate touch(print->features);
    const fpkit::Template best = losingAThird(print->features, 0);
    struct Case {
        int shiftPx;
        bool lifted;
    };
    for (const Case c : {Case{0, true}, Case{3, true}, Case{12, false}}) {
        // Another impression shows the third the best one lost, moved by
        // the shift, and lacks another third.
        fpkit::Template other = print->features;
        other.minutiae.clear();
        for (std::size_t k = 0; k < print->features.minutiae.size(); ++k) {
            fpkit::Minutia m = print->features.minutiae[k];
            if (k % 3 == 2)
                continue;
            // Half one way, half the other: a fit to the pairs cannot
            // take the shift back by moving the whole print.
            if (k % 3 == 0)
                m.x = std::uint16_t(std::max(0, int(m.x) + (k % 2 == 0 ? c.shiftPx : -c.shiftPx)));
            other.minutiae.push_back(m);
        }
        const int alone = std::max(fpkit::verify(touch, fpkit::SearchTemplate(best)),
                                   fpkit::verify(touch, fpkit::SearchTemplate(other)));
        const int together = fpkit::verify(touch, enrolledOf(best, {best, other, other}));
        if (c.lifted)
            EXPECT_GT(together, alone) << c.shiftPx;
        else
            EXPECT_EQ(together, alone) << c.shiftPx;
    }
}

// A search stops early against its floor, and compares the merged template
// again down to the gate where it may: it must still find exactly what a
// comparison scores, for genuine touches and strangers alike.
TEST(FpkitEnrolled, SearchFindsWhatAComparisonScores)
{
    FPKIT_REQUIRE_IMAGES();
    const EnrolledSet &s = enrolledSet();
    for (std::size_t f = 0; f < s.enrolled.size(); ++f)
        for (const fpkit::SearchTemplate &touch : s.touches[f])
            for (std::size_t e = 0; e < s.enrolled.size(); ++e) {
                const int score = fpkit::verify(touch, s.enrolled[e]);
                const fpkit::SearchTemplate *one[] = {&s.enrolled[e]};
                if (score > 0) {
                    const auto hit = fpkit::identifyBest(touch, one, score, 1);
                    EXPECT_TRUE(hit && hit->score == score) << "finger " << f << " against " << e;
                }
                EXPECT_FALSE(fpkit::identify(touch, one, score + 1, 1)) << "finger " << f << " against " << e;
            }
}

TEST(FpkitIdentify, ParallelBlocksAnswerAsTheSequentialFirstHitRule)
{
    FPKIT_REQUIRE_IMAGES();
    // Two sets, repeated, so the list spans many blocks with hits in several.
    std::vector<std::unique_ptr<fpkit::SearchTemplate>> owned;
    for (const char *set : {"fvc2002_db1_b", "fvc2002_db3_b"})
        for (int finger = 101; finger <= 110; ++finger)
            for (int impression = 2; impression <= 8; impression += 3)
                owned.push_back(std::make_unique<fpkit::SearchTemplate>(
                    prepared(set, std::to_string(finger) + "_" + std::to_string(impression))));
    std::vector<const fpkit::SearchTemplate *> list;
    for (int copy = 0; copy < 5; ++copy)
        for (const auto &t : owned)
            list.push_back(t.get());
    list.push_back(nullptr); // a missing template is passed over
    const fpkit::SearchTemplate probe = prepared("fvc2002_db3_b", "107_1");

    std::vector<int> scores;
    for (const auto *t : list)
        scores.push_back(t ? fpkit::verify(probe, *t) : -1);
    // From 50 up the search screens candidates before comparing them in full.
    for (int threshold : {0, 30, 49, 50, 60, kEnrolmentThreshold, 100000}) {
        std::optional<std::size_t> expected;
        for (std::size_t i = 0; i < list.size() && !expected; ++i)
            if (scores[i] >= threshold)
                expected = i;
        for (unsigned threads : {1u, 3u, 8u}) {
            const auto hit = fpkit::identify(probe, list, threshold, threads);
            ASSERT_EQ(hit.has_value(), expected.has_value()) << threshold << " " << threads;
            if (!hit)
                continue;
            EXPECT_EQ(hit->index, *expected) << threshold << " " << threads;
            EXPECT_EQ(hit->score, scores[*expected]);
        }
    }
    EXPECT_FALSE(fpkit::identify(probe, {}, 0, 4));
}

TEST(FpkitIdentify, BestHitIsTheHighestSimilarityOnEveryThreadCount)
{
    FPKIT_REQUIRE_IMAGES();
    // Impressions of the probe's own finger spread among other fingers: the
    // first hit in list order is not the best one.
    std::vector<std::unique_ptr<fpkit::SearchTemplate>> owned;
    for (int finger = 101; finger <= 110; ++finger)
        for (int impression = 2; impression <= 8; impression += 2)
            owned.push_back(std::make_unique<fpkit::SearchTemplate>(
                prepared("fvc2002_db1_b", std::to_string(finger) + "_" + std::to_string(impression))));
    std::vector<const fpkit::SearchTemplate *> list;
    for (int copy = 0; copy < 4; ++copy)
        for (auto it = owned.rbegin(); it != owned.rend(); ++it)
            list.push_back(it->get());
    list.push_back(nullptr);
    const fpkit::SearchTemplate probe = prepared("fvc2002_db1_b", "104_1");

    std::vector<float> similarities;
    for (const auto *t : list)
        similarities.push_back(t ? fpkit::compare(probe, *t).similarity : -1);
    for (int threshold : {30, 50, kEnrolmentThreshold, 100000}) {
        std::optional<std::size_t> expected;
        for (std::size_t i = 0; i < list.size(); ++i)
            if (list[i] && fpkit::verify(probe, *list[i]) >= threshold
                && (!expected || similarities[i] > similarities[*expected]))
                expected = i;
        for (unsigned threads : {1u, 3u, 8u}) {
            const auto hit = fpkit::identifyBest(probe, list, threshold, threads);
            ASSERT_EQ(hit.has_value(), expected.has_value()) << threshold << " " << threads;
            if (!hit)
                continue;
            EXPECT_EQ(hit->index, *expected) << threshold << " " << threads;
            EXPECT_EQ(hit->score, fpkit::verify(probe, *list[*expected]));
            const auto first = fpkit::identify(probe, list, threshold, threads);
            ASSERT_TRUE(first.has_value());
            EXPECT_GE(hit->score, first->score);
        }
    }
    EXPECT_FALSE(fpkit::identifyBest(probe, {}, 0, 4));
}

} // namespace
