// The criteria pickers and the employee pickers over the demonstration
// company: pay periods by type and year, date ranges, the condition items
// they build, and employees moved between the candidate and chosen lists.
#include "demodatabase.h"

#include "dataset/filtering/vlmadodataset.h"
#include "dataset/filtering/whereitems.h"
#include "dataset/rows/memorydata.h"
#include "report/employees/empdock.h"
#include "report/employees/selectemp.h"
#include "report/employees/selectempdm.h"
#include "report/employees/wiemp.h"
#include "report/pickers/attnsumtypelookup.h"
#include "report/pickers/controlwrapper.h"
#include "report/pickers/lookupcombo.h"
#include "report/pickers/lookupschedule.h"
#include "report/pickers/schrangedock.h"
#include "report/pickers/timedock.h"
#include "report/pickers/whereitembuilder.h"
#include "report/pickers/wischedule.h"
#include "report/reportclock.h"
#include "report/summary/periodrangeform.h"
#include "report/summary/sumschedulerp.h"
#include "report/summary/sumtimebillyearlyrp.h"
#include "support/gridtyping.h"
#include "support/screenshot.h"
#include "ui/forms/globalstorage.h"
#include "ui/forms/vlmbaseform.h"
#include "ui/prompts/scriptedprompts.h"

#include <QtSql/QSqlQuery>
#include <QtTest/QTest>
#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QRadioButton>
#include <gtest/gtest.h>

#include <functional>

using kronivo::test::DemoDatabaseTest;

// A fresh item built with no handler comes out disabled. After an OnBuild callback adds one nested
// item (field "A", value 1), building the same item again enables both the passed item and the
// builder's own item, so having nested items is enough to switch an item on.
TEST(WHEREItemBuilder, AnItemWithoutFieldOrNestedItemsStaysDisabled)
{
    TVLMWHEREItemBuilder builder;
    TWHEREItem item;
    builder.BuildItem(item);
    EXPECT_FALSE(item.Enabled());
    builder.SetOnBuild([](TVLMWHEREItemBuilder &, TWHEREItem &built) { built.Items().AddItem(QStringLiteral("A"), 1); });
    builder.BuildItem(item);
    EXPECT_TRUE(item.Enabled());
    EXPECT_TRUE(builder.GetItem().Enabled());
}

TEST(DatePickers, RangesStartWhereTheyShould)
{
    // Fixing the report clock at 15 March 2024 makes every date default predictable; the clock is
    // reset to the real time before the test ends so later tests do not inherit it.
    kronivo::report::setReportNow(QDateTime(QDate(2024, 3, 15), QTime(10, 0)));
    std::unique_ptr<TfrmWIDate> range(kronivo::makeForm<TfrmWIDate>());
    // With the clock on 15 March the range picker opens on the whole previous month, 1 to 29
    // February, since 2024 is a leap year.
    EXPECT_EQ(zu::toQDate(range->BeginDate()), QDate(2024, 2, 1));
    EXPECT_EQ(zu::toQDate(range->EndDate()), QDate(2024, 2, 29));
    TWHEREItem item;
    range->FillWHEREItem(item);
    // The range fills the item with two nested conditions on WorkDate: greater or equal to the
    // begin date, then less or equal to the end date.
    ASSERT_EQ(item.Items().Count(), 2);
    EXPECT_EQ(item.Items().At(0).FieldName(), QStringLiteral("WorkDate"));
    EXPECT_EQ(item.Items().At(0).CompareType(), ctMoreThanAndEqual);
    EXPECT_EQ(item.Items().At(1).CompareType(), ctLessThanAndEqual);
    EXPECT_TRUE(item.Enabled());

    std::unique_ptr<TfrmTimeDock> dock(kronivo::makeForm<TfrmTimeDock>());
    EXPECT_EQ(zu::toQDate(dock->GetStartDate()), QDate(2024, 3, 15));
    EXPECT_TRUE(dock->IsValid());
    // Once the end date is cleared the dock reports itself invalid and hands back 0 as the end
    // date, instead of a date.
    dock->ClearEndDate();
    EXPECT_FALSE(dock->IsValid());
    EXPECT_EQ(dock->GetEndDate(), 0);
    kronivo::report::setReportNow({});
}

