#pragma once
// The fingerprint kit as the wrapper sees it: a small interface, so the
// wrapper's own rules (resolution, G-ordered search, thresholds) can be
// tested with a fake kit, and one implementation over lib/fpkit.
//
// Templates travel as opaque byte arrays; byte 1 of a template is its G value.
// Scores are calibrated: score = 12 x (-log10(false-match rate) - 1), so the
// thresholds below keep a fixed meaning whatever the kit's inner working.

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>

namespace kronivo {

// Kit result codes the wrapper tells apart.
inline constexpr int kKitOk = 0;
inline constexpr int kKitNoMatch = -1;         // verify/identify: the comparison ran
inline constexpr int kKitInvalidTemplate = -2; // verify: a blob that is no template
inline constexpr int kKitLowQuality = -103;    // extract: a template may still be produced

// Largest template the kit produces, in bytes.
inline constexpr int kMaxTemplateBytes = 10000;

// The older reader driver reported a resolution the kit had to scale by this
// factor; sites that enrolled under it keep it on (CompatibleMode).
inline constexpr double kCompatibleResolutionFactor = 0.7783;

// Score thresholds of the suite, each set for a false-match rate per
// comparison and equal to fpkit::scoreOfFalseMatchRate of it (the kit's
// tests hold the two together).
//
// Every decision that names a person searches all enrolled fingers: the
// terminal's touch, the desk's search by fingerprint, enrolment's duplicate
// check. At 5e-8 per comparison a search among 20,000 enrolled fingers names
// the wrong person less than once in 1,000 touches.
inline constexpr double kIdentificationFalseMatchRate = 5e-8;
inline constexpr int kTerminalScoreThreshold = 76;
inline constexpr int kSearchScoreThreshold = kTerminalScoreThreshold;
// Enrolment's verification touch and duplicate check, and the desk's test of
// a stored finger, hold a finger to the terminal's own standard: what passes
// there is what the terminal will recognise.
inline constexpr int kEnrolmentScoreThreshold = kTerminalScoreThreshold;
inline constexpr int kFingerTestScoreThreshold = kTerminalScoreThreshold;

// Resolution handed to the kit: dpi x factor to the nearest whole number,
// halves to the even neighbour (500 at 0.7783 becomes 389). A factor of 1
// leaves dpi untouched.
int ScaledResolution(int dpi, double factor);

struct KitTemplateResult {
    int status = kKitOk;
    QByteArray bytes; // may be empty even when status is kKitLowQuality
};

// A template in the kit's form prepared for fast comparison; immutable, so
// it may be shared between holders and threads.
class KitPreparedTemplate {
public:
    virtual ~KitPreparedTemplate() = default;
};

struct KitHit {
    std::size_t index = 0; // position in the candidate list
    int score = 0;
};

class FingerprintKit {
public:
    virtual ~FingerprintKit() = default;

    // Major number in the high 16 bits, minor in the low 16 bits.
    virtual std::uint32_t version() const = 0;
    // Empty on success, else the kit's message.
    virtual QString setBooleanParameter(int id, bool value) = 0;
    virtual void setParameter(int id, int value) = 0;

    virtual KitTemplateResult extract(const std::uint8_t *pixels, int width, int height, int dpi) = 0;
    virtual KitTemplateResult generalize(const std::array<QByteArray, 3> &templates) = 0;
    // 0..255, or -1 when the blob is not a template.
    virtual int gValue(const QByteArray &features) const = 0;
    // kKitOk or kKitNoMatch: *score is valid; anything else: an error.
    virtual int verify(const QByteArray &first, const QByteArray &second, int *score) = 0;

    // Null when the blob is not a template. May run on several threads at once.
    virtual std::shared_ptr<const KitPreparedTemplate> prepare(const QByteArray &features) = 0;
    // The first candidate in list order scoring at least threshold; the
    // kit may compare in parallel but answers as a search one by one would.
    virtual std::optional<KitHit> identify(const KitPreparedTemplate &probe,
                                           std::span<const KitPreparedTemplate *const> candidates, int threshold) = 0;
    // The best-scoring candidate among those scoring at least threshold; of
    // equal ones the first in list order.
    virtual std::optional<KitHit> identifyBest(const KitPreparedTemplate &probe,
                                               std::span<const KitPreparedTemplate *const> candidates, int threshold) = 0;
};

// The kit of lib/fpkit.
std::unique_ptr<FingerprintKit> CreateFingerprintKit();

} // namespace kronivo
