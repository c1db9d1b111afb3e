// The import window: what enables Next and Import, the question before the
// chosen tables are dropped, a whole import with its screenshots, the
// password kept out of sight, and Cancel during the copy.
#include "importfixture.h"
#include "intake/frmimport.h"
#include "intake/frmimportdetail.h"
#include "intake/frmimportselection.h"

#include "dataset/schema/ddl.h"
#include "support/screenshot.h"
#include "ui/prompts/scriptedprompts.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTimer>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QTreeWidget>

#include <unistd.h>

namespace {

using namespace kronivo;
using namespace kronivo::test;

class ImportWizard : public ::testing::Test {
protected:
    void SetUp() override
    {
        KRONIVO_MAKE_DATABASE(makeDatabase(Backend::SQLite, source, dbprep::DatabaseKind::Demo));
        KRONIVO_MAKE_DATABASE(makeDatabase(Backend::SQLite, destination, dbprep::DatabaseKind::Blank));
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
    EXPECT_EQ(window->SelectionPage()->lbSource->count(), 16);
    EXPECT_EQ(window->btImport->text(), QStringLiteral("Next"));
    EXPECT_TRUE(saveScreenshot(window.get(), QStringLiteral("intake-selection.png")));

    window->actImport->trigger();
    ASSERT_TRUE(window->IsLastPage());
    EXPECT_EQ(window->btImport->text(), QStringLiteral("Import..."));
    EXPECT_FALSE(window->actBuildSouce->isEnabled());
    const QTreeWidgetItem *root = window->DetailPage()->tvSchema->topLevelItem(0);
    ASSERT_TRUE(root);
    EXPECT_EQ(root->text(0), QStringLiteral("รายชื่อตารางที่โปรแกรมจะทำการคัดลอก"));
    ASSERT_EQ(root->childCount(), 16);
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
    const QString hardLink = source->folder() + QStringLiteral("/hard-link.sqlite");
    ASSERT_EQ(::link(QFile::encodeName(source->connection().dataSource()).constData(), QFile::encodeName(hardLink).constData()),
              0);
    build(window->actBuildDest, ConnectionString::forSQLite(hardLink).toString());
    EXPECT_FALSE(window->actImport->isEnabled()) << "the same file by another name (refused: it has two names)";
    ASSERT_TRUE(QFile::remove(hardLink));
    build(window->actBuildDest, destination->connectionText());
    EXPECT_TRUE(window->actImport->isEnabled());
}

// A copy in the rollback journal mode that nobody may write (a backup on a
// read-only medium): imported, and left as it was to the byte.
TEST_F(ImportWizard, AReadOnlyCopyIsImportedAndLeftAsItWas)
{
    const QString copy = source->folder() + QStringLiteral("/copy.sqlite");
    ASSERT_TRUE(source->db().exec(QStringLiteral("VACUUM INTO '%1'").arg(copy))) << source->db().errorString().toStdString();
    {
        QSqlDatabase plain = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("read-only-copy"));
        plain.setDatabaseName(copy);
        ASSERT_TRUE(plain.open());
        QSqlQuery q(plain);
        ASSERT_TRUE(q.exec(QStringLiteral("PRAGMA journal_mode=DELETE")));
        q.finish();
        plain.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("read-only-copy"));
    ASSERT_TRUE(QFile::setPermissions(copy, QFile::ReadOwner));
    QFile file(copy);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray before = file.readAll();
    file.close();

    build(window->actBuildSouce, ConnectionString::forSQLite(copy).toString());
    build(window->actBuildDest, destination->connectionText());
    window->actImport->trigger();
    window->actImport->trigger();
    EXPECT_EQ(prompts->lastText(), QStringLiteral("Import ข้อมูลเรียบร้อยแล้ว"));
    EXPECT_EQ(tableCounts(destination->db()), tableCounts(source->db()));
    window.reset(); // lets the source go
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll() == before) << "the copy changed";
    EXPECT_FALSE(QFile::exists(copy + QStringLiteral("-wal")));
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
    EXPECT_EQ(page->lbSource->count(), 16);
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

// A failed import leaves the wizard open for another try: Cancel stays
// Cancel, and once the cause is mended the same window imports.
TEST_F(ImportWizard, AFailedImportCanBeTriedAgain)
{
    const TableDef &shiftCopies = *mainSchema().table(QStringLiteral("HR_EMPSHIFTREF"));
    ASSERT_TRUE(destination->db().exec(QStringLiteral("DROP TABLE HR_EMPSHIFTREF")));
    buildBoth();
    window->actImport->trigger();
    window->actImport->trigger();
    EXPECT_TRUE(prompts->lastText().startsWith(QStringLiteral("Import ข้อมูลไม่สำเร็จ"))) << prompts->lastText().toStdString();
    EXPECT_TRUE(prompts->lastText().contains(QStringLiteral("HR_EMPSHIFTREF"))) << prompts->lastText().toStdString();
    EXPECT_FALSE(window->IsFinished());
    EXPECT_EQ(window->btCancel->text(), QStringLiteral("Cancel"));
    EXPECT_TRUE(window->btBack->isEnabled());
    ASSERT_TRUE(window->btImport->isEnabled());
    EXPECT_TRUE(saveScreenshot(window.get(), QStringLiteral("intake-failed.png")));

    ASSERT_TRUE(destination->db().exec(ddl::createTable(shiftCopies, SqlDialect::SQLite)));
    QTest::mouseClick(window->btImport, Qt::LeftButton);
    EXPECT_EQ(prompts->lastText(), QStringLiteral("Import ข้อมูลเรียบร้อยแล้ว"));
    EXPECT_EQ(tableCounts(destination->db()), tableCounts(source->db()));
    EXPECT_EQ(window->btCancel->text(), QStringLiteral("Close"));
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
    const QStringList before = dumpOf(destination->db());
    window->actImport->trigger();
    prompts->queueAnswer(PromptYes);
    QTimer::singleShot(0, window.get(), [this] { window->btCancel->click(); });
    window->actImport->trigger();
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(firstDifference(dumpOf(destination->db()), before).toStdString(), "") << "nothing of the copy stays";
}

} // namespace
