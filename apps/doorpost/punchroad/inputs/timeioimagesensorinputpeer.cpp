/*
 * Connects one image sensor to the terminal's controller. SetSensor installs handlers that forward
 * each captured image to ImageAcquired and each sensor event to SensorEvent, and releaseSensor
 * removes them and frees the sensor when the peer owns it. ImageAcquired packs the pixels, the
 * size, the resolution and a copy of the device's actions into an input for the controller.
 * ApplyConfig takes those actions from the configured device that has the reader's serial.
 */
#include "doorpost/punchroad/inputs/timeioimagesensorinputpeer.h"

#include "doorpost/configuration/gatelogconfig.h"

#include "biometrics/readers/imagesensor.h"
#include "biometrics/readers/readerserial.h"

#include <QtGui/QCursor>

TVLMTimeIOImageSensorInputPeer::TVLMTimeIOImageSensorInputPeer(QObject *owner)
    : TVLMTimeIOInputPeer(owner)
    , m_actions(zu::create<TVLMGatelogConfigInputActions>())
{}

TVLMTimeIOImageSensorInputPeer::~TVLMTimeIOImageSensorInputPeer()
{
    releaseSensor();
}

void TVLMTimeIOImageSensorInputPeer::releaseSensor()
{
    if (!m_sensor)
        return;
    // The handlers are cleared before any delete, so the sensor can no longer call into this peer.
    m_sensor->SetOnImageAcquired({});
    m_sensor->SetOnSensorEvent({});
    if (m_ownsSensor)
        delete m_sensor;
    m_sensor = nullptr;
}

void TVLMTimeIOImageSensorInputPeer::SetSensor(TVLMImageSensor *sensor)
{
    if (sensor == m_sensor)
        return;
    if (m_sensor) {
        m_sensor->SetOnImageAcquired({});
        m_sensor->SetOnSensorEvent({});
    }
    m_sensor = sensor;
    if (!sensor)
        return;
    // The handlers capture this, which is why they are cleared on every change of reader and on
    // destruction.
    sensor->SetOnImageAcquired([this](TVLMImageSensor *, const TVLMImageSensorBuffer &image) { ImageAcquired(image); });
    sensor->SetOnSensorEvent([this](TVLMImageSensor *, int code) { SensorEvent(code); });
    // Stopping first lets capture start afresh even when it was already running.
    sensor->StopCapture();
    sensor->StartCapture();
}

void TVLMTimeIOImageSensorInputPeer::SetActions(TVLMGatelogConfigInputActions *actions)
{
    if (actions)
        m_actions->Assign(actions);
}

void TVLMTimeIOImageSensorInputPeer::ApplyConfig()
{
    TVLMTimeIOInputPeer::ApplyConfig();
    if (!m_sensor || !Config())
        return;
    TVLMGatelogConfigInputDevices *devices = Config()->InputDevices();
    for (int i = 0; i < devices->DeviceCount(); ++i) {
        TVLMGatelogConfigInputDevice *device = devices->GetDevice(i);
        // The first non-deleted device with the reader's serial wins; when there is none, the
        // previous actions and name stay.
        if (device && !device->Deleted() && SameSerial(device->DeviceSerialNum, m_sensor->GetInfo().DeviceSerial())) {
            SetActions(device->Actions());
            SetDeviceName(device->DeviceName);
            return;
        }
    }
}

void TVLMTimeIOImageSensorInputPeer::Reset()
{
    if (m_sensor)
        m_sensor->Reconnect();
}

void TVLMTimeIOImageSensorInputPeer::ImageAcquired(const TVLMImageSensorBuffer &image)
{
    if (!Controller())
        return;
    TVLMTimeIOInput input;
    input.SetInputKind(TVLMTimeIOInput::ikFingerImage);
    input.SetDataFormat(TVLMTimeIOInput::dfRawGrayImage);
    const std::vector<std::uint8_t> &pixels = image.GetPixels();
    input.SetImage(QByteArray(reinterpret_cast<const char *>(pixels.data()), qsizetype(pixels.size())));
    input.SetImageWidth(image.Width());
    input.SetImageHeight(image.Height());
    input.SetActions(m_actions.get());
    // The reader's DPI is preferred when it is positive: a reader reporting 0 with a 500 dpi image
    // gives 500.
    const int readerDpi = m_sensor ? m_sensor->GetInfo().DPI() : 0;
    input.SetResolution(readerDpi > 0 ? readerDpi : image.DPI());
    Controller()->HandleInput(this, input);
}

void TVLMTimeIOImageSensorInputPeer::SensorEvent(int eventCode)
{
    if (eventCode != secFingerTouch || !m_stopScreenSaver)
        return;
    const QPoint at = QCursor::pos();
    // The mouse moves 20 px right near the left edge, otherwise 20 px left, and y is kept: x 5
    // becomes 25, x 300 becomes 280.
    QCursor::setPos(at.x() < kScreenSaverNudgePx ? at.x() + kScreenSaverNudgePx : at.x() - kScreenSaverNudgePx, at.y());
}
