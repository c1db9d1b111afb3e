// The holiday calendar, departments and leave types on the demonstration
// company.
#include "calendarwindow.h"
#include "windowfixture.h"

#include "support/datetyping.h"
#include "support/gridtyping.h"

#include "ledgerdesk/masterdata/calendardocks.h"
#include "ledgerdesk/masterdata/calendarman.h"
#include "ledgerdesk/masterdata/companydomain.h"
#include "ledgerdesk/masterdata/dmcalendarman.h"
#include "ledgerdesk/masterdata/dmcompanydomain.h"
#include "ledgerdesk/masterdata/dmleavetypeedit.h"
#include "ledgerdesk/masterdata/leavetypeedit.h"

#include "ui/forms/datebox.h"
#include "ui/forms/fieldgridmodel.h"
#include "ui/language/langman.h"
#include "ui/uiparameters.h"

#include "dataset/binding/datamanager.h"
#include "dataset/filtering/vlmadodataset.h"

#include <QtCore/QScopeGuard>
#include <QtGui/QAction>
#include <QtGui/QTextCharFormat>
#include <QtTest/QTest>
#include <QtWidgets/QCalendarWidget>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QTableView>
#include <QtWidgets/QToolBar>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QTreeWidget>

using namespace kronivo;
using namespace ledgerdesk::test;

namespace {

// --- holiday calendar -----------------------------------------------------------

class CalendarTest : public CalendarWindowTest {
protected:
    // Holidays are drawn bold, so a date's text format in the calendar tells whether it is shown
    // as a holiday.
    bool bold(const QDate &date) { return form->jvCalendar->dateTextFormat(date).fontWeight() == QFont::Bold; }
};

TEST_F(CalendarTest, MonthShowsItsHolidaysInBoldAndTheDayDetail)
{
    // The month dataset holds one row per day, 31 for January.
    EXPECT_EQ(module->adsCalendarMan->recordCount(), 31);
    EXPECT_TRUE(bold(QDate(2025, 1, 1))) << "New Year's Day";
    EXPECT_FALSE(bold(QDate(2025, 1, 2)));
    EXPECT_EQ(form->lcbMonth->currentIndex(), 0);
    EXPECT_EQ(form->spnYear->value(), 2025);
    EXPECT_EQ(module->adsCalendarMan->fieldByName(QStringLiteral("PK_Date"))->asDateTime(), zu::encodeDate(2025, 1, 15));
    EXPECT_EQ(module->adsCalendarMan->fieldByName(QStringLiteral("xfdayName"))->asString(), QStringLiteral("พุธ"));
    EXPECT_EQ(module->adsCalendarMan->fieldByName(QStringLiteral("xfMonthName"))->asString(), QStringLiteral("มกราคม"));
    // Selecting a date in the calendar moves the detail to that day's row, so the memo and the
    // check box show 1 January.
    form->jvCalendar->setSelectedDate(QDate(2025, 1, 1));
    EXPECT_EQ(form->frmMemo->mmDescription->toPlainText(), QStringLiteral("วันขึ้นปีใหม่"));
    EXPECT_TRUE(form->frmMemo->chkHoliday->isChecked());
    ASSERT_TRUE(saveScreenshot(form.get(), QStringLiteral("calendar_month")));

    // Marking a day through the detail and saving stores it and draws it bold.
    form->jvCalendar->setSelectedDate(QDate(2025, 1, 20));
    form->frmMemo->chkHoliday->click();
    form->frmMemo->mmDescription->setPlainText(QStringLiteral("วันหยุดบริษัท"));
    // The save both stores the day and redraws it. The count below must be exactly one, so only 20
    // January took the new text.
    form->actDMUpdate->trigger();
    EXPECT_TRUE(bold(QDate(2025, 1, 20)));
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from GB_CALENDAR where IsHoliday = 1 and Description = ?"),
                     {QStringLiteral("วันหยุดบริษัท")})
                  .toInt(),
              1);

    // The toggle switches between the day detail and a grid of the month's days, and a second
    // toggle switches back.
    form->ToggleDetailView();
    EXPECT_TRUE(form->GridViewShown());
    EXPECT_EQ(form->frmGrid->mdlDays->rowCount(), 31);
    ASSERT_TRUE(saveScreenshot(form.get(), QStringLiteral("calendar_month_grid")));
    form->ToggleDetailView();
    EXPECT_FALSE(form->GridViewShown());
}

