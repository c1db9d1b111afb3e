/*
 * Owns a list of device infos. Refresh rebuilds it from every registered reader class, and
 * FindBySerial searches it.
 */
#include "biometrics/readers/imagesensorinfolist.h"

#include "biometrics/readers/imagesensorregistry.h"
#include "biometrics/readers/readerserial.h"

TVLMImageSensorWritableInfo *TVLMImageSensorInfoList::AddNew()
{
    auto info = std::make_unique<TVLMImageSensorWritableInfo>();
    auto *raw = info.get();
    m_items.push_back(std::move(info));
    return raw;
}

void TVLMImageSensorInfoList::Add(std::unique_ptr<TVLMImageSensorInfo> info)
{
    // A null info is dropped, so no item is ever null.
    if (info)
        m_items.push_back(std::move(info));
}

void TVLMImageSensorInfoList::Refresh()
{
    Clear();
    for (ImageSensorClass *sensorClass : RegisteredImageSensorClasses()) {
        // Each class fills its own list, whose items are then moved over in the order the classes
        // are registered.
        TVLMImageSensorInfoList found;
        sensorClass->EnumerateDevices(found);
        for (auto &item : found.m_items)
            m_items.push_back(std::move(item));
    }
}

TVLMImageSensorInfo *TVLMImageSensorInfoList::FindBySerial(const QString &serial) const
{
    // The first match wins when two devices compare the same.
    for (const auto &item : m_items)
        if (SameSerial(item->DeviceSerial(), serial))
            return item.get();
    return nullptr;
}
