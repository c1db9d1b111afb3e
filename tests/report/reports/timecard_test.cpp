// The period time card report over the engine's golden company: the days
// and summaries its datasets hold for a pay period and for a range of
// dates, the condition dialog and the days it lets through, English and
// hours:minutes, the refusals, and the PDF (read back, turned into PNG
// pages to look at).
#include "scenariocompany.h"

#include "reportfixture.h"
#include "xlsxreadback.h"

#include "dataset/filtering/vlmadodataset.h"
#include "dataset/filtering/whereitems.h"
#include "dataset/rows/memorydata.h"
#include "report/employees/empdock.h"
#include "report/fileservice.h"
#include "report/pickers/lookupcombo.h"
#include "report/pickers/timedock.h"
#include "report/pickers/wischedule.h"
#include "report/reportoutput.h"
#include "report/reportstrings.h"
#include "report/summary/excelconnect.h"
#include "report/timecard/reportemptimebilldock.h"
#include "report/timecard/sumtimebillvalid.h"
#include "report/timecard/timebillcondition.h"
#include "reportengine/render/pagefile.h"
#include "reportengine/render/pagepainter.h"
#include "support/screenshot.h"
#include "timebill/engine/summaryday.h"
#include "timebill/engine/summarylist.h"
#include "ui/forms/vlmbaseform.h"
#include "ui/language/langman.h"
#include "ui/prompts/scriptedprompts.h"
#include "ui/uiparameters.h"

#include <QtCore/QScopeGuard>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QRadioButton>
#include <gtest/gtest.h>

using namespace kronivo::report;
using kronivo::test::datasetTable;
using kronivo::test::expectGolden;

namespace {

// The day columns walk writes for each employee: punches and their flags, the day's status,
// totals, leave and holiday. Changing this list changes every time card golden file.
const QStringList kDayFields{QStringLiteral("EMPID"),
                             QStringLiteral("PK_Date"),
                             QStringLiteral("DayName"),
                             QStringLiteral("In1"),
                             QStringLiteral("In1Flag"),
                             QStringLiteral("Out1"),
                             QStringLiteral("Out1Flag"),
                             QStringLiteral("In2"),
                             QStringLiteral("Out2"),
                             QStringLiteral("SpecWorkFlag"),
                             QStringLiteral("DayStatus"),
                             QStringLiteral("Fin1"),
                             QStringLiteral("sTotalWorkTime"),
                             QStringLiteral("sTotalOT"),
                             QStringLiteral("LDescription"),
                             QStringLiteral("LST"),
                             QStringLiteral("LSP"),
                             QStringLiteral("IsHoliday")};
// The summary columns walk writes after each employee's days: one line per attendance type, with
// its count, hours (decimal and text) and days.
const QStringList kSumFields{QStringLiteral("EmpID"),      QStringLiteral("ATTNTypeID"), QStringLiteral("Description"),
                             QStringLiteral("AmountTime"), QStringLiteral("AmountHour"), QStringLiteral("sAmountHour"),
                             QStringLiteral("AmountDay")};

// Each test gets one time card form built in SetUp. Helpers choose a period, prepare the data
// module without printing, run the form to a workbook, and walk the prepared datasets as text.
class TimeCardReport : public kronivo::test::ScenarioReportTest {
protected:
    void SetUp() override
    {
        ScenarioReportTest::SetUp();
        form.reset(kronivo::makeForm<TfrmRePortEmpTimeBillDock>());
        // Every employee: the dock starts on the first shift.
        form->EmployeeDock()->SetShiftChecked(false);
        // Tests that only prepare and then inspect the module need it to outlive the form's work.
        // Tests that Run set this back to true.
        form->FreeDMAfterRun = false;
    }

    // The form run to its workbook (not opened), read back.
    kronivo::test::ReadWorkbook workbook(const QString &name)
    {
        // The workbook run frees its module afterwards, because only the file is read back.
        form->FreeDMAfterRun = true;
        const QString file = kronivo::test::reportScratchFolder(name) + QStringLiteral("/timecard.xlsx");
        ScopedScriptedFiles files;
        files->queueFileName(file);
        kronivo::ScopedScriptedPrompts prompts;
        prompts->queueAnswer(kronivo::PromptNo); // do not open it
        form->SetExcelMode(true);
        // If Run fails, the result carries an error naming the last prompt, so the caller's check
        // on error explains the failure.
        if (form->Run())
            return kronivo::test::readWorkbook(file);
        kronivo::test::ReadWorkbook none;
        none.error = QStringLiteral("no workbook: ") + prompts->lastText();
        return none;
    }

