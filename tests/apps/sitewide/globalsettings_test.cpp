// The global settings program over a registry of its own: the mode shown
// from the stored value, written back as 1 or 0 by "จัดเก็บ", and left as it
// was by "ออกโดยไม่จัดเก็บ" and the close box.
#include "sitewide/dmkronivogsmaninit.h"
#include "sitewide/frmkronivoglobalsettings.h"

#include "framework/appsettings.h"
#include "framework/vlmregistry.h"

#include "support/screenshot.h"
#include <QtCore/QDir>
#include <QtCore/QTemporaryDir>
#include <QtWidgets/QApplication>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>

#include <gtest/gtest.h>

namespace {

class GlobalSettings : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(registry.isValid());
        previous = qgetenv("KRONIVO_REGISTRY");
        qputenv("KRONIVO_REGISTRY", registry.path().toUtf8());
        RegisterAppSettingsClasses();
    }
    void TearDown() override { qputenv("KRONIVO_REGISTRY", previous); }

    void store(int mode)
    {
        TdmKronivoGlobalSettings module;
        module.GetSettings()->CompatibleMode = mode;
    }
    int stored()
    {
        TdmKronivoGlobalSettings module(TdmKronivoGlobalSettings::SaveMode::WhenLoaded);
        return module.GetSettings()->CompatibleMode;
    }
    // One run of the program: the window shown, then `leave` pressed.
    void run(const std::function<void(TfrmKronivoGlobalSettings &)> &choose, const char *leave, bool *compatibleShown = nullptr)
    {
        TdmKronivoGSManInit init;
        init.Window().show();
        if (compatibleShown)
            *compatibleShown = init.Window().radCompatibleMode->isChecked();
        choose(init.Window());
        if (QByteArray(leave) == "save")
            init.Window().btnSave->click();
        else if (QByteArray(leave) == "cancel")
            init.Window().btnCancel->click();
        else
            init.Window().close();
        EXPECT_FALSE(init.Window().isVisible());
    }

    QTemporaryDir registry;
    QByteArray previous;
};

TEST_F(GlobalSettings, ShowsStoresAndLeavesTheMode)
{
    bool compatible = true;
    run([](TfrmKronivoGlobalSettings &) {}, "cancel", &compatible);
    EXPECT_FALSE(compatible) << "no stored value: normal mode";
    EXPECT_EQ(stored(), 0);

    store(2);
    run([](TfrmKronivoGlobalSettings &w) { EXPECT_TRUE(kronivo::test::saveScreenshot(&w, QStringLiteral("sitewide.png"))); },
        "save", &compatible);
    EXPECT_TRUE(compatible) << "any value but 0 is compatible mode";
    EXPECT_EQ(stored(), 1) << "written back as 1";

    for (const char *leave : {"cancel", "close box"}) {
        SCOPED_TRACE(leave);
        store(0);
        run([](TfrmKronivoGlobalSettings &w) { w.radCompatibleMode->setChecked(true); }, leave);
        EXPECT_EQ(stored(), 0);
    }
    run([](TfrmKronivoGlobalSettings &w) { w.radCompatibleMode->setChecked(true); }, "save");
    EXPECT_EQ(stored(), 1);
}

} // namespace
