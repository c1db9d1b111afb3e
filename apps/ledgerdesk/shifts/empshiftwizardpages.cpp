/*
 * Builds the eight pages of the shift wizard on one base that reaches the shared TShiftDayData.
 * Each page loads its controls from the data in EnterPage and writes them back in LeavePage, so
 * what a later page shows depends on earlier pages having been left. Pages call Changed when
 * inputs that bear on IsPageValid change. The periods page sets PeriodCount, and the custom-period
 * and break pages enable only that many rows. Helpers convert between the data's TDateTime times
 * and QTime, dropping date parts and seconds.
 */
#include "ledgerdesk/shifts/empshiftwizardpages.h"
#include "ledgerdesk/shifts/shiftdaydata.h"

#include "ui/forms/timebox.h"
#include "ui/forms/triggerframe.h"
#include "ui/forms/wizardtemplate.h"
#include "ui/prompts/promptservice.h"

#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QVBoxLayout>

namespace {

// Upper bound of the general spin boxes, which all start at 0.
constexpr int kMaxSpin = 100000;
// The custom period count must lie in 3-6; 1 and 2 periods have their own choices on page 4.
constexpr int kMinCustomPeriods = 3;
constexpr int kMaxCustomPeriods = 6;

using kronivo::TimeBox;

QSpinBox *spinBox(int maximum = kMaxSpin)
{
    auto *box = new QSpinBox;
    box->setRange(0, maximum);
    return box;
}

// Only the time of day is kept; the date part is stripped first.
QTime toTime(TDateTime value)
{
    return zu::toQDateTime(zu::timePart(value)).time();
}

// Seconds are dropped; only hour and minute are encoded.
TDateTime fromTime(const QTime &time)
{
    return zu::encodeTime(time.hour(), time.minute());
}

void showTime(TimeBox *box, const TShiftTime &value)
{
    // An empty shift time shows as 00:00, so the box cannot tell empty from midnight.
    box->setTime(value.IsEmpty() ? QTime(0, 0) : toTime(value.GetTime()));
}

// A box emptied (or holding no time) leaves the time empty.
void takeTime(TShiftTime &value, const TimeBox *box)
{
    if (const QTime time = box->time(); time.isValid())
        value.SetTime(fromTime(time));
    else
        value.Clear();
}

} // namespace

// --- base ---------------------------------------------------------------

ShiftWizardPage::ShiftWizardPage(TfrmWizardTemplate *wizard, TShiftDayData *data)
    : HeadedWizardPage(wizard, data)
{}

// Casts the wizard data back to TShiftDayData; every page is built with that type.
TShiftDayData &ShiftWizardPage::Data() const
{
    return *static_cast<TShiftDayData *>(WizardData());
}

// --- 1: name --------------------------------------------------------------

TfrmEmpShiftWizardDetail1::TfrmEmpShiftWizardDetail1(TfrmWizardTemplate *wizard, TShiftDayData *data)
    : ShiftWizardPage(wizard, data)
    , lblShiftName(new QLabel)
    , teShiftName(new QLineEdit)
{
    auto *layout = new QGridLayout(Body());
    layout->addWidget(lblShiftName, 0, 0);
    layout->addWidget(teShiftName, 0, 1);
    layout->setRowStretch(1, 1);
    // Each edit of the name notifies Changed, since the page is valid only with a non-empty name.
    connect(teShiftName, &QLineEdit::textChanged, this, &ShiftWizardPage::Changed);
}

void TfrmEmpShiftWizardDetail1::Translate()
{
    lblHeading->setText(tr("กำหนดชื่อประเภทพนักงาน :"));
    lblShiftName->setText(tr("ประเภทกะ : "));
}

bool TfrmEmpShiftWizardDetail1::IsPageValid() const
{
    // Any non-empty text passes, even spaces only.
    return !teShiftName->text().isEmpty();
}

void TfrmEmpShiftWizardDetail1::EnterPage()
{
    teShiftName->setText(Data().ShiftName);
    teShiftName->setFocus();
}

void TfrmEmpShiftWizardDetail1::LeavePage()
{
    // The name is written back only on leaving the page.
    Data().ShiftName = teShiftName->text();
}

// --- 2: days off ------------------------------------------------------------

