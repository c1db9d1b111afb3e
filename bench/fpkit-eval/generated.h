#pragma once
// False matches measured where the shared sets hold too few fingers: one
// impression each of many synthetic fingers, every pair of them compared.

#include <cstddef>
#include <cstdint>
#include <vector>

struct GeneratedImpostors {
    std::size_t fingers = 0;
    std::size_t failures = 0; // impressions that gave no template
    std::size_t comparisons = 0;
    std::vector<int> scores;            // the thresholds counted at
    std::vector<std::size_t> atOrAbove; // comparisons reaching each
};

GeneratedImpostors measureGeneratedImpostors(std::size_t fingers, std::uint64_t seed, unsigned threads, std::vector<int> scores);
void printGeneratedImpostors(const GeneratedImpostors &m);
