#include "doorpostfixture.h"

#include "gatelogconfig.h"

#include "support/screenshot.h"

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

void saveDoorpostScreenshot(QWidget &window, const QString &name)
{
    window.show();
    EXPECT_TRUE(saveScreenshot(&window, QStringLiteral("doorpost_%1.png").arg(name))) << name.toStdString();
}

} // namespace kronivo::test
