// The daily report over the demonstration company's March time cards: the
// sheet as PDF (read back with poppler and turned into PNG pages to look
// at), its query (the day, department, shift, order), and its workbook.
#include "demodatabase.h"
#include "reportfixture.h"
#include "xlsxreadback.h"

#include "dataset/rows/memorydata.h"
#include "report/daily/empdailyreport.h"
#include "report/daily/gridreportexport.h"
#include "report/daily/timelogreport.h"
#include "report/fileservice.h"
#include "report/reportclock.h"
#include "report/reportoutput.h"
#include "timebill/status/specworkflags.h"
#include "ui/forms/vlmbaseform.h"
#include "ui/language/langman.h"
#include "ui/prompts/scriptedprompts.h"
#include "ui/uiparameters.h"

#include <QtCore/QScopeGuard>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QTableView>
#include <gtest/gtest.h>

using namespace kronivo::report;

namespace {

// Returns the first item whose text matches exactly, found by a linear scan. Callers pass the
// result straight to setCurrentIndex, so a missing caption gives -1, which leaves the combo with
// no current item.
int comboIndexOf(const QComboBox *combo, const QString &text)
{
    for (int i = 0; i < combo->count(); ++i) {
        if (combo->itemText(i) == text)
            return i;
    }
    return -1;
}

} // namespace

TEST(DailyReportTexts, DayStatusAndLastOut)
{
    // Codes 1 and 13 have captions. The codes 0, 255 and -1 lie outside the table and come back as
    // empty text, not as a placeholder.
    EXPECT_EQ(TfrmEmpDailyReport::DayStatusText(1), QStringLiteral("มาทำงาน"));
    EXPECT_EQ(TfrmEmpDailyReport::DayStatusText(13), QStringLiteral("ปฏิบัติงานบ่าย"));
    for (int code : {0, 255, -1})
        EXPECT_TRUE(TfrmEmpDailyReport::DayStatusText(code).isEmpty()) << code;
    // 5 March 2025 is a Wednesday and 9 March 2025 a Sunday, so both a weekday and the end of the
    // week are pinned.
    EXPECT_EQ(TfrmVLMTimeLogReport::ThaiWeekdayName(QDate(2025, 3, 5)), QStringLiteral("พุธ"));
    EXPECT_EQ(TfrmVLMTimeLogReport::ThaiWeekdayName(QDate(2025, 3, 9)), QStringLiteral("อาทิตย์"));

    // A one-record dataset with the six clock-out slots Out1 to Out6. The fields must be defined
    // before open(), and values go in between append() and post().
    TVLMMemoryData row;
    for (int slot = 1; slot <= 6; ++slot)
        row.FieldDefs.emplace_back(QStringLiteral("Out%1").arg(slot), TFieldType::ftDateTime);
    row.open();
    row.append();
    row.fieldByName(QStringLiteral("Out2"))->setValue(zu::encodeDateTime(2025, 3, 5, 12, 0));
    row.fieldByName(QStringLiteral("Out5"))->setValue(zu::encodeDateTime(2025, 3, 5, 17, 5));
    row.post();
    // Of the two filled slots, Out5 at 17:05 wins over Out2 at 12:00, and the value comes back as
    // hours and minutes only.
    EXPECT_EQ(TfrmEmpDailyReport::LastOutText(row), QStringLiteral("17:05"));
    // edit() reopens the posted record so the cleared slots can be posted; with every slot empty
    // there is no last out at all.
    row.edit();
    row.fieldByName(QStringLiteral("Out2"))->clear();
    row.fieldByName(QStringLiteral("Out5"))->clear();
    row.post();
    EXPECT_TRUE(TfrmEmpDailyReport::LastOutText(row).isEmpty());
}

// In English the sheet names each day as the screen and the English time
// card do.
TEST(DailyReportTexts, DayStatusesInEnglishAreTheTimeCardsCaptions)
{
    // The guard is made only after the switch succeeded, and it restores Thai on every way out of
    // the test, because the other tests in the process expect Thai captions.
    ASSERT_TRUE(GetLangMan().SetLanguageID(kronivo::ui::kLangEnglish));
    const auto thai = qScopeGuard([] { GetLangMan().SetLanguageID(kronivo::ui::kLangThai); });
    const TVLMSpecWorkFlags &registry = GetSpecWorkFlags();
    // Walks every status in the special-work registry, so a status whose English caption differs
    // from the sheet's text fails with its code.
    for (int i = 0; i < registry.GetCount(); ++i) {
        const TVLMSpecWorkFlag &status = registry.GetItem(i);
        EXPECT_EQ(TfrmEmpDailyReport::DayStatusText(status.GetCode()).toStdString(), status.GetEnglishCaption().toStdString())
            << "code " << status.GetCode();
    }
}

