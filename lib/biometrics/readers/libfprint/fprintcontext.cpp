/*
 * Wraps the one libfprint context of the process, created and freed by Acquire and Release counts.
 * It enumerates the devices once, holds a reference on each in m_watched, and keeps that list
 * current through the context's "device-added" signal and each device's "removed" signal, passing
 * both on to the registered listeners. Each watched device carries its attachment number and
 * serial as GObject data, so both survive removal. Closing runs asynchronously and retries while
 * the device answers busy. A flag stored on the device marks a close in progress, so an open can
 * wait for it.
 */
#include "biometrics/readers/libfprint/fprintcontext.h"

#include "biometrics/readers/libfprint/fprintglib.h"
#include "biometrics/readers/libfprint/usbserial.h"
#include "biometrics/readers/readerserial.h"

#include <dlfcn.h>

namespace kronivo {

namespace {

// Keys of data hung on the device GObject; each value lasts as long as the object, or until it is
// cleared.
constexpr const char *kAttachmentKey = "kronivo-attachment-id";
constexpr const char *kClosingKey = "kronivo-closing";
constexpr const char *kSerialKey = "kronivo-serial";
constexpr guint kCloseRetryMs = 50;   // wait for a cancelled capture to wind down
constexpr int kCloseRetryLimit = 100; // ~5 s, then the device is left to libfprint

FprintContext *g_instance = nullptr;
int g_users = 0;
// Each device object gets the next number the first time it is seen; the numbers only grow during
// the process's life.
qint64 g_nextAttachment = 1;

// libgusb comes with libfprint but without headers; these two calls have
// been part of its stable interface from its first release.
using UsbGetByte = guint8 (*)(GObject *);

bool usbBusAddress(FpDevice *device, int &bus, int &address)
{
    // The property is looked up first because g_object_get warns on a property the class lacks,
    // which is the case for devices without USB.
    if (!g_object_class_find_property(G_OBJECT_GET_CLASS(device), "fpi-usb-device"))
        return false;
    GObject *usb = nullptr;
    // g_object_get hands back a new reference, released below.
    g_object_get(device, "fpi-usb-device", &usb, nullptr);
    if (!usb)
        return false;
    // Resolved once per process from symbols already loaded. If either symbol is absent, the
    // function answers false and the caller falls back.
    static const auto getBus = reinterpret_cast<UsbGetByte>(dlsym(RTLD_DEFAULT, "g_usb_device_get_bus"));
    static const auto getAddress = reinterpret_cast<UsbGetByte>(dlsym(RTLD_DEFAULT, "g_usb_device_get_address"));
    const bool known = getBus && getAddress;
    if (known) {
        bus = getBus(usb);
        address = getAddress(usb);
    }
    g_object_unref(usb);
    return known;
}

QString lookUpSerial(FpDevice *device)
{
    int bus = 0;
    int address = 0;
    if (usbBusAddress(device, bus, address)) {
        const QString serial = UsbSerialForBusAddress(bus, address);
        // An empty udev answer also falls through to the driver-based name.
        if (!serial.isEmpty())
            return serial;
    }
    // Devices without a USB identity (libfprint's virtual ones, SPI sensors)
    // are told apart by driver and libfprint's device id.
    return QString::fromUtf8(fp_device_get_driver(device)) + QLatin1Char('-')
           + QString::fromUtf8(fp_device_get_device_id(device));
}

// Looked up once while the device is attached: after a removal udev no
// longer knows it, and the removal must still name the same serial.
QString serialOf(FpDevice *device)
{
    const auto *cached = static_cast<const char *>(g_object_get_data(G_OBJECT(device), kSerialKey));
    if (cached)
        return QString::fromUtf8(cached);
    const QString serial = lookUpSerial(device);
    // The string is copied into GLib memory and freed with g_free when the device object goes.
    g_object_set_data_full(G_OBJECT(device), kSerialKey, g_strdup(serial.toUtf8().constData()), g_free);
    return serial;
}

qint64 attachmentId(FpDevice *device)
{
    auto *stored = static_cast<qint64 *>(g_object_get_data(G_OBJECT(device), kAttachmentKey));
    if (!stored) {
        // The number is heap-allocated so it can hang on the GObject; the destroy notify deletes
        // it with the device.
        stored = new qint64(g_nextAttachment++);
        g_object_set_data_full(G_OBJECT(device), kAttachmentKey, stored, [](gpointer p) { delete static_cast<qint64 *>(p); });
    }
    return *stored;
}

// Carries a device reference across the retries and counts the busy answers; the step that ends
// the close frees it.
struct CloseAttempt {
    FpDevice *device;
    int attempts;
};

void startClose(CloseAttempt *attempt);

void onClosed(GObject *source, GAsyncResult *result, gpointer data)
{
    auto *attempt = static_cast<CloseAttempt *>(data);
    GError *error = nullptr;
    fp_device_close_finish(FP_DEVICE(source), result, &error);
    // Only a busy answer leads to a retry; success or any other error ends the close.
    const bool busy = error && g_error_matches(error, FP_DEVICE_ERROR, FP_DEVICE_ERROR_BUSY);
    if (error)
        g_error_free(error);
    // The first busy answer makes attempts 1, so there is a retry. The hundredth makes it 100,
    // which fails the test. The close then ends with the flag cleared, after 100 close calls in
    // all.
    if (busy && ++attempt->attempts < kCloseRetryLimit) {
        g_timeout_add(
            kCloseRetryMs,
            [](gpointer p) -> gboolean {
                startClose(static_cast<CloseAttempt *>(p));
                // One-shot: each further busy answer schedules a fresh timeout.
                return G_SOURCE_REMOVE;
            },
            attempt);
        return;
    }
    // Clearing the flag lets an open waiting on IsClosing proceed.
    g_object_set_data(G_OBJECT(attempt->device), kClosingKey, nullptr);
    g_object_unref(attempt->device);
    delete attempt;
}

void startClose(CloseAttempt *attempt)
{
    // A device that is not open ends the close at once, without calling libfprint.
    if (!fp_device_is_open(attempt->device)) {
        g_object_set_data(G_OBJECT(attempt->device), kClosingKey, nullptr);
        g_object_unref(attempt->device);
        delete attempt;
        return;
    }
    fp_device_close(attempt->device, nullptr, onClosed, attempt);
}

} // namespace

FprintContext &FprintContext::Acquire()
{
    if (!g_instance)
        g_instance = new FprintContext;
    // Plain globals with no locking: the count and the instance belong to the user-interface
    // thread.
    ++g_users;
    return *g_instance;
}

void FprintContext::Release()
{
    // A Release beyond the number of Acquires is ignored instead of taking the count below zero.
    if (g_users > 0 && --g_users == 0) {
        delete g_instance;
        g_instance = nullptr;
    }
}

FprintContext *FprintContext::Instance()
{
    return g_instance;
}

FprintContext::FprintContext()
    : m_context(fp_context_new())
{
    // Only arrivals are connected here; removals are connected per device, in Watch.
    m_addedHandler = g_signal_connect(m_context, "device-added", G_CALLBACK(&FprintContext::OnDeviceAdded), this);
}

FprintContext::~FprintContext()
{
    g_signal_handler_disconnect(m_context, m_addedHandler);
    // Drops this context's signal handlers from each device, then its reference.
    for (FpDevice *device : m_watched) {
        g_signal_handlers_disconnect_by_data(device, this);
        g_object_unref(device);
    }
    g_object_unref(m_context);
}

void FprintContext::Enumerate()
{
    if (m_enumerated)
        return;
    m_enumerated = true;
    // Runs GLib's main context until the devices are probed: not a blocking
    // call, but it dispatches other pending GLib sources meanwhile.
    fp_context_enumerate(m_context);
    // The array belongs to the context; Watch takes its own reference on each device.
    GPtrArray *devices = fp_context_get_devices(m_context);
    for (guint i = 0; i < devices->len; ++i)
        Watch(FP_DEVICE(g_ptr_array_index(devices, i)));
}

void FprintContext::Watch(FpDevice *device)
{
    // The check keeps a device that arrives by both enumeration and "device-added" listed once.
    if (std::find(m_watched.begin(), m_watched.end(), device) != m_watched.end())
        return;
    g_object_ref(device);
    m_watched.push_back(device);
    // Both identities are fixed while the device is still attached, so a later removal can still
    // be described with them.
    attachmentId(device);
    serialOf(device);
    g_signal_connect(device, "removed", G_CALLBACK(&FprintContext::OnDeviceRemoved), this);
}

std::vector<FpDevice *> FprintContext::ImageDevices()
{
    Enumerate();
    std::vector<FpDevice *> images;
    for (FpDevice *device : m_watched)
        if (FP_IS_IMAGE_DEVICE(device) && fp_device_has_feature(device, FP_DEVICE_FEATURE_CAPTURE))
            images.push_back(device);
    return images;
}

FpDevice *FprintContext::FindBySerial(const QString &serial)
{
    for (FpDevice *device : ImageDevices())
        if (SameSerial(serialOf(device), serial))
            return device;
    return nullptr;
}

TVLMImageSensorWritableInfo FprintContext::DescribeDevice(FpDevice *device)
{
    TVLMImageSensorWritableInfo info;
    info.SetDeviceType(istUareU);
    // The ID given out is the attachment number.
    info.SetDeviceID(attachmentId(device));
    info.SetDeviceName(QString::fromUtf8(fp_device_get_name(device)));
    info.SetDPI(kFprintDefaultDpi);
    TVLMPnPHardwareInfo hardware;
    hardware.Description1 = QString::fromUtf8(fp_device_get_driver(device));
    hardware.Description2 = info.DeviceName();
    hardware.Serial = serialOf(device);
    info.SetHardwareInfo(hardware);
    return info;
}

void FprintContext::OnDeviceAdded(FpContext *, FpDevice *device, void *self)
{
    auto *context = static_cast<FprintContext *>(self);
    // The device is watched before listeners hear of it, so it already appears in ImageDevices for
    // them.
    context->Watch(device);
    context->m_listeners.Notify(false, device);
}

void FprintContext::OnDeviceRemoved(FpDevice *device, void *self)
{
    auto *context = static_cast<FprintContext *>(self);
    // Listeners are told before the device is unlisted and unreferenced, so they can still
    // describe it.
    context->m_listeners.Notify(true, device);
    auto it = std::find(context->m_watched.begin(), context->m_watched.end(), device);
    if (it != context->m_watched.end()) {
        context->m_watched.erase(it);
        g_signal_handlers_disconnect_by_data(device, context);
        g_object_unref(device);
    }
}

void FprintContext::CloseDevice(FpDevice *device)
{
    if (!device || IsClosing(device))
        return;
    // Set before the close starts, so IsClosing stays true until the close ends, and a second
    // CloseDevice meanwhile returns at once.
    g_object_set_data(G_OBJECT(device), kClosingKey, GINT_TO_POINTER(1));
    // The attempt holds its own reference, so callers may drop theirs right away.
    startClose(new CloseAttempt{FP_DEVICE(g_object_ref(device)), 0});
}

bool FprintContext::IsClosing(FpDevice *device)
{
    return device && g_object_get_data(G_OBJECT(device), kClosingKey) != nullptr;
}

} // namespace kronivo
