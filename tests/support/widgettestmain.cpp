// main() for the tests of windows (lib/ui, lib/report, the programs): a widget
// application (offscreen under ctest), with the Thai-capable default font the
// programs use. Compiled into each such test program through
// Kronivo::widgettestmain, so it stands in for the one of Kronivo::testsupport.
#include "ui/language/fontmanager.h"

#include <QtWidgets/QApplication>
#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    TdmFontManager::Instance().SetDefaultFont(StandardFont());
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
