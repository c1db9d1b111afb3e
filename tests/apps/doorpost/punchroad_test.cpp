// Identification and storing, on SQLite and PostgreSQL: the outcomes of a
// touch (door bits inside and outside the access window, fingers and
// devices not for attendance, the database away, a cache that fails too),
// key codes, and the upload of cached punches walked in chunks.
#include "punchfixture.h"

#include "doorpost/configuration/gatelogconfigpages.h"
#include "doorpost/punchroad/cache/localcacheupload.h"
#include "doorpost/punchroad/connection/vlmadoconnection.h"
#include "doorpost/punchroad/identification/personinfo.h"
#include "doorpost/punchroad/peers/timeioinput.h"
#include "doorpost/punchroad/peers/timeioresult.h"
#include "doorpost/punchroad/process/timeman.h"
#include "doorpost/punchroad/storage/gatelogdatastorage.h"

#include "../../biometrics/fakekit.h"
#include "../../biometrics/fingerprintimages.h"
#include "biometrics/matching/verifinger.h"
#include "biometrics/stores/empfingerprintstore.h"
#include "biometrics/threads/eventwait.h"
#include "dataset/schema/sqlvalue.h"
#include "framework/config/connectionstring.h"
#include "timebill/engine/attnsummary.h"
#include "timebill/engine/timebillmain.h"
#include "timeobject/stores/timelogstore.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QRegularExpression>
#include <QtCore/QThread>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QSpinBox>

#include <array>
#include <condition_variable>
#include <map>
#include <mutex>

