/*
 * Drives the condition dialog of the period time card: eighteen check boxes, one per tag, plus
 * three mode radios that preset them and two groups whose all/some/none radios preset tags 1-4 and
 * 5-8. The kConditions table, indexed by tag, gives each check its caption, day status, summary
 * line class and report texts. Use records the checked tags in AcceptedTags, and Cancel puts the
 * checks back from that list. From the checks, GetStatusCodes builds the status code list,
 * BuildCondition the OR-joined WHERE tree and BuildSummaryItems the summary lines.
 */
#include "report/timecard/timebillcondition.h"

#include "dataset/filtering/whereitems.h"
#include "report/timecard/sumtimebillvalid.h"
#include "timebill/engine/summarylist.h"
#include "timebill/engine/sumtimebillitems.h"
#include "timeobject/attendance/daystatus.h"

#include <QtCore/QCoreApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QVBoxLayout>

namespace {

// One row of kConditions per tag. caption labels the check box through Translate, and status
// supplies the code GetStatusCodes emits for the tags in kStatusOrder. lineClass is the summary
// line class BuildSummaryItems creates, and the two descriptions feed ConditionText,
// ConditionTextEN and the line's Description.
struct ConditionDef {
    const char *caption;
    kronivo::DayStatus status; // Unclassified: the condition is no day status
    const ClassInfo &(*lineClass)();
    const char *description; // of its summary line
    const char *english;     // the description on the English time card
};

using TagStatus = kronivo::DayStatus;

// By tag (index 0 unused).
const ConditionDef kConditions[TfrmTimebillCondition::kTags + 1] = {
    {"", TagStatus::Unclassified, nullptr, "", ""},
    {QT_TRANSLATE_NOOP("TfrmTimebillCondition", "ลางานเต็มวัน"), TagStatus::Leave, &TVLMSumLeaveFilter::staticClass,
     QT_TRANSLATE_NOOP("TfrmTimebillCondition", "ลางาน"), "Leave"},
    {QT_TRANSLATE_NOOP("TfrmTimebillCondition", "ลางานครึ่งวันเช้า"), TagStatus::MorningLeave, &TVLMSumLeaveFilter::staticClass,
     QT_TRANSLATE_NOOP("TfrmTimebillCondition", "ลาช่วงเช้า"), "Morning leave"},
    {QT_TRANSLATE_NOOP("TfrmTimebillCondition", "ลางานครึ่งวันบ่าย"), TagStatus::AfternoonLeave, &TVLMSumLeaveFilter::staticClass,
     QT_TRANSLATE_NOOP("TfrmTimebillCondition", "ลาช่วงบ่าย"), "Afternoon leave"},
    {QT_TRANSLATE_NOOP("TfrmTimebillCondition", "ลางานไม่เต็มวัน"), TagStatus::PeriodLeave, &TVLMSumLeaveFilter::staticClass,
     QT_TRANSLATE_NOOP("TfrmTimebillCondition", "ลาเป็นช่วง"), "Leave by hours"},
    {QT_TRANSLATE_NOOP("TfrmTimebillCondition", "ปฏิบัติงานเต็มวัน"), TagStatus::FieldWork, &TVLMSumOperationFilter::staticClass,
     QT_TRANSLATE_NOOP("TfrmTimebillCondition", "ปฎิบัติหน้าที่ภายนอกเต็มวัน"), "Field work, full day"},
    {QT_TRANSLATE_NOOP("TfrmTimebillCondition", "ปฏิบัติงานเช้า"), TagStatus::MorningFieldWork, &TVLMSumOperationFilter::staticClass,
     QT_TRANSLATE_NOOP("TfrmTimebillCondition", "ปฏิบัติหน้าที่ภายนอกช่วงเช้า"), "Field work, morning"},
    {QT_TRANSLATE_NOOP("TfrmTimebillCondition", "ปฏิบัติงานบ่าย"), TagStatus::AfternoonFieldWork,
     &TVLMSumOperationFilter::staticClass, QT_TRANSLATE_NOOP("TfrmTimebillCondition", "ปฏิบัติหน้าที่ช่วงบ่าย"), "Field work, afternoon"},
    {QT_TRANSLATE_NOOP("TfrmTimebillCondition", "ปฏิบัติงานเป็นช่วง"), TagStatus::PeriodFieldWork,
     &TVLMSumOperationFilter::staticClass, QT_TRANSLATE_NOOP("TfrmTimebillCondition", "ปฏิบัติหน้าที่ภายนอกเป็นช่วง"),
     "Field work by hours"},
    {QT_TRANSLATE_NOOP("TfrmTimebillCondition", "ขาดงาน"), TagStatus::Absence, &TVLMSumAbsent::staticClass,
     QT_TRANSLATE_NOOP("TfrmTimebillCondition", "ขาดงาน"), "Absence"},
    {QT_TRANSLATE_NOOP("TfrmTimebillCondition", "ลงเวลาไม่ครบ"), TagStatus::Unclassified, &TVLMSumTimeBillValid::staticClass,
     QT_TRANSLATE_NOOP("TfrmTimebillCondition", "ลงเวลาไม่ครบ"), "Incomplete punches"},
    {QT_TRANSLATE_NOOP("TfrmTimebillCondition", "มาสาย"), TagStatus::Unclassified, &TVLMSumLate::staticClass,
     QT_TRANSLATE_NOOP("TfrmTimebillCondition", "มาสาย"), "Late-In"},
    {QT_TRANSLATE_NOOP("TfrmTimebillCondition", "มาสายในช่วง"), TagStatus::Unclassified, &TVLMSumLateInLimit::staticClass,
     QT_TRANSLATE_NOOP("TfrmTimebillCondition", "มาสายในช่วง"), "Late-In (allowance)"},
    {QT_TRANSLATE_NOOP("TfrmTimebillCondition", "ล่วงเวลาที่อนุมัติ"), TagStatus::OvertimeDay, &TVLMSumOT::staticClass,
     QT_TRANSLATE_NOOP("TfrmTimebillCondition", "ล่วงเวลา"), "Overtime"},
    {QT_TRANSLATE_NOOP("TfrmTimebillCondition", "ล่วงเวลาทั้งหมด"), TagStatus::Unclassified, &TVLMSumAllOT::staticClass, "", ""},
    {QT_TRANSLATE_NOOP("TfrmTimebillCondition", "ออกก่อน"), TagStatus::Unclassified, &TVLMSumEarly::staticClass,
     QT_TRANSLATE_NOOP("TfrmTimebillCondition", "ออกก่อน"), "Early-Out"},
    {QT_TRANSLATE_NOOP("TfrmTimebillCondition", "ออกก่อนในช่วง"), TagStatus::Unclassified, &TVLMSumEarlyInLimit::staticClass,
     QT_TRANSLATE_NOOP("TfrmTimebillCondition", "ออกก่อนในช่วง"), "Early-Out (allowance)"},
    {QT_TRANSLATE_NOOP("TfrmTimebillCondition", "มาทำงานปกติ"), TagStatus::Working, &TVLMSumWorkReg::staticClass,
     QT_TRANSLATE_NOOP("TfrmTimebillCondition", "มาทำงานปกติ"), "Regular work"},
    {QT_TRANSLATE_NOOP("TfrmTimebillCondition", "มาทำงานทั้งหมด"), TagStatus::Working, &TVLMSumWorkTotal::staticClass,
     QT_TRANSLATE_NOOP("TfrmTimebillCondition", "มาทำงานทั้งหมด"), "All work"},
};

// Translates in the same context the table's QT_TRANSLATE_NOOP marks use, so the captions the
// translation tools collect are the ones looked up here.
QString conditionText(const char *text)
{
    return QCoreApplication::translate("TfrmTimebillCondition", text);
}

// The order in which tags are listed and in which status codes are read.
constexpr int kTagOrder[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 14, 13, 11, 12, 15, 16, 17, 18};
// Tags whose day status code goes into SpecWorkFlag. Tags 17 and 18 both carry Working, so
// checking both yields that code twice.
constexpr int kStatusOrder[] = {9, 1, 4, 2, 3, 5, 8, 6, 7, 13, 17, 18};
// These tags are matched by fields other than the day status, so they add a description but no
// code and follow the status tags in ConditionText. Tag 14 is in neither list and never reaches
// ConditionText.
constexpr int kFlagOrder[] = {11, 15, 12, 16, 10};
// What "only work" and "all but work" switch.
constexpr int kWorkTags[] = {17, 18};
// Tag 14 is left out, so the mode buttons never change the hidden all-overtime check.
constexpr int kOtherTags[] = {9, 10, 11, 12, 13, 15, 16};

// The flags of one side containing the letter, anywhere in the flags: a
// day late on its second In carries "L" among other letters too.
void addFlagItems(TWHEREItem &group, const QString &side, const QString &letter)
{
    // Each call adds six items to the group's OR list. Called twice on one group, as
    // BuildCondition does for In and Out, all twelve are OR-ed: In1Flag..In6Flag containing the
    // late letter or Out1Flag..Out6Flag containing the early letter.
    group.Items().SetLogicType(lgtOr);
    for (int slot = 1; slot <= 6; ++slot) {
        const QString field = side + QString::number(slot) + QStringLiteral("Flag");
        group.Items().AddItem(field, letter, ctContains);
    }
    // Enabling only here means a subgroup whose tags are all unchecked stays disabled as
    // BuildCondition created it.
    group.SetEnabled(true);
}

} // namespace

