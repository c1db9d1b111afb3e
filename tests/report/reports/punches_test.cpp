// The punch reports of one day over the engine's golden company: the rows
// of the clock-in, first-in / last-out and all-punches reports from raw
// punches and from time cards, a punch at midnight belonging to one day,
// a night shift's day from its evening start, the PDFs, the workbook and
// the criteria forms.
#include "scenariocompany.h"

#include "reportfixture.h"
#include "xlsxreadback.h"

#include "dataset/rows/memorydata.h"
#include "report/employees/empdock.h"
#include "report/fileservice.h"
#include "report/pickers/lookupcombo.h"
#include "report/punches/listallinout.h"
#include "report/punches/punchinrp.h"
#include "report/reportoutput.h"
#include "report/reportstrings.h"
#include "support/screenshot.h"
#include "ui/forms/datebox.h"
#include "ui/forms/vlmbaseform.h"
#include "ui/prompts/scriptedprompts.h"

#include <QtCore/QScopeGuard>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QRadioButton>
#include <gtest/gtest.h>

using namespace kronivo::report;

namespace {

// The columns printed for the clock-in and first-in / last-out rows; their order is the column
// order of the punch-in-out golden text, so any change here must be matched by regenerating that
// file.
const QStringList kPunchInColumns{QStringLiteral("mECode"),   QStringLiteral("mFName"),   QStringLiteral("mInTime"),
                                  QStringLiteral("mOutTime"), QStringLiteral("mShiftID"), QStringLiteral("mDateST"),
                                  QStringLiteral("mDateSP")};
// The columns printed for the all-punches rows; they fix the layout of the punch-all golden text.
const QStringList kListColumns{QStringLiteral("mECode"),   QStringLiteral("WorkTime"),  QStringLiteral("InOutFlag"),
                               QStringLiteral("xfIOName"), QStringLiteral("Processed"), QStringLiteral("Cancelled"),
                               QStringLiteral("mDateST"),  QStringLiteral("mDateSP")};

// Casts the form's report module to Module, prepares it as a run would, and renders its Rows in
// the given columns. Module must be the class the form's GetReportDM returns, since qobject_cast
// yields null for any other. When PrepareDM fails, a marker line goes into the text instead of
// rows, so the golden comparison shows the failure. Unlike the fixture's prepared, it does not
// open the master dataset.
template <class Form, class Module>
QString preparedRows(Form &form, const QStringList &columns)
{
    auto *module = qobject_cast<Module *>(form.GetReportDM());
    if (!form.PrepareDM(module))
        return QStringLiteral("(not prepared)\n");
    return kronivo::test::datasetTable(*module->Rows, columns);
}

class PunchReports : public kronivo::test::ScenarioReportTest {
protected:
    // Builds a form for one day and keeps its report module after PrepareDM, so preparedRows can
    // read the rows. Tests that run a form to files set FreeDMAfterRun back to true.
    template <class Form>
    std::unique_ptr<Form> make(QDate date)
    {
        std::unique_ptr<Form> form(kronivo::makeForm<Form>());
        form->DateEdit()->setDate(date);
        form->FreeDMAfterRun = false;
        return form;
    }
};

// Collects five sections into one golden text, so any change in the rows of either report for 3
// January shows up as a diff against punch-in-out.
TEST_F(PunchReports, ClockInAndFirstInLastOutFromPunchesAndTimeCards)
{
    auto clockIn = make<TfrmEmpPunchInRP>(QDate(2025, 1, 3));
    // Ticking the shift box and picking shift 1 limits the report to that shift; a ticked box with
    // no shift is refused, as the next test shows.
    clockIn->ShiftTypeCheck()->setChecked(true);
    clockIn->ShiftCombo()->SetValue(1);
    auto inOut = make<TfrmEmpInOutRP>(QDate(2025, 1, 3));
    inOut->ShiftTypeCheck()->setChecked(true);
    inOut->ShiftCombo()->SetValue(1);
    QString text = QStringLiteral("# clock-in, time cards\n")
                   + preparedRows<TfrmEmpPunchInRP, TDMEmpPunchInRP>(*clockIn, kPunchInColumns);
    // Switching the clock-in report to raw punches also ticks its shift-day-start box, which the
    // expectation holds it to.
    clockIn->SetRawPunches(true);
    EXPECT_TRUE(clockIn->ShiftDayStartCheck()->isChecked());
    text += QStringLiteral("# clock-in, raw punches\n")
            + preparedRows<TfrmEmpPunchInRP, TDMEmpPunchInRP>(*clockIn, kPunchInColumns);
    text += QStringLiteral("# first in / last out, time cards\n")
            + preparedRows<TfrmEmpInOutRP, TDMEmpInOutRP>(*inOut, kPunchInColumns);
    // The same time-card rows ordered by time in rather than by employee code.
    inOut->ByTimeInRadio()->setChecked(true);
    text += QStringLiteral("# first in / last out, time cards by time in\n")
            + preparedRows<TfrmEmpInOutRP, TDMEmpInOutRP>(*inOut, kPunchInColumns);
    // Switching to raw punches clears and disables the by-time-in choice, so the raw section is
    // always in employee-code order.
    inOut->SetRawPunches(true);
    EXPECT_FALSE(inOut->ByTimeInRadio()->isChecked()) << "raw punches come by employee code";
    EXPECT_FALSE(inOut->ByTimeInRadio()->isEnabled());
    text += QStringLiteral("# first in / last out, raw punches\n")
            + preparedRows<TfrmEmpInOutRP, TDMEmpInOutRP>(*inOut, kPunchInColumns);
    // With KRONIVO_UPDATE_GOLDEN=1 this writes the expected file rather than comparing against it.
    kronivo::test::expectGolden(QStringLiteral("punch-in-out"), text);
}

TEST_F(PunchReports, AnUntickedShiftBoxMeansEveryShiftAndATickedOneNeedsAShift)
{
    kronivo::ScopedScriptedPrompts prompts;
    const QString folder = kronivo::test::reportScratchFolder(QStringLiteral("punch-shifts"));
    auto clockIn = make<TfrmEmpPunchInRP>(QDate(2025, 1, 14));
    auto inOut = make<TfrmEmpInOutRP>(QDate(2025, 1, 14));
    // Both forms are driven through their shared DayPunchForm base, once with time cards and once
    // with raw punches.
    for (DayPunchForm *form : std::initializer_list<DayPunchForm *>{clockIn.get(), inOut.get()}) {
        SCOPED_TRACE(form->metaObject()->className());
        // These runs write files rather than reading rows, so the module need not outlive each
        // run.
        form->FreeDMAfterRun = true;
        for (bool raw : {false, true}) {
            form->SetRawPunches(raw);
            // Neither opening the form nor switching the source ticks the shift box.
            ASSERT_FALSE(form->ShiftTypeCheck()->isChecked()) << "as the form opens";
            // Text output is enough to check for employees and headers; the single written file is
            // read below.
            ScopedFileReportOutput output(folder + QStringLiteral("/every"), FileReportOutput::Text);
            EXPECT_TRUE(form->Run());
            EXPECT_TRUE(prompts->asked().isEmpty()) << prompts->lastText().toStdString();
            ASSERT_EQ(output->written.size(), 1);
            // Employees of both shifts, each shift headed by its name.
            const QString text = kronivo::test::readUtf8(output->written.first());
            // E001 and E004 come from different shifts, so finding both, along with both shift
            // headers, proves that an unticked box selects every shift.
            for (const char *expected : {"E001", "E004", "กะ : Day 08-17", "กะ : By total"})
                EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n" << text.toStdString();
        }
        // A ticked box with an empty combo is invalid: the run writes nothing and asks the
        // select-valid-criteria question, which the scripted prompts record.
        form->ShiftTypeCheck()->setChecked(true);
        form->ShiftCombo()->Clear();
        ScopedFileReportOutput output(folder + QStringLiteral("/none"), FileReportOutput::Pdf);
        form->Run();
        EXPECT_TRUE(output->written.isEmpty());
        ASSERT_FALSE(prompts->asked().isEmpty());
        EXPECT_EQ(prompts->asked().first().text, ReportText::SelectValidCriteria());
        // Clears the recorded questions so the next form's first check, that no question came up,
        // starts from an empty list.
        prompts->clear();
    }
}

// Adds a raw punch for device code 1001 at exactly 00:00 on 3 January; per the test's name it
// belongs to 3 January, the day it starts, and the golden text records which day's rows show it.
TEST_F(PunchReports, APunchAtMidnightBelongsToTheDayItStartsAndANightShiftDayStartsTheEveningBefore)
{
    // SOURCEID 7 marks this punch so it can be deleted before the time-card section and before the
    // other tests, which share the database.
    ASSERT_TRUE(db().exec(QStringLiteral("INSERT INTO HR_EMPTIMELOG (EMPDeviceCode, WorkTime, InOutFlag, Cancelled, Processed, "
                                         "SOURCEID, Source, UseCodeType, IsFromServer) VALUES ('1001', "
                                         "'2025-01-03 00:00:00.000', 1, 0, 0, 7, 'T1', 0, 0)")));
    auto all = make<TfrmEmpListAllInOut>(QDate(2025, 1, 2));
    all->EmployeeDock()->SetShiftChecked(false);
    all->EmployeeDock()->SetEmpText(QStringLiteral("E001"));
    all->EmployeeDock()->SetEmpChecked(true);
    all->SetRawPunches(true);
    // Unticked, the day is the calendar day, not the one the shift's day start defines.
    all->ShiftDayStartCheck()->setChecked(false); // the calendar day
    QString text = QStringLiteral("# E001, 2 January, raw\n")
                   + preparedRows<TfrmEmpListAllInOut, TDMEmpListAllInOut>(*all, kListColumns);
    // The same form is reused for 3 January, the day that begins at the midnight punch.
    all->DateEdit()->setDate(QDate(2025, 1, 3));
    text += QStringLiteral("# E001, 3 January, raw\n")
            + preparedRows<TfrmEmpListAllInOut, TDMEmpListAllInOut>(*all, kListColumns);
    // Removed so the time-card section and the later tests see only the scenario's own punches.
    db().exec(QStringLiteral("DELETE FROM HR_EMPTIMELOG WHERE SOURCEID = 7"));
    all->SetRawPunches(false);
    text += QStringLiteral("# E001, 3 January, time card slots\n")
            + preparedRows<TfrmEmpListAllInOut, TDMEmpListAllInOut>(*all, kListColumns);

    // Shift 2, which the section headers name the night shift; its 21 January rows start from the
    // evening before when the shift's day start is used.
    auto night = make<TfrmEmpListAllInOut>(QDate(2025, 1, 21));
    night->EmployeeDock()->SetEmpChecked(false);
    night->EmployeeDock()->SetShiftChecked(true);
    night->EmployeeDock()->SetShiftID(2);
    // The shift-day-start box stays as SetRawPunches leaves it, so this section is read from the
    // shift's day start.
    night->SetRawPunches(true);
    text += QStringLiteral("# night shift, 21 January from the shift's day start\n")
            + preparedRows<TfrmEmpListAllInOut, TDMEmpListAllInOut>(*night, kListColumns);
    // Unticked, the same day is read as the calendar day 21 January, for the golden text to
    // contrast with the section above.
    night->ShiftDayStartCheck()->setChecked(false);
    text += QStringLiteral("# night shift, 21 January as a calendar day\n")
            + preparedRows<TfrmEmpListAllInOut, TDMEmpListAllInOut>(*night, kListColumns);
    kronivo::test::expectGolden(QStringLiteral("punch-all"), text);
}

// Copies E001's row through a temporary table so every column matches, then changes the key, code,
// device code and name; the doubled quote in the SQL stores the code as O'Brien. The new punch, at
// 07:55 on 3 January, carries SOURCEID 8.
TEST_F(PunchReports, ACodeWithAnApostropheIsSelectedAndBreaksNothing)
{
    // O'Brien: E001's twin in the day shift, with a punch of his own.
    for (const char *sql :
         {"CREATE TEMP TABLE twin AS SELECT * FROM HR_EMP WHERE EMPCode = 'E001'",
          "UPDATE twin SET PK_EMPID = 990, EMPCode = 'O''Brien', DeviceCode = '1990', FirstNameTH = 'Obrien'",
          "INSERT INTO HR_EMP SELECT * FROM twin", "DROP TABLE twin",
          "INSERT INTO HR_EMPTIMELOG (EMPDeviceCode, WorkTime, InOutFlag, Cancelled, Processed, SOURCEID, Source, UseCodeType, "
          "IsFromServer) VALUES ('1990', '2025-01-03 07:55:00.000', 0, 0, 0, 8, 'T1', 0, 0)"})
        ASSERT_TRUE(db().exec(QString::fromUtf8(sql))) << sql;
    // Removes the twin and his punch even when an assertion fails, because the company is built
    // once per process and the other tests would otherwise list him.
    const auto cleanUp = qScopeGuard([this] {
        db().exec(QStringLiteral("DELETE FROM HR_EMPTIMELOG WHERE SOURCEID = 8"));
        db().exec(QStringLiteral("DELETE FROM HR_EMP WHERE PK_EMPID = 990"));
    });

    // The day shift's clock-in report lists everybody of it, O'Brien too.
    auto clockIn = make<TfrmEmpPunchInRP>(QDate(2025, 1, 3));
    clockIn->SetRawPunches(true);
    clockIn->ShiftTypeCheck()->setChecked(true);
    clockIn->ShiftCombo()->SetValue(1);
    // Only the code column is rendered, so the expectation lists the shift's employees in row
    // order: E001, then O'Brien.
    const QString shift = preparedRows<TfrmEmpPunchInRP, TDMEmpPunchInRP>(*clockIn, {QStringLiteral("mECode")});
    EXPECT_EQ(shift, QStringLiteral("mECode\nE001\nO'Brien\n"));

    // Typed into the employee dock in any case, the code selects him alone.
    auto all = make<TfrmEmpListAllInOut>(QDate(2025, 1, 3));
    all->EmployeeDock()->SetShiftChecked(false);
    // Typed in lower case, the code still matches O'Brien alone, and the apostrophe in it does not
    // break the selection.
    all->EmployeeDock()->SetEmpText(QStringLiteral("o'brien"));
    all->EmployeeDock()->SetEmpChecked(true);
    all->SetRawPunches(true);
    const QString typed = preparedRows<TfrmEmpListAllInOut, TDMEmpListAllInOut>(*all, {QStringLiteral("mECode")});
    EXPECT_EQ(typed, QStringLiteral("mECode\nO'Brien\n"));
}

TEST_F(PunchReports, PdfsWorkbookAndCriteriaForms)
{
    kronivo::ScopedScriptedPrompts prompts;
    const QString folder = kronivo::test::reportScratchFolder(QStringLiteral("punches"));
    auto inOut = make<TfrmEmpInOutRP>(QDate(2025, 1, 3));
    inOut->ShiftTypeCheck()->setChecked(true);
    inOut->ShiftCombo()->SetValue(1);
    inOut->SetRawPunches(true);
    inOut->FreeDMAfterRun = true;
    auto all = make<TfrmEmpListAllInOut>(QDate(2025, 1, 3));
    all->EmployeeDock()->SetShiftChecked(false);
    all->SetRawPunches(true);
    all->FreeDMAfterRun = true;
    // The clock-in report runs with its shift box ticked and its combo left as the form sets it.
    auto clockIn = make<TfrmEmpPunchInRP>(QDate(2025, 1, 3));
    clockIn->ShiftTypeCheck()->setChecked(true);
    clockIn->FreeDMAfterRun = true;
    const std::vector<std::pair<TVLMReportForm *, QString>> runs{{inOut.get(), QStringLiteral("punch-in-out")},
                                                                 {all.get(), QStringLiteral("punch-all")},
                                                                 {clockIn.get(), QStringLiteral("punch-in")}};
    for (const auto &[form, name] : runs) {
        // Each run writes a PDF and a text file; the checks below read the PDF as the first file
        // and the text as the second.
        ScopedFileReportOutput output(folder + u'/' + name, FileReportOutput::Pdf | FileReportOutput::Text);
        ASSERT_TRUE(form->Run()) << name.toStdString();
        EXPECT_TRUE(prompts->asked().isEmpty()) << name.toStdString() << ": " << prompts->lastText().toStdString();
        ASSERT_FALSE(output->written.isEmpty()) << name.toStdString();
        EXPECT_TRUE(kronivo::test::readUtf8(output->written.at(1)).contains(QStringLiteral("E001"))) << name.toStdString();
        // The PDF pages become PNG images only where poppler is available.
        if (kronivo::test::hasPoppler()) {
            EXPECT_FALSE(
                kronivo::test::pdfToPng(output->written.first(), kronivo::test::reportShotsFolder(), name, 80).isEmpty());
        }
    }
    // The scripted file dialog returns the workbook path, and the scripted prompts answer No when
    // asked whether to open the saved workbook.
    ScopedScriptedFiles files;
    files->queueFileName(folder + QStringLiteral("/inout.xlsx"));
    prompts->queueAnswer(kronivo::PromptNo); // do not open it
    inOut->SetExcelMode(true);
    ASSERT_TRUE(inOut->Run());
    const kronivo::test::ReadWorkbook book = kronivo::test::readWorkbook(folder + QStringLiteral("/inout.xlsx"));
    ASSERT_TRUE(book.error.isEmpty()) << book.error.toStdString();
    ASSERT_EQ(book.sheets.size(), 1);
    // A1 holds the report title, A6 the first employee code, and A3 starts with the day shift's
    // 05:00 start on 3 January.
    EXPECT_EQ(book.sheets.first().text(QStringLiteral("A1")), QStringLiteral("รายงานเวลาเข้าออกพนักงาน จากตารางจริง"));
    EXPECT_EQ(book.sheets.first().text(QStringLiteral("A6")), QStringLiteral("E001"));
    EXPECT_TRUE(book.sheets.first().text(QStringLiteral("A3")).startsWith(QStringLiteral("03/01/25 05:00")))
        << "the day shift starts at 05:00";

    // Turns Excel mode off, then shows each criteria form at a fixed size so its screenshot is
    // stable.
    inOut->SetExcelMode(false);
    for (const auto &[form, name] : runs) {
        form->resize(760, 420);
        form->show();
        EXPECT_TRUE(kronivo::test::saveScreenshot(form, QStringLiteral("report/") + name + QStringLiteral("-criteria.png")));
    }
}

} // namespace
