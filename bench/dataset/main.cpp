// Dataset benchmarks, each against its bare QtSql baseline in the same run:
//   open_*   a 100,000-row query of HR_EMPTIMELOG: dataset open vs. a bare
//            forward-only QSqlQuery loop reading every value
//   apply_*  31,000 inserted HR_EMPTIMEBILL rows: dataset batch apply vs. the
//            same inserts as one prepared statement in one transaction, and
//            on PostgreSQL vs. COPY of the same rows in one transaction
//   notify_* a change of one item in a list / one row of a grid model, with
//            5,000 and 50,000 entries (constant cost means no search per change)
// Runs on SQLite, and on PostgreSQL when KRONIVO_TEST_PG names a server.
// KRONIVO_BENCH_ROWS shrinks the run: the punch rows opened (100,000; the
// time card rows applied are 31 % of them).
#include "benchtables.h"
#include "figure.h"

#include "dataset/binding/datasettablemodel.h"
#include "dataset/connection/database.h"
#include "dataset/filtering/vlmadodataset.h"
#include "dataset/objects/vlmlist.h"
#include "dataset/rows/memorydata.h"
#include "dataset/schema/ddl.h"
#include "dataset/schema/sqlvalue.h"
#include "dataset/writes/pgcopy.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QElapsedTimer>
#include <QtCore/QTemporaryDir>
#include <QtSql/QSqlError>
#include <QtSql/QSqlQuery>
#include <QtSql/QSqlRecord>
#include <algorithm>
#include <cstdio>
#include <functional>

using namespace kronivo;
using kronivo::bench::benchCatalogue;
using kronivo::bench::figure;

