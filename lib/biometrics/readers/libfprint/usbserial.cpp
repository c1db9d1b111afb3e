/*
 * Asks udev for the USB device at a given bus number and device number. It answers with that
 * device's serial attribute, trimmed, or with "usb-" and its sysname when the serial is absent or
 * blank. Every udev object is held by unique_ptr with a deleter overloaded per type, so each early
 * return unreferences it. Any udev failure gives an empty string.
 */
#include "biometrics/readers/libfprint/usbserial.h"

#include <libudev.h>
#include <memory>

namespace kronivo {

namespace {
struct UdevDeleter {
    void operator()(udev *u) const { udev_unref(u); }
    void operator()(udev_enumerate *e) const { udev_enumerate_unref(e); }
    void operator()(udev_device *d) const { udev_device_unref(d); }
};
} // namespace

QString UsbSerialForBusAddress(int bus, int address)
{
    std::unique_ptr<udev, UdevDeleter> context(udev_new());
    if (!context)
        return {};
    std::unique_ptr<udev_enumerate, UdevDeleter> search(udev_enumerate_new(context.get()));
    if (!search)
        return {};
    // The filters keep whole USB devices, not their interfaces, whose busnum and devnum attributes
    // equal the numbers written as decimal text.
    udev_enumerate_add_match_subsystem(search.get(), "usb");
    udev_enumerate_add_match_property(search.get(), "DEVTYPE", "usb_device");
    const QByteArray busText = QByteArray::number(bus);
    const QByteArray addressText = QByteArray::number(address);
    udev_enumerate_add_match_sysattr(search.get(), "busnum", busText.constData());
    udev_enumerate_add_match_sysattr(search.get(), "devnum", addressText.constData());
    if (udev_enumerate_scan_devices(search.get()) < 0)
        return {};
    for (udev_list_entry *entry = udev_enumerate_get_list_entry(search.get()); entry; entry = udev_list_entry_get_next(entry)) {
        std::unique_ptr<udev_device, UdevDeleter> device(
            udev_device_new_from_syspath(context.get(), udev_list_entry_get_name(entry)));
        // An entry that cannot be opened from its path is skipped for the next one.
        if (!device)
            continue;
        // fromUtf8 of a null pointer gives an empty string, so a missing attribute and a blank one
        // both fall through.
        const QString serial = QString::fromUtf8(udev_device_get_sysattr_value(device.get(), "serial")).trimmed();
        if (!serial.isEmpty())
            return serial;
        // Only the first entry that opens is considered.
        return QStringLiteral("usb-") + QString::fromUtf8(udev_device_get_sysname(device.get()));
    }
    return {};
}

} // namespace kronivo
