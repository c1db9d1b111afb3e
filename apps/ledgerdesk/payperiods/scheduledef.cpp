/*
 * Edits one day rule of a pay-period type, and one period made of a payment rule and an end rule
 * shown side by side. SetDayDef copies a TVLMDayDef into the spin box and combo boxes, and
 * ApplyToDayDef writes the chosen values back. The role decides which offsets are offered and
 * whether the day-off shift shows. The kind decides between a day of the month and a weekday with
 * its week. The master form only passes each call on to its payment editor and its end editor.
 */
#include "ledgerdesk/payperiods/scheduledef.h"
#include "ledgerdesk/payperiods/dayinweek.h"

#include "timebill/payperiods/daydef.h"
#include "ui/forms/formhelpers.h"

#include <QtWidgets/QComboBox>
#include <QtWidgets/QFrame>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QVBoxLayout>

namespace {
// Builds one labelled line. The fixed 70-pixel label width lines the editors up under each other,
// the editor takes the spare width, and the optional second editor (the week beside the weekday)
// sits at the end.
QWidget *row(QLabel *label, QWidget *editor, QWidget *second = nullptr)
{
    auto *panel = new QWidget;
    auto *layout = new QHBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    label->setMinimumWidth(70);
    layout->addWidget(label);
    layout->addWidget(editor, 1);
    if (second)
        layout->addWidget(second);
    return panel;
}

} // namespace

TfrmScheduleDef::TfrmScheduleDef(QWidget *parent)
    : TVLMBasicForm(parent)
    , lbTitle(new QLabel)
    , seDate(new QSpinBox)
    , cbDay(new QComboBox)
    , seWeek(new QComboBox)
    , cbOffSet(new QComboBox)
    , cbShift(new QComboBox)
{
    // Translate sets the texts of these four labels by index, in the order date, weekday, offset,
    // shift.
    for (int i = 0; i < 4; ++i)
        m_labels << new QLabel;
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    QFont bold = lbTitle->font();
    bold.setBold(true);
    lbTitle->setFont(bold);
    layout->addWidget(lbTitle);
    pnDate = row(m_labels[0], seDate);
    pnDay = row(m_labels[1], cbDay, seWeek);
    pnOffSet = row(m_labels[2], cbOffSet);
    pnShift = row(m_labels[3], cbShift);
    for (QWidget *panel : {pnDate, pnDay, pnOffSet, pnShift})
        layout->addWidget(panel);
    layout->addStretch();
    seDate->setRange(1, 31);
    FillDayInWeekChoices(*cbDay);
    for (int week = 1; week <= 4; ++week)
        seWeek->addItem(QString::number(week), week);
    seWeek->addItem(QString(), kLastWeekOfMonth);
    cbShift->addItem(QString(), 0);
    cbShift->addItem(QString(), 1);
    // SetRuleRole also runs Translate, so every text and the offset choices exist once the form is
    // built.
    SetRuleRole(PaymentDate);
    SetRuleKind(1);
}

void TfrmScheduleDef::Translate()
{
    FillDayInWeekChoices(*cbDay);
    lbTitle->setText(m_role == PaymentDate ? tr("วันจ่าย") : tr("วันตัด"));
    m_labels[0]->setText(tr("วันที่"));
    m_labels[1]->setText(tr("วันในอาทิตย์"));
    m_labels[2]->setText(tr("OffSet"));
    m_labels[3]->setText(tr("เลื่อน"));
    seWeek->setItemText(4, tr("สุดท้าย"));
    cbShift->setItemText(0, tr("เลื่อนเข้า"));
    cbShift->setItemText(1, tr("เลื่อนออก"));
    FillOffsets();
}

void TfrmScheduleDef::FillOffsets()
{
    // The data of the current choice is kept across the clear, so a retranslation leaves the same
    // offset chosen; for example, 1 stays chosen on a payment rule.
    const QVariant chosen = cbOffSet->currentData();
    cbOffSet->clear();
    // A payment rule falls in the current or the next month (0, 1); a period end falls in the
    // previous or the current month (-1, 0).
    if (m_role == PaymentDate) {
        cbOffSet->addItem(tr("เดือนปัจจุบัน"), 0);
        cbOffSet->addItem(tr("เดือนถัดไป"), 1);
    } else {
        cbOffSet->addItem(tr("เดือนที่แล้ว"), -1);
        cbOffSet->addItem(tr("เดือนปัจจุบัน"), 0);
    }
    SelectByData(cbOffSet, chosen);
}

void TfrmScheduleDef::SetRuleRole(int role)
{
    m_role = role;
    // The shift is offered only on payment rules, and ApplyToDayDef writes 0 for it on any other
    // role.
    pnShift->setVisible(role == PaymentDate);
    Translate();
}

void TfrmScheduleDef::SetRuleKind(int kind)
{
    m_kind = kind;
    pnDate->setVisible(kind == TVLMDayDef::defDayOfMonth);
    pnDay->setVisible(kind != TVLMDayDef::defDayOfMonth);
}

void TfrmScheduleDef::SetWeekChoiceVisible(int schType)
{
    seWeek->setVisible(schType != 2);
}

