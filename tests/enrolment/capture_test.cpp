// The four touches of an enrolment as a script of kit answers: unreadable
// and low-quality images (Yes, No, Ask), a failed generalization, and a
// verification score at and below the minimum.
#include "enrolment/enrolcapture.h"

#include "biometrics/matching/verifinger.h"
#include "fakekit.h"
#include "ui/prompts/scriptedprompts.h"

#include <gtest/gtest.h>

namespace {

using namespace kronivo;
using Outcome = EnrolmentCapture::Outcome;
using test::fakeTemplate;

// kKitOk with a template is a readable touch, -3 with no template an unreadable one, and
// kKitLowQuality with a template one that raises the low-quality choice.
const KitTemplateResult kGood{kKitOk, fakeTemplate(5, "good")};
const KitTemplateResult kUnreadable{-3, QByteArray()};
const KitTemplateResult kLowQuality{kKitLowQuality, fakeTemplate(6, "weak")};
// Each script sets the score the fake kit gives this probe, which decides whether verification
// reaches the minimum.
const QByteArray kProbe = fakeTemplate(9, "probe");
const KitTemplateResult kVerification{kKitOk, kProbe};

// Only the pixel at (3, 4) takes the shade; the kept-images test reads it back to tell its
// captures apart.
TVLMGrayBitmap touchImage(int shade)
{
    TVLMGrayBitmap image(20, 30);
    image.SetPixel(3, 4, std::uint8_t(shade));
    image.SetDPI(500);
    return image;
}

// In the scripts, state 1 holds while capturing, 2 after generalization and 3 after verification;
// the index counts accepted captures.
struct Touch {
    KitTemplateResult extraction;
    Outcome expected;
    int stateAfter;
    int indexAfter;
};

// questionsAsked and verified are checked after the last touch; scripts that end before
// verification expect verified false.
struct Script {
    const char *name;
    TVLMPreferredChoice lowQuality;
    std::vector<PromptButton> answers; // to the low-quality question
    int generalizeStatus;
    int verificationScore;
    std::vector<Touch> touches;
    int questionsAsked;
    bool verified;
};

class Capture : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A raw pointer to the fake kit is kept after ownership passes to the VeriFinger object,
        // so tests can queue its answers; it is valid while veriFinger lives.
        auto fake = std::make_unique<test::FakeKit>();
        kit = fake.get();
        veriFinger = std::make_unique<TVLMVeriFinger>(std::move(fake));
    }
    test::FakeKit *kit = nullptr;
    std::unique_ptr<TVLMVeriFinger> veriFinger;
    TVLMEnrolmentDefaultTextSource_TH texts;
    ScopedScriptedPrompts prompts;
};

TEST_F(Capture, ScriptsOfKitAnswers)
{
    // A probe scored at exactly 100 verifies and one scored at 99 fails, so reaching the minimum
    // is enough.
    const int minimum = 100;
    // Traced, the unreadable script gives indexes 1, 1, 2, 3: a rejected touch repeats its step,
    // in capture and in verification alike.
    const Script scripts[] = {
        {"three good captures and a verification at the minimum",
         TVLMPreferredChoice::pcAsk,
         {},
         kKitOk,
         minimum,
         {{kGood, Outcome::Captured, 1, 1},
          {kGood, Outcome::Captured, 1, 2},
          {kGood, Outcome::Generalized, 2, 3},
          {kVerification, Outcome::Verified, 3, 3}},
         0,
         true},
        {"a verification one below the minimum fails",
         TVLMPreferredChoice::pcAsk,
         {},
         kKitOk,
         minimum - 1,
         {{kGood, Outcome::Captured, 1, 1},
          {kGood, Outcome::Captured, 1, 2},
          {kGood, Outcome::Generalized, 2, 3},
          {kVerification, Outcome::VerificationFailed, 3, 3}},
         0,
         false},
        {"an unreadable image repeats its step",
         TVLMPreferredChoice::pcAsk,
         {},
         kKitOk,
         minimum,
         {{kGood, Outcome::Captured, 1, 1},
          {kUnreadable, Outcome::Rejected, 1, 1},
          {kGood, Outcome::Captured, 1, 2},
          {kGood, Outcome::Generalized, 2, 3},
          {kUnreadable, Outcome::Rejected, 2, 3},
          {kVerification, Outcome::Verified, 3, 3}},
         0,
         true},
        {"low quality refused without a question",
         TVLMPreferredChoice::pcNo,
         {},
         kKitOk,
         minimum,
         {{kLowQuality, Outcome::Rejected, 1, 0}, {kGood, Outcome::Captured, 1, 1}},
         0,
         false},
        {"low quality accepted silently",
         TVLMPreferredChoice::pcYes,
         {},
         kKitOk,
         minimum,
         {{kLowQuality, Outcome::Captured, 1, 1}},
         0,
         false},
        {"low quality asked: No, then Yes",
         TVLMPreferredChoice::pcAsk,
         {PromptNo, PromptYes},
         kKitOk,
         minimum,
         {{kLowQuality, Outcome::Rejected, 1, 0}, {kLowQuality, Outcome::Captured, 1, 1}},
         2,
         false},
        {"a failed generalization starts again",
         TVLMPreferredChoice::pcAsk,
         {},
         -3,
         minimum,
         {{kGood, Outcome::Captured, 1, 1},
          {kGood, Outcome::Captured, 1, 2},
          {kGood, Outcome::GeneralizeFailed, 1, 0},
          {kGood, Outcome::Captured, 1, 1}},
         0,
         false},
    };
    for (const Script &script : scripts) {
        SCOPED_TRACE(script.name);
        // All scripts share one prompt service, so answers left over from the previous script are
        // cleared first.
        prompts->clear();
        for (PromptButton answer : script.answers)
            prompts->queueAnswer(answer);
        // A verified result must carry this generalized template, with GValue 42; a failed status
        // yields none.
        kit->generalization = {script.generalizeStatus, script.generalizeStatus == kKitOk ? fakeTemplate(42, "g") : QByteArray()};
        kit->scores[kProbe] = script.verificationScore;
        // A fresh capture per script; the kit and the VeriFinger object are shared across scripts.
        EnrolmentCapture capture(*veriFinger, texts);
        capture.MinimumMatchingScore = minimum;
        capture.AllowLowQualitySample = script.lowQuality;
        QStringList messages;
        capture.ShowMessage = [&](const QString &text) { messages << text; };
        // Before Start nothing is awaited, and no extraction is queued for this touch.
        EXPECT_EQ(capture.ProcessImage(touchImage(0)), Outcome::Ignored) << "nothing waits before the start";
        capture.Start();
        for (const Touch &touch : script.touches) {
            // Queued just before its touch, so the kit answers in script order.
            kit->extractions.push_back(touch.extraction);
            EXPECT_EQ(capture.ProcessImage(touchImage(0)), touch.expected);
            EXPECT_EQ(capture.CaptureState(), touch.stateAfter);
            EXPECT_EQ(capture.CaptureIndex(), touch.indexAfter);
            // Accepting low quality lasts only for the touch that needed it.
            EXPECT_FALSE(veriFinger->AcceptLowQuality()) << "accepting low quality ends with the capture";
        }
        EXPECT_EQ(prompts->asked().size(), script.questionsAsked);
        EXPECT_EQ(capture.Verified(), script.verified);
        if (script.verified) {
            ASSERT_NE(capture.ResultSample(), nullptr);
            EXPECT_EQ(capture.ResultSample()->GetFeatures().GetFeatures(), fakeTemplate(42, "g"));
            EXPECT_EQ(capture.ResultSample()->GValue(), 42);
            EXPECT_EQ(capture.StatusLine().text, texts.GetText(7));
        }
        if (script.generalizeStatus != kKitOk) {
            EXPECT_EQ(messages, QStringList{texts.GetText(4)});
        }
        // State 3 without verification means the score fell short: text 5, shown in red.
        if (capture.CaptureState() == 3 && !script.verified) {
            EXPECT_EQ(capture.StatusLine().text, texts.GetText(5));
            EXPECT_EQ(capture.StatusLine().colour, QColor(Qt::red));
        }
    }
}

