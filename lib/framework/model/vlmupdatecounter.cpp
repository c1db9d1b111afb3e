/*
 * Counts nested update brackets and calls DoChange, which fires OnChange, when the count comes
 * back to zero.
 */
#include "framework/model/vlmupdatecounter.h"

#include "zu/objects/zuclassbuilder.h"

const ClassInfo &TVLMUpdateCounter::staticClass()
{
    static const ClassInfo cls =
        ClassBuilder<TVLMUpdateCounter>(QStringLiteral("TVLMUpdateCounter"), TZuObject::staticClass()).build();
    return cls;
}

void TVLMUpdateCounter::BeginUpdate()
{
    if (m_count == 0) {
        // The snapshot is created of classType(), so a subclass gets one of its own class. It is
        // made once and then reused.
        if (!m_snapshot) {
            std::unique_ptr<TZuObject> made = classType().create();
            m_snapshot.reset(static_cast<TVLMUpdateCounter *>(made.release()));
        }
        // Only the outermost BeginUpdate refreshes the snapshot.
        m_snapshot->AssignState(this);
    }
    ++m_count;
}

void TVLMUpdateCounter::EndUpdate()
{
    --m_count;
    if (m_count == 0)
        DoChange();
}

void TVLMUpdateCounter::DoChange()
{
    if (OnChange)
        OnChange(this);
}
