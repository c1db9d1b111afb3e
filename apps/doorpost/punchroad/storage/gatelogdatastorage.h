#pragma once
// TGatelogDataStorage: what the terminal's process peer works with: the
// enrolled samples it identifies against, the lookup of the identified
// person and the punch writer.
//
// Threads. The samples are read on a worker thread with a connection of its
// own (a reload never holds up a punch, nor waits on the main connection)
// and the new list is swapped in on the user-interface thread under the
// write side of SampleLock(); identification holds the read side. Key codes
// are looked up in the new list at once; its templates are prepared for the
// matcher on a thread of their own (for 20,000 fingers that takes a while)
// and fingerprint identification searches the last list whose preparation
// is done (FingerSamples()) until then. The person lookup, storing and
// the upload's look for a punch already stored run on the punch writer (a
// connection of its own on a worker, punchwriter.h): the user-interface
// thread waits for each only up to a deadline, and only while the main
// connection is connected; storing answers "unavailable" otherwise, and
// the punch goes to the local cache. A statement that misses its deadline
// has failed: the main connection is closed (the indicator shows it) until
// a reconnect succeeds.

#include "doorpost/punchroad/connection/vlmadoconnection.h"
#include "doorpost/punchroad/identification/gatelogdata.h"
#include "doorpost/punchroad/storage/punchwriter.h"

#include "biometrics/matching/verifinger.h"
#include "biometrics/stores/biosamplelist.h"
#include "timeobject/attendance/timelogrecord.h"

#include <QtCore/QDeadlineTimer>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QReadWriteLock>

#include <memory>
#include <optional>

class TVLMEmpDataItems;
class TVLMPersonInfo;

namespace kronivo {
class Database;
class WorkerConnection;
} // namespace kronivo

class TGatelogDataStorage : public QObject {
    Q_OBJECT
public:
    // What storing a punch came to.
    enum StoreStatus { ssStored = 0, ssRefused = 1, ssUnavailable = 2 };

    explicit TGatelogDataStorage(TVLMADOConnection *connection, QObject *parent = nullptr);
    ~TGatelogDataStorage() override;

    TVLMADOConnection *Connection() const { return m_connection; }

    // The samples in ascending G order; hold SampleLock() for reading while
    // walking them. Replaced as a whole by a reload.
    TVLMBioSampleList &Samples() const { return *m_samples; }
    // The newest samples whose templates are prepared for the matcher (all
    // samples when there is no matcher); the same rules.
    TVLMBioSampleList &FingerSamples() const { return *m_fingerSamples; }
    // FingerSamples as the matcher searches them, made once for each list
    // (empty without a matcher); the same rules.
    const kronivo::SearchCandidates &FingerCandidates() const { return *m_fingerCandidates; }
    bool Preparing() const { return m_preparing != nullptr; }
    // The matcher the templates are prepared for; not owned, outlives this.
    void SetMatcher(TVLMVeriFinger *matcher);
    QReadWriteLock &SampleLock() const { return m_sampleLock; }
    int SampleCount() const;

    // Reads the samples on the worker and swaps them in when the whole read
    // succeeded (a failed read keeps the old ones); Reloaded follows.
    void Reload();
    // The same, read here on `db` and swapped at once (tests, benchmarks).
    bool ReloadFrom(kronivo::Database &db, QString *error = nullptr);

    // The local cache database that keeps a copy of the samples: every
    // reload that finds them changed rewrites it (on the reload's worker,
    // through a connection of its own).
    void SetLocalCopy(const QString &localConnString) { m_localCopy = localConnString; }
    // The samples from the copy in `local`, as a terminal started while the
    // main database is away needs them; false (error says why) leaves the
    // samples as they are.
    bool LoadLocalCopy(kronivo::Database &local, QString *error = nullptr);
    bool Reloading() const;

    // Off: nothing is kept (the terminal looks each person up); on: the
    // employees are read with every reload and looked up in memory.
    bool CacheEmployees() const { return m_cacheEmployees; }
    void SetCacheEmployees(bool cache);

