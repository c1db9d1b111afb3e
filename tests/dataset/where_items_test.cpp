// The condition collection: finding, arming, copying and walking items.
#include "dataset/filtering/whereitems.h"

#include <gtest/gtest.h>

namespace {

// A small tree: Top(EmpCode), Group{ Inner(DomainID) disabled, Dup(X) }, Dup(Y).
struct Tree {
    TWHEREItems items;
    TWHEREItem *group = nullptr;
    TWHEREItem *innerDup = nullptr;
    TWHEREItem *outerDup = nullptr;
    Tree()
    {
        // The owner name becomes the prefix of the not-found message that ItemByName raises.
        items.SetOwnerName("adsEmp");
        items.AddItem("EmpCode", "E1");
        // A group item has a null value and holds its own nested collection.
        group = &items.AddItem("Group", {});
        group->Items().AddItem("Inner", 5).SetEnabled(false);
        innerDup = &group->Items().AddItem("Dup", 1);
        // "dup" differs from the nested "Dup" only in case, so a search for "DUP" finds both.
        outerDup = &items.AddItem("dup", 2);
    }
};

TEST(WhereItems, FindItemSearchesNestedAndDisabledItemsIgnoringCase)
{
    Tree t;
    ASSERT_NE(t.items.FindItem("INNER"), nullptr);
    EXPECT_EQ(t.items.FindItem("inner")->Value(), 5);
    // The last match in depth-first order wins.
    EXPECT_EQ(t.items.FindItem("DUP"), t.outerDup);
    EXPECT_EQ(t.items.FindItem("Nothing"), nullptr);
}

TEST(WhereItems, ItemByNameNamesOwnerAndItemWhenMissing)
{
    Tree t;
    try {
        t.items.ItemByName("Missing");
        FAIL() << "no error";
    } catch (const EVLMException &e) {
        // The message format is owner name, ".WHEREItems : TWHEREItem '", the item name, and "'
        // not found".
        EXPECT_EQ(e.message(), "adsEmp.WHEREItems : TWHEREItem 'Missing' not found");
    }
}

TEST(WhereItems, SetValuesArmsNamedItemsOrChangesNothing)
{
    Tree t;
    // Names and values are paired by position. The final true also enables the items, so the
    // disabled Inner becomes enabled.
    t.items.SetValues({"Inner", "EmpCode"}, {7, "E9"}, true);
    EXPECT_EQ(t.items.ItemByName("Inner").Value(), 7);
    EXPECT_TRUE(t.items.ItemByName("Inner").Enabled());
    EXPECT_EQ(t.items.ItemByName("EmpCode").Value(), "E9");

    try {
        // Two names with one value raise the length-mismatch message and change nothing, so Inner
        // keeps the 7 set above.
        t.items.SetValues({"Inner", "EmpCode"}, {1}, true);
        FAIL() << "no error";
    } catch (const EVLMException &e) {
        EXPECT_EQ(e.message(), QStringLiteral("ความยาว array ไม่เท่ากัน"));
    }
    EXPECT_EQ(t.items.ItemByName("Inner").Value(), 7);
}

TEST(WhereItems, AssignCopiesTreeButKeepsOwnSerials)
{
    Tree t;
    t.items.SetLogicType(lgtOr);
    TWHEREItems copy;
    copy.AddItem("Old", 1);
    // Assign replaces the existing "Old" item, so the count is 3 and not 4.
    copy.Assign(t.items);
    ASSERT_EQ(copy.Count(), 3);
    EXPECT_EQ(copy.LogicType(), lgtOr);
    EXPECT_EQ(copy.At(1).Items().Count(), 2);
    EXPECT_FALSE(copy.FindItem("Inner")->Enabled());
    EXPECT_NE(copy.At(0).Serial(), t.items.At(0).Serial());
    // The copy is independent of its source.
    t.group->Items().Clear();
    EXPECT_EQ(copy.At(1).Items().Count(), 2);
    // With OR at the top, the three top-level items give two " OR ". The group renders only Dup
    // because Inner is disabled, so it adds no joiner, for a total of 2.
    EXPECT_EQ(copy.GetSQLText(kronivo::SqlDialect::SQLite).count(" AND ")
                  + copy.GetSQLText(kronivo::SqlDialect::SQLite).count(" OR "),
              2);
}

TEST(WhereItems, ForEachSkipsDisabledSubtreesUnlessAsked)
{
    Tree t;
    t.group->SetEnabled(false);
    QStringList enabled, all;
    // Passing false skips the disabled Group together with its children. Passing true visits every
    // item, each parent before its children.
    t.items.ForEachItem(false, [&](TWHEREItem &i) { enabled << i.ItemName(); });
    t.items.ForEachItem(true, [&](TWHEREItem &i) { all << i.ItemName(); });
    EXPECT_EQ(enabled, QStringList({"EmpCode", "dup"}));
    EXPECT_EQ(all, QStringList({"EmpCode", "Group", "Inner", "Dup", "dup"}));
}

TEST(WhereItems, DisableAllAndEnableAllReachNestedItemsOnlyWhenRecursive)
{
    Tree t;
    // The argument selects recursion: false leaves the nested Inner disabled, and true enables it.
    t.items.EnableAll(false);
    EXPECT_FALSE(t.items.FindItem("Inner")->Enabled());
    t.items.EnableAll(true);
    EXPECT_TRUE(t.items.FindItem("Inner")->Enabled());
    // The non-recursive DisableAll turns off the top-level items, including Group, so Inner stays
    // enabled but is hidden. As a result the whole tree renders empty.
    t.items.DisableAll(false);
    EXPECT_TRUE(t.items.FindItem("Inner")->Enabled());
    EXPECT_TRUE(t.items.GetSQLText(kronivo::SqlDialect::SQLite).isEmpty());
}

TEST(WhereItem, ParamNameAndDisplayName)
{
    TWHEREItem item;
    const QString serial = QString::number(item.Serial());
    // Without a field name the parameter name is the serial alone, and the display name uses the
    // "*Noname" and "*NofieldName" forms.
    EXPECT_EQ(item.ParamName(), serial);
    EXPECT_EQ(item.DisplayName(), "*Noname(*NofieldName)");
    item.SetFieldName("EmpCode");
    item.SetItemName(" Code ");
    // The item name is trimmed for display, and the parameter name is the field name, "_", then
    // the serial.
    EXPECT_EQ(item.ParamName(), "EmpCode_" + serial);
    EXPECT_EQ(item.DisplayName(), "Code(EmpCode)");
    item.SetFieldName("lower(HM.Name)");
    // Each of "(", "." and ")" becomes "_", and the separator adds one more, giving
    // "lower_HM_Name__" followed by the serial.
    EXPECT_EQ(item.ParamName(), "lower_HM_Name__" + serial);

    TWHEREItem next;
    // Serials increase with each new item.
    EXPECT_GT(next.Serial(), item.Serial());
    item.SetEnabled(false);
    // Setting an active value enables the item again.
    item.SetActiveValue(3);
    EXPECT_TRUE(item.Enabled());
}

} // namespace
