#pragma once
// TVLMBioSampleList: enrolled fingerprints in ascending G order, as the
// dataset that fills it delivers them; identification searches outward from
// the probe's G value.

#include "biometrics/stores/biosample.h"
#include "dataset/objects/vlmlist.h"

class TVLMBioSampleList : public TypedList<TVLMBioSample, TVLMList> {
public:
    explicit TVLMBioSampleList(TZuPersistent *owner = nullptr, const ClassInfo *itemClass = nullptr)
        : TypedList(owner, itemClass)
    {}
    static const ClassInfo &staticClass();
    const ClassInfo &classType() const override { return staticClass(); }

    // The first index whose GValue is greater than g; the count when none is.
    int IndexOfGValueAbove(int g) const;
};
