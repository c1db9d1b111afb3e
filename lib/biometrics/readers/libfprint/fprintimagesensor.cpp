/*
 * Implements a reader on one libfprint image device. Connecting finds the device by serial through
 * FprintContext, waits out any pending close, starts an asynchronous open and waits for it with a
 * time limit. Capture runs as a loop. BeginCapture issues one fp_device_capture, tracked by an
 * FprintOperation in m_capture. The operation's callback reports the image or error and schedules
 * the next capture on a single-shot timer parented to m_timers. An operation whose reader stops
 * caring has its sensor cleared and frees itself in its callback. The class object starts and
 * stops the shared context, and the monitor turns context device changes into reports.
 */
#include "biometrics/readers/libfprint/fprintimagesensor.h"

#include "biometrics/readers/imagesensorinfolist.h"
#include "biometrics/readers/libfprint/fprintcontext.h"
#include "biometrics/readers/libfprint/fprintglib.h"
#include "biometrics/threads/eventwait.h"

#include <QtCore/QAbstractEventDispatcher>
#include <QtCore/QCoreApplication>
#include <QtCore/QTimer>
#include <cmath>
#include <cstring>

namespace kronivo {

// One asynchronous libfprint call. The callback always comes (cancelled or
// not) and frees it; `sensor` is cleared when the reader stops caring.
struct FprintOperation {
    explicit FprintOperation(FprintImageSensor *owner)
        : sensor(owner)
        , cancellable(g_cancellable_new())
    {}
    ~FprintOperation() { g_object_unref(cancellable); }

    // The flag lets Captured tell a requested stop from a device failure, whatever error libfprint
    // reports for it.
    void cancel()
    {
        cancelled = true;
        g_cancellable_cancel(cancellable);
    }

    FprintImageSensor *sensor;
    GCancellable *cancellable;
    bool cancelled = false;
    bool done = false;
    bool succeeded = false;
    QString error;

    static void Opened(GObject *source, GAsyncResult *result, gpointer data);
    static void Captured(GObject *source, GAsyncResult *result, gpointer data);
    // Connected with the reader itself as user data, not with an operation.
    static void FingerStatus(GObject *, GParamSpec *, gpointer sensor)
    {
        static_cast<FprintImageSensor *>(sensor)->FingerStatusChanged();
    }
};

namespace {
constexpr double kMillimetresPerInch = 25.4;

QString messageOf(const GError *error)
{
    return error ? QString::fromUtf8(error->message) : QString();
}
} // namespace

void FprintOperation::Opened(GObject *source, GAsyncResult *result, gpointer data)
{
    auto *op = static_cast<FprintOperation *>(data);
    GError *error = nullptr;
    op->succeeded = fp_device_open_finish(FP_DEVICE(source), result, &error);
    op->error = messageOf(error);
    // done is set last, so the wait in ConnectByInfo sees the result and the message already
    // filled in.
    op->done = true;
    if (error)
        g_error_free(error);
    // While sensor is still set, ConnectByInfo reads the operation and deletes it.
    if (!op->sensor) {
        // Open gave up waiting: a device that opened after all is closed again.
        if (op->succeeded)
            FprintContext::CloseDevice(FP_DEVICE(source));
        delete op;
    }
}

void FprintOperation::Captured(GObject *source, GAsyncResult *result, gpointer data)
{
    auto *op = static_cast<FprintOperation *>(data);
    GError *error = nullptr;
    FpImage *image = fp_device_capture_finish(FP_DEVICE(source), result, &error);
    // With sensor cleared, the result is dropped and only the operation is freed.
    if (FprintImageSensor *sensor = op->sensor) {
        // Cleared before dispatch, so a later BeginCapture is free to start the next capture.
        sensor->m_capture = nullptr;
        if (op->cancelled)
            sensor->ScheduleCapture(0); // capture may have been asked for again meanwhile
        else
            sensor->CaptureFinished(image, error);
    }
    if (image)
        g_object_unref(image);
    if (error)
        g_error_free(error);
    delete op;
}

} // namespace kronivo

using kronivo::FprintContext;
using kronivo::FprintOperation;

FprintImageSensor::FprintImageSensor(ImageSensorClass &sensorClass)
    : TVLMImageSensor(sensorClass)
    , m_timers(std::make_unique<QObject>())
{
    // libfprint already hands out upright images, so only the white margins
    // are trimmed by default.
    SetCropEnabled(true);
    SetCropMode(cmTrimWhiteMargins);
    SetFlipEnabled(false);
    SetFlipMode(fmTurnHalf);
}

FprintImageSensor::~FprintImageSensor()
{
    Close();
}

