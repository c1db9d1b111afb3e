/*
 * Tests the owning object list: per-item ownership on delete, remove, clear and destruction,
 * creation of items by class info, and notifications. Notifications are captured by a Recorder
 * that copies every DataListNotification a list sends. Assign and AssignItems are bracketed by the
 * list's update counter, and the tests check that the bracket closes even when copying throws.
 * Further tests cover AddItemsOf, the iterator, a handler removing itself while being called, the
 * nesting of TVLMUpdateCounter, and TVLMObjectProperties choosing object-valued properties by
 * class.
 */
#include "counteditem.h"

#include "framework/model/vlmbasiclist.h"
#include "framework/model/vlmexception.h"
#include "framework/model/vlmobjectproperties.h"

#include "zu/objects/zuclassbuilder.h"

#include <gtest/gtest.h>

namespace {

using counteditem::g_alive;
using counteditem::TItem;

// Registered under TItem so that AddNew, InsertNew and Assign can create it from its ClassInfo,
// keeping the subclass.
class TSpecialItem : public TItem {
public:
    using TItem::TItem;
    static const ClassInfo &staticClass()
    {
        static const ClassInfo cls = ClassBuilder<TSpecialItem>("TSpecialItem", TItem::staticClass()).build();
        return cls;
    }
    const ClassInfo &classType() const override { return staticClass(); }
};

// Registered as abstract, so creating it from its ClassInfo throws; the Assign test relies on this
// to fail partway through a copy.
class TNotCreatable : public TItem {
public:
    using TItem::TItem;
    static const ClassInfo &staticClass()
    {
        static const ClassInfo cls = ClassBuilder<TNotCreatable>("TNotCreatable", TItem::staticClass()).abstract().build();
        return cls;
    }
    const ClassInfo &classType() const override { return staticClass(); }
};

// Its item class is TItem, so objects of other classes are refused and class infos that are not
// TItem or derived from it fall back to TItem.
class TItemList : public TypedList<TItem> {
public:
    using TypedList::TypedList;
    static const ClassInfo &staticClass()
    {
        static const ClassInfo cls = ClassBuilder<TItemList>("TItemList", TVLMBasicList::staticClass()).build();
        return cls;
    }
    const ClassInfo &classType() const override { return staticClass(); }
};

// last() returns a default notification when nothing was recorded, so its Item compares equal to
// nullptr.
struct Recorder {
    std::vector<DataListNotification> records;
    void attach(TVLMBasicList &list)
    {
        list.GetNotifyHandlers().Add([this](TVLMBasicList *, DataListNotification &r) { records.push_back(r); });
    }
    DataListNotification last() const { return records.empty() ? DataListNotification{} : records.back(); }
};

class VLMBasicListTest : public ::testing::Test {
protected:
    // g_alive counts live TItem objects; each test starts from zero so the counts it checks are
    // its own.
    void SetUp() override { g_alive = 0; }
};

TEST_F(VLMBasicListTest, OwnershipIsDecidedPerItem)
{
    struct Row {
        const char *name;
        bool takeOwnership;
        enum { Delete, Remove, Clear, ClearAll, Destroy } how;
        bool survives;
        bool notifiedWithItem;
    };
    // As the table expects, only deleting an item that is not owned reports the item; every other
    // case reports nullptr as the notified item.
    const Row rows[] = {
        {"delete owned", true, Row::Delete, false, false},
        {"delete not owned", false, Row::Delete, true, true},
        {"remove owned", true, Row::Remove, false, false},
        {"clear keeps not owned", false, Row::Clear, true, false},
        {"clear all frees not owned", false, Row::ClearAll, false, false},
        {"destructor frees owned", true, Row::Destroy, false, false},
        {"destructor keeps not owned", false, Row::Destroy, true, false},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.name);
        // Reset for every row because the rows share one test body, and a row that ends with a
        // surviving item deletes it at its end.
        g_alive = 0;
        Recorder rec;
        auto list = std::make_unique<TItemList>();
        rec.attach(*list);
        auto *item = new TItem;
        ASSERT_EQ(list->Add(item, r.takeOwnership), 0);
        EXPECT_EQ(list->IsOwned(item), r.takeOwnership);
        switch (r.how) {
        case Row::Delete: list->Delete(0); break;
        case Row::Remove: EXPECT_EQ(list->Remove(item), 0); break;
        case Row::Clear: list->Clear(false); break;
        case Row::ClearAll: list->Clear(true); break;
        case Row::Destroy: list.reset(); break;
        }
        EXPECT_EQ(g_alive, r.survives ? 1 : 0);
        EXPECT_EQ(rec.last().Item, r.notifiedWithItem ? item : nullptr);
        if (r.survives)
            delete item;
    }
}

