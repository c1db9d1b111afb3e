#pragma once
// Image to template.

#include "fpkit/status.h"
#include "fpkit/template.h"

#include <cstdint>
#include <vector>

namespace fpkit {

struct Extraction {
    Status status = kBadArguments;
    Template features;                 // meaningful when status is kOk or kLowQuality
    std::vector<std::uint8_t> bytes;   // its stored form; empty on failure
    bool usable() const { return status == kOk || status == kLowQuality; }
};

// Extracts the template of an 8-bit grey image (row after row, one byte a
// pixel, ridges dark) taken at `dpi`. Never throws on bad images: a blank,
// tiny or ridge-less image gives a failure status and no bytes.
Extraction extract(const std::uint8_t* pixels, int width, int height, int dpi);

}  // namespace fpkit