// Each test gets the shared demonstration database with its March time cards, a report clock fixed
// at Monday 10 March 2025 09:30, and a fresh daily form set to Wednesday 19 March 2025.
class DailyReport : public kronivo::test::DemoDatabaseTest {
protected:
    void SetUp() override
    {
        DemoDatabaseTest::SetUp();
        // The build asserts inside a helper, and a failed assertion there only returns from the
        // helper; this wrapper stops SetUp too.
        ASSERT_NO_FATAL_FAILURE(buildMarchTimeCards());
        // The fixed clock is where the printed-time texts "10/3/2025" and "09:30" expected below
        // come from.
        setReportNow(QDateTime(QDate(2025, 3, 10), QTime(9, 30)));
        form.reset(kronivo::makeForm<TfrmEmpDailyReport>());
        form->SetWorkDate(zu::encodeDate(2025, 3, 19));
    }
    // Clears the fixed clock with an empty date-time so that tests run after this one do not print
    // with it.
    void TearDown() override { setReportNow({}); }

    std::unique_ptr<TfrmEmpDailyReport> form;
};

TEST_F(DailyReport, PrintsAsPdfWithThaiAndColumnsInLine)
{
    const QString folder = kronivo::test::reportScratchFolder(QStringLiteral("daily"));
    // One base path without an extension; the output writes daily.pdf and daily.txt beside each
    // other, and both are read back below.
    ScopedFileReportOutput output(folder + QStringLiteral("/daily"), FileReportOutput::Pdf | FileReportOutput::Text);
    kronivo::ScopedScriptedPrompts prompts;
    // The last prompt text is streamed into the failure message, so a refused run shows why. On a
    // normal run no prompt is expected at all.
    ASSERT_TRUE(form->Run()) << prompts->lastText().toStdString();
    EXPECT_TRUE(prompts->asked().isEmpty()) << prompts->lastText().toStdString();
    EXPECT_EQ(form->Rows().recordCount(), 50);
    ASSERT_EQ(output->pageCounts.size(), 1);
    EXPECT_EQ(output->pageCounts.first(), 1) << "fifty employees fit one A4 page";

    // Every line of an employee puts the status, In and Out in the same columns.
    const QString text = kronivo::test::readUtf8(folder + QStringLiteral("/daily.txt"));
    EXPECT_TRUE(text.contains(QStringLiteral("รายงานการปฏิบัติงานของบุคลากร     ประจำวันที่ พุธ 19/3/2025")));
    EXPECT_TRUE(text.contains(QStringLiteral("หน้าที่ 1")));
    EXPECT_TRUE(text.contains(QStringLiteral("เวลาพิมพ์   จันทร์.10/3/2025")));
    EXPECT_TRUE(text.contains(QStringLiteral("มาทำงาน")));

    const QString pdf = folder + QStringLiteral("/daily.pdf");
    // Skipping here keeps any failure of the text checks above; only the checks that follow need
    // the poppler tools.
    if (!kronivo::test::hasPoppler())
        GTEST_SKIP() << "poppler-utils are not installed (scripts/install-deps)";
    EXPECT_EQ(kronivo::test::pdfPageCount(pdf), 1);
    const QString pdfText = kronivo::test::pdfText(pdf);
    EXPECT_TRUE(pdfText.contains(QStringLiteral("E001")));
    EXPECT_TRUE(pdfText.contains(QStringLiteral("E050")));
    // Renders each page to a PNG under the given name in the shots folder, so a one-page report
    // gives one image.
    const QStringList pngs = kronivo::test::pdfToPng(pdf, kronivo::test::reportShotsFolder(), QStringLiteral("daily-report"),
                                                     100);
    EXPECT_EQ(pngs.size(), 1);
}