TfrmTimebillCondition::TfrmTimebillCondition(QWidget *parent)
    : TVLMBasicForm(parent)
    , m_main(new QGroupBox(this))
    , m_others(new QGroupBox(this))
    , rdoNormal(new QRadioButton(m_main))
    , rdoAllCondition(new QRadioButton(m_main))
    , rdoCustomCondition(new QRadioButton(m_main))
    , rdoLeaveAll(new QRadioButton)
    , rdoLeaveCondition(new QRadioButton)
    , chkNotLeave(new QRadioButton)
    , rdoOPAll(new QRadioButton)
    , rdoOPCondition(new QRadioButton)
    , chkNotOP(new QRadioButton)
    , m_use(new QPushButton(this))
    , m_cancel(new QPushButton(this))
{
    setModal(true);
    // Slot 0 stays null; every access goes through a tag of 1..kTags.
    for (int tag = 1; tag <= kTags; ++tag)
        m_checks[size_t(tag)] = new QCheckBox(this);
    // Tag 14 (all overtime) is still laid out and counted by Use, so a restored tag 14 alone
    // counts as a checked condition.
    m_checks[14]->setVisible(false);

    // The leave group owns tags 1-4 and the field-work group tags 5-8. The radios, created without
    // a parent, are reparented by the group's grid layout.
    m_leave = {new QGroupBox(m_main), rdoLeaveAll, rdoLeaveCondition, chkNotLeave, 1};
    m_operation = {new QGroupBox(m_main), rdoOPAll, rdoOPCondition, chkNotOP, 5};
    // The lambdas keep pointers to m_leave and m_operation, which are members living as long as
    // the dialog.
    for (const Group *group : {&m_leave, &m_operation}) {
        auto *layout = new QGridLayout(group->box);
        layout->addWidget(group->all, 0, 0);
        layout->addWidget(group->some, 0, 1);
        layout->addWidget(group->none, 0, 2);
        for (int i = 0; i < 4; ++i)
            layout->addWidget(m_checks[size_t(group->firstTag + i)], 1 + i / 2, i % 2);
        for (QRadioButton *mode : {group->all, group->some, group->none})
            connect(mode, &QRadioButton::toggled, this, [this, group](bool on) {
                // toggled fires for the radio going off as well as the one coming on. Only the
                // latter runs, so the group is set once per change.
                if (on)
                    GroupModeChanged(*group);
            });
    }
    auto *others = new QGridLayout(m_others);
    // Two columns in this order, with the hidden tag 14 last so it leaves no gap among the visible
    // checks.
    const int otherTags[] = {9, 10, 11, 12, 13, 15, 16, 17, 18, 14};
    for (int i = 0; i < int(std::size(otherTags)); ++i)
        others->addWidget(m_checks[size_t(otherTags[i])], i / 2, i % 2);

    auto *modes = new QHBoxLayout;
    modes->addWidget(rdoNormal);
    modes->addWidget(rdoAllCondition);
    modes->addWidget(rdoCustomCondition);
    auto *main = new QVBoxLayout(m_main);
    main->addLayout(modes);
    main->addWidget(m_leave.box);
    main->addWidget(m_operation.box);
    main->addWidget(m_others);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_use);
    buttons->addWidget(m_cancel);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->addWidget(m_main);
    layout->addLayout(buttons);

    // These run after the toggled connections above, so choosing none unchecks and disables the
    // eight group checks at start.
    chkNotLeave->setChecked(true);
    chkNotOP->setChecked(true);
    rdoCustomCondition->setChecked(true);
    // Unlike toggled, clicked is not emitted by setChecked, so the presets run on a user click but
    // not when the radios are set in code.
    connect(rdoNormal, &QRadioButton::clicked, this, &TfrmTimebillCondition::NormalClicked);
    connect(rdoAllCondition, &QRadioButton::clicked, this, &TfrmTimebillCondition::AllConditionClicked);
    connect(rdoCustomCondition, &QRadioButton::toggled, this, &TfrmTimebillCondition::CustomChanged);
    connect(m_use, &QPushButton::clicked, this, &TfrmTimebillCondition::Use);
    connect(m_cancel, &QPushButton::clicked, this, &TfrmTimebillCondition::Cancel);
    // rdoCustomCondition was checked before its toggled connection existed, so the boxes' enabled
    // state is synced here by hand.
    CustomChanged();
}

