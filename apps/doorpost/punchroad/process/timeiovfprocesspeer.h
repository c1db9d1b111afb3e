#pragma once
// TVLMTimeIOVFProcessPeer: the terminal's process peer. For every input it
// finds the employee (a finger against the enrolled samples, or a typed key
// code), decides what the touch may do (attendance; the door, within the
// employee's daily access window), builds the punch and stores it through
// the engine, or in the local cache while the main database cannot take it.
//
// The promise: a punch shown as stored is in the main database, one shown
// as cached is on disk in the local cache (and the upload hands it over
// exactly once); a punch neither took is reported as not stored, never as
// cached.
//
// Timers: the reload of the samples (never more often than every 10 s; the
// read and the preparation of the templates run on workers, see
// TGatelogDataStorage) and the upload of cached
// punches (only while the local cache is enabled; never faster than once a
// second, whatever the settings say; a minute when no interval is stored).

#include "doorpost/punchroad/cache/krvlocalcache.h"
#include "doorpost/punchroad/cache/localcacheupload.h"
#include "doorpost/punchroad/peers/timeiopeers.h"
#include "doorpost/punchroad/storage/gatelogdatastorage.h"

#include "zu/program/zutimer.h"

class TVLMBioSample;
class TVLMVeriFinger;
class TVLMADOConnection;
class TVLMGatelogConfigDB;
class TVLMGatelogConfigLog;

class TVLMTimeIOVFProcessPeer : public TVLMTimeIOProcessPeer {
    Q_OBJECT
public:
    static constexpr int kMinReloadIntervalMs = 10000;
    static constexpr int kMinUploadIntervalMs = 1000;

    // Why identification found nobody.
    enum IdentifyReason { irSearched = 0, irNoTemplate = 2 };

    // The main connection and the local cache database are not owned.
    TVLMTimeIOVFProcessPeer(TVLMADOConnection *connection, kronivo::Database *localCache, QObject *owner = nullptr);
    ~TVLMTimeIOVFProcessPeer() override;

    bool Process(TVLMTimeIOInputPeer *inputPeer, TVLMTimeIOInput &input, TVLMTimeIOProcessResult &result) override;
    int GetSampleCount() override { return m_storage.SampleCount(); }
    void Reload() override { m_storage.Reload(); }
    void ApplyConfig() override;
    // What the upload timer does: a chunk with a limit; without one the
    // whole pending list, in slices that let the touches in between.
    void UploadTick();

    // The sample of the input's person, nil when none; reason says why not,
    // message why a key code was refused.
    TVLMBioSample *Identify(TVLMTimeIOInput &input, int &reason, QString *message = nullptr);
    // The punch as a pending row of the local cache; false (error says why)
    // when it could not be written.
    bool AppendToLocalCache(const TVLMTimeLogRecord &punch, bool processToTimebill, int dupTime, QString *error = nullptr);

    // 255 for ratio 0 down to 0 for ratio 100.
    static int SearchWindow(unsigned ratio);
    // The resolution handed to extraction.
    static int ProbeResolution(int dpi, bool compatibleMode);

    TVLMVeriFinger *Matcher() const { return m_matcher; }
    void SetMatcher(TVLMVeriFinger *matcher)
    {
        m_matcher = matcher;
        m_storage.SetMatcher(matcher);
    }
    void SetCompatibleMode(bool on) { m_compatibleMode = on; }
    bool CompatibleMode() const { return m_compatibleMode; }
    // At least kMinReloadIntervalMs.
    void SetReloadInterval(int ms);
    int ReloadIntervalMs() const { return m_reloadTimer.Interval(); }

    // Until a configuration is applied, what a tree with its defaults says.
    int FingerScoreThreshold = 0;
    int DupTime = 0; // seconds; 0 when the duplicate check is off
    unsigned SearchIndexRatio = 0;
    bool UseShiftTime = false;

    TGatelogDataStorage &Storage() { return m_storage; }
    TdmKRVLocalCache &LocalCache() { return m_cache; }
    TdmTimeLocalCacheUploadMan &UploadManager() { return m_upload; }
    kronivo::Timer &UploadTimer() { return m_uploadTimer; }
    kronivo::Timer &ReloadTimer() { return m_reloadTimer; }

signals:
    // A punch could be kept neither in the main database nor in the cache.
    void PunchLost(const QString &error);

private:
    void applyLog(const TVLMGatelogConfigLog &log);
    void applyDB(const TVLMGatelogConfigDB &db);
    void storeAttendance(TVLMTimeIOProcessResult &result, const QDeadlineTimer &serverDeadline);

    TVLMVeriFinger *m_matcher = nullptr;
    bool m_compatibleMode = false;
    TGatelogDataStorage m_storage;
    TdmKRVLocalCache m_cache;
    TdmTimeLocalCacheUploadMan m_upload;
    kronivo::Timer m_uploadTimer;
    kronivo::Timer m_reloadTimer;
    bool m_uploadGoesOn = false; // the rest of a round is queued
    QString m_uploadError;       // why the last tick stopped short, as logged
};
