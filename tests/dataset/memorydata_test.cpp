// The memory dataset: insert before the current row, change tracking and
// the shadow of deleted rows.
#include "dataset/rows/memorydata.h"

#include <gtest/gtest.h>

namespace {

QStringList names(TDataSet &ds)
{
    QStringList list;
    for (int r = 0; r < ds.recordCount(); ++r)
        list << ds.valueAt(r, ds.fieldByName(QStringLiteral("Name"))->index()).toString();
    return list;
}

void add(TDataSet &ds, const QString &name, bool append)
{
    append ? ds.append() : ds.insert();
    ds.fieldByName(QStringLiteral("Name"))->setAsString(name);
    ds.post();
}

TEST(MemoryData, InsertGoesBeforeTheCurrentRowAppendAtTheEnd)
{
    TVLMMemoryData ds;
    ds.FieldDefs = {{QStringLiteral("Name"), TFieldType::ftString}};
    ds.open();
    add(ds, QStringLiteral("A"), false); // into an empty dataset
    add(ds, QStringLiteral("C"), true);
    ds.setRecNo(2);
    add(ds, QStringLiteral("B"), false);
    EXPECT_EQ(ds.fieldByName(QStringLiteral("Name"))->asString(), QStringLiteral("B")) << "the new row is current";
    ds.first();
    add(ds, QStringLiteral("0"), false);
    EXPECT_EQ(names(ds), QStringList({"0", "A", "B", "C"}));
}

TEST(MemoryData, ChangeTrackingAddsRecFlagsAndDeletedRowsGoToTheShadow)
{
    for (bool tracking : {false, true}) {
        SCOPED_TRACE(tracking ? "tracking" : "not tracking");
        TVLMMemoryData ds;
        ds.ChangeTracking = tracking;
        ds.FieldDefs = {{QStringLiteral("Name"), TFieldType::ftString}};
        ds.open();
        TField *flags = ds.findField(QStringLiteral("_RecFlags"));
        ASSERT_EQ(flags != nullptr, tracking);
        for (const char *n : {"A", "B", "C", "D"})
            add(ds, QString::fromLatin1(n), true);
        if (flags) {
            EXPECT_EQ(flags->dataType(), TFieldType::ftBoolean);
            EXPECT_FALSE(flags->asBoolean()) << "false for new rows";
        }
        ds.setRecNo(3);
        ds.deleteRecord();
        ds.first();
        ds.deleteRecord();
        ds.last();
        ds.deleteRecord();
        EXPECT_EQ(names(ds), QStringList({"B"}));
        EXPECT_EQ(names(*ds.shadow()), QStringList({"C", "A", "D"})) << "in deletion order";
        EXPECT_EQ(ds.shadow()->shadow(), nullptr);
    }
}

} // namespace