void TfrmTimebillCondition::Translate()
{
    setWindowTitle(tr("เงื่อนไขการแสดงรายงาน"));
    m_main->setTitle(tr("เงื่อนไขการค้นหาข้อมูล และแสดงผลรายงายสรุป"));
    rdoNormal->setText(tr("เงื่อนไขเฉพาะมาทำงาน"));
    rdoAllCondition->setText(tr("เงื่อนไขทั้งหมด ยกเว้นมาทำงาน"));
    rdoCustomCondition->setText(tr("กำหนดเงื่อนไขเอง"));
    m_leave.box->setTitle(tr("เลือกเงื่อนไขแสดงประเภทข้อมูลการลา"));
    rdoLeaveAll->setText(tr("ลาทั้งหมด"));
    rdoLeaveCondition->setText(tr("ลาเฉพาะเงื่อนไข"));
    chkNotLeave->setText(tr("ไม่แสดงการลา"));
    m_operation.box->setTitle(tr("เลือกเงื่อนไขแสดงประเภทข้อมูลการปฏิบัติงาน"));
    rdoOPAll->setText(tr("ปฏิบัติงานทั้งหมด"));
    rdoOPCondition->setText(tr("ปฏิบัติงานเฉพาะส่วน"));
    chkNotOP->setText(tr("ไม่แสดงการปฏิบัติงาน"));
    m_others->setTitle(tr("เลือกเงื่อนไขแสดงชนิดข้อมูลอื่นๆ"));
    for (int tag = 1; tag <= kTags; ++tag)
        m_checks[size_t(tag)]->setText(conditionText(kConditions[tag].caption));
    m_use->setText(tr("เลือก"));
    m_cancel->setText(tr("ยกเลิก"));
}

