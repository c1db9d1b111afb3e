// The report hub and the report dock over the demonstration company: the
// catalogue, choosing reports, the stored layout preview and its zoom,
// printing and saving to a workbook; screenshots of the windows.
#include "demodatabase.h"
#include "reportfixture.h"

#include "dataset/rows/memorydata.h"
#include "framework/config/localconfig.h"
#include "report/daily/empdailyreport.h"
#include "report/employees/empdock.h"
#include "report/employees/selectemp.h"
#include "report/employees/selectempdm.h"
#include "report/fileservice.h"
#include "report/hub/mainreport.h"
#include "report/hub/reportcatalogue.h"
#include "report/hub/reportdock.h"
#include "report/pickers/wischedule.h"
#include "report/reportclock.h"
#include "reportengine/preview/reportpreview.h"
#include "ui/forms/vlmbaseform.h"
#include "ui/prompts/scriptedprompts.h"

#include <QtCore/QDir>
#include <QtGui/QAction>
#include <QtGui/QScreen>
#include <QtGui/QStandardItemModel>
#include <QtGui/QWheelEvent>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QTreeView>
#include <gtest/gtest.h>

namespace {

// Lets pending layout and paint events run before grabbing, so the image shows the settled window.
// A failed save is only an expectation and does not stop the test.
void shoot(QWidget &widget, const QString &name)
{
    QApplication::processEvents();
    EXPECT_TRUE(widget.grab().save(kronivo::test::reportShotsFolder() + u'/' + name + QStringLiteral(".png")));
}

} // namespace

TEST(ReportCatalogue, EighteenReportsInFiveGroups)
{
    // The catalogue has 18 entries yet no number 18, so its numbers do not run from 1 to 18.
    ASSERT_EQ(ReportCatalogue().size(), 18u);
    EXPECT_EQ(ReportCatalogueName(13), QStringLiteral("รายงานการมาปฏิบัติงาน สรุปประจำงวด"));
    EXPECT_EQ(ReportCatalogueName(17), QStringLiteral("รายงานประจำวัน"));
    EXPECT_EQ(ReportCategoryName(3), QStringLiteral("รายงาน สาย ลา ขาด"));
    EXPECT_EQ(QString::fromLatin1(FindCatalogueEntry(14)->moduleClass), QStringLiteral("TDMSumTimeBillRP"));
    EXPECT_FALSE(FindCatalogueEntry(18));
    // ParseZoom accepts a percent sign and blanks around the number. Text without a number, and
    // empty text, give 0.
    const struct {
        const char *text;
        double zoom;
    } zooms[] = {{"150%", 150}, {"150", 150}, {" 75 % ", 75}, {"abc", 0}, {"", 0}};
    for (const auto &z : zooms)
        EXPECT_DOUBLE_EQ(TfrmMainReport::ParseZoom(QString::fromUtf8(z.text)), z.zoom) << z.text;
}

class ReportHub : public kronivo::test::DemoDatabaseTest {
protected:
    // Before each test the daily report's stored layout preview is written into the report folder,
    // which is created first. The hub shows that file when report 17 is chosen.
    void SetUp() override
    {
        DemoDatabaseTest::SetUp();
        kronivo::report::setReportNow(QDateTime(QDate(2025, 3, 10), QTime(9, 30)));
        // The daily report's stored layout preview in the report folder.
        const QString preview = ReportFolderPath(TVLMReportDM::PreviewFileName(TDMEmpDailyReport::staticMetaObject));
        QDir().mkpath(QFileInfo(preview).path());
        QString error;
        ASSERT_TRUE(TfrmEmpDailyReport::WriteStoredPreview(preview, &error)) << error.toStdString();
    }
    void TearDown() override { kronivo::report::setReportNow({}); }
};

