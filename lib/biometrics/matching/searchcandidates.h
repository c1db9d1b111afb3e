#pragma once
// kronivo::SearchCandidates: the samples of an enrolled list as identification
// goes through them, gathered once and kept between searches. A terminal
// searches the same fingers touch after touch; visiting every sample (spread
// over the heap) for its G value and prepared template took a tenth of a
// touch at 100,000 fingers, while these lie side by side.
//
// TVLMVeriFinger::Candidates makes them from a list that must then stay as
// it is while they are used: the terminal replaces its list whole on a
// reload and makes them again (gatelogdatastorage.h).

#include "biometrics/matching/fingerprintkit.h"
#include "biometrics/stores/biosample.h"

#include <memory>
#include <vector>

class TVLMVeriFinger;

namespace kronivo {

class SearchCandidates {
public:
    int Count() const { return int(m_gValues.size()); }

    // The list's indices in the order a search tries them for a probe of G
    // value g: outward from g, the nearer side first, a tie to the upper
    // side, until the distance exceeds the window; samples without a
    // template are passed over (their G value still ends the walk).
    void Order(int g, int window, std::vector<int> &indices) const;

    TVLMBioSample *Sample(int index) const { return m_items[std::size_t(index)]; }
    // The sample's template as prepared when these were made; null when it
    // was not prepared yet.
    const std::shared_ptr<const KitPreparedTemplate> &Prepared(int index) const { return m_prepared[std::size_t(index)]; }

private:
    friend class ::TVLMVeriFinger;
    std::vector<TVLMBioSample *> m_items; // null for a missing one
    std::vector<int> m_gValues;           // 0 for a missing item
    std::vector<bool> m_withTemplate;
    std::vector<std::shared_ptr<const KitPreparedTemplate>> m_prepared;
};

} // namespace kronivo
