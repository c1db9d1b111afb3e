#pragma once
// TVLMADOConnection: the terminal's main connection as its parts see it,
// over the connection module (TDMDBConns, asynchronous; see dbconns.h for
// the threading model). Its answers never raise; asking it to connect
// while the terminal is still being put together is ignored, so nothing
// connects before the start-up is ready; and of the failures its users
// report, only a lost connection closes it.

#include "dataset/connection/connectionstate.h"

#include <QtCore/QObject>
#include <QtCore/QPointer>

class TDMDBConns;

namespace kronivo {
class Database;
}

class TVLMADOConnection : public QObject {
    Q_OBJECT
public:
    // The module is not owned and must outlive the connection object.
    explicit TVLMADOConnection(TDMDBConns &module, QObject *parent = nullptr);

    TDMDBConns &Module() const { return *m_module; }
    // Open and not still connecting.
    bool Connected() const;
    bool Connecting() const;
    kronivo::ConnectionState State() const;
    // true: connect (asynchronously) unless connected or connecting; false:
    // close. Ignored while Loading().
    void SetConnected(bool connected);
    bool Loading() const { return m_loading; }
    void SetLoading(bool loading) { m_loading = loading; }

    // The database the engine works on; use it only while Connected().
    kronivo::Database &Database() const;
    // For parts that open connections of their own (on worker threads).
    QString ConnectionString() const;

    // A statement failed with this kind of error: a lost connection is
    // closed (the reconnect opens it afresh), a refused statement is not.
    // `why`, when given, is what LastError() says afterwards.
    void CommandFailed(kronivo::DatabaseErrorKind kind, const QString &why = {});
    // Why the connection last failed (lost, not answering, not opened);
    // empty once a connect succeeded.
    QString LastError() const;

signals:
    void StateChanged(kronivo::ConnectionState state);

private:
    TDMDBConns *m_module;
    bool m_loading = true;
};

// The connection indicator: "Connected", "Reconnecting" (an attempt runs)
// or "Disconnected".
QString ConnectionStateText(kronivo::ConnectionState state);
