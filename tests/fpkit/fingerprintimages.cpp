/*
 * Finds the shared image folder from the environment and extracts templates from its PNGs, reading
 * a missing resolution as 500 ppi.
 */
#include "fingerprintimages.h"

#include "fpkitpng/pngimage.h"

#include <cstdlib>
#include <filesystem>

namespace fpkit::testing {

std::string fingerprintFolder()
{
    std::string folder;
    // The explicit folder wins over the source-tree path, and an empty variable counts as unset.
    if (const char *env = std::getenv("KRONIVO_FINGERPRINTS"); env && *env) {
        folder = env;
    } else if (const char *source = std::getenv("KRONIVO_SOURCE_DIR"); source && *source) {
        folder = std::string(source) + "/../shared/data/fingerprints";
    }
    std::error_code ec;
    // A path that is not a directory yields an empty string, which makes the tests skip.
    return !folder.empty() && std::filesystem::is_directory(folder, ec) ? folder : std::string();
}

std::optional<TemplateResult> extractImage(const std::string &set, const std::string &name)
{
    GreyPng png;
    std::string error;
    if (!readGreyPng(fingerprintFolder() + "/" + set + "/" + name + ".png", png, error))
        return std::nullopt;
    return extract(png.pixels.data(), png.width, png.height, png.dpi > 0 ? png.dpi : 500);
}

} // namespace fpkit::testing
