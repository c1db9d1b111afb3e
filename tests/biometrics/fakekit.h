#pragma once
// A fake fingerprint kit for tests of the kit wrapper and of the programs
// that use it: templates are "T<G><name>", scores come from a table, and
// extraction answers a queue of scripted results.
#include "biometrics/matching/fingerprintkit.h"

#include <atomic>
#include <deque>
#include <functional>
#include <map>
#include <vector>

namespace kronivo::test {

inline QByteArray fakeTemplate(int g, const char *name)
{
    QByteArray bytes("T");
    bytes.append(char(g));
    bytes.append(name);
    return bytes;
}

class FakePrepared final : public KitPreparedTemplate {
public:
    explicit FakePrepared(QByteArray bytes)
        : bytes(std::move(bytes))
    {}
    const QByteArray bytes;
};

class FakeKit final : public FingerprintKit {
public:
    // Inputs.
    std::uint32_t kitVersion = 4u << 16 | 1u;
    QString refusal;                  // setBooleanParameter answers it
    std::map<QByteArray, int> scores; // candidate template -> score
    KitTemplateResult extraction{kKitOk, fakeTemplate(7, "x")};
    KitTemplateResult generalization{kKitOk, fakeTemplate(42, "g")};
    int verifyStatus = kKitOk;
    std::map<std::pair<QByteArray, QByteArray>, int> verifyScores; // a pair's own score, before `scores`

    // What the wrapper did.
    std::vector<int> booleanParameters;
    std::vector<std::pair<int, int>> parameters;
    std::vector<QByteArray> tried;
    int identifyCalls = 0;
    std::atomic<int> prepareCalls = 0;
    int generalizeCalls = 0;
    int lastDpi = 0;
    int extractCalls = 0;

    std::uint32_t version() const override { return kitVersion; }
    QString setBooleanParameter(int id, bool) override
    {
        booleanParameters.push_back(id);
        return refusal;
    }
    void setParameter(int id, int value) override { parameters.emplace_back(id, value); }
    // Extraction answers the queued results first, then `extraction`.
    std::deque<KitTemplateResult> extractions;
    KitTemplateResult extract(const std::uint8_t *, int, int, int dpi) override
    {
        lastDpi = dpi;
        ++extractCalls;
        if (!extractions.empty()) {
            KitTemplateResult next = extractions.front();
            extractions.pop_front();
            return next;
        }
        return extraction;
    }
    KitTemplateResult generalize(const std::array<QByteArray, 3> &) override
    {
        ++generalizeCalls;
        return generalization;
    }
    int gValue(const QByteArray &features) const override
    {
        return features.size() >= 2 && features[0] == 'T' ? std::uint8_t(features[1]) : -1;
    }
    int verify(const QByteArray &first, const QByteArray &second, int *score) override
    {
        *score = verifyScores.contains({first, second}) ? verifyScores.at({first, second}) : scoreOf(second);
        return verifyStatus;
    }
    // Called by every prepare, on its thread (a test may hold it up there).
    std::function<void()> onPrepare;
    std::shared_ptr<const KitPreparedTemplate> prepare(const QByteArray &features) override
    {
        ++prepareCalls;
        if (onPrepare)
            onPrepare();
        return gValue(features) < 0 ? nullptr : std::make_shared<FakePrepared>(features);
    }
    // Strictly one by one, as the rule the real kit's parallel search must match.
    std::optional<KitHit> identify(const KitPreparedTemplate &, std::span<const KitPreparedTemplate *const> candidates,
                                   int threshold) override
    {
        ++identifyCalls;
        for (std::size_t i = 0; i < candidates.size(); ++i) {
            const QByteArray &bytes = static_cast<const FakePrepared *>(candidates[i])->bytes;
            tried.push_back(bytes);
            if (scoreOf(bytes) >= threshold)
                return KitHit{i, scoreOf(bytes)};
        }
        return std::nullopt;
    }
    std::optional<KitHit> identifyBest(const KitPreparedTemplate &, std::span<const KitPreparedTemplate *const> candidates,
                                       int threshold) override
    {
        ++identifyCalls;
        std::optional<KitHit> best;
        for (std::size_t i = 0; i < candidates.size(); ++i) {
            const QByteArray &bytes = static_cast<const FakePrepared *>(candidates[i])->bytes;
            tried.push_back(bytes);
            const int score = scoreOf(bytes);
            if (score >= threshold && (!best || score > best->score))
                best = KitHit{i, score};
        }
        return best;
    }

private:
    int scoreOf(const QByteArray &bytes) const
    {
        const auto it = scores.find(bytes);
        return it == scores.end() ? 0 : it->second;
    }
};

} // namespace kronivo::test
