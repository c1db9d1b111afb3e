// Pay-period types (editor, wizard, describer) and the making and editing
// of pay periods, on the demonstration company (its monthly type 1 and
// half-monthly type 2 have the periods of 2025).
#include "windowfixture.h"

#include "ledgerdesk/payperiods/dmscheduledef.h"
#include "ledgerdesk/payperiods/editschedule.h"
#include "ledgerdesk/payperiods/genschedule.h"
#include "ledgerdesk/payperiods/payschedulecolumns.h"
#include "ledgerdesk/payperiods/resultgenschedule.h"
#include "ledgerdesk/payperiods/scheduledef.h"
#include "ledgerdesk/payperiods/scheduledescriber.h"
#include "ledgerdesk/payperiods/scheduletypedata.h"
#include "ledgerdesk/payperiods/scheduletypelist.h"
#include "ledgerdesk/payperiods/scheduletypemaster.h"
#include "ledgerdesk/payperiods/schtypewizard.h"

#include "support/gridtyping.h"
#include "ui/forms/datebox.h"
#include "ui/forms/fieldgridmodel.h"
#include "ui/forms/gridhelpers.h"

#include "dataset/binding/datamanager.h"
#include "dataset/filtering/vlmadodataset.h"
#include "timebill/stores/payschedulestore.h"
#include "timeobject/stores/rowstore.h"

#include <QtGui/QAction>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QTableView>
#include <QtWidgets/QToolBar>

using namespace kronivo;
using namespace ledgerdesk::test;

