/*
 * Loads a plug-in library with dlopen and reaches its exports by name, with one TkviPlugInBase
 * subclass per interface. Load opens the module and MapFunctions resolves the pointers; Initialize
 * runs only when every lookup succeeded. Unload reverses this, with Finalize before the module is
 * closed. Each call into the library goes through Call, which uses kronivo::GuardedCall and sets
 * m_refused after a crash; from then on that object makes no calls and keeps the module mapped.
 * TVLMTimeIOPlugInV1Peer holds one object per interface on the same path and turns identification
 * and result events into calls on them.
 */
#include "gatelogplugin.h"

#include "gatelogpluginrecords.h"
#include "guardedcall.h"
#include "timeioresult.h"

#include "biometrics/timeactions.h"

#include <QtCore/QFileInfo>
#include <QtCore/QLoggingCategory>

#include <dlfcn.h>

namespace {
Q_LOGGING_CATEGORY(lcPlugIn, "kronivo.doorpost.plugin")
}

bool TkviPlugInBase::Load(const QString &path, TkviPlugInLoadingResult &result)
{
    // Stored before loading, so guarded calls, kvInitialize included, can name the file in their
    // log lines.
    m_path = path;
    m_loaded = LoadModule(path, result);
    if (!m_loaded)
        return false;
    if (!MapFunctions(m_module)) {
        result.Success = false;
        result.Message = QStringLiteral("Module function mapping failed");
        // Initialize never ran, so the module is closed without Finalize.
        FreeModule();
        m_loaded = false;
        return false;
    }
    // The outcome of kvInitialize is not checked: Load answers true even if it threw or crashed,
    // and a crash shows only in Refused().
    Initialize();
    return true;
}

void TkviPlugInBase::Unload()
{
    if (!m_loaded)
        return;
    // Finalize calls into the module, so it must come before the module is closed.
    Finalize();
    FreeModule();
    m_loaded = false;
}

bool TkviPlugInBase::LoadModule(const QString &path, TkviPlugInLoadingResult &result)
{
    // RTLD_NOW resolves all the library's undefined symbols here, so a missing one fails this call
    // rather than a later one; RTLD_LOCAL keeps its symbols from serving libraries opened
    // afterwards.
    m_module = dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL);
    result.Module = m_module;
    result.Success = m_module != nullptr;
    if (!m_module) {
        result.Message = QStringLiteral("Module loading failed");
        qCInfo(lcPlugIn, "%s: %s", qPrintable(path), dlerror());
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

bool TkviPlugInBase::Call(const char *what, const std::function<void()> &call)
{
    if (m_refused)
        return false;
    // Only a crash makes the refusal permanent; an exception just loses this one answer.
    switch (kronivo::GuardedCall(call)) {
    case kronivo::GuardedOutcome::Returned: return true;
    case kronivo::GuardedOutcome::Threw:
        qCWarning(lcPlugIn, "%s raised an exception in %s", qPrintable(QFileInfo(m_path).fileName()), what);
        return false;
    case kronivo::GuardedOutcome::Crashed:
        qCCritical(lcPlugIn, "%s crashed in %s and is not called again", qPrintable(QFileInfo(m_path).fileName()), what);
        m_refused = true;
        return false;
    }
    return false;
}

TkviPlugIn::~TkviPlugIn()
{
    Unload();
}

// All four exports must resolve; the first missing one ends the lookup, and Load then closes the
// module.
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

void TkviPlugIn::Initialize()
{
    if (IsLoaded())
        Call("kvInitialize", [this] { m_initialize(); });
}

void TkviPlugIn::Finalize()
{
    if (IsLoaded())
        Call("kvFinalize", [this] { m_finalize(); });
}

quint8 TkviPlugIn::CheckPersonEntryPermission(const TVLMTimePlugInV1PersonEntryInfo *info)
{
    if (!IsLoaded() || !m_checkEntry)
        return KV_NO_OPINION;
    quint8 answer = KV_NO_OPINION;
    // Capturing answer by reference works because GuardedCall has run the call before it returns;
    // when Call fails, whatever was written is discarded.
    if (!Call("kvCheckPersonEntryPermission", [&] { answer = m_checkEntry(info); }))
        return KV_NO_OPINION;
    return answer;
}

bool TkviProgEventNotifyPlugIn::MapFunctions(void *module)
{
    m_notify = reinterpret_cast<KvProgressNotifyFn>(Symbol(module, "kvProgressNotify"));
    return m_notify != nullptr;
}

void TkviProgEventNotifyPlugIn::Notify(const KvNotifyHeader *header)
{
    if (IsLoaded() && m_notify)
        Call("kvProgressNotify", [&] { m_notify(header); });
}

TVLMTimeIOPlugInV1Peer::TVLMTimeIOPlugInV1Peer(QObject *owner)
    : TVLMTimeIOPlugInPeer(owner)
{}

TVLMTimeIOPlugInV1Peer::~TVLMTimeIOPlugInV1Peer() = default;

// Opens the same path once per interface; dlopen returns the same module each time and counts the
// opens, so one interface closing its handle leaves the other usable.
bool TVLMTimeIOPlugInV1Peer::Load(const QString &path, TkviPlugInLoadingResult &result)
{
    TkviPlugInLoadingResult entry;
    TkviPlugInLoadingResult notify;
    const bool entryLoaded = m_entry.Load(path, entry);
    const bool notifyLoaded = m_notify.Load(path, notify);
    result.Success = entryLoaded || notifyLoaded;
    result.Module = entryLoaded ? entry.Module : notify.Module;
    if (!result.Success)
        result.Message = QStringLiteral("Module loading failed");
    // Set even on failure, so GetFileName names the file either way.
    m_path = path;
    return result.Success;
}

QString TVLMTimeIOPlugInV1Peer::GetFileName() const
{
    return QFileInfo(m_path).fileName();
}

void TVLMTimeIOPlugInV1Peer::OnProgress(TVLMTimeIOProgress progress)
{
    TVLMTimeIOPlugInPeer::OnProgress(progress);
    // The base handler runs first in every case; the library is asked only about an identification
    // that carries a result, and not once either interface has crashed.
    if (progress.Kind != TVLMTimeIOProgress::pkIdentified || !progress.Result || !m_entry.IsLoaded() || Refused())
        return;
    TVLMTimeIOProcessResult &result = *progress.Result;
    // The records own everything the entry info points to, and they live until this method
    // returns, which is after the guarded call.
    const auto records = TVLMGatelogPlugInRecords::ForPermission(result);
    const quint8 answer = m_entry.CheckPersonEntryPermission(records->PersonEntry());
    // Any other answer, including no opinion or a failed call, leaves the access bits as they
    // were.
    if (answer == KV_DENY || answer == KV_ALLOW)
        result.TimeActions().SetAccessControlBits(answer);
}

void TVLMTimeIOPlugInV1Peer::OnResult(TVLMTimeIOProcessResult &result)
{
    TVLMTimeIOPlugInPeer::OnResult(result);
    if (!m_notify.IsLoaded() || Refused())
        return;
    // Built for every result, found or not; the notify call gets the header, which links to the
    // rest.
    const auto records = TVLMGatelogPlugInRecords::ForResult(result);
    m_notify.Notify(records->Header());
}
