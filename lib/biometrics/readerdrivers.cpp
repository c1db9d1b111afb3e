#include "biometrics/readerdrivers.h"

#include "biometrics/fprintimagesensor.h"
#include "biometrics/imagesensorregistry.h"
#include "biometrics/simulatedimagesensor.h"
#include "biometrics/verifingerlib.h"

void RegisterReaderDrivers(bool withSimulated)
{
    RegisterImageSensorClass(&TVLMFprintImageSensorClass::Instance());
    if (withSimulated || !qEnvironmentVariableIsEmpty("KRONIVO_SIMULATED_READERS"))
        RegisterImageSensorClass(&TVLMSimulatedImageSensorClass::Instance());
}

void UnregisterReaderDrivers()
{
    UnregisterImageSensorClass(&TVLMSimulatedImageSensorClass::Instance());
    UnregisterImageSensorClass(&TVLMFprintImageSensorClass::Instance());
}

namespace kronivo {

ReaderDriversScope::ReaderDriversScope(bool withSimulated)
{
    RegisterReaderDrivers(withSimulated);
}

ReaderDriversScope::~ReaderDriversScope()
{
    FreeVeriFingerLib();
    UnregisterReaderDrivers();
}

} // namespace kronivo
