/*
 * Checks configuration logins against the suite's user store. AdminLoginGate wraps one login
 * attempt, turns a valid login on an account without rights into its own result code, and words
 * every result for the dialog. AskAdministratorLogin builds the store, the gate and the modal
 * dialog over the main connection.
 */
#include "doorpost/configuration/configlogin.h"

#include "doorpost/punchroad/connection/vlmadoconnection.h"

#include "dataset/connection/loginstore.h"
#include "framework/login/loginthrottle.h"
#include "framework/login/vlmuser.h"
#include "ui/prompts/promptservice.h"
#include "ui/startup/login.h"
#include "ui/startup/sessionlogin.h"

namespace kronivo {

bool HasAdministratorRights(const TVLMUser &user)
{
    return user.UserName().compare(QLatin1String("admin"), Qt::CaseInsensitive) == 0;
}

int AdminLoginGate::Login(const QString &userName, const QString &password)
{
    TVLMUser user(&m_store);
    // Without a throttle store the user object is never tied to one; with one, it is tied to that
    // store and to this desk.
    if (m_throttle)
        user.SetThrottle(m_throttle, CurrentLoginDesk());
    const LoginResult result = user.Login(userName, password);
    // Kept for ResultText, which words the wait from it when the result is lrWaitBeforeRetry.
    m_retryAfterMs = user.RetryAfterMs();
    if (result != lrLoggedIn)
        return int(result);
    // Rights are checked only after a successful login, so a correct password on any account but
    // admin yields kNotAdministrator instead of lrLoggedIn.
    return HasAdministratorRights(user) ? int(lrLoggedIn) : kNotAdministrator;
}

QString AdminLoginGate::ResultText(int result) const
{
    if (result == kNotAdministrator)
        return tr("บัญชีนี้ไม่มีสิทธิ์ผู้ดูแลระบบ จึงเข้าสู่การตั้งค่าไม่ได้");
    if (result == lrWaitBeforeRetry)
        return LoginWaitText(m_retryAfterMs);
    return GetLoginResultText(result);
}

bool AdminLoginGate::AccountExists(const QString &userName)
{
    UserRecord unused;
    return m_store.findUser(userName, unused) == IVLMUserStore::Lookup::Found;
}

bool AskAdministratorLogin(QWidget *parent, TVLMADOConnection *connection)
{
    if (!connection || !connection->Connected()) {
        showError(AdminLoginGate::tr("ต้องเชื่อมต่อฐานข้อมูลหลักได้ก่อน จึงจะตรวจสอบผู้ดูแลระบบและเข้าสู่การตั้งค่าได้"));
        return false;
    }
    SqlUserStore store(&connection->Database());
    // The same SQL store serves both as the user store and as the throttle store.
    AdminLoginGate gate(store, &store);
    std::unique_ptr<TfrmLogin> login(makeForm<TfrmLogin>(gate, parent));
    return runModal(*login) == QDialog::Accepted;
}

} // namespace kronivo
