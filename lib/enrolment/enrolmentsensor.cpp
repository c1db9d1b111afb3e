/*
 * Opens the reader the manager remembers. When that fails, it refreshes the list of attached
 * readers and tries each in turn, stopping at the first that opens, and the manager then keeps
 * that reader's info.
 */
#include "enrolment/enrolmentsensor.h"

#include "biometrics/readers/imagesensor.h"
#include "biometrics/readers/imagesensormanager.h"
#include "biometrics/readers/imagesensorregistry.h"

std::unique_ptr<TVLMImageSensor> OpenEnrolmentSensor(TdmImageSensorManager &manager)
{
    std::unique_ptr<TVLMImageSensor> sensor = CreateImageSensor(manager.GetSensorInfo(), true, true);
    if (!sensor) {
        TVLMImageSensorInfoList &infos = GetImageSensorInfos();
        infos.Refresh();
        for (int i = 0; i < infos.Count() && !sensor; ++i)
            sensor = CreateImageSensor(infos.GetItem(i), true, true);
    }
    if (sensor)
        manager.SetSensorInfo(&sensor->GetInfo());
    return sensor;
}