TEST_F(VLMBasicListTest, CreatedItemsAreOwnedAndSeeTheirOwner)
{
    Recorder rec;
    TItemList list;
    rec.attach(list);
    TItem *a = list.AddNew(&TVLMPersistent::staticClass()); // not compatible: item class used
    // The negative index -3 places the item at the front, so IndexOf returns 0 and the insert
    // notification reports index 0.
    TItem *b = list.InsertNew(-3, &TSpecialItem::staticClass());
    EXPECT_EQ(a->className(), "TItem");
    EXPECT_EQ(b->className(), "TSpecialItem");
    EXPECT_EQ(a->ownerSeenAtConstruction, &list) << "CreateOwned: the owner is known during construction";
    EXPECT_TRUE(list.IsOwned(b));
    EXPECT_EQ(list.IndexOf(b), 0);
    EXPECT_EQ(rec.last().Index, 0);

    TVLMPersistent foreign;
    // An object whose class is not TItem is refused with -1, and its owner stays unset.
    EXPECT_EQ(list.Add(&foreign, true), -1);
    EXPECT_EQ(foreign.Owner(), nullptr);
    EXPECT_EQ(list.Add(nullptr, false), 2) << "nil entries are allowed";
    // Three records: the two creations and the nil Add. The refused Add sends none.
    EXPECT_EQ(rec.records.size(), 3u);
    // A list whose item class would be TVLMPersistent, wider than the TItem the typed list holds,
    // cannot be constructed.
    EXPECT_THROW(TItemList(nullptr, &TVLMPersistent::staticClass()), EVLMListException);
}

TEST_F(VLMBasicListTest, MoveReportsTheItemAtItsNewPlaceAndItsFormerIndex)
{
    Recorder rec;
    TItemList list;
    TItem *a = list.AddNew();
    list.AddNew();
    list.AddNew();
    // Attached only after the three items exist, so the last record is the move.
    rec.attach(list);
    list.Move(0, 2);
    EXPECT_EQ(list.GetItem(2), a);
    EXPECT_EQ(rec.last().Action, DataListAction::Moved);
    EXPECT_EQ(rec.last().Item, a);
    EXPECT_EQ(rec.last().Index, 0);
    EXPECT_EQ(rec.last().NewIndex, 2);
}

TEST_F(VLMBasicListTest, ItemChangesClimbTheOwnerChain)
{
    Recorder rec;
    TVLMDataPersistent root;
    TItemList list(&root);
    list.AddNew();
    TItem *item = list.AddNew();
    std::vector<std::string> order;
    item->OnChange = [&](TZuObject *) { order.push_back("item"); };
    list.OnChange = [&](TZuObject *) { order.push_back("list"); };
    root.OnChange = [&](TZuObject *) { order.push_back("root"); };
    rec.attach(list);
    // Changed runs the item's handler, then the list's, then the root owner's, and the list also
    // sends ItemChanged with the item's index 1.
    item->Changed();
    EXPECT_EQ(order, (std::vector<std::string>{"item", "list", "root"}));
    EXPECT_EQ(rec.last().Action, DataListAction::ItemChanged);
    EXPECT_EQ(rec.last().Index, 1);
    EXPECT_EQ(rec.last().Item, item);
}

TEST_F(VLMBasicListTest, AssignItemsCopiesAndAlwaysClosesTheBracket)
{
    TItemList source;
    source.AddNew()->Value = 1;
    source.Add(nullptr, false);
    source.AddNew(&TSpecialItem::staticClass())->Value = 3;

    Recorder rec;
    TItemList target;
    target.AddNew();
    rec.attach(target);
    int counterChanges = 0;
    target.Counter().OnChange = [&](TZuObject *) { ++counterChanges; };
    // Assign replaces the one existing item with copies: the nil entry stays nil, the subclass is
    // created again and owned, and no pointer is shared with the source.
    target.Assign(&source);
    ASSERT_EQ(target.GetCount(), 3);
    EXPECT_EQ(target.GetItem(0)->Value, 1);
    EXPECT_EQ(target.GetItem(1), nullptr);
    EXPECT_EQ(target.GetItem(2)->className(), "TSpecialItem");
    EXPECT_TRUE(target.IsOwned(target.GetItem(2)));
    EXPECT_NE(target.GetItem(0), source.GetItem(0));
    EXPECT_EQ(rec.last().Action, DataListAction::Assigned);
    // Assign wraps its work in one BeginUpdate and EndUpdate pair, so the counter fires once.
    EXPECT_EQ(counterChanges, 1);

    TVLMBasicList wider; // item class TVLMPersistent
    // A source whose item class is wider than the target's is refused before anything changes.
    EXPECT_THROW(target.AssignItems(&wider, true), EVLMListException);
    EXPECT_EQ(target.GetCount(), 3) << "nothing changed";

    TItemList broken;
    broken.Add(new TNotCreatable, true);
    rec.records.clear();
    // Copying the abstract item throws partway through, yet EndUpdate still runs. The Assigned
    // notification is still sent and the counter fires a second time.
    EXPECT_THROW(target.AssignItems(&broken, true), EZuException);
    EXPECT_FALSE(target.Counter().IsUpdating()) << "the bracket is closed";
    EXPECT_EQ(rec.last().Action, DataListAction::Assigned);
    EXPECT_EQ(counterChanges, 2);
}

