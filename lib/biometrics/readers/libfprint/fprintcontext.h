#pragma once
// The process's one libfprint context: its devices, their identities and
// their plug-and-play signals. Lives on the user-interface thread, whose
// event loop runs GLib's default main context (libfprint's callbacks arrive
// there).

#include "biometrics/readers/imagesensorinfo.h"
#include "zu/lists/listenerlist.h"

#include <QtCore/QString>
#include <functional>
#include <vector>

struct _FpContext;
struct _FpDevice;

namespace kronivo {

class FprintContext {
public:
    using DeviceChanges = ListenerList<std::function<void(bool /*removed*/, _FpDevice *)>>;

    // Counted: the first acquire creates the context (libfprint reads its
    // environment, FP_VIRTUAL_IMAGE among it, at that moment), the last
    // release frees it.
    static FprintContext &Acquire();
    static void Release();
    static FprintContext *Instance();

    // The attached image devices, listed once and then kept current by
    // plug-and-play.
    std::vector<_FpDevice *> ImageDevices();
    // The first image device whose serial is the same (SameSerial).
    _FpDevice *FindBySerial(const QString &serial);
    TVLMImageSensorWritableInfo DescribeDevice(_FpDevice *device);

    DeviceChanges &DeviceChangeListeners() { return m_listeners; }

    // Closes a device in the background, retrying while an operation on it
    // is still winding down.
    static void CloseDevice(_FpDevice *device);
    static bool IsClosing(_FpDevice *device);

private:
    FprintContext();
    ~FprintContext();
    void Enumerate();
    void Watch(_FpDevice *device);
    static void OnDeviceAdded(_FpContext *context, _FpDevice *device, void *self);
    static void OnDeviceRemoved(_FpDevice *device, void *self);

    _FpContext *m_context = nullptr;
    bool m_enumerated = false;
    unsigned long m_addedHandler = 0;
    std::vector<_FpDevice *> m_watched;
    DeviceChanges m_listeners;
};

// The resolution to assume when libfprint reports none (its virtual device,
// and most of its image drivers, which work at 500 dpi).
inline constexpr int kFprintDefaultDpi = 500;

} // namespace kronivo
