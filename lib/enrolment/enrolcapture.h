#pragma once
// The four touches of one enrolment, without the window: three captures
// the kit generalizes into one template, then a fourth touch that must
// verify against it with at least the minimum score.
//
// 0 idle -> 1 captures 1..3 (a bad image repeats its step) -> generalize
// (failure: back to 1) -> 2 verification touch -> 3 finished, verified or
// not. Start() goes back to 1.
#include "enrolment/fingernames.h"
#include "enrolment/preferredchoice.h"

#include "biometrics/images/graybitmap.h"
#include "biometrics/matching/fingerprintkit.h"
#include "biometrics/stores/biosample.h"

#include <QtGui/QColor>
#include <QtGui/QImage>

#include <array>
#include <functional>
#include <memory>

class TVLMVeriFinger;

class EnrolmentCapture {
public:
    enum State { csIdle = 0, csCapturing = 1, csVerifying = 2, csFinished = 3 };
    static constexpr int kCaptureCount = 3;
    static constexpr int kBoxCount = 4;

    enum class Outcome {
        Ignored,          // no step waits for an image, or a question about the previous one is open
        Rejected,         // unreadable, or low quality not accepted: the step repeats
        Captured,         // captures 1 and 2
        Generalized,      // capture 3; the verification touch is next
        GeneralizeFailed, // the three captures disagree: start again
        Verified,
        VerificationFailed,
    };

    struct Status {
        QString text;
        QColor colour;
    };

    EnrolmentCapture(TVLMVeriFinger &kit, const TVLMEnrolmentTextSource &texts);

    // Settings of this enrolment.
    int MinimumMatchingScore = kronivo::kEnrolmentScoreThreshold;
    TVLMPreferredChoice AllowLowQualitySample = TVLMPreferredChoice::pcAsk;
    bool KeepImages = false;

    void Start();
    void SetState(State state);
    State CaptureState() const { return m_state; }
    int CaptureIndex() const { return m_captureIndex; }
    bool Verified() const { return m_verified; }
    // The box the next image goes to: 0..3, or -1 when none waits.
    int TargetBox() const;
    Status StatusLine() const;

    Outcome ProcessImage(const TVLMGrayBitmap &image);
    // Whether the last processed template was low quality (shown tinted).
    bool LastWasLowQuality() const { return m_lastLowQuality; }

    // After Verified: the generalized template with its G value.
    TVLMBioSample *ResultSample() const { return m_result.get(); }
    const QImage &GetKeptImage(int n) const { return m_kept.at(std::size_t(n)); }
    int GetKeptImageCount() const { return kCaptureCount; }

    // Shows the message of a failed generalization (a message box by default).
    std::function<void(const QString &)> ShowMessage;

private:
    void ClearSamples();

    TVLMVeriFinger &m_kit;
    const TVLMEnrolmentTextSource &m_texts;
    State m_state = csIdle;
    int m_captureIndex = 0;
    bool m_verified = false;
    bool m_processing = false;
    bool m_lastLowQuality = false;
    std::array<std::unique_ptr<TVLMBioSample>, kCaptureCount> m_samples;
    std::array<QImage, kCaptureCount> m_kept;
    std::unique_ptr<TVLMVFFeatures> m_generalized;
    std::unique_ptr<TVLMBioSample> m_result;
};
