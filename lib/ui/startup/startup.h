#pragma once
// The common start-up of the programs with windows: default font, language,
// main connection, login, and the splash while the shared modules are made.
#include "ui/startup/logingate.h"
#include "ui/startup/splash.h"

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <functional>

class TdmLangManager;
class TVLMLangMan;

// Cleared by programs that start without a login (report viewer, unattended build).
extern bool ShowLogin;

namespace kronivo {

struct ConnectResult {
    bool ok = true;
    bool databaseError = false; // a database refusal, rather than any other failure
    QString message;
    QString detail; // why, naming the database or server (never the password)
};

// What a program hands the start-up; each part is optional.
struct StartupServices {
    std::function<ConnectResult()> connectMain;
    ILoginGate *login = nullptr;
    std::function<void()> createSharedModules;
    TVLMLangMan *langMan = nullptr; // the process-wide one when none
    // Says why the start failed where a message box cannot be seen (the
    // shell's standard error), before the box that waits for the operator.
    std::function<void(const QString &why)> sayFailure;
    int splashMinimumMs = -1; // the standard minimum when < 0
};

} // namespace kronivo

class TDMVLMInit : public QObject {
    Q_OBJECT
public:
    explicit TDMVLMInit(kronivo::StartupServices services, QObject *parent = nullptr);

    // Runs the sequence; true when the program may go on. Otherwise
    // ExitCode() is what the program returns (1000 after a cancelled login).
    bool DataModuleCreate();

    bool LoggedIn() const { return m_loggedIn; }
    int ExitCode() const { return m_exitCode; }
    QString ErrorText() const { return m_errorText; }
    TdmLangManager *LangManager() const { return m_langManager; }
    TfrmEmpEnrollSplash *Splash() const { return m_splash; }

    static QString ConnectionErrorText();

private:
    kronivo::StartupServices m_services;
    TdmLangManager *m_langManager = nullptr;
    QPointer<TfrmEmpEnrollSplash> m_splash;
    bool m_loggedIn = false;
    int m_exitCode = 0;
    QString m_errorText;
};
