#include "biometrics/readers/readerdrivers.h"

#include "biometrics/matching/verifingerlib.h"
#include "biometrics/readers/imagesensorregistry.h"
#include "biometrics/readers/libfprint/fprintimagesensor.h"
#include "biometrics/readers/simulated/simulatedimagesensor.h"

void RegisterReaderDrivers(bool withSimulated)
{
    RegisterImageSensorClass(&FprintImageSensorClass::Instance());
    if (withSimulated || !qEnvironmentVariableIsEmpty("KRONIVO_SIMULATED_READERS"))
        RegisterImageSensorClass(&SimulatedImageSensorClass::Instance());
}

void UnregisterReaderDrivers()
{
    UnregisterImageSensorClass(&SimulatedImageSensorClass::Instance());
    UnregisterImageSensorClass(&FprintImageSensorClass::Instance());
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
