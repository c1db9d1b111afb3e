// The report windows in English: the hub, its catalogue and each report's
// criteria form turn English the moment English is chosen, and come up in
// English when opened afterwards; only the company's data stays Thai.
#include "demodatabase.h"
#include "reportfixture.h"

#include "report/employees/selectemp.h"
#include "report/hub/mainreport.h"
#include "report/hub/reportcatalogue.h"
#include "report/reportclock.h"
#include "report/reportpreviewwindow.h"
#include "report/timecard/timebillcondition.h"
#include "report/vlmreportform.h"
#include "support/clippedcaptions.h"
#include "support/thaitexts.h"
#include "ui/forms/vlmbaseform.h"
#include "ui/language/langman.h"
#include "ui/prompts/scriptedprompts.h"
#include "ui/uiparameters.h"

#include <QtWidgets/QApplication>
#include <QtWidgets/QScrollArea>
#include <gtest/gtest.h>

namespace {

using kronivo::test::thaiTextsOf;

// The size printroom opens the hub with on a 1366 x 768 screen.
constexpr QSize kPrintroomSize(1000, 760);

class EnglishReports : public kronivo::test::DemoDatabaseTest {
protected:
    void SetUp() override
    {
        DemoDatabaseTest::SetUp();
        kronivo::report::setReportNow(QDateTime(QDate(2025, 3, 10), QTime(9, 30)));
        data = kronivo::test::thaiDataOf(db().sql());
    }
    void TearDown() override
    {
        GetLangMan().SetLanguageID(kronivo::ui::kLangThai);
        kronivo::report::setReportNow({});
    }
    // Every report of the catalogue chosen in turn; the Thai left in the
    // hub with each one's criteria form docked, its cut captions, and the
    // criteria wider than the hub shows them (behind a horizontal scroll bar).
    std::string thaiOfEveryReport(TfrmMainReport &hub)
    {
        QStringList left;
        for (const ReportCatalogueEntry &entry : ReportCatalogue()) {
            hub.SelectReport(entry.no);
            QApplication::processEvents();
            const QString report = QStringLiteral("%1 %2: ").arg(entry.no).arg(QString::fromLatin1(entry.formClass));
            for (const QString &text :
                 thaiTextsOf(hub, data) + kronivo::test::clippedCaptionsOf(hub) + kronivo::test::clippedBoxesOf(hub))
                left << report + text;
            const QScrollArea &criteria = *hub.CriteriaArea();
            if (criteria.viewport()->width() < criteria.widget()->minimumSizeHint().width())
                left << report
                            + QStringLiteral("criteria cut to %1 of %2 px")
                                  .arg(criteria.viewport()->width())
                                  .arg(criteria.widget()->minimumSizeHint().width());
        }
        return left.join(u'\n').toStdString();
    }
    void shoot(QWidget &widget, const QString &name)
    {
        QApplication::processEvents();
        EXPECT_TRUE(widget.grab().save(kronivo::test::reportShotsFolder() + u'/' + name + QStringLiteral(".png")));
    }

    QStringList data;
    // Whatever a report asks or opens on choosing it is answered, not waited for.
    kronivo::ScopedScriptedPrompts prompts;
};

TEST_F(EnglishReports, TheHubAndEveryCriteriaFormTurnEnglishAtOnce)
{
    std::unique_ptr<TfrmMainReport> hub(kronivo::makeForm<TfrmMainReport>());
    hub->resize(kPrintroomSize);
    hub->show();
    ASSERT_NE(thaiOfEveryReport(*hub), "") << "Thai before English is chosen";
    // The dialogs a criteria form opens, open when English is chosen.
    std::unique_ptr<TfrmTimebillCondition> conditions(kronivo::makeForm<TfrmTimebillCondition>());
    conditions->show();
    std::unique_ptr<TfrmSelectEmp> chooser(kronivo::makeForm<TfrmSelectEmp>());
    chooser->show();
    std::unique_ptr<ReportPreviewWindow> preview(kronivo::makeForm<ReportPreviewWindow>(nullptr));
    preview->show();

    ASSERT_TRUE(GetLangMan().SetLanguageID(kronivo::ui::kLangEnglish));
    EXPECT_EQ(thaiTextsOf(*preview, data).join(u'\n').toStdString(), "");
    EXPECT_EQ(thaiTextsOf(*conditions, data).join(u'\n').toStdString(), "");
    EXPECT_EQ(thaiTextsOf(*chooser, data).join(u'\n').toStdString(), "");
    EXPECT_EQ(ReportCatalogueName(13), QStringLiteral("Attendance summary of a pay period"));
    EXPECT_EQ(thaiOfEveryReport(*hub), "");
    hub->SelectReport(2);
    shoot(*hub, QStringLiteral("hub-period-time-card-en"));
}

TEST_F(EnglishReports, WindowsOpenedInEnglishSpeakIt)
{
    ASSERT_TRUE(GetLangMan().SetLanguageID(kronivo::ui::kLangEnglish));
    std::unique_ptr<TfrmMainReport> hub(kronivo::makeForm<TfrmMainReport>());
    hub->resize(kPrintroomSize);
    hub->show();
    EXPECT_EQ(thaiOfEveryReport(*hub), "");
    hub->SelectReport(13);
    shoot(*hub, QStringLiteral("hub-period-summary-en"));

    // The dialogs the criteria open: the time card's conditions and the
    // employee chooser.
    std::unique_ptr<TfrmTimebillCondition> conditions(kronivo::makeForm<TfrmTimebillCondition>());
    conditions->show();
    EXPECT_EQ(thaiTextsOf(*conditions, data).join(u'\n').toStdString(), "");
    shoot(*conditions, QStringLiteral("timecard-conditions-en"));
    std::unique_ptr<TfrmSelectEmp> chooser(kronivo::makeForm<TfrmSelectEmp>());
    chooser->show();
    EXPECT_EQ(thaiTextsOf(*chooser, data).join(u'\n').toStdString(), "");
    shoot(*chooser, QStringLiteral("employee-chooser-en"));
}

} // namespace
