/*
 * Tests the named variant collection. Each new item is named after an ID that is never reused, and
 * names are trimmed and checked by the collection's virtual IsValidItemName; rejected names leave
 * the old one. Disabled items show a leading '*' in DisplayName. Assign copies names, enabled
 * flags and values as they are, and the item class must be a variant item.
 */
#include "framework/model/vlmcollection.h"
#include "zu/objects/zuclassbuilder.h"
#include "zu/objects/zuexception.h"

#include <gtest/gtest.h>

namespace {

// A collection whose items may also carry dotted names ("HM.EmpCode").
class TDottedCollection : public TVLMVariantCollection {
public:
    using TVLMVariantCollection::TVLMVariantCollection;
    // Dots are replaced by underscores before the identifier check, so "HM.EmpCode" is checked as
    // "HM_EmpCode".
    bool IsValidItemName(const QString &name) const override { return IsValidItemIdentifier(QString(name).replace(u'.', u'_')); }
};

TEST(VLMCollection, NewItemsAreNamedAfterTheirNeverReusedID)
{
    TVLMVariantCollection items;
    items.Add();
    items.Add();
    items.Delete(0);
    TVLMVariantCollectionItem *third = items.Add();
    // The items were named Item0 and Item1. Deleting Item0 does not free its number, so the third
    // item becomes Item2.
    EXPECT_EQ(items.Item(0)->ItemName(), QStringLiteral("Item1"));
    EXPECT_EQ(third->ItemName(), QStringLiteral("Item2"));
    EXPECT_TRUE(third->Enabled());
    EXPECT_EQ(third->Collection(), &items);
}

TEST(VLMCollection, NamesAreTrimmedAndInvalidOnesRefused)
{
    struct Case {
        const char *given;
        const char *kept;
    };
    // Each rejected name leaves the name given at Add, Item0. Names are trimmed first, and a digit
    // start, a blank, an empty name, a dot or Thai letters all fail the default check.
    const Case cases[] = {
        {" Emp_Code1 ", "Emp_Code1"}, {"_x", "_x"},    {"1st", "Item0"}, {"two words", "Item0"}, {"", "Item0"},
        {"HM.EmpCode", "Item0"},      {"ชื่อ", "Item0"},
    };
    for (const Case &c : cases) {
        TVLMVariantCollection items;
        TVLMVariantCollectionItem *item = items.Add();
        item->SetItemName(QString::fromUtf8(c.given));
        EXPECT_EQ(item->ItemName(), QString::fromUtf8(c.kept)) << c.given;
    }
    TDottedCollection dotted;
    TVLMVariantCollectionItem *item = dotted.Add();
    item->SetItemName(QStringLiteral("HM.EmpCode"));
    EXPECT_EQ(item->ItemName(), QStringLiteral("HM.EmpCode")) << "the collection decides what a valid name is";
}

TEST(VLMCollection, DisabledItemsShowMarked)
{
    TVLMVariantCollection items;
    TVLMVariantCollectionItem *item = items.Add();
    item->SetItemName(QStringLiteral("Status"));
    EXPECT_EQ(item->DisplayName(), QStringLiteral("Status"));
    item->SetEnabled(false);
    EXPECT_EQ(item->DisplayName(), QStringLiteral("*Status"));
}

TEST(VLMCollection, CopiesKeepNamesFlagsAndValues)
{
    TVLMVariantCollection source;
    TVLMVariantCollectionItem *a = source.Add();
    a->SetItemName(QStringLiteral("Gender"));
    a->SetValue(QStringLiteral("F"));
    a->SetEnabled(false);
    source.Add()->SetValue(3);

    TVLMVariantCollection copy;
    copy.Add();
    // The copy's own earlier item is discarded, and the result matches the source in count and
    // content.
    copy.Assign(&source);
    ASSERT_EQ(copy.Count(), 2);
    EXPECT_EQ(copy.Item(0)->ItemName(), QStringLiteral("Gender"));
    EXPECT_FALSE(copy.Item(0)->Enabled());
    EXPECT_EQ(copy.Item(0)->Value(), QVariant(QStringLiteral("F")));
    EXPECT_EQ(copy.Item(1)->ItemName(), QStringLiteral("Item1")) << "names are copied, not renumbered";
    EXPECT_EQ(copy.Item(1)->Value(), QVariant(3));

    // The published properties are what the serializers and generic copies see.
    const ClassInfo &cls = TVLMVariantCollectionItem::staticClass();
    ASSERT_NE(cls.findProperty(u"ItemName"), nullptr);
    ASSERT_NE(cls.findProperty(u"Enabled"), nullptr);
}

TEST(VLMCollection, VariantCollectionNeedsVariantItems)
{
    // Building a variant collection with the base item class is refused with EZuListException.
    EXPECT_THROW(TVLMVariantCollection(nullptr, TVLMCollectionItem::staticClass()), EZuListException);
}

} // namespace