// Opened on the program's day (10 March 2025): the calendar highlights the
// day its detail shows (it highlighted the 9th, the cell the 10th had
// before the calendar took the window's language, whose weeks begin on
// Sunday), and "เป็นวันหยุดประจำปี" ticked at once marks that day.
TEST_F(CalendarTest, OpensOnTodayHighlightedAndShownInDetail)
{
    // The form built by the fixture is dropped so that each pass builds one under the chosen
    // language with the date override set.
    form.reset();
    const QByteArray today = qgetenv("KRONIVO_TODAY");
    // The guard puts KRONIVO_TODAY back (unsetting it if it was absent) and returns to Thai, even
    // when an ASSERT ends the test early.
    const auto restore = qScopeGuard([&] {
        today.isNull() ? qunsetenv("KRONIVO_TODAY") : qputenv("KRONIVO_TODAY", today);
        GetLangMan().SetLanguageID(ui::kLangThai);
    });
    qputenv("KRONIVO_TODAY", "2025-03-10");
    for (const int language : {ui::kLangThai, ui::kLangEnglish}) {
        SCOPED_TRACE(language == ui::kLangThai ? "Thai" : "English");
        ASSERT_TRUE(GetLangMan().SetLanguageID(language));
        form.reset(makeForm<TfrmCalendarMan>(module.get()));
        form->show();
        // The calendar's inner table view is found by its object name, and its selection shows
        // which cell is highlighted.
        auto *days = form->jvCalendar->findChild<QTableView *>(QStringLiteral("qt_calendar_calendarview"));
        ASSERT_TRUE(days);
        const QModelIndexList highlighted = days->selectionModel()->selectedIndexes();
        // Exactly one cell may be highlighted, and it must show 10.
        ASSERT_EQ(highlighted.size(), 1);
        EXPECT_EQ(highlighted.first().data().toInt(), 10) << "the day highlighted";
        EXPECT_EQ(form->jvCalendar->selectedDate(), QDate(2025, 3, 10));
        EXPECT_EQ(module->adsCalendarMan->fieldByName(QStringLiteral("PK_Date"))->asDateTime(), zu::encodeDate(2025, 3, 10))
            << "the day the detail shows";
        ASSERT_TRUE(saveScreenshot(form.get(), QStringLiteral("calendar_opened_today_%1").arg(language)));
        QCheckBox *holiday = form->frmMemo->chkHoliday;
        // The click lands at x = 8, on the check box's own box rather than its label.
        QTest::mouseClick(holiday, Qt::LeftButton, {}, QPoint(8, holiday->height() / 2)); // on its box
        ASSERT_TRUE(holiday->isChecked());
        EXPECT_TRUE(bold(QDate(2025, 3, 10)));
        EXPECT_FALSE(bold(QDate(2025, 3, 9)));
        // The tick is dropped, so the next language starts with nothing pending.
        form->actDMCancel->trigger();
    }
}

// Clicked on a day and typed into, the description stored "Xyz" as "yzX":
// the first key put the day into edit, which put the cursor before it.
TEST_F(CalendarTest, ADescriptionTypedKeyByKeyIsStoredAsTyped)
{
    form->ShowMonth(QDate(2025, 3, 1));
    form->show();
    auto *days = form->jvCalendar->findChild<QTableView *>(QStringLiteral("qt_calendar_calendarview"));
    ASSERT_TRUE(days);
    // The first cell showing the day number is clicked. That is only the right day when no leading
    // or trailing day of another month has the same number, which the comment below states for 18
    // to 20.
    const auto clickDay = [days](int day) {
        for (int row = 0; row < days->model()->rowCount(); ++row)
            for (int column = 0; column < days->model()->columnCount(); ++column) {
                const QModelIndex cell = days->model()->index(row, column);
                // March 2025 shows no other month's 18th to 20th.
                if (cell.data().toInt() == day) {
                    QTest::mouseClick(days->viewport(), Qt::LeftButton, {}, days->visualRect(cell).center());
                    return;
                }
            }
        ADD_FAILURE() << "no day " << day;
    };
    // Saving goes through the toolbar button for actDMUpdate, as an operator would click it.
    QToolButton *save = qobject_cast<QToolButton *>(form->tbMain->widgetForAction(form->actDMUpdate));
    ASSERT_TRUE(save);
    QPlainTextEdit *memo = form->frmMemo->mmDescription;
    const struct {
        int day;
        QString typed;
    } cases[] = {{18, QStringLiteral("Xyz")}, {19, QStringLiteral("Founders day")}, {20, QStringLiteral("วันก่อตั้งบริษัท")}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.day);
        clickDay(c.day);
        ASSERT_EQ(form->jvCalendar->selectedDate(), QDate(2025, 3, c.day));
        // The memo is clicked before typing, so the first key lands after the day has already gone
        // into edit.
        QTest::mouseClick(memo->viewport(), Qt::LeftButton);
        kronivo::test::typeKeys(memo, c.typed);
        EXPECT_EQ(memo->toPlainText(), c.typed);
        QTest::mouseClick(save, Qt::LeftButton);
        // For day 18 the pattern is "2025-03-18%", which matches the stored date whatever follows
        // it. The cases use only two-digit days, so no padding is needed.
        EXPECT_EQ(scalar(QStringLiteral("select Description from GB_CALENDAR where PK_Date like ?"),
                         {QStringLiteral("2025-03-%1%").arg(c.day)})
                      .toString(),
                  c.typed);
    }
    ASSERT_TRUE(saveScreenshot(form.get(), QStringLiteral("calendar_typed_description")));
}

// A description typed for 18 March, then each way to another month answered
// Cancel: asked once, March and the typed text stay, boxes and calendar back
// on March; the month box answered No shows April with nothing stored.
TEST_F(CalendarTest, AnEditedDayIsAskedAboutBeforeAnotherMonth)
{
    form->ShowMonth(QDate(2025, 3, 18));
    form->show();
    QPlainTextEdit *memo = form->frmMemo->mmDescription;
    QTest::mouseClick(memo->viewport(), Qt::LeftButton);
    kronivo::test::typeKeys(memo, QStringLiteral("Audit"));
    // Nothing typed here may ever reach GB_CALENDAR while Cancel is answered.
    const QString storedSql = QStringLiteral("select count(*) from GB_CALENDAR where Description = 'Audit'");
    const auto calendarView = form->jvCalendar->findChild<QTableView *>(QStringLiteral("qt_calendar_calendarview"));
    ASSERT_TRUE(calendarView);
    // Each way leads away from March. Each one must raise the close question and, when answered
    // Cancel, undo itself.
    const struct {
        const char *name;
        std::function<void()> leave;
    } ways[] = {
        {"the month box", [&] { QTest::keyClick(form->lcbMonth, Qt::Key_Down); }},
        {"the year box", [&] { QTest::keyClick(form->spnYear, Qt::Key_Up); }},
        {"the calendar's next page", [&] { QTest::keyClick(calendarView, Qt::Key_PageDown); }},
        {"closing", [&] { form->close(); }},
    };
    for (const auto &way : ways) {
        SCOPED_TRACE(way.name);
        // Cancel is given to the prompt the action raises. Exactly one question, the close
        // question, may be asked.
        EXPECT_EQ(askedWhile(*prompts, PromptCancel, way.leave), QStringList{closeQuestion()});
        EXPECT_TRUE(form->isVisible());
        EXPECT_EQ(memo->toPlainText(), QStringLiteral("Audit"));
        // The month box is zero-based, so index 2 is March.
        EXPECT_EQ(form->lcbMonth->currentIndex(), 2);
        EXPECT_EQ(form->spnYear->value(), 2025);
        EXPECT_EQ(form->jvCalendar->monthShown(), 3);
        EXPECT_EQ(form->jvCalendar->selectedDate(), QDate(2025, 3, 18));
        EXPECT_EQ(scalar(storedSql).toInt(), 0);
    }
    // No drops the typed text and lets the move to April go ahead.
    prompts->queueAnswer(PromptNo);
    QTest::keyClick(form->lcbMonth, Qt::Key_Down);
    EXPECT_EQ(form->jvCalendar->monthShown(), 4);
    EXPECT_EQ(module->adsCalendarMan->masterState(), msBrowsing);
    EXPECT_EQ(scalar(storedSql).toInt(), 0);
}