namespace {

// Exercises the pay-period module against the demonstration database: the rule describer, the
// end-order check, the type wizard, the type list and editor, generation with its review and
// deletion dialogs, and the period editor. Each test checks widget state and then the rows stored
// in HR_PAYRLMSCHTYPE and HR_PAYRLMSCHEDULE. A dialog opened modally is answered by a lambda
// queued on modals, and a message box by an answer queued on prompts. Both queues must be filled
// before the click or call that opens the dialog or asks the question. kMonthly is the demo's
// monthly type id, matched against PaymentSchTypeID and PK_SCHTypeID lookups.
constexpr int kMonthly = 1;
// The year holding the demo's periods; the generation and editing windows pick it by the combo
// item's data, not by its index.
constexpr int kDemoYear = 2025;

// Builds a day rule from positional fields. Offset is the month offset, as the wizard test shows:
// the previous-month choice stores -1 and the next-month choice stores 1. Shift defaults to
// shiftBack.
TVLMDayDef rule(quint8 kind, int day, int weeks, int offset, quint8 shift = TVLMDayDef::shiftBack)
{
    TVLMDayDef r;
    r.DefType = kind;
    r.Day = day;
    r.Weeks = weeks;
    // The field is a signed byte, so an offset outside -128..127 would wrap.
    r.OffSet = qint8(offset);
    r.ShiftIfDayOff = shift;
    return r;
}

// Each case pairs one rule with the single indented line expected for it, leading spaces included.
TEST(ScheduleDescriber, RulesAndTypesAreDescribed)
{
    struct Case {
        TVLMDayDef rule;
        const char *text;
    } cases[] = {
        {rule(TVLMDayDef::defDayOfMonth, 25, 0, 1), "   วันที่ : 25 ของ เดือนถัดไป"},
        {rule(TVLMDayDef::defNthWeekday, 5, 6, 0), "   วันศุกร์สุดท้าย ของ เดือนปัจจุบัน"},
        {rule(TVLMDayDef::defNthWeekday, 1, 2, -1), "   วันจันทร์ อาทิตย์ที่ 2 ของ เดือนที่แล้ว"},
        {rule(TVLMDayDef::defNthWeekday, 9, 1, 0), "   (Invalid) อาทิตย์ที่ 1 ของ เดือนปัจจุบัน"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ledgerdesk::DescribeDayDef(c.rule), QString::fromUtf8(c.text));

    // A monthly type with one rule pair must describe as ten lines, in the fixed order of the
    // expected list.
    TVLMScheduleTypeItem type;
    type.SchTypeName = QStringLiteral("รายเดือน");
    type.SchTypeDesc = QStringLiteral("สิ้นเดือน");
    type.SchType = TVLMScheduleTypeItem::schMonthly;
    type.SchSpecDateType = TVLMDayDef::defDayOfMonth;
    TVLMSchDayDefItem &month = type.Rules().Add();
    // Only the payment rule's shift is described: the expected list has a shift line after the
    // payment rule and none after the end rule.
    month.GetPayDayDef() = rule(TVLMDayDef::defDayOfMonth, 25, 0, 1, TVLMDayDef::shiftForward);
    month.GetEndDayDef() = rule(TVLMDayDef::defDayOfMonth, 31, 0, 0);
    QStringList lines;
    // The second argument is the period count, shown as the line with the value 1.
    ledgerdesk::DescribeScheduleType(type, 1, lines);
    const QStringList expected = {
        QStringLiteral("ชื่องวด : รายเดือน"),
        QStringLiteral("รายละเอียด : สิ้นเดือน"),
        QStringLiteral("ประเภทงวด : รายเดือน"),
        QStringLiteral("กำหนดวันที่แบบ : วันที่"),
        QStringLiteral("งวดที่ : 1"),
        QStringLiteral("วันจ่ายประจำงวด : "),
        QStringLiteral("   วันที่ : 25 ของ เดือนถัดไป"),
        QStringLiteral("    การเลื่อนวันถ้าเป็นวันหยุด : เลื่อนออก"),
        QStringLiteral("วันตัดงวด : "),
        QStringLiteral("   วันที่ : 31 ของ เดือนปัจจุบัน"),
    };
    EXPECT_EQ(lines, expected);
}

// With several periods a month, each end must fall strictly after the one before; the month offset
// counts before the day.
TEST(ScheduleTypeRules, PeriodEndsMustComeInOrderWithinAMonth)
{
    struct Case {
        const char *name;
        QList<TVLMDayDef> ends;
        // dateRules is true for the kind-1 rules and false for the kind-0 weekday rules, where
        // Weeks orders them and 6 comes after 2.
        bool dateRules, valid;
    } cases[] = {
        {"15th then 31st", {rule(1, 15, 0, 0), rule(1, 31, 0, 0)}, true, true},
        {"31st then 15th", {rule(1, 31, 0, 0), rule(1, 15, 0, 0)}, true, false},
        {"the same day", {rule(1, 15, 0, 0), rule(1, 15, 0, 0)}, true, false},
        {"31st of last month, 15th of this", {rule(1, 31, 0, -1), rule(1, 15, 0, 0)}, true, true},
        {"second then last Friday", {rule(0, 5, 2, 0), rule(0, 5, 6, 0)}, false, true},
        {"last then second Friday", {rule(0, 5, 6, 0), rule(0, 5, 2, 0)}, false, false},
        {"one period", {rule(1, 31, 0, 0)}, true, true},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ledgerdesk::EndRulesInOrder(c.ends, c.dateRules), c.valid) << c.name;
}

// Gives each test a fresh TdmScheduleDef on the fixture's database, plus a count of stored
// periods.
class PayPeriodTest : public DemoWindowTest {
protected:
    void SetUp() override
    {
        DemoWindowTest::SetUp();
        // If the base setup failed fatally, db() may not be usable, so no module is built and the
        // test body's assertions report the failure.
        if (HasFatalFailure())
            return;
        module = std::make_unique<TdmScheduleDef>(db());
    }
    // Releases the module before the next test builds its own.
    void TearDown() override { module.reset(); }
    // Counts HR_PAYRLMSCHEDULE rows for one type and year; the demo monthly type has 12 in
    // kDemoYear.
    int periods(int type, int year = kDemoYear)
    {
        return scalar(QStringLiteral("select count(*) from HR_PAYRLMSCHEDULE where PaymentSchTypeID = ? and YearOf = ?"),
                      {type, year})
            .toInt();
    }
    std::unique_ptr<TdmScheduleDef> module;
};

// Walks the five wizard pages with Button1 as Next. The end page's Next is enabled only when the
// ends are in order. The last Next stores the type, which is then read back by its new id.
TEST_F(PayPeriodTest, TypeWizardChecksThePeriodEndsAndStoresTheType)
{
    std::unique_ptr<TfrmSchTypeWizard2> wizard(makeForm<TfrmSchTypeWizard2>(db()));
    // Page(i) returns a base page, so each page is cast to its known detail class.
    auto *kind = static_cast<TfrmSchTypeWizardDetail1 *>(wizard->Page(0));
    EXPECT_TRUE(kind->rbMonth->isChecked()) << "a new type is monthly with date rules";
    EXPECT_TRUE(kind->rbDate->isChecked());
    // The two-week choice is stored as schTwiceMonthly, which gives two rule pairs and shows the
    // second payment frame.
    kind->rbTwoWeek->click();
    wizard->Button1->click();
    auto *payment = static_cast<TfrmSchTypeWizardDetail3 *>(wizard->Page(1));
    EXPECT_FALSE(payment->frmSecond->parentWidget()->isHidden()) << "two periods a month";
    // An empty day box is stored as day 1, as checked after saving.
    payment->frmFirst->cbDate->setCurrentIndex(-1); // left empty: day 1
    payment->frmSecond->cbDate->setCurrentIndex(payment->frmSecond->cbDate->findData(16));
    // Next month and shift-after are stored as OffSet 1 and shiftForward on the second payment
    // rule.
    payment->frmSecond->rbNextMonth->setChecked(true);
    payment->frmSecond->rbShiftAfter->setChecked(true);
    // The previous-month choice is disabled on the payment page, so a payment never gets offset
    // -1.
    EXPECT_FALSE(payment->frmFirst->rbPrevMonth->isEnabled()) << "a payment date lies this month or later";
    wizard->Button1->click();
    auto *ends = static_cast<TfrmSchTypeWizardDetail3 *>(wizard->Page(2));
    // End rules have no day-off shift, so their shift panel is hidden.
    EXPECT_TRUE(ends->frmFirst->pnShift->isHidden());
    ends->frmFirst->cbDate->setCurrentIndex(ends->frmFirst->cbDate->findData(31));
    ends->frmSecond->cbDate->setCurrentIndex(ends->frmSecond->cbDate->findData(15));
    // This is the same case EndRulesInOrder rejects: the 31st then the 15th, both with offset 0.
    EXPECT_FALSE(wizard->Button1->isEnabled()) << "the 31st before the 15th of the same month";
    // Moving the first end to last month makes its OffSet -1, which puts it before the 15th and
    // enables Next again.
    ends->frmFirst->rbPrevMonth->setChecked(true);
    EXPECT_TRUE(wizard->Button1->isEnabled()) << "the 31st of last month before the 15th of this";
    EXPECT_TRUE(saveScreenshot(wizard.get(), QStringLiteral("schtypewizard_ends")));
    wizard->Button1->click();
    auto *name = static_cast<TfrmSchTypeWizardDetail4 *>(wizard->Page(3));
    EXPECT_FALSE(wizard->Button1->isEnabled()) << "a type needs a name";
    name->teScheduleName->setText(QStringLiteral("ครึ่งเดือนทดสอบ"));
    wizard->Button1->click();
    auto *summary = static_cast<TfrmSchTypeWizardDetail5 *>(wizard->Page(4));
    // The summary is built from the describer's lines, so it carries the type kind and a period
    // count of 2.
    EXPECT_TRUE(summary->mmSummary->toPlainText().contains(QStringLiteral("ประเภทงวด : ราย 15 วัน")));
    EXPECT_TRUE(summary->mmSummary->toPlainText().contains(QStringLiteral("งวดที่ : 2")));
    EXPECT_TRUE(saveScreenshot(wizard.get(), QStringLiteral("schtypewizard_summary")));
    wizard->Button1->click();
    // On failure, the last prompt shown is printed, since a stored-type error appears there.
    ASSERT_EQ(wizard->result(), QDialog::Accepted) << prompts->lastText().toStdString();

    TVLMScheduleTypeItem stored;
    ASSERT_TRUE(LoadScheduleType(db(), wizard->StoredTypeId(), stored));
    EXPECT_EQ(stored.SchType, TVLMScheduleTypeItem::schTwiceMonthly);
    ASSERT_EQ(stored.Rules().Count(), 2);
    EXPECT_EQ(stored.Rules().GetItem(0).GetPayDayDef().Day, 1);
    EXPECT_EQ(stored.Rules().GetItem(1).GetPayDayDef().Day, 16);
    EXPECT_EQ(stored.Rules().GetItem(1).GetPayDayDef().OffSet, 1);
    EXPECT_EQ(stored.Rules().GetItem(1).GetPayDayDef().ShiftIfDayOff, TVLMDayDef::shiftForward);
    EXPECT_EQ(stored.Rules().GetItem(0).GetEndDayDef().OffSet, -1);
    EXPECT_EQ(stored.Rules().GetItem(1).GetEndDayDef().Day, 15);
}

// Button3 cancels. Answering Yes to the confirmation must close the wizard without adding a row to
// HR_PAYRLMSCHTYPE.
TEST_F(PayPeriodTest, CancellingTheTypeWizardStoresNothing)
{
    const int before = scalar(QStringLiteral("select count(*) from HR_PAYRLMSCHTYPE")).toInt();
    std::unique_ptr<TfrmSchTypeWizard2> wizard(makeForm<TfrmSchTypeWizard2>(db()));
    // Queued before the click, because the click asks its question right away.
    prompts->queueAnswer(PromptYes);
    wizard->Button3->click();
    EXPECT_EQ(prompts->lastText(), QStringLiteral("คุณต้องการยกเลิกการสร้างงวดหรือไม่?"));
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from HR_PAYRLMSCHTYPE")).toInt(), before);
}

// A weekly type uses weekday rules only and has one rule editor, which is saved as four rule
// pairs, one per week.
TEST_F(PayPeriodTest, AWeeklyTypeKeepsWeekdayRulesForItsFourWeeks)
{
    std::unique_ptr<TfrmScheduleType2> list(makeForm<TfrmScheduleType2>(module.get()));
    // The demo holds two types; the view panel follows the list's current row and stays disabled
    // for editing.
    EXPECT_EQ(list->mdlTypes->rowCount(), 2);
    EXPECT_EQ(list->frmView->teScheduleName->text(), QStringLiteral("รายเดือน")) << "the view follows the list";
    EXPECT_FALSE(list->frmView->pnMaster->isEnabled());
    ASSERT_TRUE(saveScreenshot(list.get(), QStringLiteral("schedule_types")));
    // Runs when EditCurrentType opens the editor. The type it stores is then taken as the highest
    // PK_SCHTypeID.
    modals.queue([](QDialog &dialog) {
        auto &editor = static_cast<TfrmScheduleTypeMaster2 &>(dialog);
        editor.teScheduleName->setText(QStringLiteral("รายสัปดาห์"));
        // Item data 2 is the weekly kind, stored as schWeekly. It forces weekday rules and
        // disables the spec-type choice.
        editor.cbScheduleType->setCurrentIndex(editor.cbScheduleType->findData(2));
        EXPECT_FALSE(editor.cbSpecType->isEnabled());
        EXPECT_EQ(editor.cbSpecType->currentData().toInt(), 0) << "weekday rules";
        EXPECT_TRUE(editor.pnDef2->isHidden()) << "one editor stands for the four weeks";
        EXPECT_TRUE(editor.frmDef1->frmPayment->seWeek->isHidden());
        // Day combo index i stores Day i+1: index 4 gives 5 and index 3 gives 4, as checked below.
        editor.frmDef1->frmPayment->cbDay->setCurrentIndex(4); // Friday
        editor.frmDef1->frmEnd->cbDay->setCurrentIndex(3);     // Thursday
        EXPECT_TRUE(saveScreenshot(&editor, QStringLiteral("schedule_type_editor")));
        editor.actOK();
        return editor.result();
    });
    list->EditCurrentType(true);
    const int id = scalar(QStringLiteral("select max(PK_SCHTypeID) from HR_PAYRLMSCHTYPE")).toInt();
    TVLMScheduleTypeItem stored;
    ASSERT_TRUE(LoadScheduleType(db(), id, stored));
    EXPECT_EQ(stored.SchType, TVLMScheduleTypeItem::schWeekly);
    EXPECT_EQ(stored.SchSpecDateType, 0);
    ASSERT_EQ(stored.Rules().Count(), 4);
    // Week i+1 is expected on both rules of the i-th pair, with the same weekdays in every pair.
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(stored.Rules().GetItem(i).GetPayDayDef().Weeks, i + 1);
        EXPECT_EQ(stored.Rules().GetItem(i).GetEndDayDef().Weeks, i + 1);
        EXPECT_EQ(stored.Rules().GetItem(i).GetPayDayDef().Day, 5);
        EXPECT_EQ(stored.Rules().GetItem(i).GetEndDayDef().Day, 4);
    }
    EXPECT_EQ(list->frmView->teScheduleName->text(), QStringLiteral("รายสัปดาห์")) << "the list moved to the new type";

    // A weekly type is not generated from the generation window.
    std::unique_ptr<TfrmGenSchedule> generate(makeForm<TfrmGenSchedule>(module.get()));
    // For a weekly type, Generate stays disabled, yet the end combo lists 52 weeks where the
    // monthly type lists 12 months.
    ASSERT_TRUE(generate->LocateScheduleType(id));
    EXPECT_FALSE(generate->btnGenerate->isEnabled());
    EXPECT_EQ(generate->cbEnd->count(), 52);
}

// The editor of the second type (half-monthly, two period editors), opened
// with แก้ไข: its header tells of the editing, OK and Cancel lie on a
// 1366x768 screen, and Escape with a changed description asks first.
TEST_F(PayPeriodTest, TheTypeEditorShowsItsEditingFitsTheScreenAndAsksOnEscape)
{
    // The list must be shown so that the mouse clicks and the editor's geometry are real.
    std::unique_ptr<TfrmScheduleType2> list(makeForm<TfrmScheduleType2>(module.get()));
    list->show();
    const QModelIndex second = list->mdlTypes->index(1, 0);
    // Clicking the second row's cell makes it current, and the view and edit action follow it.
    QTest::mouseClick(list->grdTypes->viewport(), Qt::LeftButton, {}, list->grdTypes->visualRect(second).center());
    const QString name = list->frmView->teScheduleName->text();
    ASSERT_NE(name, QStringLiteral("รายเดือน")) << "the second type is shown";
    // The stored description is kept so that Cancel and No can be checked as storing nothing.
    const QVariant description = scalar(QStringLiteral("select SchTypeDesc from HR_PAYRLMSCHTYPE where SchTypeName = ?"), {name});
    const QSize screen(1366 - 16, 768 - 48); // a small laptop's screen less the frame and the panel
    // Counts editor openings, to prove that each queued handler ran once.
    int steps = 0;
    // Returns a modal handler that appends " X" to the description and presses Escape. It then
    // checks whether the editor stays open under the queued answer.
    const auto escapeWith = [&](PromptButton answer, bool stays) {
        // answer and stays are copied because escapeWith's parameters end when it returns, before
        // the handler runs.
        return [&, answer, stays](QDialog &dialog) {
            auto &editor = static_cast<TfrmScheduleTypeMaster2 &>(dialog);
            ++steps;
            // Shown application-modal at its opening size, then events are processed, so the size
            // and visible regions are measured as laid out.
            editor.setWindowModality(Qt::ApplicationModal);
            editor.show(); // at the size it opens with
            QApplication::processEvents();
            EXPECT_TRUE(editor.lblDatasetState->text().trimmed().startsWith(QStringLiteral("Editing")))
                << editor.lblDatasetState->text().toStdString();
            EXPECT_LE(editor.width(), screen.width());
            EXPECT_LE(editor.height(), screen.height());
            // A button's visible region equals its whole rect only when nothing clips it, so both
            // buttons must be fully on screen.
            for (QPushButton *button : {editor.btnOK, editor.btnCancel})
                EXPECT_EQ(button->visibleRegion().boundingRect(), button->rect()) << "all of " << button->text().toStdString();
            if (steps == 1) {
                EXPECT_TRUE(saveScreenshot(&editor, QStringLiteral("schedule_type_editor_editing")));
            }
            editor.teScheduleDesc->setFocus();
            // Moves the cursor to the end, so the typed " X" is appended and the expected stored
            // text is the old text plus " X".
            editor.teScheduleDesc->end(false);
            QTest::keyClicks(editor.teScheduleDesc, QStringLiteral(" X"));
            // Escape with a changed field asks a question, so the answer must be queued first.
            prompts->queueAnswer(answer);
            QTest::keyClick(editor.teScheduleDesc, Qt::Key_Escape);
            // Cancel keeps the editor open; No and Yes close it.
            EXPECT_EQ(editor.isVisible(), stays);
            // An editor still open is rejected, so the modal call returns and the next click can
            // open it again.
            if (editor.isVisible())
                editor.reject();
            return editor.result();
        };
    };
    modals.queue(escapeWith(PromptCancel, true));
    modals.queue(escapeWith(PromptNo, false));
    // Two clicks on the edit action consume the two queued handlers in order: Cancel first, then
    // No.
    for (int run = 0; run < 2; ++run)
        QTest::mouseClick(list->tbMain->widgetForAction(list->actDMEdit), Qt::LeftButton);
    EXPECT_EQ(steps, 2);
    ASSERT_EQ(prompts->asked().size(), 2);
    // The first question offers Cancel, the answer that keeps the editor open.
    EXPECT_TRUE(prompts->asked().first().buttons & PromptCancel);
    EXPECT_EQ(scalar(QStringLiteral("select SchTypeDesc from HR_PAYRLMSCHTYPE where SchTypeName = ?"), {name}), description);

    // A third opening answered Yes stores the change, as OK would.
    modals.queue(escapeWith(PromptYes, false));
    QTest::mouseClick(list->tbMain->widgetForAction(list->actDMEdit), Qt::LeftButton);
    EXPECT_EQ(scalar(QStringLiteral("select SchTypeDesc from HR_PAYRLMSCHTYPE where SchTypeName = ?"), {name}).toString(),
              description.toString() + QStringLiteral(" X"))
        << "Yes stores as OK does";
}

// Generates March to May of the monthly type over existing periods. The review marks the
// overlapped existing periods, and storing shows a deletion list whose answer decides whether
// anything is stored.
TEST_F(PayPeriodTest, GeneratingMarksTheOverlappedPeriodsAndReplacesThemWhenConfirmed)
{
    std::unique_ptr<TfrmGenSchedule> generate(makeForm<TfrmGenSchedule>(module.get()));
    ASSERT_TRUE(generate->LocateScheduleType(kMonthly));
    generate->cbYear->setCurrentIndex(generate->cbYear->findData(kDemoYear));
    generate->cbSchedule->setChecked(true);
    // The monthly type offers 12 end periods for the year.
    EXPECT_EQ(generate->cbEnd->count(), 12);
    generate->cbBegin->setCurrentIndex(generate->cbBegin->findData(3));
    // Choosing an end before the begin makes the end follow the begin: picking 2 with begin 3
    // leaves 3.
    generate->cbEnd->setCurrentIndex(generate->cbEnd->findData(2));
    EXPECT_EQ(generate->cbEnd->currentData().toInt(), 3) << "the end moves up to the begin";
    generate->cbEnd->setCurrentIndex(generate->cbEnd->findData(5));
    ASSERT_TRUE(generate->btnGenerate->isEnabled());
    ASSERT_TRUE(saveScreenshot(generate.get(), QStringLiteral("schedule_generate")));

    // Collects the ScheduleNo of items whose Selected is 1, in list order.
    const auto markedNumbers = [](const TVLMPayScheduleList &list) {
        QList<int> numbers;
        for (int i = 0; i < list.Count(); ++i)
            if (list.GetItem(i).Selected == 1)
                numbers << list.GetItem(i).ScheduleNo;
        return numbers;
    };
    // Runs when Generate opens the review, so the generated and existing lists are already filled.
    modals.queue([&](QDialog &dialog) {
        auto &review = static_cast<TfrmManageSchedule &>(dialog);
        EXPECT_EQ(generate->Generated().Count(), 3);
        EXPECT_EQ(markedNumbers(generate->Generated()), (QList<int>{3, 4, 5})) << "all new periods chosen";
        // Only periods 3 to 5 overlap the new range, so exactly those existing periods are marked
        // for replacement.
        EXPECT_EQ(markedNumbers(generate->Existing()), (QList<int>{3, 4, 5})) << "exactly the overlapped ones";
        EXPECT_TRUE(saveScreenshot(&review, QStringLiteral("schedule_review")));
        // Unchoosing April leaves the existing April unmarked.
        review.frmGenerated->Columns->setData(review.frmGenerated->Columns->index(1, 0), Qt::Unchecked, Qt::CheckStateRole);
        EXPECT_EQ(markedNumbers(generate->Existing()), (QList<int>{3, 5}));
        // Declining the deletion list stores nothing and keeps the review open.
        modals.queue([this](QDialog &list) {
            prompts->queueAnswer(PromptNo);
            static_cast<TfrmShowDeleteList &>(list).actOK();
            EXPECT_TRUE(prompts->lastText().startsWith(QStringLiteral("รายการงวดที่แสดงนี้จะถูกลบออก")));
            return list.result();
        });
        // With deletion declined, the review is not accepted and the period count stays at 12.
        review.StorePeriods();
        EXPECT_NE(review.result(), QDialog::Accepted);
        EXPECT_EQ(periods(kMonthly), 12);
        modals.queue([this](QDialog &list) {
            // The deletion list shows the two existing periods still marked, 3 and 5.
            EXPECT_EQ(static_cast<TfrmShowDeleteList &>(list).frmList->Columns->rowCount(), 2);
            EXPECT_TRUE(saveScreenshot(&list, QStringLiteral("schedule_deletelist")));
            prompts->queueAnswer(PromptYes);
            static_cast<TfrmShowDeleteList &>(list).actOK();
            return list.result();
        });
        review.StorePeriods();
        return review.result();
    });
    // Generate returns true only after the review stored the periods, and it reports with a final
    // message.
    EXPECT_TRUE(generate->Generate());
    EXPECT_EQ(prompts->lastText(), QStringLiteral("สร้างงวดการจ่ายเรียบร้อย"));
    EXPECT_EQ(periods(kMonthly), 12) << "March and May replaced, April kept";
    // Exactly one period 4 remains: the unchecked new April was not stored next to the kept one.
    EXPECT_EQ(
        scalar(QStringLiteral("select count(*) from HR_PAYRLMSCHEDULE where PaymentSchTypeID = ? and ScheduleNo = 4"), {kMonthly})
            .toInt(),
        1);
}

// A time-bill row on 3 March ties the monthly employee to period 3, so storing must refuse the
// replacement. The refusal message names that period.
TEST_F(PayPeriodTest, PeriodsWithTimeCardsAreNotReplaced)
{
    // The lowest employee id paid by the monthly type is the one whose time card blocks the
    // period.
    const int employee = scalar(QStringLiteral("select min(PK_EMPID) from HR_EMP where PaymentTypeID = ?"), {kMonthly}).toInt();
    RowStore store(db());
    ASSERT_TRUE(db().query(QStringLiteral("insert into HR_EMPTIMEBILL (EMPID, WorkDate) values (?, ?)"),
                           {employee, store.bindDate(zu::encodeDate(kDemoYear, 3, 3))})
                    .isActive());
    std::unique_ptr<TfrmGenSchedule> generate(makeForm<TfrmGenSchedule>(module.get()));
    ASSERT_TRUE(generate->LocateScheduleType(kMonthly));
    generate->cbYear->setCurrentIndex(generate->cbYear->findData(kDemoYear));
    modals.queue([this](QDialog &dialog) {
        auto &review = static_cast<TfrmManageSchedule &>(dialog);
        modals.queue([this](QDialog &list) {
            prompts->queueAnswer(PromptYes);
            static_cast<TfrmShowDeleteList &>(list).actOK();
            return list.result();
        });
        review.StorePeriods();
        EXPECT_TRUE(prompts->lastText().contains(QStringLiteral("งวดที่ 3/2025"))) << prompts->lastText().toStdString();
        return review.result();
    });
    // Generate returns false when storing was refused, and no period was removed.
    EXPECT_FALSE(generate->Generate());
    EXPECT_EQ(periods(kMonthly), 12);
}

// Saving an edited period checks its own dates and then overlap with the type's other periods in
// the year. Each refusal names its reason in a prompt.
TEST_F(PayPeriodTest, EditedPeriodsAreCheckedBeforeTheyAreStored)
{
    TdmPaySchedule schedules(db());
    std::unique_ptr<TfrmEditSchedule> edit(makeForm<TfrmEditSchedule>(&schedules));
    edit->SetScheduleType(kMonthly);
    // A year with no stored periods gives an empty grid, and returning to the demo year reloads
    // all 12.
    edit->SetYear(2030);
    EXPECT_EQ(edit->frmDetail->mdlPeriods->rowCount(), 0) << "no periods in that year";
    edit->SetYear(kDemoYear);
    ASSERT_EQ(edit->frmDetail->mdlPeriods->rowCount(), 12);
    ASSERT_TRUE(saveScreenshot(edit.get(), QStringLiteral("schedule_edit")));

    TVLMADODataset &rows = *schedules.idsPaySchedule;
    // recNo is 1-based, so grid row 1 is record 2. EditData opens the edit through the data
    // manager, and post writes the field into the dataset row without storing it.
    const auto setEnd = [&](int row, QDate end) {
        rows.setRecNo(row + 1);
        edit->frmDetail->idmMain->EditData();
        rows.fieldByName(QStringLiteral("EndDate"))->setAsDateTime(zu::fromQDate(end));
        rows.post();
    };
    // Row 1 is February, which begins on 1 February, so a 31 January end comes before its begin.
    setEnd(1, QDate(2025, 1, 31)); // February ending before it begins
    EXPECT_FALSE(edit->frmDetail->SavePeriod());
    EXPECT_EQ(prompts->lastText(), QStringLiteral("วันสิ้นงวดต้องไม่อยู่ก่อนวันเริ่มงวด"));
    // Each refused edit is cancelled, so the next try starts from the stored row.
    edit->frmDetail->idmMain->CancelData();
    setEnd(1, QDate(2025, 3, 2)); // into March
    EXPECT_FALSE(edit->frmDetail->SavePeriod());
    // An end of 2 March overlaps March, period 3, and the message names that period and year.
    EXPECT_EQ(prompts->lastText(), QStringLiteral("ช่วงวันที่ของงวดซ้ำกับงวดที่ 3 ของปี 2025"));
    edit->frmDetail->idmMain->CancelData();
    setEnd(1, QDate(2025, 2, 27));
    // The 27th lies inside February, so the save succeeds and exactly one stored row ends on that
    // date.
    EXPECT_TRUE(edit->frmDetail->SavePeriod()) << prompts->lastText().toStdString();
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from HR_PAYRLMSCHEDULE where EndDate = ?"),
                     {RowStore(db()).bindDate(zu::encodeDate(2025, 2, 27))})
                  .toInt(),
              1);
}

