/*
 * Loads each plug-in interface only after the file has been checked for trust and for that
 * interface's exports, so no code from a refused library runs. Load, MapFunctions and Initialize
 * follow in that order, and Unload calls Finalize before the module is closed. Every call into a
 * library goes through Call, which hands it, with the deadline, to a kronivo::GuardedCaller; a
 * crash or a timeout sets m_refused for good. The lambdas capture function pointers, arguments and
 * a keepAlive owner by value, so whatever a call reads lives as long as the call object does.
 * TVLMTimeIOPlugInV1Peer loads both interfaces from one path and turns identification and result
 * events into calls.
 */
#include "doorpost/outputs/gatelogplugin.h"

#include "doorpost/outputs/gatelogpluginrecords.h"
#include "doorpost/outputs/trustedlibrary.h"
#include "doorpost/punchroad/peers/timeioresult.h"

#include "biometrics/stores/timeactions.h"

#include <QtCore/QFileInfo>
#include <QtCore/QLoggingCategory>

#include <dlfcn.h>

#include <atomic>

namespace {
Q_LOGGING_CATEGORY(lcPlugIn, "kronivo.doorpost.plugin")
}

bool TkviPlugInBase::Load(const QString &path, TkviPlugInLoadingResult &result)
{
    m_path = path;
    m_loaded = LoadModule(path, result);
    if (!m_loaded)
        return false;
    if (!MapFunctions(m_module)) {
        result.Success = false;
        result.Message = QStringLiteral("Module function mapping failed");
        FreeModule();
        m_loaded = false;
        return false;
    }
    Initialize();
    return true;
}

void TkviPlugInBase::Unload()
{
    if (!m_loaded)
        return;
    Finalize();
    FreeModule();
    m_loaded = false;
}

bool TkviPlugInBase::LoadModule(const QString &path, TkviPlugInLoadingResult &result)
{
    // Nothing of a library runs unless it is trusted and offers this interface.
    kronivo::TrustedLibraryFile file(path);
    QString why;
    // Open runs only when every required export is present; otherwise why says whether the file
    // was trusted but lacks the exports, or was refused outright.
    if (file.Exports(RequiredExports()))
        m_module = file.Open(&why);
    else
        why = file.Trusted() ? QStringLiteral("the interface's functions are not exported") : file.Refusal();
    result.Module = m_module;
    result.Success = m_module != nullptr;
    if (!m_module) {
        result.Message = QStringLiteral("Module loading failed");
        // Only a debug line here: a file offering neither interface has already been reported as a
        // warning by TVLMTimeIOPlugInV1Peer::Load.
        qCDebug(lcPlugIn, "%s: %s", qPrintable(path), qPrintable(why));
    }
    return result.Success;
}

void TkviPlugInBase::FreeModule()
{
    // A library that crashed may have left threads or handlers of its own
    // behind: it stays mapped.
    if (m_module && !m_refused)
        dlclose(m_module);
    m_module = nullptr;
}

void *TkviPlugInBase::Symbol(void *module, const char *name) const
{
    return module ? dlsym(module, name) : nullptr;
}

bool TkviPlugInBase::Call(const char *what, std::function<void()> call)
{
    if (m_refused)
        return false;
    // Created at the first call, one per interface object, so the two interfaces of a library each
    // have their own caller.
    if (!m_caller)
        m_caller = std::make_unique<kronivo::GuardedCaller>();
    const QString name = QFileInfo(m_path).fileName();
    // The deadline is read when the call is made, so SetCallDeadlineMs affects only later calls.
    switch (m_caller->Call(std::move(call), m_deadlineMs)) {
    case kronivo::GuardedOutcome::Returned: return true;
    case kronivo::GuardedOutcome::Threw:
        qCWarning(lcPlugIn, "%s raised an exception in %s", qPrintable(name), what);
        return false;
    case kronivo::GuardedOutcome::Crashed:
        qCCritical(lcPlugIn, "%s crashed in %s and is not called again", qPrintable(name), what);
        m_refused = true;
        return false;
    // A call that overran is treated like a crash: the library may still be running it, so it is
    // never called again and, because FreeModule skips refused modules, stays mapped.
    case kronivo::GuardedOutcome::TimedOut:
        qCCritical(lcPlugIn, "%s did not return from %s within %d ms and is dropped for the rest of the run", qPrintable(name),
                   what, m_deadlineMs);
        m_refused = true;
        return false;
    }
    return false;
}

TkviPlugIn::~TkviPlugIn()
{
    Unload();
}

// All four exports must resolve; they are the same four RequiredExports lists, which LoadModule
// checked before the module was opened.
bool TkviPlugIn::MapFunctions(void *module)
{
    m_initialize = reinterpret_cast<KvInitializeFn>(Symbol(module, "kvInitialize"));
    if (!m_initialize)
        return false;
    m_finalize = reinterpret_cast<KvFinalizeFn>(Symbol(module, "kvFinalize"));
    if (!m_finalize)
        return false;
    m_checkPerson = reinterpret_cast<KvCheckPersonPermissionFn>(Symbol(module, "kvCheckPersonPermission"));
    if (!m_checkPerson)
        return false;
    m_checkEntry = reinterpret_cast<KvCheckPersonEntryPermissionFn>(Symbol(module, "kvCheckPersonEntryPermission"));
    return m_checkEntry != nullptr;
}

