// The shift wizard driven page by page as a user would: what it stores
// (read back through the shift loader), its summary and its refusals.
#include "windowfixture.h"

#include "support/gridtyping.h"

#include "ledgerdesk/shifts/empshiftwizard.h"
#include "ledgerdesk/shifts/empshiftwizardpages.h"
#include "ledgerdesk/shifts/shiftdaydata.h"

#include "timebill/stores/shiftstore.h"
#include "ui/forms/timebox.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QTimeEdit>

using namespace kronivo;
using namespace ledgerdesk::test;

namespace {

// One work period as the wizard's period pages take it: in and out times, the two auto marks, and
// an optional break given by its start time and its length in minutes.
struct PeriodInput {
    // The defaults let a case list only in and out, as in {{QTime(0, 0), QTime(0, 0)}}, which
    // gives no auto marks and no break.
    PeriodInput(QTime in, QTime out, bool autoIn = false, bool autoOut = false, QTime pause = {}, int pauseMinutes = 0)
        : in(in)
        , out(out)
        , autoIn(autoIn)
        , autoOut(autoOut)
        , pause(pause)
        , pauseMinutes(pauseMinutes)
    {}
    QTime in, out;
    bool autoIn, autoOut;
    QTime pause;
    // fill checks a period's break box only when this is above 0, so a negative value also means
    // no break.
    int pauseMinutes; // 0: no break
};

// Everything fill enters into the wizard. name is read as UTF-8. yesterday picks the Yesterday
// radio button over Today. The size of periods picks the route: 1 uses the single-period controls,
// and any other count goes through the custom count. The overtime minutes and calcMode are entered
// even when overtime is false.
struct WizardInput {
    const char *name;
    QTime start;
    bool yesterday = false;
    QList<PeriodInput> periods;
    bool overtime = false;
    int startOT = 0, stopOT = 0, calcMode = 0;
};

// Each test gets one wizard on the demo database. Tests that run the wizard several times replace
// it with reset and a fresh form, so nothing left on one run's pages reaches the next run.
class ShiftWizardTest : public DemoWindowTest {
protected:
    void SetUp() override
    {
        DemoWindowTest::SetUp();
        // gtest skips the test body after a fatal failure in SetUp, so the wizard is only built
        // when the base setup succeeded.
        if (!HasFatalFailure())
            wizard.reset(makeForm<TfrmEmpShiftWizard>(db()));
    }
    void TearDown() override { wizard.reset(); }

    // The cast is unchecked, so index and type must match the wizard's page order. The order used
    // here is: 0 name, 2 day start, 3 period count, 4 custom periods, 5 breaks, 6 overtime, 7
    // summary.
    template <class Page>
    Page *page(int index)
    {
        return static_cast<Page *>(wizard->Page(index));
    }
    void next()
    {
        // A disabled Next fails here with the current page index, instead of a click that would do
        // nothing and leave the test on the wrong page. The assertion only returns from next, so
        // callers wrap fill in ASSERT_NO_FATAL_FAILURE to stop the test.
        ASSERT_TRUE(wizard->Button1->isEnabled()) << "page " << wizard->GetPageIndex();
        wizard->Button1->click();
    }

