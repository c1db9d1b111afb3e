/*
 * Runs a simulated reader that reacts directly on the caller's thread: DeliverFinger raises the
 * touch, the acquired image and "image ready" at once, with no queue or event thread. Capture only
 * toggles m_capturing. Connecting finds the device in the SimulatedReaders registry and records
 * the link there under this sensor's pointer. The class singleton lists the registry's devices,
 * and its monitor forwards the registry's device changes.
 */
#include "biometrics/simulatedimagesensor.h"

#include "biometrics/imagesensorinfolist.h"
#include "biometrics/simulatedreaders.h"

using kronivo::SimulatedReaders;

TVLMSimulatedImageSensor::~TVLMSimulatedImageSensor()
{
    // Called here, so that any virtual hook reached from Close still resolves to this class's
    // override, which it would not from the base destructor.
    Close();
}

bool TVLMSimulatedImageSensor::ConnectByInfo(const TVLMImageSensorInfo &info)
{
    auto &devices = SimulatedReaders::Instance();
    // The earlier link is dropped first, so a failed lookup leaves the sensor unconnected.
    devices.Disconnect(this);
    const TVLMImageSensorWritableInfo *device = devices.Find(info.DeviceSerial());
    if (!device) {
        SetLastError(QStringLiteral("Device not found"));
        return false;
    }
    m_serial = device->DeviceSerial();
    devices.Connect(m_serial, this);
    return true;
}

bool TVLMSimulatedImageSensor::IsConnected() const
{
    return SimulatedReaders::Instance().IsConnected(this);
}

void TVLMSimulatedImageSensor::DoDisconnect()
{
    // Capture ends with the link, so a finger fed afterwards is ignored.
    m_capturing = false;
    SimulatedReaders::Instance().Disconnect(this);
}

void TVLMSimulatedImageSensor::ReadDeviceInfo(TVLMImageSensorWritableInfo &info)
{
    if (const auto *device = SimulatedReaders::Instance().Find(m_serial))
        info.Assign(*device);
}

bool TVLMSimulatedImageSensor::DoStartCapture()
{
    m_capturing = true;
    return true;
}

bool TVLMSimulatedImageSensor::DoStopCapture()
{
    m_capturing = false;
    return true;
}

void TVLMSimulatedImageSensor::DeliverFinger(const TVLMGrayBitmap &image)
{
    // Outside capture nothing is raised, not even the touch.
    if (!m_capturing)
        return;
    // All three steps run synchronously, in this order, on whichever thread called DeliverFinger.
    DoSensorEvent(secFingerTouch);
    TVLMImageSensorBuffer buffer(image);
    // An image file's own resolution wins over the device's.
    const auto *device = SimulatedReaders::Instance().Find(m_serial);
    // For example, an image with DPI 0 on a 500-dpi device yields 500; with the device gone, the
    // current DPI stays.
    MutableInfo().SetDPI(image.DPI() > 0 ? image.DPI() : device ? device->DPI() : GetInfo().DPI());
    DoImageAcquired(buffer);
    DoSensorEvent(secImageReady);
}

TVLMSimulatedImageSensorClass &TVLMSimulatedImageSensorClass::Instance()
{
    static TVLMSimulatedImageSensorClass instance;
    return instance;
}

std::unique_ptr<TVLMImageSensor> TVLMSimulatedImageSensorClass::CreateSensor()
{
    return std::make_unique<TVLMSimulatedImageSensor>(*this);
}

void TVLMSimulatedImageSensorClass::EnumerateDevices(TVLMImageSensorInfoList &list)
{
    for (const auto &device : SimulatedReaders::Instance().Devices())
        list.Add(std::make_unique<TVLMImageSensorWritableInfo>(device));
}

std::unique_ptr<TVLMImageSensorMonitor> TVLMSimulatedImageSensorClass::CreateMonitor()
{
    return std::make_unique<TVLMSimulatedImageSensorMonitor>();
}

void TVLMSimulatedImageSensorMonitor::StartMonitoring()
{
    // The id is kept for StopMonitoring. The lambda captures `this`, so it must be removed before
    // the monitor goes.
    m_listener = SimulatedReaders::Instance().DeviceChangeListeners().Add(
        [this](bool removed, const TVLMImageSensorWritableInfo &info) { DoDeviceChange(removed, info); });
}

void TVLMSimulatedImageSensorMonitor::StopMonitoring()
{
    SimulatedReaders::Instance().DeviceChangeListeners().Remove(m_listener);
    m_listener = 0;
}
