// The absence and incomplete-punch report over the engine's golden
// company: the days it lists for each kind, the last kind box that cannot
// be cleared, the last day of a range of dates, a code list in lower case,
// the refusal without a pay period, and its PDF.
#include "scenariocompany.h"

#include "dataset/filtering/vlmadodataset.h"
#include "dataset/schema/sqlvalue.h"
#include "report/absence/empisvalidrp.h"
#include "report/employees/empdock.h"
#include "report/pickers/lookupcombo.h"
#include "report/pickers/timedock.h"
#include "report/pickers/wischedule.h"
#include "report/reportstrings.h"
#include "ui/forms/vlmbaseform.h"
#include "ui/prompts/scriptedprompts.h"

#include <QtCore/QScopeGuard>
#include <QtWidgets/QCheckBox>
#include <gtest/gtest.h>

namespace {

const QStringList kFields{QStringLiteral("EMPCode"),      QStringLiteral("WorkDate"),   QStringLiteral("DayName"),
                          QStringLiteral("SpecWorkFlag"), QStringLiteral("IsValid"),    QStringLiteral("In1"),
                          QStringLiteral("Out1"),         QStringLiteral("xfIsAbsent"), QStringLiteral("xfIsIncomplete"),
                          QStringLiteral("xfKindText"),   QStringLiteral("xfNameAllTH")};

class AbsenceReport : public kronivo::test::ScenarioReportTest {
protected:
    void SetUp() override
    {
        ScenarioReportTest::SetUp();
        form.reset(kronivo::makeForm<TfrmEmpIsValidRP>());
        form->EmployeeDock()->SetShiftChecked(false); // every employee
        form->PeriodDock()->SetYear(2025);
        form->PeriodDock()->SetSchTypeID(1);
        form->PeriodDock()->PeriodCombo()->SetValue(1);
    }

    // The kind's rows, after its name and number.
    QString rows()
    {
        TDMEmpIsValidRP &module = prepared<TDMEmpIsValidRP>(*form);
        return QStringLiteral("# %1 (%2)\n")
                   .arg(kronivo::test::reportParam(module, QStringLiteral("AReportName")).toString(),
                        kronivo::test::reportParam(module, QStringLiteral("AReportType")).toString())
               + kronivo::test::datasetTable(*module.adsCheckTime, kFields);
    }

    std::unique_ptr<TfrmEmpIsValidRP> form;
};

TEST_F(AbsenceReport, IncompleteAbsentAndBothOfAPayPeriod)
{
    // Two days of E001 lack punches: a day worked, and an absence (listed once with both kinds).
    const auto markIncomplete = [this](int valid) {
        for (const QDate day : {QDate(2025, 1, 7), QDate(2025, 1, 16)})
            ASSERT_TRUE(
                db().query(QStringLiteral("UPDATE HR_EMPTIMEBILL SET IsValid = ? WHERE EMPID = 1 AND WorkDate = ?"),
                           {valid, kronivo::toSqlValue(zu::fromQDate(day), kronivo::ColumnType::DateTime, db().dialect())})
                    .isActive());
    };
    markIncomplete(0);
    auto restore = qScopeGuard([&] { markIncomplete(1); });
    QString text = rows();        // incomplete punches, the box checked at start
    form->AbsentCheck()->click(); // both
    text += rows();
    form->IncompleteCheck()->click(); // absences only
    text += rows();
    form->AbsentCheck()->click(); // the last box cannot be cleared
    EXPECT_TRUE(form->AbsentCheck()->isChecked());
    EXPECT_FALSE(form->IncompleteCheck()->isChecked());
    kronivo::test::expectGolden(QStringLiteral("absence"), text);
}

TEST_F(AbsenceReport, ARangeOfDatesTakesItsLastDayAndCodesInLowerCase)
{
    form->AbsentCheck()->click(); // both kinds
    form->SetByPayPeriod(false);
    form->DateDock()->SetStartDate(zu::encodeDate(2025, 1, 1));
    form->DateDock()->SetEndDate(zu::encodeDate(2025, 1, 16));
    form->EmployeeDock()->SetEmpChecked(true);
    form->EmployeeDock()->SetEmpText(QStringLiteral("e001"));
    TDMEmpIsValidRP &module = prepared<TDMEmpIsValidRP>(*form);
    EXPECT_EQ(kronivo::test::reportParam(module, QStringLiteral("ASelectMode")).toInt(), 1);
    TVLMADODataset &days = *module.adsCheckTime;
    ASSERT_GT(days.recordCount(), 0);
    for (days.first(); !days.eof(); days.next())
        EXPECT_EQ(days.fieldByName(QStringLiteral("EMPCode"))->asString(), QStringLiteral("E001"));
    days.last();
    EXPECT_EQ(zu::toQDate(days.fieldByName(QStringLiteral("WorkDate"))->asDateTime()), QDate(2025, 1, 16))
        << "the absence on the range's last day";
}

TEST_F(AbsenceReport, RefusesWithoutAPayPeriodAndPrintsAPdf)
{
    form->AbsentCheck()->click();
    EXPECT_GE(printed(*form, QStringLiteral("absence")), 1);
    kronivo::ScopedScriptedPrompts prompts;
    form->PeriodDock()->SetYear(2031); // no periods that year
    form->Run();
    EXPECT_EQ(prompts->lastText(), ReportText::InvalidCriteriaOrPrepareFailed()) << "not today's rows instead";
}

} // namespace
