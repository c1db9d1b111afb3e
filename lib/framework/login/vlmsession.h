#pragma once
// The process's login state: one user object, and the current user once a
// login succeeded. There is no logout: a process stays logged in.

#include "framework/login/vlmuser.h"

class TVLMSession {
public:
    explicit TVLMSession(kronivo::IVLMUserStore *store)
        : m_user(store)
    {}

    // lrAlreadyLoggedIn without asking the database once a login succeeded.
    LoginResult Login(const QString &userName, const QString &password);

    TVLMUser &User() { return m_user; }
    const TVLMUser &User() const { return m_user; }
    // Null until a login succeeded; the edit log then records no user.
    TVLMUser *CurrentUser() const { return m_currentUser; }

private:
    TVLMUser m_user;
    TVLMUser *m_currentUser = nullptr;
};

// The process-wide session, registered by the connection module that
// creates and frees it; null when there is none.
TVLMSession *GetVLMSession();
void SetVLMSession(TVLMSession *session);