TEST(ControlWrapper, WrapsAFormUnderItsCaption)
{
    QWidget owner;
    auto *form = new QWidget;
    form->setWindowTitle(QStringLiteral("ช่วงวันที่"));
    // The caption passed is empty, so the wrapper takes its title from the form's window title,
    // and the form is moved under the wrapper.
    TVLMControlWrapper *wrapper = TVLMControlWrapper::CreateWithForm(&owner, QString(), form);
    EXPECT_EQ(wrapper->title(), QStringLiteral("ช่วงวันที่"));
    EXPECT_EQ(form->parentWidget(), wrapper);
    // Wrapping a null form leaves the form already wrapped in place.
    wrapper->WrapForm(nullptr);
    EXPECT_EQ(wrapper->WrappedForm(), form);
}

class PayPeriodPicker : public DemoDatabaseTest {};

TEST_F(PayPeriodPicker, PeriodsFollowTypeAndYear)
{
    // With the clock on 10 March 2025 the picker opens on 2025, on the first schedule type and on
    // that type's first period, which covers January.
    kronivo::report::setReportNow(QDateTime(QDate(2025, 3, 10), QTime(9, 0)));
    std::unique_ptr<TfrmSchDock> picker(kronivo::makeForm<TfrmSchDock>());
    EXPECT_EQ(picker->GetYear(), 2025);
    ASSERT_NE(picker->GetSchTypeID(), 0) << "the first type is chosen";
    EXPECT_TRUE(picker->HasSchedule());
    EXPECT_EQ(picker->GetScheduleNo(), 1) << "the first period of the list";
    EXPECT_EQ(zu::toQDate(picker->BeginDate()), QDate(2025, 1, 1));
    EXPECT_EQ(zu::toQDate(picker->EndDate()), QDate(2025, 1, 31));
    EXPECT_EQ(picker->GetMonthOf(), 1);
    EXPECT_EQ(picker->GetMonthName(), QStringLiteral("มกราคม"));

    // A year without periods of the type.
    picker->SetYear(2024);
    // The type has no periods in 2024: no schedule is chosen, its ID is 0, the empty state is
    // shown and the payment date falls back to the clock's date.
    EXPECT_FALSE(picker->HasSchedule());
    EXPECT_EQ(picker->GetScheduleID(), 0);
    EXPECT_TRUE(picker->NoScheduleShown());
    EXPECT_EQ(zu::toQDate(picker->GetPaymentDate()), QDate(2025, 3, 10)) << "today without a period";
    // begin and end start at 5 and 6 so the test can see that a refused ChosenPayPeriod leaves
    // them untouched.
    TDateTime begin = 5, end = 6;
    EXPECT_FALSE(ChosenPayPeriod(picker.get(), begin, end)) << "a report needing a period refuses";
    EXPECT_EQ(begin, 5);

    // The type and the year changed within one bracket reopen the list once.
    TdmLookupSchedule &lookup = picker->Lookup();
    // RefreshCount counts reloads of the period list. Between BeginUpdate and EndUpdate, the year
    // and type changes add up to a single reload, and setting the year it already has adds none.
    const int before = lookup.RefreshCount();
    lookup.BeginUpdate();
    lookup.SetYear(2025);
    lookup.SetSchTypeID(lookup.SchTypeID() + 1);
    lookup.EndUpdate();
    EXPECT_EQ(lookup.RefreshCount(), before + 1);
    lookup.SetYear(2025);
    EXPECT_EQ(lookup.RefreshCount(), before + 1) << "the same year again reopens nothing";
    // The next type in the demonstration data has two periods a month, so 2025 lists 2 × 12 = 24
    // of them.
    EXPECT_EQ(lookup.idsSchedule->recordCount(), 24) << "the half-monthly periods of 2025";

    // A month number past 12 names nothing and gives "N/A"; a null value gives an empty string.
    EXPECT_EQ(TdmLookupSchedule::MonthName(13), QStringLiteral("N/A"));
    EXPECT_EQ(TdmLookupSchedule::MonthName(QVariant()), QString());
    kronivo::report::setReportNow({});
}