void TfrmTimebillCondition::CustomChanged()
{
    const bool custom = rdoCustomCondition->isChecked();
    // Outside custom mode the checks keep what the presets put there and cannot be edited.
    m_others->setEnabled(custom);
    m_leave.box->setEnabled(custom);
    m_operation.box->setEnabled(custom);
}

void TfrmTimebillCondition::GroupModeChanged(const Group &group)
{
    // All: every check of the group; some: the user's; none: no check.
    const bool all = group.all->isChecked(), none = group.none->isChecked();
    for (int i = 0; i < 4; ++i) {
        QCheckBox *check = m_checks[size_t(group.firstTag + i)];
        // Only in some mode can the user change the checks. All and none force them, while some
        // keeps the current state, e.g. switching from all to some leaves all four checked.
        check->setEnabled(group.some->isChecked());
        if (all || none)
            check->setChecked(all);
    }
}

void TfrmTimebillCondition::NormalClicked()
{
    // Presets the only-work view. Both groups go to none, which clears tags 1-8 through
    // GroupModeChanged; tags 17 and 18 are checked and the other tags are cleared.
    const bool on = rdoNormal->isChecked();
    chkNotOP->setChecked(on);
    chkNotLeave->setChecked(on);
    for (int tag : kWorkTags)
        m_checks[size_t(tag)]->setChecked(true);
    for (int tag : kOtherTags)
        m_checks[size_t(tag)]->setChecked(false);
}

void TfrmTimebillCondition::AllConditionClicked()
{
    const bool on = rdoAllCondition->isChecked();
    // Presets the all-but-work view. Both groups go to all, which checks tags 1-8 through
    // GroupModeChanged; tags 17 and 18 are cleared and the other tags are checked.
    rdoLeaveAll->setChecked(on);
    rdoOPAll->setChecked(on);
    for (int tag : kWorkTags)
        m_checks[size_t(tag)]->setChecked(false);
    for (int tag : kOtherTags)
        m_checks[size_t(tag)]->setChecked(true);
}

QString TfrmTimebillCondition::GetCheckedTags() const
{
    QString tags;
    // Walks kTagOrder rather than numeric order, so checks 1, 11 and 13 give "1,13,11,". With
    // nothing checked the result is an empty string.
    for (int tag : kTagOrder)
        if (m_checks[size_t(tag)]->isChecked())
            tags += QString::number(tag) + u',';
    return tags;
}

