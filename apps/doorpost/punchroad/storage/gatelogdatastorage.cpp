/*
 * Keeps the enrolled sample lists and the employee list that identification reads, and runs the
 * terminal's statements on the main database. Reload and ReloadFrom read through loadAll and
 * refresh the local copy through keepCopy. swapIn then replaces m_samples under the write lock and
 * has the templates prepared, either on the spot or on a Preparation thread. The answer reaches
 * prepared, the only place m_fingerSamples and m_fingerCandidates move forward. FindPerson,
 * StorePunch and HoldsPunch hand a job to the PunchWriter from writer() and get results back
 * through shared structs the job owns. A missed deadline or a lost connection becomes a report to
 * the connection.
 */
#include "doorpost/punchroad/storage/gatelogdatastorage.h"

#include "doorpost/punchroad/connection/vlmadoconnection.h"
#include "doorpost/punchroad/identification/empbiosample.h"
#include "doorpost/punchroad/identification/enrolledcopy.h"
#include "doorpost/punchroad/identification/personinfo.h"
#include "doorpost/punchroad/storage/gatelogtimebill.h"

#include "dataset/connection/workerconnection.h"
#include "timebill/punches/punchconversion.h"
#include "timeobject/stores/timelogstore.h"

#include <QtCore/QMutex>

#include <atomic>
#include <cmath>
#include <exception>
#include <thread>

namespace {

// Moments are stored to the millisecond.
constexpr TDateTime kMillisecond = 1.0 / 86400000.0;

// What one read gives: samples stays null when the read failed and error says why; employees is
// set only when they were asked for.
struct Loaded {
    std::shared_ptr<TVLMBioSampleList> samples;
    std::shared_ptr<TVLMEmpDataItems> employees;
    QString error;
    QByteArray copyDigest; // of the copy written or found unchanged; empty: none
};

// The local copy brought up to date with what was loaded, unless it holds
// that already (a reload finds the same fingers most of the time).
void keepCopy(Loaded &loaded, const QString &localCopy, const QByteArray &copyDigest)
{
    // There is nothing to compare after a failed read, and nothing to write without a local copy
    // set; copyDigest then stays empty, so the caller keeps its own digest.
    if (!loaded.samples || localCopy.isEmpty())
        return;
    const QByteArray digest = kronivo::EnrolledCopy::Digest(*loaded.samples);
    // The copy already holds these samples: the digest is recorded again but nothing is written.
    if (digest == copyDigest) {
        loaded.copyDigest = digest;
        return;
    }
    kronivo::Database local = kronivo::Database::open(localCopy);
    QString error;
    // Only a successful save records the digest. After a failure copyDigest stays empty and the
    // stored digest keeps its old value, so the next reload finds a different digest and writes
    // again.
    if (kronivo::EnrolledCopy::Save(local, *loaded.samples, &error))
        loaded.copyDigest = digest;
    else
        qWarning("The copy of the enrolled fingers was not written: %s", qPrintable(error));
}

// The samples (and, when asked, the employees) read on one connection.
Loaded loadAll(kronivo::Database &db, bool withEmployees)
{
    Loaded loaded;
    // A closed connection fails the read at once, with the connection's own error.
    if (!db.isOpen()) {
        loaded.error = db.errorString();
        return loaded;
    }
    auto samples = std::make_shared<TVLMBioSampleList>(nullptr, &TVLMEmpBioSample::staticClass());
    auto employees = std::make_shared<TVLMEmpDataItems>();
    TdmGatelogData data(db.sql());
    TVLMDataCacheList caches;
    // Each cache binds a dataset to the list it fills; the employees cache is added only when
    // asked, so GetCount is one or two.
    caches.AddCache()->Bind(&data.GetFingerprintsDataset(), samples.get());
    if (withEmployees)
        caches.AddCache()->Bind(&data.GetEmployeesDataset(), employees.get());
    // The read counts only when RefreshAll's result equals the number of caches bound. With
    // employees, a failed employee read fails the samples too, and both lists are dropped. Without
    // a message from the connection a fixed one is given.
    if (caches.RefreshAll() != caches.GetCount()) {
        loaded.error = db.errorString().isEmpty() ? QStringLiteral("The enrolled fingerprints could not be read")
                                                  : db.errorString();
        return loaded;
    }
    // Lists are handed over only on success, so a null samples pointer is the caller's sign of
    // failure.
    loaded.samples = std::move(samples);
    if (withEmployees)
        loaded.employees = std::move(employees);
    return loaded;
}

} // namespace