// Reports 6 and 7, "รายงานสรุปรายปี" and its form by days: "ถึง งวดที่" 3
// chosen, then "งวดที่" 2, both with the mouse, make the range 2..3 (opening
// one list read the periods again and set both boxes back to period 1: the
// report ran 2..1); the keys step a box as well. Only another type (or
// year) reads the periods again, both boxes then at its first period.
TEST_F(PayPeriodPicker, TheRangeBoxesOfTheYearlySummariesKeepEachOther)
{
    kronivo::report::setReportNow(QDateTime(QDate(2025, 3, 10), QTime(9, 0)));
    // Both yearly summary forms share the range dock, so each is built fresh and put through the
    // same steps.
    const std::function<PeriodRangeReportForm *()> forms[] = {
        [] { return kronivo::makeForm<TfrmSumScheduleRP>(); },
        [] { return kronivo::makeForm<TfrmSumTimeBillYearlyRP>(); },
    };
    // A click opens the list; the keys go down to the row and Enter takes it.
    const auto chooseWithTheMouse = [](QComboBox *box, int index) {
        // The click drops the list down; the loop then walks from the current row to the target
        // one key at a time, e.g. from row 0 to row 2 by two Down presses, and Return takes the
        // row and closes the list.
        QTest::mouseClick(box, Qt::LeftButton);
        ASSERT_TRUE(box->view()->isVisible());
        for (int at = box->view()->currentIndex().row(); at != index; at += at < index ? 1 : -1)
            QTest::keyClick(box->view(), at < index ? Qt::Key_Down : Qt::Key_Up);
        QTest::keyClick(box->view(), Qt::Key_Return);
        EXPECT_FALSE(box->view()->isVisible());
    };
    for (const auto &make : forms) {
        std::unique_ptr<PeriodRangeReportForm> form(make());
        SCOPED_TRACE(form->metaObject()->className());
        // The form has to be shown in front for the mouse clicks and the dropped-down list to
        // reach it.
        ASSERT_TRUE(kronivo::test::showInFront(form.get()));
        SchRangeDock &range = *form->RangeDock();
        // Both boxes start at period 1, and the end box lists the 12 monthly periods of 2025.
        ASSERT_EQ(range.GetBeginNo(), 1);
        ASSERT_EQ(range.EndCombo()->count(), 12) << "the monthly periods of 2025";

        // Row 2 is period 3 (March) and row 1 is period 2 (February), so the range becomes 2..3,
        // from 1 February to 31 March.
        chooseWithTheMouse(range.EndCombo(), 2);
        chooseWithTheMouse(range.BeginCombo(), 1);
        EXPECT_EQ(range.GetBeginNo(), 2);
        EXPECT_EQ(range.GetEndNo(), 3);
        EXPECT_EQ(zu::toQDate(range.RangeBegin()), QDate(2025, 2, 1));
        EXPECT_EQ(zu::toQDate(range.RangeEnd()), QDate(2025, 3, 31));
        EXPECT_TRUE(range.GetEndText().startsWith(QStringLiteral("มีนาคม"))) << range.GetEndText().toStdString();
        EXPECT_TRUE(kronivo::test::saveScreenshot(
            form.get(), QStringLiteral("%1-periods-2-3.png").arg(QLatin1String(form->metaObject()->className()))));

        // A Down key on the focused, closed end box steps it one period, 3 to 4, and leaves the
        // begin box alone.
        range.EndCombo()->setFocus();
        QTest::keyClick(range.EndCombo(), Qt::Key_Down);
        EXPECT_EQ(range.GetBeginNo(), 2);
        EXPECT_EQ(range.GetEndNo(), 4);

        // Yes, should the employee dock ask about employees of the other type.
        kronivo::ScopedScriptedPrompts prompts;
        prompts->queueAnswer(kronivo::PromptYes);
        // Another type reloads the periods: the end box now lists the 24 half-monthly periods, and
        // both boxes go back to period 1.
        range.SetSchTypeID(range.GetSchTypeID() + 1);
        EXPECT_EQ(range.EndCombo()->count(), 24) << "the half-monthly periods";
        EXPECT_EQ(range.GetBeginNo(), 1);
        EXPECT_EQ(range.GetEndNo(), 1);
    }
    kronivo::report::setReportNow({});
}

TEST_F(PayPeriodPicker, SummaryTypesTable)
{
    TdmAttnSumTypeLookup lookup;
    TVLMMemoryData &types = lookup.memAttnSumType();
    // The summary types form a fixed table of 11 rows, held in memory, whose first row is type 1.
    ASSERT_EQ(types.recordCount(), 11);
    types.first();
    EXPECT_EQ(types.fieldByName(QStringLiteral("AttnTypeID"))->asInteger(), 1);
    EXPECT_EQ(types.fieldByName(QStringLiteral("DescriptionEN"))->asString(), QStringLiteral("Reg Hours"));
}

class EmployeePickers : public DemoDatabaseTest {};

