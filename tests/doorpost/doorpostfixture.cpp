/*
 * Fixture that points KRONIVO_REGISTRY and KRONIVO_HOME at two temporary folders for each case and
 * restores their earlier values afterwards; saveScreenshot shows a widget, runs pending events
 * before grabbing it, and saves the grab as a PNG in a screenshots folder under KRONIVO_BUILD_DIR
 * or the temp folder.
 */
#include "doorpostfixture.h"

#include "gatelogconfig.h"

#include <QtCore/QDir>
#include <QtWidgets/QApplication>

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

void DoorpostTest::saveScreenshot(QWidget &widget, const QString &name)
{
    const QString dir = QDir(qEnvironmentVariable("KRONIVO_BUILD_DIR", QDir::tempPath())).filePath(QStringLiteral("screenshots"));
    QDir().mkpath(dir);
    widget.show();
    QApplication::processEvents();
    const QString path = QDir(dir).filePath(QStringLiteral("doorpost_%1.png").arg(name));
    // A failed save names the path in the failure message.
    EXPECT_TRUE(widget.grab().save(path)) << path.toStdString();
}

} // namespace kronivo::test