// One preparation of the templates on a thread of its own. The thread
// answers through `owner` (cleared under the lock when the storage goes)
// and stops early once `cancel` is set.
struct TGatelogDataStorage::Preparation {
    // Guards owner: the thread checks it and posts its answer while holding this lock, and
    // stopPreparing clears it under the same lock, so once it is cleared no answer can be posted.
    QMutex lock;
    TGatelogDataStorage *owner = nullptr;
    // Passed to PrepareTemplates to stop between templates, and checked again before posting.
    std::atomic<bool> cancel{false};
    std::thread thread;
};

// m_fingerSamples starts as the same empty list as m_samples and the candidates start empty, so
// identification has something to read before the first reload.
TGatelogDataStorage::TGatelogDataStorage(TVLMADOConnection *connection, QObject *parent)
    : QObject(parent)
    , m_connection(connection)
    , m_samples(std::make_shared<TVLMBioSampleList>(nullptr, &TVLMEmpBioSample::staticClass()))
    , m_fingerSamples(m_samples)
    , m_fingerCandidates(std::make_shared<const kronivo::SearchCandidates>())
    , m_employees(std::make_shared<TVLMEmpDataItems>())
    , m_personBuffer(std::make_unique<TVLMPersonInfo>())
{}

TGatelogDataStorage::~TGatelogDataStorage()
{
    // Waits for a running preparation, so its thread never outlives the storage it answers.
    stopPreparing();
}

void TGatelogDataStorage::stopPreparing()
{
    if (!m_preparing)
        return;
    {
        // Owner is cleared first, under the lock: a thread finishing now finds no one to answer,
        // so nothing is posted for an outdated list or a storage that is going.
        const QMutexLocker lock(&m_preparing->lock);
        m_preparing->owner = nullptr;
    }
    m_preparing->cancel = true;
    // Cancelled, it ends after the template in hand.
    if (m_preparing->thread.joinable())
        m_preparing->thread.join();
    m_preparing.reset();
}

int TGatelogDataStorage::SampleCount() const
{
    const QReadLocker lock(&m_sampleLock);
    return m_samples->GetCount();
}

bool TGatelogDataStorage::Reloading() const
{
    // Pending counts reads still queued or running on the worker.
    return m_worker && m_worker->Pending() > 0;
}

void TGatelogDataStorage::Reload()
{
    if (!m_connection)
        return;
    const QString connString = m_connection->ConnectionString();
    // A worker is bound to one connection string; a changed string gets a new worker.
    if (!m_worker || connString != m_workerConnString) {
        m_worker = std::make_unique<kronivo::WorkerConnection>(connString);
        m_workerConnString = connString;
    }
    if (m_worker->Pending() > 0)
        return; // one read at a time; the one under way brings the news
    const bool withEmployees = m_cacheEmployees;
    m_worker->Run(
        [withEmployees, localCopy = m_localCopy, copyDigest = m_copyDigest](kronivo::Database &db) {
            Loaded loaded = loadAll(db, withEmployees);
            keepCopy(loaded, localCopy, copyDigest);
            return loaded;
        },
        [this](Loaded loaded) {
            const bool ok = loaded.samples != nullptr;
            // Set only when the copy was written or found equal, which needs samples; a failed
            // save keeps the old digest.
            if (!loaded.copyDigest.isEmpty())
                m_copyDigest = loaded.copyDigest;
            if (ok)
                swapIn(std::move(loaded.samples), std::move(loaded.employees), false);
            // Emitted on failure too, with the count of the samples kept.
            emit Reloaded(ok, SampleCount());
        });
}