    // The year is always 2025. type selects the schedule type and periodId the pay period within
    // it; for example, (1, 1) is January by month.
    void choosePeriod(int type, int periodId)
    {
        TfrmSchDock &periods = *form->PeriodDock();
        periods.SetYear(2025);
        periods.SetSchTypeID(type);
        periods.PeriodCombo()->SetValue(periodId);
    }

    // Gets the form's data module and prepares it without printing. A failed preparation is
    // reported as a test failure, and the module is still returned for inspection.
    TDMEmpTimeBillRP &prepared()
    {
        auto *module = qobject_cast<TDMEmpTimeBillRP *>(form->GetReportDM());
        EXPECT_TRUE(form->PrepareDM(module));
        return *module;
    }

    // Every employee's days and summary, as the layout walks them.
    static QString walk(TDMEmpTimeBillRP &module, bool withSummary)
    {
        QString text;
        TVLMADODataset &employees = *module.adsMainEmpTimeBillRP;
        // The day and summary tables are read after each move of the employee dataset. They are
        // expected to follow the current employee row, the way the layout reads them.
        for (employees.first(); !employees.eof(); employees.next()) {
            text += QStringLiteral("== ") + employees.fieldByName(QStringLiteral("EMPCode"))->asString() + u' '
                    + employees.fieldByName(QStringLiteral("xfNameAll"))->asString() + u'\n';
            text += datasetTable(*module.memEmpTimeBillRP, kDayFields);
            if (withSummary)
                text += datasetTable(*module.memSum, kSumFields);
        }
        return text;
    }

