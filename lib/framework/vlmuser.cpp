/*
 * Turns login result codes into English messages and keeps the fields of one user read from a user
 * store. Login checks the name and then the password through the store, and it copies the record
 * only after both pass. It then upgrades a plain-text password and looks up the employee names.
 */
#include "framework/vlmuser.h"

#include "framework/passwordverifier.h"

#include <QtCore/QDebug>

QString GetLoginResultText(int code)
{
    switch (code) {
    case lrLoggedIn: return QStringLiteral("Logged in successfully");
    case lrConnectionFailed: return QStringLiteral("Connection failed");
    case lrBadUserName: return QStringLiteral("Bad username");
    case lrIncorrectPassword: return QStringLiteral("Incorrect password");
    case lrAlreadyLoggedIn: return QStringLiteral("User already logged in");
    // An unknown code gives an empty text.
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

TVLMLoginResult TVLMUser::Login(const QString &userName, const QString &password)
{
    // Without a store the result is the same as a failed connection.
    if (!m_store)
        return lrConnectionFailed;
    kronivo::UserRecord record;
    switch (m_store->findUser(userName, record)) {
    case kronivo::IVLMUserStore::Lookup::Failed: return lrConnectionFailed;
    case kronivo::IVLMUserStore::Lookup::NotFound: return lrBadUserName;
    case kronivo::IVLMUserStore::Lookup::Found: break;
    }
    if (!VerifyPassword(record.password, password))
        return lrIncorrectPassword;

    // Fields are copied only after the password check, so a failed login leaves those of the
    // previous user; the upgrade below needs the m_userId and m_password copied here.
    LoadFromRecord(record);
    if (!kronivo::isPasswordVerifier(m_password))
        upgradeLegacyPassword(password);

    // Names are cleared first, so a user with no employee, or whose names are not found, does not
    // keep the previous user's names.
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
// A failed replacement does not refuse the login: the next one retries.
void TVLMUser::upgradeLegacyPassword(const QString &typed)
{
    const QString verifier = MakePasswordVerifier(typed);
    // An empty verifier is handled like a failed update: nothing is written and m_password keeps
    // the plain text.
    if (!verifier.isEmpty() && m_store->updatePassword(m_userId, verifier))
        m_password = verifier;
    else
        qWarning("Could not replace the plain-text password of user %d by a verifier", m_userId);
}
