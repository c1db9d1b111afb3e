/*
 * Adapts the process's session to the login dialog's gate and keeps at most one application
 * override cursor pushed for the busy state. It also builds start-up services that connect through
 * a connection module.
 */
#include "ui/startup/sessionlogin.h"
#include "ui/startup/startup.h"

#include "dataset/connection/dbconns.h"
#include "framework/login/vlmsession.h"

#include <QtGui/QCursor>
#include <QtWidgets/QApplication>

namespace kronivo {

int SessionLoginGate::Login(const QString &userName, const QString &password)
{
    return int(m_session.Login(userName, password));
}

QString SessionLoginGate::ResultText(int result) const
{
    // A waiting refusal gets a message with the remaining time instead of the fixed text for its
    // code.
    if (result == lrWaitBeforeRetry)
        return LoginWaitText(m_session.User().RetryAfterMs());
    return GetLoginResultText(result);
}

QString LoginWaitText(qint64 waitMs)
{
    // Rounds up to whole seconds: 1 ms gives 1 s, 1000 ms gives 1 s, and 1001 ms gives 2 s.
    const qint64 seconds = (waitMs + 999) / 1000;
    return QStringLiteral("Too many failed logins for this name, counted at every desk: try again in %1 s").arg(seconds);
}

bool SessionLoginGate::AccountExists(const QString &userName)
{
    IVLMUserStore *store = m_session.User().Store();
    UserRecord unused;
    // A session without a user store reports that no account exists, so no name is offered.
    return store && store->findUser(userName, unused) == IVLMUserStore::Lookup::Found;
}

ScreenBusyCursor::~ScreenBusyCursor()
{
    if (m_overridden && qApp)
        QApplication::restoreOverrideCursor();
}

void ScreenBusyCursor::setCursorShape(BusyCursorShape shape)
{
    const bool wait = shape == BusyCursorShape::Wait;
    // Qt's override cursors stack. Pushing only on a change keeps at most one entry of ours, so
    // the single restore on any other shape, or in the destructor, balances it.
    if (wait == m_overridden)
        return;
    if (wait)
        QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    else
        QApplication::restoreOverrideCursor();
    m_overridden = wait;
}

StartupServices StartupServicesFor(TDMDBConns &conns, SessionLoginGate &gate)
{
    StartupServices services;
    services.connectMain = [&conns] {
        const TDMDBConns::ConnectResult result = conns.Connect();
        // The connection module reports only database refusals.
        return ConnectResult{result.ok, !result.ok, result.message, result.detail};
    };
    services.login = &gate;
    return services;
}

} // namespace kronivo
