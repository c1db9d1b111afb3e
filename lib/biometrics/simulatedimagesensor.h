/*
 * Declares a simulated reader that takes fingers directly, its class singleton, and a monitor. The
 * class singleton makes the sensors and lists the registry's devices. The monitor forwards the
 * registry's arrivals and removals to the base monitor's handling.
 */
#pragma once
// The reader class of the simulated devices (see SimulatedReaders).

#include "biometrics/imagesensor.h"
#include "biometrics/imagesensorclass.h"

class TVLMSimulatedImageSensor : public TVLMImageSensor
{
public:
    // Only the class is passed on; the sensor has no device until ConnectByInfo links it in the
    // registry.
    explicit TVLMSimulatedImageSensor(TVLMImageSensorClass &sensorClass) : TVLMImageSensor(sensorClass) {}
    ~TVLMSimulatedImageSensor() override;

    // A finger on the device: touch, image, "image ready" while capturing.
    void DeliverFinger(const TVLMGrayBitmap &image);

protected:
    bool ConnectByInfo(const TVLMImageSensorInfo &info) override;
    bool IsConnected() const override;
    void DoDisconnect() override;
    void ReadDeviceInfo(TVLMImageSensorWritableInfo &info) override;
    bool DoStartCapture() override;
    bool DoStopCapture() override;

private:
    // The serial as the registry spells it, set by a successful connect.
    QString m_serial;
    // Gates DeliverFinger. Set by DoStartCapture, and cleared by DoStopCapture and DoDisconnect.
    bool m_capturing = false;
};

class TVLMSimulatedImageSensorClass : public TVLMImageSensorClass
{
public:
    static TVLMSimulatedImageSensorClass &Instance();

    QString ClassName() const override { return QStringLiteral("TVLMSimulatedImageSensor"); }
    TVLMImageSensorType DeviceType() const override { return istSimulated; }
    std::unique_ptr<TVLMImageSensor> CreateSensor() override;
    void EnumerateDevices(TVLMImageSensorInfoList &list) override;
    std::unique_ptr<TVLMImageSensorMonitor> CreateMonitor() override;
};

class TVLMSimulatedImageSensorMonitor : public TVLMImageSensorMonitor
{
public:
    ~TVLMSimulatedImageSensorMonitor() override { Deactivate(); }

protected:
    void StartMonitoring() override;
    void StopMonitoring() override;

private:
    // The registry listener id; 0 while not monitoring.
    quint64 m_listener = 0;
};
