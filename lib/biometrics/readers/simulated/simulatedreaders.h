#pragma once
// Simulated fingerprint readers for tests and demonstrations. Devices are
// attached from code, or appear as folders: every sub-folder of the folder
// root is a device named (and serial-numbered) after it, and an image file
// dropped into it is a finger laid on that reader.

#include "biometrics/images/graybitmap.h"
#include "biometrics/readers/imagesensorinfo.h"
#include "zu/lists/listenerlist.h"

#include <QtCore/QDateTime>
#include <QtCore/QObject>
#include <QtCore/QTimer>
#include <functional>
#include <map>
#include <vector>

class SimulatedImageSensor;

namespace kronivo {

class SimulatedReaders : public QObject {
public:
    using DeviceChanges = ListenerList<std::function<void(bool /*removed*/, const TVLMImageSensorWritableInfo &)>>;

    static constexpr int kDefaultDpi = 500;
    static constexpr int kFolderPollMs = 300;  // how often the folder root is looked at
    static constexpr int kMaxImageSide = 4096; // larger files are refused, not loaded
    // The longest image file read: the largest image as 32-bit pixels.
    static constexpr qint64 kMaxImageFileBytes = qint64(kMaxImageSide) * kMaxImageSide * 4 + 64 * 1024;

    // The process's simulated devices (user-interface thread). The folder
    // root starts as KRONIVO_SIMULATED_READERS when that is set.
    static SimulatedReaders &Instance();

    // Attaches a device (an arrival); false when the serial is already attached.
    bool Attach(const QString &serial, const QString &name = {}, int dpi = kDefaultDpi);
    // Detaches it (a removal); its reader is closed and waits for it.
    void Detach(const QString &serial);
    std::vector<TVLMImageSensorWritableInfo> Devices() const;
    const TVLMImageSensorWritableInfo *Find(const QString &serial) const;

    // Lays a finger on the device: the reader that has it open and captures
    // hears the touch, the image and "image ready", from the event loop.
    // False when no such device is attached.
    bool Feed(const QString &serial, const TVLMGrayBitmap &image);

    // Folder devices: empty turns them off (their devices are detached).
    void SetFolderRoot(const QString &root);
    QString FolderRoot() const { return m_root; }
    // Looks at the folders now instead of at the next poll.
    void ScanFolders();

    DeviceChanges &DeviceChangeListeners() { return m_listeners; }

    // For the reader class.
    void Connect(const QString &serial, SimulatedImageSensor *sensor);
    void Disconnect(SimulatedImageSensor *sensor);
    bool IsConnected(const SimulatedImageSensor *sensor) const;

private:
    SimulatedReaders();
    struct Device {
        TVLMImageSensorWritableInfo info;
        bool fromFolder = false;
        QString folder;
        // Files seen in the folder: their size and time; a file is fed once,
        // when it stayed the same for a whole poll (fully written).
        std::map<QString, std::pair<qint64, QDateTime>> seen;
        std::map<QString, std::pair<qint64, QDateTime>> settling;
    };
    Device *FindDevice(const QString &serial);
    void ScanDeviceFolder(Device &device, bool firstLook);
    void FeedFile(const Device &device, const QString &path);

    std::vector<Device> m_devices;
    std::map<SimulatedImageSensor *, QString> m_connections;
    DeviceChanges m_listeners;
    qint64 m_nextDeviceID = 1;
    QString m_root;
    QTimer m_poll;
};

} // namespace kronivo