TEST_F(ReportHub, OpensOnThePeriodSummaryWithItsGroupsCollapsed)
{
    // A newly opened hub comes up on report 13, the period summary, with all five groups of the
    // list collapsed.
    std::unique_ptr<TfrmMainReport> hub(kronivo::makeForm<TfrmMainReport>());
    hub->show();
    EXPECT_EQ(hub->CaptionText(), QStringLiteral("รายงานการมาปฏิบัติงาน สรุปประจำงวด"));
    ASSERT_EQ(hub->ReportListModel()->rowCount(), 5);
    for (int group = 0; group < 5; ++group)
        EXPECT_FALSE(hub->ReportList()->isExpanded(hub->ReportListModel()->index(group, 0)));
    EXPECT_EQ(hub->Catalogue().recordCount(), 18);
    // Its criteria form is docked: it prints, and saves to a workbook.
    EXPECT_TRUE(hub->PrintAction()->isEnabled());
    EXPECT_TRUE(hub->ExcelAction()->isEnabled());

    // Switching the list off and on twice must bring the window back to its first height, with no
    // growth or shrinkage on each round.
    const int height = hub->height();
    for (int i = 0; i < 2; ++i) {
        hub->SetListView(false);
        hub->SetListView(true);
    }
    EXPECT_EQ(hub->height(), height);
}

TEST_F(ReportHub, ChoosingTheDailyReportDocksItsFormAndShowsItsPreview)
{
    std::unique_ptr<TfrmMainReport> hub(kronivo::makeForm<TfrmMainReport>());
    hub->resize(1100, 820);
    hub->show();
    hub->SelectReport(17);
    ASSERT_TRUE(hub->SelectedForm());
    EXPECT_EQ(hub->CaptionText(), QStringLiteral("รายงานประจำวัน"));
    EXPECT_TRUE(hub->PrintAction()->isEnabled());
    EXPECT_TRUE(hub->ExcelAction()->isEnabled());
    // The daily report's preview file was written in SetUp, so the pane is shown, and it starts at
    // whole-page zoom.
    EXPECT_TRUE(hub->PreviewShown()) << "the stored preview of EmpDailyReport";
    EXPECT_EQ(hub->ZoomMode(), TfrmMainReport::zmWholePage);
    shoot(*hub, QStringLiteral("hub-daily-report"));

    // The chosen criteria stay while another report is chosen.
    auto *daily = static_cast<TfrmEmpDailyReport *>(hub->SelectedForm());
    daily->SetWorkDate(zu::encodeDate(2025, 3, 7));
    // Report 4 does not save to a workbook, so its Excel action is off. Going back to 17 returns
    // the same form object with its 7 March date kept.
    hub->SelectReport(4);
    EXPECT_FALSE(hub->ExcelAction()->isEnabled());
    hub->SelectReport(17);
    EXPECT_EQ(hub->SelectedForm(), daily);
    EXPECT_EQ(zu::toQDate(daily->WorkDate()), QDate(2025, 3, 7));

    // Excel from the hub, and back to printing afterwards.
    const QString folder = kronivo::test::reportScratchFolder(QStringLiteral("hub-excel"));
    kronivo::report::ScopedScriptedFiles files;
    // The name has no extension, and the export adds ".xlsx". The queued No answers the open
    // question, so nothing is opened, and Excel mode is off again after the export.
    files->queueFileName(folder + QStringLiteral("/daily"));
    kronivo::ScopedScriptedPrompts prompts;
    prompts->queueAnswer(kronivo::PromptNo);
    ASSERT_NO_FATAL_FAILURE(buildMarchTimeCards());
    hub->ExcelAction()->trigger();
    EXPECT_TRUE(QFileInfo::exists(folder + QStringLiteral("/daily.xlsx")));
    EXPECT_FALSE(daily->GetExcelMode());
    EXPECT_TRUE(files->opened.isEmpty());

    // setZoom takes a percent, which zoom() reads back unchanged.
    hub->Preview()->setZoom(150);
    EXPECT_DOUBLE_EQ(hub->Preview()->zoom(), 150);
}