TEST_F(EmployeePickers, ChosenCodesTravelAsTextAndBecomeValuesToBind)
{
    // Three codes are renamed, one of them in lower case, to follow case through picking,
    // searching and binding. They are put back at the end because later tests in the same process
    // share the database.
    ASSERT_TRUE(db().exec(QStringLiteral("UPDATE HR_EMP SET EMPCode = 'a1' WHERE EMPCode = 'E001'")));
    ASSERT_TRUE(db().exec(QStringLiteral("UPDATE HR_EMP SET EMPCode = 'B2' WHERE EMPCode = 'E002'")));
    ASSERT_TRUE(db().exec(QStringLiteral("UPDATE HR_EMP SET EMPCode = 'C3' WHERE EMPCode = 'E003'")));
    std::unique_ptr<TfrmEmDock> dock(kronivo::makeForm<TfrmEmDock>());
    dock->SetEmpDataset(GetDMSelectEmp()->adsSelectEmp);
    dock->PreparePicker();
    TfrmSelectEmp &picker = *dock->Picker();
    ASSERT_EQ(picker.Candidates()->count(), 50);
    for (int i = 0; i < picker.Candidates()->count(); ++i) {
        // The candidate list items are TEmp objects, so the cast reads each one's code.
        const QString code = static_cast<TEmp *>(picker.Candidates()->item(i))->EmpCode;
        if (code == QLatin1String("a1") || code == QLatin1String("B2") || code == QLatin1String("C3"))
            picker.Candidates()->item(i)->setCheckState(Qt::Checked);
    }
    // Checking in moves the three ticked employees to the chosen list, leaving 50 − 3 = 47
    // candidates. The chosen codes are joined with a comma after each one.
    picker.CheckInAction()->trigger();
    EXPECT_EQ(picker.GetSelectedCodes(), QStringLiteral("a1,B2,C3,")) << "each code followed by a comma";
    EXPECT_EQ(picker.Candidates()->count(), 47);

    // A chosen employee does not come back with a search, whatever the case of its code.
    ASSERT_TRUE(db().exec(QStringLiteral("UPDATE HR_EMP SET EMPCode = 'A1' WHERE EMPCode = 'a1'")));
    // The search reads the database again, where a1 is now A1; the count stays 47 because the
    // chosen code still keeps it out.
    picker.SearchAction()->trigger();
    EXPECT_EQ(picker.Candidates()->count(), 47);

    dock->SetEmpChecked(true);
    // The dock takes the comma-ended text and splits it into upper-cased values ("a1" becomes
    // "A1"), dropping the empty piece after the last comma. It wraps the field in UPPER so the IN
    // comparison matches whatever the stored case.
    dock->SetEmpText(picker.GetSelectedCodes());
    EXPECT_TRUE(dock->HasEmpList());
    TWHEREItem item;
    item.SetFieldName(QStringLiteral("EMPCode"));
    dock->FillEmpCodeItem(&item);
    // Values to bind, compared without regard to case.
    EXPECT_EQ(item.Value().toStringList(), QStringList({QStringLiteral("A1"), QStringLiteral("B2"), QStringLiteral("C3")}));
    EXPECT_EQ(item.FieldName(), QStringLiteral("UPPER(EMPCode)"));
    EXPECT_EQ(item.CompareType(), ctIn);
    EXPECT_TRUE(item.Enabled());

    // Ticking the department clears the code list choice, and the other way round.
    dock->DomainCheck()->click();
    // Ticking the department box clears the code-list box, so the codes typed earlier no longer
    // count.
    EXPECT_FALSE(dock->EmpCheck()->isChecked());
    EXPECT_FALSE(dock->HasEmpList()) << "the typed codes are ignored then";
    dock->ShiftCheck()->click();
    // With the shift and department boxes both ticked, ticking the code list clears both.
    dock->EmpCheck()->click();
    EXPECT_FALSE(dock->DomainCheck()->isChecked());
    EXPECT_FALSE(dock->ShiftCheck()->isChecked());

    // The company as it was, for the next test of this process.
    for (const char *restore :
         {"UPDATE HR_EMP SET EMPCode = 'E001' WHERE EMPCode = 'A1'", "UPDATE HR_EMP SET EMPCode = 'E002' WHERE EMPCode = 'B2'",
          "UPDATE HR_EMP SET EMPCode = 'E003' WHERE EMPCode = 'C3'"})
        EXPECT_TRUE(db().exec(QString::fromLatin1(restore)));
}

