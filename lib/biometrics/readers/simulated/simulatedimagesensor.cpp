/*
 * Drives a simulated fingerprint reader through the same connect, capture and disconnect hooks as
 * a hardware reader, with the SimulatedReaders registry holding the link keyed by sensor pointer.
 * A finger arrives through DeliverFinger from any thread: the image is queued under m_imagesLock
 * and two waitable events are set. The buffered event thread started by DoStartCapture relays each
 * event index to DispatchEvent, which raises the touch or drains the queue in AcquireImages. The
 * class singleton lists the registry's devices, and its monitor forwards the registry's arrivals
 * and removals.
 */
#include "biometrics/readers/simulated/simulatedimagesensor.h"

#include "biometrics/readers/imagesensorinfolist.h"
#include "biometrics/readers/simulated/simulatedreaders.h"
#include "biometrics/threads/eventmonitorthread.h"

#include <QtCore/QCoreApplication>

using kronivo::SimulatedReaders;

SimulatedImageSensor::SimulatedImageSensor(ImageSensorClass &sensorClass)
    : TVLMImageSensor(sensorClass)
    , m_events{std::make_shared<kronivo::WaitableEvent>(), std::make_shared<kronivo::WaitableEvent>()}
{}

SimulatedImageSensor::~SimulatedImageSensor()
{
    // The event thread goes last so no DispatchEvent callback can reach this object after it is
    // gone. StopEventThread does nothing when no thread exists, so calling it after Close is
    // harmless.
    Close();
    StopEventThread();
}

bool SimulatedImageSensor::ConnectByInfo(const TVLMImageSensorInfo &info)
{
    auto &devices = SimulatedReaders::Instance();
    // The earlier link is dropped first, so a failed lookup leaves this sensor unconnected rather
    // than still tied to its previous serial.
    devices.Disconnect(this);
    const TVLMImageSensorWritableInfo *device = devices.Find(info.DeviceSerial());
    if (!device) {
        SetLastError(QStringLiteral("Device not found"));
        return false;
    }
    // Keeps the registry's spelling of the serial, not the caller's. Later lookups go through
    // SameSerial anyway, so either spelling would be found.
    m_serial = device->DeviceSerial();
    devices.Connect(m_serial, this);
    return true;
}

bool SimulatedImageSensor::IsConnected() const
{
    return SimulatedReaders::Instance().IsConnected(this);
}

void SimulatedImageSensor::DoDisconnect()
{
    // Capture is stopped and the queue emptied before unlinking, so no finger queued earlier is
    // acquired after the disconnect.
    DoStopCapture();
    SimulatedReaders::Instance().Disconnect(this);
}

void SimulatedImageSensor::ReadDeviceInfo(TVLMImageSensorWritableInfo &info)
{
    // A device detached in the meantime leaves `info` unchanged.
    if (const auto *device = SimulatedReaders::Instance().Find(m_serial))
        info.Assign(*device);
}

bool SimulatedImageSensor::DoStartCapture()
{
    {
        std::lock_guard lock(m_imagesLock);
        // Fingers laid before capture began are discarded. From here on, DeliverFinger accepts
        // images because m_capturing is true.
        m_images.clear();
        m_capturing = true;
    }
    // The events are reset so that a signal left from an earlier capture is not dispatched as a
    // new finger.
    for (const auto &event : m_events)
        event->Reset();
    // StartEventThread returns early when a thread already exists, so restarting capture keeps a
    // single thread.
    StartEventThread();
    return true;
}

bool SimulatedImageSensor::DoStopCapture()
{
    StopEventThread();
    std::lock_guard lock(m_imagesLock);
    m_capturing = false;
    m_images.clear();
    return true;
}