    // The form under test, replaced in every SetUp.
    std::unique_ptr<TfrmRePortEmpTimeBillDock> form;
};

TEST_F(TimeCardReport, OnePayPeriodPrintsEveryDateOfItWithTheSummary)
{
    choosePeriod(1, 1); // January 2025, monthly
    TDMEmpTimeBillRP &module = prepared();
    EXPECT_EQ(module.GetReportName(), QStringLiteral("rptEmpTimeBillReport"));
    EXPECT_FALSE(module.CardsOnly);
    // All four employees are listed, because each one has started by 31 January.
    ASSERT_EQ(module.adsMainEmpTimeBillRP->recordCount(), 4) << "every employee started by the end of January";
    module.adsMainEmpTimeBillRP->first();
    // For the first employee, the day table has one line per date of January, days without cards
    // included.
    EXPECT_EQ(module.memEmpTimeBillRP->recordCount(), 31) << "a line for every date, with a time card or not";
    expectGolden(QStringLiteral("timecard-period"), walk(module, true));
}

TEST_F(TimeCardReport, ARangeOfDatesLeavesOutWhoStartsAfterIt)
{
    // Switches from the pay period to the date dock's range. Here that is 6 to 10 January, Monday
    // to Friday.
    form->SetByPayPeriod(false);
    form->DateDock()->SetStartDate(zu::encodeDate(2025, 1, 6));
    form->DateDock()->SetEndDate(zu::encodeDate(2025, 1, 10));
    form->SetShowTimeMode(1);
    form->SetLanguage(TDMEmpTimeBillRP::lgEnglish);
    TDMEmpTimeBillRP &module = prepared();
    // Choosing English swaps in the English layout file.
    EXPECT_EQ(form->ProjectFileName(), QStringLiteral("EMPTIMEBILLENGREPORT.rav"));
    EXPECT_TRUE(module.IsHourMinuteMode());
    EXPECT_EQ(module.adsMainEmpTimeBillRP->recordCount(), 3) << "E004 starts on 15 January";
    module.adsMainEmpTimeBillRP->first();
    // Five lines, 6 to 10 January inclusive. The first is Monday the 6th, which checks the English
    // short weekday.
    EXPECT_EQ(module.memEmpTimeBillRP->recordCount(), 5);
    module.memEmpTimeBillRP->first();
    EXPECT_EQ(module.memEmpTimeBillRP->fieldByName(QStringLiteral("DayName"))->asString(), QStringLiteral("Mon."));
    expectGolden(QStringLiteral("timecard-range-english-hmm"), walk(module, true));
}

// Over several months a day showed its number and weekday alone, "17 จ."
// once a month; the pages are checked for a cut day too.
TEST_F(TimeCardReport, ARangeOverSeveralMonthsShowsEachDaysMonth)
{
    // lastDay numbers the range's end as a day of January, counting on past 31. The end date is 30
    // January plus lastDay minus 30. For example, 34 gives 30 + 4 = 3 February, and 31 gives 31
    // January, which keeps the range inside one month.
    const struct {
        quint8 language;
        int lastDay; // of the range from 30 January 2025
        const char *first, *last;
    } cases[] = {
        {TDMEmpTimeBillRP::lgThai, 34, "30 ม.ค. พฤ.", "3 ก.พ. จ."},
        {TDMEmpTimeBillRP::lgEnglish, 34, "30 Jan Thu.", "3 Feb Mon."},
        {TDMEmpTimeBillRP::lgThai, 31, "30 พฤ.", "31 ศ."},
    };
    for (const auto &c : cases) {
        form->SetByPayPeriod(false);
        form->DateDock()->SetStartDate(zu::encodeDate(2025, 1, 30));
        form->DateDock()->SetEndDate(zu::encodeDate(2025, 1, 30) + c.lastDay - 30);
        form->SetLanguage(c.language);
        TDMEmpTimeBillRP &module = prepared();
        module.adsMainEmpTimeBillRP->first();
        TVLMMemoryData &days = *module.memEmpTimeBillRP;
        days.first();
        // The first and last day texts show the month only when the range spans more than one
        // month. The single-month Thai case prints the day and weekday alone.
        EXPECT_EQ(days.fieldByName(QStringLiteral("DayText"))->asString(), QString::fromUtf8(c.first));
        days.last();
        EXPECT_EQ(days.fieldByName(QStringLiteral("DayText"))->asString(), QString::fromUtf8(c.last));

        kronivo::ScopedScriptedPrompts prompts;
        // Each case writes to its own folder, named by language and end day, so the cases cannot
        // overwrite each other's pages.
        ScopedFileReportOutput output(
            kronivo::test::reportScratchFolder(QStringLiteral("timecard-months-%1-%2").arg(c.language).arg(c.lastDay))
                + QStringLiteral("/card"),
            FileReportOutput::Pdf | FileReportOutput::Pages);
        ASSERT_TRUE(form->Run());
        // Two files, PDF then pages. The page file is read back from position 1.
        ASSERT_EQ(output->written.size(), 2);
        QString error;
        auto pages = PageFileReader::open(output->written.at(1), &error);
        ASSERT_TRUE(pages) << error.toStdString();
        for (int p = 0; p < pages->pageCount(); ++p)
            EXPECT_TRUE(cutTexts(pages->page(p)).isEmpty()) << cutTexts(pages->page(p)).join(u'|').toStdString();
    }
}

TEST_F(TimeCardReport, ConditionsPrintOnlyTheDaysThatMeetThem)
{
    choosePeriod(1, 1);
    TfrmTimebillCondition &dialog = *form->ConditionDialog();
    dialog.Check(11)->setChecked(true); // late
    // Use accepts the checked conditions, and UseCondition goes true only after that.
    // ConditionCheck then turns the filter on in the form.
    dialog.Use();
    ASSERT_TRUE(dialog.UseCondition);
    form->ConditionCheck()->setChecked(true);
    TDMEmpTimeBillRP &module = prepared();
    // With a condition in force, only the matching day cards are kept, along with the condition's
    // own summary items.
    EXPECT_TRUE(module.CardsOnly);
    EXPECT_TRUE(module.KeepSummaryItems);
    // Every line printed is a day late on some In, the letter anywhere in the flags.
    int lines = 0;
    TVLMADODataset &employees = *module.adsMainEmpTimeBillRP;
    for (employees.first(); !employees.eof(); employees.next()) {
        TVLMMemoryData &days = *module.memEmpTimeBillRP;
        for (days.first(); !days.eof(); days.next(), ++lines) {
            QString flags;
            // The six In flags are joined into one string per day, so a late mark in any slot
            // counts.
            for (int slot = 1; slot <= 6; ++slot)
                flags += days.fieldByName(QStringLiteral("In%1Flag").arg(slot))->asString();
            EXPECT_TRUE(flags.contains(u'L')) << days.fieldByName(QStringLiteral("PK_Date"))->asString().toStdString();
        }
        // The summary holds the condition's own line.
        ASSERT_EQ(module.memSum->recordCount(), 1);
        module.memSum->first();
        EXPECT_EQ(module.memSum->fieldByName(QStringLiteral("Description"))->asString(), QStringLiteral("มาสาย"));
    }
    // Without this check, an empty result would pass the per-line checks vacuously.
    EXPECT_GT(lines, 0) << "the company has late days in January";
    // The condition's caption is passed to the layout as the AConditionName parameter, with the
    // same text as the summary line.
    module.ParamTable().first();
    EXPECT_TRUE(module.ParamTable().locate(QStringLiteral("ParamName"), {QStringLiteral("AConditionName")}));
    EXPECT_EQ(module.ParamTable().fieldByName(QStringLiteral("ParamValue"))->asString(), QStringLiteral("มาสาย"));
    expectGolden(QStringLiteral("timecard-late-only"), walk(module, true));
}

TEST_F(TimeCardReport, ARangeOfDatesHasNoPeriodLineAndTheEnglishCardNoThaiCondition)
{
    form->SetByPayPeriod(false);
    form->DateDock()->SetStartDate(zu::encodeDate(2025, 1, 6));
    form->DateDock()->SetEndDate(zu::encodeDate(2025, 1, 10));
    form->ConditionDialog()->Check(11)->setChecked(true); // late
    form->ConditionDialog()->Use();
    form->ConditionCheck()->setChecked(true);
    // Each card below is run in full, so the module does not need to outlive the run.
    form->FreeDMAfterRun = true;
    kronivo::ScopedScriptedPrompts prompts;
    const QString folder = kronivo::test::reportScratchFolder(QStringLiteral("timecard-dates"));
    const struct {
        quint8 language;
        const char *condition;
    } cards[] = {{TDMEmpTimeBillRP::lgThai, "เงื่อนไข : มาสาย"}, {TDMEmpTimeBillRP::lgEnglish, "Condition : Late-In"}};
    for (const auto &card : cards) {
        form->SetLanguage(card.language);
        ScopedFileReportOutput output(folder + QStringLiteral("/card"), FileReportOutput::Text);
        ASSERT_TRUE(form->Run()) << prompts->lastText().toStdString();
        ASSERT_EQ(output->written.size(), 1);
        const QString printed = kronivo::test::readUtf8(output->written.first());
        // Only the first four lines are treated as the header. The condition line must be among
        // them, and no line may start with the period caption, since a range has no pay period.
        const QStringList header = printed.split(u'\n').mid(0, 4);
        const QString text = header.join(u'\n');
        EXPECT_TRUE(text.contains(QString::fromUtf8(card.condition))) << text.toStdString();
        for (const QString &line : header) {
            EXPECT_FALSE(line.startsWith(QStringLiteral("งวด")) || line.startsWith(QStringLiteral("Period")))
                << line.toStdString();
        }
        if (card.language == TDMEmpTimeBillRP::lgEnglish) {
            // Neither in the page header nor in the summary line of the condition.
            EXPECT_FALSE(std::any_of(printed.begin(), printed.end(), [](QChar c) {
                // U+0E00 to U+0E7F is the Thai Unicode block. Any character from it in the English
                // card fails the test.
                return c.unicode() >= 0x0E00 && c.unicode() <= 0x0E7F;
            })) << printed.toStdString();
        }
    }
}

// A card printed in Thai while the program spoke English had English
// weekdays, statuses, condition and period line among its Thai captions:
// the card's language alone decides what it prints.
TEST_F(TimeCardReport, TheCardsLanguageAloneDecidesWhatItPrints)
{
    const auto thaiAgain = qScopeGuard([] { GetLangMan().SetLanguageID(kronivo::ui::kLangThai); });
    form->FreeDMAfterRun = true;
    form->DaySummaryCheck()->setChecked(true);
    kronivo::ScopedScriptedPrompts prompts;
    const QString folder = kronivo::test::reportScratchFolder(QStringLiteral("timecard-language"));
    // A pay period, and a range over two months with only the late days.
    const auto choose = [this](bool byPeriod) {
        if (byPeriod) {
            form->SetByPayPeriod(true);
            choosePeriod(1, 1);
        } else {
            form->SetByPayPeriod(false);
            form->DateDock()->SetStartDate(zu::encodeDate(2025, 1, 20));
            form->DateDock()->SetEndDate(zu::encodeDate(2025, 2, 10));
        }
        // Only the range case checks the late condition. The period case unchecks it and still
        // calls Use, so each case clears what the previous one accepted.
        form->ConditionDialog()->Check(11)->setChecked(!byPeriod);
        form->ConditionDialog()->Use();
        form->ConditionCheck()->setChecked(!byPeriod);
    };
    // Sets the program language, runs the card to text, and returns the text. It returns an empty
    // string unless exactly one file was written.
    const auto print = [&](int programLanguage) {
        EXPECT_TRUE(GetLangMan().SetLanguageID(programLanguage));
        ScopedFileReportOutput output(folder + QStringLiteral("/card"), FileReportOutput::Text);
        EXPECT_TRUE(form->Run()) << prompts->lastText().toStdString();
        return output->written.size() == 1 ? kronivo::test::readUtf8(output->written.first()) : QString();
    };
    const struct {
        quint8 language;
        bool byPeriod;
        const char *printed; // a line of the card in its language
    } cases[] = {
        {TDMEmpTimeBillRP::lgThai, true, "แสดงผลแบบเต็มเดือนปกติ"},
        {TDMEmpTimeBillRP::lgThai, false, "เงื่อนไข : มาสาย"},
        {TDMEmpTimeBillRP::lgEnglish, true, "Every day of the period"},
        {TDMEmpTimeBillRP::lgEnglish, false, "Condition : Late-In"},
    };
    // Each case is printed twice with the card's own language unchanged: once with the program in
    // Thai and once in English. The two texts must be identical.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.printed);
        choose(c.byPeriod);
        form->SetLanguage(c.language);
        const QString inThai = print(kronivo::ui::kLangThai);
        EXPECT_TRUE(inThai.contains(QString::fromUtf8(c.printed)));
        const QString inEnglish = print(kronivo::ui::kLangEnglish);
        EXPECT_EQ(inEnglish.toStdString(), inThai.toStdString()) << "printed while the program speaks English";
    }
}