namespace {

// Reads KRONIVO_BENCH_ROWS once, on the first call; an unset, non-numeric, zero or negative value
// gives the default of 100,000.
int logRows()
{
    static const int rows = [] {
        bool ok = false;
        const int value = qEnvironmentVariableIntValue("KRONIVO_BENCH_ROWS", &ok);
        return ok && value > 0 ? value : 100000;
    }();
    return rows;
}
// The time card rows are 31 % of the punch rows, with at least one: 100,000 gives 31,000, and
// KRONIVO_BENCH_ROWS=3 gives 3*31/100 = 0, raised to 1.
int billRows()
{
    return std::max(1, logRows() * 31 / 100);
}
constexpr int kRepeats = 3; // best of
constexpr int kNotifyChanges = 20000;

// Runs work kRepeats times and returns the fastest pass in milliseconds; reset runs before each
// pass outside the timer, so emptying a table is not counted.
double bestMs(const std::function<void()> &work, const std::function<void()> &reset = {})
{
    double best = 1e300;
    for (int i = 0; i < kRepeats; ++i) {
        if (reset)
            reset();
        QElapsedTimer timer;
        timer.start();
        work();
        best = std::min(best, timer.nsecsElapsed() / 1e6);
    }
    return best;
}

// Prints what to standard error only on failure and passes ok through, so a caller can test and
// report in one expression.
bool check(bool ok, const QString &what)
{
    if (!ok)
        std::fprintf(stderr, "%s\n", qPrintable(what));
    return ok;
}

// Builds one time card row in the catalogue's column order, skipping the auto-increment key, with
// each value converted for dialect; the order matches the names benchApply binds to.
QVariantList billRow(int i, SqlDialect dialect)
{
    // Days cycle over 365 from the start day while EMPID advances every 365 rows: i = 400 gives
    // employee 2, 35 days in.
    const TDateTime day = zu::encodeDate(2026, 1, 1) + i % 365;
    QVariantList values;
    const TableDef &bill = *benchCatalogue().table(QStringLiteral("HR_EMPTIMEBILL"));
    for (const ColumnDef &c : bill.columns) {
        if (c.autoIncrement)
            continue;
        QVariant v;
        // TDateTime counts days, so In1 at 8.0/24 is 08:00 and Out1 at 17.0/24 is 17:00 of the
        // row's day; any other not-null integer gets 0, and every remaining column stays a null
        // QVariant.
        if (c.name == u"EMPID")
            v = i / 365 + 1;
        else if (c.name == u"WorkDate")
            v = day;
        else if (c.name == u"In1")
            v = day + 8.0 / 24;
        else if (c.name == u"Out1")
            v = day + 17.0 / 24;
        else if (c.name == u"TotalWorkTime")
            v = 8.0;
        else if (c.type == ColumnType::Integer && c.notNull)
            v = 0;
        values << toSqlValue(v, c.type, dialect);
    }
    return values;
}

// Fills HR_EMPTIMELOG with logRows() punches in one transaction, then times the same SELECT read
// bare and through the dataset.
void benchOpen(Database &db, const QString &prefix)
{
    QSqlDatabase sql = db.sql();
    {
        QSqlQuery insert(sql);
        sql.transaction();
        insert.prepare(QStringLiteral("INSERT INTO HR_EMPTIMELOG (SOURCEID, EMPDeviceCode, Source, Cancelled, WorkTime, "
                                      "Processed, InOutFlag, StoredFlag) VALUES (?,?,?,?,?,?,?,?)"));
        for (int i = 0; i < logRows(); ++i) {
            insert.bindValue(0, i % 7);
            // Device codes repeat over 500 values, zero-padded to five digits: i = 1234 gives
            // D00234.
            insert.bindValue(1, QStringLiteral("D%1").arg(i % 500, 5, 10, QLatin1Char('0')));
            insert.bindValue(2, QStringLiteral("Front door"));
            insert.bindValue(3, 0);
            // Each punch is 1/300 day (4.8 minutes) after the one before, so 100,000 punches span
            // about 333 days.
            insert.bindValue(4, toSqlValue(zu::encodeDate(2026, 1, 1) + i / 300.0, ColumnType::DateTime, db.dialect()));
            insert.bindValue(5, i % 2);
            insert.bindValue(6, i % 4);
            insert.bindValue(7, i % 3);
            if (!check(insert.exec(), insert.lastError().text()))
                return;
        }
        sql.commit();
    }
    const QString select = QStringLiteral("SELECT * FROM HR_EMPTIMELOG WHERE (1=1)");
    long long sink = 0;
    const double bare = bestMs([&] {
        QSqlQuery q(sql);
        q.setForwardOnly(true);
        q.exec(select);
        const int columns = q.record().count();
        // Every value of every row is fetched and counted into sink when not null, so the bare
        // read touches as much as the dataset holds.
        while (q.next())
            for (int c = 0; c < columns; ++c)
                sink += q.value(c).isNull() ? 0 : 1;
    });
    // The dataset is built once; only open, recordCount and close are timed, on each of the three
    // passes.
    TVLMADODataset ds(sql, &benchCatalogue());
    ds.setCommandText(select);
    ds.setUpdateTable(QStringLiteral("HR_EMPTIMELOG"));
    int rows = 0;
    const double dataset = bestMs([&] {
        ds.open();
        rows = ds.recordCount();
        ds.close();
    });
    // A wrong row count is reported, but the figures are still printed.
    check(rows == logRows(), QStringLiteral("the dataset read %1 rows").arg(rows));
    figure(prefix + QStringLiteral("open_bare_query_100k"), bare, "ms");
    figure(prefix + QStringLiteral("open_dataset_100k"), dataset, "ms");
    // A ratio above 1 means the dataset open was slower than the bare loop.
    figure(prefix + QStringLiteral("open_ratio"), dataset / bare, "x");
    (void)sink;
}

// Times writing billRows() time card rows: as prepared inserts, as COPY on PostgreSQL, and as the
// dataset's batch apply, each into an emptied table.
void benchApply(Database &db, const QString &prefix)
{
    QSqlDatabase sql = db.sql();
    const TableDef &bill = *benchCatalogue().table(QStringLiteral("HR_EMPTIMEBILL"));
    // names and marks skip the same auto-increment columns as billRow, so bind position c is
    // column c of every row.
    QStringList names, marks;
    for (const ColumnDef &c : bill.columns)
        if (!c.autoIncrement) {
            names << c.name;
            marks << QStringLiteral("?");
        }
    // The rows are built once, before any timing, in the target dialect.
    std::vector<QVariantList> rows;
    rows.reserve(billRows());
    for (int i = 0; i < billRows(); ++i)
        rows.push_back(billRow(i, db.dialect()));
    // Runs before each repetition, so every pass inserts into an empty table.
    auto clear = [&] { db.exec(QStringLiteral("DELETE FROM HR_EMPTIMEBILL")); };
    const double bare = bestMs(
        [&] {
            sql.transaction();
            QSqlQuery q(sql);
            q.prepare(QStringLiteral("INSERT INTO HR_EMPTIMEBILL (%1) VALUES (%2)").arg(names.join(u','), marks.join(u',')));
            for (const QVariantList &row : rows) {
                for (int c = 0; c < row.size(); ++c)
                    q.bindValue(c, row[c]);
                // A failed insert is reported and ends the pass.
                if (!q.exec()) {
                    check(false, q.lastError().text());
                    break;
                }
            }
            sql.commit();
        },
        clear);

    // copy stays 0 on other dialects, which later keeps its figures from being printed.
    double copy = 0;
    if (db.dialect() == SqlDialect::PostgreSQL) {
        copy = bestMs(
            [&] {
                sql.transaction();
                kronivo::pg::CopyIn rowsIn(sql);
                bool ok = rowsIn.begin(bill.name, names);
                for (size_t i = 0; ok && i < rows.size(); ++i)
                    ok = rowsIn.addRow(rows[i]);
                check(ok && rowsIn.end(), rowsIn.errorString());
                sql.commit();
            },
            clear);
    }

    // The dataset pass is timed by hand: appending and posting the rows is setup, and only
    // applyBatch runs inside the timer.
    double best = 1e300;
    for (int r = 0; r < kRepeats; ++r) {
        clear();
        TVLMADODataset ds(sql, &benchCatalogue());
        ds.setCommandText(QStringLiteral("SELECT * FROM HR_EMPTIMEBILL WHERE (1=1)"));
        ds.setUpdateTable(QStringLiteral("HR_EMPTIMEBILL"));
        ds.AutoFieldValue = false;
        ds.openEmpty();
        ds.disableControls();
        std::vector<TField *> fields;
        for (const QString &name : names)
            fields.push_back(ds.fieldByName(name));
        for (int i = 0; i < billRows(); ++i) {
            ds.append();
            // Rows are built in the SQLite dialect and turned back into typed values by
            // fromSqlValue for each column's type; null values are skipped, leaving those fields
            // unset.
            const QVariantList suite = billRow(i, SqlDialect::SQLite);
            for (size_t c = 0; c < fields.size(); ++c)
                if (!suite[qsizetype(c)].isNull())
                    fields[c]->setValue(fromSqlValue(suite[qsizetype(c)], bill.column(names[qsizetype(c)])->type));
            ds.post();
        }
        ds.enableControls();
        QElapsedTimer timer;
        timer.start();
        ds.applyBatch();
        best = std::min(best, timer.nsecsElapsed() / 1e6);
        // After the batch, the last row's key must be set, read back from the database.
        ds.last();
        check(!ds.fieldByName(bill.primaryKey.first())->isNull(), QStringLiteral("no key read back"));
    }
    // The table is emptied before each repetition, so the count covers only the last repetition's
    // rows.
    QSqlQuery count = db.query(QStringLiteral("SELECT COUNT(*) FROM HR_EMPTIMEBILL"));
    const int written = count.next() ? count.value(0).toInt() : -1;
    count.finish();
    check(written == billRows(), QStringLiteral("the batch wrote %1 rows").arg(written));
    figure(prefix + QStringLiteral("apply_bare_inserts_31k"), bare, "ms");
    figure(prefix + QStringLiteral("apply_dataset_batch_31k"), best, "ms");
    figure(prefix + QStringLiteral("apply_ratio"), best / bare, "x");
    if (copy > 0) {
        figure(prefix + QStringLiteral("apply_copy_31k"), copy, "ms");
        figure(prefix + QStringLiteral("apply_to_copy_ratio"), best / copy, "x");
    }
}

// For 5,000 and 50,000 entries, times a change of the last list item and an edit of the last grid
// row, in nanoseconds per change.
void benchNotify()
{
    for (int size : {5000, 50000}) {
        TVLMList list;
        for (int i = 0; i < size; ++i)
            list.AddNew();
        long long seen = 0;
        // The handler sums the notified indexes into seen, so every notification is delivered and
        // used.
        list.GetNotifyHandlers().Add([&](TVLMBasicList *, const DataListNotification &n) { seen += n.Index; });
        // The last item is taken, where any search from the front would take longest.
        TZuObject *item = list.GetItem(size - 1);
        list.ChildChanged(item); // builds the index once
        QElapsedTimer timer;
        timer.start();
        for (int i = 0; i < kNotifyChanges; ++i)
            list.ChildChanged(item);
        figure(QStringLiteral("notify_list_change_%1").arg(size), timer.nsecsElapsed() / double(kNotifyChanges), "ns");

        TVLMMemoryData ds;
        ds.FieldDefs = {{QStringLiteral("N"), TFieldType::ftInteger}};
        ds.open();
        ds.disableControls();
        for (int i = 0; i < size; ++i) {
            ds.append();
            ds.fieldByName(QStringLiteral("N"))->setAsInteger(i);
            ds.post();
        }
        ds.enableControls();
        DataSetTableModel model(&ds);
        int refreshed = 0;
        // refreshed adds the size of each dataChanged range, giving the rows refreshed per change;
        // 1.0 means one row per change.
        QObject::connect(&model, &QAbstractItemModel::dataChanged,
                         [&](const QModelIndex &a, const QModelIndex &b) { refreshed += b.row() - a.row() + 1; });
        // The edit stays open through all the changes, and cancel below discards it.
        ds.last();
        ds.edit();
        TField *n = ds.fieldByName(QStringLiteral("N"));
        timer.restart();
        for (int i = 0; i < kNotifyChanges; ++i)
            n->setAsInteger(i);
        figure(QStringLiteral("notify_model_change_%1").arg(size), timer.nsecsElapsed() / double(kNotifyChanges), "ns");
        figure(QStringLiteral("notify_model_rows_refreshed_per_change_%1").arg(size), double(refreshed) / kNotifyChanges, "rows");
        ds.cancel();
        (void)seen;
    }
}

// Creates the two tables, stopping at the first statement that fails, then runs the open and apply
// benchmarks.
bool run(Database &db, const QString &prefix)
{
    for (const QString &statement : ddl::createSchema(benchCatalogue(), db.dialect()))
        if (!check(db.exec(statement), db.errorString()))
            return false;
    benchOpen(db, prefix);
    benchApply(db, prefix);
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    int failures = 0;
    {
        // db is declared after dir, so it is closed before the temporary folder is removed.
        QTemporaryDir dir;
        Database db = Database::open(
            QStringLiteral("Provider=SQLite;Data Source=%1").arg(dir.filePath(QStringLiteral("bench.db"))),
            Database::OpenMode::CreateIfMissing);
        if (!check(db.isOpen(), db.errorString()) || !run(db, QStringLiteral("sqlite_")))
            ++failures;
    }
    const QString pg = qEnvironmentVariable("KRONIVO_TEST_PG");
    if (!pg.isEmpty()) {
        // A schema named after the process id keeps concurrent runs apart, and it is dropped with
        // everything in it afterwards.
        const QString schema = QStringLiteral("bench_%1").arg(QCoreApplication::applicationPid());
        Database admin = Database::open(pg);
        if (check(admin.isOpen(), admin.errorString()) && admin.exec(QStringLiteral("CREATE SCHEMA ") + schema)) {
            {
                // Opened in its own scope, so the connection is closed before the schema is
                // dropped.
                Database db = Database::open(pg + QStringLiteral(";Schema=") + schema);
                if (!check(db.isOpen(), db.errorString()) || !run(db, QStringLiteral("postgresql_")))
                    ++failures;
            }
            admin.exec(QStringLiteral("DROP SCHEMA %1 CASCADE").arg(schema));
        } else {
            // An unreachable server or a failed CREATE SCHEMA counts as one failed run.
            ++failures;
        }
    }
    // The notification benchmark needs no database and runs whatever happened above.
    benchNotify();
    // Exits with 0 only when no run failed.
    return failures == 0 ? 0 : bench::stop("dataset_bench", QStringLiteral("%1 of its runs failed").arg(failures));
}
