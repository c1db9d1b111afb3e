#pragma once
// The terminal's plug-in libraries (see kronivoplugin.h for what a library
// exports). A library is loaded twice, independently: once for the
// entry-permission interface and once for the notification interface; it
// counts as loaded when either is complete. Every call into a library is
// guarded: an exception counts as no answer, and a crash refuses the
// library for the rest of the run, so a faulty plug-in never costs a punch.

#include "kronivoplugin.h"
#include "timeiopeers.h"

#include <QtCore/QString>

#include <memory>

struct TkviPlugInLoadingResult {
    bool Success = false;
    void *Module = nullptr;
    QString Message;
};

class TkviPlugInBase {
public:
    TkviPlugInBase() = default;
    virtual ~TkviPlugInBase() = default;
    TkviPlugInBase(const TkviPlugInBase &) = delete;
    TkviPlugInBase &operator=(const TkviPlugInBase &) = delete;

    // Loads the library and looks up its exports; a missing one unloads it
    // again ("Module function mapping failed").
    bool Load(const QString &path, TkviPlugInLoadingResult &result);
    // Finalize, then the library is let go.
    void Unload();
    bool IsLoaded() const { return m_loaded; }
    void *Module() const { return m_module; }
    // A call crashed: the library is not called again (nor unloaded).
    bool Refused() const { return m_refused; }

protected:
    virtual bool LoadModule(const QString &path, TkviPlugInLoadingResult &result);
    // Looks the names up in order and stops at the first missing one.
    virtual bool MapFunctions(void *module)
    {
        Q_UNUSED(module);
        return true;
    }
    virtual void FreeModule();
    virtual void Initialize() {}
    virtual void Finalize() {}
    // Runs a call into the library under the guard; false when it did not
    // return normally (and after a crash, for every later call).
    bool Call(const char *what, const std::function<void()> &call);
    void *Symbol(void *module, const char *name) const;

private:
    void *m_module = nullptr;
    bool m_loaded = false;
    bool m_refused = false;
    QString m_path;
};

// The entry-permission interface.
class TkviPlugIn : public TkviPlugInBase {
public:
    ~TkviPlugIn() override;
    // 0 deny, 1 allow, anything else no opinion; 2 when not loaded or the call failed.
    quint8 CheckPersonEntryPermission(const TVLMTimePlugInV1PersonEntryInfo *info);

protected:
    bool MapFunctions(void *module) override;
    void Initialize() override;
    void Finalize() override;

private:
    KvInitializeFn m_initialize = nullptr;
    KvFinalizeFn m_finalize = nullptr;
    KvCheckPersonPermissionFn m_checkPerson = nullptr;
    KvCheckPersonEntryPermissionFn m_checkEntry = nullptr;
};

// The notification interface; kept loaded until the process ends.
class TkviProgEventNotifyPlugIn : public TkviPlugInBase {
public:
    void Notify(const KvNotifyHeader *header);

protected:
    bool MapFunctions(void *module) override;

private:
    KvProgressNotifyFn m_notify = nullptr;
};

class TVLMTimeIOPlugInV1Peer : public TVLMTimeIOPlugInPeer {
    Q_OBJECT
public:
    explicit TVLMTimeIOPlugInV1Peer(QObject *owner = nullptr);
    ~TVLMTimeIOPlugInV1Peer() override;

    // Both interfaces; success when either loaded, else "Module loading failed".
    virtual bool Load(const QString &path, TkviPlugInLoadingResult &result);
    QString GetFileName() const;
    // One of its calls crashed: the library is asked nothing more.
    bool Refused() const { return m_entry.Refused() || m_notify.Refused(); }
    TkviPlugIn &EntryPermission() { return m_entry; }
    TkviProgEventNotifyPlugIn &Notification() { return m_notify; }

    // On identification: asks for the door permission (0 closes, 1 opens).
    void OnProgress(TVLMTimeIOProgress progress) override;
    // Tells the library the outcome.
    void OnResult(TVLMTimeIOProcessResult &result) override;

private:
    TkviPlugIn m_entry;
    TkviProgEventNotifyPlugIn m_notify;
    QString m_path;
};
