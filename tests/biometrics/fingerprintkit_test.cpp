// The wrapper over our own kit on real images (one shared set, enrolled as
// the enrolment program does: three impressions generalized per finger, the
// other five impressions as probes): the suite's thresholds keep their
// meaning, identification never names the wrong finger, and impressions of
// different fingers do not generalize.
#include "biometrics/matching/verifinger.h"
#include "fingerprintimages.h"

#include <gtest/gtest.h>

using namespace kronivo;

namespace {

constexpr const char *kImageSet = "fvc2002_db1_b"; // optical, 500 dpi
constexpr int kFingers = 10;
constexpr int kImpressions = 8;
constexpr int kEnrolledImpressions = 3;
constexpr int kImageDpi = 500;

class RealFingerprints : public ::testing::Test {
protected:
    // Extracts every impression of the ten fingers at 500 dpi, so finger 0's first image is
    // "fvc2002_db1_b/101_1.png" and finger 9's last is "110_8.png". Templates are stored as
    // templates[finger][impression - 1].
    static void SetUpTestSuite()
    {
        veriFinger = new TVLMVeriFinger();
        veriFinger->SetAcceptLowQuality(true);
        // Gives each finger an empty list up front, so templates[f] can be appended to in any
        // order.
        templates.assign(kFingers, {});
        for (int f = 0; f < kFingers; ++f) {
            for (int i = 1; i <= kImpressions; ++i) {
                const TVLMGrayBitmap image = test::LoadFingerprint(
                    QStringLiteral("%1/%2_%3.png").arg(QLatin1String(kImageSet)).arg(101 + f).arg(i));
                if (image.IsEmpty()) {
                    // A single missing image throws away everything loaded so far; the empty list
                    // is the signal that SetUp turns into a skip for every test of the suite.
                    templates.clear();
                    return;
                }
                TVLMVFFeatures holder;
                veriFinger->Extract(image.GetPixels().data(), image.Width(), image.Height(), holder, kImageDpi);
                templates[f].push_back(holder.GetFeatures());
            }
        }
    }
    static void TearDownTestSuite()
    {
        delete veriFinger;
        veriFinger = nullptr;
        templates.clear();
    }
    void SetUp() override
    {
        if (templates.empty())
            GTEST_SKIP() << "fingerprint images not found in " << test::FingerprintFolder().toStdString()
                         << " (set KRONIVO_FINGERPRINTS)";
    }

    // Only indices 0 to 2 are enrolled; the tests use indices 3 to 7 as probes, so a probe is
    // never one of its own enrolment impressions.
    static QList<QByteArray> enrolmentImpressions(int finger)
    {
        return QList<QByteArray>(templates[finger].begin(), templates[finger].begin() + kEnrolledImpressions);
    }
    // Reads only the score that Verify writes into the details; Verify's return value is not
    // checked.
    static int score(const QByteArray &probe, const QByteArray &enrolled)
    {
        MatchDetails details;
        veriFinger->Verify(probe, enrolled, details);
        return details.Score;
    }