bool TGatelogDataStorage::ReloadFrom(kronivo::Database &db, QString *error)
{
    // The same steps as Reload, run here on the caller's thread; the templates are prepared before
    // swapIn returns.
    Loaded loaded = loadAll(db, m_cacheEmployees);
    keepCopy(loaded, m_localCopy, m_copyDigest);
    if (!loaded.copyDigest.isEmpty())
        m_copyDigest = loaded.copyDigest;
    const bool ok = loaded.samples != nullptr;
    if (ok)
        swapIn(std::move(loaded.samples), std::move(loaded.employees), true);
    else if (error)
        *error = loaded.error;
    emit Reloaded(ok, SampleCount());
    return ok;
}

bool TGatelogDataStorage::LoadLocalCopy(kronivo::Database &local, QString *error)
{
    auto samples = std::make_shared<TVLMBioSampleList>(nullptr, &TVLMEmpBioSample::staticClass());
    // A failed load leaves samples, digest and employees untouched.
    if (!kronivo::EnrolledCopy::Load(local, *samples, error))
        return false;
    // The digest of what was loaded is what the copy holds, so a reload finding the same fingers
    // does not rewrite it.
    m_copyDigest = kronivo::EnrolledCopy::Digest(*samples);
    // With no employees the employee list stays as it was. No Reloaded is emitted here;
    // SamplesPrepared follows when the templates are ready.
    swapIn(std::move(samples), nullptr, false);
    return true;
}

void TGatelogDataStorage::swapIn(std::shared_ptr<TVLMBioSampleList> samples, std::shared_ptr<TVLMEmpDataItems> employees,
                                 bool prepareHere)
{
    stopPreparing(); // an older list's preparation is of no use now
    // The old lists are freed outside the lock.
    std::shared_ptr<TVLMBioSampleList> oldSamples;
    std::shared_ptr<TVLMEmpDataItems> oldEmployees;
    {
        const QWriteLocker lock(&m_sampleLock);
        // Key codes see the new list from here on; FingerSamples keeps the previous one until
        // prepared() moves it.
        oldSamples = std::exchange(m_samples, samples);
        // A null employees list, from a read without employees or from the local copy, keeps the
        // current one.
        if (employees)
            oldEmployees = std::exchange(m_employees, std::move(employees));
    }
    // Without a matcher there is nothing to prepare: the list serves fingerprint identification at
    // once.
    if (!m_matcher) {
        prepared(samples, {});
        return;
    }
    if (prepareHere) {
        prepared(samples, m_matcher->PrepareTemplates(TVLMVeriFinger::TemplatesOf(*samples)));
        return;
    }
    // Shared between the storage and the thread, so the thread can keep using it after
    // stopPreparing drops the storage's pointer.
    auto preparation = std::make_shared<Preparation>();
    preparation->owner = this;
    m_preparing = preparation;
    preparation->thread = std::thread(
        [preparation, samples, matcher = m_matcher, templates = TVLMVeriFinger::TemplatesOf(*samples)] {
            TVLMVeriFinger::PreparedTemplates made = matcher->PrepareTemplates(templates, &preparation->cancel);
            const QMutexLocker lock(&preparation->lock);
            // Posts only under the lock, and only while owner is set and cancel is not; prepared
            // then runs later through the queued call on the owner's thread.
            if (TGatelogDataStorage *owner = preparation->owner; owner && !preparation->cancel)
                QMetaObject::invokeMethod(
                    owner, [owner, samples, made = std::move(made)] { owner->prepared(samples, made); }, Qt::QueuedConnection);
        });
}

