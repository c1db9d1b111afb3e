#pragma once
// Holds one flag text and merges a screen's choice of letters into it,
// touching only the letters the screen controls.

#include "timeobject/values/timeunits.h"

class TVLMFlagManager {
public:
    void SetFlags(const QString &flags) { m_flags = flags; }
    const QString &GetFlags() const { return m_flags; }
    void MergeFlags(const QString &newFlags, const QString &controlled)
    {
        kronivo::SyncFlagLetters(m_flags, controlled, newFlags);
    }

private:
    QString m_flags;
};