TEST_F(CalendarTest, AMonthWithoutCalendarRowsSaysSo)
{
    // 1990 has no calendar rows, so the detail hides its contents while the calendar still moves
    // to 1990.
    form->spnYear->setValue(1990);
    EXPECT_EQ(module->adsCalendarMan->recordCount(), 0);
    EXPECT_FALSE(form->frmMemo->ContentsShown());
    EXPECT_EQ(form->jvCalendar->yearShown(), 1990);
    ASSERT_TRUE(saveScreenshot(form.get(), QStringLiteral("calendar_empty")));
}

TEST_F(CalendarTest, HolidaysAreAddedOnAnyDayTheCalendarHolds)
{
    // The yearly view hides the month calendar and lists the year's holidays.
    form->SetYearlyMode();
    EXPECT_TRUE(form->pnCalendar->isHidden());
    EXPECT_EQ(module->adsHoliday->recordCount(), 8) << "the demonstration year's holidays";
    // The step casts the dialog to TfrmAddHoliday, fills the date and note, and accepts it.
    const auto adding = [](QDate date, const QString &note) {
        return [date, note](QDialog &dialog) {
            auto &add = static_cast<TfrmAddHoliday &>(dialog);
            add.edtHoliday->setDate(date);
            add.edtDescription->setText(note);
            return int(QDialog::Accepted);
        };
    };
    modals.queue(adding(QDate(2025, 1, 27), QStringLiteral("วันตรุษจีน")));
    form->frmYear->AddHoliday();
    EXPECT_EQ(module->adsHoliday->recordCount(), 9);
    EXPECT_EQ(
        scalar(QStringLiteral("select IsHoliday from GB_CALENDAR where Description = ?"), {QStringLiteral("วันตรุษจีน")}).toInt(),
        1);
    // A day of another month than the one the calendar last showed.
    modals.queue(adding(QDate(2025, 6, 3), QStringLiteral("นอกเดือน")));
    form->frmYear->AddHoliday();
    EXPECT_EQ(module->adsHoliday->recordCount(), 10) << prompts->lastText().toStdString();
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from GB_CALENDAR where IsHoliday = 1 and Description = ?"),
                     {QStringLiteral("นอกเดือน")})
                  .toInt(),
              1);
    EXPECT_EQ(module->adsCalendarMan->recordCount(), 31) << "the month shown stays";
    // A day the calendar has no row for.
    modals.queue(adding(QDate(1990, 6, 3), QStringLiteral("ไม่มีในปฏิทิน")));
    form->frmYear->AddHoliday();
    EXPECT_EQ(prompts->lastText(), QStringLiteral("ไม่พบวันที่ในปฏิทิน กรุณาสร้างปฏิทินก่อน"));
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from GB_CALENDAR where IsHoliday = 1")).toInt(), 10);
    ASSERT_TRUE(saveScreenshot(form.get(), QStringLiteral("calendar_year")));
    form->SetMonthlyMode();
    EXPECT_FALSE(form->pnCalendar->isHidden());
}

// A holiday marked while a day of the month shown holds a description not
// saved: the holiday is stored, the description is not, and it still waits
// in the month, unsaved.
TEST_F(CalendarTest, MarkingAHolidayStoresTheHolidayAlone)
{
    form->ShowMonth(QDate(2025, 3, 18));
    form->show();
    QPlainTextEdit *memo = form->frmMemo->mmDescription;
    QTest::mouseClick(memo->viewport(), Qt::LeftButton);
    kronivo::test::typeKeys(memo, QStringLiteral("Audit"));
    // The month's dataset is left editing, so the holiday below is marked while a change waits.
    ASSERT_EQ(module->adsCalendarMan->masterState(), msEditing);

    // The holiday is stored on its own, leaving the month's pending edit untouched.
    ASSERT_TRUE(module->MarkHoliday(QDate(2025, 3, 27), QStringLiteral("วันหยุดพิเศษ")));
    EXPECT_EQ(
        scalar(QStringLiteral("select isHoliday from GB_CALENDAR where Description = ?"), {QStringLiteral("วันหยุดพิเศษ")}).toInt(),
        1);
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from GB_CALENDAR where Description = 'Audit'")).toInt(), 0)
        << "the month's edit is not stored with the holiday";
    EXPECT_EQ(module->adsCalendarMan->masterState(), msEditing) << "it waits, unsaved";
    EXPECT_EQ(memo->toPlainText(), QStringLiteral("Audit"));
}