// A part-day leave's hours stood in the card's rows but not on its pages.
TEST_F(TimeCardReport, APartDayLeavePrintsItsHours)
{
    form->FreeDMAfterRun = true;
    form->SetByPayPeriod(false);
    form->DateDock()->SetStartDate(zu::encodeDate(2025, 1, 10));
    form->DateDock()->SetEndDate(zu::encodeDate(2025, 1, 10));
    kronivo::ScopedScriptedPrompts prompts;
    const QString folder = kronivo::test::reportScratchFolder(QStringLiteral("timecard-leave-times"));
    // All four combinations of orientation and language are run. The failure message names the
    // layout file, so it is clear which one lost the hours.
    for (const bool landscape : {false, true}) {
        for (const quint8 language : {TDMEmpTimeBillRP::lgThai, TDMEmpTimeBillRP::lgEnglish}) {
            form->LandscapeCheck()->setChecked(landscape);
            form->SetLanguage(language);
            ScopedFileReportOutput output(folder + QStringLiteral("/card"), FileReportOutput::Text);
            ASSERT_TRUE(form->Run()) << prompts->lastText().toStdString();
            ASSERT_EQ(output->written.size(), 1);
            const QStringList lines = kronivo::test::readUtf8(output->written.first()).split(u'\n');
            // 10 January: E001 on leave from 14:00 to 16:00 (status 6).
            const auto day = std::find_if(lines.begin(), lines.end(), [](const QString &line) {
                // The day's line is found by the part-day leave status in either language. It is
                // the first line that carries it.
                return line.contains(QStringLiteral("ลาไม่เต็มวัน")) || line.contains(QStringLiteral("Period Time-Off"));
            });
            ASSERT_NE(day, lines.end()) << form->ProjectFileName().toStdString();
            EXPECT_TRUE(day->contains(QStringLiteral("14:00-16:00"))) << day->toStdString();
        }
    }
}