// Answers the low-quality question only after another touch arrived.
class TouchWhileAsking : public IPromptService {
public:
    // duringQuestion runs while the capture waits for the low-quality answer, standing for a touch
    // in that time; the answer is always Yes.
    std::function<void()> duringQuestion;
    int questions = 0;
    PromptButton ask(const PromptRequest &) override
    {
        ++questions;
        if (duringQuestion)
            duringQuestion();
        return PromptYes;
    }
    int choose(const ChoiceRequest &) override { return -1; }
};

TEST_F(Capture, ASecondTouchWhileTheQuestionIsOpenIsIgnored)
{
    auto service = std::make_unique<TouchWhileAsking>();
    TouchWhileAsking *asking = service.get();
    auto previous = setPromptService(std::move(service));
    EnrolmentCapture capture(*veriFinger, texts);
    capture.Start();
    // Starts as Captured so the check fails unless the nested touch really ran and was Ignored.
    Outcome during = Outcome::Captured;
    asking->duringQuestion = [&] {
        kit->extractions.push_back(kGood);
        during = capture.ProcessImage(touchImage(0));
    };
    // The outer touch takes this extraction; the good one is queued only inside the question, for
    // the nested touch.
    kit->extractions.push_back(kLowQuality);
    EXPECT_EQ(capture.ProcessImage(touchImage(0)), Outcome::Captured);
    EXPECT_EQ(during, Outcome::Ignored);
    EXPECT_EQ(capture.CaptureIndex(), 1) << "only the first touch counts";
    EXPECT_EQ(asking->questions, 1);
    setPromptService(std::move(previous));
}

// Low quality is accepted without a question, so all three touches are kept, the second of them
// low quality.
TEST_F(Capture, KeptImagesAreTheRawCaptures)
{
    EnrolmentCapture capture(*veriFinger, texts);
    capture.KeepImages = true;
    capture.AllowLowQualitySample = TVLMPreferredChoice::pcYes;
    capture.Start();
    const int shades[] = {10, 70, 130};
    kit->extractions = {kGood, kLowQuality, kGood};
    for (int shade : shades)
        capture.ProcessImage(touchImage(shade));
    ASSERT_EQ(capture.GetKeptImageCount(), 3);
    for (int n = 0; n < 3; ++n) {
        const QImage &kept = capture.GetKeptImage(n);
        EXPECT_EQ(kept.size(), QSize(20, 30));
        EXPECT_EQ(kept.format(), QImage::Format_RGB888);
        // Kept images are RGB888 copies of the grey touch: pixel (3, 4) reads its shade and the
        // unset corner reads 255.
        EXPECT_EQ(qGray(kept.pixel(3, 4)), shades[n]) << "the grey capture, not the tinted display";
        EXPECT_EQ(qGray(kept.pixel(0, 0)), 255);
    }
}

} // namespace
