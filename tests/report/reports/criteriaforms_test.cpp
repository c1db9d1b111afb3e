// Screenshots of the criteria forms that choose employees and a pay period,
// a range of dates or a date, in each of their modes, over the golden
// company.
#include "scenariocompany.h"

#include "report/absence/empisvalidrp.h"
#include "report/lateot/empotrp.h"
#include "report/masterdata/empleaverp.h"
#include "report/summary/sumdatebillrp.h"
#include "report/summary/sumtimebillrp.h"
#include "report/timecard/reportemptimebilldock.h"
#include "support/screenshot.h"
#include "ui/forms/vlmbaseform.h"

#include <gtest/gtest.h>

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

} // namespace