    // How long a touch waits for the main database at most (the person
    // lookup and the store together), and the upload for one statement; a
    // punch the server does not take by then is cached, so that every touch
    // is answered within a second.
    static constexpr int kServerWaitMs = 500;
    int ServerWaitMs() const { return m_serverWaitMs; }
    void SetServerWaitMs(int ms) { m_serverWaitMs = ms; }

    // The employee with all columns and the photo; nil when the connection
    // is down, no such employee exists, the lookup fails or the server did
    // not answer before the deadline.
    TVLMPersonInfo *FindPerson(int empId, const QDeadlineTimer &deadline);

    // Stores the punch through the engine and copies its stored and in/out
    // flags back; `today` (may be nil) receives the day's punches. With
    // empId >= 0 the employee's earlier unsummarised days become absences,
    // in the punch's transaction: whatever fails, nothing of it is stored.
    // error receives why for ssUnavailable (also a server that did not
    // answer before the deadline: the punch may then still be stored later,
    // see HoldsPunch; *sentLate, when given, says so); a lost connection is
    // reported to the connection, which then reconnects.
    StoreStatus StorePunch(TVLMTimeLogRecord &punch, TVLMTimeLogRecords *today, bool processToTimebill, int dupTime, int empId,
                           QString *error, const QDeadlineTimer &deadline, bool *sentLate = nullptr);
    // Whether the main database already holds a punch of the same device
    // code, moment and source (an upload sent again, or a store that
    // completed after its deadline); nullopt, with why it could not be
    // asked in *error, when it could not be asked.
    std::optional<bool> HoldsPunch(const TVLMTimeLogRecord &punch, const QDeadlineTimer &deadline, QString *error = nullptr);
    // A statement that missed its deadline has not ended yet: every call
    // above answers at once as if the server were away.
    bool WriterBusy() const;

signals:
    // A reload ended; ok false: the old samples stay.
    void Reloaded(bool ok, int count);
    // The newest samples are prepared and serve fingerprint identification.
    void SamplesPrepared(int count);

private:
    struct Preparation;
    void swapIn(std::shared_ptr<TVLMBioSampleList> samples, std::shared_ptr<TVLMEmpDataItems> employees, bool prepareHere);
    void prepared(const std::shared_ptr<TVLMBioSampleList> &samples, const TVLMVeriFinger::PreparedTemplates &templates);
    void stopPreparing();
    std::shared_ptr<const kronivo::SearchCandidates> candidatesOf(TVLMBioSampleList &samples);
    kronivo::PunchWriter *writer();
    // Why a statement did not run, and the connection closed when it was
    // sent and missed its deadline.
    QString notAnswered(kronivo::PunchWriter::Outcome outcome);
    // Why nothing is sent while the main connection is down.
    QString notConnected() const;
    void reportFailure(kronivo::DatabaseErrorKind kind);

    QPointer<TVLMADOConnection> m_connection;
    TVLMVeriFinger *m_matcher = nullptr;
    QString m_localCopy;
    QByteArray m_copyDigest; // of what the copy holds
    std::shared_ptr<TVLMBioSampleList> m_samples;
    std::shared_ptr<TVLMBioSampleList> m_fingerSamples;
    std::shared_ptr<const kronivo::SearchCandidates> m_fingerCandidates;
    std::shared_ptr<Preparation> m_preparing;
    std::shared_ptr<TVLMEmpDataItems> m_employees;
    mutable QReadWriteLock m_sampleLock;
    std::unique_ptr<kronivo::WorkerConnection> m_worker;
    std::unique_ptr<kronivo::PunchWriter> m_writer;
    QString m_workerConnString;
    std::unique_ptr<TVLMPersonInfo> m_personBuffer;
    bool m_cacheEmployees = false;
    int m_serverWaitMs = kServerWaitMs;
};
