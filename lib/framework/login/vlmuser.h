#pragma once
// An operator account of VLM_USER and the login check against it.

#include "framework/login/loginthrottle.h"
#include "framework/login/vlmuserstore.h"

#include <QtCore/QString>

#include <functional>

// Login result codes; the numbers are shown and stored by callers.
enum LoginResult : quint8 {
    lrLoggedIn = 0,
    lrConnectionFailed = 1,
    lrBadUserName = 2,
    lrIncorrectPassword = 3,
    lrAlreadyLoggedIn = 4,
    lrWaitBeforeRetry = 5, // failed logins in a row: the password is not checked until the wait is over
};

// "Logged in successfully", "Connection failed", ...; empty for other codes.
QString GetLoginResultText(int code);

class TVLMUser {
public:
    // The store is the user's connection: not owned, may be null (every
    // login then answers lrConnectionFailed).
    explicit TVLMUser(kronivo::IVLMUserStore *store);

    LoginResult Login(const QString &userName, const QString &password);

    // Failed logins are counted in `throttle` for this desk, and a login
    // refused with lrWaitBeforeRetry while the wait runs. The clock answers
    // milliseconds since 1970 UTC (the system's by default).
    void SetThrottle(kronivo::ILoginThrottleStore *throttle, const QString &desk, std::function<qint64()> clock = nullptr);
    // After lrWaitBeforeRetry: how long the wait still runs.
    qint64 RetryAfterMs() const { return m_retryAfterMs; }

    void LoadFromRecord(const kronivo::UserRecord &record);
    kronivo::UserRecord ToRecord() const;

    int UserID() const { return m_userId; }
    void SetUserID(int id) { m_userId = id; }
    const QString &UserName() const { return m_userName; }
    void SetUserName(const QString &name) { m_userName = name; }
    int EmpID() const { return m_empId; }
    void SetEmpID(int id) { m_empId = id; }
    const QString &FirstNameTH() const { return m_firstNameTH; }
    const QString &LastNameTH() const { return m_lastNameTH; }
    bool LoggedIn() const { return m_loggedIn; }
    void SetLoggedIn(bool loggedIn) { m_loggedIn = loggedIn; }
    const QString &Description() const { return m_description; }
    void SetDescription(const QString &text) { m_description = text; }
    // The stored text, unchanged (a verifier; see MakePasswordVerifier).
    const QString &Password() const { return m_password; }
    void SetPassword(const QString &stored) { m_password = stored; }
    int UserType() const { return m_userType; }
    void SetUserType(int type) { m_userType = type; }

    kronivo::IVLMUserStore *Store() const { return m_store; }

private:
    void upgradeLegacyPassword(const QString &typed);
    LoginResult checkPassword(const QString &userName, const QString &password);

    int m_userId = 0;
    QString m_userName;
    int m_empId = 0;
    QString m_firstNameTH;
    QString m_lastNameTH;
    kronivo::IVLMUserStore *m_store;
    bool m_loggedIn = false;
    QString m_description;
    QString m_password;
    int m_userType = 0;
    kronivo::ILoginThrottleStore *m_throttle = nullptr;
    QString m_desk;
    std::function<qint64()> m_clock;
    qint64 m_retryAfterMs = 0;
};
