// The grid model follows the dataset row by row.
#include "dataset/binding/datasettablemodel.h"
#include "dataset/rows/memorydata.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

// What the model announced, by kind.
struct ModelLog {
    // Counts resets, inserts and removes, and records the first and last row of each dataChanged
    // range.
    explicit ModelLog(QAbstractItemModel &model)
    {
        QObject::connect(&model, &QAbstractItemModel::modelReset, [this] { ++resets; });
        QObject::connect(&model, &QAbstractItemModel::rowsInserted, [this] { ++inserts; });
        QObject::connect(&model, &QAbstractItemModel::rowsRemoved, [this] { ++removes; });
        QObject::connect(&model, &QAbstractItemModel::dataChanged, [this](const QModelIndex &from, const QModelIndex &to) {
            changedRows.push_back({from.row(), to.row()});
        });
    }
    int resets = 0, inserts = 0, removes = 0;
    std::vector<std::pair<int, int>> changedRows;
};

TEST(DataSetTableModel, RefreshesOneRowPerChangeAndAnnouncesInsertsAndDeletes)
{
    TVLMMemoryData ds;
    ds.FieldDefs = {{QStringLiteral("Name"), TFieldType::ftString}, {QStringLiteral("When"), TFieldType::ftDateTime}};
    ds.open();
    kronivo::DataSetTableModel model(&ds);
    ModelLog log(model);
    for (const char *name : {"a", "b", "c"}) {
        ds.append();
        ds.fieldByName(QStringLiteral("Name"))->setAsString(QString::fromLatin1(name));
        ds.post();
    }
    // Each append followed by a post is announced as exactly one inserted row.
    EXPECT_EQ(log.inserts, 3);
    EXPECT_EQ(model.rowCount(), 3);
    EXPECT_EQ(model.headerData(0, Qt::Horizontal).toString(), QStringLiteral("Name"));

    log.changedRows.clear();
    // Writing row 1, column 1 through the model puts the value into the dataset and announces only
    // that row; the dataset is posted separately below.
    EXPECT_TRUE(model.setData(model.index(1, 1), QDateTime(QDate(2026, 5, 6), QTime(7, 8))));
    ASSERT_EQ(log.changedRows.size(), 1u);
    EXPECT_EQ(log.changedRows[0], std::make_pair(1, 1));
    EXPECT_EQ(model.data(model.index(1, 1)).toString(), QStringLiteral("2026-05-06 07:08:00.000"));
    // A value that does not convert is refused: setData answers false and announces nothing.
    EXPECT_FALSE(model.setData(model.index(1, 1), QStringLiteral("not a date")));
    ds.post();
    // The post announces the same row a second time.
    ASSERT_EQ(log.changedRows.size(), 2u) << "the post refreshes the row";
    EXPECT_EQ(log.changedRows[1], std::make_pair(1, 1));

    ds.setRecNo(1);
    // Row 1 is "a"; deleting it announces one removal and moves "b" to view row 0, all without a
    // reset.
    ds.deleteRecord();
    EXPECT_EQ(log.removes, 1);
    EXPECT_EQ(model.rowCount(), 2);
    EXPECT_EQ(model.data(model.index(0, 0)).toString(), QStringLiteral("b"));
    EXPECT_EQ(log.resets, 0) << "no change so far needed a reset";
    // Closing the dataset leaves the model with no rows and no columns.
    ds.close();
    EXPECT_EQ(model.rowCount(), 0);
    EXPECT_EQ(model.columnCount(), 0);
}

// A grid types a new row's values into the row itself, before it is posted.
class InsertingThroughTheModel : public ::testing::Test {
protected:
    void SetUp() override
    {
        ds.FieldDefs = {{QStringLiteral("Name"), TFieldType::ftString}};
        ds.open();
        for (const char *name : {"a", "c"}) {
            ds.append();
            ds.fieldByName(QStringLiteral("Name"))->setAsString(QString::fromLatin1(name));
            ds.post();
        }
        // The log is created only after the setup rows are posted, so its counts hold only what
        // the test itself does.
        log.emplace(model); // counts what the test does
    }
    QStringList shown() const
    {
        QStringList names;
        for (int row = 0; row < model.rowCount(); ++row)
            names << model.data(model.index(row, 0)).toString();
        return names;
    }
    TVLMMemoryData ds;
    // The model is declared after ds, so it is built with ds alive and destroyed before it.
    kronivo::DataSetTableModel model{&ds};
    std::optional<ModelLog> log;
};

TEST_F(InsertingThroughTheModel, TheNewRowShowsAtOnceAndIsPostedWhenTheCursorLeavesIt)
{
    // Record 2 is "c"; inserting there places the new row at view row 1 and announces it at once,
    // with an empty name.
    ds.setRecNo(2);
    ds.insert();
    EXPECT_EQ(shown(), (QStringList{"a", "", "c"})) << "shown before anything is typed";
    EXPECT_EQ(log->inserts, 1);
    EXPECT_EQ(ds.currentViewRow(), 1);
    EXPECT_TRUE(model.flags(model.index(1, 0)) & Qt::ItemIsEditable);

    // Typing fills the new row but keeps insert state, so recordCount still counts only the 2
    // posted rows.
    EXPECT_TRUE(model.setData(model.index(1, 0), QStringLiteral("b")));
    EXPECT_EQ(shown(), (QStringList{"a", "b", "c"}));
    EXPECT_EQ(ds.state(), TDataSetState::dsInsert) << "typing does not post";
    EXPECT_EQ(ds.recordCount(), 2);

    // Typing into another row posts the new one there; the rows stay put.
    EXPECT_TRUE(model.setData(model.index(2, 0), QStringLiteral("C")));
    // Writing row 2 first posted the new row and then put "C" into the old "c" row; this post
    // saves that edit. The model announces no second insert, because the new row was shown from
    // the start.
    ds.post();
    EXPECT_EQ(ds.recordCount(), 3);
    EXPECT_EQ(shown(), (QStringList{"a", "b", "C"}));
    EXPECT_EQ(ds.valueAt(1, 0).toString(), QStringLiteral("b"));
    EXPECT_EQ(log->inserts, 1) << "the post announces no second row";
    EXPECT_EQ(log->resets, 0);
}

TEST_F(InsertingThroughTheModel, ANewRowLeftEmptyOrCancelledGoesAgain)
{
    // The appended row shows at once; cancel removes it and announces one removal.
    ds.append();
    EXPECT_EQ(shown(), (QStringList{"a", "c", ""}));
    ds.cancel();
    EXPECT_EQ(shown(), (QStringList{"a", "c"}));
    EXPECT_EQ(log->removes, 1);

    // Nothing typed: leaving the row drops it, and the typing lands on the
    // row it was meant for although that row moved up.
    ds.setRecNo(1);
    // The row inserted before "a" becomes view row 0. Typing into view row 2 drops the empty new
    // row, which moves "c" up to row 1, and "C" still lands on that row, which becomes current.
    ds.insert();
    EXPECT_EQ(shown(), (QStringList{"", "a", "c"}));
    EXPECT_TRUE(model.setData(model.index(2, 0), QStringLiteral("C")));
    EXPECT_EQ(log->removes, 2);
    EXPECT_EQ(ds.recordCount(), 2);
    EXPECT_EQ(ds.fieldByName(QStringLiteral("Name"))->asString(), QStringLiteral("C"));
    ds.post();
    EXPECT_EQ(shown(), (QStringList{"a", "C"}));
}

} // namespace
