#pragma once
// The reader class of the simulated devices (see SimulatedReaders).
//
// Like a hardware reader, the simulated device raises events (a finger
// touched, an image is ready) that a buffered event thread waits on while
// capture runs, and hands to the user-interface thread in order; there the
// image is taken from the device and handed to the listeners.

#include "biometrics/readers/imagesensor.h"
#include "biometrics/readers/imagesensorclass.h"
#include "biometrics/threads/waitableevent.h"

#include <deque>
#include <mutex>

class TVLMBufferedEventMonitorThread;

class SimulatedImageSensor : public TVLMImageSensor {
public:
    explicit SimulatedImageSensor(ImageSensorClass &sensorClass);
    ~SimulatedImageSensor() override;

    // A finger on the device (any thread): while capturing, the touch, the
    // image and "image ready" follow from the event loop.
    void DeliverFinger(const TVLMGrayBitmap &image);

protected:
    bool ConnectByInfo(const TVLMImageSensorInfo &info) override;
    bool IsConnected() const override;
    void DoDisconnect() override;
    void ReadDeviceInfo(TVLMImageSensorWritableInfo &info) override;
    bool DoStartCapture() override;
    bool DoStopCapture() override;

private:
    // Event indices in wait order: a touch goes before its image.
    enum DeviceEvent { deTouch = 0, deImageReady = 1 };
    void StartEventThread();
    void StopEventThread();
    // On the user-interface thread, from the event thread.
    void DispatchEvent(int index);
    void AcquireImages();

    QString m_serial;
    std::vector<kronivo::WaitableEventPtr> m_events; // deTouch, deImageReady
    std::unique_ptr<TVLMBufferedEventMonitorThread> m_eventThread;
    std::mutex m_imagesLock;
    bool m_capturing = false;            // guarded by m_imagesLock
    std::deque<TVLMGrayBitmap> m_images; // laid on the device, not yet taken
};

class SimulatedImageSensorClass : public ImageSensorClass {
public:
    static SimulatedImageSensorClass &Instance();

    QString ClassName() const override { return QStringLiteral("TVLMSimulatedImageSensor"); }
    TVLMImageSensorType DeviceType() const override { return istSimulated; }
    QString Caption() const override;
    std::unique_ptr<TVLMImageSensor> CreateSensor() override;
    void EnumerateDevices(TVLMImageSensorInfoList &list) override;
    std::unique_ptr<TVLMImageSensorMonitor> CreateMonitor() override;
};

class SimulatedImageSensorMonitor : public TVLMImageSensorMonitor {
public:
    ~SimulatedImageSensorMonitor() override { Deactivate(); }

protected:
    void StartMonitoring() override;
    void StopMonitoring() override;

private:
    quint64 m_listener = 0;
};
