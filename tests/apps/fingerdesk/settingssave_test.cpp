// The settings dialog of fingerdesk writes its settings when OK is pressed:
// a write that fails (the disk is full) is said, the dialog comes back with
// the choice, and the stored settings and file stay as they were. A language
// chosen with "GUI Language..." is written as it is chosen, in the same
// settings.
#include "fingerdesk/frmempenrollv2.h"
#include "fingerdesk/frmenrolmentconfig.h"

#include "enrolment/configenrolment.h"
#include "support/nofileroom.h"
#include "ui/language/langman.h"
#include "ui/language/langmanager.h"
#include "ui/prompts/scriptedprompts.h"

#include <QtCore/QDirIterator>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtWidgets/QCheckBox>

#include <gtest/gtest.h>

#include <optional>

namespace {

using namespace kronivo;

// Points the settings registry at a temporary folder through KRONIVO_REGISTRY, stores the
// enrolment settings once, and takes a snapshot of every .key.json file under its enrolment
// folder, so a later snapshot shows whether anything was rewritten. Each test then drives the
// employee window's actions through scripted prompts, with dialogs and choices queued in the order
// the window asks for them. While a test::NoFileRoom lives, writes find no room. The first test
// covers a failed OK in the settings dialog; the second covers a language choice, written through
// a save callback over the same TdmEmpEnrollConfigManager.
QByteArray storedFiles(const QString &folder)
{
    QByteArray all;
    // The name filter matches files named exactly .key.json. QDir::Hidden is needed because such
    // dot-files count as hidden on Unix, and Subdirectories collects them from every level below
    // the folder.
    QDirIterator files(folder, {QStringLiteral(".key.json")}, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        QFile file(files.next());
        // A file that cannot be opened adds nothing. Each readable file adds its path, a newline
        // and its bytes, so a new, renamed or rewritten file all change the result.
        if (file.open(QIODevice::ReadOnly))
            all += file.fileName().toUtf8() + '\n' + file.readAll();
    }
    return all;
}

TEST(EnrolmentSettingsSave, AnOKThatCannotBeWrittenIsSaidAndTheDialogComesBackWithTheChoice)
{
    QTemporaryDir registry;
    ASSERT_TRUE(registry.isValid());
    // The caller's value is kept so the variable can be set back after the test.
    const QByteArray previous = qgetenv("KRONIVO_REGISTRY");
    qputenv("KRONIVO_REGISTRY", registry.path().toUtf8());
    RegisterEnrolmentSettingsClasses();
    {
        TdmEmpEnrollConfigManager settings;
        // Stores a known starting point with the log off, so the click in the dialog turns it on
        // and any stored change shows in the snapshot.
        settings.Config()->DataConfig()->RecordUpdateLog = false;
        QString error;
        ASSERT_TRUE(settings.Save(&error)) << error.toStdString();
        const QByteArray before = storedFiles(registry.path() + QStringLiteral("/enrolment"));
        // An empty snapshot would let the later equality checks pass without comparing anything.
        ASSERT_FALSE(before.isEmpty());

        ScopedScriptedPrompts prompts;
        std::unique_ptr<TfrmEmpEnrollV2> window(makeForm<TfrmEmpEnrollV2>());
        // Kept in an optional so the full disk can begin inside the first dialog, after the click
        // and before OK starts the write, and end inside the second dialog.
        std::optional<test::NoFileRoom> full;
        bool choiceShownAgain = false;
        // The first queued dialog is the settings dialog as actSettings opens it: it flips the log
        // box and answers Accepted. The second is the same dialog shown again after the failed
        // write.
        prompts->queueDialog([&](QDialog &shown) {
            auto &dialog = dynamic_cast<TfrmEnrolmentConfig &>(shown);
            dialog.DataPage()->chkRecordUpdateLog->click();
            full.emplace(); // the write after OK finds the disk full
            return int(QDialog::Accepted);
        });
        prompts->queueDialog([&](QDialog &shown) {
            // Room comes back before the reshown dialog is read. It answers Rejected, so nothing
            // more is written in this round.
            full.reset();
            choiceShownAgain = dynamic_cast<TfrmEnrolmentConfig &>(shown).DataPage()->chkRecordUpdateLog->isChecked();
            return int(QDialog::Rejected);
        });
        window->actSettings->trigger();
        // Also ends the full disk if the second dialog never ran, so the snapshot below reads the
        // files normally.
        full.reset();
        // Exactly one prompt, the error. The dialog's two showings are counted separately, in
        // dialogsShown.
        ASSERT_EQ(prompts->asked().size(), 1);
        EXPECT_EQ(prompts->asked().first().kind, PromptKind::Error);
        EXPECT_TRUE(prompts->lastText().contains(QStringLiteral(".key.json"))) << prompts->lastText().toStdString();
        EXPECT_EQ(prompts->dialogsShown().size(), 2) << "the dialog comes back";
        EXPECT_TRUE(choiceShownAgain) << "with the choice";
        // The in-memory settings did not take the choice that could not be written.
        EXPECT_FALSE(settings.Config()->DataConfig()->RecordUpdateLog) << "the settings keep what is stored";
        EXPECT_EQ(storedFiles(registry.path() + QStringLiteral("/enrolment")), before) << "the stored files are intact";

        // With room again OK stores the choice.
        prompts->clear();
        prompts->queueDialog([](QDialog &shown) {
            dynamic_cast<TfrmEnrolmentConfig &>(shown).DataPage()->chkRecordUpdateLog->click();
            return int(QDialog::Accepted);
        });
        // Only one dialog is queued, so this Accepted must write without the dialog coming back.
        // The snapshot now differs because RecordUpdateLog was switched on.
        window->actSettings->trigger();
        EXPECT_TRUE(prompts->asked().isEmpty()) << prompts->lastText().toStdString();
        EXPECT_NE(storedFiles(registry.path() + QStringLiteral("/enrolment")), before) << "written at OK, not at the end";
    }
    qputenv("KRONIVO_REGISTRY", previous);
}

TEST(EnrolmentSettingsSave, ALanguageChosenFromTheWindowIsWrittenOrSaid)
{
    QTemporaryDir registry;
    ASSERT_TRUE(registry.isValid());
    const QByteArray previous = qgetenv("KRONIVO_REGISTRY");
    qputenv("KRONIVO_REGISTRY", registry.path().toUtf8());
    RegisterEnrolmentSettingsClasses();
    TVLMLangMan &langMan = GetLangMan();
    // The manager must know language 9, and the stored primary language must be 30 at the start.
    ASSERT_GE(langMan.IndexOfLanguage(9), 0);
    {
        TdmEmpEnrollConfigManager settings;
        ASSERT_EQ(settings.Config()->Lang()->PrimaryLangID, 30);
        QString error;
        ASSERT_TRUE(settings.Save(&error)) << error.toStdString();
        const QByteArray before = storedFiles(registry.path() + QStringLiteral("/enrolment"));
        ASSERT_FALSE(before.isEmpty());
        // As the start-up attaches the program's settings.
        TdmLangManager language;
        // The callback saves the whole settings object, so a language change lands in the same
        // .key.json files the snapshot reads.
        language.SetLangConfig(settings.Config()->Lang(), [&settings](QString *why) { return settings.Save(why); });
        ScopedScriptedPrompts prompts;
        std::unique_ptr<TfrmEmpEnrollV2> window(makeForm<TfrmEmpEnrollV2>());

        // The language picker is answered with the list index of language 9.
        prompts->queueChoice(langMan.IndexOfLanguage(9));
        {
            // The full disk lasts only for this one action, so the error prompt can only come from
            // the language write.
            test::NoFileRoom full;
            window->actLanguage->trigger();
        }
        ASSERT_EQ(prompts->asked().size(), 1);
        EXPECT_EQ(prompts->asked().first().kind, PromptKind::Error);
        EXPECT_TRUE(prompts->lastText().contains(QStringLiteral(".key.json"))) << prompts->lastText().toStdString();
        // The switch holds for the running program even though the write failed, while the stored
        // setting and the files keep 30.
        EXPECT_EQ(langMan.GetLanguageID(), 9) << "the language stays for this run";
        EXPECT_EQ(settings.Config()->Lang()->PrimaryLangID, 30);
        EXPECT_EQ(storedFiles(registry.path() + QStringLiteral("/enrolment")), before);

        prompts->clear();
        prompts->queueChoice(langMan.IndexOfLanguage(30));
        window->actLanguage->trigger(); // back to the stored language: nothing to write
        // Language 9 now differs from the stored 30 again and is written with room to spare, so no
        // prompt is expected over the last two actions.
        prompts->queueChoice(langMan.IndexOfLanguage(9));
        window->actLanguage->trigger();
        EXPECT_TRUE(prompts->asked().isEmpty()) << prompts->lastText().toStdString();
        EXPECT_EQ(settings.Config()->Lang()->PrimaryLangID, 9);
        EXPECT_NE(storedFiles(registry.path() + QStringLiteral("/enrolment")), before) << "written as chosen";
        // The language manager is shared by every test, so it is put back to 30 here.
        langMan.SetLanguageID(30);
    }
    qputenv("KRONIVO_REGISTRY", previous);
}

} // namespace
