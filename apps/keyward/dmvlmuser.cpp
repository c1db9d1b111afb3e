/*
 * Checks the administrator's password by logging in, and reads and appends VLM_USER accounts
 * through the user store and a row inserter. UserExists and CreateBootstrapAdmin together serve
 * the first start, and each leaves its error in m_lastError.
 */
#include "dmvlmuser.h"

#include "dataset/connection/database.h"
#include "framework/login/passwordverifier.h"
#include "framework/login/vlmuser.h"
#include "ui/startup/sessionlogin.h"

using namespace kronivo;

bool CheckAdministratorPassword(IVLMUserStore &store, ILoginThrottleStore *throttle, const std::function<qint64()> &clock,
                                const QString &typed, const QString &wrongPassword, QString *refusal)
{
    TVLMUser admin(&store);
    if (throttle)
        admin.SetThrottle(throttle, CurrentLoginDesk(), clock);
    const LoginResult result = admin.Login(kAdminUserName, typed);
    // Only lrWaitBeforeRetry reports the remaining wait. Every other failed login reports
    // wrongPassword, whatever its cause.
    if (refusal)
        *refusal = result == lrWaitBeforeRetry ? LoginWaitText(admin.RetryAfterMs()) : wrongPassword;
    return result == lrLoggedIn;
}

bool TdmVLMUser::UserExists(const QString &userName)
{
    UserRecord record;
    const IVLMUserStore::Lookup found = m_store.findUser(userName, record);
    if (found == IVLMUserStore::Lookup::Failed)
        m_lastError = m_store.lastError();
    // Failed counts as existing, so a caller that creates missing accounts adds none when the
    // store cannot be read.
    return found != IVLMUserStore::Lookup::NotFound;
}

bool TdmVLMUser::CreateBootstrapAdmin(const QString &password)
{
    const QString verifier = MakePasswordVerifier(password);
    if (password.isEmpty() || verifier.isEmpty()) {
        m_lastError = QStringLiteral("The administrator needs a password");
        return false;
    }
    // Built without a store; here it only carries the fields that AppendUser writes.
    TVLMUser admin(nullptr);
    admin.SetUserName(kAdminUserName);
    admin.SetDescription(QStringLiteral("Administrator"));
    admin.SetPassword(verifier);
    admin.SetUserType(0);
    admin.SetEmpID(0);
    return AppendUser(admin);
}

bool TdmVLMUser::AppendUser(const TVLMUser &user)
{
    const TableDef *table = mainSchema().table(QStringLiteral("VLM_USER"));
    RowInserter insert(m_db, *table,
                       {QStringLiteral("UserName"), QStringLiteral("Password"), QStringLiteral("Description"),
                        QStringLiteral("UserType"), QStringLiteral("EMPID")});
    // On failure, the inserter's own message becomes LastError.
    if (!insert.insert({user.UserName(), user.Password(), user.Description(), user.UserType(), user.EmpID()})) {
        m_lastError = insert.errorString();
        return false;
    }
    return true;
}
