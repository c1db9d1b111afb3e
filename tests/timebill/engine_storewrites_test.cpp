// The engine store's writes that take many rows at once, the build's
// deferred syncing of SQLite, and the holidays it reads, on both databases
// where they apply.

#include "dataset/writes/transaction.h"
#include "support/testdatabase.h"
#include "timebill/engine/internal/deferredsync.h"
#include "timebill/engine/internal/periodstore.h"

#include <QtSql/QSqlQuery>

#include <map>
#include <set>

namespace {

using namespace kronivo;
using namespace kronivo::engine;

class EngineStoreWrites : public test::BackendTest {
protected:
    void SetUp() override
    {
        test::BackendTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        createMainSchema();
    }

    // A punch of device "7001" at minute n of 2025-01-06, unprocessed.
    Punch storedPunch(PeriodStore &store, int n)
    {
        Punch p;
        p.deviceCode = QStringLiteral("7001");
        p.workTime = toMs(zu::encodeDateTime(2025, 1, 6, 0, 0)) + n * kMsPerMinute;
        p.inOutFlag = n % 2 == 0 ? PunchInOut::In : PunchInOut::Out;
        EXPECT_TRUE(store.punches().insert(p, QStringLiteral("T1"), 0)) << store.errorString().toStdString();
        return p;
    }
};

// Marks of four kinds (a NULL stored flag among them), one kind spread
// over more punches than one statement's key list holds, and punches the
// walk left alone: each punch gets its own mark and nothing else changes.
TEST_P(EngineStoreWrites, PunchMarksReachEveryPunchOfEachMark)
{
    struct Mark {
        bool marked;
        bool processed;
        PunchStored storedFlag;
    };
    const Mark marks[] = {{true, true, PunchStored::In},
                          {true, true, PunchStored::Out},
                          {true, true, PunchStored::NoDecision},
                          {true, false, PunchStored::Neither},
                          {false, true, PunchStored::Out}};
    PeriodStore store(db());
    std::vector<Punch> punches;
    for (int n = 0; n < 110; ++n)
        punches.push_back(storedPunch(store, n));
    std::map<int, Mark> wanted;
    for (size_t i = 0; i < punches.size(); ++i) {
        // Two in three take the first mark: 74 of them, past two key lists.
        const Mark &m = i % 3 != 2 ? marks[0] : marks[1 + (i / 3) % 4];
        punches[i].marked = m.marked;
        punches[i].processed = m.processed;
        punches[i].storedFlag = m.storedFlag;
        wanted[punches[i].pk] = m.marked ? m : Mark{false, false, PunchStored::NoDecision};
    }
    {
        TransactionScope tx(db().sql());
        ASSERT_TRUE(store.punches().saveMarks(punches)) << store.errorString().toStdString();
        store.finishAll();
        ASSERT_TRUE(tx.commit());
    }
    QSqlQuery q = db().query(
        QStringLiteral("SELECT PK_EMPTIMELOGID, Processed, StoredFlag FROM HR_EMPTIMELOG ORDER BY PK_EMPTIMELOGID"));
    size_t seen = 0;
    while (q.next()) {
        const Mark &m = wanted.at(q.value(0).toInt());
        SCOPED_TRACE(q.value(0).toInt());
        EXPECT_EQ(q.value(1).toInt(), m.processed ? 1 : 0);
        EXPECT_EQ(q.value(2).isNull() ? PunchStored::NoDecision : punchStoredOf(q.value(2).toInt()), m.storedFlag);
        ++seen;
    }
    EXPECT_EQ(seen, punches.size());
}

// Cards written each way the card store has (new with their keys back or
// without, some pairs left empty or none, stored ones updated) read back
// as they were: every way binds the body in the order its statement names
// the columns.
TEST_P(EngineStoreWrites, CardsReadBackAsWrittenEachWay)
{
    PeriodStore store(db());
    const auto card = [](int day, int pairs) {
        DayCard c;
        c.empId = 1;
        c.workDate = toMs(zu::encodeDate(2025, 3, day));
        c.workingFlag = day % 2 == 0 ? DayKind::Off : DayKind::Working;
        c.specWorkFlag = pairs == 0 ? DayStatus::Absence : DayStatus::Working;
        c.isValid = pairs != 1;
        c.isOTAccept = pairs == DayCard::kPairs;
        c.totalWork = 1.25 * pairs;
        c.totalRegular = 0.5 * day;
        c.totalOT = pairs > 1 ? 2.75 : 0;
        c.totalOp = 0.25;
        c.tmExcess = pairs > 2 ? c.workDate + 23 * kMsPerHour : kNoTime;
        for (int i = 0; i < pairs; ++i) {
            c.in(i) = Slot{c.workDate + (7 + 2 * i) * kMsPerHour, i % 2 == 0 ? QStringLiteral("L") : QString()};
            c.out(i) = Slot{c.workDate + (8 + 2 * i) * kMsPerHour + 30 * kMsPerMinute, QStringLiteral("E")};
        }
        return c;
    };
    std::vector<DayCard> keyed{card(3, DayCard::kPairs), card(4, 1), card(5, 0)};
    const std::vector<DayCard> keyless{card(6, 2), card(7, 0)};
    {
        TransactionScope tx(db().sql());
        ASSERT_TRUE(store.cards().save(keyed)) << store.errorString().toStdString();
        ASSERT_TRUE(store.cards().saveKeyless(keyless)) << store.errorString().toStdString();
        store.finishAll();
        ASSERT_TRUE(tx.commit());
    }
    for (const DayCard &c : keyed)
        EXPECT_NE(c.pk, 0);
    DayCard changed = card(4, 3);
    changed.pk = keyed[1].pk;
    keyed[1] = changed;
    {
        TransactionScope tx(db().sql());
        std::vector<DayCard> update{changed};
        ASSERT_TRUE(store.cards().save(update)) << store.errorString().toStdString();
        store.finishAll();
        ASSERT_TRUE(tx.commit());
    }
    std::vector<DayCard> loaded;
    ASSERT_TRUE(store.cards().load(1, toMs(zu::encodeDate(2025, 3, 1)), toMs(zu::encodeDate(2025, 3, 31)), loaded))
        << store.errorString().toStdString();
    std::vector<DayCard> wanted = keyed;
    wanted.insert(wanted.end(), keyless.begin(), keyless.end());
    ASSERT_EQ(loaded.size(), wanted.size());
    for (size_t i = 0; i < wanted.size(); ++i) {
        SCOPED_TRACE(i);
        if (wanted[i].pk == 0)
            wanted[i].pk = loaded[i].pk;
        EXPECT_TRUE(loaded[i] == wanted[i]);
    }
}

// Punches stored by the punch store read back as they were, each column
// the insert writes taken back by the read (a NULL In/Out and an
// undecided stored flag among them), in time order within the window.
TEST_P(EngineStoreWrites, PunchesReadBackAsInserted)
{
    PeriodStore store(db());
    const Ms day = toMs(zu::encodeDate(2025, 1, 6));
    const struct {
        int minute;
        bool cancelled, processed, inOutNull;
        PunchInOut inOut;
        PunchStored stored;
    } cases[] = {{480, false, false, false, PunchInOut::In, PunchStored::NoDecision},
                 {1020, true, true, false, PunchInOut::Out, PunchStored::Out},
                 {600, false, true, true, PunchInOut::Other, PunchStored::In},
                 {720, false, true, false, PunchInOut::Automatic, PunchStored::Neither}};
    std::map<Ms, Punch> wanted;
    {
        TransactionScope tx(db().sql());
        for (const auto &c : cases) {
            Punch p;
            p.deviceCode = QStringLiteral("7001");
            p.workTime = day + c.minute * kMsPerMinute;
            p.cancelled = c.cancelled;
            p.processed = c.processed;
            p.inOutNull = c.inOutNull;
            p.inOutFlag = c.inOut;
            p.storedFlag = c.stored;
            ASSERT_TRUE(store.punches().insert(p, QStringLiteral("T1"), 0)) << store.errorString().toStdString();
            p.storedUnprocessed = !p.processed; // written as 0
            wanted[p.workTime] = p;
        }
        store.finishAll();
        ASSERT_TRUE(tx.commit());
    }
    std::vector<Punch> loaded;
    ASSERT_TRUE(store.punches().load(QStringLiteral("7001"), day, day + kMsPerDay, loaded)) << store.errorString().toStdString();
    ASSERT_EQ(loaded.size(), wanted.size());
    auto w = wanted.begin();
    for (const Punch &p : loaded) {
        const Punch &e = (w++)->second;
        SCOPED_TRACE(p.workTime);
        EXPECT_EQ(p.pk, e.pk);
        EXPECT_EQ(p.deviceCode, e.deviceCode);
        EXPECT_EQ(p.workTime, e.workTime);
        EXPECT_EQ(p.cancelled, e.cancelled);
        EXPECT_EQ(p.processed, e.processed);
        EXPECT_EQ(p.storedUnprocessed, e.storedUnprocessed);
        EXPECT_EQ(p.inOutNull, e.inOutNull);
        EXPECT_EQ(p.inOutFlag, e.inOutFlag);
        EXPECT_EQ(p.storedFlag, e.storedFlag);
    }
}

// SQLite's settings while the build defers its syncing, and after: a
// connection that syncs less already keeps its setting, every setting
// comes back, on restore() as when the run ends early.
// The calendar window marks a holiday with any value but 0 (older
// databases hold -1, Access's "true"); the engine takes every one of them.
TEST_P(EngineStoreWrites, EveryHolidayFlagButZeroIsAHoliday)
{
    PeriodStore store(db());
    const struct {
        int day;
        QVariant flag;
        bool holiday;
    } days[] = {{1, 1, true}, {2, -1, true}, {3, 2, true}, {4, 0, false}, {5, QVariant(), false}};
    for (const auto &d : days) {
        QSqlQuery insert = db().query(QStringLiteral("INSERT INTO GB_CALENDAR (PK_Date, IsHoliday) VALUES (?, ?)"),
                                      {store.bindTime(toMs(zu::encodeDate(2025, 4, d.day))), d.flag});
        ASSERT_TRUE(insert.isActive()) << db().errorString().toStdString();
    }
    std::set<Ms> holidays;
    ASSERT_TRUE(store.loadHolidays(toMs(zu::encodeDate(2025, 4, 1)), toMs(zu::encodeDate(2025, 4, 30)), holidays))
        << store.errorString().toStdString();
    for (const auto &d : days)
        EXPECT_EQ(holidays.count(toMs(zu::encodeDate(2025, 4, d.day))), d.holiday ? 1u : 0u) << "April " << d.day;
}

TEST_P(EngineStoreWrites, DeferredSyncGivesTheConnectionItsSettingsBack)
{
    if (dialect() != SqlDialect::SQLite)
        GTEST_SKIP() << "PostgreSQL is left as it is";
    const auto pragma = [&](const char *name) {
        QSqlQuery q = db().query(QStringLiteral("PRAGMA %1").arg(QLatin1String(name)));
        return q.next() ? q.value(0).toInt() : -1;
    };
    struct Case {
        int synchronous, checkpointPages;
        int synchronousDuring, checkpointPagesDuring;
    };
    const Case cases[] = {{2, 1000, 1, 0}, {3, 500, 1, 0}, {1, 1000, 1, 0}, {0, 0, 0, 0}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.synchronous);
        ASSERT_TRUE(db().exec(QStringLiteral("PRAGMA synchronous = %1").arg(c.synchronous)));
        ASSERT_TRUE(db().exec(QStringLiteral("PRAGMA wal_autocheckpoint = %1").arg(c.checkpointPages)));
        for (bool early : {false, true}) {
            {
                DeferredSync sync(db());
                EXPECT_EQ(pragma("synchronous"), c.synchronousDuring);
                EXPECT_EQ(pragma("wal_autocheckpoint"), c.checkpointPagesDuring);
                if (!early) {
                    sync.restore();
                    EXPECT_EQ(pragma("synchronous"), c.synchronous);
                    ASSERT_TRUE(db().exec(QStringLiteral("PRAGMA synchronous = 0")));
                }
                // Restored once only: a setting changed afterwards stays.
            }
            if (!early) {
                EXPECT_EQ(pragma("synchronous"), 0);
                ASSERT_TRUE(db().exec(QStringLiteral("PRAGMA synchronous = %1").arg(c.synchronous)));
            }
            EXPECT_EQ(pragma("synchronous"), c.synchronous);
            EXPECT_EQ(pragma("wal_autocheckpoint"), c.checkpointPages);
        }
    }
}

KRONIVO_INSTANTIATE_BACKENDS(EngineStoreWrites);

} // namespace
