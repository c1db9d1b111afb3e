/*
 * Base reader. Open connects through the driver hooks, rejects a connection that cannot deliver,
 * copies the info in and, with auto-reconnect on, registers one handler on the class's shared
 * monitor. Capture is a wish kept in m_captureRequested and passed to the driver only while the
 * reader is open; a wish recorded while closed is not started by a later Open. When the monitor
 * reports this device removed, the reader closes and waits, and a matching arrival reopens it and
 * restarts capture if capture was on. Images are cropped, flipped and given the DPI before they
 * reach the callback and each listener.
 */
#include "biometrics/readers/imagesensor.h"

#include "biometrics/images/imaginghelpers.h"
#include "biometrics/readers/imagesensorclass.h"
#include "biometrics/readers/imagesensorregistry.h"
#include "biometrics/readers/readerserial.h"

TVLMImageSensor::TVLMImageSensor(ImageSensorClass &sensorClass)
    : m_class(sensorClass)
    , m_info(std::make_unique<TVLMImageSensorWritableInfo>())
{
    m_info->SetDeviceType(sensorClass.DeviceType());
}

TVLMImageSensor::~TVLMImageSensor()
{
    DetachMonitor();
}

bool TVLMImageSensor::Open(const TVLMImageSensorInfo &info)
{
    if (m_opening) {
        // A plug-and-play report served while the driver waits for the device.
        m_lastError = QStringLiteral("Device is being opened");
        return false;
    }
    m_lastError.clear();
    // The info may be our own: keep a copy before anything changes it.
    const TVLMImageSensorWritableInfo target(info);
    // The flag is cleared before the result is checked, so a failed connect leaves the reader free
    // to try again.
    m_opening = true;
    const bool connected = ConnectByInfo(target);
    m_opening = false;
    if (!connected) {
        // A driver that set its own message keeps it; the generic text fills only an empty error.
        if (m_lastError.isEmpty())
            m_lastError = QStringLiteral("Device not found");
        return false;
    }
    if (!IsConnected()) {
        // A connection that will never deliver a finger is no open reader.
        DoDisconnect();
        if (m_lastError.isEmpty())
            m_lastError = QStringLiteral("Device connected but does not report events");
        return false;
    }
    // The info is copied from the saved target, then the driver fills in what the connected device
    // reports.
    m_info->Assign(target);
    ReadDeviceInfo(*m_info);
    m_opened = true;
    m_state = kStateIdle;
    if (m_autoReconnect)
        WatchDevice(target);
    return true;
}

bool TVLMImageSensor::Close()
{
    // Stopping first ends driver capture while the connection still exists.
    if (m_captureRequested)
        StopCapture();
    DoDisconnect();
    m_opened = false;
    m_state = kStateIdle; // an explicit close ends any wait for the device
    return true;
}

bool TVLMImageSensor::StartCapture()
{
    // Example: open and not yet requested, the result is the driver's answer. Closed or already
    // requested, the result is false but the wish is set. On driver failure the result is false
    // and the wish is unchanged.
    bool started = false;
    if (m_opened && !m_captureRequested) {
        if (!DoStartCapture())
            return false;
        started = true;
    }
    m_captureRequested = true;
    return started;
}

bool TVLMImageSensor::StopCapture()
{
    bool stopped = false;
    if (m_opened && m_captureRequested) {
        if (!DoStopCapture())
            return false;
        stopped = true;
    }
    m_captureRequested = false;
    return stopped;
}

bool TVLMImageSensor::Reconnect()
{
    if (!m_opened)
        return false;
    // The info copy and the capture wish are taken before Close, whose StopCapture normally clears
    // the wish.
    const auto remembered = m_info->Clone();
    const bool wasCapturing = m_captureRequested;
    Close();
    // A failed reopen leaves the reader closed, with LastError saying why.
    if (!Open(*remembered))
        return false;
    if (wasCapturing)
        StartCapture();
    return true;
}

bool TVLMImageSensor::ConnectByID(qint64)
{
    m_lastError = QStringLiteral("Device does not support connecting by ID");
    return false;
}

bool TVLMImageSensor::AssignDevice(const TVLMImageSensorInfo &info)
{
    if (!AcceptsInfo(info)) {
        m_lastError = QStringLiteral("Device Info class incompatible");
        return false;
    }
    if (&info != m_info.get())
        m_info->Assign(info);
    AttachMonitor(info);
    return true;
}

bool TVLMImageSensor::WaitForReconnect(const TVLMImageSensorInfo *info)
{
    if (!AssignDevice(info ? *info : *m_info))
        return false;
    m_state = kStateWaitingForDevice;
    return true;
}

