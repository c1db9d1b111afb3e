/*
 * Tests TVLMListNotifyEventHandler, which listens to one list at a time and passes its
 * notifications to the method set with SetOnNotify. Attaching to a second list leaves the first,
 * and destroying the handler removes it from its list's handlers. A list destroyed first leaves
 * the handler detached, so Detach then has nothing to do.
 */
#include "framework/model/vlmlistnotifyhandler.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

TEST(VLMListNotifyEventHandler, HearsItsListWhileAttached)
{
    TVLMBasicList first, second;
    std::vector<std::pair<TVLMBasicList *, DataListAction>> heard;
    {
        TVLMListNotifyEventHandler handler;
        handler.Attach(first);
        first.AddNew(); // no method yet: nothing heard, nothing fails
        handler.SetOnNotify([&](TVLMBasicList *list, DataListNotification &r) { heard.emplace_back(list, r.Action); });
        // Heard as Cleared on the first list; the AddNew before SetOnNotify went by unheard.
        first.Clear();
        handler.Attach(second); // leaves the first list
        // After re-attaching, adds to the first list are not heard; only the add to the second is.
        first.AddNew();
        second.AddNew();
        EXPECT_TRUE(handler.IsAttached());
    }
    second.AddNew(); // the handler went, and took itself off
    EXPECT_EQ(heard, (std::vector<std::pair<TVLMBasicList *, DataListAction>>{{&first, DataListAction::Cleared},
                                                                              {&second, DataListAction::Added}}));
    // The handler's destruction removed its registration, so the second list has none left.
    EXPECT_EQ(second.GetNotifyHandlers().Count(), 0);
}

TEST(VLMListNotifyEventHandler, TheListMayGoFirst)
{
    TVLMListNotifyEventHandler handler;
    {
        auto list = std::make_unique<TVLMBasicList>();
        handler.Attach(*list);
    }
    // Destroying the list detached the handler, so IsAttached is false without any call on the
    // handler.
    EXPECT_FALSE(handler.IsAttached());
    handler.Detach(); // nothing left to touch
}

} // namespace