TEST_F(VLMBasicListTest, AddItemsOfTakesTheItemsOver)
{
    TItemList source, target;
    TItem *a = source.AddNew();
    // The items move rather than being copied: the source ends empty and the target owns the same
    // pointer.
    target.AddItemsOf(&source, false);
    EXPECT_EQ(source.GetCount(), 0);
    ASSERT_EQ(target.GetCount(), 1);
    EXPECT_EQ(target.GetItem(0), a);
    EXPECT_TRUE(target.IsOwned(a));
}

TEST_F(VLMBasicListTest, IteratorVisitsEveryIndexIncludingNil)
{
    TItemList list;
    // First on an empty list reports done at once, and a null list is treated as empty.
    TVLMBasicListIterator empty(&list);
    empty.First();
    EXPECT_TRUE(empty.IsDone());
    TItem *a = list.AddNew();
    list.Add(nullptr, false);
    std::vector<TZuObject *> seen;
    TVLMBasicListIterator it(&list);
    for (it.First(); !it.IsDone(); it.Next())
        seen.push_back(it.CurrentItem());
    EXPECT_EQ(seen, (std::vector<TZuObject *>{a, nullptr}));
    TVLMBasicListIterator none(nullptr);
    none.First();
    EXPECT_TRUE(none.IsDone());
}

TEST_F(VLMBasicListTest, HandlerMayUnregisterItselfDuringANotification)
{
    TItemList list;
    auto &handlers = list.GetNotifyHandlers();
    int calls = 0;
    TVLMListNotifyEventHandlers::HandlerId self = 0;
    // `self` is captured by reference, so the lambda sees the id stored after Add returns.
    // Removing it during dispatch still lets the second handler run on both AddNew calls.
    self = handlers.Add([&](TVLMBasicList *, DataListNotification &) { handlers.Remove(self); });
    handlers.Add([&](TVLMBasicList *, DataListNotification &) { ++calls; });
    list.AddNew();
    list.AddNew();
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(handlers.Count(), 1);
}

TEST(VLMUpdateCounter, OnlyTheOutermostBracketFires)
{
    TVLMUpdateCounter counter;
    int fired = 0;
    counter.OnChange = [&](TZuObject *sender) {
        EXPECT_EQ(sender, &counter);
        ++fired;
    };
    counter.BeginUpdate();
    counter.BeginUpdate();
    EXPECT_TRUE(counter.IsUpdating());
    ASSERT_NE(counter.Snapshot(), nullptr);
    counter.EndUpdate();
    EXPECT_EQ(fired, 0);
    counter.EndUpdate();
    EXPECT_EQ(fired, 1);
    // The count drops to -1 and nothing fires, because only an EndUpdate that brings the count
    // from 1 to 0 fires.
    counter.EndUpdate(); // unbalanced: below zero, silent
    EXPECT_EQ(counter.Count(), -1);
    EXPECT_EQ(fired, 1);
}

// Holds three object-typed published properties and one int property, so the tests can check which
// properties ReadFromObject keeps.
class THolder : public TZuPersistent {
public:
    static const ClassInfo &staticClass()
    {
        static const ClassInfo cls = ClassBuilder<THolder>("THolder", TZuPersistent::staticClass())
                                         .property("First", &THolder::First)
                                         .property("Missing", &THolder::Missing)
                                         .property("List", &THolder::List)
                                         .property("Count", &THolder::Count)
                                         .build();
        return cls;
    }
    const ClassInfo &classType() const override { return staticClass(); }
    TItem *First = nullptr;
    TItem *Missing = nullptr;
    TItemList *List = nullptr;
    int Count = 0;
};

TEST(VLMObjectProperties, ListsObjectPropertiesOfTheAskedClasses)
{
    TItem first;
    TItemList list;
    THolder holder;
    holder.First = &first;
    holder.List = &list;
    TVLMObjectProperties props;
    // By default only non-nil object-valued properties are listed, in declaration order: Missing
    // is nil and Count is not an object.
    props.ReadFromObject(&holder);
    ASSERT_EQ(props.GetCount(), 2);
    EXPECT_EQ(props.GetItem(0)->Name, "First");
    EXPECT_EQ(props.GetItem(0)->Value, &first);
    EXPECT_EQ(props.GetItem(0)->PropClass, &TItem::staticClass());
    EXPECT_EQ(props.GetItem(1)->Name, "List");

    // Each read replaces the earlier result. Only List matches the class filter, even with nil
    // values included.
    props.ReadFromObject(&holder, {&TVLMBasicList::staticClass()}, true);
    ASSERT_EQ(props.GetCount(), 1);
    // Filtering on TItem with nil values included yields First and the nil Missing.
    props.ReadFromObject(&holder, &TItem::staticClass(), true);
    ASSERT_EQ(props.GetCount(), 2) << "nil values with includeNil";
    EXPECT_EQ(props.GetItem(1)->Value, nullptr);
}

} // namespace
