/*
 * Drives one enrolment as a state machine fed by ProcessImage. Each image goes to TargetBox; three
 * captures are stored and generalized by the kit into one template, and a fourth touch is verified
 * against it. SetState resets the capture index on entering idle or capturing. StatusLine and
 * TargetBox read the same state to tell the window what to show.
 */
#include "enrolment/enrolcapture.h"

#include "biometrics/images/imaginghelpers.h"
#include "biometrics/matching/verifinger.h"
#include "ui/prompts/promptservice.h"

namespace {

using Text = TVLMEnrolmentDefaultTextSource_TH;

// The grey capture as a 24-bit picture.
QImage rawCopy(const TVLMGrayBitmap &image)
{
    return GrayToBitmap(image).convertToFormat(QImage::Format_RGB888);
}

} // namespace

EnrolmentCapture::EnrolmentCapture(TVLMVeriFinger &kit, const TVLMEnrolmentTextSource &texts)
    : m_kit(kit)
    , m_texts(texts)
{
    // Callers may replace this; a null ShowMessage shows nothing.
    ShowMessage = [](const QString &text) { kronivo::showInformation(text); };
}

void EnrolmentCapture::Start()
{
    SetState(csCapturing);
}

void EnrolmentCapture::SetState(State state)
{
    m_state = state;
    if (state == csIdle || state == csCapturing)
        m_captureIndex = 0;
}

int EnrolmentCapture::TargetBox() const
{
    switch (m_state) {
    case csCapturing: return m_captureIndex;
    case csVerifying: return kBoxCount - 1;
    default: return -1;
    }
}

EnrolmentCapture::Status EnrolmentCapture::StatusLine() const
{
    switch (m_state) {
    case csIdle: return {m_texts.GetText(m_verified ? Text::tiDone : Text::tiLowQualityQuestion), Qt::black};
    case csCapturing:
        // The shown count starts at 1: capture index 0 reads as touch 1, and index 2 as touch 3.
        return {m_texts.GetText(Text::tiWaitingForTouch) + QLatin1Char(' ') + QString::number(m_captureIndex + 1), Qt::black};
    case csVerifying: return {m_texts.GetText(Text::tiLastTouch), Qt::black};
    case csFinished:
    default:
        return m_verified ? Status{m_texts.GetText(Text::tiDone), Qt::darkGreen}
                          : Status{m_texts.GetText(Text::tiVerificationFailed), Qt::red};
    }
}

void EnrolmentCapture::ClearSamples()
{
    for (auto &sample : m_samples)
        sample.reset();
}

EnrolmentCapture::Outcome EnrolmentCapture::ProcessImage(const TVLMGrayBitmap &image)
{
    // A touch while the question about the previous one is open waits for
    // nobody: the answer decides that capture alone.
    if (m_processing || TargetBox() < 0)
        return Outcome::Ignored;
    // The guard clears m_processing on every return, so a Rejected or early return cannot leave
    // later images ignored.
    m_processing = true;
    struct Done {
        bool &flag;
        ~Done() { flag = false; }
    } done{m_processing};

    // Only the three capture images are kept; the verification touch is never stored.
    if (KeepImages && m_state == csCapturing && m_captureIndex < kCaptureCount)
        m_kept[std::size_t(m_captureIndex)] = rawCopy(image);

    auto sample = std::make_unique<TVLMBioSample>();
    // Low quality is accepted for this extraction only; the question decides.
    const bool acceptedBefore = m_kit.AcceptLowQuality();
    // The kit's own setting is restored right after, so the forced acceptance reaches no other
    // extraction.
    m_kit.SetAcceptLowQuality(true);
    bool ok = m_kit.Extract(image.GetPixels().data(), image.Width(), image.Height(), sample->GetFeatures(),
                            image.DPI() > 0 ? image.DPI() : 500);
    m_kit.SetAcceptLowQuality(acceptedBefore);
    m_lastLowQuality = ok && sample->GetFeatures().IsLowQuality();
    // A low-quality result passes unless the preferred choice, possibly after asking, comes back
    // No.
    if (m_lastLowQuality
        && ResolvePreferredChoice(AllowLowQualitySample, m_texts.GetText(Text::tiLowQuality)) == TVLMPreferredChoice::pcNo)
        ok = false;
    if (!ok)
        return Outcome::Rejected;

    if (m_state == csCapturing) {
        m_samples[std::size_t(m_captureIndex)] = std::move(sample);
        ++m_captureIndex;
        if (m_captureIndex < kCaptureCount)
            return Outcome::Captured;
        auto generalized = std::make_unique<TVLMVFFeatures>();
        // The third capture has arrived: all three samples are merged, and they are cleared
        // whether or not the merge worked.
        const bool merged = m_kit.GeneralizeFeatures(
            {&m_samples[0]->GetFeatures(), &m_samples[1]->GetFeatures(), &m_samples[2]->GetFeatures()}, *generalized);
        ClearSamples();
        if (!merged) {
            if (ShowMessage)
                ShowMessage(m_texts.GetText(Text::tiRestartTouches));
            SetState(csCapturing);
            return Outcome::GeneralizeFailed;
        }
        m_generalized = std::move(generalized);
        SetState(csVerifying);
        return Outcome::Generalized;
    }

    // The verification touch.
    if (!m_generalized)
        return Outcome::Ignored;
    MatchDetails details;
    m_kit.Verify(m_generalized->GetFeatures(), sample->GetFeatures().GetFeatures(), details);
    // A score below the minimum drops the template and finishes, so another attempt has to begin
    // again with three captures.
    if (details.Score < MinimumMatchingScore) {
        m_verified = false;
        m_generalized.reset();
        SetState(csFinished);
        return Outcome::VerificationFailed;
    }
    m_verified = true;
    if (!m_result)
        m_result = std::make_unique<TVLMBioSample>();
    m_result->GetFeatures().Assign(m_generalized.get());
    m_result->SetGValue(m_generalized->GValue());
    SetState(csFinished);
    return Outcome::Verified;
}
