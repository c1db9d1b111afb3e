// doorpost_bench: one punch at the terminal from image to stored row:
// extracting the probe, identifying it among 20,000 enrolled fingers (one of
// them its own), storing it through the engine with two years of history.
// Prints "name: value unit" lines: each step's time and its share, and the
// processor time of the search and of the whole punch (all threads).
//   KRONIVO_FINGERPRINTS  the image sets (default ../shared/data/fingerprints);
//                         without them it says so and exits 77 (skipped)
//   KRONIVO_BENCH_ENROLLED  enrolled fingers (20000)
#include "benchcompany.h"
#include "figure.h"
#include "fingerprintsets.h"
#include "peakmemory.h"

#include "doorpost/configuration/gatelogconfig.h"
#include "doorpost/punchroad/cache/krvlocalcache.h"
#include "doorpost/punchroad/connection/vlmadoconnection.h"
#include "doorpost/punchroad/peers/timeioinput.h"
#include "doorpost/punchroad/peers/timeioresult.h"
#include "doorpost/punchroad/process/timeiovfprocesspeer.h"
#include "doorpost/punchroad/process/timeman.h"

#include "biometrics/matching/verifinger.h"
#include "biometrics/stores/biosample.h"
#include "dataset/connection/dbconns.h"
#include "dataset/writes/transaction.h"
#include "framework/config/initconfig.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDeadlineTimer>
#include <QtCore/QDir>
#include <QtCore/QElapsedTimer>
#include <QtCore/QTemporaryDir>
#include <QtGui/QImage>
#include <QtSql/QSqlError>

#include <algorithm>
#include <cstdio>
#include <thread>

using kronivo::bench::cpuSeconds;
using kronivo::bench::figure;

