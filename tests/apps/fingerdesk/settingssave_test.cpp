// The settings dialog of fingerdesk writes its settings when OK is pressed:
// a write that fails (the disk is full) is said, the dialog comes back with
// the choice, and the stored settings and file stay as they were.
#include "fingerdesk/frmempenrollv2.h"
#include "fingerdesk/frmenrolmentconfig.h"

#include "enrolment/configenrolment.h"
#include "support/nofileroom.h"
#include "ui/prompts/scriptedprompts.h"

#include <QtCore/QDirIterator>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtWidgets/QCheckBox>

#include <gtest/gtest.h>

#include <optional>

namespace {

using namespace kronivo;

QByteArray storedFiles(const QString &folder)
{
    QByteArray all;
    QDirIterator files(folder, {QStringLiteral(".key.json")}, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        QFile file(files.next());
        if (file.open(QIODevice::ReadOnly))
            all += file.fileName().toUtf8() + '\n' + file.readAll();
    }
    return all;
}

TEST(EnrolmentSettingsSave, AnOKThatCannotBeWrittenIsSaidAndTheDialogComesBackWithTheChoice)
{
    QTemporaryDir registry;
    ASSERT_TRUE(registry.isValid());
    const QByteArray previous = qgetenv("KRONIVO_REGISTRY");
    qputenv("KRONIVO_REGISTRY", registry.path().toUtf8());
    RegisterEnrolmentSettingsClasses();
    {
        TdmEmpEnrollConfigManager settings;
        settings.Config()->DataConfig()->RecordUpdateLog = false;
        QString error;
        ASSERT_TRUE(settings.Save(&error)) << error.toStdString();
        const QByteArray before = storedFiles(registry.path() + QStringLiteral("/enrolment"));
        ASSERT_FALSE(before.isEmpty());

        ScopedScriptedPrompts prompts;
        std::unique_ptr<TfrmEmpEnrollV2> window(makeForm<TfrmEmpEnrollV2>());
        std::optional<test::NoFileRoom> full;
        bool choiceShownAgain = false;
        prompts->queueDialog([&](QDialog &shown) {
            auto &dialog = dynamic_cast<TfrmEnrolmentConfig &>(shown);
            dialog.DataPage()->chkRecordUpdateLog->click();
            full.emplace(); // the write after OK finds the disk full
            return int(QDialog::Accepted);
        });
        prompts->queueDialog([&](QDialog &shown) {
            full.reset();
            choiceShownAgain = dynamic_cast<TfrmEnrolmentConfig &>(shown).DataPage()->chkRecordUpdateLog->isChecked();
            return int(QDialog::Rejected);
        });
        window->actSettings->trigger();
        full.reset();
        ASSERT_EQ(prompts->asked().size(), 1);
        EXPECT_EQ(prompts->asked().first().kind, PromptKind::Error);
        EXPECT_TRUE(prompts->lastText().contains(QStringLiteral(".key.json"))) << prompts->lastText().toStdString();
        EXPECT_EQ(prompts->dialogsShown().size(), 2) << "the dialog comes back";
        EXPECT_TRUE(choiceShownAgain) << "with the choice";
        EXPECT_FALSE(settings.Config()->DataConfig()->RecordUpdateLog) << "the settings keep what is stored";
        EXPECT_EQ(storedFiles(registry.path() + QStringLiteral("/enrolment")), before) << "the stored files are intact";

        // With room again OK stores the choice.
        prompts->clear();
        prompts->queueDialog([](QDialog &shown) {
            dynamic_cast<TfrmEnrolmentConfig &>(shown).DataPage()->chkRecordUpdateLog->click();
            return int(QDialog::Accepted);
        });
        window->actSettings->trigger();
        EXPECT_TRUE(prompts->asked().isEmpty()) << prompts->lastText().toStdString();
        EXPECT_NE(storedFiles(registry.path() + QStringLiteral("/enrolment")), before) << "written at OK, not at the end";
    }
    qputenv("KRONIVO_REGISTRY", previous);
}

} // namespace