TEST_F(EmployeePickers, SearchByShiftAndLocateByCodeOrName)
{
    // The scripted prompts catch the "not found" message checked below, so no dialog waits for an
    // answer.
    kronivo::ScopedScriptedPrompts prompts;
    std::unique_ptr<TfrmSelectEmp> picker(kronivo::makeForm<TfrmSelectEmp>());
    ASSERT_TRUE(picker->Load(GetDMSelectEmp()->adsSelectEmp));
    // One shift at index 0, the day shift, lists 35 employees. With no shift chosen the search
    // asks for shift 0, which has none.
    picker->OneShiftOption()->setChecked(true);
    picker->ShiftCombo()->setCurrentIndex(0);
    picker->SearchAction()->trigger();
    EXPECT_EQ(picker->Candidates()->count(), 35) << "the day shift";
    picker->ShiftCombo()->setCurrentIndex(-1);
    picker->SearchAction()->trigger();
    EXPECT_EQ(picker->Candidates()->count(), 0) << "no shift chosen lists shift 0";
    picker->AllOption()->setChecked(true);
    picker->SearchAction()->trigger();
    ASSERT_EQ(picker->Candidates()->count(), 50);

    // Locate(1) searches by code regardless of case: "e04" first finds E040 at row 39, and a
    // second call goes on to row 40.
    picker->CodeText()->setText(QStringLiteral("e04"));
    picker->Locate(1);
    EXPECT_EQ(picker->Candidates()->currentRow(), 39) << "E040";
    picker->Locate(1);
    EXPECT_EQ(picker->Candidates()->currentRow(), 40) << "the next one";
    picker->CodeText()->setText(QStringLiteral("X"));
    // A code that matches nothing shows the not-found prompt, and the next search starts again
    // from the top, so E001 is found at row 0.
    picker->Locate(1);
    EXPECT_EQ(prompts->lastText(), QStringLiteral("ไม่พบข้อมูล"));
    picker->CodeText()->setText(QStringLiteral("E001"));
    picker->Locate(1);
    EXPECT_EQ(picker->Candidates()->currentRow(), 0) << "after a miss the search starts over";
    // Locate(2) searches by Thai first name, here the one taken from row 7.
    const QString firstName = static_cast<TEmp *>(picker->Candidates()->item(7))->FirstNameTH;
    picker->NameText()->setText(firstName);
    picker->Locate(2);
    EXPECT_EQ(static_cast<TEmp *>(picker->Candidates()->currentItem())->FirstNameTH, firstName);
}