// The department and shift line of the page header ran into the print
// time of the same line in the text output ("...กะปกติเวลาพิมพ์").
TEST_F(DailyReport, TheTextKeepsTheDepartmentAndShiftApartFromThePrintTime)
{
    // A department is picked by its caption and the second shift is chosen, so the header line the
    // test looks for carries both parts.
    form->DomainCombo()->setCurrentIndex(comboIndexOf(form->DomainCombo(), QStringLiteral("ฝ่ายผลิต")));
    form->ShiftCombo()->setCurrentIndex(1);
    const QString shift = form->ShiftCombo()->currentText();
    const QString folder = kronivo::test::reportScratchFolder(QStringLiteral("daily-shift"));
    ScopedFileReportOutput output(folder + QStringLiteral("/daily"), FileReportOutput::Text);
    kronivo::ScopedScriptedPrompts prompts;
    ASSERT_TRUE(form->Run()) << prompts->lastText().toStdString();
    const QStringList lines = kronivo::test::readUtf8(folder + QStringLiteral("/daily.txt")).split(u'\n');
    const auto header = std::find_if(lines.begin(), lines.end(),
                                     [](const QString &line) { return line.contains(QStringLiteral("กะการทำงาน : ")); });
    ASSERT_NE(header, lines.end());
    const QString printed = QStringLiteral("เวลาพิมพ์   จันทร์.10/3/2025");
    const QString text = lines.join(u'\n');
    // The header gives the department, a comma and three blanks, then the shift label, in that
    // order.
    EXPECT_TRUE(header->contains(QStringLiteral("ฝ่าย / แผนก : ฝ่ายผลิต,   กะการทำงาน : ") + shift)) << header->toStdString();
    ASSERT_TRUE(text.contains(printed)) << text.toStdString();
    // Where both stand on one line, blanks part them.
    const qsizetype at = header->indexOf(printed);
    // The print time may fall on another line. When it shares the header line it must start at
    // least one character past the shift's end: a shift at index 30 of length 6 puts it at 37 or
    // later.
    if (at >= 0) {
        EXPECT_GE(at, header->indexOf(shift) + shift.size() + 1) << header->toStdString();
    }
    EXPECT_TRUE(text.contains(QStringLiteral("09:30")));
}

TEST_F(DailyReport, QueryTakesTheDayTheDepartmentAndTheShift)
{
    kronivo::ScopedScriptedPrompts prompts;
    // ReadRows runs the query without printing. With both combos on their starting items there is
    // no header text and no department condition in the statement.
    ASSERT_TRUE(form->ReadRows());
    EXPECT_TRUE(form->HeaderText().isEmpty()) << "All and All: no condition, no header";
    EXPECT_FALSE(form->LastStatement().contains(QStringLiteral("DomainID")));

    // A card on the day at any time of it counts; one of the next day at midnight does not.
    ASSERT_TRUE(
        db().exec(QStringLiteral("UPDATE HR_EMPTIMEBILL SET WorkDate = '2025-03-19 23:59:00.000' WHERE WorkDate = "
                                 "'2025-03-20 00:00:00.000' AND EMPID = (SELECT PK_EMPID FROM HR_EMP WHERE EMPCode = 'E001')")));
    // E001's card of 20 March at midnight now reads 19 March 23:59, so the day yields 51 cards: a
    // time late in the day still belongs to it.
    ASSERT_TRUE(form->ReadRows());
    EXPECT_EQ(form->Rows().recordCount(), 51);
    ASSERT_TRUE(db().exec(QStringLiteral("UPDATE HR_EMPTIMEBILL SET WorkDate = '2025-03-20 00:00:00.000' WHERE WorkDate = "
                                         "'2025-03-19 23:59:00.000'")));
    form->SetWorkDate(zu::encodeDate(2025, 3, 19));
    ASSERT_TRUE(form->ReadRows());
    // Moved back to midnight of 20 March, the card drops out again, so the day's range ends before
    // the next midnight, not at it.
    EXPECT_EQ(form->Rows().recordCount(), 50);

    const int production = comboIndexOf(form->DomainCombo(), QStringLiteral("ฝ่ายผลิต"));
    ASSERT_GT(production, 0);
    form->ShiftCombo()->setCurrentIndex(1);
    const QString shift = form->ShiftCombo()->currentText();
    ASSERT_TRUE(form->ReadRows());
    // With only a shift chosen, the header is the shift part alone.
    EXPECT_EQ(form->HeaderText(), QStringLiteral("กะการทำงาน : ") + shift) << "no comma before a shift alone";
    form->DomainCombo()->setCurrentIndex(production);
    ASSERT_TRUE(form->ReadRows());
    EXPECT_EQ(form->HeaderText(), QStringLiteral("ฝ่าย / แผนก : ฝ่ายผลิต,   กะการทำงาน : ") + shift);
    // Both conditions together narrow the fifty cards of the day to the twenty of this department
    // and shift.
    EXPECT_EQ(form->Rows().recordCount(), 20) << "day-shift production: E016 to E035";
    EXPECT_TRUE(prompts->asked().isEmpty());
}