TEST_F(TimeCardReport, RefusesWithoutAPayPeriodAndPrintsAPdfWithOne)
{
    kronivo::ScopedScriptedPrompts prompts;
    form->FreeDMAfterRun = true;
    form->PeriodDock()->SetYear(2031); // no periods that year
    ASSERT_FALSE(form->PeriodDock()->HasSchedule());
    // This passes if Run fails or if it asked something. Either counts as a refusal when the year
    // has no pay period.
    EXPECT_FALSE(form->Run() && prompts->asked().isEmpty());
    EXPECT_EQ(prompts->lastText(), ReportText::InvalidCriteriaOrPrepareFailed()) << "not today's date instead";

    choosePeriod(1, 1);
    form->DaySummaryCheck()->setChecked(true);
    const QString folder = kronivo::test::reportScratchFolder(QStringLiteral("timecard"));
    ScopedFileReportOutput output(folder + QStringLiteral("/timecard"), FileReportOutput::Pdf | FileReportOutput::Text);
    // Prompts are cleared so the check below sees only this run's prompts.
    prompts->clear();
    ASSERT_TRUE(form->Run());
    EXPECT_TRUE(prompts->asked().isEmpty()) << prompts->lastText().toStdString();
    ASSERT_EQ(output->written.size(), 2);
    const QString pdf = output->written.first();
    // Skipped only after the run and the file count have been checked, because everything after
    // this needs the PDF tools.
    if (!kronivo::test::hasPoppler())
        GTEST_SKIP() << "poppler-utils missing";
    // At least four pages, because each of the four employees starts on a new page.
    EXPECT_GE(kronivo::test::pdfPageCount(pdf), 4) << "a new page for each employee";
    // Thai as laid out (the text rendering of the same pages); the PDF's own text for the codes.
    const QString text = kronivo::test::readUtf8(output->written.at(1));
    EXPECT_TRUE(text.contains(QStringLiteral("รายงานเวลาเข้าออกพนักงานประจำงวด")));
    EXPECT_TRUE(text.contains(QStringLiteral("สรุปการทำงาน")));
    EXPECT_TRUE(text.contains(QStringLiteral("ลาครึ่งวันเช้า")));
    EXPECT_TRUE(kronivo::test::pdfText(pdf).contains(QStringLiteral("E004")));
    EXPECT_FALSE(kronivo::test::pdfToPng(pdf, kronivo::test::reportShotsFolder(), QStringLiteral("timecard"), 80).isEmpty());
}

