// Progress reporting without windows: the action table, nested ranges,
// broadcasting and the dummy link.
#include "framework/threads/progressman.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// One call to DoProgress: an action code and its value.
struct Step {
    int action;
    int value;
};
// Expected minimum, maximum, position, step size and status text once all steps have run.
struct State {
    int min, max, pos, step;
    const char *text;
};

TEST(ProgressMan, ActionSequences)
{
    struct Case {
        const char *name;
        std::vector<Step> steps;
        State expected;
    };
    // Traced: step size 3 taken twice goes 0, 3, 6. Step size 4 taken three times goes 4, 8, then
    // 12 held at 10. Adding 30 twice with a maximum of 50 stops at 50, and setting -4 is raised to
    // 0. The step stays 0 wherever no step size is set.
    const Case cases[] = {
        {"range then steps", {{paMinimum, 0}, {paMaximum, 10}, {paStepSize, 3}, {paStep, 0}, {paStep, 0}}, {0, 10, 6, 3, ""}},
        {"step beyond the maximum stays at it",
         {{paMaximum, 10}, {paStepSize, 4}, {paStep, 0}, {paStep, 0}, {paStep, 0}},
         {0, 10, 10, 4, ""}},
        {"minimum above the position lifts it", {{paMaximum, 100}, {paPosition, 5}, {paMinimum, 20}}, {20, 100, 20, 0, ""}},
        {"add and set position are clamped", {{paMaximum, 50}, {paAdd, 30}, {paAdd, 30}, {paSetPosition, -4}}, {0, 50, 0, 0, ""}},
        {"done jumps to the maximum with the done text", {{paMaximum, 7}, {paPosition, 2}, {paDone, 0}}, {0, 7, 7, 0, "เสร็จ"}},
        {"reset returns to the minimum and clears the text",
         {{paMinimum, 2}, {paMaximum, 9}, {paDone, 0}, {paReset, 0}},
         {2, 9, 2, 0, ""}},
        {"show and hide change nothing", {{paMaximum, 9}, {paPosition, 4}, {paShow, 0}, {paHide, 0}}, {0, 9, 4, 0, ""}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TVLMBaseProgressMan man;
        // Set on every manager because the done case expects this text and the reset case expects
        // it gone.
        man.SetDoneText(QStringLiteral("เสร็จ"));
        std::vector<int> seen;
        // Records every action that reaches afterEvent, for the count check at the end.
        QObject::connect(&man, &TVLMBaseProgressMan::afterEvent, [&](TVLMBaseProgressMan *, int a, int) { seen.push_back(a); });
        for (const Step &s : c.steps)
            man.DoProgress(s.action, s.value);
        EXPECT_EQ(man.GetValue(pvMinimum), c.expected.min);
        EXPECT_EQ(man.GetValue(pvMaximum), c.expected.max);
        EXPECT_EQ(man.GetValue(pvPosition), c.expected.pos);
        EXPECT_EQ(man.GetValue(pvStep), c.expected.step);
        // Index 4 is past the four value kinds and reads -1.
        EXPECT_EQ(man.GetValue(4), -1);
        EXPECT_EQ(man.GetStatusText(), QString::fromUtf8(c.expected.text));
        EXPECT_EQ(seen.size(), c.steps.size()) << "every action reaches the listeners";
    }
}

TEST(ProgressMan, StatusTextWithResetAndNestedRange)
{
    TVLMBaseProgressMan man;
    SetProgressRange(man, 0, 100, 1);
    man.DoProgress(paPosition, 40);
    // With reset true, the position goes back to 0 and the text, even the one just given, is
    // cleared.
    man.SetStatusText(QStringLiteral("กำลังคำนวณ"), true);
    EXPECT_EQ(man.GetValue(pvPosition), 0);
    EXPECT_EQ(man.GetStatusText(), QString()) << "the reset empties the text";

    man.DoProgress(paPosition, 20);
    // The next 50 units of the parent are handed to a nested range; calls on the parent go to it
    // until EndSubProgress.
    man.BeginSubProgress(50);
    SetProgressRange(man, 0, 4, 1); // reaches the nested manager
    man.DoProgress(paStep, 0);
    man.DoProgress(paStep, 0);
    EXPECT_EQ(man.GetValue(pvPosition), 2) << "values are read from the nested link";
    EXPECT_EQ(man.GetSubRange(), 50);
    man.EndSubProgress();
    // Ending moves the parent to where the nested range ends: 20 + 50 = 70.
    EXPECT_EQ(man.GetValue(pvPosition), 70) << "ending a sub-progress completes its range";
}

// Logs, in order, each (action, value) pair that reaches afterEvent.
class RecordingLink : public TVLMBaseProgressMan {
public:
    RecordingLink()
    {
        connect(this, &TVLMBaseProgressMan::afterEvent,
                [this](TVLMBaseProgressMan *, int a, int v) { calls.emplace_back(a, v); });
    }
    std::vector<std::pair<int, int>> calls;
};

TEST(ProgressBroadcaster, ForwardsOnceToEachLinkInOrder)
{
    TVLMProgressBroadcaster broadcaster;
    RecordingLink a, b;
    broadcaster.AddLink(&a);
    broadcaster.AddLink(&b);
    // Adding the same link twice keeps one entry, so each call reaches it once.
    broadcaster.AddLink(&a);
    EXPECT_EQ(broadcaster.LinkCount(), 2);
    broadcaster.DoProgress(paMaximum, 10);
    // SetStatusText with reset true reaches each link as a single paReset with value 0.
    broadcaster.SetStatusText(QStringLiteral("x"), true);
    const std::vector<std::pair<int, int>> expected{{paMaximum, 10}, {paReset, 0}};
    EXPECT_EQ(a.calls, expected) << "a reset by status text reaches each link once";
    EXPECT_EQ(b.calls, expected);
    EXPECT_EQ(a.GetStatusText(), QString());

    EXPECT_FALSE(broadcaster.IsCancelRequested());
    // A cancel requested on any link makes the broadcaster report it; removing that link withdraws
    // it again.
    b.RequestCancel();
    EXPECT_TRUE(broadcaster.IsCancelRequested()) << "a cancel on any listener stops the work";
    broadcaster.RemoveLink(&b);
    EXPECT_FALSE(broadcaster.IsCancelRequested());
}

TEST(ProgressBroadcaster, LinkMayLeaveWhileTheBroadcastRuns)
{
    // A window that closes itself on "done" leaves the broadcaster from
    // inside the broadcast; the links after it still hear it.
    TVLMProgressBroadcaster broadcaster;
    RecordingLink leaving, staying;
    // Removes itself from inside its own after-event handler while the broadcast is still running.
    leaving.OnAfterEvent = [&](TVLMBaseProgressMan *, int action, int) {
        if (action == paDone)
            broadcaster.RemoveLink(&leaving);
    };
    broadcaster.AddLink(&leaving);
    broadcaster.AddLink(&staying);
    broadcaster.DoProgress(paDone, 0);
    broadcaster.DoProgress(paStep, 0);
    EXPECT_EQ(leaving.calls, (std::vector<std::pair<int, int>>{{paDone, 0}}));
    EXPECT_EQ(staying.calls, (std::vector<std::pair<int, int>>{{paDone, 0}, {paStep, 0}}));
}

TEST(ProgressMan, OwnHandlersSeeTheStateBeforeAndAfterTheAction)
{
    TVLMBaseProgressMan man;
    man.DoProgress(paMaximum, 10);
    std::vector<int> positions;
    // OnBeforeEvent runs before the action changes state and OnAfterEvent after it, so one
    // paPosition records 0 and then 4.
    man.OnBeforeEvent = [&](TVLMBaseProgressMan *sender, int, int) { positions.push_back(sender->GetValue(pvPosition)); };
    man.OnAfterEvent = [&](TVLMBaseProgressMan *sender, int, int) { positions.push_back(sender->GetValue(pvPosition)); };
    man.DoProgress(paPosition, 4);
    EXPECT_EQ(positions, (std::vector<int>{0, 4}));
}

TEST(ProgressBroadcaster, DummyLinkAnswersReadyAndZero)
{
    IVLMProgressLink &dummy = GetDummyProgressLink();
    // Actions sent to the shared dummy are ignored: its values stay 0, its text is fixed, its sub
    // range is 1 and it has no parent.
    dummy.DoProgress(paMaximum, 10);
    dummy.DoProgress(paPosition, 5);
    EXPECT_EQ(dummy.GetValue(pvPosition), 0);
    EXPECT_EQ(dummy.GetValue(pvMaximum), 0);
    EXPECT_EQ(dummy.GetStatusText(), QStringLiteral("Ready"));
    EXPECT_EQ(dummy.GetSubRange(), 1);
    EXPECT_EQ(dummy.GetParentLink(), nullptr);
}

} // namespace
