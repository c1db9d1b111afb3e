// The export window on the demonstration company: the criteria forms, the
// stored layouts, the preview, and an export whose file the layout's rules
// predict.
#include "windowfixture.h"

#include "export/columnviewlist.h"
#include "export/dataview.h"
#include "export/exportformats.h"
#include "export/exportpreview.h"
#include "export/timelogexport.h"
#include "export/timelogexportdm.h"

#include "report/pickers/timedock.h"
#include "report/reportdatabase.h"

#include "dataset/sqlvalue.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QRadioButton>

using namespace kronivo;
using namespace ledgerdesk::test;

namespace {

// Fixture on the demonstration company window test. Set-up stops early when the base set-up fails,
// and otherwise registers the layout classes. It removes the export format folder before and after
// each test, so stored layouts from one test never reach the next.
class ExportWindowTest : public DemoWindowTest {
protected:
    void SetUp() override
    {
        DemoWindowTest::SetUp();
        if (HasFatalFailure())
            return;
        RegisterExportLayoutClasses();
        // The criteria forms read their lists through the reports' connection.
        report::setReportDatabase(db());
        QDir(GetExportFormatFolder()).removeRecursively();
    }
    void TearDown() override
    {
        QDir(GetExportFormatFolder()).removeRecursively();
        // Resetting to an empty connection keeps later tests from reading through this fixture's
        // database.
        report::setReportDatabase(QSqlDatabase());
    }
    // A wall-clock time as the database stores it.
    static QVariant when(QDate day, QTime time = QTime(0, 0))
    {
        // Midnight unless a time is given, in UTC, encoded as the SQLite DateTime value so it
        // compares with stored WorkTime values.
        return toSqlValue(zu::fromQDateTime(QDateTime(day, time, Qt::UTC)), ColumnType::DateTime, SqlDialect::SQLite);
    }
    // Receives the exported file and is removed with the fixture.
    QTemporaryDir out;
};

TEST_F(ExportWindowTest, ExportsTheChosenDaysThroughTheDefaultLayout)
{
    // The lowest device code serves as the employee of the inserted punch.
    const QString code = scalar(QStringLiteral("SELECT MIN(DEVICECODE) FROM HR_EMP")).toString();
    const QDate last(2025, 2, 7);
    // The punch sits at 23:30 on the last chosen day, at the far edge of the range.
    db().query(QStringLiteral("INSERT INTO HR_EMPTIMELOG (SOURCEID, EMPDeviceCode, Source, Cancelled, WorkTime, Processed, "
                              "InOutFlag) VALUES (0, ?, 'T9', 0, ?, 0, 0)"),
               {code, when(last, QTime(23, 30))});
    // The form's current time is 1 April 2025 09:05, which the preview shows as 20250401 0905.
    std::unique_ptr<TfrmTimeLogExport> form(makeForm<TfrmTimeLogExport>(db(), zu::encodeDateTime(2025, 4, 1, 9, 5)));
    form->rbByDates->click();
    form->frmDate->SetRange(zu::encodeDate(2025, 2, 3), zu::fromQDate(last));
    EXPECT_EQ(form->frmPreview->mmPreview->toPlainText(), QStringLiteral("A100801              O 20250401 0905 N"));
    EXPECT_TRUE(saveScreenshot(form.get(), QStringLiteral("export_window")));

    const QString file = out.filePath(QStringLiteral("punches"));
    // The default extension makes the written file punches.txt, which is the name opened below.
    form->ExportTo(AddDefaultExtension(file, QStringLiteral("txt")));
    EXPECT_EQ(prompts->lastText(), QStringLiteral("Exporting done successfully"));
    QFile written(file + QStringLiteral(".txt"));
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const QByteArray bytes = written.readAll();
    // The range is half-open, from 3 February 00:00 to 8 February 00:00, so the 23:30 punch on the
    // 7th is counted.
    const qint64 expected = scalar(QStringLiteral("SELECT COUNT(*) FROM HR_EMPTIMELOG WHERE WorkTime >= ? AND WorkTime < ?"),
                                   {when(QDate(2025, 2, 3)), when(last.addDays(1))})
                                .toLongLong();
    EXPECT_EQ(bytes.count("\r\n"), expected);
    // Each line is 40 bytes: the code padded to 20, the 18 characters " I 20250207 2330 N", and
    // CRLF.
    EXPECT_EQ(bytes.size(), expected * 40);
    // The inserted punch is the latest in the range and is expected as the last line; its
    // InOutFlag 0 is written as I.
    EXPECT_TRUE(bytes.endsWith(code.toLatin1().leftJustified(20, ' ') + " I 20250207 2330 N\r\n"));
}

} // namespace