bool FprintImageSensor::ConnectByInfo(const TVLMImageSensorInfo &info)
{
    // Disconnecting starts a background close of the old device, which the busy wait below then
    // covers.
    if (m_device)
        DoDisconnect();
    FprintContext *context = FprintContext::Instance();
    if (!context) {
        SetLastError(QStringLiteral("Fingerprint driver not started"));
        return false;
    }
    FpDevice *device = context->FindBySerial(info.DeviceSerial());
    if (!device) {
        SetLastError(QStringLiteral("Device not found"));
        return false;
    }
    // A close of our own (Reconnect, replug) may still be winding down.
    if (!kronivo::WaitUntil([&] { return !FprintContext::IsClosing(device); }, kOpenTimeoutMs)) {
        SetLastError(QStringLiteral("Device is busy"));
        return false;
    }
    auto *op = new FprintOperation(this);
    fp_device_open(device, op->cancellable, &FprintOperation::Opened, op);
    // Gives up after kOpenTimeoutMs, 5000 ms.
    if (!kronivo::WaitUntil([&] { return op->done; }, kOpenTimeoutMs)) {
        op->sensor = nullptr; // the callback frees it and closes a late open
        op->cancel();
        SetLastError(QStringLiteral("Device did not answer"));
        return false;
    }
    const bool opened = op->succeeded;
    const QString error = op->error;
    // The answer came in time while sensor was set, so the callback left the operation to be freed
    // here.
    delete op;
    if (!opened) {
        // A failed open without a message is reported as "Device not found".
        SetLastError(error.isEmpty() ? QStringLiteral("Device not found") : error);
        return false;
    }
    // The reader holds its own reference, apart from the context's watch list.
    m_device = FP_DEVICE(g_object_ref(device));
    m_fingerHandler = g_signal_connect(m_device, "notify::finger-status", G_CALLBACK(&FprintOperation::FingerStatus), this);
    return true;
}

bool FprintImageSensor::IsConnected() const
{
    // Also false once libfprint holds the device closed, even though the pointer is still kept.
    return m_device && fp_device_is_open(m_device);
}

void FprintImageSensor::DoDisconnect()
{
    DoStopCapture();
    // A cancelled capture still gets its callback; detaching the operation makes that callback
    // free it without touching this reader.
    if (m_capture) {
        m_capture->sensor = nullptr;
        m_capture = nullptr;
    }
    if (!m_device)
        return;
    if (m_fingerHandler)
        g_signal_handler_disconnect(m_device, m_fingerHandler);
    m_fingerHandler = 0;
    // The background close holds its own reference, so this one can be dropped at once.
    FprintContext::CloseDevice(m_device);
    g_object_unref(m_device);
    m_device = nullptr;
}

void FprintImageSensor::ReadDeviceInfo(TVLMImageSensorWritableInfo &info)
{
    if (FprintContext *context = FprintContext::Instance(); context && m_device)
        info.Assign(context->DescribeDevice(m_device));
}

bool FprintImageSensor::DoStartCapture()
{
    if (!m_device)
        return false;
    m_capturing = true;
    m_touchReported = false;
    BeginCapture();
    return true;
}

bool FprintImageSensor::DoStopCapture()
{
    m_capturing = false;
    m_touchReported = false;
    if (m_capture)
        m_capture->cancel();
    return true;
}

void FprintImageSensor::BeginCapture()
{
    // A capture still in flight (a cancelled one winding down) calls us
    // again when it ends.
    if (!m_capturing || !m_device || m_capture)
        return;
    m_capture = new FprintOperation(this);
    // TRUE asks libfprint to wait for a finger before capturing.
    fp_device_capture(m_device, TRUE, m_capture->cancellable, &FprintOperation::Captured, m_capture);
}

void FprintImageSensor::ScheduleCapture(int delayMs)
{
    // Even a 0 ms delay defers BeginCapture to the event loop, out of the libfprint callback.
    // Parenting the timer to m_timers drops pending restarts when the reader is destroyed.
    QTimer::singleShot(delayMs, m_timers.get(), [this] { BeginCapture(); });
}

void FprintImageSensor::FingerStatusChanged()
{
    // The touch is reported at most once per capture.
    if (!m_device || !m_capture || !m_capturing || m_touchReported)
        return;
    // The finger status is a set of flags, tested by bit.
    if (fp_device_get_finger_status(m_device) & FP_FINGER_STATUS_PRESENT) {
        m_touchReported = true;
        DoSensorEvent(secFingerTouch);
    }
}