namespace {

constexpr int kHistoryEmployees = 50;
constexpr int kSamples = 5;
// The samples' punches of one kind (all Out) one after another, further apart
// than the bench shift's duplicate spacing (IgnoreTimeMin, 60 s: a punch at
// exactly 60 s is still a duplicate), so the engine takes every one and each
// sample measures a whole stored punch: none is refused.
constexpr int kPunchSpacingSeconds = 61;
// The sets the other enrolled fingers come from, and every set read: the
// probe and its own finger are of fvc2002_db1_b.
constexpr const char *kEnrolledSets[] = {"fvc2000_db1_b", "fvc2000_db2_b", "fvc2002_db2_b", "fvc2002_db3_b"};
constexpr const char *kSetsRead[] = {"fvc2000_db1_b", "fvc2000_db2_b", "fvc2002_db2_b", "fvc2002_db3_b", "fvc2002_db1_b"};

QString imageFolder()
{
    return QString::fromStdString(kronivo::bench::fingerprintSetsFolder());
}

QImage grey(const QString &path)
{
    return QImage(path).convertToFormat(QImage::Format_Grayscale8);
}

QByteArray pixels(const QImage &image)
{
    QByteArray bytes;
    for (int y = 0; y < image.height(); ++y)
        bytes.append(reinterpret_cast<const char *>(image.constScanLine(y)), image.width());
    return bytes;
}

bool extract(TVLMVeriFinger &veriFinger, const QImage &image, TVLMVFFeatures &holder)
{
    const QByteArray bytes = pixels(image);
    veriFinger.Extract(reinterpret_cast<const std::uint8_t *>(bytes.constData()), image.width(), image.height(), holder, 500);
    return !holder.IsEmpty();
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const int enrolledCount = kronivo::bench::envInt("KRONIVO_BENCH_ENROLLED", 20000);
    const int employees = (enrolledCount + 9) / 10;
    QTemporaryDir home;
    qputenv("KRONIVO_HOME", home.path().toUtf8());
    RegisterGatelogConfigClasses();
    TVLMVeriFinger veriFinger;

    // Templates of the image sets; the probe's finger is enrolled once.
    const QString probeFile = QStringLiteral("fvc2002_db1_b/101_2.png");
    const QString ownFile = QStringLiteral("fvc2002_db1_b/101_1.png");
    if (!kronivo::bench::holdsFingerprintSets(kronivo::bench::fingerprintSetsFolder(), kSetsRead))
        return kronivo::bench::noFingerprintSets("doorpost_bench", kronivo::bench::fingerprintSetsFolder());
    QList<QByteArray> others;
    for (const char *set : kEnrolledSets) {
        const QString folder = imageFolder() + "/" + QLatin1String(set);
        for (const QString &file : QDir(folder).entryList({"*.png"}, QDir::Files, QDir::Name)) {
            TVLMVFFeatures holder;
            if (extract(veriFinger, grey(folder + "/" + file), holder))
                others << holder.GetFeatures();
        }
    }
    TVLMVFFeatures own;
    const QImage probeImage = grey(imageFolder() + "/" + probeFile);
    if (others.isEmpty() || probeImage.isNull() || !extract(veriFinger, grey(imageFolder() + "/" + ownFile), own)) {
        std::fprintf(stderr, "doorpost_bench: no fingerprint images in %s\n", qPrintable(imageFolder()));
        return 1;
    }

    const QString connection = QStringLiteral("Provider=SQLite;Data Source=%1/bench.sqlite").arg(home.path());
    {
        kronivo::Database db = kronivo::Database::open(connection, kronivo::Database::OpenMode::CreateIfMissing);
        qint64 history = 0;
        if (!db.isOpen() || !kronivo::bench::createCompany(db, employees)
            || !kronivo::bench::addPunches(db, kHistoryEmployees, zu::encodeDate(2023, 1, 1), zu::encodeDate(2025, 1, 31), false,
                                           &history)) {
            std::fprintf(stderr, "doorpost_bench: %s\n", qPrintable(db.errorString()));
            return 1;
        }
        kronivo::TransactionScope tx(db.sql());
        QSqlQuery insert(db.sql());
        insert.prepare("INSERT INTO HR_EMPFINGERPRINT (EMPID, FingerIndex, GValue, Features, IsInactive) VALUES (?, ?, ?, ?, 0)");
        for (int i = 0; i < enrolledCount; ++i) {
            const QByteArray features = i == 0 ? own.GetFeatures() : others[i % others.size()];
            insert.addBindValue(1 + i / 10);
            insert.addBindValue(1 + i % 10);
            insert.addBindValue(veriFinger.Kit().gValue(features));
            insert.addBindValue(features);
            if (!insert.exec())
                return kronivo::bench::stop("doorpost_bench", QStringLiteral("enrolling a finger: ") + insert.lastError().text());
        }
        if (!tx.commit())
            return kronivo::bench::stop("doorpost_bench", QStringLiteral("the enrolled fingers were not committed"));
        figure("history_punches", double(history), "punches", 2);
    }

    TVLMInitConfig ini(QDir(home.path()).filePath("DB.ini"));
    ini.SetConnString(connection);
    TDMDBConns module(ini);
    TVLMADOConnection main(module);
    main.SetLoading(false);
    TdmGatelogLocalCacheConns cache(TdmGatelogLocalCacheConns::DefaultConnString());
    if (!module.Connect().ok || !cache.Connect())
        return kronivo::bench::stop("doorpost_bench", QStringLiteral("the terminal could not connect to its databases"));
    auto config = zu::create<TVLMGatelogConfig>();
    config->Log()->DupTimeEnabled = false;
    config->InputDevices()->KeyboardActions()->InOutTypeInt = quint8(kronivo::codeOf(kronivo::PunchInOut::Out));
    TVLMTimeIOVFProcessPeer peer(&main, &cache.connMain());
    peer.SetMatcher(&veriFinger);
    peer.SetConfig(config.get());
    QElapsedTimer clock;
    clock.start();
    if (!peer.Storage().ReloadFrom(main.Database()))
        return kronivo::bench::stop("doorpost_bench", QStringLiteral("the enrolled fingers could not be loaded"));
    figure("enrolled_fingers", peer.GetSampleCount(), "samples", 2);
    figure("reload_and_prepare", double(clock.elapsed()), "ms", 2);

    // What every touch paid before the terminal kept its candidates: the
    // walk over the samples for their G values and prepared templates.
    clock.restart();
    const kronivo::SearchCandidates gathered = veriFinger.Candidates(peer.Storage().FingerSamples());
    figure("punch_candidates_gather", double(clock.nsecsElapsed()) / 1e6, "ms", 2);

    // Processor time beside the wall time: on a shared machine the wall time
    // of a search on every core says more about the others than about it.
    double extractMs = 0, extractCpuMs = 0, identifyMs = 0, identifyBestMs = 0, identifyBestCpuMs = 0, storeMs = 0, wholeMs = 0,
           wholeCpuMs = 0, worstMs = 0;
    int refused = 0;
    const QByteArray probePixels = pixels(probeImage);
    for (int i = 0; i < kSamples; ++i) {
        // The steps one by one...
        TVLMVFFeatures probe;
        clock.restart();
        const double extractCpuStart = cpuSeconds();
        extract(veriFinger, probeImage, probe);
        extractCpuMs += (cpuSeconds() - extractCpuStart) * 1000;
        extractMs += clock.nsecsElapsed() / 1e6;
        clock.restart();
        const TVLMBioSample *hit = veriFinger.Identify(probe.GetFeatures(), peer.FingerScoreThreshold,
                                                       TVLMTimeIOVFProcessPeer::SearchWindow(0), &peer.Storage().Samples());
        identifyMs += clock.nsecsElapsed() / 1e6;
        // The terminal names the best candidate, so it searches them all,
        // among the candidates it keeps.
        clock.restart();
        const double bestCpuStart = cpuSeconds();
        const TVLMBioSample *best = veriFinger.IdentifyBest(probe.GetFeatures(), peer.FingerScoreThreshold,
                                                            TVLMTimeIOVFProcessPeer::SearchWindow(0),
                                                            peer.Storage().FingerCandidates());
        identifyBestCpuMs += (cpuSeconds() - bestCpuStart) * 1000;
        identifyBestMs += clock.nsecsElapsed() / 1e6;
        if (!hit || hit->EmpID() != 1 || !best || best->EmpID() != 1) {
            std::fprintf(stderr, "doorpost_bench: the probe was not found\n");
            return 1;
        }
        TVLMTimeLogRecord record;
        record.SetEmpDeviceCode(QString::number(100001));
        record.SetWorkTime(zu::encodeDateTime(2025, 1, 31, 18, 0) + i * kPunchSpacingSeconds / 86400.0);
        record.SetInOutFlag(kronivo::codeOf(kronivo::PunchInOut::Out));
        clock.restart();
        QString error;
        // The store's own time is measured: no deadline cuts it short.
        if (const auto status = peer.Storage().StorePunch(record, nullptr, true, 0, 1, &error,
                                                          QDeadlineTimer(QDeadlineTimer::Forever));
            status != TGatelogDataStorage::ssStored) {
            std::fprintf(stderr, "doorpost_bench: storing gave %d (stored flag %d) %s\n", int(status), record.GetStoredFlag(),
                         qPrintable(error));
            return 1;
        }
        storeMs += clock.nsecsElapsed() / 1e6;

        // ...and the whole road as the terminal runs it.
        TVLMTimeIOInput input;
        input.SetInputKind(TVLMTimeIOInput::ikFingerImage);
        input.SetDataFormat(TVLMTimeIOInput::dfRawGrayImage);
        input.SetImage(probePixels);
        input.SetImageWidth(probeImage.width());
        input.SetImageHeight(probeImage.height());
        input.SetResolution(500);
        input.SetActions(config->InputDevices()->KeyboardActions());
        TVLMTimeIOProcessResult result;
        // The terminal stamps the punch from its clock: held, the stamp is
        // the moment given whatever the steps above took.
        TVLMTimeMan::Instance().HoldAt(zu::encodeDateTime(2025, 1, 31, 18, 30) + i * kPunchSpacingSeconds / 86400.0);
        clock.restart();
        const double wholeCpuStart = cpuSeconds();
        peer.Execute(nullptr, input, result);
        wholeCpuMs += (cpuSeconds() - wholeCpuStart) * 1000;
        const double ms = clock.nsecsElapsed() / 1e6;
        // Stored, or refused by the day's rules: either way the engine did the
        // work. At the spacing above none is refused; a refusal counted below
        // says the day's rules or the punch's stamp changed.
        if (!result.Found || result.StoreStatus == TGatelogDataStorage::ssUnavailable || result.StoreStatus < 0) {
            std::fprintf(stderr, "doorpost_bench: the punch did not reach the engine (found %d, status %d) %s\n",
                         int(result.Found), result.StoreStatus, qPrintable(result.Message));
            return 1;
        }
        refused += result.StoreStatus == TGatelogDataStorage::ssRefused;
        wholeMs += ms;
        worstMs = std::max(worstMs, ms);
    }
    const double steps = extractMs + identifyMs + storeMs;
    figure("machine_cores", std::thread::hardware_concurrency(), "cores", 2);
    figure("punch_extract_mean", extractMs / kSamples, "ms", 2);
    figure("punch_extract_cpu_mean", extractCpuMs / kSamples, "ms", 2);
    figure("punch_identify_mean", identifyMs / kSamples, "ms", 2);
    figure("punch_identify_best_mean", identifyBestMs / kSamples, "ms", 2);
    figure("punch_identify_best_cpu_mean", identifyBestCpuMs / kSamples, "ms", 2);
    figure("punch_store_mean", storeMs / kSamples, "ms", 2);
    figure("punch_extract_share", 100 * extractMs / steps, "%", 2);
    figure("punch_identify_share", 100 * identifyMs / steps, "%", 2);
    figure("punch_store_share", 100 * storeMs / steps, "%", 2);
    figure("punch_identify_best_share", 100 * identifyBestMs / (extractMs + identifyBestMs + storeMs), "%", 2);
    figure("punch_whole_mean", wholeMs / kSamples, "ms", 2);
    figure("punch_whole_worst", worstMs, "ms", 2);
    figure("punch_whole_cpu_mean", wholeCpuMs / kSamples, "ms", 2);
    figure("load_average", kronivo::bench::loadAverage(), "", 2);
    figure("punch_whole_refused_by_engine", refused, "punches", 2);
    return 0;
}
