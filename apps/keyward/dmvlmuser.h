#pragma once
// The accounts of VLM_USER as the user administration program keeps them:
// whether an account exists (names without regard to case), appending one,
// and the administrator account "admin" made on the first start.

#include "dataset/connection/loginstore.h"

#include <functional>

class TVLMUser;

namespace kronivo {
class Database;
}

// The administrator's account name; found in any letter case.
inline const QString kAdminUserName = QStringLiteral("admin");

// Whether `typed` is the administrator's password. With a throttle it counts
// as a login of the administrator at this desk, wherever the password is
// asked (the login, the password change): failed tries make the next one
// wait, and a try during the wait is refused unchecked. A refusal says why
// in *refusal: `wrongPassword`, or the wait still to run. The clock answers
// milliseconds since 1970 UTC (the system's when empty).
bool CheckAdministratorPassword(kronivo::IVLMUserStore &store, kronivo::ILoginThrottleStore *throttle,
                                const std::function<qint64()> &clock, const QString &typed, const QString &wrongPassword,
                                QString *refusal);

class TdmVLMUser {
public:
    explicit TdmVLMUser(kronivo::Database &db)
        : m_db(db)
        , m_store(&db)
    {}

    // True when an account of that name exists, in any letter case; also
    // true when the database cannot be asked, so that nothing is added.
    bool UserExists(const QString &userName);
    // Appends "admin" / "Administrator" with the password's verifier.
    bool CreateBootstrapAdmin(const QString &password);
    // Appends the user as a new row (UserName, Password, Description,
    // UserType, EMPID); false when anything failed. The key is the database's.
    bool AppendUser(const TVLMUser &user);

    kronivo::SqlUserStore &Store() { return m_store; }
    QString LastError() const { return m_lastError; }

private:
    kronivo::Database &m_db;
    kronivo::SqlUserStore m_store;
    QString m_lastError;
};