// A period's date typed key by key into its grid cell is the date typed;
// a text that is no date is refused with one message and Escape drops the
// typing, the cell keeping its date.
TEST_F(PayPeriodTest, APeriodsDateTypedIntoItsCellIsTheDateTyped)
{
    // Each case opens the date editor on February's end cell, types keys, and finishes with
    // Return, Escape or Tab. The dataset date and the count of new warnings are then checked.
    TdmPaySchedule schedules(db());
    std::unique_ptr<TfrmEditSchedule> edit(makeForm<TfrmEditSchedule>(&schedules));
    edit->SetScheduleType(kMonthly);
    edit->SetYear(kDemoYear);
    // The window must be in front for the typed keys to reach the editor.
    ASSERT_TRUE(kronivo::test::showInFront(edit.get()));
    QTableView *grid = edit->frmDetail->grdPeriods;
    // The column is found by its field name, so the test does not depend on the column order.
    const int endColumn = FindGridColumnByFieldName(grid->model(), QStringLiteral("EndDate"));
    ASSERT_GE(endColumn, 0);
    const QModelIndex february = grid->model()->index(1, endColumn);
    TField *end = schedules.idsPaySchedule->fieldByName(QStringLiteral("EndDate"));
    schedules.idsPaySchedule->setRecNo(2);
    const QDate before = zu::toQDate(end->asDateTime());
    // The demo's February ends on the 28th, which is the expected date after each refused or
    // escaped case.
    ASSERT_EQ(before, QDate(2025, 2, 28));

    // Cases run in order on the same cell, so the last one's 26 February is what SavePeriod stores
    // at the end.
    const struct {
        const char *keys;
        Qt::Key key;
        QDate held; // invalid: the date it had
        int warnings;
    } cases[] = {
        {"31/02/2025", Qt::Key_Return, QDate(), 1},
        {"27/0", Qt::Key_Escape, QDate(), 0},
        {"27/02/2025", Qt::Key_Return, QDate(2025, 2, 27), 0},
        {"26022025", Qt::Key_Tab, QDate(2025, 2, 26), 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.keys);
        // Warnings are counted as new prompts since the case began.
        const qsizetype warned = prompts->asked().size();
        auto *box = qobject_cast<DateBox *>(kronivo::test::openEditorOn(grid, february));
        ASSERT_NE(box, nullptr);
        kronivo::test::typeKeys(box, QString::fromLatin1(c.keys));
        QTest::keyClick(box, c.key);
        QCoreApplication::processEvents(); // the view commits the editor's value queued
        // The current record is set again before reading, because the editing may have moved it.
        schedules.idsPaySchedule->setRecNo(2);
        const QDate expected = c.held.isValid() ? c.held : QDate(2025, 2, 28);
        EXPECT_EQ(zu::toQDate(end->asDateTime()), expected);
        EXPECT_EQ(prompts->asked().size() - warned, c.warnings) << prompts->lastText().toStdString();
    }
    EXPECT_TRUE(edit->frmDetail->SavePeriod()) << prompts->lastText().toStdString();
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from HR_PAYRLMSCHEDULE where EndDate = ?"),
                     {RowStore(db()).bindDate(zu::encodeDate(2025, 2, 26))})
                  .toInt(),
              1);
}

