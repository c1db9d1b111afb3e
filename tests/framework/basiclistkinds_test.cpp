// The base library's list and the domain model's share one implementation
// but not their answers: each row runs the same steps on both and expects
// each list's own answer, so that neither drifts towards the other.

#include "counteditem.h"

#include "framework/model/vlmbasiclist.h"
#include "framework/model/vlmexception.h"

#include "zu/lists/zubasiclist.h"
#include "zu/objects/zuclassbuilder.h"
#include "zu/objects/zuexception.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>

namespace {

// A domain object, so that both lists accept it and its Owner shows who
// owns it.
using counteditem::g_alive;
using counteditem::TItem;

// Lists of those items with a published property of their own.
class TZuKindsList : public TZuBasicList {
public:
    // TItem's class is this list's default item class. Passing an item class outside it makes the
    // constructor raise, as the item-class test below shows.
    explicit TZuKindsList(const ClassInfo *itemClass = nullptr)
        : TZuBasicList(TItem::staticClass(), itemClass)
    {}
    static const ClassInfo &staticClass()
    {
        // The class info is built once, on the first call. It publishes Caption so a row can see
        // whether Assign copies published properties.
        static const ClassInfo cls = ClassBuilder<TZuKindsList>("TZuKindsList", TZuBasicList::staticClass())
                                         .property("Caption", &TZuKindsList::Caption)
                                         .build();
        return cls;
    }
    const ClassInfo &classType() const override { return staticClass(); }
    QString Caption;
};

// Takes its constructors from TypedList<TItem> but registers its class under TVLMBasicList. The
// item-class test shows the second constructor argument is the item class.
class TVLMKindsList : public TypedList<TItem> {
public:
    using TypedList::TypedList;
    static const ClassInfo &staticClass()
    {
        static const ClassInfo cls = ClassBuilder<TVLMKindsList>("TVLMKindsList", TVLMBasicList::staticClass())
                                         .property("Caption", &TVLMKindsList::Caption)
                                         .build();
        return cls;
    }
    const ClassInfo &classType() const override { return staticClass(); }
    QString Caption;
};

// The steps of a row, the same for either list.
class ListProbe {
public:
    virtual ~ListProbe() = default;
    virtual TZuPersistent *list() = 0;
    virtual int add(TItem *item, bool takeOwnership) = 0;
    virtual TZuObject *addNew() = 0;
    virtual void remove(int index) = 0;
    virtual void assign(TZuPersistent *source) = 0;
    // The list's Caption once assigned from a list of its kind captioned so.
    virtual std::string captionAfterAssignFrom(const QString &caption) = 0;
    virtual void assignItemsOfWiderList() = 0;
    virtual std::unique_ptr<TZuObjectIterator> iterator() = 0;
    virtual void destroy() = 0;

    // What the handlers heard, as "action(item,index)" separated by blanks.
    std::string heard;