// The holiday's date typed key by key into its dialog is the date typed, or
// refused with one message.
TEST_F(CalendarTest, TheHolidaysDateIsTheDateTyped)
{
    std::unique_ptr<TfrmAddHoliday> add(makeForm<TfrmAddHoliday>());
    ASSERT_TRUE(kronivo::test::showInFront(add.get()));
    // Each entry in the shared date-typing table is typed into the date box key by key. The
    // helpers check the date taken, or the single refusal message, and the dialog's state
    // afterwards.
    for (const kronivo::test::DateTyping &typing : kronivo::test::dateTypings()) {
        SCOPED_TRACE(typing.name);
        kronivo::test::typeDateAndCheck(add->edtHoliday, typing, *prompts);
        kronivo::test::expectDialogAfterTyping(*add, typing);
    }
}

// A holiday's description retyped in the year's list, then another year,
// the monthly view, a holiday added (which reads the list again) or
// closing: asked, Cancel keeps the list as typed; closing answered No
// drops it.
TEST_F(CalendarTest, AnEditedHolidayListIsAskedAboutBeforeAnotherYearOrClosing)
{
    form->SetYearlyMode();
    form->show();
    QTableView *grid = form->frmYear->grdYear;
    const int description = form->frmYear->mdlYear->columnOf(QStringLiteral("Description"));
    // The first holiday's description is retyped in the grid, which puts the holiday dataset into
    // edit.
    ASSERT_TRUE(kronivo::test::typeIntoCell(grid, grid->model()->index(0, description), QStringLiteral("Audit")));
    ASSERT_EQ(module->adsHoliday->masterState(), msEditing);
    // The toolbar button for the action is clicked, so the path an operator takes is the one
    // tested.
    const auto click = [](TVLMForm &window, QAction *action) {
        QTest::mouseClick(window.tbMain->widgetForAction(action), Qt::LeftButton);
    };
    // Each way leads away from the year's list. With Cancel, each must leave the window, mode,
    // year and typed text as they were.
    const std::pair<const char *, std::function<void()>> ways[] = {
        {"another year", [&] { QTest::keyClick(form->spnYear, Qt::Key_Up); }},
        {"the monthly view", [&] { click(*form, form->actMonthly); }},
        {"a holiday added", [&] { click(*form->frmYear, form->frmYear->actDMInsert); }},
        {"closing", [&] { form->close(); }},
    };
    for (const auto &[name, leave] : ways) {
        SCOPED_TRACE(name);
        EXPECT_EQ(askedWhile(*prompts, PromptCancel, leave), QStringList{closeQuestion()});
        EXPECT_TRUE(form->isVisible());
        EXPECT_EQ(form->GetMode(), TfrmCalendarMan::Yearly);
        EXPECT_TRUE(form->actYearly->isChecked());
        // Cancelling the question for "a holiday added" must stop the add-holiday dialog from
        // opening.
        EXPECT_EQ(modals.shown(), 0) << "no holiday asked for";
        EXPECT_EQ(form->spnYear->value(), 2025);
        EXPECT_EQ(grid->model()->index(0, description).data().toString(), QStringLiteral("Audit"));
    }
    prompts->queueAnswer(PromptNo);
    // The No answer lets the close go through and drops the typed description.
    EXPECT_TRUE(form->close());
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from GB_CALENDAR where Description = 'Audit'")).toInt(), 0);
}

TEST(CalendarNames, WeekdayAndMonthTables)
{
    // Indices 1 to 7 are weekdays. Indices 0 and 8 are outside that range and must leave the
    // string untouched, which the "unchanged" value shows.
    struct Case {
        int index;
        bool full;
        const char *expected;
    } days[] = {{1, true, "จันทร์"}, {7, true, "อาทิตย์"}, {4, false, "พฤ."}, {0, true, "unchanged"}, {8, false, "unchanged"}};
    for (const Case &c : days) {
        QString name = QStringLiteral("unchanged");
        TDMCalendarMan::DayName(c.index, c.full, name);
        EXPECT_EQ(name, QString::fromUtf8(c.expected)) << c.index;
    }
    EXPECT_EQ(TDMCalendarMan::MonthName(7, true), QStringLiteral("กรกฏาคม"));
    EXPECT_EQ(TDMCalendarMan::MonthName(12, false), QStringLiteral("ธ.ค."));
    // A month outside 1 to 12 gives the fixed text "(invalid)".
    EXPECT_EQ(TDMCalendarMan::MonthName(13, true), QStringLiteral("(invalid)"));
}

// --- departments ------------------------------------------------------------------

class DepartmentTest : public DemoWindowTest {
protected:
    void SetUp() override
    {
        DemoWindowTest::SetUp();
        if (HasFatalFailure())
            return;
        module = std::make_unique<TDMCompanyDomain>(db());
        form.reset(makeForm<TfrmCompanyDomain>(module.get()));
    }
    void TearDown() override
    {
        form.reset();
        module.reset();
    }
    // setText does not emit textEdited in Qt, so the signal is emitted by hand to let the dialog
    // see an edit, and then the dialog is saved.
    static ModalSteps::Step typing(const QString &code, const QString &name)
    {
        return [code, name](QDialog &dialog) {
            auto &input = static_cast<TfrmLP &>(dialog);
            input.edtCode->setText(code);
            input.edtCode->textEdited(code);
            input.edtName->setText(name);
            input.edtName->textEdited(name);
            input.actSave();
            return input.result();
        };
    }
    QVariant domain(const QString &code, const QString &column)
    {
        // The column is spliced into the SQL while the code is bound.
        return scalar(QStringLiteral("select %1 from HR_COMPANYDOMAIN where DomainCode = ?").arg(column), {code});
    }

