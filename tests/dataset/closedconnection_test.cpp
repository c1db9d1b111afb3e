// A connection closed under its users: the connection module closes its
// connection when it finds the server gone, while the unattended build still
// holds the connection's stores and datasets. Every statement given to it
// afterwards fails with the database's usual error, which says the database
// is not open, and nothing is written to standard error (Qt, handed a
// statement for a connection that is not open, would warn there on a line
// of its own, after the build's one line of why it stopped). Closed either
// way: the connection closed and given up, as the connection module does,
// or its driver closed under the name the build still uses.
#include "dataset/connection/database.h"
#include "dataset/filtering/vlmadodataset.h"
#include "dataset/rows/databaseerror.h"
#include "dataset/schema/schemacatalogue.h"
#include "dataset/writes/bulkinserter.h"
#include "dataset/writes/transaction.h"
#include "support/testdatabase.h"
#include "timeobject/stores/rowstore.h"
#include "timeobject/stores/statementcache.h"

#include <QtCore/QTemporaryFile>
#include <QtSql/QSqlQuery>
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <unistd.h>

namespace {

using namespace kronivo;

// What `run` writes to the process's standard error.
QString standardErrorOf(const std::function<void()> &run)
{
    QTemporaryFile file;
    if (!file.open())
        return QStringLiteral("(no file to catch standard error in)");
    std::fflush(stderr);
    const int saved = ::dup(STDERR_FILENO);
    ::dup2(file.handle(), STDERR_FILENO);
    run();
    std::fflush(stderr);
    ::dup2(saved, STDERR_FILENO);
    ::close(saved);
    file.seek(0);
    return QString::fromLocal8Bit(file.readAll());
}

class ClosedConnection : public test::BackendTest {
protected:
    void SetUp() override
    {
        BackendTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_NO_FATAL_FAILURE(createMainSchema());
    }
};

// A connection closed one way or the other, with what the build held on it
// when it closed; the paths' errors and what they wrote on standard error.
void tryEveryPathAfter(const std::function<void(Database &)> &close, const QString &connectionText)
{
    Database build = Database::open(connectionText);
    ASSERT_TRUE(build.isOpen()) << build.errorString().toStdString();
    // What the build holds when the connection closes: a dataset over the
    // connection, the stores' prepared statements, a dataset with a row of
    // its own to save.
    TVLMADODataset holidays(build.sql());
    holidays.setCommandText(QStringLiteral("SELECT * FROM GB_CALENDAR"));
    TVLMADODataset departments(build.sql());
    departments.setCommandText(QStringLiteral("SELECT * FROM HR_COMPANYDOMAIN"));
    departments.setUpdateTable(QStringLiteral("HR_COMPANYDOMAIN"));
    ASSERT_NO_THROW(departments.open());
    StatementCache statements(build);
    RowStore rows(build);
    ASSERT_TRUE(statements.execute(QStringLiteral("SELECT COUNT(*) FROM HR_EMP"), {})) << statements.errorString().toStdString();
    ASSERT_GE(rows.count(QStringLiteral("HR_EMP")), 0) << rows.errorString().toStdString();
    departments.append();
    departments.fieldByName(QStringLiteral("DomainCode"))->setAsString(QStringLiteral("D1"));
    departments.post();

    close(build);

    const auto thrown = [](const std::function<void()> &work) {
        try {
            work();
        } catch (const EDatabaseError &e) {
            return e.message();
        }
        return QString();
    };
    const struct {
        const char *path;
        std::function<QString()> run; // the error the path says
    } paths[] = {
        {"a query", [&] { return build.query(QStringLiteral("SELECT 1")).isActive() ? QString() : build.errorString(); }},
        {"a statement run at once", [&] { return build.exec(QStringLiteral("SELECT 1")) ? QString() : build.errorString(); }},
        {"a transaction",
         [&] {
             TransactionScope transaction(holidays.connection());
             return transaction.isActive() ? QString() : transaction.errorString();
         }},
        {"a dataset opened", [&] { return thrown([&] { holidays.open(); }); }},
        {"a dataset's save", [&] { return thrown([&] { departments.applyBatch(); }); }},
        {"a store's statement prepared once",
         [&] { return statements.execute(QStringLiteral("SELECT 2"), {}) ? QString() : statements.errorString(); }},
        {"a store's select",
         [&] {
             MemoryRows found;
             return rows.select(QStringLiteral("HR_EMP"), QStringLiteral("PK_EMPID = ?"), {1}, {}, found) ? QString()
                                                                                                          : rows.errorString();
         }},
        {"a delete by a column",
         [&] {
             QString error;
             return DeleteRowsWhereEqual(holidays.connection(), QStringLiteral("HR_EMP"), QStringLiteral("PK_EMPID"), 1, &error)
                        ? QString()
                        : error;
         }},
        {"a bulk insert",
         [&] {
             BulkInserter insert(build, *mainSchema().table(QStringLiteral("HR_COMPANYDOMAIN")), {QStringLiteral("DomainCode")});
             return insert.insert({QStringLiteral("D2")}) && insert.flush() ? QString() : insert.errorString();
         }},
    };
    for (const auto &path : paths) {
        SCOPED_TRACE(path.path);
        QString error;
        const QString written = standardErrorOf([&] { error = path.run(); });
        EXPECT_TRUE(error.contains(QStringLiteral("not open"))) << "said: " << error.toStdString();
        EXPECT_EQ(written.toStdString(), "");
    }
}

TEST_P(ClosedConnection, EveryStatementFailsWithItsErrorAndNothingOnStandardError)
{
    {
        SCOPED_TRACE("closed and given up");
        tryEveryPathAfter([](Database &db) { db.close(); }, testDatabase().connectionText());
    }
    {
        SCOPED_TRACE("its driver closed under its name");
        tryEveryPathAfter([](Database &db) { db.sql().close(); }, testDatabase().connectionText());
    }
}

KRONIVO_INSTANTIATE_BACKENDS(ClosedConnection);

} // namespace