    // Created once per suite and shared by all its tests; TearDownTestSuite deletes it.
    static TVLMVeriFinger *veriFinger;
    static std::vector<std::vector<QByteArray>> templates; // [finger][impression]
};

TVLMVeriFinger *RealFingerprints::veriFinger = nullptr;
std::vector<std::vector<QByteArray>> RealFingerprints::templates;

TEST_F(RealFingerprints, ThresholdsSeparateTheSameFingerFromOthers)
{
    int genuine = 0;
    int genuineAccepted = 0;
    int impostorBest = 0;
    for (int f = 0; f < kFingers; ++f) {
        TVLMVFFeatures enrolled;
        ASSERT_TRUE(veriFinger->Generalize(enrolmentImpressions(f), enrolled)) << "finger " << 101 + f;
        // The G value must equal the template's second byte, read as unsigned.
        EXPECT_EQ(enrolled.GValue(), std::uint8_t(enrolled.GetFeatures().at(1)));
        for (int other = 0; other < kFingers; ++other) {
            for (int i = kEnrolledImpressions; i < kImpressions; ++i) {
                const int s = score(templates[other][i], enrolled.GetFeatures());
                if (other == f) {
                    ++genuine;
                    genuineAccepted += s >= kEnrolmentScoreThreshold ? 1 : 0;
                } else {
                    impostorBest = std::max(impostorBest, s);
                }
            }
        }
    }
    // Ten fingers times five probes gives 50 genuine probes, so at least 38 must reach the
    // enrolment threshold (38 * 4 = 152 >= 150, while 37 gives 148).
    EXPECT_GE(genuineAccepted * 4, genuine * 3)
        << genuineAccepted << " of " << genuine << " genuine probes reach the enrolment threshold";
    // The best score of any probe from another finger must stay below even the search threshold.
    EXPECT_LT(impostorBest, kSearchScoreThreshold) << "no other finger reaches even the lowest threshold";
}

TEST_F(RealFingerprints, IdentificationNeverNamesTheWrongFinger)
{
    TVLMBioSampleList samples;
    for (int f = 0; f < kFingers; ++f) {
        TVLMVFFeatures enrolled;
        ASSERT_TRUE(veriFinger->Generalize(enrolmentImpressions(f), enrolled));
        TVLMBioSample *sample = samples.AddNew();
        // Finger indices are stored 1-based, so the hit check below compares against f + 1.
        sample->SetFingerIndex(f + 1);
        sample->SetFromFeatures(enrolled, veriFinger->Kit());
    }
    // The list is searched in ascending G order, as the dataset delivers it.
    TVLMBioSampleList sorted;
    // Selection sort: each round copies the lowest-G sample (the first one on ties, since the
    // comparison is strict) into the new list and deletes it from the old one, until the old list
    // is empty.
    while (samples.GetCount() > 0) {
        int lowest = 0;
        for (int i = 1; i < samples.GetCount(); ++i)
            if (samples.GetItem(i)->GValue() < samples.GetItem(lowest)->GValue())
                lowest = i;
        TVLMBioSample *sample = sorted.AddNew();
        sample->Assign(samples.GetItem(lowest));
        samples.Delete(lowest);
    }
    int probes = 0;
    int found = 0;
    for (int f = 0; f < kFingers; ++f) {
        for (int i = kEnrolledImpressions; i < kImpressions; ++i) {
            ++probes;
            const TVLMBioSample *hit = veriFinger->Identify(templates[f][i], kSearchScoreThreshold, 255, &sorted);
            // A probe may go unfound; only a hit that names a finger is checked.
            if (!hit)
                continue;
            ++found;
            EXPECT_EQ(hit->FingerIndex(), f + 1) << "probe " << 101 + f << "_" << i + 1;
            EXPECT_GE(hit->MatchScore(), kSearchScoreThreshold);
        }
    }
    // At least 45 of the 50 probes must be identified.
    EXPECT_GE(found * 10, probes * 9) << found << " of " << probes << " probes identified";
}

TEST_F(RealFingerprints, ParallelIdentificationAnswersAsTheOneByOneRule)
{
    // Every impression of the set as a candidate (more than one block of the
    // parallel search), rotated per probe so hits fall in different blocks.
    std::unique_ptr<FingerprintKit> kit = CreateFingerprintKit();
    std::vector<std::shared_ptr<const KitPreparedTemplate>> all;
    for (const auto &finger : templates)
        for (const QByteArray &impression : finger)
            if (auto prepared = kit->prepare(impression))
                all.push_back(std::move(prepared));
    // Up to 80 impressions; any that prepare rejects is left out.
    ASSERT_GT(all.size(), 64u);
    const int threshold = 24; // low, so that several candidates qualify
    for (std::size_t p = 0; p < all.size(); p += 7) {
        SCOPED_TRACE(p);
        std::vector<const KitPreparedTemplate *> candidates;
        for (std::size_t i = 0; i < all.size(); ++i)
            candidates.push_back(all[(i + p * 13) % all.size()].get());
        std::optional<KitHit> expected;
        // The reference answer searches one candidate at a time, in list order, and stops at the
        // first hit. The full-list search must return that same index and score, or return nothing
        // when the reference finds nothing.
        for (std::size_t i = 0; i < candidates.size() && !expected; ++i) {
            const KitPreparedTemplate *one[] = {candidates[i]};
            if (const auto hit = kit->identify(*all[p], one, threshold))
                expected = KitHit{i, hit->score};
        }
        const std::optional<KitHit> found = kit->identify(*all[p], candidates, threshold);
        ASSERT_EQ(found.has_value(), expected.has_value());
        if (found) {
            EXPECT_EQ(found->index, expected->index);
            EXPECT_EQ(found->score, expected->score);
        }
    }
}

TEST_F(RealFingerprints, ImpressionsOfDifferentFingersDoNotGeneralize)
{
    // Each triple takes the first three impressions from fingers a, b and c. In {0, 0, 9}, two
    // impressions of finger 101 plus one of finger 110 must still fail.
    const std::vector<std::array<int, 3>> triples = {{0, 1, 2}, {3, 4, 5}, {6, 7, 8}, {0, 0, 9}};
    for (const auto &[a, b, c] : triples) {
        SCOPED_TRACE(testing::Message() << 101 + a << ", " << 101 + b << ", " << 101 + c);
        TVLMVFFeatures result;
        EXPECT_FALSE(veriFinger->Generalize({templates[a][0], templates[b][1], templates[c][2]}, result));
        // A failed generalization must also leave the result empty.
        EXPECT_TRUE(result.IsEmpty());
    }
}

} // namespace
