// Compiled into every test program: gives the process the environment the
// tests expect (headless Qt, a settings root and data folder of its own, the
// source and build folders), without overriding what the caller has set.
#include <cstdlib>

namespace {

void setDefault(const char *name, const char *value)
{
    if (std::getenv(name) == nullptr)
        ::setenv(name, value, 0);
}

struct TestEnvironment {
    TestEnvironment()
    {
        setDefault("QT_QPA_PLATFORM", "offscreen");
        setDefault("KRONIVO_SOURCE_DIR", KRONIVO_TEST_SOURCE_DIR);
        setDefault("KRONIVO_BUILD_DIR", KRONIVO_TEST_BUILD_DIR);
        setDefault("KRONIVO_HOME", KRONIVO_TEST_SCRATCH_DIR "/home");
        setDefault("KRONIVO_REGISTRY", KRONIVO_TEST_SCRATCH_DIR "/registry");
        setDefault("KRONIVO_FINGERPRINTS", KRONIVO_TEST_SOURCE_DIR "/../shared/data/fingerprints");
    }
};

const TestEnvironment environment;

} // namespace
