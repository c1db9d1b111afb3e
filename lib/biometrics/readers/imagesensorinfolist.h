#pragma once
// A list of attached reader devices.

#include "biometrics/readers/imagesensorinfo.h"

#include <memory>
#include <vector>

class TVLMImageSensorInfoList {
public:
    int Count() const { return int(m_items.size()); }
    TVLMImageSensorInfo *GetItem(int index) const { return m_items.at(std::size_t(index)).get(); }
    // Adds a new, empty writable info and hands it back for filling.
    TVLMImageSensorWritableInfo *AddNew();
    void Add(std::unique_ptr<TVLMImageSensorInfo> info);
    void Clear() { m_items.clear(); }

    // Clears the list and lets every registered reader class add its devices.
    void Refresh();

    // The first device whose serial is the same as the given one (SameSerial).
    TVLMImageSensorInfo *FindBySerial(const QString &serial) const;

private:
    std::vector<std::unique_ptr<TVLMImageSensorInfo>> m_items;
};
