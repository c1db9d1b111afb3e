/*
 * Keeps the process-wide session pointer in an atomic, and turns a successful user login into the
 * session's logged-in current user.
 */
#include "framework/login/vlmsession.h"

#include <atomic>

namespace {
std::atomic<TVLMSession *> g_session{nullptr};
}

LoginResult TVLMSession::Login(const QString &userName, const QString &password)
{
    if (m_user.LoggedIn())
        return lrAlreadyLoggedIn;
    const LoginResult result = m_user.Login(userName, password);
    // Only lrLoggedIn marks the user; every other result leaves CurrentUser null.
    if (result == lrLoggedIn) {
        m_user.SetLoggedIn(true);
        m_currentUser = &m_user;
    }
    return result;
}

TVLMSession *GetVLMSession()
{
    return g_session.load();
}

void SetVLMSession(TVLMSession *session)
{
    g_session.store(session);
}
