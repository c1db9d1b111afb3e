/*
 * Tests TZuBasicList's rules for ownership, insertion, copying, iteration and notifications, using
 * a tracked item class whose constructor and destructor change a global counter. Each test builds
 * a TTrackedList, whose base class is fixed to TTracked, and attaches a Recorder or a lambda to
 * its notify handlers. It then checks both the list's contents and the ListNotification records
 * the list sends. The fixture resets the counter before each test, so its value after an operation
 * shows how many items were freed.
 */
#include "zu/lists/zubasiclist.h"
#include "zu/objects/zuclassbuilder.h"
#include "zu/objects/zuexception.h"

#include <gtest/gtest.h>

namespace {

// Number of live TTracked objects. SetUp zeroes it, and OwnershipDecidesWhatIsFreed also zeroes it
// for each row.
int g_alive = 0;

// Counts live instances, so a test sees exactly which objects were freed.
class TTracked : public TZuPersistent {
public:
    TTracked() { ++g_alive; }
    ~TTracked() override { --g_alive; }
    // Adds Value as a property on top of TZuPersistent's descriptor. The function-local static
    // builds the descriptor once, on the first call.
    static const ClassInfo &staticClass()
    {
        static const ClassInfo cls =
            ClassBuilder<TTracked>("TTracked", TZuPersistent::staticClass()).property("Value", &TTracked::Value).build();
        return cls;
    }
    const ClassInfo &classType() const override { return staticClass(); }
    int Value = 0;
};

// A subclass with its own descriptor. It shows that AddNew and InsertNew use a requested class and
// that copying keeps each item's real class.
class TTrackedChild : public TTracked {
public:
    static const ClassInfo &staticClass()
    {
        static const ClassInfo cls = ClassBuilder<TTrackedChild>("TTrackedChild", TTracked::staticClass()).build();
        return cls;
    }
    const ClassInfo &classType() const override { return staticClass(); }
};

// Cannot be created by name: copying a list of these fails half-way.
class TUncopyable : public TTracked {
public:
    static const ClassInfo &staticClass()
    {
        // abstract() marks the descriptor as not creatable, so AssignItems throws when it reaches
        // such an item.
        static const ClassInfo cls = ClassBuilder<TUncopyable>("TUncopyable", TTracked::staticClass()).abstract().build();
        return cls;
    }
    const ClassInfo &classType() const override { return staticClass(); }
};

class TTrackedList : public TZuBasicList {
public:
    // Fixes the base class to TTracked. An itemClass outside that hierarchy makes the constructor
    // throw EZuListException, as AddAndInsert checks.
    explicit TTrackedList(const ClassInfo *itemClass = nullptr)
        : TZuBasicList(TTracked::staticClass(), itemClass)
    {}
};

// Stores a copy of each notification, so later checks see the action, item and indices as they
// were when the handler ran.
struct Recorder {
    std::vector<ListNotification> records;
    void attach(TZuBasicList &list)
    {
        list.GetNotifyHandlers().Add([this](TZuBasicList *, ListNotification &r) { records.push_back(r); });
    }
};

class ZuBasicListTest : public ::testing::Test {
protected:
    void SetUp() override { g_alive = 0; }
};

// Each row adds one TTracked with the given ownership, then removes it with Delete or Clear.
// aliveAfter is 0 when the list freed the item and 1 when the test still holds it. For example,
// "clear all, not owned" passes freeAll=true, so Clear frees the item even though owned is false,
// and g_alive drops to 0.
TEST_F(ZuBasicListTest, OwnershipDecidesWhatIsFreed)
{
    struct Row {
        const char *name;
        bool owned;
        bool clear;
        bool freeAll;
        int aliveAfter;
    };
    const Row rows[] = {
        {"delete owned", true, false, false, 0},        {"delete not owned", false, false, false, 1},
        {"clear owned", true, true, false, 0},          {"clear not owned", false, true, false, 1},
        {"clear all, not owned", false, true, true, 0},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.name);
        g_alive = 0;
        Recorder rec; // outlives the list, which reports its destruction
        TTrackedList list;
        rec.attach(list);
        auto *object = new TTracked;
        ASSERT_EQ(list.Add(object, r.owned), 0);
        if (r.clear)
            list.Clear(r.freeAll);
        else
            list.Delete(0);
        EXPECT_EQ(g_alive, r.aliveAfter);
        EXPECT_EQ(list.GetCount(), 0);
        // One record for the Add and one for the removal.
        ASSERT_EQ(rec.records.size(), 2u);
        const auto &last = rec.records.back();
        EXPECT_EQ(last.Action, r.clear ? ListAction::Cleared : ListAction::Deleted);
        // A freed object is never handed to handlers.
        EXPECT_EQ(last.Item, (!r.clear && r.aliveAfter == 1) ? object : nullptr);
        // Items the list did not free are deleted here, so no object stays alive after the row.
        if (r.aliveAfter == 1)
            delete object;
    }
}

