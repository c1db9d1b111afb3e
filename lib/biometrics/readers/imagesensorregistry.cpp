/*
 * Keeps the process-wide list of reader classes and one shared monitor per class, in a
 * function-local registry guarded by two independent mutexes. Registration runs the class's driver
 * start-up before listing it. Unregistration unlists the class, drops the registry's hold on its
 * monitor, and only then shuts the driver down. CreateImageSensor searches a snapshot of the list,
 * so no lock is held while a reader is created or opened. The device list is a separate static,
 * filled on its first request.
 */
#include "biometrics/readers/imagesensorregistry.h"

#include "biometrics/readers/imagesensor.h"
#include "biometrics/readers/imagesensormonitor.h"

#include <QtCore/QMutex>
#include <algorithm>
#include <map>

namespace {

// No function here holds both mutexes at once.
struct Registry {
    QMutex classLock;
    std::vector<ImageSensorClass *> classes;
    QMutex monitorLock;
    std::map<ImageSensorClass *, std::shared_ptr<TVLMImageSensorMonitor>> monitors;
};

Registry &registry()
{
    // Constructed on the first call, whatever the static initialisation order.
    static Registry instance;
    return instance;
}

} // namespace

std::unique_ptr<TVLMImageSensorMonitor> ImageSensorClass::CreateMonitor()
{
    return std::make_unique<TVLMImageSensorMonitor>();
}

bool RegisterImageSensorClass(ImageSensorClass *sensorClass)
{
    Q_ASSERT(sensorClass);
    auto &r = registry();
    {
        QMutexLocker lock(&r.classLock);
        // A class already listed answers true without a second driver start-up.
        if (std::find(r.classes.begin(), r.classes.end(), sensorClass) != r.classes.end())
            return true;
    }
    // Start-up runs outside the lock: a driver may enumerate while starting.
    if (!sensorClass->DriverStartup())
        return false;
    // Checked again after start-up because the lock was released meanwhile; if another thread
    // listed the same class, it still appears once.
    QMutexLocker lock(&r.classLock);
    if (std::find(r.classes.begin(), r.classes.end(), sensorClass) == r.classes.end())
        r.classes.push_back(sensorClass);
    return true;
}

void UnregisterImageSensorClass(ImageSensorClass *sensorClass)
{
    auto &r = registry();
    {
        QMutexLocker lock(&r.classLock);
        auto it = std::find(r.classes.begin(), r.classes.end(), sensorClass);
        if (it == r.classes.end())
            return;
        r.classes.erase(it);
    }
    // The monitor is moved out under the lock and freed after the lock is released, so its
    // destructor runs without monitorLock held.
    std::shared_ptr<TVLMImageSensorMonitor> monitor;
    {
        QMutexLocker lock(&r.monitorLock);
        auto it = r.monitors.find(sensorClass);
        if (it != r.monitors.end()) {
            monitor = std::move(it->second);
            r.monitors.erase(it);
        }
    }
    monitor.reset(); // before the driver goes
    sensorClass->DriverShutdown();
}

std::vector<ImageSensorClass *> RegisteredImageSensorClasses()
{
    auto &r = registry();
    QMutexLocker lock(&r.classLock);
    // Returns a copy, so callers iterate without holding the lock.
    return r.classes;
}

std::shared_ptr<TVLMImageSensorMonitor> GetImageSensorMonitor(ImageSensorClass *sensorClass)
{
    auto &r = registry();
    QMutexLocker lock(&r.monitorLock);
    // operator[] inserts an empty slot for a class seen for the first time; the monitor is then
    // created once, and every later caller gets the same pointer.
    auto &slot = r.monitors[sensorClass];
    if (!slot)
        slot = sensorClass->CreateMonitor();
    return slot;
}

TVLMImageSensorInfoList &GetImageSensorInfos()
{
    static TVLMImageSensorInfoList infos;
    static bool listed = false;
    if (!listed) {
        // The flag is set before Refresh, so a call made during the refresh returns the list as it
        // stands instead of refreshing again.
        listed = true;
        infos.Refresh();
    }
    return infos;
}

std::unique_ptr<TVLMImageSensor> CreateImageSensor(const TVLMImageSensorInfo *info, bool open, bool freeOnFailure)
{
    if (!info)
        return nullptr;
    const auto classes = RegisteredImageSensorClasses();
    // Classes are matched by device type, in registration order, and the first match wins.
    auto it = std::find_if(classes.begin(), classes.end(),
                           [&](ImageSensorClass *c) { return c->DeviceType() == info->DeviceType(); });
    if (it == classes.end())
        return nullptr;
    auto sensor = (*it)->CreateSensor();
    // For example, with open set, a failed Open and freeOnFailure false, the reader is returned
    // unopened; a null reader from CreateSensor is returned as is.
    if (sensor && open && !sensor->Open(*info) && freeOnFailure)
        return nullptr;
    return sensor;
}
