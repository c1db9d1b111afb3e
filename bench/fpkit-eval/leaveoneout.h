#pragma once
// Figures a user would meet on a reader nobody tuned for: each set is
// measured with the calibration fitted on the other sets only.

#include "deeptail.h"

#include <string>
#include <vector>

struct SetSimilarities {
    std::string name;
    bool pooled = true; // counts in the pooled line (the real sets)
    bool fitted = true; // takes part in fitting the others' calibrations
    std::vector<float> genuine;
    std::vector<float> impostor;
    // The same set as a terminal compares it (enrolled.h); empty when not measured.
    std::vector<float> enrolledGenuine;
    std::vector<float> enrolledImpostor;
};

// Prints, per left-out set and pooled, EER, FMR1000 and the false-match
// rates measured at the scores the calibration maps to 1/100 and 1/1000.
// With `deep`, every calibration is carried on by the generated impostors
// (deeptail.h); otherwise by its straight tail.
void printLeaveOneOut(const std::vector<SetSimilarities> &sets, const DeepTail *deep = nullptr);

// Prints the calibration curve fitted on the impostors of every set, as
// the initialisers of the kit's built-in curve.
bool printFittedCalibration(const std::vector<SetSimilarities> &sets, const DeepTail *deep = nullptr);

// Prints, per left-out set and pooled, the false non-match rates where a
// terminal works: at the scores for false-match rates 10^-4 and 10^-5 and
// at `terminalScore`, for single impressions and for enrolled templates,
// beside the equal error rate of single impressions.
void printOperatingPoints(const std::vector<SetSimilarities> &sets, int terminalScore, const DeepTail *deep = nullptr);

// The same figures with the sets grouped by the part of their name before
// the first '_' (a year's sets): each group in turn stands for the sets a
// change was tuned on. Every set is scored by the calibration fitted on
// that group's sets without itself, so the other groups' sets had part
// neither in the change nor in the curve; prints both sides pooled and the
// gap between them.
void printAcrossGroups(const std::vector<SetSimilarities> &sets, int terminalScore, const DeepTail *deep = nullptr);
