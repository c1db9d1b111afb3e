#pragma once
// The score curve's deep tail fitted to generated impostors: the real sets
// measure false matches down to about 1/3000 within a set, the generated
// fingers to about 1e-7 in 10^8 comparisons. The generated ones match more
// often than real ones (their ridges are more alike), so their rates are
// scaled down by the ratio of the two measured where both have pairs.

#include "fpkit/calibration.h"

#include <cstddef>
#include <vector>

// Impostor pairs of the real sets, within and across sets, with the sets
// (their place in the evaluation's list) of their two prints.
struct RealImpostors {
    std::vector<float> similarities;
    std::vector<std::size_t> firstSet, secondSet;

    // The similarities of the pairs with neither print in set `left` (all for none).
    std::vector<float> without(std::size_t left) const;
};
inline constexpr std::size_t kNoSetLeftOut = std::size_t(-1);

// The generated impostors' rate over the real ones' at the similarities where
// the real rate reaches the scores 12, 18, ... 36 (while at least ten real
// pairs lie above), and the one the fit uses: the smallest of them. The
// ratio falls the deeper it is measured (1.7 at 12, 1.4 at 36), and the
// deep tail, where it is applied, lies past all of them; the smallest keeps
// the fitted tail from promising fewer false matches than measured.
struct RateRatio {
    std::vector<int> scores;
    std::vector<double> ratios;
    double used = 0; // 0: nowhere measurable
};
RateRatio measureRateRatio(std::vector<float> real, const fpkit::ImpostorTail &generated);

struct DeepTail {
    const fpkit::ImpostorTail *generated = nullptr;
    const RealImpostors *real = nullptr;
};

// The curve fitted on `measured` (the within-set impostors of the sets the
// curve is fitted on), carried on by the generated impostors scaled by the
// ratio measured on the real impostors without set `left`. Without a deep
// tail, the measured curve with its straight tail.
fpkit::ScoreCurve fitWithDeepTail(const std::vector<float> &measured, const DeepTail *deep, std::size_t left,
                                  RateRatio *ratio = nullptr);
