#pragma once
// A touch scored against the impressions an enrolled template was made from,
// where several impressions agree on it.

#include "fpkit/internal/cylinders.h"
#include "fpkit/template.h"

#include <span>

namespace fpkit::detail {

// The best similarity of the touch with one of the impressions, lifted by
// the touch's minutiae that other impressions pair where the best one pairs
// none: each impression of a finger loses or misplaces minutiae of its own,
// and a touch that several impressions pair under one placement shows more
// of that finger than any one of them. `touchFirst` tells whether the touch
// is the first template of each comparison, as the caller orders them.
float impressionsSimilarity(const CylinderSet &touch, std::span<const Template> impressions, bool touchFirst);

} // namespace fpkit::detail
