/*
 * Keeps one progress state (minimum, maximum, position, step, status text) and applies reporting
 * actions to it, running a callback and a signal before and after each one. A manager can hand out
 * a nested sub-progress. While one exists, every call is forwarded down to the innermost manager,
 * and after each action the parent moves its own position proportionally within the slice it
 * handed out. The broadcaster applies each call to itself and then repeats it to every registered
 * link, and it treats a cancel on any of them as a cancel.
 */
#include "framework/threads/progressman.h"

#include <algorithm>

namespace {
class TVLMDummyProgressLink : public IVLMProgressLink {
public:
    void SetStatusText(const QString &, bool) override {}
    void DoProgress(int, int) override {}
    int GetValue(int) const override { return 0; }
    QString GetStatusText() const override { return QStringLiteral("Ready"); }
    void BeginSubProgress(int) override {}
    void EndSubProgress() override {}
    int GetSubRange() const override { return 1; }
    IVLMProgressLink *GetParentLink() const override { return nullptr; }
    void SetParentLink(IVLMProgressLink *) override {}
    bool IsCancelRequested() const override { return false; }
};
} // namespace

IVLMProgressLink &GetDummyProgressLink()
{
    // A single function-local instance serves the whole process; it is built on the first call.
    static TVLMDummyProgressLink link;
    return link;
}

void SetProgressRange(IVLMBasicProgressLink &link, int minimum, int maximum, int step)
{
    // The order matters because each of these actions clamps the position. With an old range of
    // 0..0 and position 0, setting minimum 10 first moves the position to 10, and the later
    // maximum of 100 leaves it there.
    link.DoProgress(paMinimum, minimum);
    link.DoProgress(paMaximum, maximum);
    link.DoProgress(paStepSize, step);
}

TVLMBaseProgressMan::TVLMBaseProgressMan(QObject *parent)
    : QObject(parent)
{}

TVLMBaseProgressMan::~TVLMBaseProgressMan() = default;

IVLMProgressLink *TVLMBaseProgressMan::CurrentLink() const
{
    return m_nested.get();
}

void TVLMBaseProgressMan::SetStatusText(const QString &text, bool reset)
{
    if (m_nested) {
        m_nested->SetStatusText(text, reset);
        return;
    }
    m_statusText = text;
    ShowStatusText(text);
    // Not the virtual call: a broadcaster forwards the reset with the text.
    if (reset)
        TVLMBaseProgressMan::DoProgress(paReset, 0);
}

void TVLMBaseProgressMan::DoProgress(int action, int value)
{
    if (m_nested) {
        m_nested->DoProgress(action, value);
        FollowNested();
        return;
    }
    ApplyProgress(action, value);
}

void TVLMBaseProgressMan::ApplyProgress(int action, int value)
{
    DoBeforeEvent(action, value);
    switch (action) {
    case paStep: m_position += m_step; break;
    case paPosition: m_position = value; break;
    case paAdd: m_position += value; break;
    case paDone:
        m_position = m_maximum;
        m_statusText = m_doneText;
        ShowStatusText(m_statusText);
        break;
    case paReset:
        m_position = m_minimum;
        m_statusText.clear();
        ShowStatusText(m_statusText);
        break;
    case paMinimum: m_minimum = value; break;
    case paMaximum: m_maximum = value; break;
    case paSetPosition: m_position = value; break;
    case paStepSize: m_step = value; break;
    default: break;
    }
    switch (action) {
    case paStep:
    case paPosition:
    case paAdd:
    case paMinimum:
    case paMaximum:
    case paSetPosition:
    // Clamps after every action that can move the position or bound it. For example, range 0..100
    // at position 95 with step 10 steps to 105 and is pulled back to 100. When the minimum exceeds
    // the maximum, the minimum wins.
    case paStepSize: m_position = std::max(std::min(m_position, m_maximum), m_minimum); break;
    default: break;
    }
    DoAfterEvent(action, value);
}

