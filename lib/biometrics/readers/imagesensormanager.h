#pragma once
// Remembers which reader device the program uses.

#include "biometrics/readers/imagesensorinfo.h"

#include <memory>

class TdmImageSensorManager {
public:
    // nullptr when no device is chosen.
    const TVLMImageSensorInfo *GetSensorInfo() const { return m_info.get(); }
    // Keeps a copy of the same class; nullptr forgets the device.
    void SetSensorInfo(const TVLMImageSensorInfo *info) { m_info = info ? info->Clone() : nullptr; }

private:
    std::unique_ptr<TVLMImageSensorInfo> m_info;
};