void TfrmScheduleDef::SetDayDef(TVLMDayDef &rule)
{
    // The editor's own kind is written into the rule before it is shown, so the rule's DefType
    // follows whatever SetRuleKind was given, and the SetRuleKind call at the end leaves the
    // panels as they are.
    rule.DefType = quint8(m_kind == TVLMDayDef::defDayOfMonth ? TVLMDayDef::defDayOfMonth : TVLMDayDef::defNthWeekday);
    // Both panels are filled whatever the kind. The clamp keeps a weekday code or a 0 inside the
    // spin box range of 1 to 31.
    seDate->setValue(std::clamp(rule.Day, 1, 31));
    SelectByData(cbDay, rule.Day);
    // Any week above 4 selects the last-week item, so a stored 5 shows as that item; weeks 1 to 4
    // select themselves.
    SelectByData(seWeek, rule.Weeks > 4 ? kLastWeekOfMonth : rule.Weeks);
    SelectByData(cbOffSet, int(rule.OffSet));
    SelectByData(cbShift, int(rule.ShiftIfDayOff));
    SetRuleKind(rule.DefType);
}

void TfrmScheduleDef::ApplyToDayDef(TVLMDayDef &rule) const
{
    const bool dateRule = m_kind == TVLMDayDef::defDayOfMonth;
    rule.DefType = quint8(dateRule ? TVLMDayDef::defDayOfMonth : TVLMDayDef::defNthWeekday);
    // A date rule keeps week 0. A weekday rule falls back to day 1 and week 0 when nothing is
    // chosen, and the offset falls back to 0.
    if (dateRule)
        rule.Day = seDate->value();
    else
        rule.Day = cbDay->currentIndex() < 0 ? 1 : cbDay->currentData().toInt();
    rule.Weeks = dateRule ? 0 : (seWeek->currentIndex() < 0 ? 0 : seWeek->currentData().toInt());
    rule.OffSet = qint8(cbOffSet->currentIndex() < 0 ? 0 : cbOffSet->currentData().toInt());
    rule.ShiftIfDayOff = quint8(m_role == PaymentDate && cbShift->currentIndex() >= 0 ? cbShift->currentData().toInt() : 0);
}

void TfrmScheduleDef::SetEditable(bool on)
{
    for (QWidget *editor : std::initializer_list<QWidget *>{seDate, cbDay, seWeek, cbOffSet, cbShift})
        editor->setEnabled(on);
}

TfrmScheduleTypeDefMaster::TfrmScheduleTypeDefMaster(QWidget *parent)
    : TVLMBasicForm(parent)
    , lblPeriod(new QLabel)
    , frmPayment(kronivo::makeForm<TfrmScheduleDef>())
    , frmEnd(kronivo::makeForm<TfrmScheduleDef>())
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    QFont bold = lblPeriod->font();
    bold.setBold(true);
    lblPeriod->setFont(bold);
    layout->addWidget(lblPeriod);
    auto *rules = new QHBoxLayout;
    // Each rule form becomes a plain child widget (Qt::Widget) inside its own styled frame.
    for (TfrmScheduleDef *rule : {frmPayment, frmEnd}) {
        rule->setParent(this, Qt::Widget);
        auto *frame = new QFrame;
        frame->setFrameShape(QFrame::StyledPanel);
        auto *frameLayout = new QVBoxLayout(frame);
        frameLayout->setContentsMargins(0, 0, 0, 0);
        frameLayout->addWidget(rule);
        rules->addWidget(frame, 1); // each half the width
    }
    layout->addLayout(rules);
    frmPayment->SetRuleRole(TfrmScheduleDef::PaymentDate);
    frmEnd->SetRuleRole(TfrmScheduleDef::PeriodEnd);
}

void TfrmScheduleTypeDefMaster::Translate()
{
    lblPeriod->setText(tr("งวดที่ ") + m_periodText);
}

void TfrmScheduleTypeDefMaster::SetPeriodTitle(const QString &text)
{
    m_periodText = text;
    Translate();
}

void TfrmScheduleTypeDefMaster::SetDayDefItem(TVLMSchDayDefItem *item)
{
    if (!item)
        return;
    frmPayment->SetDayDef(item->GetPayDayDef());
    frmEnd->SetDayDef(item->GetEndDayDef());
}

void TfrmScheduleTypeDefMaster::ApplyToItem(TVLMSchDayDefItem &item) const
{
    // frmEnd has the end role, so the end rule it writes always gets shift 0.
    frmPayment->ApplyToDayDef(item.GetPayDayDef());
    frmEnd->ApplyToDayDef(item.GetEndDayDef());
}

void TfrmScheduleTypeDefMaster::SetWeekChoiceVisible(int schType)
{
    frmPayment->SetWeekChoiceVisible(schType);
    frmEnd->SetWeekChoiceVisible(schType);
}

void TfrmScheduleTypeDefMaster::SetRuleKind(int kind)
{
    frmPayment->SetRuleKind(kind);
    frmEnd->SetRuleKind(kind);
}

void TfrmScheduleTypeDefMaster::SetEditable(bool on)
{
    frmPayment->SetEditable(on);
    frmEnd->SetEditable(on);
}
