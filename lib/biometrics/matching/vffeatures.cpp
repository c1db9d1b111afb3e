/*
 * Holds a template's bytes, its G value and its flags, plus a kit-prepared form tagged with the
 * kit that made it. Changing the bytes drops that form, and a lookup with any other kit answers
 * null.
 */
#include "biometrics/matching/vffeatures.h"

#include "biometrics/matching/fingerprintkit.h"

void TVLMVFFeatures::Assign(TZuPersistent *source)
{
    auto *other = dynamic_cast<TVLMVFFeatures *>(source);
    if (!other) {
        TZuPersistent::Assign(source);
        return;
    }
    m_features = other->m_features;
    m_gValue = other->m_gValue;
    m_isInactive = other->m_isInactive;
    m_isLowQuality = other->m_isLowQuality;
    m_prepared = other->m_prepared; // immutable, so sharing it is safe
    m_preparedBy = other->m_preparedBy;
}

const std::uint8_t *TVLMVFFeatures::GetFeaturesData() const
{
    return m_features.isEmpty() ? nullptr : reinterpret_cast<const std::uint8_t *>(m_features.constData());
}

void TVLMVFFeatures::SetFeatures(const QByteArray &features)
{
    m_features = features;
    // The prepared form belongs to the old bytes, and keeping it would compare against a stale
    // template.
    m_prepared.reset();
    m_preparedBy = nullptr;
}

bool TVLMVFFeatures::UpdateGValue(const kronivo::FingerprintKit &kit)
{
    if (m_features.isEmpty())
        return false;
    const int g = kit.gValue(m_features);
    // A negative answer means the kit did not read the bytes, so the old G value stays.
    if (g < 0)
        return false;
    m_gValue = g;
    return true;
}

std::shared_ptr<const kronivo::KitPreparedTemplate> TVLMVFFeatures::CachedPrepared(const kronivo::FingerprintKit &kit) const
{
    return m_preparedBy == &kit ? m_prepared : nullptr;
}

void TVLMVFFeatures::SetPrepared(const kronivo::FingerprintKit &kit,
                                 std::shared_ptr<const kronivo::KitPreparedTemplate> prepared) const
{
    m_prepared = std::move(prepared);
    // A null form clears the owner too, so CachedPrepared answers null for every kit.
    m_preparedBy = m_prepared ? &kit : nullptr;
}