// February's end changed in the pay-period editor, then each way out of it
// answered Cancel: asked once, February still edited and shown; closing
// answered No drops the change.
TEST_F(PayPeriodTest, AnEditedPeriodIsAskedAboutBeforeItIsLeft)
{
    // An unposted change to February's end is kept through each way of leaving when the question
    // is answered Cancel. Closing with No then drops it.
    TdmPaySchedule schedules(db());
    std::unique_ptr<TfrmEditSchedule> edit(makeForm<TfrmEditSchedule>(&schedules));
    edit->SetScheduleType(kMonthly);
    edit->SetYear(kDemoYear);
    edit->show();
    QTableView *grid = edit->frmDetail->grdPeriods;
    TVLMADODataset &rows = *schedules.idsPaySchedule;
    // The stored end is read before editing, to prove that nothing was written at the end.
    const QVariant storedEnd = scalar(QStringLiteral("select EndDate from HR_PAYRLMSCHEDULE where PaymentSchTypeID = ? and "
                                                     "YearOf = ? and ScheduleNo = 2"),
                                      {kMonthly, kDemoYear});
    // Clicking row 1 column 4 selects February, record 2.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(1, 4)).center());
    ASSERT_EQ(rows.recNo(), 2);
    // The edit is left open and not posted, so every way out meets a pending change.
    edit->frmDetail->idmMain->EditData();
    rows.fieldByName(QStringLiteral("EndDate"))->setAsDateTime(zu::encodeDate(2025, 2, 27));
    const struct {
        const char *name;
        std::function<void()> leave;
    } ways[] = {
        {"another period clicked",
         [&] { QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(4, 4)).center()); }},
        {"another year", [&] { QTest::keyClick(edit->cbYear, Qt::Key_Down); }},
        {"another type", [&] { QTest::keyClick(edit->cbSchType, Qt::Key_Down); }},
        {"closed", [&] { edit->close(); }},
    };
    // Cancel leaves the edit pending, so each following way faces the same change and must ask
    // again.
    for (const auto &way : ways) {
        SCOPED_TRACE(way.name);
        // Exactly one question, the close question, is asked per way.
        EXPECT_EQ(askedWhile(*prompts, PromptCancel, way.leave), QStringList{closeQuestion()});
        EXPECT_TRUE(edit->isVisible());
        EXPECT_EQ(edit->cbYear->currentData().toInt(), kDemoYear);
        EXPECT_EQ(edit->cbSchType->currentData().toInt(), kMonthly);
        EXPECT_EQ(rows.recNo(), 2);
        EXPECT_EQ(grid->currentIndex().row(), 1) << "the grid shows the period edited";
        EXPECT_EQ(zu::toQDateTime(rows.fieldByName(QStringLiteral("EndDate"))->asDateTime()).date(), QDate(2025, 2, 27));
    }
    // No closes the window and discards the edit, so the stored end stays as read before.
    prompts->queueAnswer(PromptNo);
    EXPECT_TRUE(edit->close());
    EXPECT_EQ(scalar(QStringLiteral("select EndDate from HR_PAYRLMSCHEDULE where PaymentSchTypeID = ? and YearOf = ? and "
                                    "ScheduleNo = 2"),
                     {kMonthly, kDemoYear}),
              storedEnd);
}

} // namespace
