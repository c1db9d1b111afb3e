#pragma once
// Error rates of a verification test from its genuine and impostor scores
// (higher = more alike), as the fingerprint verification competitions report them.

#include <vector>

struct ErrorRates {
    double eer = 0;     // percent
    double fmr100 = 0;  // lowest false non-match rate with FMR <= 1 %, percent
    double fmr1000 = 0; // ... with FMR <= 0.1 %, percent
    double zeroFmr = 0; // ... with no false match, percent
};

ErrorRates errorRates(std::vector<double> genuine, std::vector<double> impostor);