    // Fills the pages from the input and stops on the summary.
    void fill(const WizardInput &input)
    {
        page<TfrmEmpShiftWizardDetail1>(0)->teShiftName->setText(QString::fromUtf8(input.name));
        next();
        next(); // Saturday and Sunday off
        auto *start = page<TfrmEmpShiftWizardDetail3>(2);
        start->teStartTime->setTime(input.start);
        (input.yesterday ? start->rbYesterday : start->rbToday)->click();
        next();
        auto *count = page<TfrmEmpShiftWizardDetail4>(3);
        // A count of 1 takes the single-period route. Any other count goes to seCustomPeriod,
        // which the wizard refuses outside 3 to 6. Inputs here therefore hold 1 period or 3 to 6.
        const int periods = int(input.periods.size());
        if (periods == 1) {
            count->rbOne->click();
            count->teOneIn->setTime(input.periods[0].in);
            count->teOneOut->setTime(input.periods[0].out);
            count->cbOneIn->setChecked(input.periods[0].autoIn);
            count->cbOneOut->setChecked(input.periods[0].autoOut);
            next();
        } else {
            count->rbCustom->click();
            count->seCustomPeriod->setValue(periods);
            next();
            auto *custom = page<TfrmEmpShiftWizardDetail5>(4);
            for (int i = 0; i < periods; ++i) {
                // Only the first periods rows are filled; the rows beyond them stay disabled on
                // the page.
                custom->teIn[size_t(i)]->setTime(input.periods[i].in);
                custom->teOut[size_t(i)]->setTime(input.periods[i].out);
                custom->cbIn[size_t(i)]->setChecked(input.periods[i].autoIn);
                custom->cbOut[size_t(i)]->setChecked(input.periods[i].autoOut);
            }
            next();
        }
        // Both routes must end on the breaks page. A refused custom count would leave the wizard
        // on page 3, and the test would stop here.
        ASSERT_EQ(wizard->GetPageIndex(), TfrmEmpShiftWizard::pgBreaks);
        auto *breaks = page<TfrmEmpShiftWizardDetail6>(5);
        for (int i = 0; i < periods; ++i) {
            // Periods without a break leave their row on the breaks page as the page has it.
            if (input.periods[i].pauseMinutes <= 0)
                continue;
            breaks->cbBreak[size_t(i)]->setChecked(true);
            breaks->teBreak[size_t(i)]->setTime(input.periods[i].pause);
            breaks->seBreakMin[size_t(i)]->setValue(input.periods[i].pauseMinutes);
        }
        next();
        auto *overtime = page<TfrmEmpShiftWizardDetail7>(6);
        (input.overtime ? overtime->rbOT : overtime->rbNoOT)->click();
        // These are entered even when rbNoOT is chosen. SummaryAndOvertimeChoice expects them to
        // be shown and stored only when overtime is chosen.
        overtime->seStartOTMin->setValue(input.startOT);
        overtime->seStopOTMin->setValue(input.stopOT);
        overtime->cbCalByTotal->setCurrentIndex(input.calcMode);
        next();
        // fill stops on the summary, so the next Button1 click is the one finish makes.
        ASSERT_EQ(wizard->GetPageIndex(), TfrmEmpShiftWizard::pgSummary);
    }
    // Clicking Button1 on the summary stores the shift. The tests treat an id above 0 as stored,
    // and on failure print the last prompt text.
    int finish()
    {
        wizard->Button1->click();
        return wizard->StoredShiftId();
    }
    QVariant column(int shiftId, int weekDay, const QString &name)
    {
        // name is spliced into the SQL text, while the id and the day are bound, so name must be a
        // bare column name.
        return scalar(QStringLiteral("select %1 from HR_EMPSHIFTDETAIL where EMPSHIFTID = ? and WeekDay = ?").arg(name),
                      {shiftId, weekDay});
    }
    QString storedText(int shiftId, int weekDay, const QString &name)
    {
        const QVariant value = column(shiftId, weekDay, name);
        // NULL becomes the text "NULL" so it can be compared with expected strings. Other values
        // are cut to 16 characters, the length of expected values such as 2001-01-01 06:00.
        return value.isNull() ? QStringLiteral("NULL") : value.toString().left(16);
    }

