/*
 * Keeps the process-wide list of simulated devices and the links from open sensors to them, and
 * turns folders on disk into devices. Devices come from Attach or from the folder poll.
 * ScanFolders detaches devices whose folder vanished, attaches new sub-folders and rescans known
 * ones. ScanDeviceFolder releases a new or changed image file once two consecutive polls saw the
 * same size and time, and FeedFile loads it within size limits, greys it and passes it to Feed.
 * Feed hands the image to every sensor connected to that serial. Arrivals and removals reach
 * m_listeners after the list has been updated.
 */
#include "biometrics/readers/simulated/simulatedreaders.h"

#include "biometrics/images/statedresolution.h"
#include "biometrics/readers/readerserial.h"
#include "biometrics/readers/simulated/simulatedimagesensor.h"
#include "zu/files/zureadfile.h"

#include <QtCore/QBuffer>
#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QPointer>
#include <QtGui/QImage>
#include <QtGui/QImageReader>
#include <cmath>
#include <cstring>

namespace kronivo {

namespace {
// Only files matching these name filters count as fingers; any other file in a device folder is
// ignored.
const QStringList kImagePatterns = {"*.png", "*.bmp", "*.pgm", "*.tif", "*.tiff", "*.jpg", "*.jpeg"};

TVLMGrayBitmap toGray(const QImage &source)
{
    // Every source format ends as one byte per pixel. Rows are copied one by one because a QImage
    // scan line is padded to a 4-byte boundary while bitmap rows are packed: at width 301 a scan
    // line holds 304 bytes but a bitmap row 301.
    const QImage grey = source.convertToFormat(QImage::Format_Grayscale8);
    TVLMGrayBitmap bitmap(grey.width(), grey.height());
    for (int y = 0; y < grey.height(); ++y)
        std::memcpy(bitmap.GetPixels().data() + std::size_t(y) * grey.width(), grey.constScanLine(y), std::size_t(grey.width()));
    return bitmap;
}
} // namespace

SimulatedReaders &SimulatedReaders::Instance()
{
    static SimulatedReaders instance;
    return instance;
}

SimulatedReaders::SimulatedReaders()
{
    m_poll.setInterval(kFolderPollMs);
    QObject::connect(&m_poll, &QTimer::timeout, this, [this] { ScanFolders(); });
    // Read once, at the first Instance call. A non-empty value starts the poll and scans the root
    // at once, before any listener can have registered.
    const QByteArray root = qgetenv("KRONIVO_SIMULATED_READERS");
    if (!root.isEmpty())
        SetFolderRoot(QString::fromLocal8Bit(root));
}

SimulatedReaders::Device *SimulatedReaders::FindDevice(const QString &serial)
{
    for (Device &device : m_devices)
        if (SameSerial(device.info.DeviceSerial(), serial))
            return &device;
    return nullptr;
}

const TVLMImageSensorWritableInfo *SimulatedReaders::Find(const QString &serial) const
{
    for (const Device &device : m_devices)
        if (SameSerial(device.info.DeviceSerial(), serial))
            return &device.info;
    return nullptr;
}

bool SimulatedReaders::Attach(const QString &serial, const QString &name, int dpi)
{
    // A serial that normalizes to empty is refused, since SameSerial could never find it again.
    // Duplicates are judged after normalizing, so "ab-1" and "AB1" count as one device.
    if (NormalizedSerial(serial).isEmpty() || FindDevice(serial))
        return false;
    Device device;
    device.info.SetDeviceType(istSimulated);
    // IDs only increase; a detached device's ID is not reused.
    device.info.SetDeviceID(m_nextDeviceID++);
    device.info.SetDeviceSerial(serial);
    // For example, serial "R1" with no name becomes "Simulated reader R1".
    device.info.SetDeviceName(name.isEmpty() ? QStringLiteral("Simulated reader %1").arg(serial) : name);
    // A zero or negative dpi falls back to kDefaultDpi.
    device.info.SetDPI(dpi > 0 ? dpi : kDefaultDpi);
    m_devices.push_back(device);
    // Listeners hear of the device after it is in m_devices, so Devices() called from a callback
    // already includes it.
    m_listeners.Notify(false, device.info);
    return true;
}

void SimulatedReaders::Detach(const QString &serial)
{
    auto it = std::find_if(m_devices.begin(), m_devices.end(),
                           [&](const Device &d) { return SameSerial(d.info.DeviceSerial(), serial); });
    if (it == m_devices.end())
        return;
    // The info is copied because listeners receive it after the element has been erased.
    const TVLMImageSensorWritableInfo info = it->info;
    m_devices.erase(it);
    // Every sensor linked to this serial is unlinked, so its IsConnected answers false from now
    // on; the sensors themselves are not called here.
    for (auto c = m_connections.begin(); c != m_connections.end();)
        c = SameSerial(c->second, serial) ? m_connections.erase(c) : std::next(c);
    m_listeners.Notify(true, info);
}

std::vector<TVLMImageSensorWritableInfo> SimulatedReaders::Devices() const
{
    std::vector<TVLMImageSensorWritableInfo> infos;
    for (const Device &device : m_devices)
        infos.push_back(device.info);
    return infos;
}

bool SimulatedReaders::Feed(const QString &serial, const TVLMGrayBitmap &image)
{
    // An unknown serial answers false. A known one answers true even when no sensor takes the
    // image; each sensor linked to the serial receives its own call.
    if (!FindDevice(serial))
        return false;
    // Like a real reader the finger arrives later, through the reader's
    // event thread and the event loop.
    for (const auto &[sensor, connected] : m_connections)
        if (SameSerial(connected, serial))
            sensor->DeliverFinger(image);
    return true;
}

void SimulatedReaders::SetFolderRoot(const QString &root)
{
    m_root = root;
    // With an empty root the timer stops, and the scan below then finds no folders and detaches
    // every folder device. Devices attached from code stay.
    if (m_root.isEmpty())
        m_poll.stop();
    else
        m_poll.start();
    ScanFolders();
}

void SimulatedReaders::ScanFolders()
{
    QStringList present;
    // A root that does not exist yields an empty list, which detaches every folder device just as
    // an empty root does.
    if (!m_root.isEmpty())
        present = QDir(m_root).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    // Folders that went away are unplugged readers.
    QStringList gone;
    // Serials are gathered first because Detach erases from m_devices, which would break this
    // loop.
    for (const Device &device : m_devices)
        if (device.fromFolder && !present.contains(QFileInfo(device.folder).fileName()))
            gone << device.info.DeviceSerial();
    for (const QString &serial : gone)
        Detach(serial);
    for (const QString &name : present) {
        // The match goes through SameSerial, so a folder "r-1" finds a device attached from code
        // as "R1". Such a device is not fromFolder, and its folder is never scanned.
        Device *device = FindDevice(name);
        if (!device) {
            // Attach fails for a folder name that normalizes to empty, such as "---", so that
            // folder is skipped on every poll.
            if (!Attach(name))
                continue;
            // Looked up again because Attach's push_back may have moved every Device.
            device = FindDevice(name);
            device->fromFolder = true;
            device->folder = QDir(m_root).filePath(name);
            // On the first look, files already present are only recorded, never fed.
            ScanDeviceFolder(*device, true);
            continue;
        }
        if (device->fromFolder)
            ScanDeviceFolder(*device, false);
    }
}

void SimulatedReaders::ScanDeviceFolder(Device &device, bool firstLook)
{
    // Files are listed in name order, so files that become ready in the same poll are fed in that
    // order.
    const QFileInfoList files = QDir(device.folder).entryInfoList(kImagePatterns, QDir::Files, QDir::Name);
    // Rebuilt from scratch on each poll, so a file deleted while settling drops out.
    std::map<QString, std::pair<qint64, QDateTime>> settling;
    QStringList ready;
    for (const QFileInfo &file : files) {
        const auto state = std::make_pair(file.size(), file.lastModified());
        const QString name = file.fileName();
        if (firstLook) {
            device.seen[name] = state; // what lay there before is no finger
            continue;
        }
        auto seen = device.seen.find(name);
        // A file unchanged since it was fed, or since the first look, is skipped.
        if (seen != device.seen.end() && seen->second == state)
            continue;
        auto previous = device.settling.find(name);
        // For example, poll 1 sees a.png at 1000 bytes and puts it in settling. Poll 2 sees the
        // same size and time, so it is fed and moves to seen. Had it grown to 2000 bytes by poll
        // 2, it would settle again with the new state.
        if (previous != device.settling.end() && previous->second == state) {
            device.seen[name] = state;
            ready << file.filePath();
        } else {
            settling[name] = state;
        }
    }
    device.settling = settling;
    // Files are fed after `settling` has been stored, once the loop over the listing is done.
    for (const QString &path : ready)
        FeedFile(device, path);
}

void SimulatedReaders::FeedFile(const Device &device, const QString &path)
{
    // Anyone who may copy images into the folder may put anything there:
    // only a regular image file is read, never a pipe or a device.
    const FileReadResult file = readRegularFile(path, kMaxImageFileBytes);
    if (!file.ok()) {
        qWarning("Simulated reader: %s, ignored", qPrintable(file.error));
        return;
    }
    QBuffer buffer;
    buffer.setData(file.bytes);
    QImageReader reader(&buffer);
    // The size comes from the image header without decoding pixels, so an oversized image is
    // refused before its pixels take memory.
    const QSize size = reader.size();
    if (size.width() > kMaxImageSide || size.height() > kMaxImageSide) {
        qWarning("Simulated reader: %s is larger than %d pixels a side, ignored", qPrintable(path), kMaxImageSide);
        return;
    }
    const QImage image = reader.read();
    if (image.isNull()) {
        qWarning("Simulated reader: cannot read %s: %s", qPrintable(path), qPrintable(reader.errorString()));
        return;
    }
    TVLMGrayBitmap bitmap = toGray(image);
    // A file that states its resolution keeps it; others take the device's
    // (the image's own dots per metre would be the screen's default then).
    const int stated = StatedResolution(file.bytes);
    bitmap.SetDPI(stated > 0 ? stated : device.info.DPI());
    // The file is already in `seen`, so if no sensor is capturing at this moment the finger is
    // lost, not fed again later.
    Feed(device.info.DeviceSerial(), bitmap);
}

void SimulatedReaders::Connect(const QString &serial, SimulatedImageSensor *sensor)
{
    // A sensor holds one serial; connecting it again replaces the earlier one.
    m_connections[sensor] = serial;
}

void SimulatedReaders::Disconnect(SimulatedImageSensor *sensor)
{
    m_connections.erase(sensor);
}

bool SimulatedReaders::IsConnected(const SimulatedImageSensor *sensor) const
{
    // The const_cast only forms the lookup key; the map is not changed.
    return m_connections.count(const_cast<SimulatedImageSensor *>(sensor)) != 0;
}

} // namespace kronivo
