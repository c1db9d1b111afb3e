#pragma once
// The terminal's plug-in libraries (see kronivoplugin.h for what a library
// exports). A library is loaded twice, independently: once for the
// entry-permission interface and once for the notification interface; it
// counts as loaded when either is complete. Only a file the terminal can
// trust is loaded, and only when it exports an interface (see
// trustedlibrary.h), so that no other code ever runs. Every call into a
// library is guarded and runs on the interface's own thread: an exception
// counts as no answer, and a crash or a call that does not return within
// CallDeadlineMs() refuses the library for the rest of the run, so a faulty
// plug-in never costs a punch nor holds up the terminal.

#include "doorpost/outputs/guardedcall.h"
#include "doorpost/outputs/kronivoplugin.h"
#include "doorpost/punchroad/peers/timeiopeers.h"

#include <QtCore/QString>

#include <memory>

struct TkviPlugInLoadingResult {
    bool Success = false;
    void *Module = nullptr;
    QString Message;
};

class TkviPlugInBase {
public:
    // How long a call may take before the library is given up.
    static constexpr int kDefaultCallDeadlineMs = 2000;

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
    // A call crashed or hung: the library is not called again (nor unloaded).
    bool Refused() const { return m_refused; }
    int CallDeadlineMs() const { return m_deadlineMs; }
    void SetCallDeadlineMs(int ms) { m_deadlineMs = ms; }
    // The exports this interface needs, all of them.
    virtual QList<QByteArray> RequiredExports() const { return {}; }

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
    // Runs a call into the library under the guard, within the deadline;
    // false when it did not return normally (and after a crash or a
    // timeout, for every later call). The call holds by value what it reads.
    bool Call(const char *what, std::function<void()> call);
    void *Symbol(void *module, const char *name) const;

private:
    void *m_module = nullptr;
    bool m_loaded = false;
    bool m_refused = false;
    int m_deadlineMs = kDefaultCallDeadlineMs;
    QString m_path;
    std::unique_ptr<kronivo::GuardedCaller> m_caller;
};

// The entry-permission interface.
class TkviPlugIn : public TkviPlugInBase {
public:
    ~TkviPlugIn() override;
    // 0 deny, 1 allow, anything else no opinion; 2 when not loaded or the
    // call failed. keepAlive owns what info points to.
    quint8 CheckPersonEntryPermission(const TVLMTimePlugInV1PersonEntryInfo *info, std::shared_ptr<const void> keepAlive = {});
    QList<QByteArray> RequiredExports() const override;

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
    // keepAlive owns what header points to.
    void Notify(const KvNotifyHeader *header, std::shared_ptr<const void> keepAlive = {});
    QList<QByteArray> RequiredExports() const override;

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
    // One of its calls crashed or hung: the library is asked nothing more.
    bool Refused() const { return m_entry.Refused() || m_notify.Refused(); }
    // For both interfaces.
    void SetCallDeadlineMs(int ms);
    TkviPlugIn &EntryPermission() { return m_entry; }
    TkviProgEventNotifyPlugIn &Notification() { return m_notify; }

    // On identification: asks for the door permission (0 closes, 1 opens).
    void OnProgress(TimeIOProgress progress) override;
    // Tells the library the outcome.
    void OnResult(TVLMTimeIOProcessResult &result) override;

private:
    TkviPlugIn m_entry;
    TkviProgEventNotifyPlugIn m_notify;
    QString m_path;
};
