#pragma once
// TVLMVeriFinger: the only door to the fingerprint kit. Extracts a template
// from a grey image, generalizes three templates into one, verifies two
// templates and identifies a probe among enrolled samples.
//
// Resolution: ResolutionFactor scales the resolution handed to Extract. The
// desk programs set it from CompatibleMode (TdmVeriFingerLib); a caller that
// scales the resolution itself (the terminal) keeps it at 1.0, so the factor
// is applied exactly once.

#include "biometrics/matching/fingerprintkit.h"
#include "biometrics/matching/searchcandidates.h"
#include "biometrics/matching/vffeatures.h"
#include "biometrics/stores/biosamplelist.h"
#include "framework/model/vlmexception.h"

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QMutex>

#include <atomic>
#include <functional>
#include <memory>
#include <vector>

// The record the kit's comparisons fill: size (set to 20 before each call),
// score, and twelve bytes the suite does not read.
struct MatchDetails {
    qint32 Size = 20;
    qint32 Score = 0;
    std::uint8_t Reserved[12] = {};
};
static_assert(sizeof(MatchDetails) == 20);

// Progress actions of Identify.
enum TVLMIdentifyProgress : int { ipStarted = 0, ipDone = 4 };

class EVeriFingerError : public EVLMException {
public:
    using EVLMException::EVLMException;
};

class TVLMVeriFinger {
public:
    // Kit parameters the wrapper sets.
    static constexpr int kParameterVersion = 11;
    static constexpr int kParameter220 = 220;
    static constexpr int kParameter220On = 256;
    static constexpr int kSwitchA = 29004; // both switched on, in this order, on kits from 4.2
    static constexpr int kSwitchB = 19001;

    // applyKitSwitches false: the lightweight program's build, which never
    // sets the two switches. Raises EVeriFingerError with the kit's message
    // when a switch is refused.
    explicit TVLMVeriFinger(std::unique_ptr<kronivo::FingerprintKit> kit = kronivo::CreateFingerprintKit(),
                            bool applyKitSwitches = true);
    ~TVLMVeriFinger();
    TVLMVeriFinger(const TVLMVeriFinger &) = delete;
    TVLMVeriFinger &operator=(const TVLMVeriFinger &) = delete;

    kronivo::FingerprintKit &Kit() { return *m_kit; }
    TVLMBioSampleList &Samples() { return m_samples; }

    // Ready := true, parameter 220 on, low quality refused. Answers true.
    bool ApplyDefaultOptions();
    bool Ready() const { return m_ready; }
    bool Parameter220Enabled() const { return m_parameter220Enabled; }
    void SetParameter220Enabled(bool enabled);
    bool AcceptLowQuality() const { return m_acceptLowQuality; }
    void SetAcceptLowQuality(bool accept) { m_acceptLowQuality = accept; }
    double ResolutionFactor() const { return m_resolutionFactor; }
    void SetResolutionFactor(double factor) { m_resolutionFactor = factor; }
    int GetKitVersionMajor() const { return int(m_kit->version() >> 16); }
    int GetKitVersionMinor() const { return int(m_kit->version() & 0xFFFF); }

    // Fills the holder's template (and IsLowQuality) from an 8-bit grey image
    // (row after row, one byte a pixel) taken at `resolution` DPI. On failure
    // the holder's template becomes empty. The G value is left alone.
    bool Extract(const std::uint8_t *pixels, int width, int height, TVLMVFFeatures &holder, int resolution);

    // Exactly three templates into one; any other count, or impressions that
    // disagree, answer false and leave the result holder untouched.
    bool GeneralizeFeatures(const std::vector<const TVLMVFFeatures *> &holders, TVLMVFFeatures &result);
    bool Generalize(const QList<QByteArray> &templates, TVLMVFFeatures &result);

    // Fills details.Score (0 on a kit error); the caller applies its threshold.
    void Verify(const QByteArray &first, const QByteArray &second, MatchDetails &details);