// At 1000×760 the hub did not fit a 1366×768 screen (Print, Excel and Cancel
// below its edge), and the grey preview pane took most of it for reports
// that have no stored preview.
TEST_F(ReportHub, FitsASmallScreenAndGivesThePreviewsRoomOnlyToAPreview)
{
    std::unique_ptr<TfrmMainReport> hub(kronivo::makeForm<TfrmMainReport>());
    hub->show();
    // The available geometry leaves out the screen areas the desktop reserves, so the window must
    // fit what is actually free.
    const QSize screen = QGuiApplication::primaryScreen()->availableGeometry().size();
    EXPECT_LE(hub->width(), screen.width());
    EXPECT_LE(hub->height(), screen.height());
    hub->resize(1000, 760);
    // For reports 13, 2 and 17, the hub's least size must stay within 1350 by 720 pixels.
    for (int report : {13, 2, 17}) {
        hub->SelectReport(report);
        const QSize least = hub->minimumSizeHint();
        EXPECT_LE(least.width(), 1366 - 16) << "report " << report;
        EXPECT_LE(least.height(), 768 - 48) << "report " << report;
    }

    hub->SelectReport(4);
    QApplication::processEvents();
    // With no stored preview the pane is hidden and the criteria take its room. Choosing 17 brings
    // the pane back, and the criteria area gets shorter.
    EXPECT_FALSE(hub->Preview()->isVisible()) << "the absence report has no stored preview";
    const int criteriaAlone = hub->CriteriaArea()->height();
    hub->SelectReport(17);
    QApplication::processEvents();
    EXPECT_TRUE(hub->Preview()->isVisible());
    EXPECT_LT(hub->CriteriaArea()->height(), criteriaAlone);
}

// Enter there also pressed the dialog's default button, Print.
TEST_F(ReportHub, EnterInTheZoomBoxOnlySetsTheZoom)
{
    std::unique_ptr<TfrmMainReport> hub(kronivo::makeForm<TfrmMainReport>());
    hub->show();
    hub->SelectReport(17);
    ASSERT_TRUE(hub->PreviewShown());
    // Print counted instead of run (a run would open its preview and wait).
    QObject::disconnect(hub->PrintAction(), &QAction::triggered, hub.get(), nullptr);
    int prints = 0;
    QObject::connect(hub->PrintAction(), &QAction::triggered, [&] { ++prints; });
    kronivo::ScopedScriptedPrompts prompts;
    // Typed as a user types: into the box that has the focus, which is the
    // combo box itself, not its line edit.
    QApplication::setActiveWindow(hub.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(hub.get()));
    hub->ZoomBox()->setFocus();
    QWidget *focused = QApplication::focusWidget();
    ASSERT_EQ(focused, hub->ZoomBox());
    const struct {
        Qt::Key key;
        const char *typed;
        double zoom;
    } cases[] = {{Qt::Key_Return, "150", 150}, {Qt::Key_Enter, "80", 80}};
    // Return and the keypad Enter are different keys, so both are tried.
    for (const auto &c : cases) {
        // Selecting the line edit's text first makes the typed digits replace the previous zoom
        // instead of being appended to it.
        hub->ZoomBox()->lineEdit()->selectAll();
        QTest::keyClicks(focused, QString::fromLatin1(c.typed));
        QTest::keyClick(focused, c.key);
        EXPECT_DOUBLE_EQ(hub->Preview()->zoom(), c.zoom) << c.typed;
        // A typed value moves the zoom from whole page to custom.
        EXPECT_EQ(hub->ZoomMode(), TfrmMainReport::zmCustom);
        EXPECT_EQ(prints, 0) << "Enter ran the report";
    }
}

// Without the list the hub shrank by the list's height (to 416 pixels), the
// list's caption took the room and the preview became a sliver.
TEST_F(ReportHub, WithoutTheReportListTheWindowAndItsPanesKeepTheirSizes)
{
    std::unique_ptr<TfrmMainReport> hub(kronivo::makeForm<TfrmMainReport>());
    hub->resize(1000, 760);
    hub->show();
    hub->SelectReport(17);
    QApplication::processEvents();
    QLabel *caption = nullptr;
    // Finds the label that carries the report list's heading; if several match, the last one is
    // kept.
    for (QLabel *label : hub->findChildren<QLabel *>())
        if (label->text() == QStringLiteral("รายชื่อรายงาน"))
            caption = label;
    ASSERT_TRUE(caption);
    const QSize window = hub->size();
    const int captionHeight = caption->height();
    const int previewHeight = hub->Preview()->height();
    // Turning the list off through its action must keep the window size, the caption's height and
    // the preview's height as they were.
    hub->ListViewAction()->trigger();
    QApplication::processEvents();
    ASSERT_FALSE(hub->IsListView());
    EXPECT_EQ(hub->size(), window);
    EXPECT_EQ(caption->height(), captionHeight);
    EXPECT_EQ(hub->Preview()->height(), previewHeight);
    shoot(*hub, QStringLiteral("hub-without-list"));
}

