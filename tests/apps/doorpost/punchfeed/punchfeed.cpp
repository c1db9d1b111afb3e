// doorpost_punchfeed: a terminal's punch road without a screen, fed fast
// with key-code punches, for the fault test that stops the server and
// kills this process. Everything between the input and the databases is the
// terminal's own: the connection (asynchronous, reconnected every second),
// the controller, the process peer, the local cache and its upload.
//
//   doorpost_punchfeed FIRST COUNT EMPLOYEES
// reads DB.ini of KRONIVO_HOME, feeds punches FIRST .. FIRST+COUNT-1 (punch
// i types "K<i mod EMPLOYEES>", every 37th an unknown code), printing
//   BEGIN i                       before punch i enters the road
//   ACK i OUTCOME MS DEVICECODE   after it: stored, cached, refused or lost,
//                                 the punch's moment in ms since 1899-12-30
// then uploads what is cached and ends with "DRAINED" (exit 0) once
// nothing is pending, or exit 2 after five minutes.
#include "doorpost/configuration/gatelogconfig.h"
#include "doorpost/punchroad/cache/krvlocalcache.h"
#include "doorpost/punchroad/connection/vlmadoconnection.h"
#include "doorpost/punchroad/controller/timeiocontroller.h"
#include "doorpost/punchroad/peers/timeioinput.h"
#include "doorpost/punchroad/peers/timeioresult.h"
#include "doorpost/punchroad/process/timeiovfprocesspeer.h"

#include "dataset/connection/dbconns.h"
#include "framework/config/initconfig.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QTimer>

#include <cmath>
#include <cstdio>

namespace {

constexpr int kFeedIntervalMs = 15;
constexpr int kDrainTimeoutMs = 300000;
constexpr int kUnknownEvery = 37;

void say(const QString &line)
{
    std::fputs(qPrintable(line + '\n'), stdout);
    std::fflush(stdout);
}

QString outcomeOf(TVLMTimeIOProcessResult &result)
{
    if (!result.Found)
        return QStringLiteral("refused");
    if (result.StoreFailed)
        return QStringLiteral("lost");
    if (result.Cached)
        return QStringLiteral("cached");
    return result.StoreStatus == TGatelogDataStorage::ssStored ? QStringLiteral("stored") : QStringLiteral("refused");
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 4)
        return 64;
    const int first = args[1].toInt();
    const int count = args[2].toInt();
    const int employees = std::max(1, args[3].toInt());
    RegisterGatelogConfigClasses();

    TVLMInitConfig ini(QDir(kronivo::dataFolder()).filePath(kronivo::kDBIniFileName));
    TDMDBConns module(ini);
    module.SetAsyncConnect(true);
    TVLMADOConnection connection(module);
    connection.SetLoading(false);
    TdmGatelogLocalCacheConns cache(TdmGatelogLocalCacheConns::ConnStringOf(ini));
    QString error;
    if (!cache.Connect(&error)) {
        say(QStringLiteral("CACHE %1").arg(error));
        return 3;
    }

    auto config = zu::create<TVLMGatelogConfig>();
    config->Log()->DupTimeEnabled = false;
    config->DB()->LocalCacheEnabled = true;
    config->DB()->UploadInterval = 1;
    config->DB()->UploadIntervalUnit = TVLMTimeQuantityUnit::tuSecond;
    config->DB()->UploadChunkSize = 20;
    config->InputDevices()->KeyboardActions()->ProcessToTimebill = false;
    config->InputDevices()->KeyboardActions()->InOutTypeInt = 3;

    TVLMTimeIOController controller;
    auto *peer = new TVLMTimeIOVFProcessPeer(&connection, &cache.connMain(), &controller);
    controller.SetProcessPeer(peer);
    auto *keys = new TVLMTimeIOInputPeer(&controller);
    keys->SetDeviceName(QStringLiteral("Feed"));
    keys->SetController(&controller);
    TVLMTimeIODisplayPeer screen;
    int current = -1;
    screen.SetResultHook([&](TVLMTimeIODisplayPeer *, TVLMTimeIOProcessResult &result) {
        const qint64 ms = std::llround(result.Punch().GetWorkTime() * 86400000.0);
        say(QStringLiteral("ACK %1 %2 %3 %4").arg(current).arg(outcomeOf(result)).arg(ms).arg(result.Punch().GetEmpDeviceCode()));
    });
    controller.AddDisplayPeer(&screen);
    controller.SetConfig(config.get());

    // The terminal's one-second reconnect.
    QTimer reconnect;
    reconnect.setInterval(1000);
    QObject::connect(&reconnect, &QTimer::timeout, [&] {
        if (!connection.Connected() && !connection.Connecting())
            connection.SetConnected(true);
    });
    reconnect.start();
    connection.SetConnected(true);

    // The samples are read on the first connect, then the feed starts.
    int next = first;
    QTimer feed;
    feed.setInterval(kFeedIntervalMs);
    QObject::connect(&peer->Storage(), &TGatelogDataStorage::Reloaded, [&](bool ok, int samples) {
        if (ok && samples > 0 && !feed.isActive() && next == first)
            feed.start();
        else if (!ok || samples == 0)
            QTimer::singleShot(500, peer, [peer] { peer->Reload(); });
    });
    QObject::connect(&connection, &TVLMADOConnection::StateChanged, [&](kronivo::ConnectionState state) {
        if (state == kronivo::ConnectionState::Connected && next == first && !feed.isActive())
            peer->Reload();
    });

    // The upload, reported when it did something or met an error.
    const auto upload = [&] {
        const auto tick = peer->UploadManager().UploadChunk();
        if (tick.stored + tick.refused + tick.duplicates + tick.pending > 0 || !tick.error.isEmpty())
            say(QStringLiteral("UPLOAD %1 %2 %3 %4 %5")
                    .arg(tick.stored)
                    .arg(tick.refused)
                    .arg(tick.duplicates)
                    .arg(tick.pending)
                    .arg(tick.error));
    };
    peer->UploadTimer().SetOnTimer(upload);

    QTimer drain;
    drain.setInterval(200);
    QObject::connect(&feed, &QTimer::timeout, [&] {
        if (next >= first + count) {
            feed.stop();
            drain.start();
            QTimer::singleShot(kDrainTimeoutMs, [] { QCoreApplication::exit(2); });
            return;
        }
        current = next++;
        TVLMTimeIOInput input;
        input.SetInputKind(TVLMTimeIOInput::ikKeyCode);
        input.SetDataFormat(TVLMTimeIOInput::dfText);
        input.SetKeyCode(current % kUnknownEvery == kUnknownEvery - 1 ? QStringLiteral("NOBODY")
                                                                      : QStringLiteral("K%1").arg(current % employees));
        input.SetActions(config->InputDevices()->KeyboardActions());
        say(QStringLiteral("BEGIN %1").arg(current));
        controller.HandleInput(keys, input);
    });
    QObject::connect(&drain, &QTimer::timeout, [&] {
        // Once the feed is over the backlog goes up faster than the
        // terminal's one tick a second; each tick keeps its time budget.
        upload();
        QVector<int> pending;
        if (connection.Connected() && peer->LocalCache().PendingIds(pending) && pending.isEmpty()) {
            say(QStringLiteral("DRAINED"));
            QCoreApplication::exit(0);
        }
    });
    return QCoreApplication::exec();
}
