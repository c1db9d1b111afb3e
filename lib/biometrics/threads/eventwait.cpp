#include "biometrics/threads/eventwait.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDeadlineTimer>
#include <QtCore/QEventLoop>
#include <QtCore/QThread>
#include <QtCore/QTimer>

#pragma push_macro("signals")
#undef signals
#include <glib.h>
#pragma pop_macro("signals")

namespace kronivo {

namespace {
constexpr int kWakeIntervalMs = 10; // how often the condition is looked at when nothing else happens
}

bool WaitUntil(const std::function<bool()> &condition, int timeoutMs)
{
    QDeadlineTimer deadline(timeoutMs);
    if (!QCoreApplication::instance()) {
        // No Qt loop runs GLib's context: iterate it ourselves.
        while (!condition()) {
            if (deadline.hasExpired())
                return false;
            if (!g_main_context_iteration(nullptr, FALSE))
                QThread::msleep(kWakeIntervalMs);
        }
        return true;
    }
    QTimer wake;
    wake.start(kWakeIntervalMs);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents | QEventLoop::WaitForMoreEvents);
    }
    return true;
}

} // namespace kronivo
