#pragma once
// The shared fingerprint image sets the fingerprint benchmarks read: where
// they are looked for, and what a benchmark says without them. Such a
// benchmark exits with kNoFingerprintSets, which its test case takes as
// skipped, so that a clone without the sets beside it still passes the
// suite and says why those cases did not run.

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <span>
#include <string>

namespace kronivo::bench {

// The exit status of a benchmark whose sets are not there (the cases'
// SKIP_RETURN_CODE).
constexpr int kNoFingerprintSets = 77;

// KRONIVO_FINGERPRINTS, else ../shared/data/fingerprints beside the checkout,
// as the tests look.
inline std::string fingerprintSetsFolder()
{
    if (const char *configured = std::getenv("KRONIVO_FINGERPRINTS"); configured && *configured)
        return configured;
    return KRONIVO_DEFAULT_FINGERPRINTS;
}

// Whether `folder` holds each of the named sets (a folder each).
inline bool holdsFingerprintSets(const std::string &folder, std::span<const char *const> sets)
{
    std::error_code error;
    for (const char *set : sets)
        if (!std::filesystem::is_directory(std::filesystem::path(folder) / set, error))
            return false;
    return true;
}

// Says in one line where the sets were looked for and how to point at
// them; answers the exit status for main() to return.
inline int noFingerprintSets(const char *program, const std::string &where)
{
    std::fprintf(stderr,
                 "%s: skipped: no fingerprint images at %s (set KRONIVO_FINGERPRINTS to the folder of the shared "
                 "sets; by default ../shared/data/fingerprints beside the checkout)\n",
                 program, where.c_str());
    std::fflush(stderr);
    return kNoFingerprintSets;
}

} // namespace kronivo::bench
