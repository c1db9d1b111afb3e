/*
 * Adapts lib/fpkit to the FingerprintKit interface. Template bytes cross as QByteArray, are viewed
 * as spans or copied into vectors for fpkit, and fpkit's results come back as int status codes
 * with copied bytes. prepare wraps an fpkit SearchTemplate in FpkitPreparedTemplate, and identify
 * and identifyBest cast what they get back to that type, so they accept only templates this kit
 * prepared. The parameter setters do nothing.
 */
#include "biometrics/matching/fingerprintkit.h"

#include "fpkit/extractor.h"
#include "fpkit/generalizer.h"
#include "fpkit/matcher.h"
#include "fpkit/template.h"

#include <cmath>
#include <vector>

namespace kronivo {

// An exact factor of 1 skips the multiply and rounding and returns dpi as given.
int ScaledResolution(int dpi, double factor)
{
    if (factor == 1.0)
        return dpi;
    // Halves go to the even neighbour: 5 at 0.5 gives 2.5, which becomes 2, and 7 at 0.5 gives
    // 3.5, which becomes 4.
    return int(std::nearbyint(double(dpi) * factor)); // the default rounding mode: halves to even
}

namespace {

// A view over the array's own bytes, not a copy: it is valid only while the array lives unchanged.
std::span<const std::uint8_t> asSpan(const QByteArray &bytes)
{
    return {reinterpret_cast<const std::uint8_t *>(bytes.constData()), std::size_t(bytes.size())};
}

QByteArray toByteArray(const std::vector<std::uint8_t> &bytes)
{
    return QByteArray(reinterpret_cast<const char *>(bytes.data()), qsizetype(bytes.size()));
}

KitTemplateResult fromKit(const fpkit::TemplateResult &result)
{
    return {int(result.status), toByteArray(result.bytes)};
}

class FpkitPreparedTemplate final : public KitPreparedTemplate {
public:
    explicit FpkitPreparedTemplate(fpkit::SearchTemplate search)
        : search(std::move(search))
    {}
    const fpkit::SearchTemplate search;
};

// Our kit keeps no context and knows none of the older kit's parameters;
// its version (that of its stored template, 2.0) is below the one (4.2)
// that needed the extra switches.
class FpkitKit final : public FingerprintKit {
public:
    // The template version fills the high 16 bits and the low 16 stay zero, so the wrapper always
    // reads minor 0.
    std::uint32_t version() const override { return std::uint32_t(fpkit::Template::kVersion) << 16; }
    QString setBooleanParameter(int, bool) override { return {}; }
    void setParameter(int, int) override {}

    KitTemplateResult extract(const std::uint8_t *pixels, int width, int height, int dpi) override
    {
        return fromKit(fpkit::extract(pixels, width, height, dpi));
    }

    KitTemplateResult generalize(const std::array<QByteArray, 3> &templates) override
    {
        std::vector<std::vector<std::uint8_t>> blobs;
        for (const QByteArray &t : templates)
            blobs.emplace_back(t.begin(), t.end());
        return fromKit(fpkit::generalize(blobs));
    }

    int gValue(const QByteArray &features) const override { return fpkit::gValueOf(asSpan(features)); }

    // *score is zeroed first, so an unreadable blob leaves 0. A comparison that ran answers kKitOk
    // whatever its score; the threshold is the caller's.
    int verify(const QByteArray &first, const QByteArray &second, int *score) override
    {
        *score = 0;
        const auto a = fpkit::SearchTemplate::fromBytes(asSpan(first));
        const auto b = fpkit::SearchTemplate::fromBytes(asSpan(second));
        if (!a || !b)
            return kKitInvalidTemplate;
        *score = fpkit::verify(*a, *b);
        return kKitOk;
    }

    std::shared_ptr<const KitPreparedTemplate> prepare(const QByteArray &features) override
    {
        auto search = fpkit::SearchTemplate::fromBytes(asSpan(features));
        if (!search)
            return nullptr;
        return std::make_shared<const FpkitPreparedTemplate>(std::move(*search));
    }

    std::optional<KitHit> identify(const KitPreparedTemplate &probe, std::span<const KitPreparedTemplate *const> candidates,
                                   int threshold) override
    {
        return search(fpkit::identify, probe, candidates, threshold);
    }

    std::optional<KitHit> identifyBest(const KitPreparedTemplate &probe, std::span<const KitPreparedTemplate *const> candidates,
                                       int threshold) override
    {
        return search(fpkit::identifyBest, probe, candidates, threshold);
    }

private:
    using Search = std::optional<fpkit::Hit> (*)(const fpkit::SearchTemplate &, std::span<const fpkit::SearchTemplate *const>,
                                                 int, unsigned);
    // Maps each candidate, in order, to its fpkit template, so the hit's index is also a position
    // in the caller's list.
    static std::optional<KitHit> search(Search run, const KitPreparedTemplate &probe,
                                        std::span<const KitPreparedTemplate *const> candidates, int threshold)
    {
        std::vector<const fpkit::SearchTemplate *> searches;
        searches.reserve(candidates.size());
        for (const KitPreparedTemplate *candidate : candidates)
            searches.push_back(&static_cast<const FpkitPreparedTemplate *>(candidate)->search);
        const auto hit = run(static_cast<const FpkitPreparedTemplate &>(probe).search, searches, threshold, 0);
        if (!hit)
            return std::nullopt;
        return KitHit{hit->index, hit->score};
    }
};

} // namespace

std::unique_ptr<FingerprintKit> CreateFingerprintKit()
{
    return std::make_unique<FpkitKit>();
}

} // namespace kronivo