void TVLMImageSensor::AttachMonitor(const TVLMImageSensorInfo &)
{
    // One handler per reader, so a second attach keeps the first registration.
    if (m_monitorHandler)
        return;
    auto monitor = GetImageSensorMonitor(&m_class);
    // The handler holds this reader's raw pointer, and the destructor's DetachMonitor takes it off
    // the monitor.
    m_monitorHandler = std::make_shared<TVLMImageSensorMonitorEventHandler>(
        this, [](TVLMImageSensor *sensor, TVLMImageSensorMonitor *, bool removed, const TVLMImageSensorInfo &info) {
            sensor->HandleDeviceChange(removed, info);
        });
    monitor->Handlers().AddUnique(m_monitorHandler);
    monitor->Activate();
    m_monitor = monitor;
}

void TVLMImageSensor::DetachMonitor()
{
    if (!m_monitorHandler)
        return;
    if (auto monitor = m_monitor.lock())
        monitor->Handlers().RemoveEqual(m_monitorHandler);
    m_monitorHandler.reset();
    m_monitor.reset();
}

bool TVLMImageSensor::SameDevice(const TVLMImageSensorInfo &info) const
{
    // Events that carry a serial are matched by it (IDs change on every
    // plug-in); the others by the driver's ID of the attached device.
    if (!info.DeviceSerial().isEmpty() && !m_info->DeviceSerial().isEmpty())
        return SameSerial(info.DeviceSerial(), m_info->DeviceSerial());
    return info.DeviceID() == m_info->DeviceID();
}

void TVLMImageSensor::HandleDeviceChange(bool removed, const TVLMImageSensorInfo &info)
{
    if (removed) {
        // Another reader of the same class going away is none of our business.
        if (!m_autoReconnect || !SameDevice(info))
            return;
        // Saved before Close, whose StopCapture normally clears m_captureRequested.
        m_captureState.CaptureWasRequested = m_captureRequested;
        // A reader that is not open only records the wish and is not put into waiting.
        if (m_opened) {
            Close();
            WaitForReconnect(nullptr);
        }
        return;
    }
    if (m_state != kStateWaitingForDevice)
        return;
    // An arrival names the device by its new ID; reopen by the remembered
    // serial, and only when the arrival is that device (or does not say).
    if (!info.DeviceSerial().isEmpty() && !SameSerial(info.DeviceSerial(), m_info->DeviceSerial()))
        return;
    const auto remembered = m_info->Clone();
    if (!Open(*remembered))
        return; // still waiting: the next arrival tries again
    // Example: a reader removed while capturing reopens on the same serial's arrival and starts
    // capture again. One removed while idle reopens without capture.
    if (m_captureState.CaptureWasRequested)
        StartCapture();
}

void TVLMImageSensor::DoImageAcquired(TVLMImageSensorBuffer &image)
{
    if (!m_captureRequested)
        return;
    if (m_cropEnabled) {
        if (m_cropMode == cmRectangle)
            image.Crop(m_cropRect);
        else if (m_cropMode == cmTrimWhiteMargins)
            TrimWhiteMargins(image);
    }
    if (m_flipEnabled) {
        // Mirror passes Height rows of Width bytes each; turn-half passes the whole Width×Height
        // buffer as one row.
        if (m_flipMode == fmMirrorRows)
            ReverseByteRows(image.GetPixels().data(), image.Width(), image.Height());
        else if (m_flipMode == fmTurnHalf)
            ReverseByteRows(image.GetPixels().data(), image.Width() * image.Height(), 1);
    }
    image.SetDPI(m_info->DPI());
    const TVLMImageSensorBuffer &delivered = image;
    if (m_onImageAcquired)
        m_onImageAcquired(this, delivered);
    m_eventHandlers.ForEach([&](const std::shared_ptr<TVLMImageSensorEventHandler> &handler) {
        // Checked again for each listener, so a listener that calls StopCapture keeps the rest
        // from getting this image.
        if (m_captureRequested && handler->OnImageAcquired)
            handler->OnImageAcquired(this, delivered);
    });
}

void TVLMImageSensor::DoSensorEvent(int eventCode)
{
    if (!m_captureRequested)
        return;
    if (m_onSensorEvent)
        m_onSensorEvent(this, eventCode);
    m_eventHandlers.ForEach([&](const std::shared_ptr<TVLMImageSensorEventHandler> &handler) {
        if (m_captureRequested && handler->OnSensorEvent)
            handler->OnSensorEvent(this, eventCode);
    });
}