TEST_F(TimeCardReport, ExcelHasOneSheetPerEmployeeWithItsDaysAndSummary)
{
    choosePeriod(1, 1);
    const kronivo::test::ReadWorkbook book = workbook(QStringLiteral("timecard-excel"));
    ASSERT_TRUE(book.error.isEmpty()) << book.error.toStdString();
    // One sheet per employee, named by code. E001's sheet is read below.
    ASSERT_EQ(book.sheets.size(), 4);
    const kronivo::test::ReadSheet *first = book.sheet(QStringLiteral("E001"));
    ASSERT_TRUE(first);
    EXPECT_EQ(first->text(QStringLiteral("A5")), QStringLiteral("รหัส E001"));
    EXPECT_EQ(first->text(QStringLiteral("B2")).isEmpty(), true);
    EXPECT_EQ(first->text(QStringLiteral("H8")), QStringLiteral("มาทำงาน")) << "2 January, the second day";
    // Day rows start at row 7, so 2 January is row 8. The 31 days fill rows 7 to 37, and row 38
    // sums them.
    EXPECT_EQ(first->formula(QStringLiteral("I38")), QStringLiteral("SUM(I7:I37)")) << "31 days, then the total";
    EXPECT_EQ(first->text(QStringLiteral("A41")), QStringLiteral("ทำงานปกติ"));
    // In decimal mode the regular hours cell reads as the plain number 52.0334.
    EXPECT_EQ(first->text(QStringLiteral("D41")), QStringLiteral("52.0334"));
    EXPECT_TRUE(first->text(QStringLiteral("A3")).contains(QStringLiteral("แสดงผลแบบเต็มเดือนปกติ")));
}

