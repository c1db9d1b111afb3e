#pragma once
// Plug-and-play monitor of one reader class, shared by all its readers.

#include "biometrics/readers/imagesensorinfo.h"
#include "zu/lists/listenerlist.h"

#include <QtCore/QObject>
#include <functional>
#include <memory>

class TVLMImageSensor;
class TVLMImageSensorMonitor;

using DeviceChangeCallback =
    std::function<void(TVLMImageSensor *sensor, TVLMImageSensorMonitor *monitor, bool removed, const TVLMImageSensorInfo &info)>;

// A reader and its callback on a monitor. The terminal may replace the
// callback to handle arrivals and removals itself.
class TVLMImageSensorMonitorEventHandler {
public:
    TVLMImageSensorMonitorEventHandler(TVLMImageSensor *sensor, DeviceChangeCallback callback)
        : m_sensor(sensor)
        , m_callback(std::move(callback))
    {}
    TVLMImageSensor *Sensor() const { return m_sensor; }
    const DeviceChangeCallback &Callback() const { return m_callback; }
    void SetCallback(DeviceChangeCallback callback) { m_callback = std::move(callback); }

private:
    TVLMImageSensor *m_sensor;
    DeviceChangeCallback m_callback;
};

class TVLMImageSensorMonitorEventHandlers : public kronivo::ListenerList<std::shared_ptr<TVLMImageSensorMonitorEventHandler>> {
public:
    void NotifyDeviceChange(TVLMImageSensorMonitor *monitor, bool removed, const TVLMImageSensorInfo &info) const;
};

class TVLMImageSensorMonitor {
public:
    TVLMImageSensorMonitor();
    // Derived monitors deactivate in their own destructor: StopMonitoring is
    // no longer theirs once this one runs.
    virtual ~TVLMImageSensorMonitor();
    TVLMImageSensorMonitor(const TVLMImageSensorMonitor &) = delete;
    TVLMImageSensorMonitor &operator=(const TVLMImageSensorMonitor &) = delete;

    TVLMImageSensorMonitorEventHandlers &Handlers() { return m_handlers; }
    bool Active() const { return m_active; }
    void Activate();
    void Deactivate();

    // Reports an arrival (removed false) or a removal to every handler. Drivers
    // may call it from any thread: listeners always hear it on the
    // user-interface thread.
    void DoDeviceChange(bool removed, const TVLMImageSensorInfo &info);

protected:
    virtual void StartMonitoring() {}
    virtual void StopMonitoring() {}

private:
    TVLMImageSensorMonitorEventHandlers m_handlers;
    bool m_active = false;
    std::unique_ptr<QObject> m_uiContext; // lives on the user-interface thread; queued reports die with it
};
