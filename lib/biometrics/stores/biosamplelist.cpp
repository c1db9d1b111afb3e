#include "biometrics/stores/biosamplelist.h"

#include "zu/objects/zuclassbuilder.h"

const ClassInfo &TVLMBioSampleList::staticClass()
{
    static const ClassInfo cls =
        ClassBuilder<TVLMBioSampleList>(QStringLiteral("TVLMBioSampleList"), TVLMList::staticClass()).build();
    return cls;
}

int TVLMBioSampleList::IndexOfGValueAbove(int g) const
{
    // A plain scan: it answers the first greater one even when a caller
    // filled the list out of order, and thousands of samples take microseconds.
    for (int i = 0; i < GetCount(); ++i) {
        const TVLMBioSample *sample = GetItem(i);
        if (sample && sample->GValue() > g)
            return i;
    }
    return GetCount();
}