TfrmEmpShiftWizardDetail2::TfrmEmpShiftWizardDetail2(TfrmWizardTemplate *wizard, TShiftDayData *data)
    : ShiftWizardPage(wizard, data)
    , rgDayOff(new QButtonGroup(this))
    , rbWeekend(new QRadioButton)
    , rbSunday(new QRadioButton)
    , rbCustom(new QRadioButton)
    , lbDayList(new QListWidget)
{
    auto *layout = new QVBoxLayout(Body());
    // The ids are the choices LeavePage switches on: 1 and 2 are fixed patterns, 3 takes the list.
    rgDayOff->addButton(rbWeekend, 1);
    rgDayOff->addButton(rbSunday, 2);
    rgDayOff->addButton(rbCustom, 3);
    for (QRadioButton *button : {rbWeekend, rbSunday, rbCustom})
        layout->addWidget(button);
    layout->addWidget(lbDayList, 1);
    // One checkable item per day; their texts come from Translate.
    for (int i = 0; i < TShiftDayData::kDays; ++i) {
        auto *item = new QListWidgetItem(lbDayList);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
    rbWeekend->setChecked(true);
    lbDayList->setEnabled(false);
    // The day list is usable only while the custom choice (id 3) is selected.
    connect(rgDayOff, &QButtonGroup::idClicked, this, [this](int id) { lbDayList->setEnabled(id == 3); });
}

void TfrmEmpShiftWizardDetail2::Translate()
{
    lblHeading->setText(tr("เลือกวันหยุด : "));
    rbWeekend->setText(tr("วันเสาร์ - อาทิตย์"));
    rbSunday->setText(tr("วันอาทิตย์"));
    rbCustom->setText(tr("เลือกเอง"));
    for (int i = 0; i < TShiftDayData::kDays; ++i)
        lbDayList->item(i)->setText(TShiftDayData::DayName(i));
}

void TfrmEmpShiftWizardDetail2::EnterPage()
{
    // Only the list checks are loaded from the data; the selected radio button is not changed
    // here.
    for (int i = 0; i < TShiftDayData::kDays; ++i)
        lbDayList->item(i)->setCheckState(Data().GetDayOff(i) ? Qt::Checked : Qt::Unchecked);
}

void TfrmEmpShiftWizardDetail2::LeavePage()
{
    // Every day is cleared first so a choice never keeps days off from an earlier visit.
    for (int i = 0; i < TShiftDayData::kDays; ++i)
        Data().SetDayOff(i, false);
    switch (rgDayOff->checkedId()) {
    case 1:
        // Choice 1 sets days 5 and 6 off; choice 2 sets day 6 alone.
        Data().SetDayOff(5, true);
        Data().SetDayOff(6, true);
        break;
    case 2: Data().SetDayOff(6, true); break;
    case 3:
        // With the custom choice the list checks are copied one per day.
        for (int i = 0; i < TShiftDayData::kDays; ++i)
            Data().SetDayOff(i, lbDayList->item(i)->checkState() == Qt::Checked);
        break;
    default: break;
    }
}

// --- 3: day start and allowances ------------------------------------------

TfrmEmpShiftWizardDetail3::TfrmEmpShiftWizardDetail3(TfrmWizardTemplate *wizard, TShiftDayData *data)
    : ShiftWizardPage(wizard, data)
    , lblStartTime(new QLabel)
    , teStartTime(new TimeBox)
    , lblOffset(new QLabel)
    , rgOffset(new QButtonGroup(this))
    , rbToday(new QRadioButton)
    , rbYesterday(new QRadioButton)
    , lblLate(new QLabel)
    , lblEarly(new QLabel)
    , lblIgnoreTime(new QLabel)
    , seLate(spinBox())
    , seEarly(spinBox())
    , seIgnoreTime(spinBox())
{
    auto *layout = new QGridLayout(Body());
    layout->addWidget(lblStartTime, 0, 0);
    layout->addWidget(teStartTime, 0, 1);
    layout->addWidget(lblOffset, 1, 0);
    layout->addWidget(rbToday, 1, 1);
    layout->addWidget(rbYesterday, 2, 1);
    layout->addWidget(lblLate, 3, 0);
    layout->addWidget(seLate, 3, 1);
    layout->addWidget(lblEarly, 4, 0);
    layout->addWidget(seEarly, 4, 1);
    layout->addWidget(lblIgnoreTime, 5, 0);
    layout->addWidget(seIgnoreTime, 5, 1);
    layout->setRowStretch(6, 1);
    layout->setColumnStretch(2, 1);
    // Button ids are the DateOffSet values themselves: 0 or -1.
    rgOffset->addButton(rbToday, 0);
    rgOffset->addButton(rbYesterday, -1);
    rbToday->setChecked(true);
    teStartTime->setTime(QTime(0, 0));
    connect(teStartTime, &TimeBox::timeChanged, this, &ShiftWizardPage::Changed);
}

void TfrmEmpShiftWizardDetail3::Translate()
{
    lblHeading->setText(tr("กำหนดเวลาเริ่มต้นของวัน และ สถานะของเวลาที่เริ่มต้นทำงาน :"));
    lblStartTime->setText(tr("เวลาเริ่มต้นของวัน :"));
    lblOffset->setText(tr("สถานะเวลา"));
    rbToday->setText(tr("วันปัจจุบัน"));
    rbYesterday->setText(tr("วันที่แล้ว"));
    lblLate->setText(tr("สายได้ (นาที):"));
    lblEarly->setText(tr("ออกก่อนได้ (นาที) :"));
    lblIgnoreTime->setText(tr("ต้องลงเวลาห่างกัน (วินาที) :"));
}

bool TfrmEmpShiftWizardDetail3::IsPageValid() const
{
    return teStartTime->time().isValid();
}

void TfrmEmpShiftWizardDetail3::EnterPage()
{
    teStartTime->setTime(toTime(Data().Day().GetStartTime()));
    // A DateOffSet with no matching button leaves the current selection unchanged.
    if (QAbstractButton *offset = rgOffset->button(Data().Day().DateOffSet))
        offset->setChecked(true);
    seLate->setValue(Data().LateTimeAllow);
    seEarly->setValue(Data().EarlyTimeAllow);
    seIgnoreTime->setValue(Data().IgnoreTimeMin);
}

void TfrmEmpShiftWizardDetail3::LeavePage()
{
    // Leaving by Back with no time typed keeps the day start as it was.
    if (const QTime start = teStartTime->time(); start.isValid())
        Data().Day().StartTime().SetRawValue(fromTime(start));
    // An emptied box leaves its value as it was.
    if (!seLate->text().isEmpty())
        Data().LateTimeAllow = seLate->value();
    if (!seEarly->text().isEmpty())
        Data().EarlyTimeAllow = seEarly->value();
    if (!seIgnoreTime->text().isEmpty())
        Data().IgnoreTimeMin = seIgnoreTime->value();
    // Unlike the start time, the offset is always written: -1 for the second button, otherwise 0.
    Data().Day().DateOffSet = rbYesterday->isChecked() ? -1 : 0;
}

// --- 4: number of periods ---------------------------------------------------

TfrmEmpShiftWizardDetail4::TfrmEmpShiftWizardDetail4(TfrmWizardTemplate *wizard, TShiftDayData *data)
    : ShiftWizardPage(wizard, data)
    , rgPeriods(new QButtonGroup(this))
    , rbOne(new QRadioButton)
    , rbTwo(new QRadioButton)
    , rbCustom(new QRadioButton)
    , tfOne(new TVLMTriggerFrame)
    , tfTwo(new TVLMTriggerFrame)
    , tfCustom(new TVLMTriggerFrame)
    , teOneIn(new TimeBox)
    , teOneOut(new TimeBox)
    , cbOneIn(new QCheckBox)
    , cbOneOut(new QCheckBox)
    , teTwoIn1(new TimeBox)
    , teTwoOut1(new TimeBox)
    , teTwoIn2(new TimeBox)
    , teTwoOut2(new TimeBox)
    , cbTwoIn1(new QCheckBox)
    , cbTwoOut1(new QCheckBox)
    , cbTwoIn2(new QCheckBox)
    , cbTwoOut2(new QCheckBox)
    , seCustomPeriod(spinBox(99))
{
    // Labels 0-2 are column headings, 3-5 the three time rows' labels, 6 the custom count's label.
    for (int i = 0; i < 9; ++i)
        m_labels << new QLabel;
    auto *layout = new QGridLayout(Body());
    rgPeriods->addButton(rbOne, 1);
    rgPeriods->addButton(rbTwo, 2);
    rgPeriods->addButton(rbCustom, 3);
    // Column headings over the time boxes and the automatic boxes.
    layout->addWidget(m_labels[0], 0, 1);
    layout->addWidget(m_labels[1], 0, 2);
    // The automatic heading spans the two check box columns 3 and 4.
    layout->addWidget(m_labels[2], 0, 3, 1, 2);
    // Places one row of label, In box, Out box and the two automatic check boxes in columns 0 to
    // 4.
    const auto row = [](QGridLayout *grid, int at, QLabel *label, TimeBox *in, TimeBox *out, QCheckBox *autoIn,
                        QCheckBox *autoOut) {
        grid->addWidget(label, at, 0);
        grid->addWidget(in, at, 1);
        grid->addWidget(out, at, 2);
        grid->addWidget(autoIn, at, 3);
        grid->addWidget(autoOut, at, 4);
    };
    auto *oneGrid = new QGridLayout(tfOne);
    row(oneGrid, 0, m_labels[3], teOneIn, teOneOut, cbOneIn, cbOneOut);
    auto *twoGrid = new QGridLayout(tfTwo);
    row(twoGrid, 0, m_labels[4], teTwoIn1, teTwoOut1, cbTwoIn1, cbTwoOut1);
    row(twoGrid, 1, m_labels[5], teTwoIn2, teTwoOut2, cbTwoIn2, cbTwoOut2);
    auto *customGrid = new QGridLayout(tfCustom);
    customGrid->addWidget(m_labels[6], 0, 0);
    customGrid->addWidget(seCustomPeriod, 0, 1);
    customGrid->setColumnStretch(2, 1);
    layout->addWidget(rbOne, 1, 0);
    layout->addWidget(tfOne, 2, 0, 1, 5);
    layout->addWidget(rbTwo, 3, 0);
    layout->addWidget(tfTwo, 4, 0, 1, 5);
    layout->addWidget(rbCustom, 5, 0);
    layout->addWidget(tfCustom, 6, 0, 1, 5);
    layout->setRowStretch(7, 1);
    // The custom count starts at the lowest allowed value, 3.
    seCustomPeriod->setValue(kMinCustomPeriods);
    rbOne->setChecked(true);
    // Each trigger frame is linked to the radio button of its choice.
    tfOne->SetTriggerControl(rbOne);
    tfTwo->SetTriggerControl(rbTwo);
    tfCustom->SetTriggerControl(rbCustom);
    // Choice and count changes notify Changed because IsPageValid depends on both.
    connect(rgPeriods, &QButtonGroup::idClicked, this, &ShiftWizardPage::Changed);
    connect(seCustomPeriod, &QSpinBox::textChanged, this, &ShiftWizardPage::Changed);
}

void TfrmEmpShiftWizardDetail4::Translate()
{
    lblHeading->setText(tr("กำหนดช่วงเวลาที่ทำงาน :"));
    rbOne->setText(tr("1 ช่วง"));
    rbTwo->setText(tr("2 ช่วง"));
    rbCustom->setText(tr("กำหนดเอง"));
    m_labels[0]->setText(tr("เข้า"));
    m_labels[1]->setText(tr("ออก"));
    m_labels[2]->setText(tr("เวลาอัตโนมัติ"));
    for (int i = 3; i <= 5; ++i)
        m_labels[i]->setText(tr("เวลาเข้า - ออก"));
    m_labels[6]->setText(tr("จำนวนช่วง"));
    for (QCheckBox *box : {cbOneIn, cbTwoIn1, cbTwoIn2})
        box->setText(tr("เข้า"));
    for (QCheckBox *box : {cbOneOut, cbTwoOut1, cbTwoOut2})
        box->setText(tr("ออก"));
}

int TfrmEmpShiftWizardDetail4::Choice() const
{
    return rgPeriods->checkedId();
}

bool TfrmEmpShiftWizardDetail4::IsPageValid() const
{
    // Choices 1 and 2 always pass; the custom choice only needs some count text, whose range
    // CheckCustomPeriod checks on Next.
    return Choice() != 3 || !seCustomPeriod->text().isEmpty();
}

bool TfrmEmpShiftWizardDetail4::CheckCustomPeriod() const
{
    // Only the custom choice needs the 3-6 range; the box itself allows up to 99.
    if (Choice() != 3)
        return true;
    const int count = seCustomPeriod->value();
    if (count >= kMinCustomPeriods && count <= kMaxCustomPeriods)
        return true;
    kronivo::showError(tr("จำนวนช่วงต้องอยู่ระหว่าง 3 - 6 ช่วง"));
    return false;
}

void TfrmEmpShiftWizardDetail4::EnterPage()
{
    TEmpShiftDay &day = Data().Day();
    // The radio choice is rebuilt from PeriodCount: 1 or 2 select those rows, any other count,
    // e.g. 4, selects custom with that count.
    if (Data().PeriodCount == 1) {
        rbOne->setChecked(true);
        // Only the times are loaded; the automatic check boxes keep their current state.
        showTime(teOneIn, day.GetPeriod(0).In());
        showTime(teOneOut, day.GetPeriod(0).Out());
    } else if (Data().PeriodCount == 2) {
        rbTwo->setChecked(true);
        showTime(teTwoIn1, day.GetPeriod(0).In());
        showTime(teTwoOut1, day.GetPeriod(0).Out());
        showTime(teTwoIn2, day.GetPeriod(1).In());
        showTime(teTwoOut2, day.GetPeriod(1).Out());
    } else {
        rbCustom->setChecked(true);
        seCustomPeriod->setValue(Data().PeriodCount);
    }
    // Called so the page's validity is reassessed after loading.
    Changed();
}

void TfrmEmpShiftWizardDetail4::LeavePage()
{
    TEmpShiftDay &day = Data().Day();
    // Copies one row's In and Out times and automatic flags into period index of the day.
    const auto take = [&day](int index, TimeBox *in, TimeBox *out, QCheckBox *autoIn, QCheckBox *autoOut) {
        TShiftPeriod &period = day.GetPeriod(index);
        takeTime(period.In(), in);
        takeTime(period.Out(), out);
        period.In().SetIsAuto(autoIn->isChecked());
        period.Out().SetIsAuto(autoOut->isChecked());
    };
    switch (Choice()) {
    case 1:
        // The period count is set before the times are written.
        Data().SetPeriodCount(1);
        take(0, teOneIn, teOneOut, cbOneIn, cbOneOut);
        break;
    case 2:
        Data().SetPeriodCount(2);
        take(0, teTwoIn1, teTwoOut1, cbTwoIn1, cbTwoOut1);
        take(1, teTwoIn2, teTwoOut2, cbTwoIn2, cbTwoOut2);
        break;
    case 3:
        // The custom choice only records the count; its times are taken on the custom page, and an
        // empty count leaves PeriodCount as it was.
        if (!seCustomPeriod->text().isEmpty())
            Data().SetPeriodCount(seCustomPeriod->value());
        break;
    default: break;
    }
}

// --- 5: custom periods ------------------------------------------------------

TfrmEmpShiftWizardDetail5::TfrmEmpShiftWizardDetail5(TfrmWizardTemplate *wizard, TShiftDayData *data)
    : ShiftWizardPage(wizard, data)
{
    auto *layout = new QGridLayout(Body());
    // One row per possible period; all start disabled until EnterPage enables the first
    // PeriodCount rows.
    for (int i = 0; i < TShiftDayData::kMaxPeriods; ++i) {
        lblPeriod[size_t(i)] = new QLabel;
        teIn[size_t(i)] = new TimeBox;
        teOut[size_t(i)] = new TimeBox;
        cbIn[size_t(i)] = new QCheckBox;
        cbOut[size_t(i)] = new QCheckBox;
        layout->addWidget(lblPeriod[size_t(i)], i, 0);
        layout->addWidget(teIn[size_t(i)], i, 1);
        layout->addWidget(teOut[size_t(i)], i, 2);
        layout->addWidget(cbIn[size_t(i)], i, 3);
        layout->addWidget(cbOut[size_t(i)], i, 4);
        for (QWidget *control :
             std::initializer_list<QWidget *>{teIn[size_t(i)], teOut[size_t(i)], cbIn[size_t(i)], cbOut[size_t(i)]})
            control->setEnabled(false);
    }
    layout->setRowStretch(TShiftDayData::kMaxPeriods, 1);
    layout->setColumnStretch(5, 1);
}

void TfrmEmpShiftWizardDetail5::Translate()
{
    lblHeading->setText(tr("กำหนดเวลาทำงานในแต่ละช่วง :"));
    for (int i = 0; i < TShiftDayData::kMaxPeriods; ++i) {
        lblPeriod[size_t(i)]->setText(tr("เวลาเข้า - ออก ช่วงที่ %1").arg(i + 1));
        cbIn[size_t(i)]->setText(tr("เข้า"));
        cbOut[size_t(i)]->setText(tr("ออก"));
    }
}

void TfrmEmpShiftWizardDetail5::EnterPage()
{
    TEmpShiftDay &day = Data().Day();
    // The loop stops at kMaxPeriods even if PeriodCount is larger.
    for (int i = 0; i < Data().PeriodCount && i < TShiftDayData::kMaxPeriods; ++i) {
        const size_t n = size_t(i);
        for (QWidget *control : std::initializer_list<QWidget *>{teIn[n], teOut[n], cbIn[n], cbOut[n]})
            control->setEnabled(true);
        const TShiftPeriod &period = day.GetPeriod(i);
        showTime(teIn[n], period.In());
        showTime(teOut[n], period.Out());
        cbIn[n]->setChecked(period.In().GetIsAuto());
        cbOut[n]->setChecked(period.Out().GetIsAuto());
    }
}

void TfrmEmpShiftWizardDetail5::LeavePage()
{
    TEmpShiftDay &day = Data().Day();
    for (int i = 0; i < Data().PeriodCount && i < TShiftDayData::kMaxPeriods; ++i) {
        const size_t n = size_t(i);
        TShiftPeriod &period = day.GetPeriod(i);
        // Only enabled controls are written, so rows beyond the count leave their periods as they
        // were.
        if (teIn[n]->isEnabled())
            takeTime(period.In(), teIn[n]);
        if (teOut[n]->isEnabled())
            takeTime(period.Out(), teOut[n]);
        if (cbIn[n]->isEnabled())
            period.In().SetIsAuto(cbIn[n]->isChecked());
        if (cbOut[n]->isEnabled())
            period.Out().SetIsAuto(cbOut[n]->isChecked());
    }
    // The time boxes are disabled again so the next EnterPage enables only the rows for the count
    // current then; the check boxes stay as they are.
    for (int i = 0; i < TShiftDayData::kMaxPeriods; ++i)
        for (TimeBox *box : {teIn[size_t(i)], teOut[size_t(i)]})
            box->setEnabled(false);
}

// --- 6: breaks --------------------------------------------------------------

TfrmEmpShiftWizardDetail6::TfrmEmpShiftWizardDetail6(TfrmWizardTemplate *wizard, TShiftDayData *data)
    : ShiftWizardPage(wizard, data)
{
    auto *layout = new QGridLayout(Body());
    for (int i = 0; i < TShiftDayData::kMaxPeriods; ++i) {
        const size_t n = size_t(i);
        cbBreak[n] = new QCheckBox;
        teBreak[n] = new TimeBox;
        seBreakMin[n] = spinBox();
        lblMinutes[n] = new QLabel;
        layout->addWidget(cbBreak[n], i, 0);
        layout->addWidget(teBreak[n], i, 1);
        layout->addWidget(lblMinutes[n], i, 2);
        layout->addWidget(seBreakMin[n], i, 3);
        for (QWidget *control : std::initializer_list<QWidget *>{cbBreak[n], teBreak[n], seBreakMin[n]})
            control->setEnabled(false);
        // The check box enables or disables its row's break time and minutes; n is captured by
        // value.
        connect(cbBreak[n], &QCheckBox::toggled, this, [this, n](bool on) {
            teBreak[n]->setEnabled(on);
            seBreakMin[n]->setEnabled(on);
        });
    }
    layout->setRowStretch(TShiftDayData::kMaxPeriods, 1);
    layout->setColumnStretch(4, 1);
}

void TfrmEmpShiftWizardDetail6::Translate()
{
    lblHeading->setText(tr("กำหนดเวลาพัก :"));
    for (int i = 0; i < TShiftDayData::kMaxPeriods; ++i) {
        cbBreak[size_t(i)]->setText(tr("เวลาพัก ช่วงที่ %1").arg(i + 1));
        lblMinutes[size_t(i)]->setText(tr("จำนวน (นาที)"));
    }
}

void TfrmEmpShiftWizardDetail6::EnterPage()
{
    TEmpShiftDay &day = Data().Day();
    for (int i = 0; i < TShiftDayData::kMaxPeriods; ++i) {
        const size_t n = size_t(i);
        // All rows are reset and only the first PeriodCount check boxes are enabled, so rows past
        // the count show unchecked and zero.
        cbBreak[n]->setChecked(false);
        cbBreak[n]->setEnabled(i < Data().PeriodCount);
        teBreak[n]->setTime(QTime(0, 0));
        seBreakMin[n]->setValue(0);
    }
    // Setting a check box also runs its toggled lambda, which enables the row's time and minutes.
    for (int i = 0; i < Data().PeriodCount && i < TShiftDayData::kMaxPeriods; ++i) {
        const size_t n = size_t(i);
        cbBreak[n]->setChecked(Data().GetHasBreak(i));
        if (cbBreak[n]->isChecked()) {
            showTime(teBreak[n], day.GetPeriod(i).BreakTime());
            seBreakMin[n]->setValue(day.GetPeriod(i).GetBreakMinCount());
        }
    }
}

void TfrmEmpShiftWizardDetail6::LeavePage()
{
    TEmpShiftDay &day = Data().Day();
    for (int i = 0; i < Data().PeriodCount && i < TShiftDayData::kMaxPeriods; ++i) {
        const size_t n = size_t(i);
        TShiftPeriod &period = day.GetPeriod(i);
        // The break flag is stored per period whether or not the box is checked.
        Data().SetHasBreak(i, cbBreak[n]->isChecked());
        if (cbBreak[n]->isChecked()) {
            takeTime(period.BreakTime(), teBreak[n]);
            period.SetBreakMinCount(seBreakMin[n]->value());
        } else {
            // An unchecked break clears the break time and sets minutes to 0, so no old break
            // survives.
            period.BreakTime().Clear();
            period.SetBreakMinCount(0);
        }
    }
}

// --- 7: overtime ------------------------------------------------------------

TfrmEmpShiftWizardDetail7::TfrmEmpShiftWizardDetail7(TfrmWizardTemplate *wizard, TShiftDayData *data)
    : ShiftWizardPage(wizard, data)
    , rgOT(new QButtonGroup(this))
    , rbNoOT(new QRadioButton)
    , rbOT(new QRadioButton)
    , pnOT(new QWidget)
    , lblStartOT(new QLabel)
    , lblStopOT(new QLabel)
    , lblExampleStart(new QLabel)
    , lblExampleStop(new QLabel)
    , lblCalcMode(new QLabel)
    , seStartOTMin(spinBox())
    , seStopOTMin(spinBox())
    , cbCalByTotal(new QComboBox)
{
    auto *layout = new QVBoxLayout(Body());
    rgOT->addButton(rbNoOT, 1);
    rgOT->addButton(rbOT, 2);
    layout->addWidget(rbNoOT);
    layout->addWidget(rbOT);
    layout->addWidget(pnOT);
    layout->addStretch();
    auto *grid = new QGridLayout(pnOT);
    grid->addWidget(lblStartOT, 0, 0);
    grid->addWidget(seStartOTMin, 0, 1);
    grid->addWidget(lblExampleStart, 1, 0, 1, 3);
    grid->addWidget(lblStopOT, 2, 0);
    grid->addWidget(seStopOTMin, 2, 1);
    grid->addWidget(lblExampleStop, 3, 0, 1, 3);
    grid->addWidget(lblCalcMode, 4, 0);
    grid->addWidget(cbCalByTotal, 4, 1, 1, 2);
    grid->setColumnStretch(2, 1);
    for (QLabel *example : {lblExampleStart, lblExampleStop})
        example->setWordWrap(true);
    // The item data 0 and 1 are the CalcMode values; their texts come from Translate.
    cbCalByTotal->addItem(QString(), 0);
    cbCalByTotal->addItem(QString(), 1);
    // Without OT selected the OT settings panel is hidden.
    rbNoOT->setChecked(true);
    pnOT->setVisible(false);
    // Button id 2 (OT) shows the panel; id 1 hides it.
    connect(rgOT, &QButtonGroup::idClicked, this, [this](int id) { pnOT->setVisible(id == 2); });
    connect(seStartOTMin, &QSpinBox::textChanged, this, &ShiftWizardPage::Changed);
    connect(seStopOTMin, &QSpinBox::textChanged, this, &ShiftWizardPage::Changed);
}

void TfrmEmpShiftWizardDetail7::Translate()
{
    lblHeading->setText(tr("กำหนดเวลาเริ่มต้น และ สิ้นสุด OT :"));
    rbNoOT->setText(tr("ไม่มี OT"));
    rbOT->setText(tr("มี OT"));
    lblStartOT->setText(tr("เวลาเริ่มต้น OT (นาที)"));
    lblStopOT->setText(tr("เวลาสิ้นสุดการคิด OT (นาที)"));
    lblExampleStart->setText(tr("เช่น เวลาเลิกงาน 17.00 น. ต้องการเริ่มคิด OT ที่ 18.00 น.                       "
                                "เวลาเริ่มต้น OT ที่ต้องกรอก คือ 60 (60 นาที)"));
    lblExampleStop->setText(tr("เช่น เวลาเริ่มคิด OT คือ 18.00 น. ต้องการคิด OT จนถึงเวลา 22.00 น.       "
                               "เวลาสิ้นสุดการคิด OT ที่ต้องกรอก คือ 240 (240 นาที) "));
    lblCalcMode->setText(tr("การคิดเวลา OT"));
    cbCalByTotal->setItemText(0, tr("คิดเวลาทำงาน, OT โดยใช้เวลาเข้า-ออกของกะ"));
    cbCalByTotal->setItemText(1, tr("คิดเวลาทำงาน, OT จากเวลารวม"));
}

bool TfrmEmpShiftWizardDetail7::IsPageValid() const
{
    // Both OT minute boxes must show text, even when OT is off and the panel is hidden.
    return !seStartOTMin->text().isEmpty() && !seStopOTMin->text().isEmpty();
}

void TfrmEmpShiftWizardDetail7::EnterPage()
{
    (Data().HasOT ? rbOT : rbNoOT)->setChecked(true);
    pnOT->setVisible(Data().HasOT);
    seStartOTMin->setValue(Data().StartMinOT);
    seStopOTMin->setValue(Data().StopMinOT);
    // findData gives -1 when CalcMode is neither 0 nor 1, leaving no item selected.
    cbCalByTotal->setCurrentIndex(cbCalByTotal->findData(Data().CalcMode));
    Changed();
}

void TfrmEmpShiftWizardDetail7::LeavePage()
{
    Data().StartMinOT = seStartOTMin->value();
    Data().StopMinOT = seStopOTMin->value();
    // With no item selected CalcMode keeps its value; the minutes are written whether or not OT is
    // on.
    if (cbCalByTotal->currentIndex() != -1)
        Data().CalcMode = cbCalByTotal->currentData().toInt();
    Data().HasOT = rbOT->isChecked();
}

// --- 8: summary -------------------------------------------------------------

TfrmEmpShiftWizardDetail8::TfrmEmpShiftWizardDetail8(TfrmWizardTemplate *wizard, TShiftDayData *data)
    : ShiftWizardPage(wizard, data)
    , mmSummary(new QPlainTextEdit)
{
    auto *layout = new QVBoxLayout(Body());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(mmSummary);
    mmSummary->setReadOnly(true);
    mmSummary->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
}

void TfrmEmpShiftWizardDetail8::Translate()
{
    lblHeading->setText(tr("สรุป :"));
}

void TfrmEmpShiftWizardDetail8::EnterPage()
{
    QStringList lines;
    // The summary lines are built from the data as it stands after the earlier pages were left.
    Data().GetSummary(&lines);
    for (const QString &line : lines)
        mmSummary->appendPlainText(line);
}

void TfrmEmpShiftWizardDetail8::LeavePage()
{
    // Clearing on leave keeps the next EnterPage from appending a second copy of the summary.
    mmSummary->clear();
}
