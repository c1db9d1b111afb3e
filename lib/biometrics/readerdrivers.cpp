#include "biometrics/readerdrivers.h"

#include "biometrics/fprintimagesensor.h"
#include "biometrics/imagesensorregistry.h"
#include "biometrics/simulatedimagesensor.h"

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
