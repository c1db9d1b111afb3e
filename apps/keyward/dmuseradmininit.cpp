/*
 * Makes sure an admin account exists at startup, and creates one from the prompted password when
 * none is found.
 */
#include "dmuseradmininit.h"

#include "dmvlmuser.h"

bool TdmUserAdminInit::DataModuleCreate()
{
    TdmVLMUser users(m_db);
    // This is also true when the lookup fails, so nothing is created then.
    if (users.UserExists(kAdminUserName))
        return true;
    const std::optional<QString> password = m_askFirstPassword ? m_askFirstPassword() : std::nullopt;
    if (!password || password->isEmpty()) {
        m_error = QStringLiteral("No administrator password was given");
        return false;
    }
    if (!users.CreateBootstrapAdmin(*password)) {
        m_error = users.LastError();
        return false;
    }
    return true;
}
