/*
 * Finds the person behind each input and stores the punch. Process holds the sample lock only
 * while Identify runs and the found sample is copied. It then fills the result's actions and
 * person, notifies progress twice, and looks up details and stores within one server wait budget.
 * storeAttendance falls back to the local cache when storage reports the database unavailable. The
 * constructor wires the cache, the upload manager and both timers, applies the settings' defaults,
 * and then either reloads from a connected database or reads the local copy of the samples.
 */
#include "doorpost/punchroad/process/timeiovfprocesspeer.h"

#include "doorpost/configuration/gatelogconfig.h"
#include "doorpost/punchroad/connection/vlmadoconnection.h"
#include "doorpost/punchroad/identification/empbiosample.h"
#include "doorpost/punchroad/identification/personinfo.h"
#include "doorpost/punchroad/peers/timeioinput.h"
#include "doorpost/punchroad/peers/timeioresult.h"
#include "doorpost/punchroad/process/timeman.h"

#include "biometrics/matching/fingerprintkit.h"
#include "biometrics/matching/verifinger.h"
#include "biometrics/matching/verifingerlib.h"
#include "biometrics/stores/accessperiod.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QLoggingCategory>
#include <QtCore/QTimer>

#include <algorithm>
#include <exception>
#include <limits>

namespace {

Q_LOGGING_CATEGORY(lcPunch, "kronivo.doorpost.punch")

int clampedMs(qint64 ms, int least)
{
    // Keeps a seconds-times-1000 value inside int: 0 becomes least, 5000000000 becomes 2147483647.
    return int(std::clamp<qint64>(ms, least, std::numeric_limits<int>::max()));
}

} // namespace

TVLMTimeIOVFProcessPeer::TVLMTimeIOVFProcessPeer(TVLMADOConnection *connection, kronivo::Database *localCache, QObject *owner)
    : TVLMTimeIOProcessPeer(owner)
    , m_storage(connection)
    , m_uploadTimer(kMinUploadIntervalMs, false)
    , m_reloadTimer(kMinReloadIntervalMs, false)
{
    // Without the library the matcher stays null, and Identify then extracts nothing from a finger
    // image.
    if (TdmVeriFingerLib *lib = dmVeriFingerLib())
        SetMatcher(&lib->VeriFinger());
    m_cache.SetConnection(localCache);
    m_upload.SetCache(&m_cache);
    m_upload.SetStorage(&m_storage);
    m_uploadTimer.SetOnTimer([this] { UploadTick(); });
    // The timer is off while Reload runs, so a tick cannot start a second reload in the middle of
    // one.
    m_reloadTimer.SetOnTimer([this] {
        m_reloadTimer.SetEnabled(false);
        Reload();
        m_reloadTimer.SetEnabled(true);
    });
    // The settings' own defaults, declared once with the tree, hold until
    // a configuration is applied.
    applyLog(SettingsDefaults<TVLMGatelogConfigLog>());
    applyDB(SettingsDefaults<TVLMGatelogConfigDB>());
    if (connection && connection->Connected()) {
        Reload();
    } else if (localCache) {
        // Until the main database answers, the fingers the terminal knew.
        QString error;
        if (!m_storage.LoadLocalCopy(*localCache, &error))
            qCWarning(lcPunch, "The copy of the enrolled fingers was not read: %s", qPrintable(error));
    }
}

TVLMTimeIOVFProcessPeer::~TVLMTimeIOVFProcessPeer()
{
    // Stopped first, so neither timer calls back into members that are being destroyed.
    m_uploadTimer.SetEnabled(false);
    m_reloadTimer.SetEnabled(false);
}

int TVLMTimeIOVFProcessPeer::SearchWindow(unsigned ratio)
{
    // The ratio is taken modulo 101, then mapped onto 255..0 with integer division. Ratio 50 gives
    // 50*255/100 = 127, so the window is 128. Ratio 101 wraps to 0 and gives 255.
    return int(255u - ((ratio % 101u) * 255u / 100u));
}

int TVLMTimeIOVFProcessPeer::ProbeResolution(int dpi, bool compatibleMode)
{
    return compatibleMode ? kronivo::ScaledResolution(dpi, kronivo::kCompatibleResolutionFactor) : dpi;
}