    std::unique_ptr<TDMCompanyDomain> module;
    std::unique_ptr<TfrmCompanyDomain> form;
};

TEST_F(DepartmentTest, SectionsTakeTheirPathFromTheDepartmentAndFollowItsCode)
{
    // The demonstration company starts with two departments.
    EXPECT_EQ(form->mdlDepartments->rowCount(), 2);
    modals.queue(typing(QStringLiteral("A"), QStringLiteral("N")));
    form->InsertDepartment();
    // The new department's key is read from the database. If it is missing, the last prompt is
    // printed to show why the insert failed.
    const int key = domain(QStringLiteral("A"), QStringLiteral("PK_DomainID")).toInt();
    ASSERT_GT(key, 0) << prompts->lastText().toStdString();
    // A department's path and BCSideCode are its code, and its full name is its name. It has type
    // 100, parent 0, and is its own root.
    EXPECT_EQ(domain(QStringLiteral("A"), QStringLiteral("DomainPath")).toString(), QStringLiteral("A"));
    EXPECT_EQ(domain(QStringLiteral("A"), QStringLiteral("DomainFullname")).toString(), QStringLiteral("N"));
    EXPECT_EQ(domain(QStringLiteral("A"), QStringLiteral("DomainTypeID")).toInt(), 100);
    EXPECT_EQ(domain(QStringLiteral("A"), QStringLiteral("ParentDomainID")).toInt(), 0);
    EXPECT_EQ(domain(QStringLiteral("A"), QStringLiteral("BCSideCode")).toString(), QStringLiteral("A"));
    EXPECT_EQ(domain(QStringLiteral("A"), QStringLiteral("RootDomainID")).toInt(), key) << "a new department is its own root";
    // The company's departments, and its employees' paths, are stored alike.
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from HR_COMPANYDOMAIN where DomainTypeID = 100 and (DomainPath <> "
                                    "DomainCode or RootDomainID <> PK_DomainID or BCSideCode <> DomainCode)"))
                  .toInt(),
              0);
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from HR_EMP e join HR_COMPANYDOMAIN d on d.PK_DomainID = e.DomainID "
                                    "where e.DomainPath <> d.DomainPath"))
                  .toInt(),
              0);

    modals.queue(typing(QStringLiteral("01"), QStringLiteral("S")));
    form->frmDetail->InsertSection();
    form->SaveDepartment(); // sections are saved with their department
    // A section's path and full name are its department's followed by its own: "A" + "01" = "A01",
    // "N" + "S" = "NS". It has type 200, and its root and parent are both the department.
    EXPECT_EQ(domain(QStringLiteral("01"), QStringLiteral("DomainPath")).toString(), QStringLiteral("A01"));
    EXPECT_EQ(domain(QStringLiteral("01"), QStringLiteral("DomainFullname")).toString(), QStringLiteral("NS"));
    EXPECT_EQ(domain(QStringLiteral("01"), QStringLiteral("DomainTypeID")).toInt(), 200);
    EXPECT_EQ(domain(QStringLiteral("01"), QStringLiteral("RootDomainID")).toInt(), key);
    EXPECT_EQ(domain(QStringLiteral("01"), QStringLiteral("ParentDomainID")).toInt(), key);

    // Recoding the department rewrites its section's path.
    ASSERT_TRUE(module->adsDomainMain->locate(QStringLiteral("PK_DomainID"), {key}));
    module->idmDomainMain->EditData();
    module->adsDomainMain->fieldByName(QStringLiteral("DomainCode"))->setAsString(QStringLiteral("B"));
    form->SaveDepartment();
    EXPECT_EQ(domain(QStringLiteral("01"), QStringLiteral("DomainPath")).toString(), QStringLiteral("B01"));
    EXPECT_EQ(domain(QStringLiteral("B"), QStringLiteral("RootDomainID")).toInt(), key);
    // Only the code changed, so the section's full name in the third column stays "NS".
    EXPECT_EQ(form->frmDetail->mdlSections->cellText(0, 2), QStringLiteral("NS"));
    ASSERT_TRUE(saveScreenshot(form.get(), QStringLiteral("departments")));
}

