/*
 * Adapts the session and the connection module to the startup code. It provides a login gate over
 * the session, a busy cursor that pushes or pops Qt's application override cursor, and the service
 * set that binds them together.
 */
#include "ui/sessionlogin.h"
#include "ui/startup.h"

#include "dataset/dbconns.h"
#include "framework/vlmsession.h"

#include <QtGui/QCursor>
#include <QtWidgets/QApplication>

namespace kronivo {

int SessionLoginGate::Login(const QString &userName, const QString &password)
{
    return int(m_session.Login(userName, password));
}

QString SessionLoginGate::ResultText(int result) const
{
    return GetLoginResultText(result);
}

ScreenBusyCursor::~ScreenBusyCursor()
{
    // Pops only the override this object pushed, and only while the application object still
    // exists.
    if (m_overridden && qApp)
        QApplication::restoreOverrideCursor();
}

void ScreenBusyCursor::setCursorShape(BusyCursorShape shape)
{
    const bool wait = shape == BusyCursorShape::Wait;
    // Qt stacks override cursors, so pushing only on a real change keeps each push matched by one
    // pop.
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
    // Captures conns by reference, so conns and gate must outlive the returned services. The
    // second field is set exactly when the connection failed.
    services.connectMain = [&conns] {
        const TDMDBConns::ConnectResult result = conns.Connect();
        // The connection module reports only database refusals.
        return ConnectResult{result.ok, !result.ok, result.message};
    };
    services.login = &gate;
    return services;
}

} // namespace kronivo