    // The sample found for the probe, its MatchScore set; null when none.
    // Candidates are tried nearest G value first (a tie goes to the higher
    // index), only within `window` of the probe's G value, skipping empty
    // templates; the first scoring at least `threshold` wins, not the best.
    // list null: Samples().
    TVLMBioSample *Identify(const QByteArray &probe, int threshold, int window, TVLMBioSampleList *list = nullptr);
    // The same candidates, but the best-scoring one at or above `threshold`
    // wins (of equal scores the first tried): for the enrolment's duplicate
    // check, which names the most likely owner.
    TVLMBioSample *IdentifyBest(const QByteArray &probe, int threshold, int window, TVLMBioSampleList *list = nullptr);

    // The samples of a list as a search goes through them, with their
    // templates as prepared so far: kept while the list stays as it is, they
    // spare every search the walk over the samples (searchcandidates.h).
    kronivo::SearchCandidates Candidates(TVLMBioSampleList &list);
    // Identify and IdentifyBest among candidates kept from a list.
    TVLMBioSample *Identify(const QByteArray &probe, int threshold, int window, const kronivo::SearchCandidates &candidates);
    TVLMBioSample *IdentifyBest(const QByteArray &probe, int threshold, int window, const kronivo::SearchCandidates &candidates);

    // Prepares for comparison every sample template that is not prepared
    // yet, reusing what was prepared for the same bytes before (a reloaded
    // list costs next to nothing) and spreading the rest over the cores.
    // Identify prepares what is missing itself; calling this after loading
    // keeps the first identification after a reload quick.
    void PrepareSamples(TVLMBioSampleList &list);

    // The same in two steps, so that the long one runs on another thread
    // while the list is in use: PrepareTemplates may run on any thread, at
    // the same time as Identify, and gives up (answering nulls) once
    // *cancel is set; AttachPrepared then hands its answer to the samples,
    // on the thread that owns the list, which must not have changed.
    using PreparedTemplates = std::vector<std::shared_ptr<const kronivo::KitPreparedTemplate>>;
    static QList<QByteArray> TemplatesOf(const TVLMBioSampleList &list);
    PreparedTemplates PrepareTemplates(const QList<QByteArray> &templates, const std::atomic<bool> *cancel = nullptr);
    void AttachPrepared(TVLMBioSampleList &list, const PreparedTemplates &prepared);

    // Identify's progress: ipStarted, then ipDone (position at the maximum).
    std::function<void(TVLMIdentifyProgress)> OnProgress;

private:
    TVLMBioSample *Search(const QByteArray &probe, int threshold, int window, const kronivo::SearchCandidates &candidates,
                          bool best);
    void progress(TVLMIdentifyProgress action);
    // The holder's template prepared by the kit; null when it is no template.
    std::shared_ptr<const kronivo::KitPreparedTemplate> prepared(const TVLMVFFeatures &holder);
    std::shared_ptr<const kronivo::KitPreparedTemplate> reuse(const TVLMVFFeatures &holder);
    void remember(const TVLMVFFeatures &holder, std::shared_ptr<const kronivo::KitPreparedTemplate> prepared);

    std::unique_ptr<kronivo::FingerprintKit> m_kit;
    TVLMBioSampleList m_samples;
    bool m_ready = false;
    bool m_parameter220Enabled = false;
    bool m_acceptLowQuality = false;
    double m_resolutionFactor = 1.0;
    std::shared_ptr<const kronivo::KitPreparedTemplate> known(const QByteArray &bytes);
    void rememberBytes(const QByteArray &bytes, const std::shared_ptr<const kronivo::KitPreparedTemplate> &prepared);

    // Prepared templates by their bytes, alive as long as some holder keeps
    // them; shared with a preparation running on another thread.
    QMutex m_preparedLock;
    QHash<QByteArray, std::weak_ptr<const kronivo::KitPreparedTemplate>> m_preparedByBytes;
    qsizetype m_purgeAt = 1024;
};
