#pragma once
// Serial numbers of USB devices as udev knows them.

#include <QtCore/QString>

namespace kronivo {

// The serial of the USB device at that bus and address: its serial string
// when it has one, else "usb-" and its port path (stable while it is plugged
// into the same port). Empty when udev does not know the device.
QString UsbSerialForBusAddress(int bus, int address);

} // namespace kronivo