void TGatelogDataStorage::prepared(const std::shared_ptr<TVLMBioSampleList> &samples,
                                   const TVLMVeriFinger::PreparedTemplates &templates)
{
    // Compares pointers: an answer queued before a newer swapIn finds m_samples replaced and is
    // dropped.
    if (samples != m_samples)
        return; // a newer list came meanwhile
    if (m_matcher)
        m_matcher->AttachPrepared(*samples, templates);
    // Set only for a threaded preparation; in the other paths stopPreparing has already reset it.
    if (m_preparing) {
        if (m_preparing->thread.joinable())
            m_preparing->thread.join(); // it has posted its answer: ending
        m_preparing.reset();
    }
    // The fingers' candidates are made once here, not at every touch.
    std::shared_ptr<const kronivo::SearchCandidates> candidates = candidatesOf(*samples);
    std::shared_ptr<TVLMBioSampleList> old;
    {
        const QWriteLocker lock(&m_sampleLock);
        // Both pointers move together under the write lock, so a reader never sees one list's
        // candidates beside another list's samples. The old list and candidates are freed at the
        // end of the function, outside the lock.
        old = std::exchange(m_fingerSamples, samples);
        candidates = std::exchange(m_fingerCandidates, std::move(candidates));
    }
    emit SamplesPrepared(samples->GetCount());
}

std::shared_ptr<const kronivo::SearchCandidates> TGatelogDataStorage::candidatesOf(TVLMBioSampleList &samples)
{
    // Without a matcher the set is empty.
    return std::make_shared<const kronivo::SearchCandidates>(m_matcher ? m_matcher->Candidates(samples)
                                                                       : kronivo::SearchCandidates());
}

void TGatelogDataStorage::SetMatcher(TVLMVeriFinger *matcher)
{
    // Only the candidates are rebuilt for the list in FingerSamples; templates for this matcher
    // are prepared at the next swapIn.
    m_matcher = matcher;
    std::shared_ptr<const kronivo::SearchCandidates> candidates = candidatesOf(*m_fingerSamples);
    const QWriteLocker lock(&m_sampleLock);
    // The old candidates end up in the local and are freed after the lock is released.
    candidates = std::exchange(m_fingerCandidates, std::move(candidates));
}

void TGatelogDataStorage::SetCacheEmployees(bool cache)
{
    // Turning caching on keeps the empty list until the next reload reads the employees; cached
    // lookups find nobody meanwhile.
    if (cache == m_cacheEmployees)
        return;
    m_cacheEmployees = cache;
    if (!cache) {
        const QWriteLocker lock(&m_sampleLock);
        m_employees = std::make_shared<TVLMEmpDataItems>();
    }
}

kronivo::PunchWriter *TGatelogDataStorage::writer()
{
    if (!m_connection)
        return nullptr;
    const QString connString = m_connection->ConnectionString();
    // A new connection string gets a new writer; the old one is left to finish any late job on its
    // own.
    if (!m_writer || m_writer->ConnectionText() != connString)
        m_writer = std::make_unique<kronivo::PunchWriter>(connString);
    return m_writer.get();
}

bool TGatelogDataStorage::WriterBusy() const
{
    return m_writer && m_writer->Busy();
}

QString TGatelogDataStorage::notAnswered(kronivo::PunchWriter::Outcome outcome)
{
    // With Busy nothing was posted, so the connection is not blamed again.
    if (outcome == kronivo::PunchWriter::Outcome::Busy)
        return QStringLiteral("The main database has not yet answered an earlier statement");
    const QString why = QStringLiteral("The main database did not answer in time");
    // A job that was sent and missed its deadline counts as a connection failure.
    if (m_connection)
        m_connection->CommandFailed(kronivo::DatabaseErrorKind::Connection, why);
    return why;
}

QString TGatelogDataStorage::notConnected() const
{
    const QString why = m_connection ? m_connection->LastError() : QString();
    return why.isEmpty() ? QStringLiteral("The main database is not connected")
                         : QStringLiteral("The main database is not connected: %1").arg(why);
}

void TGatelogDataStorage::reportFailure(kronivo::DatabaseErrorKind kind)
{
    // Only connection failures reach the connection; other errors stay with the caller.
    if (m_connection && kind == kronivo::DatabaseErrorKind::Connection)
        m_connection->CommandFailed(kind);
}

