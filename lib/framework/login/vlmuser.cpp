#include "framework/login/vlmuser.h"

#include "framework/login/passwordverifier.h"

#include <QtCore/QDateTime>
#include <QtCore/QDebug>

QString GetLoginResultText(int code)
{
    switch (code) {
    case lrLoggedIn: return QStringLiteral("Logged in successfully");
    case lrConnectionFailed: return QStringLiteral("Connection failed");
    case lrBadUserName: return QStringLiteral("Bad username");
    case lrIncorrectPassword: return QStringLiteral("Incorrect password");
    case lrAlreadyLoggedIn: return QStringLiteral("User already logged in");
    case lrWaitBeforeRetry: return QStringLiteral("Too many failed logins: wait before trying again");
    default: return {};
    }
}

TVLMUser::TVLMUser(kronivo::IVLMUserStore *store)
    : m_store(store)
{}

void TVLMUser::LoadFromRecord(const kronivo::UserRecord &record)
{
    m_userId = record.userId;
    m_userName = record.userName;
    m_password = record.password;
    m_description = record.description;
    m_userType = record.userType;
    m_empId = record.empId;
}

kronivo::UserRecord TVLMUser::ToRecord() const
{
    return {m_userId, m_userName, m_password, m_description, m_userType, m_empId};
}

void TVLMUser::SetThrottle(kronivo::ILoginThrottleStore *throttle, const QString &desk, std::function<qint64()> clock)
{
    m_throttle = throttle;
    m_desk = desk;
    m_clock = clock ? std::move(clock) : [] { return QDateTime::currentMSecsSinceEpoch(); };
}

LoginResult TVLMUser::Login(const QString &userName, const QString &password)
{
    m_retryAfterMs = 0;
    if (!m_store)
        return lrConnectionFailed;
    if (!m_throttle)
        return checkPassword(userName, password);
    // The typed name is counted whether or not such an account exists, so
    // that the answers tell nothing about which names are real.
    const QString account = userName.trimmed().toLower();
    bool readable = true;
    const std::optional<kronivo::LoginFailures> failures = m_throttle->loginFailures(account, &readable);
    if (!readable)
        return lrConnectionFailed; // no password is checked that the count cannot guard
    if (failures) {
        m_retryAfterMs = kronivo::LoginWaitMs(*failures, m_clock());
        if (m_retryAfterMs > 0)
            return lrWaitBeforeRetry;
    }
    const LoginResult result = checkPassword(userName, password);
    if (result == lrBadUserName || result == lrIncorrectPassword) {
        if (!m_throttle->recordLoginFailure(account, m_desk, m_clock()))
            qWarning("Could not record a failed login at %s", qPrintable(m_desk));
    } else if (result == lrLoggedIn && failures) {
        m_throttle->clearLoginFailures(account);
    }
    return result;
}

LoginResult TVLMUser::checkPassword(const QString &userName, const QString &password)
{
    kronivo::UserRecord record;
    switch (m_store->findUser(userName, record)) {
    case kronivo::IVLMUserStore::Lookup::Failed: return lrConnectionFailed;
    case kronivo::IVLMUserStore::Lookup::NotFound: return lrBadUserName;
    case kronivo::IVLMUserStore::Lookup::Found: break;
    }
    if (!VerifyPassword(record.password, password))
        return lrIncorrectPassword;

    LoadFromRecord(record);
    if (!kronivo::isPasswordVerifier(m_password))
        upgradeLegacyPassword(password);

    m_firstNameTH.clear();
    m_lastNameTH.clear();
    if (m_empId != 0) {
        if (const auto names = m_store->employeeNames(m_empId)) {
            m_firstNameTH = names->firstNameTH;
            m_lastNameTH = names->lastNameTH;
        }
    }
    return lrLoggedIn;
}

// A plain-text password of an older database stays readable in the table
// until replaced; the moment it is proven, it is replaced by a verifier.
// A failed replacement does not refuse the login: the next one retries. A
// password another desk set since this login read the row stays.
void TVLMUser::upgradeLegacyPassword(const QString &typed)
{
    const QString verifier = MakePasswordVerifier(typed);
    if (!verifier.isEmpty() && m_store->updatePassword(m_userId, m_password, verifier))
        m_password = verifier;
    else
        qWarning("Could not replace the plain-text password of user %d by a verifier", m_userId);
}