TEST_F(DailyReport, ByArrivalThoseWithoutAnInComeLast)
{
    // Order 1 sorts by arrival. The statement holds an IS NULL test, and the rows read below show
    // those without an In placed after all the others.
    form->SetOrder(1);
    ASSERT_TRUE(form->ReadRows());
    EXPECT_TRUE(form->LastStatement().contains(QStringLiteral("IS NULL")));
    QStringList arrivals;
    TVLMMemoryData &rows = form->Rows();
    for (rows.first(); !rows.eof(); rows.next())
        arrivals.append(rows.fieldByName(QStringLiteral("DateIn"))->asString());
    // indexOf gives -1 when every row has an In and 0 when none has; both fail the next assertion,
    // so the demonstration day must have some of each.
    const qsizetype firstEmpty = arrivals.indexOf(QString());
    ASSERT_GT(firstEmpty, 0) << "some arrive, some do not";
    for (qsizetype i = firstEmpty; i < arrivals.size(); ++i)
        EXPECT_TRUE(arrivals[i].isEmpty()) << i;
    const QStringList arrived = arrivals.mid(0, firstEmpty);
    EXPECT_TRUE(std::is_sorted(arrived.begin(), arrived.end()));
}

TEST_F(DailyReport, ExcelModeSavesTheSheetAsAWorkbook)
{
    const QString folder = kronivo::test::reportScratchFolder(QStringLiteral("daily-excel"));
    ScopedScriptedFiles files;
    // The typed name ends in ".XLS" in capitals while the saved file is expected as ".xlsx", so
    // the extension is replaced whatever its case.
    files->queueFileName(folder + QStringLiteral("/daily.XLS"));
    kronivo::ScopedScriptedPrompts prompts;
    // The queued Yes answers the question asked after saving, and the file then shows up in the
    // file service's opened list.
    prompts->queueAnswer(kronivo::PromptYes);
    form->SetExcelMode(true);
    ASSERT_TRUE(form->Run());
    ASSERT_EQ(files->requests.size(), 1);
    EXPECT_EQ(files->requests.first().filter, QStringLiteral("Excel (*.xlsx)"));
    EXPECT_EQ(files->opened, QStringList{folder + QStringLiteral("/daily.xlsx")}) << "opened on Yes";
    const kronivo::test::ReadWorkbook book = kronivo::test::readWorkbook(folder + QStringLiteral("/daily.xlsx"));
    ASSERT_TRUE(book.error.isEmpty()) << book.error.toStdString();
    const kronivo::test::ReadSheet &sheet = book.sheets.first();
    EXPECT_EQ(sheet.text(QStringLiteral("A1")), QStringLiteral("รหัส"));
    EXPECT_EQ(sheet.text(QStringLiteral("E1")), QStringLiteral("ลงชื่อ"));
    EXPECT_EQ(sheet.text(QStringLiteral("A2")), QStringLiteral("E001"));
    // Row 1 holds the captions and rows 2 to 51 the fifty employees, so A51 is the last employee's
    // code.
    EXPECT_TRUE(sheet.cells.contains(QStringLiteral("A51")));
}

TEST(GridSave, NoGridCancelAndFailuresAreTold)
{
    kronivo::ScopedScriptedPrompts prompts;
    ScopedScriptedFiles files;
    // A null grid is refused with a message before any file is asked for.
    SaveGridAs(nullptr, 1);
    EXPECT_EQ(prompts->lastText(), QStringLiteral("can't Export nil grid"));
    QTableView grid;
    // With 0 nothing is asked: the prompt count stays at the one message from the null grid.
    SaveGridAs(&grid, 0); // cancelled: nothing
    EXPECT_EQ(prompts->asked().size(), 1);
    files->queueFileName(QStringLiteral("/nonexistent-folder/grid"));
    // A file name inside a folder that does not exist makes the save fail, and the message starts
    // with its heading followed by "\n\r".
    SaveGridAs(&grid, 2);
    EXPECT_TRUE(prompts->lastText().startsWith(QStringLiteral("การส่งออกผิดพลาด\n\r"))) << prompts->lastText().toStdString();
}
