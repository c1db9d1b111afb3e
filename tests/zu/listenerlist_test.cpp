/*
 * Tests ListenerList, which calls listeners in the order they were added, mostly for what happens
 * when listeners change the list during a walk. A listener removed during a walk is skipped if its
 * turn has not come, and one added during a walk waits for the next Notify. A nested Notify that
 * clears the list stops the outer walk. A listener may even free the list, and the walk still
 * finishes over the entries it started with. Scoped registrations remove themselves, and do
 * nothing once the list is gone.
 */
#include "zu/lists/listenerlist.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using Callbacks = kronivo::ListenerList<std::function<void(int)>>;

TEST(ListenerList, ChangesDuringAWalkFollowTheSameRule)
{
    Callbacks list;
    std::vector<std::string> calls;
    // first's lambda captures second by reference; it reads the real id because second is added
    // before Notify runs.
    Callbacks::HandlerId first = 0, second = 0;
    first = list.Add([&](int) {
        calls.push_back("first");
        list.Remove(first);                               // itself: not called again
        list.Remove(second);                              // before its turn: not called at all
        list.Add([&](int) { calls.push_back("added"); }); // waits for the next walk
    });
    second = list.Add([&](int) { calls.push_back("second"); });
    list.Add([&](int) { calls.push_back("third"); });

    list.Notify(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "third"}));
    // Count is 2: third plus the listener added during the first walk.
    EXPECT_EQ(list.Count(), 2);
    calls.clear();
    list.Notify(2);
    // New entries go at the end, so the second walk calls third and then added.
    EXPECT_EQ(calls, (std::vector<std::string>{"third", "added"}));
}

TEST(ListenerList, NestedWalksAndClearDuringAWalk)
{
    Callbacks list;
    std::vector<int> calls;
    list.Add([&](int depth) {
        calls.push_back(depth);
        if (depth == 0)
            list.Notify(1); // a listener that sets off the same notification
        else
            list.Clear();
    });
    list.Add([&](int depth) { calls.push_back(10 + depth); });
    list.Notify(0);
    // The inner walk cleared the list: the outer walk calls nobody further.
    EXPECT_EQ(calls, (std::vector<int>{0, 1}));
    EXPECT_EQ(list.Count(), 0);
    // Remove on an id that is no longer in the list returns false.
    EXPECT_FALSE(list.Remove(1));
}

TEST(ListenerList, AListenerMayFreeTheListItIsCalledFrom)
{
    auto list = std::make_unique<Callbacks>();
    int calls = 0;
    list->Add([&](int) {
        ++calls;
        // The list is freed inside its own Notify, yet the second listener still runs.
        list.reset();
    });
    list->Add([&](int) { ++calls; });
    list->Notify(0);
    EXPECT_EQ(calls, 2) << "the walk finishes over what it started with";
}

TEST(ListenerList, ScopedRegistrationOutlivingTheList)
{
    int calls = 0;
    // outer is declared outside the list's scope so that it outlives the list.
    kronivo::ListenerRegistration outer;
    {
        Callbacks list;
        {
            const kronivo::ListenerRegistration inner = list.AddScoped([&](int) { ++calls; });
            outer = list.AddScoped([&](int) { ++calls; });
            list.Notify(0);
            EXPECT_EQ(calls, 2);
        }
        EXPECT_EQ(list.Count(), 1) << "the inner registration went with its scope";
        kronivo::ListenerRegistration moved = std::move(outer);
        // The registration moved away leaves outer empty, so Reset on it returns false.
        EXPECT_FALSE(outer.Reset()) << "a moved-from registration holds nothing";
        outer = std::move(moved);
    }
    EXPECT_FALSE(outer.Reset()) << "the list went first: nothing to undo, nothing touched";
}

TEST(ListenerList, UniqueEntriesByValue)
{
    struct Link {
        int calls = 0;
    };
    Link a, b;
    kronivo::ListenerList<Link *> links;
    // AddUnique compares entries by value, here the pointer, so adding &a again returns the first
    // id.
    const auto id = links.AddUnique(&a);
    EXPECT_EQ(links.AddUnique(&a), id) << "registered twice, kept once";
    links.AddUnique(&b);
    links.ForEach([](Link *link) { ++link->calls; });
    EXPECT_EQ(a.calls, 1);
    EXPECT_TRUE(links.Contains(&b));
    // RemoveEqual returns how many entries it removed: 1 here.
    EXPECT_EQ(links.RemoveEqual(&b), 1);
    EXPECT_FALSE(links.Contains(&b));
    EXPECT_TRUE(links.AnyOf([&](const Link *link) { return link == &a; }));
}

} // namespace