namespace {

using kronivo::codeOf;
using kronivo::DayKind;
using kronivo::DayStatus;
using kronivo::PunchInOut;
using kronivo::punchInOutOf;
using kronivo::PunchStored;
using kronivo::punchStoredOf;
using kronivo::test::PunchRoadTest;

// Stores one enrolled finger of an employee, as enrolment does.
void saveEnrolledFinger(const QSqlDatabase &database, int empId, const TVLMVFFeatures &enrolled, TVLMVeriFinger &kit)
{
    TVLMBioSample sample;
    sample.SetEmpID(empId);
    sample.SetFingerIndex(6);
    sample.SetFromFeatures(enrolled, kit.Kit());
    QString error;
    ASSERT_TRUE(kronivo::SaveEmpFingerprint(database, sample, &error)) << error.toStdString();
}

// A touch on the reader: the grey image goes down the punch road.
void touchWithFingerImage(TVLMTimeIOVFProcessPeer &peer, const QByteArray &pixels, int width, int height,
                          TVLMTimeIOProcessResult &result)
{
    TVLMTimeIOInput input;
    input.SetInputKind(TVLMTimeIOInput::ikFingerImage);
    input.SetDataFormat(TVLMTimeIOInput::dfRawGrayImage);
    input.SetImage(pixels);
    input.SetImageWidth(width);
    input.SetImageHeight(height);
    input.SetResolution(500);
    auto actions = zu::create<TVLMGatelogConfigInputActions>();
    input.SetActions(actions.get());
    ASSERT_TRUE(peer.Execute(nullptr, input, result));
}

TEST(ProcessPeerRules, SearchWindowAndProbeResolution)
{
    const std::vector<std::pair<unsigned, int>> windows = {{0, 255}, {50, 128}, {100, 0}, {101, 255}, {1, 253}};
    for (const auto &[ratio, window] : windows)
        EXPECT_EQ(TVLMTimeIOVFProcessPeer::SearchWindow(ratio), window) << ratio;
    EXPECT_EQ(TVLMTimeIOVFProcessPeer::ProbeResolution(500, false), 500);
    EXPECT_EQ(TVLMTimeIOVFProcessPeer::ProbeResolution(500, true), 389);
}

// Until its configuration arrives, the peer judges a touch as a tree with
// the settings' defaults would make it judge: no second set of defaults.
TEST(ProcessPeerRules, BeforeItsConfigurationThePeerFollowsTheSettingsDefaults)
{
    TVLMTimeIOVFProcessPeer fresh(nullptr, nullptr);
    TVLMTimeIOVFProcessPeer configured(nullptr, nullptr);
    auto defaults = zu::create<TVLMGatelogConfig>();
    configured.SetConfig(defaults.get());
    EXPECT_EQ(fresh.FingerScoreThreshold, configured.FingerScoreThreshold);
    EXPECT_EQ(fresh.DupTime, configured.DupTime);
    EXPECT_EQ(fresh.SearchIndexRatio, configured.SearchIndexRatio);
    EXPECT_EQ(fresh.UseShiftTime, configured.UseShiftTime);
    EXPECT_EQ(fresh.ReloadIntervalMs(), configured.ReloadIntervalMs());
    EXPECT_EQ(fresh.UploadTimer().Interval(), configured.UploadTimer().Interval());
    EXPECT_EQ(fresh.UploadTimer().Enabled(), configured.UploadTimer().Enabled());
    EXPECT_EQ(fresh.UploadManager().Limited(), configured.UploadManager().Limited());
    EXPECT_EQ(fresh.UploadManager().ChunkSize(), configured.UploadManager().ChunkSize());
}

// The README tells the demo's operator when a running terminal sees a
// finger just enrolled: the interval and its floor the peer keeps.
TEST(ProcessPeerRules, TheReadmeGivesTheReloadIntervalThePeerKeeps)
{
    QFile readme(QStringLiteral(KRONIVO_TEST_SOURCE_DIR "/README.md"));
    ASSERT_TRUE(readme.open(QIODevice::ReadOnly | QIODevice::Text));
    const QString text = QString::fromUtf8(readme.readAll()).simplified();
    const QRegularExpressionMatch told =
        QRegularExpression(
            QStringLiteral(
                R"(reads the enrolled fingers from the database again every (\d+) seconds .*?, (\d+) seconds at the least\))"))
            .match(text);
    ASSERT_TRUE(told.hasMatch()) << "the README says when a running terminal reloads the fingers";
    TVLMTimeIOVFProcessPeer fresh(nullptr, nullptr);
    EXPECT_EQ(told.captured(1).toInt() * 1000, fresh.ReloadIntervalMs());
    EXPECT_EQ(told.captured(2).toInt() * 1000, TVLMTimeIOVFProcessPeer::kMinReloadIntervalMs);
}

TEST(ProcessPeerRules, ClockKeepsRunningFromAFixedStart)
{
    TVLMTimeMan &clock = TVLMTimeMan::Instance();
    const double saved = clock.Offset();
    clock.StartAt(zu::encodeDateTime(2025, 4, 14, 8, 0, 0));
    const TDateTime first = clock.Now();
    // Within a minute: a loaded machine may pause between the two lines.
    EXPECT_NEAR(first, zu::encodeDateTime(2025, 4, 14, 8, 0, 0), 60.0 / 86400);
    QThread::msleep(5);
    EXPECT_GT(clock.Now(), first);
    // Held, it moves a millisecond a reading, however long the test takes.
    clock.HoldAt(zu::encodeDateTime(2025, 4, 14, 8, 0, 0));
    QThread::msleep(5);
    EXPECT_EQ(clock.Now(), zu::encodeDateTime(2025, 4, 14, 8, 0, 0));
    EXPECT_EQ(clock.Now(), zu::encodeDateTime(2025, 4, 14, 8, 0, 0) + 1.0 / double(zu::kMsPerDay));
    clock.SetOffset(saved);
}

struct Outcome {
    const char *title;
    QString keyCode;
    PunchInOut inOutType;
    TDateTime at; // the clock at the touch
    bool databaseUp;
    bool forAttendanceDevice;
    // Expected:
    int doorBits;
    int status; // StoreStatus; -1 nothing tried
    bool cached;
    PunchInOut punchInOut;
    std::optional<PunchStored> punchStored; // none: whatever the engine made of it
};

TEST_P(PunchRoadTest, OutcomesOfATouch)
{
    const auto staff = employees(3);
    // Employee 0: door window 08:00-17:00; finger 1 opens the door.
    ASSERT_TRUE(
        db().query("UPDATE HR_EMP SET IsAccessPeriodLimited = 1, AccessPeriodStart = ?, AccessPeriodEnd = ? WHERE PK_EMPID = ?",
                   {kronivo::toSqlValue(zu::encodeTime(8, 0, 0, 0), kronivo::ColumnType::DateTime, db().dialect()),
                    kronivo::toSqlValue(zu::encodeTime(17, 0, 0, 0), kronivo::ColumnType::DateTime, db().dialect()),
                    staff[0].empId})
            .isActive());
    enrol(staff[0].empId, 1, "A1");
    enrol(staff[0].empId, 2, "A2", /*notForAttendance*/ true);
    makePeer();
    const TDateTime day = zu::encodeDate(2025, 4, 14);
    const TDateTime at17 = day + zu::encodeTime(17, 0, 0, 0);
    const TDateTime at1830 = day + zu::encodeTime(18, 30, 0, 0);
    using enum PunchInOut;
    constexpr int kNothingTried = -1, kStored = TGatelogDataStorage::ssStored, kUnavailable = TGatelogDataStorage::ssUnavailable;
    const std::vector<Outcome> cases = {
        // The clock runs on from where it is set: a second before the end.
        {"inside the window: the door opens, the punch is stored",
         "A1",
         In,
         at17 - 1 / 86400.0,
         true,
         true,
         1,
         kStored,
         false,
         In,
         {}},
        {"outside the window: no door, still stored", "a1", Out, at1830, true, true, 0, kStored, false, Out, {}},
        {"a finger not for attendance opens the door, stores nothing",
         "A2",
         In,
         at17 - 0.01,
         true,
         true,
         1,
         kNothingTried,
         false,
         Other,
         {}},
        {"a device not for attendance stores nothing", "A1", In, at17 - 0.02, true, false, 1, kNothingTried, false, Other, {}},
        {"database away, In: cached as In", "A1", In, at17 - 0.03, false, true, 1, kUnavailable, true, In, PunchStored::In},
        {"database away, automatic: cached as neither", "A1", Automatic, at17 - 0.04, false, true, 1, kUnavailable, true,
         Automatic, PunchStored::Neither},
    };
    int cachedRows = 0;
    QStringList cachedFlags; // "<in/out>/<stored>" of each cached punch
    for (const Outcome &c : cases) {
        SCOPED_TRACE(c.title);
        TVLMTimeMan::Instance().HoldAt(c.at);
        if (!c.databaseUp)
            m_connection->SetConnected(false);
        const int before = count("SELECT COUNT(*) FROM HR_EMPTIMELOG WHERE EMPDeviceCode = ?", {staff[0].deviceCode});
        TVLMTimeIOProcessResult result;
        punch(c.keyCode, result, c.inOutType,
              [&](TVLMGatelogConfigInputActions &a) { a.IsForAttendance = c.forAttendanceDevice; });
        EXPECT_TRUE(result.Found);
        EXPECT_EQ(result.Person().GetEmpID(), staff[0].empId);
        EXPECT_EQ(result.TimeActions().AccessControlBits(), c.doorBits);
        EXPECT_EQ(result.StoreStatus, c.status);
        EXPECT_EQ(result.Cached, c.cached);
        EXPECT_FALSE(result.StoreFailed);
        EXPECT_EQ(punchInOutOf(result.Punch().GetInOutFlag()), c.punchInOut);
        if (c.punchStored) {
            EXPECT_EQ(punchStoredOf(result.Punch().GetStoredFlag()), *c.punchStored);
        }
        EXPECT_EQ(result.Punch().GetEmpDeviceCode(), staff[0].deviceCode);
        if (c.databaseUp) {
            const int stored = c.status == 0 ? 1 : 0;
            EXPECT_EQ(count("SELECT COUNT(*) FROM HR_EMPTIMELOG WHERE EMPDeviceCode = ?", {staff[0].deviceCode}),
                      before + stored);
            if (stored) {
                ASSERT_GT(result.TodayPunches().Count(), 0);
                EXPECT_NEAR(result.TodayPunches().GetItem(result.TodayPunches().Count() - 1).GetWorkTime(), c.at, 1.0 / 86400);
            }
        } else {
            m_module->Connect();
            ASSERT_TRUE(m_connection->Connected());
        }
        cachedRows += c.cached ? 1 : 0;
        if (c.cached)
            cachedFlags << QStringLiteral("%1/%2").arg(codeOf(c.punchInOut)).arg(codeOf(*c.punchStored));
    }
    TdmKRVLocalCache cache;
    cache.SetConnection(&m_cache->connMain());
    QVector<int> pending;
    ASSERT_TRUE(cache.PendingIds(pending));
    EXPECT_EQ(pending.size(), cachedRows);
    // The cached rows hold the flags the punches were shown with.
    QStringList rowFlags;
    QSqlQuery rows = m_cache->connMain().query("SELECT InOutFlag, StoredFlag FROM HR_EMPTIMELOGCACHE ORDER BY PK_EMPTIMELOGID");
    while (rows.next())
        rowFlags << QStringLiteral("%1/%2").arg(rows.value(0).toInt()).arg(rows.value(1).toInt());
    EXPECT_EQ(rowFlags, cachedFlags);
}

TEST_P(PunchRoadTest, FingersAreFoundAmongTheEnrolledAndABlankImageIsABadSample)
{
    using kronivo::test::LoadFingerprint;
    const QStringList files = {"fvc2002_db1_b/101_1.png", "fvc2002_db1_b/102_1.png", "fvc2002_db1_b/101_2.png",
                               "fvc2002_db1_b/102_2.png"};
    std::vector<TVLMGrayBitmap> images;
    for (const QString &file : files) {
        images.push_back(LoadFingerprint(file));
        if (images.back().IsEmpty())
            GTEST_SKIP() << "fingerprint images not found in " << kronivo::test::FingerprintFolder().toStdString();
    }
    const auto staff = employees(2);
    TVLMVeriFinger veriFinger;
    for (int i = 0; i < 2; ++i) {
        TVLMVFFeatures enrolled;
        ASSERT_TRUE(veriFinger.Extract(images[size_t(i)].GetPixels().data(), images[size_t(i)].Width(),
                                       images[size_t(i)].Height(), enrolled, 500));
        saveEnrolledFinger(db().sql(), staff[size_t(i)].empId, enrolled, veriFinger);
    }
    makePeer();
    m_peer->SetMatcher(&veriFinger);
    const auto touch = [&](const TVLMGrayBitmap &image, TVLMTimeIOProcessResult &result) {
        touchWithFingerImage(*m_peer,
                             QByteArray(reinterpret_cast<const char *>(image.GetPixels().data()), image.Width() * image.Height()),
                             image.Width(), image.Height(), result);
    };
    for (int i = 0; i < 2; ++i) {
        TVLMTimeIOProcessResult result;
        touch(images[size_t(2 + i)], result);
        EXPECT_TRUE(result.Found) << i;
        EXPECT_EQ(result.Person().GetEmpID(), staff[size_t(i)].empId);
        EXPECT_GE(result.MatchScore, m_config->Log()->AcceptableFingerScore);
        EXPECT_EQ(result.StoreStatus, 0);
    }
    TVLMGrayBitmap blank(images[0].Width(), images[0].Height());
    std::fill(blank.GetPixels().begin(), blank.GetPixels().end(), std::uint8_t(255));
    TVLMTimeIOProcessResult result;
    touch(blank, result);
    EXPECT_FALSE(result.Found);
    EXPECT_TRUE(result.BadSample);
}

TEST_P(PunchRoadTest, ATouchNamesTheBestCandidateEvenWhenAWeakerOneIsTriedFirst)
{
    using kronivo::test::fakeTemplate;
    const auto staff = employees(2);
    auto kit = std::make_unique<kronivo::test::FakeKit>();
    kit->extraction = {kronivo::kKitOk, fakeTemplate(7, "probe")};
    // The look-alike shares the probe's G value, so it is tried first.
    const QByteArray lookAlike = fakeTemplate(7, "look-alike");
    const QByteArray owner = fakeTemplate(9, "owner");
    const int threshold = m_config->Log()->AcceptableFingerScore;
    kit->scores = {{lookAlike, threshold + 1}, {owner, threshold + 30}};
    TVLMVeriFinger veriFinger(std::move(kit));
    for (const auto &[empId, features] : {std::pair{staff[0].empId, lookAlike}, std::pair{staff[1].empId, owner}}) {
        TVLMVFFeatures enrolled;
        enrolled.SetFeatures(features);
        saveEnrolledFinger(db().sql(), empId, enrolled, veriFinger);
    }
    makePeer();
    m_peer->SetMatcher(&veriFinger);

    TVLMTimeIOProcessResult result;
    touchWithFingerImage(*m_peer, QByteArray(16, char(128)), 4, 4, result); // the fake kit reads any image
    ASSERT_TRUE(result.Found);
    EXPECT_EQ(result.Person().GetEmpID(), staff[1].empId);
    EXPECT_EQ(result.MatchScore, threshold + 30);
}

TEST_P(PunchRoadTest, KeyCodesGoOnWhileTheTemplatesArePreparedAfterAReload)
{
    const auto staff = employees(1);
    ASSERT_TRUE(
        db().query("INSERT INTO HR_EMPFINGERPRINT (EMPID, FingerIndex, GValue, Features, KeyCode) VALUES (?, 1, 9, ?, 'K1')",
                   {staff[0].empId, kronivo::test::fakeTemplate(9, "k1")})
            .isActive());
    // A kit whose preparation is held up until the test lets it go (or a
    // minute passes, should the test fail before).
    auto kit = std::make_unique<kronivo::test::FakeKit>();
    kronivo::test::FakeKit &fake = *kit;
    fake.extraction = {kronivo::kKitOk, kronivo::test::fakeTemplate(9, "probe")};
    fake.scores[kronivo::test::fakeTemplate(9, "k1")] = 200;
    std::mutex gateLock;
    std::condition_variable gateChanged;
    bool open = false;
    std::atomic<bool> preparing = false;
    fake.onPrepare = [&] {
        preparing = true;
        std::unique_lock lock(gateLock);
        gateChanged.wait_for(lock, std::chrono::minutes(1), [&] { return open; });
        preparing = false;
    };
    TVLMVeriFinger matcher(std::move(kit));
    m_peer = std::make_unique<TVLMTimeIOVFProcessPeer>(m_connection.get(), &m_cache->connMain());
    m_peer->SetMatcher(&matcher);
    m_peer->SetConfig(m_config.get());
    // The store is not under test: a busy machine may take longer than the screen waits.
    m_peer->Storage().SetServerWaitMs(kronivo::test::kGenerousServerWaitMs);

    bool reloaded = false;
    QObject::connect(&m_peer->Storage(), &TGatelogDataStorage::Reloaded, [&](bool ok, int) { reloaded = ok; });
    m_peer->Reload();
    ASSERT_TRUE(kronivo::WaitUntil([&] { return reloaded; }, 60000));
    ASSERT_TRUE(kronivo::WaitUntil([&] { return preparing.load(); }, 60000));
    const auto touchFinger = [&](TVLMTimeIOProcessResult &result) {
        TVLMTimeIOInput input;
        input.SetInputKind(TVLMTimeIOInput::ikFingerImage);
        input.SetDataFormat(TVLMTimeIOInput::dfRawGrayImage);
        input.SetImage(QByteArray(4, char(0)));
        input.SetImageWidth(2);
        input.SetImageHeight(2);
        input.SetResolution(500);
        auto actions = zu::create<TVLMGatelogConfigInputActions>();
        input.SetActions(actions.get());
        ASSERT_TRUE(m_peer->Execute(nullptr, input, result));
    };
    // The preparation runs elsewhere: a key code is answered meanwhile, and
    // a finger is asked to touch again rather than told it is unknown.
    TVLMTimeIOProcessResult typed;
    punch("k1", typed);
    EXPECT_TRUE(preparing.load()) << "the key code waited for the preparation";
    EXPECT_TRUE(typed.Found);
    EXPECT_EQ(typed.StoreStatus, 0);
    TVLMTimeIOProcessResult early;
    touchFinger(early);
    EXPECT_FALSE(early.Found);
    EXPECT_TRUE(early.BadSample);
    {
        const std::lock_guard lock(gateLock);
        open = true;
    }
    gateChanged.notify_all();
    ASSERT_TRUE(kronivo::WaitUntil([&] { return !m_peer->Storage().Preparing(); }, 60000));
    // Then the finger is found among the prepared templates.
    TVLMTimeIOProcessResult touched;
    TVLMTimeMan::Instance().HoldAt(zu::encodeDateTime(2025, 4, 14, 12, 0, 0));
    touchFinger(touched);
    EXPECT_TRUE(touched.Found);
    EXPECT_EQ(touched.Person().GetEmpID(), staff[0].empId);
}

TEST_P(PunchRoadTest, AStartDuringAnOutageKnowsTheFingersOfTheLastReload)
{
    const auto staff = employees(2);
    const QByteArray features = kronivo::test::fakeTemplate(9, "k1");
    ASSERT_TRUE(
        db().query("INSERT INTO HR_EMPFINGERPRINT (EMPID, FingerIndex, GValue, Features, KeyCode) VALUES (?, 1, 9, ?, 'K1')",
                   {staff[0].empId, features})
            .isActive());
    makePeer();
    m_peer->Storage().SetLocalCopy(m_cache->ConnectionString());
    QString error;
    ASSERT_TRUE(m_peer->Storage().ReloadFrom(m_connection->Database(), &error)) << error.toStdString();
    // Each reload refreshes the copy.
    enrol(staff[1].empId, 2, "K2");
    ASSERT_TRUE(m_peer->Storage().ReloadFrom(m_connection->Database(), &error)) << error.toStdString();
    m_peer.reset();
    // The copy holds templates: the cache's files are its owner's alone.
    const QString file = kronivo::ConnectionString::parse(m_cache->ConnectionString()).dataSource();
    for (const QString &suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")})
        if (QFileInfo::exists(file + suffix)) {
            EXPECT_EQ(QFileInfo(file + suffix).permissions() & 0x0077, 0) << (file + suffix).toStdString();
        }

    // Started again while the main database is away.
    m_module->Disconnect();
    ASSERT_FALSE(m_connection->Connected());
    m_peer = std::make_unique<TVLMTimeIOVFProcessPeer>(m_connection.get(), &m_cache->connMain());
    m_peer->SetConfig(m_config.get());
    EXPECT_EQ(m_peer->GetSampleCount(), 2);
    TVLMTimeIOProcessResult typed;
    punch("K2", typed);
    EXPECT_TRUE(typed.Found);
    EXPECT_EQ(typed.Person().GetEmpID(), staff[1].empId);
    EXPECT_TRUE(typed.Cached);
    const QReadLocker lock(&m_peer->Storage().SampleLock());
    TVLMBioSampleList &samples = m_peer->Storage().Samples();
    ASSERT_EQ(samples.GetCount(), 2);
    const TVLMBioSample *first = samples.GetItem(0)->KeyCode() == "K1" ? samples.GetItem(0) : samples.GetItem(1);
    EXPECT_EQ(first->GetFeatures().GetFeatures(), features);
    EXPECT_EQ(first->EmpID(), staff[0].empId);
    EXPECT_EQ(first->DeviceCode(), staff[0].deviceCode);
}

TEST_P(PunchRoadTest, KeyCodesIgnoreCaseAndAnAmbiguousOneIsRefused)
{
    const auto staff = employees(3);
    enrol(staff[0].empId, 1, "Front-7");
    enrol(staff[0].empId, 2, "FRONT-7"); // the same employee twice: fine
    enrol(staff[1].empId, 1, "Shared");
    enrol(staff[2].empId, 1, "shared");
    makePeer();
    EXPECT_EQ(m_peer->GetSampleCount(), 4);
    const int before = count("SELECT COUNT(*) FROM HR_EMPTIMELOG");

    TVLMTimeIOProcessResult found;
    punch("front-7", found);
    EXPECT_TRUE(found.Found);
    EXPECT_EQ(found.Person().GetEmpID(), staff[0].empId);
    EXPECT_FALSE(found.Person().GetLastNameEN().isEmpty()) << "the person's details are looked up";

    for (const QString &code : {QStringLiteral(""), QStringLiteral("nobody"), QStringLiteral("SHARED")}) {
        TVLMTimeIOProcessResult result;
        punch(code, result);
        EXPECT_FALSE(result.Found) << code.toStdString();
        EXPECT_FALSE(result.BadSample) << code.toStdString();
        EXPECT_EQ(result.StoreStatus, -1);
        if (code == "SHARED") {
            EXPECT_TRUE(result.Message.contains("more than one employee")) << result.Message.toStdString();
        }
    }
    EXPECT_EQ(count("SELECT COUNT(*) FROM HR_EMPTIMELOG"), before + 1);
}

TEST_P(PunchRoadTest, APunchNeitherDatabaseNorCacheTookIsNeverShownCached)
{
    const auto staff = employees(1);
    enrol(staff[0].empId, 1, "K1");
    makePeer();
    QString lost;
    QObject::connect(m_peer.get(), &TVLMTimeIOVFProcessPeer::PunchLost, [&](const QString &why) { lost = why; });
    m_connection->SetConnected(false);
    m_cache->connMain().close();
    TVLMTimeIOProcessResult result;
    punch("K1", result);
    EXPECT_TRUE(result.Found);
    EXPECT_FALSE(result.Cached);
    EXPECT_TRUE(result.StoreFailed);
    EXPECT_TRUE(result.Message.contains("not stored")) << result.Message.toStdString();
    EXPECT_EQ(lost, result.Message);
}

// Cached punches of the first employees, a minute apart, straight into the cache.
void cachePunches(TdmKRVLocalCache &cache, const std::vector<kronivo::test::Enrolled> &staff, int rows, TDateTime start)
{
    for (int i = 0; i < rows; ++i) {
        TVLMTimeLogCacheRecord record;
        record.SetEmpDeviceCode(staff[size_t(i) % staff.size()].deviceCode);
        record.SetWorkTime(zu::snapToMillisecond(start + i / 1440.0));
        record.SetInOutFlag(codeOf(i % 2 ? PunchInOut::Out : PunchInOut::In));
        record.SetSource("Front");
        record.ProcessedToMaster = false;
        ASSERT_TRUE(cache.AppendRecord(record));
    }
}

TEST_P(PunchRoadTest, AStoreTheDatabaseHoldsUpIsCachedInTimeAndStoredOnceWhenItCompletesLate)
{
    const auto staff = employees(1);
    enrol(staff[0].empId, 1, "K1");
    makePeer();
    const auto stored = [&] {
        return count("SELECT COUNT(*) FROM HR_EMPTIMELOG WHERE EMPDeviceCode = ?", {staff[0].deviceCode});
    };
    TVLMTimeMan::Instance().StartAt(zu::encodeDateTime(2025, 4, 14, 8, 0, 0));
    {
        TVLMTimeIOProcessResult first; // the writer's connection is open
        punch("K1", first);
        ASSERT_EQ(first.StoreStatus, TGatelogDataStorage::ssStored);
    }
    const int before = stored();

    // Another connection holds the punch table while two touches arrive:
    // the first one's store waits on it past its deadline, the second one
    // is not even sent. Both are answered from the cache.
    m_peer->Storage().SetServerWaitMs(300);
    const bool sqlite = db().dialect() == kronivo::SqlDialect::SQLite;
    ASSERT_TRUE(db().exec(sqlite ? "BEGIN EXCLUSIVE" : "BEGIN")) << db().errorString().toStdString();
    if (!sqlite) {
        ASSERT_TRUE(db().exec("LOCK TABLE HR_EMPTIMELOG IN ACCESS EXCLUSIVE MODE")) << db().errorString().toStdString();
    }
    TVLMTimeIOProcessResult late, unsent;
    TVLMTimeMan::Instance().StartAt(zu::encodeDateTime(2025, 4, 14, 9, 0, 0));
    punch("K1", late);
    EXPECT_TRUE(m_peer->Storage().WriterBusy());
    // The store that missed its deadline failed: the connection is closed
    // until a reconnect, and the indicator says so.
    EXPECT_EQ(ConnectionStateText(m_connection->State()), QStringLiteral("Disconnected"));
    TVLMTimeMan::Instance().StartAt(zu::encodeDateTime(2025, 4, 14, 9, 10, 0)); // outside the duplicate window
    punch("K1", unsent);
    ASSERT_TRUE(db().exec("COMMIT")) << db().errorString().toStdString();
    for (const TVLMTimeIOProcessResult *result : {&late, &unsent}) {
        EXPECT_TRUE(result->Cached);
        EXPECT_EQ(result->StoreStatus, TGatelogDataStorage::ssUnavailable);
    }

    // The held-up store completes once the table is free; the upload finds
    // that punch there and stores only the other.
    ASSERT_TRUE(kronivo::test::waitUntil([&] { return !m_peer->Storage().WriterBusy(); }, 60000));
    EXPECT_EQ(stored(), before + 1);
    ASSERT_TRUE(m_module->Connect().ok);
    m_peer->Storage().SetServerWaitMs(kronivo::test::kGenerousServerWaitMs);
    TdmTimeLocalCacheUploadMan &upload = m_peer->UploadManager();
    upload.SetTickBudgetMs(60000);
    const auto tick = upload.UploadChunk();
    EXPECT_EQ(tick.duplicates, 1) << tick.error.toStdString();
    EXPECT_EQ(tick.stored, 1) << tick.error.toStdString();
    EXPECT_EQ(stored(), before + 2);
    QVector<int> pending;
    ASSERT_TRUE(m_peer->LocalCache().PendingIds(pending));
    EXPECT_TRUE(pending.isEmpty());
}

// Another connection holds back inserts into the punch table (reads go on)
// while the upload runs: the store that misses its deadline closes the
// connection, and every tick until a reconnect says the server did not
// answer in time. The held-up store lands once the table is free; the
// upload then counts it as its own, once, not as a duplicate.
TEST_P(PunchRoadTest, AnUploadTheDatabaseHoldsUpSaysSoAndCountsEachPunchOnce)
{
    const auto staff = employees(1);
    makePeer();
    cachePunches(m_peer->LocalCache(), staff, 2, zu::encodeDateTime(2025, 4, 15, 7, 0, 0));
    const int before = count("SELECT COUNT(*) FROM HR_EMPTIMELOG");
    QStringList indicator;
    QObject::connect(m_connection.get(), &TVLMADOConnection::StateChanged,
                     [&](kronivo::ConnectionState state) { indicator << ConnectionStateText(state); });
    TdmTimeLocalCacheUploadMan &upload = m_peer->UploadManager();
    upload.SetTickBudgetMs(60000);
    m_peer->Storage().SetServerWaitMs(300);
    const bool sqlite = db().dialect() == kronivo::SqlDialect::SQLite;
    ASSERT_TRUE(db().exec(sqlite ? "BEGIN IMMEDIATE" : "BEGIN")) << db().errorString().toStdString();
    if (!sqlite) {
        ASSERT_TRUE(db().exec("LOCK TABLE HR_EMPTIMELOG IN EXCLUSIVE MODE")) << db().errorString().toStdString();
    }
    for (const char *tick : {"the store held up", "the next tick, disconnected"}) {
        SCOPED_TRACE(tick);
        const auto held = upload.UploadChunk();
        EXPECT_EQ(held.stored + held.duplicates + held.refused, 0);
        EXPECT_EQ(held.pending, 2);
        EXPECT_TRUE(held.error.contains(QStringLiteral("did not answer in time"))) << held.error.toStdString();
    }
    EXPECT_EQ(indicator, QStringList{QStringLiteral("Disconnected")});
    ASSERT_TRUE(db().exec("COMMIT")) << db().errorString().toStdString();

    ASSERT_TRUE(kronivo::test::waitUntil([&] { return !m_peer->Storage().WriterBusy(); }, 60000));
    EXPECT_EQ(count("SELECT COUNT(*) FROM HR_EMPTIMELOG"), before + 1) << "the held-up store landed";
    ASSERT_TRUE(m_module->Connect().ok);
    m_peer->Storage().SetServerWaitMs(kronivo::test::kGenerousServerWaitMs);
    const auto tick = upload.UploadChunk();
    EXPECT_EQ(tick.stored, 2) << tick.error.toStdString();
    EXPECT_EQ(tick.duplicates, 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM HR_EMPTIMELOG"), before + 2);
    QVector<int> pending;
    ASSERT_TRUE(m_peer->LocalCache().PendingIds(pending));
    EXPECT_TRUE(pending.isEmpty());
}

TEST_P(PunchRoadTest, UploadWalksTheCacheInChunksAndNeverStoresAPunchTwice)
{
    const auto staff = employees(5);
    makePeer();
    TdmKRVLocalCache &cache = m_peer->LocalCache();
    const TDateTime start = zu::encodeDateTime(2025, 4, 15, 7, 0, 0);
    cachePunches(cache, staff, 25, start);
    QVector<int> ids;
    ASSERT_TRUE(cache.PendingIds(ids));
    ASSERT_EQ(ids.size(), 25);

    // Row 5 meets an error of the main database that is not a lost
    // connection; row 7 is already there (its upload went through before);
    // row 9 comes 30 s after row 4 of the same employee inside a 60 s window.
    const int bad = ids[4], held = ids[6], close = ids[8];
    ASSERT_TRUE(db().exec(db().dialect() == kronivo::SqlDialect::SQLite
                              ? "CREATE TRIGGER refuse_bad BEFORE INSERT ON HR_EMPTIMELOG WHEN NEW.Source = 'Bad' "
                                "BEGIN SELECT RAISE(ABORT, 'refused by the test'); END"
                              : "CREATE FUNCTION refuse_bad() RETURNS trigger AS $$ BEGIN IF NEW.source = 'Bad' THEN "
                                "RAISE EXCEPTION 'refused by the test'; END IF; RETURN NEW; END $$ LANGUAGE plpgsql"))
        << db().errorString().toStdString();
    if (db().dialect() != kronivo::SqlDialect::SQLite) {
        ASSERT_TRUE(
            db().exec("CREATE TRIGGER refuse_bad BEFORE INSERT ON HR_EMPTIMELOG FOR EACH ROW EXECUTE FUNCTION refuse_bad()"))
            << db().errorString().toStdString();
    }
    ASSERT_TRUE(
        cache.Connection()->query("UPDATE HR_EMPTIMELOGCACHE SET Source = 'Bad' WHERE PK_EMPTIMELOGID = ?", {bad}).isActive());
    ASSERT_TRUE(cache.LoadRange(held, held));
    TVLMTimeLogRecord copy;
    copy.CopyFields(cache.GetRecord(0));
    ASSERT_TRUE(kronivo::InsertTimeLog(db(), copy));
    ASSERT_TRUE(cache.Connection()
                    ->query("UPDATE HR_EMPTIMELOGCACHE SET WorkTime = ?, DupTime = 60 WHERE PK_EMPTIMELOGID = ?",
                            {kronivo::toSqlValue(zu::snapToMillisecond(start + 3 / 1440.0 + 30 / 86400.0),
                                                 kronivo::ColumnType::DateTime, kronivo::SqlDialect::SQLite),
                             close})
                    .isActive());
    const int before = count("SELECT COUNT(*) FROM HR_EMPTIMELOG");

    TdmTimeLocalCacheUploadMan &upload = m_peer->UploadManager();
    upload.SetTickBudgetMs(60000); // the walk itself is under test here
    upload.SetLimited(true);
    upload.SetChunkSize(10);
    struct Tick {
        int stored, refused, duplicates, pending;
    };
    // Ids 1-11, 11-21 (11 no longer pending), 21-25, then the list afresh: 5.
    const std::vector<Tick> expected = {{8, 1, 1, 1}, {10, 0, 0, 0}, {4, 0, 0, 0}, {0, 0, 0, 1}};
    for (size_t i = 0; i < expected.size(); ++i) {
        const auto tick = upload.UploadChunk();
        EXPECT_EQ(tick.stored, expected[i].stored) << "tick " << i + 1 << ": " << tick.error.toStdString();
        EXPECT_EQ(tick.refused, expected[i].refused) << "tick " << i + 1;
        EXPECT_EQ(tick.duplicates, expected[i].duplicates) << "tick " << i + 1;
        EXPECT_EQ(tick.pending, expected[i].pending) << "tick " << i + 1;
    }
    ASSERT_TRUE(cache.PendingIds(ids));
    EXPECT_EQ(ids, QVector<int>{bad});
    EXPECT_EQ(count("SELECT COUNT(*) FROM HR_EMPTIMELOG"), before + 22);

    // Main database away: the tick stops at once and the next one retries.
    ASSERT_TRUE(
        cache.Connection()->query("UPDATE HR_EMPTIMELOGCACHE SET Source = 'Front' WHERE PK_EMPTIMELOGID = ?", {bad}).isActive());
    m_connection->SetConnected(false);
    EXPECT_EQ(upload.UploadChunk().pending, 1);
    ASSERT_TRUE(m_module->Connect().ok);
    EXPECT_EQ(upload.UploadChunk().stored, 1);
    ASSERT_TRUE(cache.PendingIds(ids));
    EXPECT_TRUE(ids.isEmpty());
    EXPECT_EQ(count("SELECT COUNT(*) FROM HR_EMPTIMELOG"), before + 23);
    const auto idle = upload.UploadChunk();
    EXPECT_EQ(idle.stored + idle.pending, 0);
}

TEST_P(PunchRoadTest, WithoutALimitOneTickDrainsTheWholeCacheAndTheIntervalIsThePagesMinute)
{
    m_config->DB()->LocalCacheEnabled = true;
    m_config->DB()->UploadInterval = 0; // never stored
    m_config->DB()->UploadChunkSize = 0;
    m_config->Log()->ReloadInterval = 5;
    makePeer();
    // The database page and the terminal agree on an interval never stored.
    std::unique_ptr<TfrmGatelogTethra> page(kronivo::makeForm<TfrmGatelogTethra>());
    ASSERT_TRUE(page->ReadSettings(m_config.get()));
    const auto shownUnit = TVLMTimeQuantityUnit(page->cboUploadIntervalUnit->currentData().toInt());
    EXPECT_EQ(QuantityToSeconds(shownUnit, page->spnUploadInterval->value()) * 1000, m_peer->UploadTimer().Interval());
    EXPECT_EQ(m_peer->UploadTimer().Interval(), 60000);
    EXPECT_TRUE(m_peer->UploadTimer().IsRunning());
    EXPECT_FALSE(m_peer->UploadManager().Limited());
    EXPECT_EQ(m_peer->ReloadIntervalMs(), 10000);
    m_config->DB()->UploadInterval = 30;
    m_config->DB()->UploadIntervalUnit = TVLMTimeQuantityUnit::tuSecond;
    m_config->DB()->LocalCacheEnabled = false; // the ticks below are the test's own
    m_peer->UpdateConfig(m_config.get());
    EXPECT_EQ(m_peer->UploadTimer().Interval(), 30000);
    EXPECT_FALSE(m_peer->UploadTimer().IsRunning());

    // A morning's backlog, more than a batch: one tick hands over all of it
    // (in slices that let touches in between), not one punch.
    const auto staff = employees(5);
    const int rows = 2 * TdmTimeLocalCacheUploadMan::kBatchRows + 5;
    cachePunches(m_peer->LocalCache(), staff, rows, zu::encodeDateTime(2025, 4, 16, 6, 0, 0));
    const int before = count("SELECT COUNT(*) FROM HR_EMPTIMELOG");
    m_peer->UploadTick();
    QVector<int> pending;
    EXPECT_TRUE(kronivo::test::waitUntil([&] { return m_peer->LocalCache().PendingIds(pending) && pending.isEmpty(); }, 120000))
        << pending.size() << " still pending";
    EXPECT_EQ(count("SELECT COUNT(*) FROM HR_EMPTIMELOG"), before + rows);

    // Ticked, the limit holds: a chunk per tick (a chunk of one reaches one
    // row further: 1-2, 2-3 with 2 done, then nothing).
    m_config->DB()->UploadLimitEnabled = true;
    m_peer->UpdateConfig(m_config.get());
    EXPECT_EQ(m_peer->UploadManager().ChunkSize(), 1);
    cachePunches(m_peer->LocalCache(), staff, 3, zu::encodeDateTime(2025, 4, 17, 7, 0, 0));
    // Counted by chunks, not by time: a busy machine must not cut a chunk short.
    m_peer->UploadManager().SetTickBudgetMs(60000);
    for (const int stored : {2, 1, 0})
        EXPECT_EQ(m_peer->UploadManager().UploadChunk().stored, stored);
}

TEST_P(PunchRoadTest, EarlierUnsummarisedDaysBecomeAbsencesInEveryPeriod)
{
    const auto staff = employees(1);
    enrol(staff[0].empId, 1, "K1");
    makePeer();
    const auto dialect = db().dialect();
    const auto date = [&](int month, int day) {
        return kronivo::toSqlValue(zu::encodeDate(2025, month, day), kronivo::ColumnType::DateTime, dialect);
    };
    struct Card {
        int month, day;
        DayKind kind;
        DayStatus status, expected;
    };
    using enum DayStatus;
    const std::vector<Card> cards = {
        {1, 2, DayKind::Working, Unknown, Absence},              // a period of the year's start: absent too
        {3, 20, DayKind::Working, NotSummarised, Absence},       // the period before, built before its end
        {3, 21, DayKind::Working, Working, Working},             // summarised there: kept
        {4, 7, DayKind::Working, NotSummarised, Absence},        // not yet summarised: absent
        {4, 8, DayKind::Working, Unknown, Absence},              // no status: absent
        {4, 9, DayKind::Working, Unclassified, Unclassified},    // summarised: kept
        {4, 10, DayKind::Off, NotSummarised, NotSummarised},     // a day off: kept
        {4, 14, DayKind::Working, NotSummarised, NotSummarised}, // the punch's own day: kept
    };
    for (const Card &c : cards)
        ASSERT_TRUE(db().query("INSERT INTO HR_EMPTIMEBILL (EMPID, WorkDate, WorkingFlag, SpecWorkFlag) VALUES (?, ?, ?, ?)",
                               {staff[0].empId, date(c.month, c.day), codeOf(c.kind), codeOf(c.status)})
                        .isActive())
            << db().errorString().toStdString();
    TVLMTimeIOProcessResult result;
    punch("K1", result, PunchInOut::In, [](TVLMGatelogConfigInputActions &a) { a.ProcessToTimebill = false; });
    ASSERT_EQ(result.StoreStatus, TGatelogDataStorage::ssStored) << result.Message.toStdString();
    for (const Card &c : cards)
        EXPECT_EQ(kronivo::dayStatusOf(count("SELECT SpecWorkFlag FROM HR_EMPTIMEBILL WHERE EMPID = ? AND WorkDate = ?",
                                             {staff[0].empId, date(c.month, c.day)})),
                  c.expected)
            << c.month << "/" << c.day;
}

// Only a punch stored as asked marks the earlier days: one that was to be
// placed on a time card and found none (its date lies in no pay period) is
// kept, but marks nothing.
TEST_P(PunchRoadTest, APunchPlacedOnNoCardMarksNoDayAbsent)
{
    const auto staff = employees(1);
    enrol(staff[0].empId, 1, "K1");
    makePeer();
    const auto dialect = db().dialect();
    const auto sqlDate = [&](TDateTime date) { return kronivo::toSqlValue(date, kronivo::ColumnType::DateTime, dialect); };
    const QVariant earlier = sqlDate(zu::encodeDate(2025, 4, 7));
    ASSERT_TRUE(db().query("INSERT INTO HR_EMPTIMEBILL (EMPID, WorkDate, WorkingFlag, SpecWorkFlag) VALUES (?, ?, ?, ?)",
                           {staff[0].empId, earlier, codeOf(DayKind::Working), codeOf(DayStatus::NotSummarised)})
                    .isActive())
        << db().errorString().toStdString();
    const struct {
        const char *name;
        TDateTime at;
        bool processToTimebill;
        DayStatus expected;
    } cases[] = {
        {"placed on no card: a date without a pay period", zu::encodeDateTime(2040, 4, 16, 8, 0, 0), true,
         DayStatus::NotSummarised},
        {"placed on its card", zu::encodeDateTime(2025, 4, 14, 8, 0, 0), true, DayStatus::Absence},
    };
    ASSERT_EQ(count("SELECT COUNT(*) FROM HR_PAYRLMSCHEDULE WHERE BeginDate <= ? AND EndDate >= ?",
                    {sqlDate(zu::encodeDate(2040, 4, 17)), sqlDate(zu::encodeDate(2040, 4, 15))}),
              0);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        TVLMTimeMan::Instance().HoldAt(c.at);
        const int punchesBefore = count("SELECT COUNT(*) FROM HR_EMPTIMELOG");
        TVLMTimeIOProcessResult result;
        punch("K1", result, PunchInOut::In, [&](TVLMGatelogConfigInputActions &a) { a.ProcessToTimebill = c.processToTimebill; });
        ASSERT_EQ(result.StoreStatus, TGatelogDataStorage::ssStored) << result.Message.toStdString();
        EXPECT_EQ(count("SELECT COUNT(*) FROM HR_EMPTIMELOG"), punchesBefore + 1);
        EXPECT_EQ(kronivo::dayStatusOf(count("SELECT SpecWorkFlag FROM HR_EMPTIMEBILL WHERE EMPID = ? AND WorkDate = ?",
                                             {staff[0].empId, earlier})),
                  c.expected);
    }
}

// A period built before its end holds its later working days as not yet
// summarised. The punch that marks them absent leaves every stored summary
// as the cards make it: the punch's own period, summarised by the punch,
// and the one before, summarised by its build (both after the
// demonstration's punches).
TEST_P(PunchRoadTest, TheStoredSummariesFollowTheAbsenceMarks)
{
    const auto staff = employees(1);
    enrol(staff[0].empId, 1, "K1");
    makePeer();
    TdmTimeBillMain engine(db());
    kronivo::engine::Employee employee;
    bool found = false;
    ASSERT_TRUE(engine.LoadEmployee(staff[0].empId, employee, &found) && found);
    std::vector<kronivo::engine::PayPeriod> periods;
    for (const TDateTime builtOn : {zu::encodeDateTime(2025, 4, 3, 12, 0, 0), zu::encodeDateTime(2025, 5, 5, 12, 0, 0)}) {
        ASSERT_TRUE(
            engine.FindPeriodOfDate(employee.paymentTypeId, kronivo::engine::toMs(builtOn), periods.emplace_back(), &found)
            && found);
        engine.SetNow(builtOn);
        ASSERT_TRUE(engine.BuildEmployeePeriod(employee, periods.back(), false)) << engine.ErrorString().toStdString();
    }
    ASSERT_NE(periods[0].id, periods[1].id);
    const auto unsummarisedBeforeThePunch = [&] {
        return count(
            "SELECT COUNT(*) FROM HR_EMPTIMEBILL WHERE EMPID = ? AND WorkingFlag = ? AND SpecWorkFlag = ? AND WorkDate < ?",
            {employee.id, codeOf(DayKind::Working), codeOf(DayStatus::NotSummarised),
             kronivo::toSqlValue(zu::encodeDate(2025, 5, 12), kronivo::ColumnType::DateTime, db().dialect())});
    };
    ASSERT_GT(unsummarisedBeforeThePunch(), 0) << "the builds leave days to mark";

    TVLMTimeMan::Instance().HoldAt(zu::encodeDateTime(2025, 5, 12, 8, 0, 0));
    TVLMTimeIOProcessResult result;
    punch("K1", result);
    ASSERT_EQ(result.StoreStatus, TGatelogDataStorage::ssStored) << result.Message.toStdString();
    EXPECT_EQ(unsummarisedBeforeThePunch(), 0);
    for (const kronivo::engine::PayPeriod &period : periods) {
        SCOPED_TRACE(period.id);
        kronivo::engine::PeriodWork work;
        TVLMEditLogList log;
        ASSERT_TRUE(engine.LoadPeriod(employee.id, period.id, work, log)) << engine.ErrorString().toStdString();
        std::map<int, std::array<double, 3>> stored;
        QSqlQuery rows = db().query("SELECT ATTNTypeID, AmountTime, AmountHour, AmountDay FROM HR_EMPATTNSUM WHERE EmpID = ? "
                                    "AND ScheduleID = ?",
                                    {employee.id, period.id});
        while (rows.next())
            stored[rows.value(0).toInt()] = {rows.value(1).toDouble(), rows.value(2).toDouble(), rows.value(3).toDouble()};
        const auto expected = kronivo::engine::summarizeCards(work.cards, work.leave, work.shift);
        ASSERT_EQ(stored.size(), expected.size());
        for (const kronivo::engine::SummaryItem &item : expected)
            EXPECT_EQ(stored[item.typeId], (std::array{item.amountTime, item.amountHour, item.amountDay}))
                << item.descriptionEN.toStdString();
    }
}

// The absence marks go with the punch: when they fail, nothing of the punch
// is stored and the terminal keeps it in its cache.
TEST_P(PunchRoadTest, APunchWhoseAbsenceMarksFailIsCachedWhole)
{
    const auto staff = employees(1);
    enrol(staff[0].empId, 1, "K1");
    makePeer();
    ASSERT_TRUE(db().query("INSERT INTO HR_EMPTIMEBILL (EMPID, WorkDate, WorkingFlag, SpecWorkFlag) VALUES (?, ?, ?, ?)",
                           {staff[0].empId,
                            kronivo::toSqlValue(zu::encodeDate(2025, 4, 11), kronivo::ColumnType::DateTime, db().dialect()),
                            codeOf(DayKind::Working), codeOf(DayStatus::NotSummarised)})
                    .isActive())
        << db().errorString().toStdString();
    const bool sqlite = db().dialect() == kronivo::SqlDialect::SQLite;
    ASSERT_TRUE(db().exec(sqlite ? "CREATE TRIGGER refuse_marks BEFORE UPDATE OF SpecWorkFlag ON HR_EMPTIMEBILL "
                                   "BEGIN SELECT RAISE(ABORT, 'marks refused by the test'); END"
                                 : "CREATE FUNCTION refuse_marks() RETURNS trigger AS $$ BEGIN "
                                   "RAISE EXCEPTION 'marks refused by the test'; END $$ LANGUAGE plpgsql"))
        << db().errorString().toStdString();
    if (!sqlite) {
        ASSERT_TRUE(db().exec("CREATE TRIGGER refuse_marks BEFORE UPDATE OF SpecWorkFlag ON HR_EMPTIMEBILL FOR EACH ROW "
                              "EXECUTE FUNCTION refuse_marks()"))
            << db().errorString().toStdString();
    }
    const int punchesBefore = count("SELECT COUNT(*) FROM HR_EMPTIMELOG");

    TVLMTimeIOProcessResult result;
    punch("K1", result, PunchInOut::In, [](TVLMGatelogConfigInputActions &a) { a.ProcessToTimebill = false; });
    EXPECT_EQ(result.StoreStatus, TGatelogDataStorage::ssUnavailable);
    EXPECT_TRUE(result.Cached);
    EXPECT_EQ(count("SELECT COUNT(*) FROM HR_EMPTIMELOG"), punchesBefore);
    QVector<int> pending;
    ASSERT_TRUE(m_peer->LocalCache().PendingIds(pending));
    EXPECT_EQ(pending.size(), 1);
}

KRONIVO_INSTANTIATE_BACKENDS(PunchRoadTest);

// The main database's file moved away while the terminal runs: a punch
// written now would go with the file, into no database anybody opens by
// its name. The touch is answered from the local cache, the connection
// counts as lost (also when nobody touches), and the file put back takes
// the cached punch once.
class PunchRoadOnAFile : public PunchRoadTest {};

TEST_P(PunchRoadOnAFile, AMainDatabaseMovedAwayTakesNoPunchUntilItIsBack)
{
    const auto staff = employees(1);
    enrol(staff[0].empId, 1, "K1");
    makePeer();
    const QString file = m_database->connection().dataSource();
    const QString away = file + QStringLiteral(".moved");
    const auto heldToday = [&] {
        return count("SELECT COUNT(*) FROM HR_EMPTIMELOG WHERE EMPDeviceCode = ? AND WorkTime >= ?",
                     {staff[0].deviceCode,
                      kronivo::toSqlValue(zu::encodeDate(2025, 4, 14), kronivo::ColumnType::DateTime, db().dialect())});
    };
    TVLMTimeMan::Instance().HoldAt(zu::encodeDateTime(2025, 4, 14, 8, 0, 0));
    TVLMTimeIOProcessResult first;
    punch("K1", first);
    ASSERT_EQ(first.StoreStatus, TGatelogDataStorage::ssStored);

    ASSERT_TRUE(QFile::rename(file, away));
    TVLMTimeMan::Instance().HoldAt(zu::encodeDateTime(2025, 4, 14, 9, 0, 0));
    TVLMTimeIOProcessResult whileAway;
    punch("K1", whileAway);
    EXPECT_EQ(whileAway.StoreStatus, TGatelogDataStorage::ssUnavailable);
    EXPECT_TRUE(whileAway.Cached);
    EXPECT_FALSE(m_connection->Connected());
    EXPECT_TRUE(m_module->LastError().contains(QStringLiteral("was moved or removed"))) << m_module->LastError().toStdString();

    ASSERT_TRUE(QFile::rename(away, file));
    EXPECT_EQ(heldToday(), 1);
    ASSERT_TRUE(m_module->Connect().ok);
    m_peer->UploadManager().SetTickBudgetMs(60000);
    const auto tick = m_peer->UploadManager().UploadChunk();
    EXPECT_EQ(tick.stored, 1) << tick.error.toStdString();
    EXPECT_EQ(heldToday(), 2);

    // Moved while nobody touches: the terminal's look at its connection
    // finds it lost.
    ASSERT_TRUE(QFile::rename(file, away));
    m_module->CheckConnection();
    EXPECT_FALSE(m_connection->Connected());
    ASSERT_TRUE(QFile::rename(away, file));
}

INSTANTIATE_TEST_SUITE_P(File, PunchRoadOnAFile, ::testing::Values(kronivo::test::Backend::SQLite), kronivo::test::backendName);

} // namespace