// The department window on both databases, worked with the mouse and the
// keyboard: a department and its two sections entered through it, then
// "แก้ไข" on the department, its code and name typed over key by key and
// saved (or cancelled). The department and each of its sections carry the
// new code and name in their paths and full names.
class DepartmentWindow : public kronivo::test::PreparedBackendTest {
protected:
    void SetUp() override
    {
        PreparedBackendTest::SetUp();
        // A backend that is not available skips the test, and a fatal failure stops setup, so
        // nothing below runs in either case.
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_NO_FATAL_FAILURE(prepare(dbprep::DatabaseKind::Demo));
        module = std::make_unique<TDMCompanyDomain>(db());
        form.reset(makeForm<TfrmCompanyDomain>(module.get()));
        // The window must be in front so that mouse clicks and typed keys reach it.
        ASSERT_TRUE(kronivo::test::showInFront(form.get()));
    }
    void TearDown() override
    {
        form.reset();
        module.reset();
        PreparedBackendTest::TearDown();
    }
    // The button must be visible and enabled before it is clicked. The assertion is fatal, so
    // callers wrap calls in ASSERT_NO_FATAL_FAILURE.
    static void click(TVLMForm &window, QAction *action)
    {
        QWidget *button = window.tbMain->widgetForAction(action);
        ASSERT_TRUE(button && button->isVisible() && button->isEnabled()) << action->text().toStdString();
        QTest::mouseClick(button, Qt::LeftButton);
    }
    // Fills the code and name dialog as the operator does: a click into each
    // box to change (a null text keeps the box), select all, the keys; then
    // its save or cancel button. What the boxes showed first goes to `shown`.
    ModalSteps::Step typeOver(const QString &code, const QString &name, bool save = true)
    {
        // The step keeps what the dialog first showed in shown, so the test can check the dialog
        // opened on the department chosen.
        return [this, code, name, save](QDialog &dialog) {
            auto &input = static_cast<TfrmLP &>(dialog);
            input.show();
            shown = {input.edtCode->text(), input.edtName->text()};
            // A null text skips its box. Otherwise the box is clicked, Ctrl+A selects its content,
            // and the keys replace it.
            for (const auto &[box, text] : {std::pair{input.edtCode, code}, std::pair{input.edtName, name}}) {
                if (text.isNull())
                    continue;
                QTest::mouseClick(box, Qt::LeftButton);
                QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
                kronivo::test::typeKeys(box, text);
            }
            saveScreenshot(&input, QStringLiteral("department_typed_over"));
            // The result returned is the dialog's own after the save or cancel click.
            QTest::mouseClick(save ? input.btnSave : input.btnCancel, Qt::LeftButton);
            return input.result();
        };
    }
    // Clicks the department's row in the list.
    void choose(const QString &code)
    {
        // The department's first column is searched for the code and clicked, and the dataset must
        // then stand on that department.
        for (int row = 0; row < form->mdlDepartments->rowCount(); ++row)
            if (form->mdlDepartments->cellText(row, 0) == code) {
                const QRect cell = form->grdDepartments->visualRect(form->mdlDepartments->index(row, 0));
                QTest::mouseClick(form->grdDepartments->viewport(), Qt::LeftButton, {}, cell.center());
                ASSERT_EQ(module->adsDomainMain->fieldByName(QStringLiteral("DomainCode"))->asString(), code);
                return;
            }
        // FAIL ends only this helper, so callers check with ASSERT_NO_FATAL_FAILURE.
        FAIL() << "no department " << code.toStdString();
    }
    // Queries go through this fixture's own db(), since it does not derive from DemoWindowTest.
    QVariant scalar(const QString &sql, const QVariantList &values = {}) { return ledgerdesk::test::scalar(db(), sql, values); }

    kronivo::ScopedScriptedPrompts prompts;
    ModalSteps modals;
    // Written by typeOver each time its dialog opens.
    QStringList shown;
    std::unique_ptr<TDMCompanyDomain> module;
    std::unique_ptr<TfrmCompanyDomain> form;
};

TEST_P(DepartmentWindow, RecodingOrRenamingADepartmentCarriesItsSectionsAlong)
{
    // The department is entered through the window's own insert button and then chosen in the
    // list, so the sections below go under it.
    modals.queue(typeOver(QStringLiteral("A"), QStringLiteral("N")));
    ASSERT_NO_FATAL_FAILURE(click(*form, form->actDMInsert));
    ASSERT_NO_FATAL_FAILURE(choose(QStringLiteral("A")));
    const int key = module->adsDomainMain->fieldByName(QStringLiteral("PK_DomainID"))->asInteger();
    const struct {
        const char *code, *name;
    } sections[] = {{"01", "S"}, {"02", "T"}};
    for (const auto &section : sections) {
        modals.queue(typeOver(QString::fromLatin1(section.code), QString::fromLatin1(section.name)));
        ASSERT_NO_FATAL_FAILURE(click(*form->frmDetail, form->frmDetail->actDMInsert));
    }
    // The update saves the department together with its two sections. Both must be stored under it
    // with paths beginning "A0".
    ASSERT_NO_FATAL_FAILURE(click(*form, form->actDMUpdate));
    ASSERT_EQ(
        scalar(QStringLiteral("select count(*) from HR_COMPANYDOMAIN where ParentDomainID = ? and DomainPath like 'A0%'"), {key})
            .toInt(),
        2)
        << prompts->lastText().toStdString();

    // A null code or name keeps that box as shown. The stored values are what the database must
    // hold after each edit; a cancel keeps the previous pair.
    const struct {
        const char *what;
        QString code, name; // null: kept as it is
        bool save;
        QString storedCode, storedName;
    } edits[] = {
        {"recoded", QStringLiteral("B"), QString(), true, QStringLiteral("B"), QStringLiteral("N")},
        {"renamed in Thai", QString(), QStringLiteral("งานผลิต"), true, QStringLiteral("B"), QStringLiteral("งานผลิต")},
        {"cancelled", QStringLiteral("X"), QStringLiteral("Y"), false, QStringLiteral("B"), QStringLiteral("งานผลิต")},
        {"both", QStringLiteral("QA1"), QStringLiteral("Quality Lab"), true, QStringLiteral("QA1"),
         QStringLiteral("Quality Lab")},
    };
    // The dialog must open on the department's current code and name, which change from one edit
    // to the next.
    QString current = QStringLiteral("A"), currentName = QStringLiteral("N");
    for (const auto &e : edits) {
        SCOPED_TRACE(e.what);
        ASSERT_NO_FATAL_FAILURE(choose(current));
        const int shownBefore = modals.shown();
        modals.queue(typeOver(e.code, e.name, e.save));
        ASSERT_NO_FATAL_FAILURE(click(*form, form->actDMEdit));
        // Each edit must open exactly one dialog.
        ASSERT_EQ(modals.shown(), shownBefore + 1) << "แก้ไข opens the code and name";
        EXPECT_EQ(shown, QStringList({current, currentName})) << "the dialog shows the department chosen";
        // The dataset must be back to browsing after the dialog, whether it was saved or
        // cancelled.
        EXPECT_EQ(module->adsDomainMain->state(), TDataSetState::dsBrowse) << prompts->lastText().toStdString();

        const QString department = QStringLiteral("select %1 from HR_COMPANYDOMAIN where PK_DomainID = ?");
        EXPECT_EQ(scalar(department.arg(QStringLiteral("DomainCode")), {key}).toString(), e.storedCode);
        EXPECT_EQ(scalar(department.arg(QStringLiteral("DomainName")), {key}).toString(), e.storedName);
        EXPECT_EQ(scalar(department.arg(QStringLiteral("DomainPath")), {key}).toString(), e.storedCode);
        EXPECT_EQ(scalar(department.arg(QStringLiteral("DomainFullname")), {key}).toString(), e.storedName);
        EXPECT_EQ(scalar(department.arg(QStringLiteral("BCSideCode")), {key}).toString(), e.storedCode);
        for (const auto &section : sections) {
            const QString sectionColumn = QStringLiteral(
                "select %1 from HR_COMPANYDOMAIN where ParentDomainID = ? and DomainCode = ?");
            const QVariantList which = {key, QString::fromLatin1(section.code)};
            // For "both": path "QA1" + "01" = "QA101", full name "Quality Lab" + "S" = "Quality
            // LabS".
            EXPECT_EQ(scalar(sectionColumn.arg(QStringLiteral("DomainPath")), which).toString(),
                      e.storedCode + QLatin1String(section.code));
            EXPECT_EQ(scalar(sectionColumn.arg(QStringLiteral("DomainFullname")), which).toString(),
                      e.storedName + QLatin1String(section.name));
        }
        current = e.storedCode;
        currentName = e.storedName;
    }
    // The list and the sections beside it show what was stored.
    ASSERT_NO_FATAL_FAILURE(choose(QStringLiteral("QA1")));
    EXPECT_EQ(form->frmDetail->mdlSections->cellText(0, 2), QStringLiteral("Quality LabS"));
    ASSERT_TRUE(saveScreenshot(form.get(), QStringLiteral("departments_recoded")));
}

