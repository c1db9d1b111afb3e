// Screenshots of the criteria forms that choose employees and a pay period,
// a range of dates or a date, in each of their modes, over the golden
// company; and the dates typed into their date boxes.
#include "scenariocompany.h"

#include "report/absence/empisvalidrp.h"
#include "report/daily/empdailyreport.h"
#include "report/employees/emprangeform.h"
#include "report/lateot/emplaterp.h"
#include "report/lateot/empotrp.h"
#include "report/masterdata/empleaverp.h"
#include "report/punches/punchinrp.h"
#include "report/summary/sumdatebillrp.h"
#include "report/summary/sumtimebillrp.h"
#include "report/timecard/reportemptimebilldock.h"
#include "support/datetyping.h"
#include "support/screenshot.h"
#include "ui/forms/vlmbaseform.h"
#include "zu/values/zudatetime.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>

namespace {

struct CriteriaForm {
    const char *name;
    std::function<TVLMReportForm *()> make;
    // Null for a form of one mode.
    std::function<void(TVLMReportForm &, bool byPeriod)> setMode;
};

template <class Form>
CriteriaForm criteriaForm(const char *name, bool twoModes = true)
{
    CriteriaForm entry{name, [] { return kronivo::makeForm<Form>(); }, {}};
    if constexpr (requires(Form & form) { form.SetByPayPeriod(true); })
        if (twoModes)
            entry.setMode = [](TVLMReportForm &form, bool byPeriod) { static_cast<Form &>(form).SetByPayPeriod(byPeriod); };
    return entry;
}

class CriteriaForms : public kronivo::test::ScenarioReportTest {};

TEST_F(CriteriaForms, ScreenshotsInEachMode)
{
    const std::vector<CriteriaForm> forms{criteriaForm<TfrmEmpLeaveRP>("leave"),
                                          criteriaForm<TfrmEmpOTRP>("overtime"),
                                          criteriaForm<TfrmRePortEmpTimeBillDock>("timecard"),
                                          criteriaForm<TfrmEmpIsValidRP>("absence"),
                                          criteriaForm<TfrmSumTimeBillRP>("summary-period", false),
                                          criteriaForm<TfrmBetweenDateTimebill>("summary-range", false),
                                          criteriaForm<TfrmSumDateBillRP>("daily-summary")};
    for (const CriteriaForm &entry : forms) {
        std::unique_ptr<TVLMReportForm> form(entry.make());
        form->resize(760, 520);
        form->show();
        const QString name = QString::fromLatin1(entry.name);
        if (!entry.setMode) {
            const QString file = QStringLiteral("report/%1-criteria.png").arg(name);
            EXPECT_TRUE(kronivo::test::saveScreenshot(form.get(), file)) << file.toStdString();
            continue;
        }
        for (bool byPeriod : {true, false}) {
            entry.setMode(*form, byPeriod);
            const QString file = QStringLiteral("report/%1-criteria-%2.png")
                                     .arg(name, byPeriod ? QStringLiteral("period") : QStringLiteral("dates"));
            EXPECT_TRUE(kronivo::test::saveScreenshot(form.get(), file)) << file.toStdString();
        }
    }
}

// Each date box of the criteria forms (the daily summary's date, the date
// range of the summary by dates, of the leave and of the late report, the day of the
// punch reports and of the daily report), typed into key by key, holds
// exactly the date typed or refuses it, and the report takes what it holds.
TEST_F(CriteriaForms, DateBoxesHoldExactlyTheDateTyped)
{
    using Dates = std::vector<QDate>;
    const auto range = [](TVLMReportForm &form) {
        TDateTime first = 0, last = 0;
        EXPECT_TRUE(dynamic_cast<kronivo::report::EmployeeRangeReportForm &>(form).ChosenRange(first, last));
        return Dates{zu::toQDate(first), zu::toQDate(last)};
    };
    const struct {
        CriteriaForm form;
        // The dates the report is made for.
        std::function<Dates(TVLMReportForm &)> reportDates;
    } forms[] = {
        {criteriaForm<TfrmSumDateBillRP>("daily-summary"),
         [](TVLMReportForm &form) { return Dates{zu::toQDate(static_cast<TfrmSumDateBillRP &>(form).WorkDate())}; }},
        {criteriaForm<TfrmBetweenDateTimebill>("summary-range"), range},
        {criteriaForm<TfrmEmpLeaveRP>("leave"), range},
        {criteriaForm<TfrmEmpLateRP>("late"), range},
        {criteriaForm<TfrmEmpPunchInRP>("punch-in"),
         [](TVLMReportForm &form) { return Dates{static_cast<TfrmEmpPunchInRP &>(form).DateEdit()->date()}; }},
        {criteriaForm<TfrmEmpInOutRP>("in-out"),
         [](TVLMReportForm &form) { return Dates{static_cast<TfrmEmpInOutRP &>(form).DateEdit()->date()}; }},
        {criteriaForm<TfrmEmpDailyReport>("daily"),
         [](TVLMReportForm &form) { return Dates{zu::toQDate(static_cast<TfrmEmpDailyReport &>(form).WorkDate())}; }},
    };
    kronivo::ScopedScriptedPrompts prompts;
    for (const auto &entry : forms) {
        SCOPED_TRACE(entry.form.name);
        std::unique_ptr<TVLMReportForm> form(entry.form.make());
        if (entry.form.setMode)
            entry.form.setMode(*form, false);
        form->resize(760, 520);
        ASSERT_TRUE(kronivo::test::showInFront(form.get()));
        const QList<kronivo::DateBox *> boxes = form->findChildren<kronivo::DateBox *>();
        ASSERT_FALSE(boxes.isEmpty());
        for (kronivo::DateBox *box : boxes) {
            ASSERT_TRUE(box->isVisible());
            for (const kronivo::test::DateTyping &typing : kronivo::test::dateTypings()) {
                SCOPED_TRACE(typing.name);
                const QDate held = kronivo::test::typeDateAndCheck(box, typing, *prompts);
                const Dates used = entry.reportDates(*form);
                EXPECT_NE(std::find(used.begin(), used.end(), held), used.end()) << "the report is made for another date";
            }
        }
    }
}

} // namespace