// This manager's position follows the nested one proportionally within the
// sub-range it handed out.
void TVLMBaseProgressMan::FollowNested()
{
    const int span = m_nested->m_maximum - m_nested->m_minimum;
    const int done = m_nested->m_position - m_nested->m_minimum;
    // The product is computed in 64 bits so large ranges cannot overflow. For example, parent
    // start 20, sub-range 30 and nested position 50 of 0..100 give 20 + 30*50/100 = 35. An empty
    // or inverted nested range adds nothing.
    const int offset = span > 0 ? int(qint64(m_nested->m_subRange) * done / span) : 0;
    // Goes through ApplyProgress so the parent's own handlers see the move as a paSetPosition and
    // the clamp still applies.
    ApplyProgress(paSetPosition, m_nested->m_parentStart + offset);
}

int TVLMBaseProgressMan::GetValue(int kind) const
{
    if (m_nested)
        return m_nested->GetValue(kind);
    switch (kind) {
    case pvMinimum: return m_minimum;
    case pvMaximum: return m_maximum;
    case pvPosition: return m_position;
    case pvStep: return m_step;
    default: return -1;
    }
}

QString TVLMBaseProgressMan::GetStatusText() const
{
    return m_nested ? m_nested->GetStatusText() : m_statusText;
}

void TVLMBaseProgressMan::BeginSubProgress(int subRange)
{
    // Only the innermost manager opens a new level, so nesting grows one level at a time.
    if (m_nested) {
        m_nested->BeginSubProgress(subRange);
        return;
    }
    m_nested = CreateNested();
    m_nested->m_subRange = subRange;
    // The nested manager remembers where the parent stood, and FollowNested adds its scaled
    // progress to that.
    m_nested->m_parentStart = m_position;
    m_nested->SetParentLink(this);
}

void TVLMBaseProgressMan::EndSubProgress()
{
    if (!m_nested)
        return;
    // With deeper levels open, only the innermost one is closed here.
    if (m_nested->m_nested) {
        m_nested->EndSubProgress();
        FollowNested();
        return;
    }
    // The finished slice is credited in full, whatever the nested position was: start 20 and
    // sub-range 30 put the parent at 50.
    const int end = m_nested->m_parentStart + m_nested->m_subRange;
    m_nested.reset();
    ApplyProgress(paSetPosition, end);
}

int TVLMBaseProgressMan::GetSubRange() const
{
    return m_nested ? m_nested->GetSubRange() : m_subRange;
}

std::unique_ptr<TVLMBaseProgressMan> TVLMBaseProgressMan::CreateNested()
{
    return std::make_unique<TVLMBaseProgressMan>();
}

void TVLMBaseProgressMan::DoBeforeEvent(int action, int value)
{
    if (OnBeforeEvent)
        OnBeforeEvent(this, action, value);
    emit beforeEvent(this, action, value);
}

void TVLMBaseProgressMan::DoAfterEvent(int action, int value)
{
    if (OnAfterEvent)
        OnAfterEvent(this, action, value);
    emit afterEvent(this, action, value);
}

void TVLMProgressBroadcaster::AddLink(IVLMProgressLink *link)
{
    if (link)
        m_links.AddUnique(link);
}

void TVLMProgressBroadcaster::RemoveLink(IVLMProgressLink *link)
{
    m_links.RemoveEqual(link);
}

void TVLMProgressBroadcaster::SetStatusText(const QString &text, bool reset)
{
    TVLMBaseProgressMan::SetStatusText(text, reset);
    m_links.ForEach([&](IVLMProgressLink *link) { link->SetStatusText(text, reset); });
}

void TVLMProgressBroadcaster::DoProgress(int action, int value)
{
    TVLMBaseProgressMan::DoProgress(action, value);
    m_links.ForEach([&](IVLMProgressLink *link) { link->DoProgress(action, value); });
}

bool TVLMProgressBroadcaster::IsCancelRequested() const
{
    if (TVLMBaseProgressMan::IsCancelRequested())
        return true;
    return m_links.AnyOf([](const IVLMProgressLink *link) { return link->IsCancelRequested(); });
}
