#pragma once
// The accounts of VLM_USER as the user administration program keeps them:
// whether an account exists (names without regard to case), appending one,
// and the administrator account "admin" made on the first start.

#include "dataset/loginstore.h"

class TVLMUser;

namespace kronivo {
class Database;
}

// The administrator's account name; found in any letter case.
inline const QString kAdminUserName = QStringLiteral("admin");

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
