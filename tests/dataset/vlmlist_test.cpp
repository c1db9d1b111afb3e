// Lists of dataset-bound objects: loading, saving, and the employee row.
#include "dataset/objects/dbutils.h"
#include "dataset/objects/vlmlist.h"
#include "dataset/rows/memorydata.h"
#include "timeobject/attendance/empdataitem.h"
#include "zu/objects/zuclassbuilder.h"

#include <gtest/gtest.h>

namespace {

// A row item of two columns, the way the suite's items are written.
class TTestItem : public TVLMDataItem {
public:
    explicit TTestItem(TZuPersistent *owner = nullptr)
        : TVLMDataItem(owner)
    {}
    // A function-local static builds the class record once, with TVLMDataItem as its parent. The
    // list uses this record to create items.
    static const ClassInfo &staticClass()
    {
        static const ClassInfo cls = ClassBuilder<TTestItem>(QStringLiteral("TTestItem"), TVLMDataItem::staticClass()).build();
        return cls;
    }
    const ClassInfo &classType() const override { return staticClass(); }
    void LoadFromDataset(TDataSet &ds) override
    {
        // -1 is passed as the fallback for ID when the dataset gives no value.
        id = GetFieldAsInteger(FindField(ds, QStringLiteral("ID")), -1);
        name = GetFieldAsString(FindField(ds, QStringLiteral("Name")));
    }
    void SaveToDataset(TDataSet &ds) override
    {
        SetFieldAsInteger(FindField(ds, QStringLiteral("ID")), id);
        SetFieldAsString(FindField(ds, QStringLiteral("Name")), name);
    }
    int id = 0;
    QString name;
};

class ListTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The two column names match the ones TTestItem reads and writes.
        ds.FieldDefs = {{QStringLiteral("ID"), TFieldType::ftInteger}, {QStringLiteral("Name"), TFieldType::ftString}};
    }
    // Opens the dataset and appends rows with IDs 1..rows and names "n1".."nN", posting each one.
    void fill(int rows)
    {
        ds.open();
        for (int i = 1; i <= rows; ++i) {
            ds.append();
            ds.fieldByName(QStringLiteral("ID"))->setAsInteger(i);
            ds.fieldByName(QStringLiteral("Name"))->setAsString(QStringLiteral("n%1").arg(i));
            ds.post();
        }
    }
    TVLMMemoryData ds;
    // The list is given TTestItem's class, so AddNew and loading create TTestItem objects.
    TVLMList list{nullptr, &TTestItem::staticClass()};
};

TEST_F(ListTest, LoadsEveryRowAndKeepsThePosition)
{
    // Loading from a dataset that is not open answers false.
    EXPECT_FALSE(list.LoadFromDataset(&ds, 1)) << "a closed dataset";
    fill(3);
    // The cursor is placed on record 2 before loading, and it must be back on record 2 afterwards.
    ds.setRecNo(2);
    ASSERT_TRUE(list.LoadFromDataset(&ds, 1));
    ASSERT_EQ(list.GetCount(), 3);
    // Index 2 is the third row, so its name is "n3".
    EXPECT_EQ(static_cast<TTestItem *>(list.GetItem(2))->name, QStringLiteral("n3"));
    EXPECT_EQ(ds.recNo(), 2);
    // Mode 0 adds the three rows again to the three already loaded, giving 6.
    ASSERT_TRUE(list.LoadFromDataset(&ds, 0));
    EXPECT_EQ(list.GetCount(), 6) << "mode 0 appends";
    // Reopening this memory dataset leaves it with no rows, as the following count check shows.
    ds.close();
    ds.open();
    EXPECT_TRUE(list.LoadFromDataset(&ds, 1));
    EXPECT_EQ(list.GetCount(), 0) << "mode 1 on an empty dataset empties the list";
}

TEST_F(ListTest, SaveWithMode1ReplacesTheRows)
{
    fill(2);
    for (int i = 10; i < 13; ++i) {
        auto *item = static_cast<TTestItem *>(list.AddNew());
        item->id = i;
        item->name = QStringLiteral("x%1").arg(i);
    }
    // Mode 1 replaces the two filled rows with the list's three items, so the first row now has ID
    // 10.
    ASSERT_TRUE(list.SaveToDataset(&ds, 1));
    ASSERT_EQ(ds.recordCount(), 3);
    ds.first();
    EXPECT_EQ(ds.fieldByName(QStringLiteral("ID"))->asInteger(), 10) << "an appended row is saved (insert state is not empty)";
}

TEST(ListChanges, AChangedItemIsReportedAtItsIndex)
{
    // Declared before the list so that the handler's captured reference is still valid while the
    // list is destroyed.
    std::vector<std::pair<int, DataListAction>> seen; // outlives the list's handlers
    TVLMList list;
    for (int i = 0; i < 5; ++i)
        list.AddNew();
    list.GetNotifyHandlers().Add([&](TVLMBasicList *, const DataListNotification &n) { seen.emplace_back(n.Index, n.Action); });
    list.ChildChanged(list.GetItem(3));
    // The delete sends a notification of its own (seen[1]), which is not checked here.
    list.Delete(0);
    // After deleting index 0, GetItem(3) is the item that used to be at index 4, and it is
    // reported at its new index 3.
    list.ChildChanged(list.GetItem(3)); // the index follows the shape change
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0], std::make_pair(3, DataListAction::ItemChanged));
    EXPECT_EQ(seen[2], std::make_pair(3, DataListAction::ItemChanged));
}

TEST(EmpDataItem, LoadsAnEmployeeRow)
{
    TVLMEmpDataItem fresh;
    // A new employee item has -1.0 as its "no date" start date.
    EXPECT_EQ(fresh.GetStartDate(), -1.0);
    TVLMMemoryData ds;
    ds.FieldDefs = {{QStringLiteral("PK_EMPID"), TFieldType::ftInteger},
                    {QStringLiteral("EmpCode"), TFieldType::ftString},
                    {QStringLiteral("IsAllowOT"), TFieldType::ftInteger},
                    {QStringLiteral("StartDate"), TFieldType::ftDateTime}};
    ds.open();
    ds.append();
    ds.fieldByName(QStringLiteral("PK_EMPID"))->setAsInteger(9);
    // The surrounding spaces are stripped on load, so the code comes back as "E009".
    ds.fieldByName(QStringLiteral("EmpCode"))->setAsString(QStringLiteral(" E009 "));
    ds.fieldByName(QStringLiteral("IsAllowOT"))->setAsInteger(1);
    ds.post();
    TVLMEmpDataItem emp;
    // A start date is set first to show that the NULL column overwrites it with -1.0 instead of
    // leaving it unchanged.
    emp.SetStartDate(5.0);
    ASSERT_TRUE(emp.TryLoadFromDataset(&ds));
    EXPECT_EQ(emp.GetEmpID(), 9);
    EXPECT_EQ(emp.GetEmpCode(), QStringLiteral("E009"));
    EXPECT_TRUE(emp.GetIsAllowOT());
    EXPECT_EQ(emp.GetStartDate(), -1.0) << "a NULL start date loads as no date";
    EXPECT_EQ(emp.GetFirstNameTH(), QString()) << "missing columns load their defaults";
    TVLMEmpDataItem copy;
    // Assign copies the loaded values into another item.
    copy.Assign(&emp);
    EXPECT_EQ(copy.GetEmpCode(), QStringLiteral("E009"));
}

} // namespace
