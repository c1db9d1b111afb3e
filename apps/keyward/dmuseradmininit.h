#pragma once
// The start of the user administration program: makes sure the account
// "admin" exists. On the very first start (no such account in any letter
// case) the administrator's password is asked for; none is built in.

#include <QtCore/QString>

#include <functional>
#include <optional>

namespace kronivo {
class Database;
}

class TdmUserAdminInit {
public:
    // Asks for the first administrator password; nullopt when cancelled.
    using FirstPasswordPrompt = std::function<std::optional<QString>()>;

    TdmUserAdminInit(kronivo::Database &db, FirstPasswordPrompt askFirstPassword)
        : m_db(db)
        , m_askFirstPassword(std::move(askFirstPassword))
    {}

    // True when "admin" exists afterwards; false when the password was not
    // given or the account could not be written (ErrorText says why).
    bool DataModuleCreate();
    QString ErrorText() const { return m_error; }

private:
    kronivo::Database &m_db;
    FirstPasswordPrompt m_askFirstPassword;
    QString m_error;
};
