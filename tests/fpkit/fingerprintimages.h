#pragma once
// Access to the shared real fingerprint images for the kit's tests.

#include "fpkit/extractor.h"

#include <optional>
#include <string>

namespace fpkit::testing {

// Folder of the image sets, or empty when the images are not there.
std::string fingerprintFolder();

// Template of <set>/<name>.png, or nothing when the image cannot be read.
std::optional<TemplateResult> extractImage(const std::string &set, const std::string &name);

} // namespace fpkit::testing

#define FPKIT_REQUIRE_IMAGES()                                                                                                   \
    do {                                                                                                                         \
        if (fpkit::testing::fingerprintFolder().empty())                                                                         \
            GTEST_SKIP() << "fingerprint images absent (set KRONIVO_FINGERPRINTS)";                                              \
    } while (false)
