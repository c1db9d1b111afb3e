#pragma once
// Fingerprint readers driven by libfprint: its image devices (the U.are.U
// 4000/4500 among them), found by serial, capturing continuously.
//
// libfprint works asynchronously on GLib's default main context, which the
// Qt event loop of the user-interface thread runs; every callback, and so
// every image and event, arrives on that thread. Opening waits for the
// device in a local event loop (user input held back) so that Open can
// answer truthfully; nothing here calls libfprint's blocking *_sync API.

#include "biometrics/readers/imagesensor.h"
#include "biometrics/readers/imagesensorclass.h"

struct _FpDevice;

namespace kronivo {
struct FprintOperation;
}

class FprintImageSensor : public TVLMImageSensor {
public:
    explicit FprintImageSensor(ImageSensorClass &sensorClass);
    ~FprintImageSensor() override;

    // How long Open waits for the device to answer.
    static constexpr int kOpenTimeoutMs = 5000;
    // Pause before capturing again after a device error, so a failing reader
    // does not spin.
    static constexpr int kCaptureRetryDelayMs = 500;

protected:
    bool ConnectByInfo(const TVLMImageSensorInfo &info) override;
    bool IsConnected() const override;
    void DoDisconnect() override;
    void ReadDeviceInfo(TVLMImageSensorWritableInfo &info) override;
    bool DoStartCapture() override;
    bool DoStopCapture() override;

private:
    friend struct kronivo::FprintOperation;
    void BeginCapture();
    void ScheduleCapture(int delayMs);
    void CaptureFinished(void *image, void *error);
    void FingerStatusChanged();
    void DeliverImage(void *image);

    _FpDevice *m_device = nullptr;
    unsigned long m_fingerHandler = 0;
    kronivo::FprintOperation *m_capture = nullptr; // the capture in flight
    bool m_capturing = false;
    bool m_touchReported = false;
    std::unique_ptr<QObject> m_timers; // scheduled restarts die with the reader
};

// The reader class; registering it starts libfprint.
class FprintImageSensorClass : public ImageSensorClass {
public:
    static FprintImageSensorClass &Instance();

    QString ClassName() const override { return QStringLiteral("TVLMFprintImageSensor"); }
    TVLMImageSensorType DeviceType() const override { return istUareU; }
    // The model's name, the same in every language.
    QString Caption() const override { return QStringLiteral("DigitalPersona U.are.U 4000"); }
    std::unique_ptr<TVLMImageSensor> CreateSensor() override;
    void EnumerateDevices(TVLMImageSensorInfoList &list) override;
    std::unique_ptr<TVLMImageSensorMonitor> CreateMonitor() override;
    bool DriverStartup() override;
    bool DriverShutdown() override;
};

// Turns libfprint's device arrivals and removals into monitor reports.
class FprintImageSensorMonitor : public TVLMImageSensorMonitor {
public:
    ~FprintImageSensorMonitor() override { Deactivate(); }

protected:
    void StartMonitoring() override;
    void StopMonitoring() override;

private:
    quint64 m_listener = 0;
};
