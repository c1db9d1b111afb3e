/*
 * Gives each doorpost test a settings store and home folder of its own: KRONIVO_REGISTRY and
 * KRONIVO_HOME point at temporary folders for the test, and their earlier values are put back
 * afterwards. It also provides helpers that pump events until a condition holds and that save a
 * shown window's screenshot.
 */
#include "doorpostfixture.h"

#include "doorpost/configuration/gatelogconfig.h"

#include "support/screenshot.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QElapsedTimer>

namespace kronivo::test {

void DoorpostTest::SetUp()
{
    ASSERT_TRUE(m_registry.isValid() && m_home.isValid());
    m_oldRegistry = qgetenv("KRONIVO_REGISTRY");
    m_oldHome = qgetenv("KRONIVO_HOME");
    qputenv("KRONIVO_REGISTRY", m_registry.path().toUtf8());
    qputenv("KRONIVO_HOME", m_home.path().toUtf8());
    RegisterGatelogConfigClasses();
}

void DoorpostTest::TearDown()
{
    qputenv("KRONIVO_REGISTRY", m_oldRegistry);
    qputenv("KRONIVO_HOME", m_oldHome);
}

bool waitUntil(const std::function<bool()> &done, int ms)
{
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    // The condition is asked once more after the loop, so one met on the last pass still counts.
    return done();
}

void saveDoorpostScreenshot(QWidget &window, const QString &name)
{
    window.show();
    EXPECT_TRUE(saveScreenshot(&window, QStringLiteral("doorpost_%1.png").arg(name))) << name.toStdString();
}

} // namespace kronivo::test