    // Names follow make() order: the third item made is "c". Objects created by the list through
    // AddNew were never made here, so they come out as "item".
    std::string nameOf(const TZuObject *object) const
    {
        if (!object)
            return "nil";
        if (object == m_list)
            return "list";
        auto it = std::find(m_made.begin(), m_made.end(), object);
        return it == m_made.end() ? "item" : std::string(1, char('a' + (it - m_made.begin())));
    }
    // Items are named a, b, … in the order the row makes them.
    TItem *make(TZuPersistent *owner = nullptr)
    {
        // The owner goes to the constructor, where TItem records what Owner() gives while it is
        // being built.
        auto *item = new TItem(owner);
        m_made.push_back(item);
        return item;
    }
    std::string walk(TZuObjectIterator &it, bool first)
    {
        std::string seen;
        if (first)
            it.First();
        // The guard stops after ten items, so an iterator that never reports done cannot hang the
        // test.
        for (int guard = 0; !it.IsDone() && guard < 10; ++guard, it.Next())
            seen += (seen.empty() ? "" : " ") + nameOf(it.CurrentItem());
        // "-" stands for a walk that saw nothing, so an empty walk differs from a blank answer.
        return seen.empty() ? "-" : seen;
    }

protected:
    void hear(const ListNotification &r)
    {
        // The table is indexed by the action's integer value, so its order must follow the order
        // of the notification actions.
        static const char *const actions[] = {"added", "deleted", "moved", "changed", "cleared", "assigned", "?", "destroying"};
        heard += (heard.empty() ? "" : " ") + std::string(actions[int(r.Action)]) + "(" + nameOf(r.Item) + ","
                 + std::to_string(r.Index) + ")";
    }
    // ProbeOf points this at its own list so nameOf can call it "list".
    TZuPersistent *m_list = nullptr;
    std::vector<TZuObject *> m_made;
};

template <class List, class WiderList, class Iterator>
class ProbeOf : public ListProbe {
public:
    // The handler goes in before any step runs, so every notification is recorded, including those
    // sent while the list is destroyed.
    ProbeOf()
        : m_owned(std::make_unique<List>())
    {
        m_list = m_owned.get();
        m_owned->GetNotifyHandlers().Add([this](auto *, ListNotification &r) { hear(r); });
    }
    TZuPersistent *list() override { return m_owned.get(); }
    int add(TItem *item, bool takeOwnership) override { return m_owned->Add(item, takeOwnership); }
    TZuObject *addNew() override { return m_owned->AddNew(); }
    void remove(int index) override { m_owned->Delete(index); }
    void assign(TZuPersistent *source) override { m_owned->Assign(source); }
    std::string captionAfterAssignFrom(const QString &caption) override
    {
        // The source is a fresh list of the same kind with only Caption set. The answer shows
        // whether Assign copied it.
        List source;
        source.Caption = caption;
        m_owned->Assign(&source);
        return m_owned->Caption.toStdString();
    }
    void assignItemsOfWiderList() override
    {
        // The wider list's item class is the base list's default rather than TItem, so both kinds
        // must refuse its items.
        WiderList wider;
        m_owned->AssignItems(&wider, true);
    }
    // The iterator holds the probe's list, so the list must outlive it. No row destroys the list
    // while an iterator is in use.
    std::unique_ptr<TZuObjectIterator> iterator() override { return std::make_unique<Iterator>(m_owned.get()); }
    // Members of the derived probe are destroyed before ListProbe's, so even in the destructor the
    // handler still finds heard and m_made alive.
    void destroy() override { m_owned.reset(); }

private:
    std::unique_ptr<List> m_owned;
};

using ZuProbe = ProbeOf<TZuKindsList, TZuBasicList, TZuBasicListIterator>;
using VLMProbe = ProbeOf<TVLMKindsList, TVLMBasicList, TVLMBasicListIterator>;

// The exception a step raised: its type as the lists name it, and its message.
std::string raised(const std::function<void()> &step)
{
    // Catch clauses are tried in order, so each list exception is reported under its own name
    // before the EZuException clause. Any other exception escapes and fails the test.
    try {
        step();
    } catch (const EZuListException &e) {
        return "EZuListException " + e.message().toStdString();
    } catch (const EVLMListException &e) {
        return "EVLMListException " + e.message().toStdString();
    } catch (const EZuException &e) {
        return "EZuException " + e.message().toStdString();
    }
    return "nothing";
}

struct KindsRow {
    const char *name;
    std::function<std::string(ListProbe &)> steps;
    std::string zuAnswer;
    std::string vlmAnswer;
};

// The row's answer on a fresh list of one kind; the list is gone before the
// other kind's turn, so the count of live items is the row's alone.
template <class Probe>
std::string answerOf(const KindsRow &row)
{
    // g_alive is shared by every row, so it is reset here. The answer string is built before the
    // probe and its list are destroyed at return.
    g_alive = 0;
    Probe probe;
    return row.steps(probe);
}

TEST(BasicListKinds, EachListKeepsItsOwnAnswers)
{
    // Only the sign of g_alive matters: a row's own items are the only ones counted since the
    // reset.
    const auto alive = [] { return std::string(g_alive > 0 ? "alive" : "freed"); };
    const KindsRow rows[] = {
        {"nil added", [](ListProbe &p) { return std::to_string(p.add(nullptr, false)) + ", heard [" + p.heard + "]"; },
         "-1, heard []", "0, heard [added(nil,0)]"},
        {"added without ownership, naming the list as its owner, then deleted",
         [&](ListProbe &p) {
             // The item names the list as its owner but is added without ownership. Deleting it
             // from the base list leaves it alive, while the domain list frees it and reports a
             // nil item.
             TItem *a = p.make(p.list());
             p.add(a, false);
             p.remove(0);
             const std::string answer = alive() + ", heard " + p.heard;
             // The item is deleted here only when the list did not free it, so it is neither
             // leaked nor freed twice.
             if (g_alive)
                 delete a;
             return answer;
         },
         "alive, heard added(a,0) deleted(a,0)", "freed, heard added(a,0) deleted(nil,0)"},
        {"added with ownership, then given another owner and deleted",
         [&](ListProbe &p) {
             TItem *a = p.make();
             p.add(a, true);
             // The owner is read right after the add, before SetOwner clears it. The base list
             // sets no owner yet frees the item on delete, while the domain list sets itself as
             // owner but keeps the disowned item alive.
             const std::string ownerOnAdd = p.nameOf(a->Owner());
             a->SetOwner(nullptr);
             p.remove(0);
             const std::string answer = "owner on add " + ownerOnAdd + ", " + alive();
             if (g_alive)
                 delete a;
             return answer;
         },
         "owner on add nil, freed", "owner on add list, alive"},
        {"a new item's owner while it is made",
         [](ListProbe &p) { return p.nameOf(static_cast<TItem *>(p.addNew())->ownerSeenAtConstruction); }, "nil", "list"},
        {"destroyed holding an owned item",
         [](ListProbe &p) {
             p.addNew();
             // heard is cleared after AddNew, so the answer holds only what destruction sends.
             p.heard.clear();
             p.destroy();
             return p.heard + (g_alive ? ", item alive" : ", item freed");
         },
         "destroying(list,-1), item freed", "cleared(nil,0), item freed"},
        {"assigned from an object that is not a list",
         [](ListProbe &p) {
             // A persistent object that is not a list: the base list raises a typecast error,
             // while the domain list ignores it.
             TVLMPersistent notAList;
             return raised([&] { p.assign(&notAList); });
         },
         "EZuException Invalid class typecast", "nothing"},
        {"assigned from a list of its kind", [](ListProbe &p) { return "caption [" + p.captionAfterAssignFrom("copied") + "]"; },
         "caption [copied]", "caption []"},
        {"items assigned from a list of a wider item class",
         [](ListProbe &p) { return raised([&] { p.assignItemsOfWiderList(); }); },
         "EZuListException ListItem class type is not compatible", "EVLMListException ListItem class type is not compatible"},
        {"walked with a nil added between two items",
         [](ListProbe &p) {
             // The base list refuses nil (add returns -1 in the first row), so only the domain
             // list holds three entries to walk.
             p.add(p.make(), true);
             p.add(nullptr, false);
             p.add(p.make(), true);
             return p.walk(*p.iterator(), true);
         },
         "a b", "a nil b"},
        {"walked without First",
         [](ListProbe &p) {
             // Without First, the base iterator is already done, while the domain iterator starts
             // at the first item.
             p.add(p.make(), true);
             return p.walk(*p.iterator(), false);
         },
         "-", "a"},
        {"walk started on the empty list, an item added after First",
         [](ListProbe &p) {
             // First runs while the list is empty. Only the domain iterator then sees the item
             // added afterwards.
             auto it = p.iterator();
             it->First();
             p.add(p.make(), true);
             return p.walk(*it, false);
         },
         "-", "a"},
    };
    for (const KindsRow &row : rows) {
        SCOPED_TRACE(row.name);
        // Each kind gets a fresh probe and its own g_alive reset, so one kind's answer cannot
        // affect the other's.
        EXPECT_EQ(answerOf<ZuProbe>(row), row.zuAnswer) << "TZuBasicList";
        EXPECT_EQ(answerOf<VLMProbe>(row), row.vlmAnswer) << "TVLMBasicList";
    }
}

TEST(BasicListKinds, EachRefusesAnItemClassOutsideItsDefaultWithItsOwnError)
{
    // Construction itself raises, so nothing in the lambda runs after it.
    EXPECT_EQ(raised([] { TZuKindsList list(&TVLMPersistent::staticClass()); }), "EZuListException Listitem Class incompatible");
    EXPECT_EQ(raised([] { TVLMKindsList list(nullptr, &TVLMPersistent::staticClass()); }),
              "EVLMListException Listitem Class incompatible");
}

// The fetching walk ends at a nil entry; only the domain model's list can
// hold one, so the walk is shown on it.
TEST(BasicListKinds, FetchingWalkEndsAtTheFirstNil)
{
    TVLMKindsList list;
    TItem *a = list.AddNew();
    list.Add(nullptr, false);
    list.AddNew();
    // FetchUntilNil stops at the first nil, so the item added after it is never visited even
    // though the list holds it.
    kronivo::BasicListCoreIterator it(&list, kronivo::BasicListCoreIterator::Manner::FetchUntilNil);
    std::vector<TZuObject *> seen;
    for (it.First(); !it.IsDone(); it.Next())
        seen.push_back(it.CurrentItem());
    EXPECT_EQ(seen, std::vector<TZuObject *>{a});
}

} // namespace
