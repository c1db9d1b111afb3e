// A grid over the items of a list: records, values, appending, deleting
// and the focus following a moved item.
#include "ui/forms/vlmcxlistdatasource.h"

#include "zu/objects/zuclassbuilder.h"

#include <QtWidgets/QTableView>
#include <gtest/gtest.h>

namespace {

// Counts TColumnItem objects alive: each constructor adds one and each destructor takes one away,
// so a test can see whether a delete really freed an item.
int g_alive = 0;

// A persistent item with one published property, Width, registered through ClassBuilder so list
// code can create items and read their class info without knowing the C++ type.
class TColumnItem : public TVLMDataPersistent {
public:
    explicit TColumnItem(TZuPersistent *owner = nullptr)
        : TVLMDataPersistent(owner)
    {
        ++g_alive;
    }
    ~TColumnItem() override { --g_alive; }
    static const ClassInfo &staticClass()
    {
        // Built once, on the first call, and chained to the parent's class info, so every call
        // returns the same object and the tests can compare class infos by address.
        static const ClassInfo cls = ClassBuilder<TColumnItem>("TColumnItem", TVLMDataPersistent::staticClass())
                                         .property("Width", &TColumnItem::Width)
                                         .build();
        return cls;
    }
    const ClassInfo &classType() const override { return staticClass(); }
    int Width = 0;
};

// Adds only its own class info; the tests give it to a list as the item class, to tell which class
// newly created items get.
class TWideColumnItem : public TColumnItem {
public:
    using TColumnItem::TColumnItem;
    static const ClassInfo &staticClass()
    {
        static const ClassInfo cls = ClassBuilder<TWideColumnItem>("TWideColumnItem", TColumnItem::staticClass()).build();
        return cls;
    }
    const ClassInfo &classType() const override { return staticClass(); }
};

// Column 1 is the width, 0 the item's index.
class TWidths : public TVLMcxListDatasource {
public:
    // Column 0 is headed "#" and column 1 "Width"; the two entries differ only in their fourth
    // value, and the first test expects column 0 not to be editable.
    TWidths() { SetColumns({{0, QStringLiteral("#"), false, true, {}}, {1, QStringLiteral("Width"), false, false, {}}}); }
    QVariant GetItemValue(TVLMPersistent *item, int columnId) const override
    {
        // Column 1 reads the width; every other id answers the item's position in the list, so
        // column 0 changes when items move or are inserted before it.
        return columnId == 1 ? QVariant(static_cast<TColumnItem *>(item)->Width) : QVariant(GetList()->IndexOf(item));
    }
    void SetItemValue(TVLMPersistent *item, int columnId, const QVariant &value) override
    {
        // Only the width is written; a value for any other column is dropped, so the index column
        // always shows the list position.
        if (columnId == 1)
            static_cast<TColumnItem *>(item)->Width = value.toInt();
    }
};

TEST(ListDatasource, ShowsWritesAppendsAndDeletesItems)
{
    TWidths grid;
    EXPECT_EQ(grid.rowCount(), 0) << "no list, no records";
    // The list's static item type is TColumnItem but its item class is TWideColumnItem, so the
    // check after AppendRecord shows which class the new item was made from.
    TypedList<TColumnItem> list(nullptr, &TWideColumnItem::staticClass());
    for (int width : {10, 20})
        list.AddNew()->Width = width;
    grid.SetList(&list);
    ASSERT_EQ(grid.rowCount(), 2);
    EXPECT_EQ(grid.data(grid.index(1, 1)).toString(), QStringLiteral("20"));
    // Writes 15 into row 0's width through the model, then reads the list item itself to see that
    // the write reached it.
    EXPECT_TRUE(grid.setData(grid.index(0, 1), 15));
    EXPECT_EQ(list.GetItem(0)->Width, 15);
    EXPECT_FALSE(grid.flags(grid.index(0, 0)) & Qt::ItemIsEditable);

    const int appended = grid.AppendRecord();
    EXPECT_EQ(appended, 2);
    EXPECT_EQ(grid.rowCount(), 3);
    EXPECT_EQ(&list.GetItem(2)->classType(), &TWideColumnItem::staticClass()) << "an item of the list's item class";
    // Inserting at 0 pushes every row down: the old row 0 (width 15) becomes row 1. Rows go 3 → 4
    // here, and the insert at 99 lands at index 4, making 5.
    EXPECT_EQ(grid.InsertRecord(0), 0);
    EXPECT_EQ(list.GetItem(1)->Width, 15);
    EXPECT_EQ(grid.InsertRecord(99), 4) << "at the end when the record is not there";

    // Taken right before the delete, so only the item freed by this call is counted.
    const int before = g_alive;
    EXPECT_TRUE(grid.DeleteRecord(1));
    EXPECT_EQ(g_alive, before - 1) << "an owned item is freed";
    // Five rows before the delete, four after it.
    EXPECT_EQ(grid.rowCount(), 4);
    // Row 9 does not exist among four rows, so nothing is deleted and false comes back.
    EXPECT_FALSE(grid.DeleteRecord(9));
    grid.SetList(nullptr);
    EXPECT_EQ(grid.rowCount(), 0);
}

TEST(ListDatasource, AMovedItemKeepsTheFocus)
{
    // The list outlives the grid that listens to it.
    TypedList<TColumnItem> list;
    TWidths grid;
    for (int width : {10, 20, 30})
        list.AddNew()->Width = width;
    grid.SetList(&list);
    QTableView view;
    view.setModel(&grid);
    // The view becomes the focus view, whose current index the grid moves when the list reports a
    // move.
    grid.SetFocusView(&view);
    view.setCurrentIndex(grid.index(2, 1));
    // Rows 10, 20, 30 become 30, 10, 20; the current index was on width 30 and must follow it to
    // row 0.
    list.Move(2, 0); // moved up to the top
    EXPECT_EQ(view.currentIndex().row(), 0);
    EXPECT_EQ(view.currentIndex().data().toString(), QStringLiteral("30"));
    // Rows 30, 10, 20 become 30, 20, 10; the focused item 30 is not moved, so the current index
    // stays on it at row 0.
    list.Move(1, 2); // another item moves: the focus stays on the same item
    EXPECT_EQ(view.currentIndex().data().toString(), QStringLiteral("30"));
}

TEST(ListDatasource, AListThatGoesFirstLeavesAnEmptyGrid)
{
    // A window's lists often die before its grids: the grid must not reach
    // into a freed list afterwards, nor when it goes itself.
    auto grid = std::make_unique<TWidths>();
    QTableView view;
    view.setModel(grid.get());
    grid->SetFocusView(&view);
    auto list = std::make_unique<TypedList<TColumnItem>>();
    for (int width : {10, 20})
        list->AddNew()->Width = width;
    grid->SetList(list.get());
    view.setCurrentIndex(grid->index(1, 1));
    ASSERT_EQ(grid->rowCount(), 2);

    // Frees the list while the grid still shows it; every check after this expects no list, no
    // rows, and each edit call refused with -1 or false.
    list.reset();
    EXPECT_EQ(grid->GetList(), nullptr);
    EXPECT_EQ(grid->rowCount(), 0) << "the view was told";
    EXPECT_EQ(view.model()->rowCount(), 0);
    EXPECT_EQ(grid->GetRecordCount(), 0);
    EXPECT_FALSE(grid->GetRecordValue(0, 1).isValid());
    EXPECT_EQ(grid->AppendRecord(), -1);
    EXPECT_EQ(grid->InsertRecord(0), -1);
    EXPECT_FALSE(grid->DeleteRecord(0));
    EXPECT_FALSE(grid->setData(grid->index(0, 1), 5));

    // Set again, the grid follows the new list only.
    TypedList<TColumnItem> next;
    next.AddNew()->Width = 7;
    // A new list after the old one was freed: the grid shows only its one item, width 7.
    grid->SetList(&next);
    EXPECT_EQ(grid->rowCount(), 1);
    EXPECT_EQ(grid->data(grid->index(0, 1)).toString(), QStringLiteral("7"));
    grid.reset();
    // A change to the list after the grid is destroyed; the zero handler count shows the grid took
    // itself off the list when it went.
    next.AddNew(); // the grid that went no longer listens
    EXPECT_EQ(next.GetNotifyHandlers().Count(), 0);
}

} // namespace
