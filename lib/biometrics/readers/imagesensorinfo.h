#pragma once
// Descriptions of fingerprint reader devices.

#include <QtCore/QString>
#include <array>
#include <cstdint>
#include <memory>

// Device type of a reader class. istUareU keeps its stored value 0 and is
// served by the libfprint driver (the U.are.U readers among its devices).
enum TVLMImageSensorType : int { istUareU = 0, istSimulated = 1 };

// Hardware description of a device as its driver reports it.
struct TVLMPnPHardwareInfo {
    std::uint32_t HardwareKind = 0;
    QString Description1;
    QString Description2;
    QString Serial;
    std::array<std::uint16_t, 6> HardwareValues{};

    bool operator==(const TVLMPnPHardwareInfo &) const = default;
};

// One device: read-only for the programs; drivers fill a writable one.
class TVLMImageSensorInfo {
public:
    TVLMImageSensorInfo() = default;
    virtual ~TVLMImageSensorInfo() = default;

    TVLMImageSensorType DeviceType() const { return m_deviceType; }
    // The driver's identifier of the attached device: stable while the device
    // stays attached, new after it is plugged in again.
    qint64 DeviceID() const { return m_deviceID; }
    QString DeviceSerial() const { return m_hardware.Serial; }
    QString DeviceName() const { return m_deviceName; }
    int DPI() const { return m_dpi; }
    const TVLMPnPHardwareInfo &HardwareInfo() const { return m_hardware; }

    virtual void CopyFrom(const TVLMImageSensorInfo &other);
    void SetHardwareInfo(const TVLMPnPHardwareInfo &hardware) { m_hardware = hardware; }
    // A new info of the same class holding the same values.
    virtual std::unique_ptr<TVLMImageSensorInfo> Clone() const;

protected:
    TVLMImageSensorInfo(const TVLMImageSensorInfo &) = default;
    TVLMImageSensorInfo &operator=(const TVLMImageSensorInfo &) = default;

    TVLMImageSensorType m_deviceType = istUareU;
    qint64 m_deviceID = 0;
    QString m_deviceName;
    int m_dpi = 0;
    TVLMPnPHardwareInfo m_hardware;
};

class TVLMImageSensorWritableInfo : public TVLMImageSensorInfo {
public:
    TVLMImageSensorWritableInfo() = default;
    explicit TVLMImageSensorWritableInfo(const TVLMImageSensorInfo &other) { CopyFrom(other); }

    void Assign(const TVLMImageSensorInfo &other) { CopyFrom(other); }
    void SetDeviceType(TVLMImageSensorType type) { m_deviceType = type; }
    void SetDeviceID(qint64 id) { m_deviceID = id; }
    void SetDeviceSerial(const QString &serial) { m_hardware.Serial = serial; }
    void SetDeviceName(const QString &name) { m_deviceName = name; }
    void SetDPI(int dpi) { m_dpi = dpi; }

    std::unique_ptr<TVLMImageSensorInfo> Clone() const override;
};