QList<QByteArray> TkviPlugIn::RequiredExports() const
{
    return {"kvInitialize", "kvFinalize", "kvCheckPersonPermission", "kvCheckPersonEntryPermission"};
}

void TkviPlugIn::Initialize()
{
    // Only the function pointer is captured, so the call reads nothing from this object.
    if (IsLoaded())
        Call("kvInitialize", [fn = m_initialize] { fn(); });
}

void TkviPlugIn::Finalize()
{
    if (IsLoaded())
        Call("kvFinalize", [fn = m_finalize] { fn(); });
}

quint8 TkviPlugIn::CheckPersonEntryPermission(const TVLMTimePlugInV1PersonEntryInfo *info, std::shared_ptr<const void> keepAlive)
{
    if (!IsLoaded() || !m_checkEntry)
        return KV_NO_OPINION;
    // Read only after the call returned in time.
    auto answer = std::make_shared<std::atomic<int>>(KV_NO_OPINION);
    // The answer lives in a shared atomic that the lambda also owns, so a call returning after the
    // deadline writes into memory that still exists rather than into this frame; keepAlive
    // likewise holds the records that info points into.
    if (!Call("kvCheckPersonEntryPermission", [fn = m_checkEntry, info, keepAlive, answer] { *answer = fn(info); }))
        return KV_NO_OPINION;
    return quint8(answer->load());
}

QList<QByteArray> TkviProgEventNotifyPlugIn::RequiredExports() const
{
    return {"kvProgressNotify"};
}

bool TkviProgEventNotifyPlugIn::MapFunctions(void *module)
{
    m_notify = reinterpret_cast<KvProgressNotifyFn>(Symbol(module, "kvProgressNotify"));
    return m_notify != nullptr;
}

void TkviProgEventNotifyPlugIn::Notify(const KvNotifyHeader *header, std::shared_ptr<const void> keepAlive)
{
    if (IsLoaded() && m_notify)
        Call("kvProgressNotify", [fn = m_notify, header, keepAlive] { fn(header); });
}

TVLMTimeIOPlugInV1Peer::TVLMTimeIOPlugInV1Peer(QObject *owner)
    : TVLMTimeIOPlugInPeer(owner)
{}

TVLMTimeIOPlugInV1Peer::~TVLMTimeIOPlugInV1Peer() = default;

void TVLMTimeIOPlugInV1Peer::SetCallDeadlineMs(int ms)
{
    m_entry.SetCallDeadlineMs(ms);
    m_notify.SetCallDeadlineMs(ms);
}

bool TVLMTimeIOPlugInV1Peer::Load(const QString &path, TkviPlugInLoadingResult &result)
{
    m_path = path;
    {
        // One line in the log for a library refused as a whole.
        const kronivo::TrustedLibraryFile file(path);
        // One complete interface is enough; this check only replaces a debug line per interface
        // with one warning for a file that offers neither.
        const bool offers = file.Exports(m_entry.RequiredExports()) || file.Exports(m_notify.RequiredExports());
        if (!offers) {
            qCWarning(lcPlugIn, "%s is not loaded: %s", qPrintable(path),
                      qPrintable(file.Trusted() ? QStringLiteral("it exports no plug-in functions") : file.Refusal()));
            result.Success = false;
            result.Message = QStringLiteral("Module loading failed");
            return false;
        }
    }
    TkviPlugInLoadingResult entry;
    TkviPlugInLoadingResult notify;
    // Each interface repeats its own trust and export check in LoadModule; dlopen on the same path
    // returns the same module and counts the opens.
    const bool entryLoaded = m_entry.Load(path, entry);
    const bool notifyLoaded = m_notify.Load(path, notify);
    result.Success = entryLoaded || notifyLoaded;
    result.Module = entryLoaded ? entry.Module : notify.Module;
    if (!result.Success)
        result.Message = QStringLiteral("Module loading failed");
    return result.Success;
}

QString TVLMTimeIOPlugInV1Peer::GetFileName() const
{
    return QFileInfo(m_path).fileName();
}

void TVLMTimeIOPlugInV1Peer::OnProgress(TimeIOProgress progress)
{
    TVLMTimeIOPlugInPeer::OnProgress(progress);
    if (progress.Kind != TimeIOProgress::pkIdentified || !progress.Result || !m_entry.IsLoaded() || Refused())
        return;
    TVLMTimeIOProcessResult &result = *progress.Result;
    const std::shared_ptr<const GatelogPlugInRecords> records = GatelogPlugInRecords::ForPermission(result);
    // records is passed as keepAlive, so the entry info it owns outlives a call still running
    // after the deadline.
    const quint8 answer = m_entry.CheckPersonEntryPermission(records->PersonEntry(), records);
    if (answer == KV_DENY || answer == KV_ALLOW)
        result.TimeActions().SetAccessControlBits(answer);
}

void TVLMTimeIOPlugInV1Peer::OnResult(TVLMTimeIOProcessResult &result)
{
    TVLMTimeIOPlugInPeer::OnResult(result);
    if (!m_notify.IsLoaded() || Refused())
        return;
    const std::shared_ptr<const GatelogPlugInRecords> records = GatelogPlugInRecords::ForResult(result);
    // The header and everything it links to are owned by records, which are passed along for the
    // same reason.
    m_notify.Notify(records->Header(), records);
}