void FprintImageSensor::CaptureFinished(void *imagePointer, void *errorPointer)
{
    auto *image = static_cast<FpImage *>(imagePointer);
    auto *error = static_cast<GError *>(errorPointer);
    if (image)
        DeliverImage(image);
    else if (m_touchReported)
        DoSensorEvent(secImageReady); // a failed capture still closes the touch
    m_touchReported = false;
    if (error && g_error_matches(error, FP_DEVICE_ERROR, FP_DEVICE_ERROR_REMOVED))
        return; // the monitor reports the removal; the reader waits for the device
    // A success or an error in the retry domain restarts the capture at once; any other error
    // waits kCaptureRetryDelayMs, 500 ms.
    const bool retryable = !error || error->domain == FP_DEVICE_RETRY;
    ScheduleCapture(retryable ? 0 : kCaptureRetryDelayMs);
}

void FprintImageSensor::DeliverImage(void *imagePointer)
{
    auto *image = static_cast<FpImage *>(imagePointer);
    if (!m_touchReported) {
        // Drivers that report no finger status still announce the touch first.
        m_touchReported = true;
        DoSensorEvent(secFingerTouch);
    }
    const int width = int(fp_image_get_width(image));
    const int height = int(fp_image_get_height(image));
    gsize length = 0;
    const guchar *data = fp_image_get_data(image, &length);
    TVLMImageSensorBuffer buffer(width, height);
    // Pixels are copied only when libfprint's byte count equals the buffer's size; otherwise the
    // buffer is emptied, no image is delivered, and secImageReady still follows.
    if (data && length == buffer.GetPixels().size())
        std::memcpy(buffer.GetPixels().data(), data, length);
    else
        buffer.SetSize(0, 0);
    const double ppmm = fp_image_get_ppmm(image);
    // For example, 19.7 pixels per millimetre gives 19.7 × 25.4 = 500.38, rounded to 500 dpi; zero
    // or negative falls back to 500.
    MutableInfo().SetDPI(ppmm > 0 ? int(std::lround(ppmm * kronivo::kMillimetresPerInch)) : kronivo::kFprintDefaultDpi);
    if (!buffer.IsEmpty())
        DoImageAcquired(buffer);
    DoSensorEvent(secImageReady);
}

FprintImageSensorClass &FprintImageSensorClass::Instance()
{
    // Function-local static: one class object for the process.
    static FprintImageSensorClass instance;
    return instance;
}

std::unique_ptr<TVLMImageSensor> FprintImageSensorClass::CreateSensor()
{
    return std::make_unique<FprintImageSensor>(*this);
}

void FprintImageSensorClass::EnumerateDevices(TVLMImageSensorInfoList &list)
{
    FprintContext *context = FprintContext::Instance();
    if (!context)
        return;
    for (FpDevice *device : context->ImageDevices())
        list.Add(std::make_unique<TVLMImageSensorWritableInfo>(context->DescribeDevice(device)));
}

std::unique_ptr<TVLMImageSensorMonitor> FprintImageSensorClass::CreateMonitor()
{
    return std::make_unique<FprintImageSensorMonitor>();
}

bool FprintImageSensorClass::DriverStartup()
{
    // libfprint is served only by an event loop that runs GLib's main context.
    auto *dispatcher = QAbstractEventDispatcher::instance(QCoreApplication::instance() ? QCoreApplication::instance()->thread()
                                                                                       : nullptr);
    // inherits() compares class names as strings.
    if (dispatcher && !dispatcher->inherits("QEventDispatcherGlib")) {
        qWarning("Fingerprint readers unavailable: the event loop does not run GLib (is QT_NO_GLIB set?)");
        return false;
    }
    // Each successful start-up holds one count on the context; DriverShutdown releases it.
    FprintContext::Acquire();
    return true;
}

bool FprintImageSensorClass::DriverShutdown()
{
    FprintContext::Release();
    return true;
}

void FprintImageSensorMonitor::StartMonitoring()
{
    FprintContext *context = FprintContext::Instance();
    if (!context)
        return;
    // The call lists the devices first, so a device present at the start is watched and its later
    // removal reported.
    context->ImageDevices(); // hot-plug reports begin once the devices are listed
    m_listener = context->DeviceChangeListeners().Add([this, context](bool removed, FpDevice *device) {
        // Devices that are not image devices produce no report.
        if (FP_IS_IMAGE_DEVICE(device))
            DoDeviceChange(removed, context->DescribeDevice(device));
    });
}

void FprintImageSensorMonitor::StopMonitoring()
{
    if (FprintContext *context = FprintContext::Instance(); context && m_listener)
        context->DeviceChangeListeners().Remove(m_listener);
    m_listener = 0;
}
