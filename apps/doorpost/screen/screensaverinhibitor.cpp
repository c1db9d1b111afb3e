/*
 * Holds the desktop's screen saver off by sending Inhibit on the given bus and keeping the cookie
 * it answers with, and hands the cookie back with UnInhibit. SetActive records the wanted state
 * and inhibit and release act on it. The asynchronous reply checks that state again, since it may
 * have changed while the call was under way.
 */
#include "doorpost/screen/screensaverinhibitor.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QLoggingCategory>
#include <QtDBus/QDBusMessage>
#include <QtDBus/QDBusPendingCallWatcher>
#include <QtDBus/QDBusPendingReply>

namespace {
Q_LOGGING_CATEGORY(lcScreenSaver, "kronivo.doorpost.screensaver")

QDBusMessage screenSaverCall(const char *method)
{
    using kronivo::ScreenSaverInhibitor;
    return QDBusMessage::createMethodCall(QString::fromLatin1(ScreenSaverInhibitor::kService),
                                          QString::fromLatin1(ScreenSaverInhibitor::kPath),
                                          QString::fromLatin1(ScreenSaverInhibitor::kInterface), QString::fromLatin1(method));
}
} // namespace

namespace kronivo {

ScreenSaverInhibitor::ScreenSaverInhibitor(const QDBusConnection &bus, QObject *parent)
    : QObject(parent)
    , m_bus(bus)
{}

ScreenSaverInhibitor::~ScreenSaverInhibitor()
{
    m_active = false;
    release(false);
}

void ScreenSaverInhibitor::SetActive(bool active)
{
    // Switching off while Inhibit is pending finds no cookie in release. The reply handler then
    // gives the cookie back once it arrives.
    if (active == m_active)
        return;
    m_active = active;
    if (active)
        inhibit();
    else
        release(true);
}

void ScreenSaverInhibitor::inhibit()
{
    // A call in flight or a cookie already held means there is nothing more to ask. With no bus
    // connection the request is dropped.
    if (m_asking || m_cookie || !m_bus.isConnected())
        return;
    QDBusMessage call = screenSaverCall("Inhibit");
    const QString application = QCoreApplication::applicationName();
    call << (application.isEmpty() ? QStringLiteral("doorpost") : application)
         << QStringLiteral("Reception terminal waiting for fingerprints");
    m_asking = true;
    auto *watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher *done) {
        done->deleteLater();
        m_asking = false;
        const QDBusPendingReply<uint> reply = *done;
        if (reply.isError()) {
            qCInfo(lcScreenSaver, "The desktop's screen saver cannot be held off: %s", qPrintable(reply.error().message()));
            return;
        }
        m_cookie = reply.value();
        if (!m_active) { // switched off while the desktop answered
            // No InhibitedChanged(true) was sent for this cookie, so it is given back without a
            // signal.
            release(false);
            return;
        }
        emit InhibitedChanged(true);
    });
}

void ScreenSaverInhibitor::release(bool notify)
{
    if (!m_cookie)
        return;
    QDBusMessage call = screenSaverCall("UnInhibit");
    call << *m_cookie;
    // The cookie is cleared before sending, so Inhibited reports false at once and a second
    // release finds nothing to give back.
    m_cookie.reset();
    m_bus.send(call); // no answer awaited
    if (notify)
        emit InhibitedChanged(false);
}

} // namespace kronivo
