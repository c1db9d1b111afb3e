#include "dataset/connection/connectionwatch.h"

#include "dataset/connection/database.h"
#include "dataset/connection/pgconnection.h"

#include <QtCore/QSocketNotifier>

namespace kronivo {

ConnectionWatch::ConnectionWatch(Database &db, QObject *parent)
    : QObject(parent)
    , m_db(db)
{
    const int socket = pg::socketOf(db.sql());
    if (socket < 0)
        return;
    m_notifier = std::make_unique<QSocketNotifier>(socket, QSocketNotifier::Read);
    connect(m_notifier.get(), &QSocketNotifier::activated, this, &ConnectionWatch::Check);
}

ConnectionWatch::~ConnectionWatch() = default;

void ConnectionWatch::Check()
{
    if (m_lost)
        return;
    // An SQLite file moved away from its name is as good as lost: only
    // opening the name again reaches the database everybody else uses.
    if (m_db.isOpen() && pg::consumeInput(m_db.sql()) && m_db.movedFileError().isEmpty())
        return;
    m_lost = true;
    // The socket is dead; a level-triggered notifier would fire on and on.
    if (m_notifier)
        m_notifier->setEnabled(false);
    emit lost();
}

} // namespace kronivo
