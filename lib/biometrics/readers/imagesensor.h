#pragma once
// The abstract fingerprint reader: open and close, capture that can be
// switched on and off, clean-up of every image (crop, then flip), listeners,
// and reconnection when the device is unplugged and plugged in again.
//
// All of it is used from the user-interface thread; drivers deliver images
// and events there.

#include "biometrics/readers/imagesensoreventhandler.h"
#include "biometrics/readers/imagesensorinfo.h"
#include "biometrics/readers/imagesensormonitor.h"

#include <QtCore/QRect>
#include <QtCore/QString>
#include <memory>

class ImageSensorClass;

// The capture wish saved across a reconnection.
struct TVLMImageSensorStateObject {
    bool CaptureWasRequested = false;
};

enum TVLMFlipMode : int { fmMirrorRows = 0, fmTurnHalf = 1 };
enum TVLMCropMode : int { cmRectangle = 0, cmTrimWhiteMargins = 1 };

class TVLMImageSensor {
public:
    static constexpr int kStateIdle = 0;
    static constexpr int kStateWaitingForDevice = 2;

    explicit TVLMImageSensor(ImageSensorClass &sensorClass);
    // Drivers stop capture and disconnect in their own destructor (Close
    // reaches their overrides only there); this one detaches from the monitor.
    virtual ~TVLMImageSensor();
    TVLMImageSensor(const TVLMImageSensor &) = delete;
    TVLMImageSensor &operator=(const TVLMImageSensor &) = delete;

    ImageSensorClass &SensorClass() const { return m_class; }

    // Connects to the device the info describes. False when the device is
    // missing, refuses, or connects without being able to deliver anything;
    // LastError() then says why.
    bool Open(const TVLMImageSensorInfo &info);
    bool Close();
    bool IsOpened() const { return m_opened; }
    // True when capture starts now. Closed, or already requested: false, but
    // the wish is recorded either way (call StopCapture first to restart).
    bool StartCapture();
    bool StopCapture();
    bool CaptureRequested() const { return m_captureRequested; }
    // Reopens the device on a copy of its info and restores the capture wish;
    // false when the reader is closed or the device cannot be opened again.
    bool Reconnect();

    const TVLMImageSensorInfo &GetInfo() const { return *m_info; }
    QString LastError() const { return m_lastError; }
    int State() const { return m_state; }

    TVLMImageSensorEventHandlers &GetEventHandlers() { return m_eventHandlers; }
    void SetOnImageAcquired(ImageAcquiredEvent handler) { m_onImageAcquired = std::move(handler); }
    void SetOnSensorEvent(SensorEventCallback handler) { m_onSensorEvent = std::move(handler); }

    bool FlipEnabled() const { return m_flipEnabled; }
    void SetFlipEnabled(bool enabled) { m_flipEnabled = enabled; }
    int FlipMode() const { return m_flipMode; }
    void SetFlipMode(int mode) { m_flipMode = mode; }
    bool CropEnabled() const { return m_cropEnabled; }
    void SetCropEnabled(bool enabled) { m_cropEnabled = enabled; }
    int CropMode() const { return m_cropMode; }
    void SetCropMode(int mode) { m_cropMode = mode; }
    QRect CropRect() const { return m_cropRect; }
    void SetCropRect(const QRect &rect) { m_cropRect = rect; }
    bool AutoReconnect() const { return m_autoReconnect; }
    void SetAutoReconnect(bool enabled) { m_autoReconnect = enabled; }

    // Watches plug-and-play events of this reader's class.
    void WatchDevice(const TVLMImageSensorInfo &info) { AttachMonitor(info); }
    // Remembers the device (nullptr: the current one) and waits for it to
    // come back.
    bool WaitForReconnect(const TVLMImageSensorInfo *info = nullptr);
    bool AssignDevice(const TVLMImageSensorInfo &info);
    void Detach() { DetachMonitor(); }
    TVLMImageSensorMonitorEventHandler *MonitorHandler() const { return m_monitorHandler.get(); }

    // Called by the class monitor (on the user-interface thread).
    void HandleDeviceChange(bool removed, const TVLMImageSensorInfo &info);

    // For the drivers: clean up and hand an image to the listeners, report a
    // device event. Nothing reaches the listeners while capture is not
    // requested, so nothing arrives after StopCapture.
    void DoImageAcquired(TVLMImageSensorBuffer &image);
    void DoSensorEvent(int eventCode);

protected:
    virtual void AttachMonitor(const TVLMImageSensorInfo &info);
    virtual void DetachMonitor();
    virtual bool DoStartCapture() { return true; }
    virtual bool DoStopCapture() { return true; }
    virtual bool ConnectByID(qint64 deviceID);
    // Connects; a false result leaves the reader closed. LastError tells why.
    virtual bool ConnectByInfo(const TVLMImageSensorInfo &info)
    {
        Q_UNUSED(info);
        return true;
    }
    // Whether the connection will deliver images and events; a driver that
    // ends up connected but silent answers false, and the open fails.
    virtual bool IsConnected() const { return true; }
    virtual void DoDisconnect() {}
    // Fills the reader's info from the connected device.
    virtual void ReadDeviceInfo(TVLMImageSensorWritableInfo &info) { Q_UNUSED(info); }
    // Whether an info can describe a device of this reader class.
    virtual bool AcceptsInfo(const TVLMImageSensorInfo &info) const
    {
        Q_UNUSED(info);
        return true;
    }

    void SetLastError(const QString &message) { m_lastError = message; }
    TVLMImageSensorWritableInfo &MutableInfo() { return *m_info; }

private:
    bool SameDevice(const TVLMImageSensorInfo &info) const;

    ImageSensorClass &m_class;
    std::unique_ptr<TVLMImageSensorWritableInfo> m_info;
    ImageAcquiredEvent m_onImageAcquired;
    SensorEventCallback m_onSensorEvent;
    bool m_flipEnabled = false;
    int m_flipMode = fmMirrorRows;
    bool m_cropEnabled = false;
    int m_cropMode = cmRectangle;
    QRect m_cropRect;
    int m_state = kStateIdle;
    TVLMImageSensorStateObject m_captureState;
    TVLMImageSensorEventHandlers m_eventHandlers;
    bool m_opened = false;
    bool m_captureRequested = false;
    bool m_autoReconnect = true;
    bool m_opening = false; // drivers may run the event loop while they connect
    std::shared_ptr<TVLMImageSensorMonitorEventHandler> m_monitorHandler;
    std::weak_ptr<TVLMImageSensorMonitor> m_monitor;
    QString m_lastError;
};
