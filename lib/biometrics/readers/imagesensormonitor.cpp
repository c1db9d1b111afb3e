/*
 * Monitor base. Activate and Deactivate call the driver hooks once per change of state, and
 * DoDeviceChange hands each report to the handlers on the user-interface thread.
 */
#include "biometrics/readers/imagesensormonitor.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QThread>

void TVLMImageSensorMonitorEventHandlers::NotifyDeviceChange(TVLMImageSensorMonitor *monitor, bool removed,
                                                             const TVLMImageSensorInfo &info) const
{
    ForEach([&](const std::shared_ptr<TVLMImageSensorMonitorEventHandler> &handler) {
        if (handler->Callback())
            handler->Callback()(handler->Sensor(), monitor, removed, info);
    });
}

TVLMImageSensorMonitor::TVLMImageSensorMonitor()
    : m_uiContext(std::make_unique<QObject>())
{
    // A context object on the application's thread makes the queued call below run there.
    if (auto *app = QCoreApplication::instance())
        m_uiContext->moveToThread(app->thread());
}

TVLMImageSensorMonitor::~TVLMImageSensorMonitor()
{
    m_active = false;
}

void TVLMImageSensorMonitor::Activate()
{
    if (m_active)
        return;
    StartMonitoring();
    m_active = true;
}

void TVLMImageSensorMonitor::Deactivate()
{
    if (!m_active)
        return;
    StopMonitoring();
    m_active = false;
}

void TVLMImageSensorMonitor::DoDeviceChange(bool removed, const TVLMImageSensorInfo &info)
{
    auto *app = QCoreApplication::instance();
    // With no application, or already on its thread, the handlers are called directly.
    if (!app || QThread::currentThread() == app->thread()) {
        m_handlers.NotifyDeviceChange(this, removed, info);
        return;
    }
    // Cloned because the caller's info may be gone when the queued call runs.
    std::shared_ptr<TVLMImageSensorInfo> copy = info.Clone();
    QMetaObject::invokeMethod(
        m_uiContext.get(), [this, removed, copy] { m_handlers.NotifyDeviceChange(this, removed, *copy); }, Qt::QueuedConnection);
}
