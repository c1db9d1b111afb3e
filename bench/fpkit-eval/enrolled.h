#pragma once
// Comparisons as a terminal makes them: each finger enrolled from its first
// three impressions generalized into one template, every later impression
// touched against every enrolled template of its set.

#include "fpkit/matcher.h"

#include <optional>
#include <string>
#include <vector>

struct EnrolledSample {
    std::string finger;
    std::optional<fpkit::SearchTemplate> features; // empty: failed to extract
};

struct EnrolledComparisons {
    std::vector<float> genuine;  // similarities of touches against their own finger
    std::vector<float> impostor; // ... against another finger
    int fingers = 0;
    int enrolFailures = 0; // fingers whose three impressions did not generalize
    std::vector<std::string> failedFingers;
};

// `samples` in name order, so that a finger's impressions follow each other
// from the first.
EnrolledComparisons compareEnrolled(const std::vector<EnrolledSample> &samples, unsigned threads);