// In hours and minutes the workbook's caption said "ชั่วโมง : นาที" over
// decimal hours in a "0.00" format, and the remark of a part-day leave
// lacked the times the printed card shows. Its hours are lengths of time to
// the nearest minute shown [h]:mm (the leave's 13.9992 hours stored are
// 14:00, not 13:59), its totals too, and the remark holds "14:00-16:00".
TEST_F(TimeCardReport, ExcelInHoursAndMinutesHoldsLengthsOfTimeAndTheLeavesTimes)
{
    choosePeriod(1, 1);
    form->SetShowTimeMode(1);
    const kronivo::test::ReadWorkbook book = workbook(QStringLiteral("timecard-excel-hmm"));
    ASSERT_TRUE(book.error.isEmpty()) << book.error.toStdString();
    const kronivo::test::ReadSheet *first = book.sheet(QStringLiteral("E001"));
    ASSERT_TRUE(first);
    EXPECT_TRUE(first->text(QStringLiteral("I2")).contains(QStringLiteral("ชั่วโมง : นาที")));
    // Checks that the cell is a number in [h]:mm format and converts its value, a fraction of a
    // day, to minutes by multiplying by 24 × 60. For example, 5:57 is stored as 357/1440 of a day.
    const auto minutes = [&](const char *ref) {
        const kronivo::test::ReadCell cell = first->cells.value(QString::fromLatin1(ref));
        EXPECT_EQ(cell.numberFormat, QStringLiteral("[h]:mm")) << ref;
        EXPECT_TRUE(cell.type.isEmpty()) << ref << " holds a number";
        return cell.value.toDouble() * 24 * 60;
    };
    // 10 January, the tenth day: 5:57 worked beside a leave from 14:00 to 16:00.
    EXPECT_NEAR(minutes("I16"), 5 * 60 + 57, 1e-6);
    EXPECT_TRUE(first->text(QStringLiteral("K16")).contains(QStringLiteral("14:00-16:00")))
        << first->text(QStringLiteral("K16")).toStdString();
    // Only the format and number checks inside minutes matter for the total; the returned value is
    // not used.
    minutes("I38"); // the period's total, a sum of lengths of time
    // 52.0334 hours is 3122.004 minutes, which rounds to 3122 minutes, or 52:02.
    EXPECT_NEAR(minutes("D41"), 52 * 60 + 2, 1e-6) << "the regular hours, 52.0334";
    // 13.9992 hours is 839.952 minutes, which rounds to 840 minutes, or 14:00 rather than 13:59.
    EXPECT_NEAR(minutes("D49"), 14 * 60, 1e-6) << "the leave's hours, 13.9992";
    EXPECT_EQ(first->cells.value(QStringLiteral("E41")).numberFormat, QStringLiteral("0.00")) << "days stay days";
}

TEST_F(TimeCardReport, FormAndConditionDialogScreenshots)
{
    // A fixed size keeps the screenshot the same from run to run.
    form->resize(760, 520);
    form->show();
    EXPECT_TRUE(kronivo::test::saveScreenshot(form.get(), QStringLiteral("report/timecard-criteria.png")));
    // The form has an Excel connection from the start, but it is not connected until a workbook is
    // opened.
    EXPECT_TRUE(form->ExcelConnect() && !form->ExcelConnect()->Connected());
    form->ConditionDialog()->show();
    EXPECT_TRUE(kronivo::test::saveScreenshot(form->ConditionDialog(), QStringLiteral("report/timecard-conditions.png")));
}

