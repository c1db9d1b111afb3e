// The import window: what enables Next and Import, the question before the
// chosen tables are dropped, a whole import with its screenshots, the
// password kept out of sight, and Cancel during the copy.
#include "importfixture.h"
#include "intake/frmimport.h"
#include "intake/frmimportdetail.h"
#include "intake/frmimportselection.h"

#include "support/screenshot.h"
#include "ui/scriptedprompts.h"

#include <QtCore/QDir>
#include <QtCore/QTimer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QTreeWidget>

namespace {

using namespace kronivo;
using namespace kronivo::test;

class ImportWizard : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(makeDatabase(Backend::SQLite, source, dbprep::DatabaseKind::Demo));
        ASSERT_NO_FATAL_FAILURE(makeDatabase(Backend::SQLite, destination, dbprep::DatabaseKind::Blank));
        window = std::make_unique<TfrmImportHoralog>();
        window->SetDataLinkPrompt([this](QWidget *, const QString &current) -> std::optional<QString> {
            lastShown = current;
            if (answers.empty())
                return std::nullopt;
            const QString next = answers.front();
            answers.pop_front();
            return next;
        });
        window->show();
    }
    void build(QAction *action, const QString &connection)
    {
        answers.push_back(connection);
        action->trigger();
    }
    void buildBoth()
    {
        build(window->actBuildSouce, source->connectionText());
        build(window->actBuildDest, destination->connectionText());
    }

    ScopedScriptedPrompts prompts;
    std::unique_ptr<TestDatabase> source, destination;
    std::unique_ptr<TfrmImportHoralog> window;
    std::deque<QString> answers;
    QString lastShown;
};

TEST_F(ImportWizard, ImportsEverythingAndThenOnlyCloses)
{
    EXPECT_FALSE(window->actImport->isEnabled()) << "no databases yet";
    buildBoth();
    ASSERT_TRUE(window->actImport->isEnabled());
    EXPECT_EQ(window->SelectionPage()->lbSource->count(), 15);
    EXPECT_EQ(window->btImport->text(), QStringLiteral("Next"));
    EXPECT_TRUE(saveScreenshot(window.get(), QStringLiteral("intake-selection.png")));

    window->actImport->trigger();
    ASSERT_TRUE(window->IsLastPage());
    EXPECT_EQ(window->btImport->text(), QStringLiteral("Import..."));
    EXPECT_FALSE(window->actBuildSouce->isEnabled());
    const QTreeWidgetItem *root = window->DetailPage()->tvSchema->topLevelItem(0);
    ASSERT_TRUE(root);
    EXPECT_EQ(root->text(0), QStringLiteral("รายชื่อตารางที่โปรแกรมจะทำการคัดลอก"));
    ASSERT_EQ(root->childCount(), 15);
    EXPECT_EQ(root->child(7)->text(0), QStringLiteral("HR_EMP  [ ตารางพนักงาน ]"));
    EXPECT_TRUE(saveScreenshot(window.get(), QStringLiteral("intake-detail.png")));

    window->actImport->trigger();
    EXPECT_EQ(prompts->lastText(), QStringLiteral("Import ข้อมูลเรียบร้อยแล้ว"));
    EXPECT_EQ(tableCounts(destination->db()), tableCounts(source->db()));
    EXPECT_EQ(window->btCancel->text(), QStringLiteral("Close"));
    EXPECT_FALSE(window->btBack->isEnabled());
    EXPECT_FALSE(window->btImport->isEnabled());
    EXPECT_TRUE(saveScreenshot(window.get(), QStringLiteral("intake-finished.png")));
}

