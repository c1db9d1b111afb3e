/*
 * Forwards each question and request to the connection module it wraps. It relays the module's
 * StateChanged signal as its own, so users connect to this object only.
 */
#include "doorpost/punchroad/connection/vlmadoconnection.h"

#include "dataset/connection/dbconns.h"

TVLMADOConnection::TVLMADOConnection(TDMDBConns &module, QObject *parent)
    : QObject(parent)
    , m_module(&module)
{
    connect(&module, &TDMDBConns::StateChanged, this, &TVLMADOConnection::StateChanged);
}

bool TVLMADOConnection::Connected() const
{
    return m_module->IsConnected();
}

bool TVLMADOConnection::Connecting() const
{
    return m_module->IsConnecting();
}

kronivo::ConnectionState TVLMADOConnection::State() const
{
    return m_module->GetState();
}

void TVLMADOConnection::SetConnected(bool connected)
{
    // While loading, requests to close are ignored as well as requests to connect.
    if (m_loading)
        return;
    // Reconnect is asked only when the connection is neither connected nor connecting, so a
    // repeated request does not restart an attempt under way.
    if (!connected)
        m_module->Disconnect();
    else if (!Connected() && !Connecting())
        m_module->Reconnect();
}

kronivo::Database &TVLMADOConnection::Database() const
{
    return m_module->connMain();
}

QString TVLMADOConnection::ConnectionString() const
{
    return m_module->ConnectionString();
}

void TVLMADOConnection::CommandFailed(kronivo::DatabaseErrorKind kind, const QString &why)
{
    m_module->CommandFailed(kind, why);
}

QString TVLMADOConnection::LastError() const
{
    return m_module->LastError();
}

QString ConnectionStateText(kronivo::ConnectionState state)
{
    // Any state other than Connected and Connecting reads as Disconnected.
    switch (state) {
    case kronivo::ConnectionState::Connected: return QStringLiteral("Connected");
    case kronivo::ConnectionState::Connecting: return QStringLiteral("Reconnecting");
    default: return QStringLiteral("Disconnected");
    }
}