QString TfrmTimebillCondition::GetStatusCodes()
{
    // codes holds only the status tags' codes, while captions and english also collect the flag
    // tags', so the lists can differ in length.
    QStringList codes, captions, english;
    // The report's texts: Thai as written, whatever language the dialog speaks.
    const auto describe = [&](int tag) {
        captions << QString::fromUtf8(kConditions[tag].description);
        english << QString::fromLatin1(kConditions[tag].english);
    };
    for (int tag : kStatusOrder) {
        if (!m_checks[size_t(tag)]->isChecked())
            continue;
        // Example: with tags 9 and 1 checked, the codes are Absence then Leave, in kStatusOrder
        // order rather than tag order.
        codes << QString::number(kronivo::codeOf(kConditions[tag].status));
        describe(tag);
    }
    for (int tag : kFlagOrder)
        if (m_checks[size_t(tag)]->isChecked())
            describe(tag);
    // These are set as side effects, so any call, including the one inside BuildCondition,
    // refreshes the report texts.
    ConditionText = captions.join(u',');
    ConditionTextEN = english.join(u',');
    return codes.join(u',');
}

bool TfrmTimebillCondition::BuildCondition(TWHEREItem *target)
{
    // A null target gives false at once, before GetStatusCodes runs.
    if (!target)
        return false;
    const auto checked = [this](int tag) { return m_checks[size_t(tag)]->isChecked(); };
    // The tree is built in full each time and copied into the target only at the end, so a false
    // result leaves the target as it was.
    TWHEREItem all;
    all.SetItemName(QStringLiteral("AllItem"));
    TWHEREItems &parts = all.Items();
    // The parts are OR-ed: a day shows if it matches any enabled part.
    parts.SetLogicType(lgtOr);
    // Added disabled; only the parts whose tags are checked below are turned on.
    parts.AddItem(QStringLiteral("TotalOT"), QStringLiteral("0")).SetEnabled(false);
    parts.AddItem(QStringLiteral("IsValid"), QVariant()).SetEnabled(false);
    // The one part added enabled; it lists the codes of the checked status tags.
    parts.AddItem(QStringLiteral("SpecWorkFlag"), GetStatusCodes(), ctIn);
    TWHEREItem &ot = parts.Add();
    ot.SetItemName(QStringLiteral("OT"));
    ot.Items().SetLogicType(lgtOr);
    // NotOT and nullOT are two items on the same IsOTAccept field, matching a value of 0 or null.
    // This OT part is enabled only by tag 14.
    ot.Items().AddItem(QStringLiteral("NotOT"), 0).SetFieldName(QStringLiteral("IsOTAccept"));
    ot.Items().AddItem(QStringLiteral("nullOT"), QVariant(), ctIsNull).SetFieldName(QStringLiteral("IsOTAccept"));
    ot.SetEnabled(false);
    parts.AddItem(QStringLiteral("IsOTAccept"), 1).SetEnabled(false);
    // InOutFlag ORs two subgroups: InOutLE for late-in or early-out flags, and InOutFV for the
    // allowance flags.
    TWHEREItem &inOut = parts.Add();
    inOut.SetItemName(QStringLiteral("InOutFlag"));
    inOut.Items().SetLogicType(lgtOr);
    TWHEREItem &lateEarly = inOut.Items().Add();
    lateEarly.SetItemName(QStringLiteral("InOutLE"));
    lateEarly.SetEnabled(false);
    TWHEREItem &inLimit = inOut.Items().Add();
    inLimit.SetItemName(QStringLiteral("InOutFV"));
    inLimit.SetEnabled(false);
    inOut.SetEnabled(false);

    // Tags 11 and 15 fill InOutLE, and tags 12 and 16 fill InOutFV.
    if (checked(11))
        addFlagItems(lateEarly, QStringLiteral("In"), kronivo::flags::kLate);
    if (checked(15))
        addFlagItems(lateEarly, QStringLiteral("Out"), kronivo::flags::kEarly);
    if (checked(12))
        addFlagItems(inLimit, QStringLiteral("In"), kronivo::flags::kLateAllowed);
    if (checked(16))
        addFlagItems(inLimit, QStringLiteral("Out"), kronivo::flags::kEarlyAllowed);
    // The whole InOutFlag part is on when any of its four tags is checked.
    inOut.SetEnabled(checked(11) || checked(12) || checked(15) || checked(16));
    // Tag 10 (incomplete punches) sets the IsValid value to 0, and tag 13 sets the IsOTAccept
    // value to 1.
    if (checked(10))
        parts.ItemByName(QStringLiteral("IsValid")).SetActiveValue(0);
    if (checked(13))
        parts.ItemByName(QStringLiteral("IsOTAccept")).SetActiveValue(1);
    if (checked(14))
        ot.SetEnabled(true);

    // UseCondition and AnyChecked come from Use, Cancel or SetUseCondition. Without both, the
    // built tree is dropped, though ConditionText was already refreshed above.
    if (!(UseCondition && AnyChecked))
        return false;
    target->Assign(all);
    target->SetEnabled(true);
    return true;
}