TEST_F(ImportWizard, TheSameDatabaseTwiceKeepsTheImportDisabled)
{
    build(window->actBuildSouce, source->connectionText());
    build(window->actBuildDest, QStringLiteral("PROVIDER=sqlite;DATA SOURCE=") + source->connection().dataSource());
    EXPECT_FALSE(window->actImport->isEnabled());
    build(window->actBuildDest,
          QStringLiteral("Provider=SQLite;Data Source=%1/./%2")
              .arg(QFileInfo(source->connection().dataSource()).path(), QFileInfo(source->connection().dataSource()).fileName()));
    EXPECT_FALSE(window->actImport->isEnabled()) << "the same file by another path";
    build(window->actBuildDest, destination->connectionText());
    EXPECT_TRUE(window->actImport->isEnabled());
}

TEST_F(ImportWizard, ACustomChoiceNeedsATableAndRebuildingTheSourceAsksFirst)
{
    buildBoth();
    TfrmImportSelection *page = window->SelectionPage();
    page->rbCustom->click();
    EXPECT_FALSE(window->actImport->isEnabled()) << "nothing chosen";
    page->lbSource->item(2)->setSelected(true);
    page->actAdd->trigger();
    ASSERT_EQ(page->lbDest->count(), 1);
    EXPECT_EQ(page->lbDest->item(0)->text(), QStringLiteral("ตารางประเภทการลา"));
    EXPECT_TRUE(window->actImport->isEnabled());
    EXPECT_TRUE(saveScreenshot(window.get(), QStringLiteral("intake-custom.png")));

    prompts->queueAnswer(PromptCancel);
    lastShown = QStringLiteral("not asked");
    window->actBuildSouce->trigger();
    EXPECT_EQ(page->lbDest->count(), 1) << "Cancel keeps the choice";
    EXPECT_EQ(lastShown, QStringLiteral("not asked")) << "the dialog is not even opened";
    prompts->queueAnswer(PromptOk);
    build(window->actBuildSouce, source->connectionText());
    EXPECT_EQ(page->lbDest->count(), 0);
    EXPECT_EQ(page->lbSource->count(), 15);
    EXPECT_EQ(lastShown, source->connectionText()) << "the dialog starts from the full string";
}

TEST_F(ImportWizard, PasswordsStayOutOfSight)
{
    build(window->actBuildDest,
          QStringLiteral("Provider=PostgreSQL;Host=127.0.0.1;Port=1;Database=x;User ID=u;Password=s3cr;et"));
    EXPECT_FALSE(window->teDestination->text().contains(QStringLiteral("s3cr"))) << window->teDestination->text().toStdString();
    EXPECT_TRUE(window->teDestination->text().contains(QStringLiteral("Database=x")));
    for (const PromptRequest &asked : prompts->asked())
        EXPECT_FALSE(asked.text.contains(QStringLiteral("s3cr"))) << asked.text.toStdString();
}

TEST_F(ImportWizard, CancelDuringTheCopyAsksAndNoLetsItFinish)
{
    buildBoth();
    window->actImport->trigger();
    prompts->queueAnswer(PromptNo);
    QTimer::singleShot(0, window.get(), [this] { window->btCancel->click(); });
    window->actImport->trigger();
    ASSERT_GE(prompts->asked().size(), 2);
    EXPECT_TRUE(prompts->asked()[0].text.startsWith(QStringLiteral("ข้อมูลในฐานข้อมูลยังไม่สมบูรณ์")));
    EXPECT_EQ(prompts->lastText(), QStringLiteral("Import ข้อมูลเรียบร้อยแล้ว"));
    EXPECT_EQ(tableCounts(destination->db()), tableCounts(source->db()));
}

TEST_F(ImportWizard, CancelDuringTheCopyAnsweredYesStopsAndCloses)
{
    buildBoth();
    window->actImport->trigger();
    prompts->queueAnswer(PromptYes);
    QTimer::singleShot(0, window.get(), [this] { window->btCancel->click(); });
    window->actImport->trigger();
    EXPECT_FALSE(window->isVisible());
    EXPECT_NE(tableCounts(destination->db()), tableCounts(source->db()));
}

} // namespace
