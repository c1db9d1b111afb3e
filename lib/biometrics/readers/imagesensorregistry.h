#pragma once
// The process-wide registry of reader classes, their shared monitors and the
// list of attached devices.

#include "biometrics/readers/imagesensorclass.h"
#include "biometrics/readers/imagesensorinfolist.h"

#include <memory>
#include <vector>

// Registers a reader class (not owned; duplicates ignored) after its driver
// start-up succeeded. Answers whether the class is registered.
bool RegisterImageSensorClass(ImageSensorClass *sensorClass);
// Frees the class's monitor, then shuts its driver down.
void UnregisterImageSensorClass(ImageSensorClass *sensorClass);
std::vector<ImageSensorClass *> RegisteredImageSensorClasses();

// The monitor of a class, created on first request and shared by its readers.
// Readers hold it weakly: unregistering the class frees it.
std::shared_ptr<TVLMImageSensorMonitor> GetImageSensorMonitor(ImageSensorClass *sensorClass);

// The attached devices of all registered classes, listed on the first call;
// Refresh() it to list them again. User-interface thread only.
TVLMImageSensorInfoList &GetImageSensorInfos();

// A reader of the first registered class serving the info's device type;
// nullptr for a null info or when no class serves it. With open set it opens
// the reader on the info; when that fails and freeOnFailure is set the reader
// is freed and nullptr returned.
std::unique_ptr<TVLMImageSensor> CreateImageSensor(const TVLMImageSensorInfo *info, bool open = true, bool freeOnFailure = true);
