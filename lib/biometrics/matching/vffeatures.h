#pragma once
// TVLMVFFeatures: one fingerprint template as the kit produced it, with its
// G value and the two flags a stored fingerprint carries.

#include "zu/objects/zuobject.h"

#include <QtCore/QByteArray>

#include <memory>

namespace kronivo {
class FingerprintKit;
class KitPreparedTemplate;
} // namespace kronivo

class TVLMVFFeatures : public TZuPersistent {
public:
    TVLMVFFeatures() = default;

    // From another holder: bytes, G value and both flags; anything else as
    // the base class assigns.
    void Assign(TZuPersistent *source) override;

    // Empty: no template. Never longer than kMaxTemplateBytes.
    const QByteArray &GetFeatures() const { return m_features; }
    // The first byte for kit calls; nullptr for an empty holder.
    const std::uint8_t *GetFeaturesData() const;
    void SetFeatures(const QByteArray &features);
    bool IsEmpty() const { return m_features.isEmpty(); }

    int GValue() const { return m_gValue; }
    void SetGValue(int gValue) { m_gValue = gValue; }
    bool IsInactive() const { return m_isInactive; }
    void SetIsInactive(bool value) { m_isInactive = value; }
    bool IsLowQuality() const { return m_isLowQuality; }
    void SetIsLowQuality(bool value) { m_isLowQuality = value; }

    // Reads the G value from the template through the kit. An empty holder,
    // or bytes the kit does not read as a template, keep the G value (false).
    bool UpdateGValue(const kronivo::FingerprintKit &kit);

    // The template as this kit prepared it for comparison, kept until the
    // bytes change; null when not prepared yet. Not thread-safe: the samples'
    // owner prepares them (TVLMVeriFinger::PrepareSamples, Identify).
    std::shared_ptr<const kronivo::KitPreparedTemplate> CachedPrepared(const kronivo::FingerprintKit &kit) const;
    void SetPrepared(const kronivo::FingerprintKit &kit, std::shared_ptr<const kronivo::KitPreparedTemplate> prepared) const;

private:
    QByteArray m_features;
    int m_gValue = 0;
    bool m_isInactive = false;
    bool m_isLowQuality = false;
    mutable std::shared_ptr<const kronivo::KitPreparedTemplate> m_prepared;
    mutable const kronivo::FingerprintKit *m_preparedBy = nullptr;
};
