/*
 * Registers the reader classes at start-up and unregisters them at the end. The scope object ties
 * both to its lifetime and frees the process-wide kit wrapper before the classes go.
 */
#include "biometrics/readerdrivers.h"

#include "biometrics/fprintimagesensor.h"
#include "biometrics/imagesensorregistry.h"
#include "biometrics/simulatedimagesensor.h"
#include "biometrics/verifingerlib.h"

void RegisterReaderDrivers(bool withSimulated)
{
    RegisterImageSensorClass(&FprintImageSensorClass::Instance());
    // A non-empty KRONIVO_SIMULATED_READERS adds the simulated class even when it was not asked
    // for.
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