void TVLMTimeIOVFProcessPeer::UploadTick()
{
    if (m_uploadGoesOn)
        return; // a round is under way; it goes on by itself
    // m_uploadGoesOn keeps a timer tick from starting a second chunk while a continuation is
    // queued.
    const TdmTimeLocalCacheUploadMan::TickResult tick = m_upload.UploadChunk();
    // Said once while the same reason holds the cache back, not every tick.
    if (tick.error != m_uploadError) {
        m_uploadError = tick.error;
        if (!tick.error.isEmpty())
            qCWarning(lcPunch, "Cached punches wait: %s", qPrintable(tick.error));
    }
    if (!tick.more)
        return;
    // The rest of the round after whatever waits meanwhile (a touch comes
    // first).
    m_uploadGoesOn = true;
    // A zero-delay single shot bound to this object runs after pending events and is dropped if
    // the peer is destroyed first.
    QTimer::singleShot(0, this, [this] {
        m_uploadGoesOn = false;
        UploadTick();
    });
}

void TVLMTimeIOVFProcessPeer::SetReloadInterval(int ms)
{
    m_reloadTimer.SetEnabled(false);
    // Disabled and re-enabled around the change so the new interval takes effect; 3000 becomes
    // 10000.
    m_reloadTimer.SetInterval(std::max(ms, kMinReloadIntervalMs));
    m_reloadTimer.SetEnabled(true);
}

void TVLMTimeIOVFProcessPeer::ApplyConfig()
{
    TVLMGatelogConfig *config = Config();
    // Without a configuration, the current values stay; at first these are the constructor's
    // defaults.
    if (!config)
        return;
    applyLog(*config->Log());
    applyDB(*config->DB());
}

void TVLMTimeIOVFProcessPeer::applyLog(const TVLMGatelogConfigLog &log)
{
    DupTime = log.DupTimeEnabled ? log.DupTime : 0;
    // Seconds become milliseconds in 64 bits before clamping: 5 s gives the 10000 minimum, 60 s
    // gives 60000.
    SetReloadInterval(clampedMs(qint64(log.ReloadInterval) * 1000, kMinReloadIntervalMs));
    FingerScoreThreshold = log.AcceptableFingerScore;
    // A ratio of 150 becomes 100 and -5 becomes 0; when disabled, the ratio is 0, which is the
    // widest window, 255.
    SearchIndexRatio = log.SearchIndexRatioEnabled ? unsigned(std::clamp(log.SearchIndexRatio, 0, 100)) : 0u;
    UseShiftTime = log.UseShiftTime;
}

void TVLMTimeIOVFProcessPeer::applyDB(const TVLMGatelogConfigDB &db)
{
    m_uploadTimer.SetEnabled(false);
    m_uploadTimer.SetInterval(clampedMs(db.UploadIntervalSeconds() * 1000, kMinUploadIntervalMs));
    // The timer runs again only when the local cache is enabled; the new interval applies either
    // way.
    m_uploadTimer.SetEnabled(db.LocalCacheEnabled);
    // Unticked, the limit is off: the whole cache goes at each interval.
    m_upload.SetLimited(db.UploadLimitEnabled);
    m_upload.SetChunkSize(db.UploadChunkSize);
}

