/*
 * Sweeps each distinct score as an acceptance threshold over the sorted genuine and impostor
 * scores, using binary search to count rejected genuines and accepted impostors at each one. It
 * keeps the lowest false non-match rate under each false-match bound, and the equal error rate
 * where the two curves cross; empty input leaves every rate 0.
 */
#include "metrics.h"

#include <algorithm>
#include <cmath>

ErrorRates errorRates(std::vector<double> genuine, std::vector<double> impostor)
{
    ErrorRates r;
    if (genuine.empty() || impostor.empty())
        return r;
    std::sort(genuine.begin(), genuine.end());
    std::sort(impostor.begin(), impostor.end());
    std::vector<double> thresholds = genuine;
    thresholds.insert(thresholds.end(), impostor.begin(), impostor.end());
    // This threshold ensures one step reaches FMR 0, so zeroFmr gets a value.
    thresholds.push_back(impostor.back() + 1.0); // above every impostor
    std::sort(thresholds.begin(), thresholds.end());
    thresholds.erase(std::unique(thresholds.begin(), thresholds.end()), thresholds.end());

    const double ng = double(genuine.size()), ni = double(impostor.size());
    double lastFmr = 1, lastFnmr = 0;
    // These stay at 100 % until some threshold meets their bound.
    r.fmr100 = r.fmr1000 = r.zeroFmr = 100;
    for (double t : thresholds) {
        // accepted when score >= t
        const double fnmr = double(std::lower_bound(genuine.begin(), genuine.end(), t) - genuine.begin()) / ng;
        // With genuine {1,3}, impostor {2} and t=3: fnmr is 1/2 and fmr is 0.
        const double fmr = double(impostor.end() - std::lower_bound(impostor.begin(), impostor.end(), t)) / ni;
        if (fmr <= 0.01)
            r.fmr100 = std::min(r.fmr100, 100 * fnmr);
        if (fmr <= 0.001)
            r.fmr1000 = std::min(r.fmr1000, 100 * fnmr);
        if (fmr == 0)
            r.zeroFmr = std::min(r.zeroFmr, 100 * fnmr);
        // EER where the two curves cross: midpoint of the crossing step.
        if (fnmr >= fmr && lastFnmr < lastFmr)
            r.eer = 100 * (std::max(lastFnmr, fmr) + std::min(lastFmr, fnmr)) / 2;
        lastFmr = fmr;
        lastFnmr = fnmr;
    }
    return r;
}
