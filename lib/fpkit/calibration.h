#pragma once
// The score scale: 12 x (-log10(false-match rate) - 1), so 24 means one false
// match in a thousand, 36 one in ten thousand, and so on.

namespace fpkit {

// Calibrated score (>= 0) of an uncalibrated similarity in [0, 1].
int calibratedScore(float similarity);

// The lowest similarity whose calibrated score reaches `score`: every
// similarity below it scores less. Above 1 when no similarity reaches it.
float lowestSimilarityOf(int score);

// The false-match rate a calibrated score stands for.
double falseMatchRateOf(int score);

}  // namespace fpkit