TVLMBioSample *TVLMTimeIOVFProcessPeer::Identify(TVLMTimeIOInput &input, int &reason, QString *message)
{
    // Only a finger image that yields no template changes this from irSearched.
    reason = irSearched;
    TVLMBioSampleList &samples = m_storage.Samples();
    if (input.InputKind() == TVLMTimeIOInput::ikFingerImage) {
        const QByteArray &image = input.Image();
        TVLMVFFeatures probe;
        // A raw gray image is tried only when its byte count equals width times height, computed
        // in 64 bits; 256x360 needs 92160 bytes.
        const bool usable = m_matcher && input.DataFormat() == TVLMTimeIOInput::dfRawGrayImage && !image.isEmpty()
                            && qint64(input.ImageWidth()) * input.ImageHeight() == image.size();
        try {
            if (usable)
                m_matcher->Extract(reinterpret_cast<const std::uint8_t *>(image.constData()), input.ImageWidth(),
                                   input.ImageHeight(), probe, ProbeResolution(input.Resolution(), m_compatibleMode));
        } catch (const std::exception &) {
            // A matcher exception counts as an empty template, so the touch reports a bad sample
            // instead of failing.
            probe.SetFeatures({});
        }
        if (probe.IsEmpty()) {
            reason = irNoTemplate;
            return nullptr;
        }
        // The best candidate, not the first above the threshold: a look-alike
        // whose G value lies nearer the probe's must not take the owner's punch.
        return m_matcher->IdentifyBest(probe.GetFeatures(), FingerScoreThreshold, SearchWindow(SearchIndexRatio),
                                       m_storage.FingerCandidates());
    }
    if (input.InputKind() == TVLMTimeIOInput::ikKeyCode && input.DataFormat() == TVLMTimeIOInput::dfText) {
        // Compared trimmed and case-insensitively: " ab12 " matches "AB12".
        const QString code = input.KeyCode().trimmed();
        if (code.isEmpty())
            return nullptr;
        TVLMBioSample *found = nullptr;
        // Every sample is scanned. Several samples of one EmpID may share a code; a code held by
        // two employees finds nobody.
        for (int i = 0; i < samples.GetCount(); ++i) {
            TVLMBioSample *sample = samples.GetItem(i);
            if (!sample || sample->KeyCode().trimmed().compare(code, Qt::CaseInsensitive) != 0)
                continue;
            if (!found) {
                found = sample;
            } else if (sample->EmpID() != found->EmpID()) {
                if (message)
                    *message = QStringLiteral("The key code \"%1\" belongs to more than one employee").arg(code);
                return nullptr;
            }
        }
        return found;
    }
    // Any other kind or format identifies nobody, with reason still irSearched.
    return nullptr;
}

bool TVLMTimeIOVFProcessPeer::Process(TVLMTimeIOInputPeer *inputPeer, TVLMTimeIOInput &input, TVLMTimeIOProcessResult &result)
{
    // The punch time is taken once, before any lookup, so a slow server does not move it.
    const TDateTime now = zu::snapToMillisecond(TVLMTimeMan::Instance().Now());
    const qint64 start = TickCountMs();
    result.InputPeer = inputPeer;
    result.ProcessPeer = this;
    if (input.Actions())
        result.InputActions().Assign(input.Actions());

    // The sample is copied while the list cannot change; what follows may
    // let the event loop run (a progress listener), and a reload with it.
    TVLMEmpBioSample sample;
    {
        const QReadLocker lock(&m_storage.SampleLock());
        int reason = irSearched;
        QString message;
        TVLMBioSample *found = Identify(input, reason, &message);
        // A miss still returns true with Found false: the processing finished, and nobody was
        // found.
        result.Found = found != nullptr;
        if (!found) {
            result.BadSample = reason == irNoTemplate;
            result.Message = message;
            if (reason == irSearched && input.InputKind() == TVLMTimeIOInput::ikFingerImage && m_storage.Preparing()) {
                // Only the older samples were searched: the finger may be
                // among those still being prepared. Asking for another touch
                // loses nobody's punch, answering "unrecognized" might.
                result.BadSample = true;
                result.Message = QStringLiteral("The enrolled fingerprints are still being prepared: please touch again");
            }
            return true;
        }
        sample.Assign(found);
        sample.SetDeviceCode(found->DeviceCode());
        sample.SetMatchScore(found->MatchScore());
    }

    result.MatchScore = sample.MatchScore();
    // Covers identification only; Execute later replaces it with the whole processing time.
    result.ElapsedMs = TickCountMs() - start;
    TVLMTimeActions &actions = result.TimeActions();
    actions.Assign(&sample.Actions());
    TVLMPersonInfo &person = result.Person();
    person.Assign(&sample.GetEmpItem());
    person.SetEmpCode(sample.EmpCode());
    person.SetDeviceCode(sample.DeviceCode());
    person.SetEmpID(sample.EmpID());
    TVLMTimeLogRecord &punch = result.Punch();
    punch.SetWorkTime(now);
    actions.SetAccessControlBits(sample.Actions().AccessControlBits());
    // The door bits come from the sample and are zeroed when the punch time lies outside the
    // access period.
    if (!IsInsideAccessPeriod(actions.AccessPeriod(), now))
        actions.SetAccessControlBits(0);
    punch.SetSource(inputPeer ? inputPeer->DeviceName() : QString());
    // Listeners see the person and the punch time before the lookup, which may wait on the server.
    NotifyProgress({TimeIOProgress::pkIdentified, &result, 0});

    // However the server fares, the touch is answered in time: the lookup
    // and the store together wait for it no longer than the storage's
    // ServerWaitMs (what the listeners take in between is theirs).
    const int serverWaitMs = m_storage.ServerWaitMs();
    QElapsedTimer lookup;
    lookup.start();
    // When the lookup finds nothing, the person keeps what the sample gave.
    if (TVLMPersonInfo *details = m_storage.FindPerson(sample.EmpID(), QDeadlineTimer(serverWaitMs)))
        person.Assign(details);
    // What the lookup left of the wait goes to storing, never below zero: a 3000 ms wait with a
    // 1200 ms lookup leaves 1800 ms.
    const qint64 storeBudgetMs = std::max<qint64>(0, serverWaitMs - lookup.elapsed());
    NotifyProgress({TimeIOProgress::pkDetailsLoaded, &result, 0});
    punch.SetEmpDeviceCode(person.GetDeviceCode());

    storeAttendance(result, QDeadlineTimer(storeBudgetMs));
    // Returns true even when storing failed; StoreStatus, Cached and StoreFailed tell how it went.
    return true;
}

