#pragma once
// A reader class: what the registry knows of one kind of reader, the
// class-level operations that work without a reader object.

#include "biometrics/readers/imagesensorinfo.h"

#include <QtCore/QString>
#include <memory>

class TVLMImageSensor;
class TVLMImageSensorInfoList;
class TVLMImageSensorMonitor;

class ImageSensorClass {
public:
    virtual ~ImageSensorClass() = default;

    virtual QString ClassName() const = 0;
    virtual TVLMImageSensorType DeviceType() const = 0;
    // What a person chooses the reader by (the terminal's device dialog), in
    // the program's language.
    virtual QString Caption() const = 0;
    virtual std::unique_ptr<TVLMImageSensor> CreateSensor() = 0;

    // Adds a writable info for every attached device of this class.
    virtual void EnumerateDevices(TVLMImageSensorInfoList &) {}
    // The plug-and-play monitor that all readers of this class share.
    virtual std::unique_ptr<TVLMImageSensorMonitor> CreateMonitor();
    // Start-up before registration; a class whose start-up fails stays unregistered.
    virtual bool DriverStartup() { return true; }
    virtual bool DriverShutdown() { return true; }
};
