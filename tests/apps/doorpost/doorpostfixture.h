#pragma once
// What the terminal's tests share: a settings store and a data folder of
// their own for each test, scripted answers to every prompt and dialog, and
// screenshots saved into the build tree.

#include "ui/prompts/scriptedprompts.h"

#include <QtCore/QTemporaryDir>
#include <QtWidgets/QWidget>
#include <functional>

#include <gtest/gtest.h>

namespace kronivo::test {

// Shows the window and saves it as <build>/screenshots/doorpost_<name>.png.
void saveDoorpostScreenshot(QWidget &window, const QString &name);
// Runs the event loop until `done` answers true or `ms` have passed; answers `done`.
bool waitUntil(const std::function<bool()> &done, int ms = 60000);

class DoorpostTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    QString homeFolder() const { return m_home.path(); }

    kronivo::ScopedScriptedPrompts prompts;

private:
    QTemporaryDir m_registry;
    QTemporaryDir m_home;
    QByteArray m_oldRegistry;
    QByteArray m_oldHome;
};

} // namespace kronivo::test
