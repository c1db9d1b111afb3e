/*
 * Copies and clones reader infos. Clone is virtual, so a writable info clones into a writable one,
 * and CopyFrom does nothing when given itself.
 */
#include "biometrics/readers/imagesensorinfo.h"

void TVLMImageSensorInfo::CopyFrom(const TVLMImageSensorInfo &other)
{
    if (&other != this)
        TVLMImageSensorInfo::operator=(other);
}

std::unique_ptr<TVLMImageSensorInfo> TVLMImageSensorInfo::Clone() const
{
    return std::unique_ptr<TVLMImageSensorInfo>(new TVLMImageSensorInfo(*this));
}

std::unique_ptr<TVLMImageSensorInfo> TVLMImageSensorWritableInfo::Clone() const
{
    return std::make_unique<TVLMImageSensorWritableInfo>(*this);
}
