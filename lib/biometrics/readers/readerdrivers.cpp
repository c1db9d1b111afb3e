/*
 * Registers and unregisters every reader driver of the build from one table. Simulated drivers are
 * skipped unless asked for by argument or by a non-empty KRONIVO_SIMULATED_READERS environment
 * variable. ReaderDriversScope ties registration to an object's lifetime. ReaderTypeCaption names
 * a device type from the table first, then from any registered class, and falls back to the
 * number.
 */
#include "biometrics/readers/readerdrivers.h"

#include "biometrics/matching/verifingerlib.h"
#include "biometrics/readers/imagesensorregistry.h"
#include "biometrics/readers/libfprint/fprintimagesensor.h"
#include "biometrics/readers/simulated/simulatedimagesensor.h"

namespace {

struct ReaderDriver {
    // A function pointer, so a class's Instance() is reached only when the table is walked.
    ImageSensorClass &(*instance)();
    bool onlyWhenAsked; // the simulated readers: tests, demonstrations
};

// Every driver of the build, registered in this order and unregistered in
// the reverse one. A new driver's folder adds its line here.
const ReaderDriver kDrivers[] = {
    {[]() -> ImageSensorClass & { return FprintImageSensorClass::Instance(); }, false},
    {[]() -> ImageSensorClass & { return SimulatedImageSensorClass::Instance(); }, true},
};

} // namespace

void RegisterReaderDrivers(bool withSimulated)
{
    const bool simulated = withSimulated || !qEnvironmentVariableIsEmpty("KRONIVO_SIMULATED_READERS");
    for (const ReaderDriver &driver : kDrivers)
        if (!driver.onlyWhenAsked || simulated)
            RegisterImageSensorClass(&driver.instance());
}

void UnregisterReaderDrivers()
{
    for (auto driver = std::rbegin(kDrivers); driver != std::rend(kDrivers); ++driver)
        UnregisterImageSensorClass(&driver->instance());
}

QString ReaderTypeCaption(int type)
{
    for (const ReaderDriver &driver : kDrivers)
        if (driver.instance().DeviceType() == type)
            return driver.instance().Caption();
    for (ImageSensorClass *registered : RegisteredImageSensorClasses())
        if (registered->DeviceType() == type)
            return registered->Caption();
    // For example, a type served by no class gives its number, as in "7".
    return QString::number(type);
}

namespace kronivo {

ReaderDriversScope::ReaderDriversScope(bool withSimulated)
{
    RegisterReaderDrivers(withSimulated);
}

ReaderDriversScope::~ReaderDriversScope()
{
    // The matching library is freed before the drivers are unregistered.
    FreeVeriFingerLib();
    UnregisterReaderDrivers();
}

} // namespace kronivo