void SimulatedImageSensor::StartEventThread()
{
    if (m_eventThread)
        return;
    m_eventThread = zu::create<TVLMBufferedEventMonitorThread>(true);
    m_eventThread->SetOnEvent([this](TVLMEventMonitorThread &, int index) { DispatchEvent(index); });
    // Handles are added in m_events order, so wait index 0 is the touch and 1 is "image ready".
    // DispatchEvent's switch depends on this order.
    m_eventThread->AddHandles(m_events);
    m_eventThread->Start();
}

void SimulatedImageSensor::StopEventThread()
{
    if (m_eventThread)
        TVLMEventMonitorThread::Release(std::move(m_eventThread));
}

void SimulatedImageSensor::DeliverFinger(const TVLMGrayBitmap &image)
{
    {
        std::lock_guard lock(m_imagesLock);
        // Outside capture the finger is dropped and no event is set.
        if (!m_capturing)
            return;
        m_images.push_back(image);
    }
    // The events are set after the lock is released, touch before image, so the woken thread never
    // waits on m_imagesLock held here.
    m_events[deTouch]->Set();
    m_events[deImageReady]->Set();
}

void SimulatedImageSensor::DispatchEvent(int index)
{
    switch (index) {
    case deTouch: DoSensorEvent(secFingerTouch); break;
    case deImageReady: AcquireImages(); break;
    default: break;
    }
}

// Every image waiting on the device, each followed by "image ready" (two
// fingers laid before the first was taken raise the event once).
void SimulatedImageSensor::AcquireImages()
{
    // Each image is popped under the lock but handed on outside it, so DeliverFinger can keep
    // queueing while listeners run.
    for (;;) {
        TVLMGrayBitmap image;
        {
            std::lock_guard lock(m_imagesLock);
            if (m_images.empty())
                return;
            image = std::move(m_images.front());
            m_images.pop_front();
        }
        TVLMImageSensorBuffer buffer(image);
        // An image file's own resolution wins over the device's.
        const auto *device = SimulatedReaders::Instance().Find(m_serial);
        // For example, an image with DPI 0 on a 500-dpi device yields 500. If the device was
        // detached meanwhile, the sensor's current DPI is kept.
        MutableInfo().SetDPI(image.DPI() > 0 ? image.DPI() : device ? device->DPI() : GetInfo().DPI());
        DoImageAcquired(buffer);
        DoSensorEvent(secImageReady);
    }
}

QString SimulatedImageSensorClass::Caption() const
{
    return QCoreApplication::translate("SimulatedImageSensorClass", "เครื่องอ่านลายนิ้วมือจำลอง (Simulated)");
}

SimulatedImageSensorClass &SimulatedImageSensorClass::Instance()
{
    // Built on first use and shared by every caller.
    static SimulatedImageSensorClass instance;
    return instance;
}

std::unique_ptr<TVLMImageSensor> SimulatedImageSensorClass::CreateSensor()
{
    return std::make_unique<SimulatedImageSensor>(*this);
}

void SimulatedImageSensorClass::EnumerateDevices(TVLMImageSensorInfoList &list)
{
    // Each registry device is copied into a new info owned by the list.
    for (const auto &device : SimulatedReaders::Instance().Devices())
        list.Add(std::make_unique<TVLMImageSensorWritableInfo>(device));
}

std::unique_ptr<TVLMImageSensorMonitor> SimulatedImageSensorClass::CreateMonitor()
{
    return std::make_unique<SimulatedImageSensorMonitor>();
}

void SimulatedImageSensorMonitor::StartMonitoring()
{
    // The id is kept for StopMonitoring. The lambda captures `this`, so the listener must be
    // removed before the monitor is destroyed.
    m_listener = SimulatedReaders::Instance().DeviceChangeListeners().Add(
        [this](bool removed, const TVLMImageSensorWritableInfo &info) { DoDeviceChange(removed, info); });
}

void SimulatedImageSensorMonitor::StopMonitoring()
{
    SimulatedReaders::Instance().DeviceChangeListeners().Remove(m_listener);
    // Zero marks that no listener is registered.
    m_listener = 0;
}
