// main() for the test programs: a Qt application object exists for the whole
// run, as it does in the programs, so timers, signals and drivers behave.
#include <QtCore/QCoreApplication>
#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