void TVLMTimeIOVFProcessPeer::storeAttendance(TVLMTimeIOProcessResult &result, const QDeadlineTimer &serverDeadline)
{
    TVLMGatelogConfigInputActions &actions = result.InputActions();
    TVLMTimeLogRecord &punch = result.Punch();
    // Needs all three: the finger's actions allow attendance, the input is for attendance, and it
    // goes to the time log or the time bill. Otherwise the punch is ioOther and StoreStatus stays
    // -1.
    const bool attendance = result.TimeActions().ForAttendance() && actions.IsForAttendance
                            && (actions.ProcessToTimeLog || actions.ProcessToTimebill);
    if (!attendance) {
        punch.SetInOutFlag(TVLMTimeLogRecord::ioOther);
        return;
    }
    punch.SetInOutFlag(actions.InOutTypeInt);
    QString error;
    const auto status = m_storage.StorePunch(punch, &result.TodayPunches(), actions.ProcessToTimebill, DupTime,
                                             result.Person().GetEmpID(), &error, serverDeadline);
    result.StoreStatus = status;
    // Only an unavailable database leads to the cache; any other status is final.
    if (status != TGatelogDataStorage::ssUnavailable)
        return;
    // The cached row keeps the flag the punch is shown with: set before
    // the row is written.
    const int inOut = punch.GetInOutFlag();
    const int storedBefore = punch.GetStoredFlag();
    // An in punch is cached with stored flag ioIn, an out punch with ioOut, and anything else with
    // stNeither.
    punch.SetStoredFlag(inOut == TVLMTimeLogRecord::ioIn || inOut == TVLMTimeLogRecord::ioOut ? inOut
                                                                                              : TVLMTimeLogRecord::stNeither);
    QString cacheError;
    if (!AppendToLocalCache(punch, actions.ProcessToTimebill, DupTime, &cacheError)) {
        // Restoring the flag keeps a punch that neither store took from being shown as stored.
        punch.SetStoredFlag(storedBefore);
        result.StoreFailed = true;
        result.Message = QStringLiteral("The punch was not stored: %1; the local cache failed too: %2").arg(error, cacheError);
        qCCritical(lcPunch, "%s", qPrintable(result.Message));
        emit PunchLost(result.Message);
        return;
    }
    // StoreStatus stays ssUnavailable; PunchStored counts the punch through Cached.
    result.Cached = true;
}

bool TVLMTimeIOVFProcessPeer::AppendToLocalCache(const TVLMTimeLogRecord &punch, bool processToTimebill, int dupTime,
                                                 QString *error)
{
    TVLMTimeLogCacheRecord record;
    record.CopyFields(punch);
    record.SetSourceID(punch.GetSourceID());
    record.DupTime = dupTime;
    record.ProcessToTimebill = processToTimebill;
    // Marked pending for the upload, carrying DupTime and the time-bill choice with it.
    record.ProcessedToMaster = false;
    return m_cache.AppendRecord(record, error);
}
