#pragma once
// Image to template.

#include "fpkit/status.h"
#include "fpkit/template.h"

#include <cstdint>
#include <vector>

namespace fpkit {

// Extracts the template of an 8-bit grey image (row after row, one byte a
// pixel, ridges dark) taken at `dpi`. Never throws on bad images: a blank,
// tiny or ridge-less image gives a failure status and no bytes.
TemplateResult extract(const std::uint8_t *pixels, int width, int height, int dpi);

} // namespace fpkit