TVLMPersonInfo *TGatelogDataStorage::FindPerson(int empId, const QDeadlineTimer &deadline)
{
    if (!m_connection || !m_connection->Connected())
        return nullptr;
    // Read from the cached list under the read lock; the copy into m_personBuffer happens while
    // the lock is held.
    if (m_cacheEmployees) {
        const QReadLocker lock(&m_sampleLock);
        TVLMEmpDataItem *item = m_employees->FindByEmpID(empId);
        if (!item)
            return nullptr;
        m_personBuffer->Assign(item);
        // The returned pointer is the same buffer on every call; the next FindPerson overwrites
        // it.
        return m_personBuffer.get();
    }
    kronivo::PunchWriter *punchWriter = writer();
    struct Lookup {
        std::unique_ptr<TVLMPersonInfo> person;
        kronivo::DatabaseErrorKind failure = kronivo::DatabaseErrorKind::None;
    };
    // Held through a shared pointer, so a job running past the deadline writes into memory it
    // still owns.
    auto lookup = std::make_shared<Lookup>();
    const auto outcome = punchWriter->Call(
        [lookup, empId](kronivo::Database &db) {
            if (!db.isOpen()) {
                lookup->failure = kronivo::DatabaseErrorKind::Connection;
                return;
            }
            try {
                TdmGatelogData data(db.sql());
                TVLMADODataset &employee = data.EmployeeById(empId);
                employee.open();
                if (!employee.isEmpty()) {
                    lookup->person = std::make_unique<TVLMPersonInfo>();
                    lookup->person->LoadFromDataset(employee);
                } else if (db.connectionBroken()) {
                    lookup->failure = kronivo::DatabaseErrorKind::Connection;
                }
                employee.close();
            } catch (const std::exception &) {
                // A half-loaded person is discarded.
                lookup->person.reset();
                lookup->failure = db.failureKind();
            }
        },
        deadline);
    if (outcome != kronivo::PunchWriter::Outcome::Answered) {
        notAnswered(outcome); // a lookup that missed its deadline failed as a store does
        return nullptr;
    }
    reportFailure(lookup->failure);
    if (!lookup->person)
        return nullptr;
    m_personBuffer->Assign(lookup->person.get());
    return m_personBuffer.get();
}

namespace {

// What storing a punch on the writer's connection came to.
struct Stored {
    // Starts unavailable, so every early return from storeOn reads as a failure.
    TGatelogDataStorage::StoreStatus status = TGatelogDataStorage::ssUnavailable;
    QString error;
    kronivo::DatabaseErrorKind failure = kronivo::DatabaseErrorKind::None;
    // Codes from kronivo::codeOf, which StorePunch copies back into the caller's punch.
    int storedFlag = 0;
    int inOutFlag = 0;
    bool haveDay = false;
    std::vector<kronivo::engine::Punch> day;
};

// The punch is taken by value: the job owns its copy.
void storeOn(kronivo::Database &db, TVLMTimeLogRecord punch, bool wantDay, bool processToTimebill, int dupTime, int empId,
             Stored &stored)
{
    if (!db.isOpen()) {
        stored.error = db.errorString();
        stored.failure = kronivo::DatabaseErrorKind::Connection;
        return;
    }
    try {
        // The engine gets empId, so with empId >= 0 the employee's earlier unsummarised days are
        // marked absent in the same store.
        GatelogTimeBillMain engine(db, empId);
        AddTimeLogResult result = engine.AddTimeLog(punch, dupTime, processToTimebill);
        if (!result.error.isEmpty()) {
            stored.error = result.error;
            stored.failure = result.errorKind;
            return;
        }
        // The stored flag says what happened; answer is false for a punch
        // stored without a time card too.
        stored.storedFlag = kronivo::codeOf(result.storedFlag);
        stored.inOutFlag = kronivo::codeOf(result.inOutFlag);
        const bool refused = result.storedFlag == kronivo::PunchStored::Duplicate;
        // A refused punch shows the day it would have joined, too.
        if (wantDay && result.dayPunches) {
            stored.haveDay = true;
            stored.day = std::move(*result.dayPunches);
        }
        // Only a Duplicate stored flag counts as refused; every other flag is ssStored.
        stored.status = refused ? TGatelogDataStorage::ssRefused : TGatelogDataStorage::ssStored;
    } catch (const std::exception &e) {
        stored.status = TGatelogDataStorage::ssUnavailable;
        stored.error = QString::fromUtf8(e.what());
        stored.failure = db.failureKind();
    }
}

} // namespace