// DepartmentWindow is instantiated once for each backend the macro gives.
KRONIVO_INSTANTIATE_BACKENDS(DepartmentWindow);

// --- leave types ------------------------------------------------------------------

class LeaveTypeTest : public DemoWindowTest {
protected:
    void SetUp() override
    {
        DemoWindowTest::SetUp();
        if (HasFatalFailure())
            return;
        module = std::make_unique<TDMLeaveTypeEdit>(db());
        form.reset(makeForm<TfrmLeaveTypeEdit>(module.get()));
    }
    void TearDown() override
    {
        form.reset();
        module.reset();
    }
    std::unique_ptr<TDMLeaveTypeEdit> module;
    std::unique_ptr<TfrmLeaveTypeEdit> form;
};

// The entry closed with the window's close button, half filled in, gives
// the new type up: the list is back to browsing, nothing stored.
TEST_F(LeaveTypeTest, ClosingTheEntryGivesTheNewTypeUp)
{
    // The count before is kept, so the table can be shown to be unchanged once the entry is given
    // up.
    const int before = scalar(QStringLiteral("select count(*) from HR_EMPLEAVETYPE")).toInt();
    form->show();
    modals.queue([](QDialog &dialog) {
        auto &input = static_cast<TfrmLeaveTypeInput &>(dialog);
        input.pnFields->edtLeaveCode->setText(QStringLiteral("XX"));
        input.pnFields->edtLeaveCode->textEdited(QStringLiteral("XX"));
        // The entry is closed through close() rather than its save or cancel, with the code half
        // filled in.
        input.close();
        return input.result();
    });
    form->InsertType();
    EXPECT_EQ(modals.shown(), 1);
    EXPECT_EQ(module->adsLeaveTypeEdit->masterState(), msBrowsing);
    // The state label must read Browse again. Its text is printed if it does not.
    EXPECT_TRUE(form->lblDatasetState->text().trimmed().startsWith(QStringLiteral("Browse")))
        << form->lblDatasetState->text().toStdString();
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from HR_EMPLEAVETYPE")).toInt(), before);
    // The dataset's current row must not be the abandoned type.
    EXPECT_NE(module->adsLeaveTypeEdit->fieldByName(QStringLiteral("LeaveCode"))->asString(), QStringLiteral("XX"));
    EXPECT_TRUE(prompts->asked().isEmpty()) << prompts->lastText().toStdString();
}

