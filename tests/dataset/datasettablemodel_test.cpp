// The grid model follows the dataset row by row.
#include "dataset/datasettablemodel.h"
#include "dataset/memorydata.h"

#include <gtest/gtest.h>

namespace {

// What the model announced, by kind.
struct ModelLog {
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
    EXPECT_EQ(log.inserts, 3);
    EXPECT_EQ(model.rowCount(), 3);
    EXPECT_EQ(model.headerData(0, Qt::Horizontal).toString(), QStringLiteral("Name"));

    log.changedRows.clear();
    EXPECT_TRUE(model.setData(model.index(1, 1), QDateTime(QDate(2026, 5, 6), QTime(7, 8))));
    ASSERT_EQ(log.changedRows.size(), 1u);
    EXPECT_EQ(log.changedRows[0], std::make_pair(1, 1));
    EXPECT_EQ(model.data(model.index(1, 1)).toString(), QStringLiteral("2026-05-06 07:08:00.000"));
    EXPECT_FALSE(model.setData(model.index(1, 1), QStringLiteral("not a date")));
    ds.post();
    ASSERT_EQ(log.changedRows.size(), 2u) << "the post refreshes the row";
    EXPECT_EQ(log.changedRows[1], std::make_pair(1, 1));

    ds.setRecNo(1);
    ds.deleteRecord();
    EXPECT_EQ(log.removes, 1);
    EXPECT_EQ(model.rowCount(), 2);
    EXPECT_EQ(model.data(model.index(0, 0)).toString(), QStringLiteral("b"));
    EXPECT_EQ(log.resets, 0) << "no change so far needed a reset";
    ds.close();
    EXPECT_EQ(model.rowCount(), 0);
    EXPECT_EQ(model.columnCount(), 0);
}

} // namespace