TGatelogDataStorage::StoreStatus TGatelogDataStorage::StorePunch(TVLMTimeLogRecord &punch, TVLMTimeLogRecords *today,
                                                                 bool processToTimebill, int dupTime, int empId, QString *error,
                                                                 const QDeadlineTimer &deadline, bool *sentLate)
{
    const auto unavailable = [&](const QString &why) {
        if (error)
            *error = why;
        return ssUnavailable;
    };
    if (sentLate)
        *sentLate = false;
    if (!m_connection || !m_connection->Connected())
        return unavailable(notConnected());
    auto stored = std::make_shared<Stored>();
    const auto outcome = writer()->Call(
        [stored, punch, wantDay = today != nullptr, processToTimebill, dupTime, empId](kronivo::Database &db) {
            storeOn(db, punch, wantDay, processToTimebill, dupTime, empId, *stored);
        },
        deadline);
    if (outcome != kronivo::PunchWriter::Outcome::Answered) {
        if (sentLate)
            *sentLate = outcome == kronivo::PunchWriter::Outcome::TimedOut;
        return unavailable(notAnswered(outcome));
    }
    reportFailure(stored->failure);
    if (stored->status == ssUnavailable)
        return unavailable(stored->error);
    // The flags are copied back for stored and refused punches alike.
    punch.SetStoredFlag(stored->storedFlag);
    punch.SetInOutFlag(stored->inOutFlag);
    if (today && stored->haveDay)
        kronivo::copyPunchesTo(stored->day, *today);
    return stored->status;
}

std::optional<bool> TGatelogDataStorage::HoldsPunch(const TVLMTimeLogRecord &punch, const QDeadlineTimer &deadline,
                                                    QString *error)
{
    const auto unknown = [&](const QString &why) -> std::optional<bool> {
        if (error)
            *error = why;
        return std::nullopt;
    };
    if (!m_connection || !m_connection->Connected())
        return unknown(notConnected());
    struct Look {
        std::optional<bool> held;
        kronivo::DatabaseErrorKind failure = kronivo::DatabaseErrorKind::None;
        QString error;
    };
    auto look = std::make_shared<Look>();
    const auto outcome = writer()->Call(
        [look, punch](kronivo::Database &db) {
            TVLMTimeLogRecords held;
            const TDateTime at = punch.GetWorkTime();
            // Rows are loaded for the device code within one millisecond on each side of the
            // punch's moment.
            if (!db.isOpen()
                || !kronivo::LoadTimeLogs(db, punch.GetEmpDeviceCode(), at - kMillisecond, at + kMillisecond, held,
                                          &look->error)) {
                look->failure = db.failureKind();
                if (look->error.isEmpty())
                    look->error = db.errorString();
                return;
            }
            // Set only once the load succeeded; a failed open or load leaves it empty.
            look->held = false;
            for (int i = 0; i < held.Count(); ++i) {
                const TVLMTimeLogRecord &row = held.GetItem(i);
                // Within the loaded window only a row closer than half a millisecond with the same
                // source counts. Example: a punch at 08:00:00.000 matches a row at 08:00:00.0004,
                // while a row at 08:00:00.0007 is loaded but does not match.
                if (std::abs(row.GetWorkTime() - at) < kMillisecond / 2 && row.GetSource() == punch.GetSource())
                    look->held = true;
            }
        },
        deadline);
    if (outcome != kronivo::PunchWriter::Outcome::Answered)
        return unknown(notAnswered(outcome));
    reportFailure(look->failure);
    // Tests whether the optional is empty, not whether it is false: only a failed open or load
    // reaches this return.
    if (!look->held)
        return unknown(look->error);
    return look->held;
}