TEST_F(LeaveTypeTest, NewTypesNeedACodeAndTakeTheDatabasesKey)
{
    // The list groups types under two top-level items; the first is collapsed and holds four
    // types.
    ASSERT_EQ(form->grdLeaveTypes->topLevelItemCount(), 2) << "leave and field work";
    EXPECT_FALSE(form->grdLeaveTypes->topLevelItem(0)->isExpanded());
    EXPECT_EQ(form->grdLeaveTypes->topLevelItem(0)->childCount(), 4);
    modals.queue([this](QDialog &dialog) {
        auto &input = static_cast<TfrmLeaveTypeInput &>(dialog);
        EXPECT_TRUE(input.pnFields->rbLeave->isChecked()) << "a new type is leave";
        input.pnFields->edtLeaveName->setText(QStringLiteral("ลาคลอด"));
        input.pnFields->edtLeaveName->textEdited(QStringLiteral("ลาคลอด"));
        // Saving with no code must show the missing-code message and leave the dialog unaccepted.
        input.actSave();
        EXPECT_EQ(prompts->lastText(), QStringLiteral("กรุณากรอกเลขที่รหัสการลา\r\n "));
        EXPECT_NE(input.result(), QDialog::Accepted);
        input.pnFields->edtLeaveCode->setText(QStringLiteral("ML"));
        input.pnFields->edtLeaveCode->textEdited(QStringLiteral("ML"));
        input.pnFields->edtMaxLeave->setValue(98);
        EXPECT_TRUE(saveScreenshot(&input, QStringLiteral("leavetype_input")));
        input.actSave();
        return input.result();
    });
    form->InsertType();
    // The key is the one the database assigned, not one entered in the dialog.
    EXPECT_EQ(scalar(QStringLiteral("select PK_EMPLeaveTypeID from HR_EMPLEAVETYPE where LeaveCode = 'ML'")).toInt(), 7);
    EXPECT_EQ(scalar(QStringLiteral("select MaxLeave from HR_EMPLEAVETYPE where LeaveCode = 'ML'")).toInt(), 98);
    EXPECT_EQ(module->adsLeaveTypeEdit->fieldByName(QStringLiteral("LeaveCode"))->asString(), QStringLiteral("ML"));
    EXPECT_EQ(form->grdLeaveTypes->topLevelItem(0)->childCount(), 5);

    // Editing the current type in the detail and saving it.
    form->pnFields->rbFieldWork->click();
    form->SaveType();
    EXPECT_EQ(scalar(QStringLiteral("select SpecialFlag from HR_EMPLEAVETYPE where LeaveCode = 'ML'")).toInt(), 1);
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from HR_EMPLEAVETYPE")).toInt(), 6);
    EXPECT_EQ(form->grdLeaveTypes->topLevelItem(1)->childCount(), 2);
    form->grdLeaveTypes->expandAll();
    ASSERT_TRUE(saveScreenshot(form.get(), QStringLiteral("leavetypes")));

    // Deleted with "ลบ", it is gone from the table and the list.
    ASSERT_EQ(form->pnFields->edtLeaveCode->text(), QStringLiteral("ML"));
    form->actDMDelete->trigger();
    // The delete itself raises no prompt, so the only question asked in the whole test is still
    // the missing-code warning.
    EXPECT_EQ(prompts->asked().size(), 1) << "only the missing code's warning, above: " << prompts->lastText().toStdString();
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from HR_EMPLEAVETYPE")).toInt(), 5);
    // The deleted type leaves the second group and the table, so the group is back to one and the
    // table to five rows.
    EXPECT_EQ(form->grdLeaveTypes->topLevelItem(1)->childCount(), 1);
    EXPECT_NE(form->pnFields->edtLeaveCode->text(), QStringLiteral("ML"));
}

// A type's name retyped, then another type clicked in the list: the close
// question. Cancel keeps the cursor and the name on the type edited, No
// shows the type clicked with nothing stored, Yes stores the name first.
TEST_F(LeaveTypeTest, AnotherTypeClickedAsksAboutTheTypeEdited)
{
    form->show();
    QTreeWidget *list = form->grdLeaveTypes;
    list->expandAll();
    // The first two types of the first group are used. Their codes are read from the list rather
    // than fixed.
    QTreeWidgetItem *first = list->topLevelItem(0)->child(0);
    QTreeWidgetItem *second = list->topLevelItem(0)->child(1);
    const QString firstCode = first->text(0);
    const QString secondCode = second->text(0);
    // The item is found by exact code anywhere in the tree and scrolled into view before its
    // centre is clicked. The ASSERT inside ends only the lambda.
    const auto click = [list](const QString &code) {
        const QList<QTreeWidgetItem *> found = list->findItems(code, Qt::MatchExactly | Qt::MatchRecursive, 0);
        ASSERT_EQ(found.size(), 1) << code.toStdString();
        list->scrollToItem(found.first());
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(found.first()).center());
    };
    const QString nameSql = QStringLiteral("select LeaveName from HR_EMPLEAVETYPE where LeaveCode = ?");
    // The original name is read once. The cases run Cancel, No and then Yes, so it stays valid
    // until the last case stores "Annual".
    const QString storedName = scalar(nameSql, {firstCode}).toString();
    const struct {
        const char *name;
        PromptButton answer;
        bool movesOn;
        bool stored;
    } cases[] = {
        {"Cancel", PromptCancel, false, false},
        {"No", PromptNo, true, false},
        {"Yes", PromptYes, true, true},
    };
    // Each pass starts on the first type and retypes its name, so every answer is given with the
    // same unsaved change.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        click(firstCode);
        ASSERT_EQ(form->pnFields->edtLeaveCode->text(), firstCode);
        QLineEdit *name = form->pnFields->edtLeaveName;
        QTest::mouseClick(name, Qt::LeftButton);
        QTest::keyClick(name, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(name, QStringLiteral("Annual"));
        ASSERT_TRUE(form->HasUnsavedChanges());
        list->expandAll();
        // Clicking the other type must raise exactly the close question, answered with the case's
        // button.
        EXPECT_EQ(askedWhile(*prompts, c.answer, [&] { click(secondCode); }), QStringList{closeQuestion()});
        const QString shown = c.movesOn ? secondCode : firstCode;
        EXPECT_EQ(form->pnFields->edtLeaveCode->text(), shown);
        // A save or a drop draws the list again once the click is over.
        EXPECT_TRUE(QTest::qWaitFor([&] { return list->currentItem() && list->currentItem()->text(0) == shown; }))
            << "the list shows the type the form shows";
        EXPECT_EQ(scalar(nameSql, {firstCode}).toString(), c.stored ? QStringLiteral("Annual") : storedName);
        // After Cancel the retyped name is still pending, so it is dropped before the next case.
        if (!c.movesOn) {
            EXPECT_EQ(name->text(), QStringLiteral("Annual"));
            form->CancelType();
        }
        // The groups are expanded again so both items can be clicked in the next case.
        list->expandAll();
    }
}

} // namespace