void TfrmTimebillCondition::BuildSummaryItems(TVLMSummaryBaseList *list, bool english) const
{
    if (!list)
        return;
    // Cleared first, so the list ends up holding exactly the checked conditions.
    list->Clear();
    const QStringList tags = GetCheckedTags().split(u',', Qt::SkipEmptyParts);
    // Walks the checked tags backwards: "1,13,11," adds the lines for 11, 13 and 1 in that order.
    for (auto it = tags.crbegin(); it != tags.crend(); ++it) {
        const int tag = it->toInt();
        const ConditionDef &def = kConditions[tag];
        // AddNew creates the table's class for the tag, and the static cast takes that class as a
        // TVLMSumTimeBillItem.
        auto *line = static_cast<TVLMSumTimeBillItem *>(list->AddNew(&def.lineClass()));
        // Tags 1-8 filter by their leave or field-work status. From tag 9 on, the filter takes the
        // Unclassified code whatever the table says, so tag 13 does not filter on OvertimeDay.
        line->Filter().SetCodes({quint8(kronivo::codeOf(tag >= 9 ? TagStatus::Unclassified : def.status))});
        // The incomplete-punch line (tag 10) is switched from its default mode 2 to mode 1.
        if (auto *valid = dynamic_cast<TVLMSumTimeBillValid *>(line))
            valid->Mode = 1;
        line->Description = english ? QString::fromLatin1(def.english) : QString::fromUtf8(def.description);
    }
}

void TfrmTimebillCondition::RestoreGroup(const Group &group)
{
    // Counts the group's checked tags to pick its radio: 4 gives all, 1-3 gives some, 0 gives
    // none.
    int checked = 0;
    for (int i = 0; i < 4; ++i)
        checked += m_checks[size_t(group.firstTag + i)]->isChecked() ? 1 : 0;
    // Signals are blocked so GroupModeChanged does not run, because choosing all or none would
    // rewrite the checks just restored.
    QSignalBlocker all(group.all), some(group.some), none(group.none);
    (checked == 4 ? group.all : checked > 0 ? group.some : group.none)->setChecked(true);
    // With the signals blocked, the enabled state is set here instead: the checks are editable
    // only in some mode.
    for (int i = 0; i < 4; ++i)
        m_checks[size_t(group.firstTag + i)]->setEnabled(group.some->isChecked());
}

bool TfrmTimebillCondition::RestoreChecks()
{
    // Whole list items are compared, so "1" matches tag 1 but not 11. An empty AcceptedTags
    // unchecks everything, and the three mode radios are left as they are.
    const QStringList accepted = AcceptedTags.split(u',', Qt::SkipEmptyParts);
    for (int tag = 1; tag <= kTags; ++tag)
        m_checks[size_t(tag)]->setChecked(accepted.contains(QString::number(tag)));
    RestoreGroup(m_leave);
    RestoreGroup(m_operation);
    // AnyChecked follows the saved list, not the checks, so a list naming only tags outside 1..18
    // still counts as non-empty.
    AnyChecked = !accepted.isEmpty();
    return AnyChecked;
}

void TfrmTimebillCondition::Use()
{
    // Counts every tag, including the hidden tag 14.
    AnyChecked = false;
    for (int tag = 1; tag <= kTags; ++tag)
        AnyChecked = AnyChecked || m_checks[size_t(tag)]->isChecked();
    // Saved even when nothing is checked, so a later Cancel restores the empty state.
    AcceptedTags = GetCheckedTags();
    UseCondition = AnyChecked;
    // With no check the dialog closes as rejected and UseCondition is false, so BuildCondition
    // then returns false.
    if (AnyChecked)
        accept();
    else
        reject();
}

void TfrmTimebillCondition::Cancel()
{
    // Reverts the checks to AcceptedTags and turns the condition on only if that list held tags.
    UseCondition = RestoreChecks();
    reject();
}
