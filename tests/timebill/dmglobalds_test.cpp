// The shared lookup datasets open at creation and see edits after a refresh.
#include "dataset/schema/ddl.h"
#include "support/testdatabase.h"
#include "timebill/stores/dmglobalds.h"

using namespace kronivo::test;

namespace {

// Runs once per backend through BackendTest and KRONIVO_INSTANTIATE_BACKENDS. exec fails fatally
// and prints the database's error text, but an ASSERT inside a helper only ends the helper, so
// every call is wrapped in ASSERT_NO_FATAL_FAILURE to stop the test as well.
class GlobalDsTest : public BackendTest {
protected:
    void exec(const QString &statement) { ASSERT_TRUE(db().exec(statement)) << db().errorString().toStdString(); }
};

// Five lookup tables, each with an auto-increment ID primary key and one text column that is named
// ProvinceName in every table. That is all the datasets need to open against the schema.
kronivo::SchemaCatalogue lookupTables()
{
    QVector<kronivo::TableDef> tables;
    for (const char *name : {"GB_PROVINCE", "HR_PAYRLMSCHTYPE", "HR_PAYRLMSCHEDULE", "HR_COMPANYDOMAIN", "HR_EMPSHIFT"}) {
        kronivo::TableDef t;
        t.name = QString::fromLatin1(name);
        kronivo::ColumnDef id;
        id.name = QStringLiteral("ID");
        id.notNull = true;
        id.autoIncrement = true;
        kronivo::ColumnDef text;
        text.name = QStringLiteral("ProvinceName");
        text.type = kronivo::ColumnType::Text;
        t.columns = {id, text};
        t.primaryKey = {QStringLiteral("ID")};
        tables << t;
    }
    return kronivo::SchemaCatalogue(tables);
}

TEST_P(GlobalDsTest, OpensEveryDatasetAndRefreshesAfterEdits)
{
    const kronivo::SchemaCatalogue catalogue = lookupTables();
    for (const QString &statement : kronivo::ddl::createSchema(catalogue, dialect()))
        ASSERT_NO_FATAL_FAILURE(exec(statement));
    ASSERT_NO_FATAL_FAILURE(exec(QStringLiteral("INSERT INTO GB_PROVINCE (ProvinceName) VALUES ('Chiang Mai')")));
    // Built only after the schema exists and one province row is in, because the datasets open
    // when TDMGlobalDS is constructed.
    TDMGlobalDS global(db().sql(), &catalogue);
    EXPECT_TRUE(global.adsShiftType.active() && global.adsCompanyDomain.active() && global.adsSchedule.active());
    // Forms read these statements' rows as they stand, whichever store words them.
    const std::pair<const TVLMADODataset *, QString> statements[] = {
        {&global.adsProvince, QStringLiteral("select * from GB_PROVINCE ORDER BY ProvinceName")},
        {&global.adsSchType, QStringLiteral("SELECT *\nFROM HR_PAYRLMSCHTYPE")},
        {&global.adsSchedule, QStringLiteral("SELECT *\nFROM HR_PAYRLMSCHEDULE")},
        {&global.adsCompanyDomain, QStringLiteral("HR_COMPANYDOMAIN")},
        {&global.adsShiftType, QStringLiteral("HR_EMPSHIFT")},
    };
    // The dataset's name is printed with a failure so the mismatching dataset can be told apart.
    for (const auto &[dataset, text] : statements)
        EXPECT_EQ(dataset->commandText(), text) << dataset->name.toStdString();
    ASSERT_EQ(global.adsProvince.recordCount(), 1);
    // The second row goes in after the datasets opened, so only refresh() can make it count.
    ASSERT_NO_FATAL_FAILURE(exec(QStringLiteral("INSERT INTO GB_PROVINCE (ProvinceName) VALUES ('Bangkok')")));
    // Before the refresh there is one row, so last() makes Chiang Mai current; the check
    // afterwards expects it to still be current.
    global.adsProvince.last();
    global.refresh();
    EXPECT_EQ(global.adsProvince.recordCount(), 2);
    EXPECT_EQ(global.adsProvince.fieldByName(QStringLiteral("ProvinceName"))->asString(), QStringLiteral("Chiang Mai"))
        << "the current row is kept";
}

KRONIVO_INSTANTIATE_BACKENDS(GlobalDsTest);

} // namespace