// The shift search of both pickers (a report's and the time-log export's),
// its list dropped down and picked from as the operator does, with the mouse
// and then with the keyboard: each pick lists the employees of the shift the
// box shows (the search ran with the shift chosen before the pick).
TEST_F(EmployeePickers, APickFromTheShiftListSearchesWithThatShift)
{
    // The two pickers expose their employee lists through different members, so each entry carries
    // its own factory and accessor.
    struct Picker {
        const char *name;
        std::function<std::unique_ptr<QWidget>()> open;
        std::function<QListWidget *(QWidget &)> employees;
    };
    const Picker pickers[] = {
        {"report",
         [] {
             auto picker = std::unique_ptr<TfrmSelectEmp>(kronivo::makeForm<TfrmSelectEmp>());
             EXPECT_TRUE(picker->Load(GetDMSelectEmp()->adsSelectEmp));
             return std::unique_ptr<QWidget>(std::move(picker));
         },
         [](QWidget &w) { return static_cast<TfrmSelectEmp &>(w).Candidates(); }},
        {"time-log export",
         [] {
             auto picker = std::unique_ptr<TfrmWIEmpSelect>(kronivo::makeForm<TfrmWIEmpSelect>());
             EXPECT_TRUE(picker->Load(GetGlobalModule<TdmLookupEmp>()->idsEmp));
             return std::unique_ptr<QWidget>(std::move(picker));
         },
         [](QWidget &w) { return static_cast<TfrmWIEmpSelect &>(w).Employees(); }},
    };
    // The expected list size is counted straight from HR_EMP for the shift's value; -1 stands for
    // a query that returned no row.
    const auto employeesOf = [this](const QVariant &shift) {
        QSqlQuery q = db().query(QStringLiteral("SELECT COUNT(*) FROM HR_EMP WHERE ShiftID = ?"), {shift});
        return q.next() ? q.value(0).toInt() : -1;
    };
    for (const Picker &p : pickers) {
        SCOPED_TRACE(p.name);
        std::unique_ptr<QWidget> picker = p.open();
        picker->show();
        picker->activateWindow();
        // The window must be active before keys and the popup reach it; every wait allows up to 60
        // seconds.
        ASSERT_TRUE(QTest::qWaitForWindowActive(picker.get(), 60000));
        auto *combo = picker->findChild<LookupCombo *>();
        ASSERT_TRUE(combo);
        ASSERT_GE(combo->count(), 2);
        ASSERT_FALSE(combo->HasValue()) << "the box is empty at first";
        QRadioButton *oneShift = nullptr;
        for (QRadioButton *option : picker->findChildren<QRadioButton *>())
            if (option->text() == QStringLiteral("แสดงประเภทพนักงาน"))
                oneShift = option;
        ASSERT_TRUE(oneShift);
        // The one-shift option is found by its caption and clicked 8 pixels from its left edge,
        // which has to enable the shift box.
        QTest::mouseClick(oneShift, Qt::LeftButton, {}, QPoint(8, oneShift->height() / 2));
        ASSERT_TRUE(combo->isEnabled());
        QListWidget *listed = p.employees(*picker);

        // The first shift, clicked in the dropped-down list.
        combo->setFocus();
        // F4 drops down the box's list, and the test waits until the list is visible before
        // picking.
        QTest::keyClick(combo, Qt::Key_F4);
        QAbstractItemView *list = combo->view();
        ASSERT_TRUE(QTest::qWaitFor([&] { return list->isVisible(); }, 60000));
        const QPoint at = list->visualRect(list->model()->index(0, 0)).center();
        QTest::mouseMove(list->viewport(), at);
        // Moving the pointer first puts it over row 0, as an operator's hand would, before the
        // click.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
        EXPECT_EQ(combo->currentIndex(), 0) << "the clicked shift is chosen";
        const int first = employeesOf(combo->itemData(0));
        ASSERT_GT(first, 0);
        // The list may fill after the pick, so the test waits until its count equals the shift's
        // head count.
        EXPECT_TRUE(QTest::qWaitFor([&] { return listed->count() == first; }, 60000))
            << listed->count() << " listed, the shift has " << first;

        // The second, by the arrow key and Enter.
        QTest::keyClick(combo, Qt::Key_F4);
        ASSERT_TRUE(QTest::qWaitFor([&] { return list->isVisible(); }, 60000));
        // From the first row, Down then Return picks row 1.
        QTest::keyClick(list, Qt::Key_Down);
        QTest::keyClick(list, Qt::Key_Return);
        EXPECT_EQ(combo->currentIndex(), 1);
        const int second = employeesOf(combo->itemData(1));
        // The two shifts must have different head counts, or the wait could not tell a new search
        // from the old list.
        ASSERT_NE(second, first) << "the two shifts tell apart";
        EXPECT_TRUE(QTest::qWaitFor([&] { return listed->count() == second; }, 60000))
            << listed->count() << " listed, the shift has " << second;
    }
}

TEST_F(EmployeePickers, ConditionFormBuildsByPropertiesOrByCodes)
{
    // With neither box ticked the item stays disabled. Each later fill replaces the nested items,
    // so each time there is exactly one.
    std::unique_ptr<TfrmWIEmp> form(kronivo::makeForm<TfrmWIEmp>());
    TWHEREItem item;
    form->FillWHEREItem(item);
    EXPECT_FALSE(item.Enabled()) << "neither box ticked";
    form->DomainCheck()->click();
    form->FillWHEREItem(item);
    ASSERT_EQ(item.Items().Count(), 1);
    EXPECT_EQ(item.Items().At(0).FieldName(), QStringLiteral("DomainID"));
    EXPECT_TRUE(item.Enabled());
    form->ByID()->setChecked(true);
    // By code, "e001, e002," becomes a single IN item on UPPER(EMPCode) with values trimmed and
    // upper-cased and the empty piece after the last comma dropped.
    form->CodeList()->setPlainText(QStringLiteral("e001, e002,"));
    form->FillWHEREItem(item);
    ASSERT_EQ(item.Items().Count(), 1);
    EXPECT_EQ(item.Items().At(0).CompareType(), ctIn);
    EXPECT_EQ(item.Items().At(0).Value().toStringList(), QStringList({QStringLiteral("E001"), QStringLiteral("E002")}));
    EXPECT_EQ(item.Items().At(0).FieldName(), QStringLiteral("UPPER(EMPCode)"));
    ASSERT_TRUE(form->Picker()->Load(GetGlobalModule<TdmLookupEmp>()->idsEmp));
    EXPECT_EQ(form->Picker()->Employees()->count(), 50);
}
