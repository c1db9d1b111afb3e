// The kit wrapper's own rules, driven through a fake kit whose templates are
// "T<G><name>" and whose scores come from a table: the order identification
// tries candidates in, its window and threshold, extraction's low-quality and
// resolution rules, generalization's count rule, verification's error score,
// and the start-up switches.
#include "biometrics/matching/verifinger.h"
#include "biometrics/matching/verifingerlib.h"

#include "fakekit.h"

#include "fpkit/calibration.h"

#include <gtest/gtest.h>

using namespace kronivo;
using kronivo::test::FakeKit;
using kronivo::test::fakeTemplate;

namespace {

// Holds a raw pointer to the fake so tests can script and inspect it after ownership moves into
// veriFinger. kit must stay declared before veriFinger: members initialise in declaration order,
// and fake.get() has to run before std::move(fake) empties the pointer, or kit would be null.
struct Wrapper {
    explicit Wrapper(std::unique_ptr<FakeKit> fake = std::make_unique<FakeKit>(), bool switches = true)
        : kit(fake.get())
        , veriFinger(std::move(fake), switches)
    {}
    FakeKit *kit;
    TVLMVeriFinger veriFinger;
};

// Samples whose templates are named "s<index>", with the given G values; the
// samples at emptyAt have no template.
void fillSamples(TVLMBioSampleList &list, const std::vector<int> &gValues, const std::vector<int> &emptyAt = {})
{
    for (std::size_t i = 0; i < gValues.size(); ++i) {
        TVLMBioSample *sample = list.AddNew();
        sample->SetGValue(gValues[i]);
        // An index listed in emptyAt gets an empty QByteArray as its features, so that sample has
        // no template for the search to try.
        const bool empty = std::find(emptyAt.begin(), emptyAt.end(), int(i)) != emptyAt.end();
        // Names run "s0", "s1", ..., so each template is unique and triedIndices can read the
        // index back out of it.
        const QByteArray name = "s" + QByteArray::number(qulonglong(i));
        sample->GetFeatures().SetFeatures(empty ? QByteArray() : fakeTemplate(gValues[i], name.constData()));
    }
}

// Lists, in the order the fake tried them, the sample index from each template by skipping the
// three bytes in front of the index digits and parsing the rest as a number.
std::vector<int> triedIndices(const FakeKit &kit)
{
    std::vector<int> indices;
    for (const QByteArray &bytes : kit.tried)
        indices.push_back(bytes.mid(3).toInt());
    return indices;
}

// Worked case: G values {10,20,20,30} and probe 20. The equal G values at indices 1 and 2 go
// first, later index first, giving 2, 1. Then 30 and 10 tie at distance 10 and the upper one goes
// first, giving 3, 0. A window of 9 drops both, and a window of 10 keeps them.
TEST(VeriFingerIdentify, TriesNearestGFirstWithinTheWindowAndStopsAtTheFirstHit)
{
    struct Case {
        const char *name;
        std::vector<int> gValues;
        std::vector<int> emptyAt;
        int probeG;
        int window;
        std::map<int, int> scores; // sample index -> score
        int threshold;
        std::vector<int> expectedTried;
        int expectedFound; // -1: none
    };
    // In "one below the threshold", index 2 scores 49 and is passed over. Index 0 scores exactly
    // 50 and is found, but only after 1 and 3 were tried. In "a lower cursor", {18,23} against
    // probe 20 gives distances 2 and 3, so index 0 goes first.
    const Case cases[] = {
        {"equal G: the later first; a distance tie goes up", {10, 20, 20, 30}, {}, 20, 255, {}, 50, {2, 1, 3, 0}, -1},
        {"window 0: only the equal G values", {10, 20, 20, 30}, {}, 20, 0, {}, 50, {2, 1}, -1},
        {"window just below the next distance", {10, 20, 20, 30}, {}, 20, 9, {}, 50, {2, 1}, -1},
        {"window equal to a distance includes it", {10, 20, 20, 30}, {}, 20, 10, {}, 50, {2, 1, 3, 0}, -1},
        {"probe below every G", {10, 20, 20, 30}, {}, 5, 255, {}, 50, {0, 1, 2, 3}, -1},
        {"probe above every G", {10, 20, 20, 30}, {}, 35, 255, {}, 50, {3, 2, 1, 0}, -1},
        {"a score equal to the threshold is accepted", {10, 20, 20, 30}, {}, 20, 255, {{3, 50}}, 50, {2, 1, 3}, 3},
        {"the first hit wins, not the best", {10, 20, 20, 30}, {}, 20, 255, {{1, 60}, {0, 200}}, 50, {2, 1}, 1},
        {"one below the threshold is passed over", {10, 20, 20, 30}, {}, 20, 255, {{2, 49}, {0, 50}}, 50, {2, 1, 3, 0}, 0},
        {"an empty template is passed over", {10, 20, 20, 30}, {2}, 20, 255, {{0, 80}}, 50, {1, 3, 0}, 0},
        {"a lower cursor strictly nearer goes first", {18, 23}, {}, 20, 255, {}, 50, {0, 1}, -1},
    };
    // Searched in the list itself, and in its candidates kept from before the search.
    for (const bool kept : {false, true})
        for (const Case &c : cases) {
            SCOPED_TRACE(std::string(c.name) + (kept ? " (kept candidates)" : ""));
            // A fresh wrapper for each case keeps the fake's tried list and scores from leaking
            // between cases.
            Wrapper w;
            TVLMBioSampleList list;
            fillSamples(list, c.gValues, c.emptyAt);
            // Scores are keyed by template bytes, so the fake scores a sample by its template and
            // not by its position.
            for (const auto &[index, score] : c.scores)
                w.kit->scores[list.GetItem(index)->GetFeatures().GetFeatures()] = score;
            const QByteArray probe = fakeTemplate(c.probeG, "probe");
            // Candidates(list) is built from the same list, so the tried order and the returned
            // pointer must match the direct search exactly.
            TVLMBioSample *found = kept ? w.veriFinger.Identify(probe, c.threshold, c.window, w.veriFinger.Candidates(list))
                                        : w.veriFinger.Identify(probe, c.threshold, c.window, &list);
            EXPECT_EQ(triedIndices(*w.kit), c.expectedTried);
            if (c.expectedFound < 0) {
                EXPECT_EQ(found, nullptr);
            } else {
                // ASSERT stops the case before MatchScore is called on a null or wrong pointer.
                ASSERT_EQ(found, list.GetItem(c.expectedFound));
                // The found sample carries the score the fake gave it, which shows the match score
                // is stored on the hit.
                EXPECT_EQ(found->MatchScore(), c.scores.at(c.expectedFound));
            }
        }
}

TEST(VeriFingerIdentify, EmptyListCallsNoKitAndOnlyReportsTheStart)
{
    Wrapper w;
    std::vector<TVLMIdentifyProgress> progress;
    // Records every progress action in order, so the test can check both which reports are made
    // and which are left out.
    w.veriFinger.OnProgress = [&](TVLMIdentifyProgress action) { progress.push_back(action); };
    TVLMBioSampleList empty;
    EXPECT_EQ(w.veriFinger.Identify(fakeTemplate(20, "probe"), 50, 255, &empty), nullptr);
    EXPECT_EQ(w.kit->identifyCalls, 0);
    // With nothing to search, only the start is reported. ipDone is not sent.
    EXPECT_EQ(progress, std::vector<TVLMIdentifyProgress>{ipStarted});

    // Without a list the wrapper's own samples are searched, start to done.
    progress.clear();
    fillSamples(w.veriFinger.Samples(), {20});
    w.kit->scores[w.veriFinger.Samples().GetItem(0)->GetFeatures().GetFeatures()] = 120;
    // The score of 120 equals the threshold of 120, so the single own sample is accepted.
    EXPECT_EQ(w.veriFinger.Identify(fakeTemplate(20, "probe"), 120, 255), w.veriFinger.Samples().GetItem(0));
    EXPECT_EQ(progress, (std::vector<TVLMIdentifyProgress>{ipStarted, ipDone}));
}

TEST(VeriFingerIdentify, AProbeThatIsNoTemplateFindsNobody)
{
    Wrapper w;
    TVLMBioSampleList list;
    fillSamples(list, {0, 20});
    w.kit->scores[list.GetItem(0)->GetFeatures().GetFeatures()] = 200;
    // Sample 0 would score 200, yet neither a malformed probe nor an empty one reaches any sample.
    EXPECT_EQ(w.veriFinger.Identify(QByteArray("garbage"), 50, 255, &list), nullptr);
    EXPECT_EQ(w.veriFinger.Identify(QByteArray(), 50, 255, &list), nullptr);
    EXPECT_TRUE(w.kit->tried.empty());
}

TEST(VeriFingerIdentify, TemplatesArePreparedOnceAndReusedAfterAReload)
{
    Wrapper w;
    TVLMBioSampleList loaded;
    fillSamples(loaded, std::vector<int>(40, 20));
    w.veriFinger.PrepareSamples(loaded);
    // Each of the 40 templates is prepared once.
    EXPECT_EQ(w.kit->prepareCalls, 40);

    // A reload brings the same templates in new holders: nothing is prepared again.
    TVLMBioSampleList reloaded;
    // The first 40 of these 41 samples carry the same bytes as before (G 20, names s0 to s39), so
    // only s40 is new and the count goes from 40 to 41.
    fillSamples(reloaded, std::vector<int>(41, 20));
    w.veriFinger.PrepareSamples(reloaded);
    EXPECT_EQ(w.kit->prepareCalls, 41);

    // Identification prepares only its probe, and still tries every sample.
    EXPECT_EQ(w.veriFinger.Identify(fakeTemplate(20, "probe"), 50, 255, &reloaded), nullptr);
    // Only the probe is prepared, taking the count from 41 to 42.
    EXPECT_EQ(w.kit->prepareCalls, 42);
    // Every G equals the probe's 20, so all 41 samples fall in the window and none scores a hit.
    EXPECT_EQ(w.kit->tried.size(), 41u);
    // So do candidates kept from the list.
    EXPECT_EQ(w.veriFinger.Identify(fakeTemplate(20, "probe"), 50, 255, w.veriFinger.Candidates(reloaded)), nullptr);
    EXPECT_EQ(w.kit->prepareCalls, 43);
    // tried accumulates across searches: 41 + 41 = 82.
    EXPECT_EQ(w.kit->tried.size(), 82u);

    // A changed template is prepared anew.
    reloaded.GetItem(0)->GetFeatures().SetFeatures(fakeTemplate(20, "changed"));
    w.veriFinger.PrepareSamples(reloaded);
    // New bytes in a reused holder cost one more preparation, taking the count from 43 to 44.
    EXPECT_EQ(w.kit->prepareCalls, 44);
}

TEST(SuiteThresholds, EachIsTheScoreOfTheRateItIsSetFor)
{
    // The terminal threshold is the score the calibration gives for the identification false-match
    // rate.
    EXPECT_EQ(kronivo::kTerminalScoreThreshold, fpkit::scoreOfFalseMatchRate(kronivo::kIdentificationFalseMatchRate));
    // Under one false identification in 1,000 touches among 20,000 enrolled fingers.
    EXPECT_LT(fpkit::falseMatchRateOf(kronivo::kTerminalScoreThreshold) * 20000, 1e-3);
    // The search, enrolment and finger-test thresholds all equal the terminal one.
    for (const int threshold :
         {kronivo::kSearchScoreThreshold, kronivo::kEnrolmentScoreThreshold, kronivo::kFingerTestScoreThreshold})
        EXPECT_EQ(threshold, kronivo::kTerminalScoreThreshold);
}

TEST(VeriFingerIdentify, BestHitNamesTheHighestScoreWithinTheWindow)
{
    Wrapper w;
    TVLMBioSampleList list;
    // Window 100 around probe G 20 reaches G 120, so index 4 (G 200, 180 away) is never tried
    // despite its score of 300.
    fillSamples(list, {10, 20, 30, 40, 200});
    w.kit->scores[list.GetItem(1)->GetFeatures().GetFeatures()] = 60;  // first hit near the probe
    w.kit->scores[list.GetItem(3)->GetFeatures().GetFeatures()] = 140; // the best within the window
    w.kit->scores[list.GetItem(4)->GetFeatures().GetFeatures()] = 300; // outside the window
    TVLMBioSample *first = w.veriFinger.Identify(fakeTemplate(20, "probe"), 50, 100, &list);
    // Identify stops at the nearest hit: index 1 at distance 0 scores 60, which is at least 50.
    EXPECT_EQ(first, list.GetItem(1));
    TVLMBioSample *best = w.veriFinger.IdentifyBest(fakeTemplate(20, "probe"), 50, 100, &list);
    ASSERT_EQ(best, list.GetItem(3));
    EXPECT_EQ(best->MatchScore(), 140);
    // Threshold 141 is above the best in-window score of 140. The 300 outside the window does not
    // count, so nothing is found.
    EXPECT_EQ(w.veriFinger.IdentifyBest(fakeTemplate(20, "probe"), 141, 100, &list), nullptr);
    // The same among candidates kept from the list, search after search.
    const kronivo::SearchCandidates candidates = w.veriFinger.Candidates(list);
    // A second search over the same candidates gives the same result, so searching does not use
    // them up.
    for (int search = 0; search < 2; ++search)
        EXPECT_EQ(w.veriFinger.IdentifyBest(fakeTemplate(20, "probe"), 50, 100, candidates), list.GetItem(3));
    EXPECT_EQ(w.veriFinger.IdentifyBest(fakeTemplate(20, "probe"), 141, 100, candidates), nullptr);
}

TEST(VeriFingerExtract, LowQualityAndFailuresDecideTheHolder)
{
    struct Case {
        const char *name;
        int status;
        QByteArray bytes;
        bool acceptLowQuality;
        bool expectedOk;
        bool expectedLowQuality;
    };
    const QByteArray t = fakeTemplate(9, "t");
    // A low-quality status passes only when low quality is accepted and a template came back. A
    // negative status fails, and so does a template longer than kMaxTemplateBytes even with
    // kKitOk.
    const Case cases[] = {
        {"good image", kKitOk, t, false, true, false},
        {"low quality refused", kKitLowQuality, t, false, false, false},
        {"low quality accepted", kKitLowQuality, t, true, true, true},
        {"low quality without a template", kKitLowQuality, QByteArray(), true, false, false},
        {"failure", -3, QByteArray(), true, false, false},
        {"oversized template", kKitOk, QByteArray(kMaxTemplateBytes + 1, 'x'), false, false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Wrapper w;
        w.kit->extraction = {c.status, c.bytes};
        w.veriFinger.SetAcceptLowQuality(c.acceptLowQuality);
        TVLMVFFeatures holder;
        // The holder starts with an old template and G 77. This shows that a failure empties the
        // features instead of keeping the old ones, and that G is never touched.
        holder.SetFeatures(fakeTemplate(1, "old"));
        holder.SetGValue(77);
        // A 1x1 image is enough, because the outcome comes from the scripted extraction.
        const std::uint8_t pixel = 0;
        EXPECT_EQ(w.veriFinger.Extract(&pixel, 1, 1, holder, 500), c.expectedOk);
        EXPECT_EQ(holder.GetFeatures(), c.expectedOk ? c.bytes : QByteArray());
        EXPECT_EQ(holder.IsLowQuality(), c.expectedLowQuality);
        EXPECT_EQ(holder.GValue(), 77) << "extraction leaves the G value alone";
    }
}

TEST(VeriFingerExtract, ResolutionIsScaledOnceToTheNearestEvenHalf)
{
    struct Case {
        double factor;
        int dpi;
        int expected;
    };
    const Case cases[] = {
        {1.0, 500, 500}, {kCompatibleResolutionFactor, 500, 389}, {kCompatibleResolutionFactor, 569, 443}, {0.5, 389, 194},
        {0.5, 391, 196}, // halves go to the even neighbour
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.factor << " x " << c.dpi);
        Wrapper w;
        w.veriFinger.SetResolutionFactor(c.factor);
        TVLMVFFeatures holder;
        const std::uint8_t pixel = 0;
        w.veriFinger.Extract(&pixel, 1, 1, holder, c.dpi);
        EXPECT_EQ(w.kit->lastDpi, c.expected);
    }

    // The module sets the factor from CompatibleMode; the terminal's own
    // scaling with the module created without it reaches the kit unchanged.
    for (const bool compatible : {false, true}) {
        auto fake = std::make_unique<FakeKit>();
        FakeKit *kit = fake.get();
        TdmVeriFingerLib lib(std::move(fake), compatible);
        TVLMVFFeatures holder;
        const std::uint8_t pixel = 0;
        lib.VeriFinger().Extract(&pixel, 1, 1, holder, 500);
        // With CompatibleMode the kit sees 389 at 500 dpi, the same value as the factor applied
        // once above, so the factor is not applied twice.
        EXPECT_EQ(kit->lastDpi, compatible ? 389 : 500);
    }
}

TEST(VeriFingerGeneralize, NeedsExactlyThreeAgreeingTemplates)
{
    struct Case {
        const char *name;
        int count;
        int status;
        bool expectedOk;
        int expectedKitCalls;
    };
    // Two or four templates are refused before the kit is called. With three, the kit is called
    // once, and any negative status fails.
    const Case cases[] = {
        {"two", 2, kKitOk, false, 0},
        {"four", 4, kKitOk, false, 0},
        {"three that agree", 3, kKitOk, true, 1},
        {"three of different fingers", 3, -1000, false, 1},
        {"three the kit cannot read", 3, -1, false, 1},
        {"three with too few minutiae", 3, -5, false, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Wrapper w;
        w.kit->generalization.status = c.status;
        QList<QByteArray> templates;
        for (int i = 0; i < c.count; ++i)
            templates.append(fakeTemplate(i, "i"));
        TVLMVFFeatures result;
        result.SetFeatures(fakeTemplate(3, "before"));
        result.SetGValue(3);
        EXPECT_EQ(w.veriFinger.Generalize(templates, result), c.expectedOk);
        EXPECT_EQ(w.kit->generalizeCalls, c.expectedKitCalls);
        // On success the result takes the fake's generalized template and its G of 42. On failure
        // it keeps its earlier template and G of 3.
        EXPECT_EQ(result.GetFeatures(), c.expectedOk ? fakeTemplate(42, "g") : fakeTemplate(3, "before"));
        EXPECT_EQ(result.GValue(), c.expectedOk ? 42 : 3);
    }

    // Holders go the same way.
    Wrapper w;
    TVLMVFFeatures a, b, c, result;
    // Three empty holders are enough to reach the kit. Two are refused without a call, so the
    // total stays at 1.
    EXPECT_TRUE(w.veriFinger.GeneralizeFeatures({&a, &b, &c}, result));
    EXPECT_FALSE(w.veriFinger.GeneralizeFeatures({&a, &b}, result));
    EXPECT_EQ(w.kit->generalizeCalls, 1);
}

TEST(VeriFingerVerify, AKitErrorScoresZero)
{
    struct Case {
        int status;
        int expectedScore;
    };
    // kKitOk and kKitNoMatch both keep the fake's score of 130. kKitInvalidTemplate and any other
    // error give 0.
    for (const Case &c : {Case{kKitOk, 130}, Case{kKitNoMatch, 130}, Case{kKitInvalidTemplate, 0}, Case{-7, 0}}) {
        SCOPED_TRACE(c.status);
        Wrapper w;
        const QByteArray b = fakeTemplate(1, "b");
        w.kit->scores[b] = 130;
        w.kit->verifyStatus = c.status;
        MatchDetails details;
        // Size starts at 0 so the check below shows Verify sets it to 20.
        details.Size = 0;
        w.veriFinger.Verify(fakeTemplate(1, "a"), b, details);
        EXPECT_EQ(details.Size, 20);
        EXPECT_EQ(details.Score, c.expectedScore);
    }
}

TEST(VeriFingerStartUp, SwitchesDependOnTheKitVersionAndRefusalsRaise)
{
    struct Case {
        const char *name;
        std::uint32_t version;
        bool switches;
        std::vector<int> expected;
    };
    // Versions are packed as major << 16 | minor. From 4.2 on, parameters 29004 and 19001 are
    // switched on, unless the switches argument is false.
    const Case cases[] = {
        {"4.1", 4u << 16 | 1u, true, {}},
        {"4.2", 4u << 16 | 2u, true, {29004, 19001}},
        {"5.0", 5u << 16, true, {29004, 19001}},
        {"4.2 in the lightweight build", 4u << 16 | 2u, false, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        auto fake = std::make_unique<FakeKit>();
        fake->kitVersion = c.version;
        Wrapper w(std::move(fake), c.switches);
        EXPECT_EQ(w.kit->booleanParameters, c.expected);
        // The major version is the upper 16 bits and the minor version is the lower 16.
        EXPECT_EQ(w.veriFinger.GetKitVersionMajor(), int(c.version >> 16));
        EXPECT_EQ(w.veriFinger.GetKitVersionMinor(), int(c.version & 0xFFFF));
        // Default options: ready, parameter 220 on (256), low quality refused.
        EXPECT_TRUE(w.veriFinger.Ready());
        EXPECT_FALSE(w.veriFinger.AcceptLowQuality());
        // The only numeric parameter set at start is 220 with value 256. Disabling it writes 0.
        EXPECT_EQ(w.kit->parameters, (std::vector<std::pair<int, int>>{{220, 256}}));
        w.veriFinger.SetParameter220Enabled(false);
        EXPECT_EQ(w.kit->parameters.back(), (std::pair<int, int>{220, 0}));
    }

    auto refusing = std::make_unique<FakeKit>();
    // Version 4.2 makes start-up set the switches as in the cases above. The refusal must surface
    // from the constructor as EVeriFingerError carrying the fake's message.
    refusing->kitVersion = 4u << 16 | 2u;
    refusing->refusal = QStringLiteral("parameter refused");
    try {
        TVLMVeriFinger veriFinger(std::move(refusing));
        FAIL() << "a refused switch must raise";
    } catch (const EVeriFingerError &e) {
        EXPECT_EQ(e.message(), QStringLiteral("parameter refused"));
    }
}

} // namespace
