// What the time card windows write to Excel, read back from the workbook:
// the punch grid with its dates and marks, the time card grid with the
// texts the operator sees, its check boxes and its band captions.
#include "windowfixture.h"

#include "support/gridtyping.h"

#include "ledgerdesk/mainwindow/attendance.h"
#include "ledgerdesk/mainwindow/timebillmain.h"
#include "ledgerdesk/timecards/timebilldetail.h"
#include "ledgerdesk/timecards/timebilltimelog.h"
#include "ledgerdesk/timecards/timecardsession.h"

#include "reportengine/xlsx/xlsxreader.h"
#include "timebill/status/specworkflags.h"
#include "timeobject/attendance/daystatus.h"
#include "ui/forms/datebox.h"

#include <QtCore/QDir>
#include <QtCore/QTemporaryDir>
#include <QtTest/QTest>
#include <QtWidgets/QLabel>
#include <QtWidgets/QTableView>
#include <gtest/gtest.h>

using namespace kronivo;
using namespace kronivo::engine;
using namespace ledgerdesk;
using ledgerdesk::test::saveScreenshot;

namespace {

// The cell reference of a zero-based column and a one-based row.
QString ref(int column, int row)
{
    // Only single letters are produced, so the column must be 0 to 25; for example, (2, 5) gives
    // "C5".
    return QString(QChar(u'A' + column)) + QString::number(row);
}

// Builds January through the engine and then opens a TimeCardSession on it. Each test loads the
// period itself after making its window.
class GridExcelTest : public ledgerdesk::test::EngineWindowTest {
protected:
    void SetUp() override
    {
        EngineWindowTest::SetUp();
        if (HasFatalFailure())
            return;
        buildJanuary();
        cards = std::make_unique<TimeCardSession>(*engine);
    }
    void TearDown() override
    {
        // The session holds a reference to the engine, so it is released before the base
        // tear-down.
        cards.reset();
        EngineWindowTest::TearDown();
    }
    // The window opens before the period loads, as in the pay-period window.
    void loadJanuary() { ASSERT_TRUE(cards->Load(1, 1)) << cards->ErrorString().toStdString(); }
    // Exports through the window's action; the workbook written.
    report::XlsxSheet exported(QAction *action, std::function<QString(const QString &)> &chooser)
    {
        // The window's file prompt answers with the proposed name inside the temporary folder.
        chooser = [this](const QString &name) { return folder.filePath(name); };
        action->trigger();
        const QStringList written = QDir(folder.path()).entryList(QDir::Files);
        // Each test exports once, so exactly one file is expected; value(0) gives an empty name if
        // there is none.
        EXPECT_EQ(written.size(), 1);
        const report::XlsxWorkbook book = report::readXlsxWorkbook(folder.filePath(written.value(0)));
        EXPECT_TRUE(book.error.isEmpty()) << book.error.toStdString();
        // Only the first sheet is returned, or an empty sheet when the workbook has none.
        return book.sheets.value(0);
    }

