#pragma once
// The login dialog's gate over the process's session, and the screen's wait
// cursor for the connection module.
#include "ui/startup/logingate.h"

#include "dataset/connection/dbconnsbusy.h"

class TDMDBConns;
class TVLMSession;

namespace kronivo {

// The refusal while failed logins make the next one wait.
QString LoginWaitText(qint64 waitMs);

class SessionLoginGate : public ILoginGate {
public:
    explicit SessionLoginGate(TVLMSession &session)
        : m_session(session)
    {}
    int Login(const QString &userName, const QString &password) override;
    QString ResultText(int result) const override;
    bool AccountExists(const QString &userName) override;

private:
    TVLMSession &m_session;
};

// The application's override cursor.
class ScreenBusyCursor : public IBusyCursor {
public:
    ~ScreenBusyCursor() override;
    void setCursorShape(BusyCursorShape shape) override;

private:
    bool m_overridden = false;
};

struct StartupServices;
// Start-up services over a connection module: its Connect and its session.
// The gate lives as long as the returned services use it.
StartupServices StartupServicesFor(TDMDBConns &conns, SessionLoginGate &gate);

} // namespace kronivo