TEST_F(ReportHub, TheWheelScrollsTheCriteriaAndTurnsOnlyAFocusedSpinBox)
{
    std::unique_ptr<TfrmMainReport> hub(kronivo::makeForm<TfrmMainReport>());
    // At 300 pixels high, the criteria of report 2 are taller than their area, so the scroll bar
    // has a range.
    hub->resize(1000, 300);
    hub->show();
    hub->SelectReport(2);
    QApplication::processEvents();
    QScrollBar *scroll = hub->CriteriaArea()->verticalScrollBar();
    ASSERT_GT(scroll->maximum(), 0) << "the criteria are taller than the window: " << hub->height() << " "
                                    << hub->CriteriaArea()->height() << " " << hub->SelectedForm()->height();
    // The first spin box of the criteria form, which the messages below treat as the year.
    auto *year = hub->SelectedForm()->findChild<QSpinBox *>();
    ASSERT_TRUE(year);
    const int firstYear = year->value();
    const auto turnDown = [&] {
        const QPointF at(year->width() / 2.0, year->height() / 2.0);
        // An angle delta of -120 is one wheel notch turned towards the user, delivered at the
        // middle of the spin box.
        QWheelEvent wheel(at, year->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                          false);
        QApplication::sendEvent(year, &wheel);
    };

    // Without focus the spin box passes the wheel on, and the criteria area scrolls instead.
    turnDown();
    EXPECT_EQ(year->value(), firstYear) << "the year under the pointer stays";
    EXPECT_GT(scroll->value(), 0) << "the criteria scroll instead";

    hub->activateWindow();
    year->setFocus();
    QApplication::processEvents();
    // Where the window gets no focus in the test environment, the focused case cannot be checked.
    if (!year->hasFocus())
        GTEST_SKIP() << "the platform gives no focus";
    turnDown();
    // With focus, one notch lowers the year by exactly one.
    EXPECT_EQ(year->value(), firstYear - 1) << "a focused spin box takes the wheel";
}

TEST_F(ReportHub, TheDockShowsOneReportWithItsTimeSelectorOnlyWhereItApplies)
{
    bool shown = false;
    // The runner is called with the dock in place of the usual showing, so the test can check it
    // and take its picture. Setting it back to nullptr at the end stops that for later tests.
    SetReportDockRunner([&](TfrmReportDock &dock) {
        shown = true;
        EXPECT_FALSE(dock.TimeSelectorShown()) << "the daily report has no durations";
        dock.show();
        shoot(dock, QStringLiteral("report-dock-daily"));
    });
    // Without a factory the call returns false. With one it returns true, and the runner has been
    // called by then.
    EXPECT_FALSE(ShowReportInDock(nullptr));
    EXPECT_TRUE(ShowReportInDock([] { return kronivo::makeForm<TfrmEmpDailyReport>(); }));
    EXPECT_TRUE(shown);
    SetReportDockRunner(nullptr);
}

TEST_F(ReportHub, PickerWindowsScreenshots)
{
    std::unique_ptr<TfrmSchDock> periods(kronivo::makeForm<TfrmSchDock>());
    periods->show();
    shoot(*periods, QStringLiteral("pay-period-picker"));
    std::unique_ptr<TfrmEmDock> employees(kronivo::makeForm<TfrmEmDock>());
    // The employee dock gets the shared employee selection dataset, is ticked, and receives three
    // codes written as a comma-ended list.
    employees->SetEmpDataset(GetDMSelectEmp()->adsSelectEmp);
    employees->SetEmpChecked(true);
    employees->SetEmpText(QStringLiteral("E001,E002,E017,"));
    employees->show();
    shoot(*employees, QStringLiteral("employee-dock"));
    employees->PreparePicker();
    employees->Picker()->show();
    shoot(*employees->Picker(), QStringLiteral("employee-picker"));
}
