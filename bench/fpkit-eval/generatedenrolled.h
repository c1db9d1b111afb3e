#pragma once
// The false-match tail a terminal meets: generated fingers enrolled as a
// terminal enrols them (three impressions generalized into one template),
// each touched by an impression of other generated fingers.

#include "generated.h"

#include <cstddef>
#include <vector>

// Comparisons of one kind, counted at each of a list of scores.
struct ImpostorCounts {
    std::size_t fingers = 0;
    std::size_t failures = 0; // impressions that gave no template
    std::size_t comparisons = 0;
    std::vector<int> scores;            // the thresholds counted at
    std::vector<std::size_t> atOrAbove; // comparisons reaching each
};

struct EnrolledImpostorCounts {
    ImpostorCounts counts;         // fingers: those enrolled; failures: enrolments that failed
    ImpostorCounts mergedOnly;     // the same touches against the templates without their impressions
    double compareUs = 0;          // mean time of one touch against one enrolled template
    double searchMs = 0;           // a terminal's search among 20,000 enrolled templates, one thread
    double searchMergedOnlyMs = 0; // ... of the same templates without their impressions
};

// Finger f is enrolled from its impressions 1-3 and touches with its
// impression 4; each enrolled finger meets the touches of the fingers after
// it, round the list, as `run` sets out for GeneratedRun.
EnrolledImpostorCounts measureGeneratedEnrolledImpostors(const GeneratedRun &run, unsigned threads,
                                                         const std::vector<int> &scores);

void printGeneratedEnrolledImpostors(const EnrolledImpostorCounts &measured);
