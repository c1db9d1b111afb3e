#pragma once
// Databases for the import tests: a demonstration company to copy from, and
// empty destinations on either backend.
#include "intake/tableschema.h"
#include "support/prepareddatabase.h"

#include "framework/threads/progressman.h"

#include <functional>

namespace kronivo::test {

// The fifteen tables the import copies, as the catalogue declares them.
SchemaCatalogue importedTables();
// Rows of each imported table ("HR_EMP: 12"), one line a table.
QStringList tableCounts(Database &db);
// Every row of the imported tables, as kronivo-db dumps them.
QStringList dumpOf(Database &db);
// The first line where two dumps differ, for a readable failure; empty
// when they are equal.
QString firstDifference(const QStringList &got, const QStringList &expected);
// Creates a database of the backend, or skips/fails the test as the
// backend's availability says; call them through KRONIVO_MAKE_DATABASE,
// which ends the calling function then.
void makeDatabase(Backend backend, std::unique_ptr<TestDatabase> &out, dbprep::DatabaseKind kind);
void makeEmptyDatabase(Backend backend, std::unique_ptr<TestDatabase> &out);
// Runs a statement, failing the test when it fails.
void exec(Database &db, const QString &sql);

// Keeps every status text it is given, and hands it to onText when set.
class RecordingProgress : public TVLMBaseProgressMan {
public:
    void SetStatusText(const QString &text, bool reset) override
    {
        texts << text;
        if (onText)
            onText(text);
        TVLMBaseProgressMan::SetStatusText(text, reset);
    }
    QStringList texts;
    std::function<void(const QString &)> onText;
};

// Builds the full schema and copies source into destination.
struct ImportRun {
    bool ok = false;
    QStringList problems;
    QStringList tableTexts;
    QStringList recordTexts;
};
// onTableText sees each table's status text as the copy reaches it.
ImportRun runImport(Database &source, Database &destination, bool clearDestination = true, const QStringList &onlyTables = {},
                    const std::function<void(const QString &)> &onTableText = {});

} // namespace kronivo::test

// A skip inside a helper ends only the helper: the caller returns too.
#define KRONIVO_MAKE_DATABASE(call)                                                                                              \
    do {                                                                                                                         \
        ASSERT_NO_FATAL_FAILURE(call);                                                                                           \
        if (::testing::Test::IsSkipped())                                                                                        \
            return;                                                                                                              \
    } while (false)