    std::unique_ptr<TimeCardSession> cards;
    QTemporaryDir folder;
};

TEST_F(GridExcelTest, ThePunchGridWritesEachPunchWithItsDateAndMarks)
{
    std::unique_ptr<TfrmTimeBillTimeLog> punches(makeForm<TfrmTimeBillTimeLog>(*cards));
    ASSERT_NO_FATAL_FAILURE(loadJanuary());
    punches->show();
    PunchGridModel *model = punches->mdlTimeLog;
    ASSERT_GT(model->rowCount(), 4);
    // The operator marks the fourth punch cancelled with the space bar.
    const int row = 3;
    // Space on the current Cancelled cell toggles its check, as an operator would.
    punches->grdTimeLog->setCurrentIndex(model->index(row, PunchGridModel::colCancelled));
    QTest::keyClick(punches->grdTimeLog, Qt::Key_Space);
    ASSERT_EQ(model->index(row, PunchGridModel::colCancelled).data(Qt::CheckStateRole).toInt(), Qt::Checked);

    const report::XlsxSheet sheet = exported(punches->actExcel, punches->chooseExportFile);
    // Row 1 holds the captions, so grid row r is sheet line r + 2 and the last line is rowCount +
    // 1.
    EXPECT_EQ(sheet.text(QStringLiteral("A1")), QStringLiteral("วันที่"));
    EXPECT_EQ(sheet.text(QStringLiteral("C1")), QStringLiteral("เวลา"));
    EXPECT_EQ(sheet.lastRow(), model->rowCount() + 1);
    for (int r : {0, row}) {
        SCOPED_TRACE(r);
        const PunchRow &punch = model->rows()[size_t(r)];
        const int line = r + 2;
        // An empty cell type means a number, not a string: the date is a serial value compared
        // with fromMs(dateOf(...)).
        EXPECT_EQ(sheet.cells.value(ref(0, line)).type, QString()) << "a date, not text";
        EXPECT_EQ(sheet.text(ref(0, line)).toDouble(), fromMs(dateOf(punch.workTime)));
        EXPECT_EQ(sheet.text(ref(2, line)), zu::toQDateTime(fromMs(punch.workTime)).toString(QStringLiteral("HH:mm:ss")));
        // Check columns are written as 1 or 0.
        EXPECT_EQ(sheet.text(ref(PunchGridModel::colCancelled, line)), r == row ? QStringLiteral("1") : QStringLiteral("0"));
        EXPECT_EQ(sheet.text(ref(PunchGridModel::colProcessed, line)),
                  flagSet(punch.processed) ? QStringLiteral("1") : QStringLiteral("0"));
    }
}

TEST_F(GridExcelTest, TheTimeCardGridWritesTextsChecksAndBands)
{
    std::unique_ptr<TfrmTimeBillDetail> detail(makeForm<TfrmTimeBillDetail>(*cards));
    ASSERT_NO_FATAL_FAILURE(loadJanuary());
    detail->show();
    TimeCardModel *model = detail->mdlTimeBill;
    // The operator approves overtime on 13 January with the space bar.
    const int row = 12;
    // Editing must be on, or Space would not toggle the overtime box.
    detail->SetEditing(true);
    detail->grdTimeBill->setCurrentIndex(model->index(row, TimeCardModel::colOTAccept));
    QTest::keyClick(detail->grdTimeBill, Qt::Key_Space);
    ASSERT_TRUE(cards->Card(row).isOTAccept);
    // Later pairs are hidden before the export; the check after the export shows the export leaves
    // them hidden.
    EXPECT_FALSE(detail->ShowsLaterPeriods());

    const report::XlsxSheet sheet = exported(detail->actExcel, detail->chooseExportFile);
    // The sheet's column of a grid column: the employee's name is a column
    // of the per-date rows only.
    const auto at = [](int column, int line) { return ref(column - (column > TimeCardModel::colEmpName ? 1 : 0), line); };
    // Bands over the captions, every pair included.
    EXPECT_EQ(sheet.text(at(TimeCardModel::colDay, 1)), QStringLiteral("วันทำงาน"));
    // The working-day band is merged over four sheet columns, B to E.
    EXPECT_TRUE(sheet.merges.contains(QStringLiteral("B1:E1"))) << sheet.merges.join(u' ').toStdString();
    for (int pair = 0; pair < 6; ++pair) {
        EXPECT_EQ(sheet.text(at(TimeCardModel::colFirstTime + 2 * pair, 1)), QStringLiteral("ช่วงที่ %1").arg(pair + 1));
        EXPECT_EQ(sheet.text(at(TimeCardModel::colFirstTime + 2 * pair, 2)), QStringLiteral("เข้า"));
    }
    EXPECT_EQ(sheet.text(at(TimeCardModel::colTotalWork, 1)), QStringLiteral("รวมเวลา"));
    EXPECT_EQ(sheet.text(at(TimeCardModel::colValid, 2)), QStringLiteral("ครบ"));
    EXPECT_EQ(sheet.text(at(TimeCardModel::colOTAccept, 2)), QStringLiteral("ให้ OT"));
    // Two caption rows, so day r is line r + 3 and the last line is RowCount + 2.
    EXPECT_EQ(sheet.lastRow(), cards->RowCount() + 2);
    // Each day as the grid shows it.
    for (int r = 0; r < cards->RowCount(); ++r) {
        SCOPED_TRACE(r);
        const DayCard &card = cards->Card(r);
        const int line = r + 3;
        EXPECT_EQ(sheet.text(at(TimeCardModel::colWorkingFlag, line)), model->cellText(r, TimeCardModel::colWorkingFlag));
        EXPECT_EQ(sheet.text(at(TimeCardModel::colStatus, line)), model->cellText(r, TimeCardModel::colStatus));
        EXPECT_EQ(sheet.text(at(TimeCardModel::colValid, line)), card.isValid ? QStringLiteral("1") : QStringLiteral("0"));
        EXPECT_EQ(sheet.text(at(TimeCardModel::colOTAccept, line)), card.isOTAccept ? QStringLiteral("1") : QStringLiteral("0"));
        EXPECT_EQ(sheet.text(at(TimeCardModel::colFirstTime, line)), model->cellText(r, TimeCardModel::colFirstTime));
    }
    // Row 12 is 13 January, counting from 1 January at row 0.
    EXPECT_EQ(sheet.text(at(TimeCardModel::colStatus, row + 3)), QStringLiteral("มาทำงาน"));
    EXPECT_EQ(sheet.text(at(TimeCardModel::colOTAccept, row + 3)), QStringLiteral("1"));
    EXPECT_FALSE(detail->ShowsLaterPeriods()) << "the shown pairs come back";
    // colFirstTime + 6 is the fourth pair's in column, still hidden after the export wrote it.
    EXPECT_TRUE(detail->grdTimeBill->isColumnHidden(TimeCardModel::colFirstTime + 6));
}

// "การลงเวลาในแต่ละวัน...": the time card editor over every employee's
// card of the chosen date, to read, with its footer and its own workbook.
TEST_F(GridExcelTest, TheDailyTableIsTheTimeCardEditorPerDate)
{
    std::unique_ptr<TfrmTimeBillMain> main = openJanuary();
    const int employees = scalar(QStringLiteral("SELECT COUNT(*) FROM HR_EMP")).toInt();
    // Runs when the attendance dialog opens modally; its return value is the dialog's result, and
    // Rejected ends it early if the cast fails.
    modals.queue([&](QDialog &dialog) {
        auto *table = qobject_cast<TfrmTimeBillAttendance *>(&dialog);
        EXPECT_NE(table, nullptr);
        if (!table)
            return int(QDialog::Rejected);
        table->show();
        table->edtDate->setFocus();
        table->edtDate->setDate(QDate(2025, 1, 13));
        TfrmTimeBillDetail *detail = table->frmDetail;
        TimeCardModel *model = detail->mdlTimeBill;
        QTableView *grid = detail->grdTimeBill;
        EXPECT_EQ(model->rowCount(), employees);
        // Employee 1 was built; the others have empty rows that day.
        int built = -1;
        for (int r = 0; r < model->rowCount(); ++r)
            if (model->cellText(r, TimeCardModel::colFirstTime) != QString())
                built = r;
        EXPECT_GE(built, 0);
        // Any row other than the built one serves as an empty row.
        const int other = built == 0 ? 1 : 0;
        EXPECT_EQ(model->cellText(other, TimeCardModel::colStatus), QString());
        // A row without a card returns no CheckStateRole, so no check box is drawn.
        EXPECT_FALSE(model->index(other, TimeCardModel::colValid).data(Qt::CheckStateRole).isValid()) << "no card, no box";
        EXPECT_TRUE(model->index(built, TimeCardModel::colValid).data(Qt::CheckStateRole).isValid());
        EXPECT_FALSE(model->cellText(built, TimeCardModel::colEmpName).isEmpty());
        // The per-date view hides the day, date and working flag columns, and shows the employee's
        // name.
        for (int column : {TimeCardModel::colDay, TimeCardModel::colDate, TimeCardModel::colWorkingFlag})
            EXPECT_TRUE(grid->isColumnHidden(column));
        EXPECT_FALSE(grid->isColumnHidden(TimeCardModel::colEmpName));
        for (QAction *hidden : {detail->actSave, detail->actEditSwitch, detail->actCancel, detail->actDeleteTime})
            EXPECT_FALSE(hidden->isVisible());
        EXPECT_TRUE(detail->lblFooter->text().contains(QStringLiteral("รวม "))) << detail->lblFooter->text().toStdString();
        // Read only: a double click on a time opens nothing, Delete empties nothing.
        const QModelIndex time = model->index(built, TimeCardModel::colFirstTime);
        grid->setCurrentIndex(time);
        // A double click and Delete must leave no editor open and the time unchanged.
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(time).center());
        QTest::keyClick(grid, Qt::Key_Delete);
        EXPECT_EQ(kronivo::test::openCellEditor(grid), nullptr);
        EXPECT_FALSE(model->cellText(built, TimeCardModel::colFirstTime).isEmpty());
        EXPECT_TRUE(saveScreenshot(table, QStringLiteral("attendance_perdate")));

        QString proposed;
        // Records the name the window proposes, which includes the chosen date as 13_01_2025.
        detail->chooseExportFile = [&](const QString &name) {
            proposed = name;
            return folder.filePath(name);
        };
        detail->actExcel->trigger();
        EXPECT_EQ(proposed, QStringLiteral("All_TimeList_Date_13_01_2025"));
        const report::XlsxWorkbook book = report::readXlsxWorkbook(
            folder.filePath(QDir(folder.path()).entryList(QDir::Files).value(0)));
        const report::XlsxSheet sheet = book.sheets.value(0);
        EXPECT_EQ(sheet.text(QStringLiteral("B1")), QStringLiteral("พนักงาน"));
        EXPECT_TRUE(sheet.merges.contains(QStringLiteral("B1:C1"))) << sheet.merges.join(u' ').toStdString();
        EXPECT_EQ(sheet.text(QStringLiteral("B2")), QStringLiteral("ชื่อ - นามสกุล"));
        EXPECT_EQ(sheet.text(ref(1, built + 3)), model->cellText(built, TimeCardModel::colEmpName));
        EXPECT_EQ(sheet.text(ref(3, built + 3)), model->cellText(built, TimeCardModel::colFirstTime));
        EXPECT_EQ(sheet.text(ref(0, built + 3)), QStringLiteral("1"));
        // An empty row writes no cell at all in column A, not even 0.
        EXPECT_FALSE(sheet.cells.contains(ref(0, other + 3))) << "an empty row writes no ครบ";
        // Two caption rows plus one row for each employee.
        EXPECT_EQ(sheet.lastRow(), employees + 2);
        return int(QDialog::Accepted);
    });
    main->actAttendance->trigger();
    // The attendance action opened exactly one dialog.
    EXPECT_EQ(modals.shown(), 1);
}

} // namespace
