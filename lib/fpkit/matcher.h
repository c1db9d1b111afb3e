#pragma once
// Comparison of templates: 1:1 verification and 1:N identification.

#include "fpkit/template.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace fpkit {

namespace detail {
struct CylinderSet;
}

// A template prepared for fast comparison; immutable and shareable between
// threads. Prepare enrolled templates once and keep them.
class SearchTemplate {
public:
    explicit SearchTemplate(const Template &features);
    // Nothing when the blob is not a valid template.
    static std::optional<SearchTemplate> fromBytes(std::span<const std::uint8_t> bytes);

    std::uint8_t gValue() const { return gValue_; }
    const Template &features() const { return features_; }
    const detail::CylinderSet &cylinders() const { return *cylinders_; }

private:
    Template features_;
    std::uint8_t gValue_ = 0;
    std::shared_ptr<const detail::CylinderSet> cylinders_;
};

// Pairs of minutiae (indices into each template's minutiae) that agree, strongest first.
struct MinutiaPair {
    int probe = 0;
    int candidate = 0;
};

// Rotation (radians) and shift (pixels) carrying candidate coordinates onto the probe's.
struct Alignment {
    float rotation = 0;
    float shiftX = 0;
    float shiftY = 0;
};

struct Comparison {
    float similarity = 0; // uncalibrated, 0..1
    int score = 0;        // calibrated
    std::vector<MinutiaPair> pairs;
    Alignment alignment; // meaningful when there are pairs
};

// An enrolled template that reaches kImpressionsMinScore is also compared by
// the impressions it was made from: the best similarity counts, raised by
// the touch minutiae that other impressions reaching that score pair close
// where the best one pairs none (every comparison and search below does the
// same); the pairs and the alignment are always those of the two templates
// themselves.
Comparison compare(const SearchTemplate &probe, const SearchTemplate &candidate);

// Calibrated score of two templates (0 when either is empty).
int verify(const SearchTemplate &a, const SearchTemplate &b);

struct Hit {
    std::size_t index = 0; // position in the candidate list
    int score = 0;
};

// The first candidate, in list order, scoring at least `threshold`; the list
// is searched in blocks on `threads` threads (0: all cores), with the same
// answer as a search one by one.
std::optional<Hit> identify(const SearchTemplate &probe, std::span<const SearchTemplate *const> candidates, int threshold,
                            unsigned threads = 0);

// The best-scoring candidate among those scoring at least `threshold` (the
// lowest index among equals), searched the same way. A comparison stops as
// soon as it can no longer beat the best found so far.
std::optional<Hit> identifyBest(const SearchTemplate &probe, std::span<const SearchTemplate *const> candidates, int threshold,
                                unsigned threads = 0);

} // namespace fpkit
