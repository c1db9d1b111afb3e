#include "dataset/connection/dbconnsbusy.h"

namespace kronivo {

BusyCursor::BusyCursor(IBusyCursor *cursor, QObject *parent)
    : QObject(parent)
    , m_cursor(cursor)
{
    m_timer.setSingleShot(true);
    m_timer.setInterval(kBusyCursorRestoreDelayMs);
    connect(&m_timer, &QTimer::timeout, this, &BusyCursor::restore);
}

void BusyCursor::BeginBusy(BusyCursorShape shape)
{
    if (m_busyCount == 0) {
        if (m_cursor)
            m_cursor->setCursorShape(shape);
        m_timer.stop();
    }
    ++m_busyCount;
}

void BusyCursor::EndBusy()
{
    --m_busyCount;
    if (m_busyCount <= 0) {
        // An unmatched EndBusy must not leave the count negative, or the
        // next command would never show the wait cursor.
        m_busyCount = 0;
        m_restoreShape = BusyCursorShape::Default;
        m_timer.start();
    }
}

void BusyCursor::restore()
{
    m_timer.stop();
    if (m_cursor)
        m_cursor->setCursorShape(m_restoreShape);
}

} // namespace kronivo
