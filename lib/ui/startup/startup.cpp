/*
 * Runs the common start-up in order: the default font, the language manager (saving through the
 * settings module), the main connection, the login, and then the splash while the shared modules
 * are built. A failed connection or a cancelled login stops the sequence and leaves an exit code,
 * plus error text after a failed connection, for the caller.
 */
#include "ui/startup/startup.h"
#include "framework/settings/appsettingsdm.h"
#include "ui/forms/dmactnres.h"
#include "ui/forms/formhelpers.h"
#include "ui/language/fontmanager.h"
#include "ui/language/langmanager.h"
#include "ui/prompts/promptservice.h"
#include "ui/startup/login.h"
#include "ui/startup/splash.h"
#include "ui/uiparameters.h"

bool ShowLogin = true;

namespace {
constexpr int kExitCodeStartupFailed = 1;
}

TDMVLMInit::TDMVLMInit(kronivo::StartupServices services, QObject *parent)
    : QObject(parent)
    , m_services(std::move(services))
{}

QString TDMVLMInit::ConnectionErrorText()
{
    return QStringLiteral("Database Connection Error : Please check ConnectionString");
}

bool TDMVLMInit::DataModuleCreate()
{
    TdmFontManager::Instance().SetDefaultFont(StandardFont());

    m_langManager = new TdmLangManager(this, m_services.langMan);
    if (TVLMAppSettingsDM *module = TVLMAppSettingsDM::GetAppSettingsDM()) {
        if (auto *settings = dynamic_cast<TVLMAppSettings *>(module->GetSettings()))
            m_langManager->SetLangConfig(settings->Lang(), [module](QString *error) { return module->Save(error); });
    }

    if (m_services.connectMain) {
        const kronivo::ConnectResult connected = m_services.connectMain();
        if (!connected.ok) {
            // The operator needs the reason and the server to mend it, not only that it failed.
            m_errorText = connected.databaseError ? ConnectionErrorText() : connected.message;
            if (!connected.detail.isEmpty())
                m_errorText += QLatin1Char('\n') + connected.detail;
            m_exitCode = kExitCodeStartupFailed;
            if (m_services.sayFailure)
                m_services.sayFailure(m_errorText);
            kronivo::showError(m_errorText);
            return false;
        }
    }

    if (ShowLogin && m_services.login) {
        // The unique_ptr deletes the dialog when this block ends, whether the login was accepted
        // or cancelled.
        std::unique_ptr<TfrmLogin> login(kronivo::makeForm<TfrmLogin>(*m_services.login));
        CentreOnScreen(login.get());
        if (login->exec() != QDialog::Accepted) {
            m_exitCode = kronivo::ui::kExitCodeLoginCancelled;
            return false;
        }
        m_loggedIn = true;
    }

    m_splash = kronivo::makeForm<TfrmEmpEnrollSplash>();
    // A negative splashMinimumMs selects the standard 3000 ms; zero or more is used as given.
    m_splash->ShowSplash(m_services.splashMinimumMs >= 0 ? m_services.splashMinimumMs : kronivo::ui::kSplashMinimumMs);
    TDMActnRes::Create();
    if (m_services.createSharedModules)
        m_services.createSharedModules();
    // From here the splash may hide. If its minimum has already passed, it is re-checking and
    // hides on its next check.
    m_splash->SetAllowHide(true);
    return true;
}