TEST_F(ZuBasicListTest, AddAndInsert)
{
    Recorder rec;
    TTrackedList list;
    rec.attach(list);
    TZuPersistent foreign;
    // Add refuses an object outside the TTracked hierarchy, and a null pointer, by returning -1.
    EXPECT_EQ(list.Add(&foreign, false), -1);
    EXPECT_EQ(list.Add(nullptr, false), -1);
    EXPECT_TRUE(rec.records.empty()) << "refused adds notify nothing";

    TZuObject *a = list.AddNew(&TZuPersistent::staticClass()); // incompatible: the item class is used
    EXPECT_EQ(a->classType().name(), "TTracked");
    // Out-of-range indices are clamped: -5 puts b at the front, and 99 puts c at the end, which is
    // index 2 with three items.
    TZuObject *b = list.InsertNew(-5, &TTrackedChild::staticClass());
    TZuObject *c = list.InsertNew(99);
    EXPECT_EQ(b->classType().name(), "TTrackedChild");
    EXPECT_EQ(list.IndexOf(b), 0);
    EXPECT_EQ(list.IndexOf(c), 2);
    ASSERT_EQ(rec.records.size(), 3u);
    EXPECT_EQ(rec.records[1].Index, 0);
    EXPECT_EQ(rec.records[2].Index, 2) << "the index the item ends up at";
    EXPECT_EQ(rec.records[2].NewIndex, -1);
    // Remove returns the index the item had. a is at 1 because b was inserted before it. Once a is
    // gone, Remove returns -1.
    EXPECT_EQ(list.Remove(a), 1);
    EXPECT_EQ(list.Remove(a), -1);
    // A list whose item class is wider than TTracked cannot be constructed.
    EXPECT_THROW(TTrackedList(&TZuPersistent::staticClass()), EZuListException);
}

// AssignItems makes new objects of each source item's class. The Assigned notification is sent
// even when copying throws partway through.
TEST_F(ZuBasicListTest, AssignItemsCopiesAndAlwaysClosesTheBracket)
{
    TTrackedList source;
    static_cast<TTracked *>(source.AddNew())->Value = 1;
    static_cast<TTracked *>(source.AddNew(&TTrackedChild::staticClass()))->Value = 2;

    Recorder rec;
    TTrackedList target;
    target.AddNew();
    // The handler is attached after the first AddNew, so only records from the assignment are
    // seen.
    rec.attach(target);
    target.AssignItems(&source, true);
    ASSERT_EQ(target.GetCount(), 2);
    // The target holds distinct copies, not the source's pointers.
    EXPECT_NE(target.GetItem(0), source.GetItem(0));
    EXPECT_EQ(static_cast<TTracked *>(target.GetItem(1))->Value, 2);
    EXPECT_EQ(target.GetItem(1)->className(), "TTrackedChild");
    EXPECT_EQ(rec.records.back().Action, ListAction::Assigned);

    TZuBasicList wider; // item class TZuObject is not compatible with TTracked
    // An incompatible source is rejected before any item is touched, so the two copies from the
    // first assignment stay.
    EXPECT_THROW(target.AssignItems(&wider, true), EZuListException);
    EXPECT_EQ(target.GetCount(), 2) << "nothing changed";
    TZuPersistent notAList;
    EXPECT_THROW(target.Assign(&notAList), EZuException);

    TTrackedList broken;
    broken.Add(new TUncopyable, true);
    // Clearing first makes the checks below see only this attempt's records. TUncopyable cannot be
    // created by name, so the copy throws.
    rec.records.clear();
    EXPECT_THROW(target.AssignItems(&broken, true), EZuException);
    ASSERT_FALSE(rec.records.empty());
    EXPECT_EQ(rec.records.back().Action, ListAction::Assigned);
}

// The iterator works on an empty list and walks items in index order. Destroying the list frees
// the items made by AddNew, after one Destroying notification.
TEST_F(ZuBasicListTest, IteratorAndDestruction)
{
    std::vector<ListNotification> records;
    {
        TTrackedList list;
        auto it = list.GetIterator();
        it->First();
        EXPECT_TRUE(it->IsDone());
        TZuObject *a = list.AddNew();
        TZuObject *b = list.AddNew();
        std::vector<TZuObject *> seen;
        for (it->First(); !it->IsDone(); it->Next())
            seen.push_back(it->CurrentItem());
        EXPECT_EQ(seen, (std::vector<TZuObject *>{a, b}));
        // Attached last, so the only record is the one sent while the list is destroyed.
        list.GetNotifyHandlers().Add([&records](TZuBasicList *, ListNotification &r) { records.push_back(r); });
    }
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].Action, ListAction::Destroying);
    EXPECT_EQ(g_alive, 0);
}

// Handlers may remove themselves or others during a call. A handler removed before its turn is
// skipped, and the removal holds for later notifications.
TEST_F(ZuBasicListTest, HandlerMayUnregisterItselfDuringANotification)
{
    TTrackedList list;
    TZuListNotifyEventHandlers &handlers = list.GetNotifyHandlers();
    std::vector<std::string> calls;
    TZuListNotifyEventHandlers::HandlerId once = 0, second = 0;
    once = handlers.Add([&](TZuBasicList *, ListNotification &) {
        calls.push_back("once");
        handlers.Remove(once);
        handlers.Remove(second); // removed before its turn: not called
    });
    second = handlers.Add([&](TZuBasicList *, ListNotification &) { calls.push_back("second"); });
    handlers.Add([&](TZuBasicList *, ListNotification &) { calls.push_back("third"); });
    list.AddNew();
    list.AddNew();
    // The first AddNew calls once, which removes itself and second, and then calls third. The
    // second AddNew calls only third.
    EXPECT_EQ(calls, (std::vector<std::string>{"once", "third", "third"}));
    EXPECT_EQ(handlers.Count(), 1);
}

} // namespace
