#pragma once
// Three impressions of one finger to one template covering more of the finger.

#include "fpkit/template.h"

#include <cstdint>
#include <span>
#include <vector>

namespace fpkit {

// Exactly three stored templates; kBadArguments for any other count or an
// invalid blob, kNotOneFinger when they do not all show the same finger.
TemplateResult generalize(std::span<const std::vector<std::uint8_t>> templates);

} // namespace fpkit