TEST(TimebillCondition, TagsCodesCaptionsAndTheConditionTheyBuild)
{
    std::unique_ptr<TfrmTimebillCondition> dialog(kronivo::makeForm<TfrmTimebillCondition>());
    // Eight condition checks are ticked by tag, in ascending order.
    for (int tag : {1, 8, 9, 11, 13, 14, 15, 17})
        dialog->Check(tag)->setChecked(true);
    // The tags come back in the dialog's own order, not the order they were ticked, with a
    // trailing comma. The captions in ConditionText follow that same order.
    EXPECT_EQ(dialog->GetCheckedTags(), QStringLiteral("1,8,9,14,13,11,15,17,"));
    // Only some of the checked tags map to day status codes. Those codes are joined by commas with
    // no trailing comma.
    EXPECT_EQ(dialog->GetStatusCodes(), QStringLiteral("2,3,11,4,1"));
    EXPECT_EQ(dialog->ConditionText, QStringLiteral("ขาดงาน,ลางาน,ปฏิบัติหน้าที่ภายนอกเป็นช่วง,ล่วงเวลา,มาทำงานปกติ,มาสาย,ออกก่อน"));

    TWHEREItem target;
    // Ticked checks build nothing until Use accepts them.
    EXPECT_FALSE(dialog->BuildCondition(&target)) << "nothing accepted yet";
    dialog->Use();
    ASSERT_TRUE(dialog->BuildCondition(&target));
    // The condition is rendered as SQLite SQL. Values such as the late pattern travel as bindings,
    // not in the SQL text.
    const kronivo::WhereSql sql = target.Items().Render(kronivo::SqlDialect::SQLite);
    ASSERT_TRUE(sql.ok()) << sql.error.toStdString();
    EXPECT_TRUE(sql.sql.contains(QStringLiteral("SpecWorkFlag IN")));
    EXPECT_TRUE(sql.sql.contains(QStringLiteral("In6Flag")));
    EXPECT_TRUE(sql.sql.contains(QStringLiteral("Out1Flag")));
    EXPECT_TRUE(sql.sql.contains(QStringLiteral("IS NULL"))) << "all overtime: not accepted or unset";
    bool anywhere = false;
    // "%L%" is a LIKE pattern that matches a late letter at any position in a flag string.
    for (const auto &binding : sql.bindings)
        anywhere = anywhere || binding.second.toString() == QStringLiteral("%L%");
    EXPECT_TRUE(anywhere) << "a late letter anywhere in the flags";

    // Summary lines, last tag first; the incomplete-punch line counts incomplete days.
    TVLMSummaryBaseList lines;
    dialog->BuildSummaryItems(&lines);
    // One summary line for each of the eight checked tags.
    ASSERT_EQ(lines.GetCount(), 8);

    // Cancelling after a change brings back the accepted checks.
    dialog->Check(1)->setChecked(false);
    dialog->Check(2)->setChecked(true);
    // Cancel restores the checks that were last accepted. UseCondition stays true because
    // something was accepted before.
    dialog->Cancel();
    EXPECT_TRUE(dialog->Check(1)->isChecked());
    EXPECT_FALSE(dialog->Check(2)->isChecked());
    EXPECT_TRUE(dialog->UseCondition);

    // Only work: the work lines on, the others off.
    dialog->NormalMode()->click();
    EXPECT_TRUE(dialog->Check(17)->isChecked());
    EXPECT_FALSE(dialog->Check(9)->isChecked());
    // Switching to all conditions checks every box, the leave boxes included.
    dialog->AllConditionsMode()->click();
    EXPECT_TRUE(dialog->Check(9)->isChecked());
    EXPECT_TRUE(dialog->Check(1)->isChecked()) << "all leave";
}

TEST(TimebillCondition, IncompletePunchLineCountsByMode)
{
    kronivo::engine::ShiftPlan shift;
    kronivo::engine::DayCard complete, incomplete;
    // A default day card serves as the complete one; only the second card is marked invalid.
    incomplete.isValid = false;
    const struct {
        quint8 mode;
        double expected;
    } cases[] = {{0, 1}, {1, 1}, {2, 2}};
    for (const auto &c : cases) {
        // A new line for each mode, so counts from earlier modes cannot carry over.
        TVLMSumTimeBillValid line;
        line.Mode = c.mode;
        for (const kronivo::engine::DayCard *card : {&complete, &incomplete}) {
            // Each card is wrapped as a summary day with a default shift plan and a null third
            // argument, then added to the line's count.
            const kronivo::engine::SummaryDay day(*card, shift, nullptr);
            line.CalculateDay(day);
        }
        EXPECT_DOUBLE_EQ(line.GetAmountTime(), c.expected) << int(c.mode);
    }
}

} // namespace