    std::unique_ptr<TfrmEmpShiftWizard> wizard;
};

// Night times are stored against fixed dates. Yesterday puts the day start and any time before
// midnight on 2000-12-31 and sets DateOffSet to -1. Times after midnight go on 2001-01-01. In the
// night case, 20:00 and In 22:00 are stored on 2000-12-31, and the break at 02:00 and Out 06:00 on
// 2001-01-01.
TEST_F(ShiftWizardTest, NightShiftsAreStoredOnConsecutiveDatesAndReadBack)
{
    struct Case {
        const char *name;
        WizardInput input;
        const char *startTime, *in1, *break1, *out1;
        int breakMinutes, dateOffset;
    } cases[] = {
        {"name only",
         {"เฉพาะชื่อ", QTime(0, 0), false, {{QTime(0, 0), QTime(0, 0)}}},
         "2001-01-01 00:00",
         "2001-01-01 00:00",
         "NULL",
         "2001-01-01 00:00",
         0,
         0},
        {"night with a break",
         {"กะดึก", QTime(20, 0), true, {{QTime(22, 0), QTime(6, 0), false, false, QTime(2, 0), 30}}},
         "2000-12-31 20:00",
         "2000-12-31 22:00",
         "2001-01-01 02:00",
         "2001-01-01 06:00",
         30,
         -1},
        {"night without a break",
         {"กะดึกไม่พัก", QTime(20, 0), true, {{QTime(22, 0), QTime(6, 0)}}},
         "2000-12-31 20:00",
         "2000-12-31 22:00",
         "NULL",
         "2001-01-01 06:00",
         0,
         -1},
    };
    for (const Case &c : cases) {
        // A fresh wizard for every case. The first case replaces the one the fixture built.
        wizard.reset(makeForm<TfrmEmpShiftWizard>(db()));
        ASSERT_NO_FATAL_FAILURE(fill(c.input)) << c.name;
        const int id = finish();
        ASSERT_GT(id, 0) << c.name << " " << prompts->lastText().toStdString();
        EXPECT_EQ(prompts->lastText(), QStringLiteral("จัดทำข้อมูลเรียบร้อยแล้ว"));
        EXPECT_EQ(wizard->result(), QDialog::Accepted);
        EXPECT_EQ(storedText(id, 1, QStringLiteral("StartTime")), QString::fromLatin1(c.startTime)) << c.name;
        EXPECT_EQ(storedText(id, 1, QStringLiteral("In1")), QString::fromLatin1(c.in1)) << c.name;
        EXPECT_EQ(storedText(id, 1, QStringLiteral("BreakTime1")), QString::fromLatin1(c.break1)) << c.name;
        EXPECT_EQ(storedText(id, 1, QStringLiteral("Out1")), QString::fromLatin1(c.out1)) << c.name;
        EXPECT_EQ(column(id, 1, QStringLiteral("BreakMinCount1")).toInt(), c.breakMinutes) << c.name;
        EXPECT_EQ(column(id, 1, QStringLiteral("DateOffSet")).toInt(), c.dateOffset) << c.name;
        // "|" is what is stored when no period has an auto mark; compare "|1O|" in
        // SummaryAndOvertimeChoice.
        EXPECT_EQ(column(id, 1, QStringLiteral("AutoFlag")).toString(), QStringLiteral("|")) << c.name;
        // Week days 6 and 7 are the days fill leaves off on page 1. They are stored as not working
        // and get no period times.
        for (int weekDay : {6, 7}) {
            EXPECT_EQ(column(id, weekDay, QStringLiteral("IsNotWorkingDay")).toInt(), 1) << c.name;
            EXPECT_EQ(storedText(id, weekDay, QStringLiteral("In1")), QStringLiteral("NULL")) << "days off get no times";
        }
        // One sum checks all four fields at once, since every case leaves overtime off and gives 0
        // minutes.
        EXPECT_EQ(scalar(QStringLiteral("select StartMinOT + StopMinOT + LateTimeAllow + IsCalcByTotal from HR_EMPSHIFT "
                                        "where PK_EMPSHIFTID = ?"),
                         {id})
                      .toInt(),
                  0);

        TEmpShift shift;
        QString error;
        // LoadShift reads the rows back, and week day 3 is checked as a working day.
        ASSERT_TRUE(LoadShift(db(), id, shift, &error)) << error.toStdString();
        const TShiftPeriod &period = shift.GetDay(3).GetPeriod(0);
        if (c.dateOffset == -1) {
            // Times are read relative to the day's midnight, so 22:00 of the evening before is
            // 22:00 - 24:00 = -2 hours, which is -7200000 ms.
            EXPECT_EQ(zu::toMilliseconds(period.In().GetTime()), -2 * 3600000LL) << "22:00 of the evening before";
            EXPECT_EQ(zu::toMilliseconds(period.Out().GetTime()), 6 * 3600000LL);
            EXPECT_EQ(period.HasBreak(), c.breakMinutes > 0);
            if (period.HasBreak()) {
                EXPECT_EQ(zu::toMilliseconds(period.BreakTime().GetTime()), 2 * 3600000LL);
            }
        }
        EXPECT_TRUE(shift.GetDay(7).IsNotWorkingDay);
    }
}

TEST_F(ShiftWizardTest, SummaryAndOvertimeChoice)
{
    // Overtime is on, with 60 and 240 minutes, calcMode 1 and autoOut on period 1.
    WizardInput input{"กะกลางคืน", QTime(20, 0), true, {{QTime(22, 0), QTime(6, 0), false, true, QTime(2, 0), 30}},
                      true,       60,           240,  1};
    ASSERT_NO_FATAL_FAILURE(fill(input));
    const QStringList lines = page<TfrmEmpShiftWizardDetail8>(7)->mmSummary->toPlainText().split(QLatin1Char('\n'));
    // The break line runs from 02:00 to 02:00 + 30 minutes. The overtime line's 07:00 is Out 06:00
    // plus 60 minutes, and its 11:00 is 240 minutes after that.
    const QStringList expected = {
        QStringLiteral("ประเภทพนักงาน : กะกลางคืน"),
        QStringLiteral("วันหยุด :  วันเสาร์ วันอาทิตย์"),
        QStringLiteral("เวลาเริ่มต้นวัน : 20:00 น. ของเมื่อวาน"),
        QStringLiteral("จำนวนช่วง : 1 ช่วง"),
        QStringLiteral("การลงเวลาในแต่ละช่วง : "),
        QStringLiteral("     ช่วงที่ 1 : 22:00 น. - 06:00 น."),
        QStringLiteral("     เวลาพักในช่วงที่ 1 : 02:00 น. - 02:30 น."),
        QStringLiteral("เวลาที่คิด OT : 07:00 น. - 11:00 น."),
        QStringLiteral("การคิดเวลา OT : คิดเวลาทำงาน, OT จากเวลารวม"),
    };
    EXPECT_EQ(lines, expected);
    EXPECT_TRUE(saveScreenshot(wizard.get(), QStringLiteral("shiftwizard_summary")));
    const int id = finish();
    ASSERT_GT(id, 0);
    EXPECT_EQ(scalar(QStringLiteral("select StartMinOT from HR_EMPSHIFT where PK_EMPSHIFTID = ?"), {id}).toInt(), 60);
    EXPECT_EQ(scalar(QStringLiteral("select StopMinOT from HR_EMPSHIFT where PK_EMPSHIFTID = ?"), {id}).toInt(), 240);
    // With only autoOut set on period 1, the stored flag reads "|1O|".
    EXPECT_EQ(column(id, 1, QStringLiteral("AutoFlag")).toString(), QStringLiteral("|1O|"));

    // Without overtime the summary has no overtime lines and no minutes are stored.
    wizard.reset(makeForm<TfrmEmpShiftWizard>(db()));
    // The same input is used with overtime off. The 60 and 240 minutes are still entered in the
    // spin boxes, yet their stored sum must be 0.
    input.overtime = false;
    ASSERT_NO_FATAL_FAILURE(fill(input));
    EXPECT_FALSE(page<TfrmEmpShiftWizardDetail8>(7)->mmSummary->toPlainText().contains(QStringLiteral("OT")));
    const int plain = finish();
    EXPECT_EQ(scalar(QStringLiteral("select StartMinOT + StopMinOT from HR_EMPSHIFT where PK_EMPSHIFTID = ?"), {plain}).toInt(),
              0);
}

TEST_F(ShiftWizardTest, CustomPeriodCountsAndGoingBack)
{
    page<TfrmEmpShiftWizardDetail1>(0)->teShiftName->setText(QStringLiteral("หลายช่วง"));
    // Button2 is Back here, and it is disabled on page 0.
    EXPECT_FALSE(wizard->Button2->isEnabled()) << "no Back on the first page";
    next();
    next();
    auto *start = page<TfrmEmpShiftWizardDetail3>(2);
    start->rbYesterday->click();
    next();
    wizard->Button2->click();
    ASSERT_EQ(wizard->GetPageIndex(), 2);
    EXPECT_TRUE(start->rbYesterday->isChecked()) << "the page shows what was left there";
    next();
    auto *count = page<TfrmEmpShiftWizardDetail4>(3);
    count->rbCustom->click();
    // Counts 2 and 7 both keep the wizard on page 3 and show the range prompt. The value 4 is then
    // accepted.
    for (int refused : {2, 7}) {
        count->seCustomPeriod->setValue(refused);
        next();
        EXPECT_EQ(wizard->GetPageIndex(), 3) << refused;
        EXPECT_EQ(prompts->lastText(), QStringLiteral("จำนวนช่วงต้องอยู่ระหว่าง 3 - 6 ช่วง"));
    }
    count->seCustomPeriod->setValue(4);
    next();
    ASSERT_EQ(wizard->GetPageIndex(), TfrmEmpShiftWizard::pgCustomPeriods);
    auto *custom = page<TfrmEmpShiftWizardDetail5>(4);
    // With 4 periods, rows 0 to 3 of the custom page are enabled and row 4 is not.
    EXPECT_TRUE(custom->teIn[3]->isEnabled());
    EXPECT_FALSE(custom->teIn[4]->isEnabled());
    for (int i = 0; i < 4; ++i) {
        custom->teIn[size_t(i)]->setTime(QTime(8 + 2 * i, 0));
        custom->teOut[size_t(i)]->setTime(QTime(9 + 2 * i, 0));
        custom->cbOut[size_t(i)]->setChecked(true);
    }
    next();
    EXPECT_TRUE(saveScreenshot(wizard.get(), QStringLiteral("shiftwizard_breaks")));
    // Two Back clicks go from the breaks page through the custom page to the count page.
    wizard->Button2->click();
    wizard->Button2->click();
    ASSERT_EQ(wizard->GetPageIndex(), 3);
    // Switching to one period drops the four custom rows. Their times and their checked auto out
    // marks are not stored, as the checks on In2, Out2, In4 and AutoFlag below show.
    count->rbOne->click();
    count->teOneIn->setTime(QTime(8, 0));
    count->teOneOut->setTime(QTime(12, 0));
    next();
    EXPECT_EQ(wizard->GetPageIndex(), TfrmEmpShiftWizard::pgBreaks) << "one period skips the custom page";
    wizard->Button2->click();
    EXPECT_EQ(wizard->GetPageIndex(), 3) << "Back follows the pages visited";
    // These three clicks go from the count page to breaks, from breaks to overtime, and from
    // overtime to the summary.
    next();
    next();
    next();
    const int id = finish();
    ASSERT_GT(id, 0);
    // Yesterday, chosen before going back, still holds, so a noon Out1 lands on 2000-12-31.
    EXPECT_EQ(storedText(id, 2, QStringLiteral("Out1")), QStringLiteral("2000-12-31 12:00"));
    for (const char *unused : {"In2", "Out2", "In4"})
        EXPECT_EQ(storedText(id, 2, QString::fromLatin1(unused)), QStringLiteral("NULL")) << unused;
    EXPECT_EQ(column(id, 2, QStringLiteral("AutoFlag")).toString(), QStringLiteral("|")) << "marks of dropped periods go";
}

// Every time box takes the digits typed after one click into it, whatever
// it showed, as the time card's cells do: a night shift of three periods
// typed as an operator types it, the break of the second period; an
// emptied day start holds Next back.
TEST_F(ShiftWizardTest, TimesTypedAfterOneClickAreTheTimesStored)
{
    using kronivo::test::clickAndType;
    // The window is shown in front so the simulated clicks and key presses reach the widgets.
    ASSERT_TRUE(kronivo::test::showInFront(wizard.get()));
    clickAndType(page<TfrmEmpShiftWizardDetail1>(0)->teShiftName, QStringLiteral("กะพิมพ์เอง"));
    next();
    next();
    auto *start = page<TfrmEmpShiftWizardDetail3>(2);
    clickAndType(start->teStartTime, QStringLiteral("20"));
    EXPECT_EQ(start->teStartTime->text(), QStringLiteral("20"));
    // Two backspaces empty the box, and the wizard then disables Next until a start is typed
    // again.
    QTest::keyClick(start->teStartTime, Qt::Key_Backspace);
    QTest::keyClick(start->teStartTime, Qt::Key_Backspace);
    EXPECT_FALSE(wizard->Button1->isEnabled()) << "no day start, no Next";
    // "2000" is read as 20:00, which is stored as 2000-12-31 20:00 because Yesterday is chosen.
    kronivo::test::typeKeys(start->teStartTime, QStringLiteral("2000"));
    QTest::mouseClick(start->rbYesterday, Qt::LeftButton);
    next();
    auto *count = page<TfrmEmpShiftWizardDetail4>(3);
    QTest::mouseClick(count->rbCustom, Qt::LeftButton);
    count->seCustomPeriod->setValue(3);
    next();
    ASSERT_EQ(wizard->GetPageIndex(), TfrmEmpShiftWizard::pgCustomPeriods);
    auto *custom = page<TfrmEmpShiftWizardDetail5>(4);
    // Each pair is what is typed into a period's In and Out boxes. The expected table below reads
    // them as 22:00, 01:00, 01:30, 04:00, 04:30 and 06:00, so "1" means 01:00 and "430" means
    // 04:30.
    const char *typed[3][2] = {{"2200", "1"}, {"01.30", "0400"}, {"430", "6:00"}};
    for (size_t i = 0; i < 3; ++i) {
        clickAndType(custom->teIn[i], QString::fromLatin1(typed[i][0]));
        clickAndType(custom->teOut[i], QString::fromLatin1(typed[i][1]));
    }
    next();
    auto *breaks = page<TfrmEmpShiftWizardDetail6>(5);
    // Checking the second period's break box by mouse enables its time box. The first period keeps
    // no break, so BreakTime1 stays NULL.
    QTest::mouseClick(breaks->cbBreak[1], Qt::LeftButton);
    ASSERT_TRUE(breaks->teBreak[1]->isEnabled());
    clickAndType(breaks->teBreak[1], QStringLiteral("0230"));
    breaks->seBreakMin[1]->setValue(15);
    EXPECT_TRUE(saveScreenshot(wizard.get(), QStringLiteral("shiftwizard_typedbreak")));
    next();
    next();
    const int id = finish();
    ASSERT_GT(id, 0) << prompts->lastText().toStdString();
    const struct {
        const char *field, *stored;
    } expected[] = {
        {"StartTime", "2000-12-31 20:00"}, {"In1", "2000-12-31 22:00"},        {"Out1", "2001-01-01 01:00"},
        {"In2", "2001-01-01 01:30"},       {"BreakTime2", "2001-01-01 02:30"}, {"Out2", "2001-01-01 04:00"},
        {"In3", "2001-01-01 04:30"},       {"Out3", "2001-01-01 06:00"},       {"BreakTime1", "NULL"},
    };
    for (const auto &e : expected)
        EXPECT_EQ(storedText(id, 1, QString::fromLatin1(e.field)), QString::fromLatin1(e.stored)) << e.field;
    EXPECT_EQ(column(id, 1, QStringLiteral("BreakMinCount2")).toInt(), 15);
}

TEST_F(ShiftWizardTest, CancelAsksAndStoresNothing)
{
    const int before = scalar(QStringLiteral("select count(*) from HR_EMPSHIFT")).toInt();
    page<TfrmEmpShiftWizardDetail1>(0)->teShiftName->setText(QStringLiteral("ยกเลิก"));
    EXPECT_TRUE(saveScreenshot(wizard.get(), QStringLiteral("shiftwizard_name")));
    // The queued Yes answers the cancel question that Button3 raises. The dialog then ends
    // Rejected and the HR_EMPSHIFT row count is unchanged.
    prompts->queueAnswer(PromptYes);
    wizard->Button3->click();
    EXPECT_EQ(prompts->lastText(), QStringLiteral("คุณต้องการยกเลิกการสร้างกะของพนักงานหรือไม่?"));
    EXPECT_EQ(wizard->result(), QDialog::Rejected);
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from HR_EMPSHIFT")).toInt(), before);
}

// Week day 6 is accepted and 7 throws. Period index 6 throws with the index appended to the
// message. A new TShiftDayData has one period.
TEST(ShiftDayData, IndexesOutsideTheWeekAndThePeriodsRaise)
{
    TShiftDayData data;
    EXPECT_FALSE(data.GetDayOff(6));
    try {
        data.GetDayOff(7);
        ADD_FAILURE() << "no exception";
    } catch (const std::exception &e) {
        EXPECT_STREQ(e.what(), "Error in Class ShiftDayData");
    }
    try {
        data.GetHasBreak(6);
        ADD_FAILURE() << "no exception";
    } catch (const std::exception &e) {
        EXPECT_STREQ(e.what(), "Index out of bound6");
    }
    EXPECT_EQ(data.PeriodCount, 1);
    EXPECT_EQ(data.Day().GetPeriodCount(), 1);
}

} // namespace
