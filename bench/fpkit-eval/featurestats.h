#pragma once
// What the extractor finds in the prints of a set, summed up, so that the
// generated fingers can be held against the real ones: how many minutiae
// and how dense, which kinds, how far apart, how wide the ridges, how steady
// their flow.

#include "fpkit/template.h"

#include <string>
#include <vector>

void printFeatureStatsHeader();
void printFeatureStats(const std::string &name, const std::vector<const fpkit::Template *> &templates);
