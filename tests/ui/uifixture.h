#pragma once
// A small employee table on SQLite for the window tests: Thai and English
// names (one with an apostrophe), departments, start dates and salaries.
#include "support/testdatabase.h"

#include "dataset/binding/datamanager.h"
#include "dataset/filtering/vlmadodataset.h"
#include "dataset/schema/schemacatalogue.h"

#include <memory>

namespace kronivo::test {

class PeopleFixture {
public:
    // Null when the database cannot be made (the reason in *message).
    static std::unique_ptr<PeopleFixture> create(QString *message);

    Database &db() { return m_database->db(); }
    const SchemaCatalogue &catalogue() const { return m_catalogue; }
    // A dataset over the table, not yet open.
    std::unique_ptr<TVLMADODataset> dataset(const QString &sql = QStringLiteral("SELECT * FROM UI_PERSON WHERE (1=1)"));
    // Notes of the person current in `master`'s dataset (a detail dataset).
    std::unique_ptr<TVLMADODataset> notes(TVLMDataManager *master);
    int count(const QString &where = QStringLiteral("1=1"), const QString &table = QStringLiteral("UI_PERSON"));

    static constexpr int kRows = 6;

private:
    std::unique_ptr<TestDatabase> m_database;
    SchemaCatalogue m_catalogue;
};

// Base of the window tests over the table: a fresh fixture per test (the
// test skips when no database can be made) and the people ordered by code.
class PeopleTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        QString message;
        fixture = PeopleFixture::create(&message);
        if (!fixture)
            GTEST_SKIP() << message.toStdString();
        people = fixture->dataset(QStringLiteral("SELECT * FROM UI_PERSON WHERE (1=1) ORDER BY PersonCode"));
    }
    std::unique_ptr<PeopleFixture> fixture;
    std::unique_ptr<TVLMADODataset> people;
};

} // namespace kronivo::test
