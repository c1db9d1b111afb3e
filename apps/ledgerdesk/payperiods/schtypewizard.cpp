/*
 * Builds the pay-period type wizard's pages around one shared TVLMScheduleTypeWizard item. Each
 * page fills its editors from the item in EnterPage and writes them back in LeavePage, so a later
 * page sees what earlier pages chose. The first page's type and kind decide how the two day-rule
 * pages set up their TfrmDaySpecify editors, and the summary page describes the item as the other
 * pages left it. Editor changes call Changed so the wizard asks IsPageValid again. Finish stores
 * the item with SaveScheduleType and closes only when that succeeds.
 */
#include "ledgerdesk/payperiods/schtypewizard.h"
#include "ledgerdesk/payperiods/dayinweek.h"
#include "ledgerdesk/payperiods/scheduledescriber.h"
#include "ledgerdesk/payperiods/scheduletypedata.h"

#include "ui/prompts/promptservice.h"

#include "timebill/stores/payschedulestore.h"
#include "ui/forms/formhelpers.h"

#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QVBoxLayout>

namespace {
// Lays a caption and its editors in one row without margins. The trailing stretch keeps the
// editors at their natural width on the left, and the 50-pixel minimum gives every caption a
// common width.
QWidget *panel(QLabel *label, const QList<QWidget *> &editors)
{
    auto *widget = new QWidget;
    auto *layout = new QHBoxLayout(widget);
    layout->setContentsMargins(0, 0, 0, 0);
    label->setMinimumWidth(50);
    layout->addWidget(label);
    for (QWidget *editor : editors)
        layout->addWidget(editor);
    layout->addStretch();
    return widget;
}
} // namespace

// --- one rule -----------------------------------------------------------------

TfrmDaySpecify::TfrmDaySpecify(QWidget *parent)
    : TVLMBasicForm(parent)
    , cbDay(new QComboBox)
    , cbWeek(new QComboBox)
    , cbDate(new QComboBox)
    , rbPrevMonth(new QRadioButton)
    , rbCurrMonth(new QRadioButton)
    , rbNextMonth(new QRadioButton)
    , rbShiftBefore(new QRadioButton)
    , rbShiftAfter(new QRadioButton)
{
    for (int i = 0; i < 4; ++i)
        m_labels << new QLabel;
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    pnDay = panel(m_labels[0], {cbDay, cbWeek});
    pnDate = panel(m_labels[1], {cbDate});
    auto *month = panel(m_labels[2], {rbPrevMonth, rbCurrMonth, rbNextMonth});
    pnShift = panel(m_labels[3], {rbShiftBefore, rbShiftAfter});
    for (QWidget *part : {pnDay, pnDate, month, pnShift})
        layout->addWidget(part);
    // The month buttons and the move buttons are each exclusive only within their own group.
    auto *months = new QButtonGroup(this);
    for (QRadioButton *button : {rbPrevMonth, rbCurrMonth, rbNextMonth})
        months->addButton(button);
    auto *moves = new QButtonGroup(this);
    moves->addButton(rbShiftBefore);
    moves->addButton(rbShiftAfter);
    FillDayInWeekChoices(*cbDay);
    // Weeks 1 to 4 come first, then the last-week choice with an empty caption. Translate names
    // that choice at index 4, so adding a week here would shift that index.
    for (int week = 1; week <= 4; ++week)
        cbWeek->addItem(QString::number(week), week);
    cbWeek->addItem(QString(), kLastWeekOfMonth);
    for (int day = 1; day <= 31; ++day)
        cbDate->addItem(QString::number(day), day);
    // These are the defaults until SetDayDef runs. The three setters then make the panels'
    // visibility match the member defaults.
    rbCurrMonth->setChecked(true);
    rbShiftBefore->setChecked(true);
    SetPaymentRole(true);
    SetWeekly(false);
    SetDateRule(true);
}

void TfrmDaySpecify::Translate()
{
    FillDayInWeekChoices(*cbDay);
    m_labels[0]->setText(tr("วัน"));
    m_labels[1]->setText(tr("วันที่"));
    m_labels[2]->setText(tr("เดือน"));
    m_labels[3]->setText(tr("เลื่อน"));
    cbWeek->setItemText(4, tr("สุดท้าย"));
    rbPrevMonth->setText(tr("เดือนที่แล้ว"));
    rbCurrMonth->setText(tr("เดือนปัจจุบัน"));
    rbNextMonth->setText(tr("เดือนถัดไป"));
    rbShiftBefore->setText(tr("เลื่อนเข้า"));
    rbShiftAfter->setText(tr("เลื่อนออก"));
}

void TfrmDaySpecify::SetPaymentRole(bool payment)
{
    // A payment date may fall in the current or next month and may move off a day off. A period
    // end may fall in the previous or current month and has no move.
    m_payment = payment;
    pnShift->setVisible(payment);
    rbNextMonth->setEnabled(payment);
    rbPrevMonth->setEnabled(!payment);
}

void TfrmDaySpecify::SetWeekly(bool weekly)
{
    // A weekly rule has no week of the month, so the week choice is hidden. SetDayDef and
    // ApplyToDayDef treat its week as 1.
    m_weekly = weekly;
    cbWeek->setVisible(!weekly);
}

void TfrmDaySpecify::SetDateRule(bool dateRule)
{
    m_dateRule = dateRule;
    pnDate->setVisible(dateRule);
    pnDay->setVisible(!dateRule);
}

void TfrmDaySpecify::SetDayDef(const TVLMDayDef &rule)
{
    // The setters must run before this, since the choices read here depend on m_dateRule and
    // m_weekly.
    if (m_dateRule) {
        SelectByData(cbDate, rule.Day);
    } else {
        // A weekday rule keeps its Day when that is 7 or less. A larger Day, such as 15 from a
        // date rule, selects the choice holding 5.
        SelectByData(cbDay, rule.Day > 7 ? 5 : rule.Day);
        // The box is cleared before choosing, so it starts from no selection instead of the
        // previous rule's week.
        cbWeek->setCurrentIndex(-1);
        // A weekly rule always shows week 1. Otherwise weeks 1 to 4 show as such, and any other
        // value, 0 or 5 for example, shows as the last week.
        if (m_weekly)
            SelectByData(cbWeek, 1);
        else
            SelectByData(cbWeek, rule.Weeks >= 1 && rule.Weeks <= 4 ? rule.Weeks : kLastWeekOfMonth);
    }
    // Only the sign of OffSet is kept: -2 shows as the previous month and 3 as the next.
    if (rule.OffSet < 0)
        rbPrevMonth->setChecked(true);
    else if (rule.OffSet == 0)
        rbCurrMonth->setChecked(true);
    else
        rbNextMonth->setChecked(true);
    (rule.ShiftIfDayOff == TVLMDayDef::shiftBack ? rbShiftBefore : rbShiftAfter)->setChecked(true);
}

void TfrmDaySpecify::ApplyToDayDef(TVLMDayDef &rule) const
{
    // Reads back what SetDayDef showed. An editor with nothing chosen gives Day 1.
    const QComboBox *day = m_dateRule ? cbDate : cbDay;
    rule.Day = day->currentIndex() < 0 ? 1 : day->currentData().toInt();
    rule.DefType = quint8(m_dateRule ? TVLMDayDef::defDayOfMonth : TVLMDayDef::defNthWeekday);
    // Weeks is 1 for a weekly rule, 0 for a date rule, and otherwise the chosen week, or 0 when
    // none is chosen.
    if (m_weekly)
        rule.Weeks = 1;
    else if (m_dateRule)
        rule.Weeks = 0;
    else
        rule.Weeks = cbWeek->currentIndex() < 0 ? 0 : cbWeek->currentData().toInt();
    // Only a payment rule with the after button checked stores 1. End rules always store 0,
    // whatever their hidden buttons hold.
    rule.ShiftIfDayOff = quint8(m_payment && !rbShiftBefore->isChecked() ? 1 : 0);
    // The month choice maps back to -1, 0 or 1, so an OffSet of 3 shown by SetDayDef comes back as
    // 1.
    rule.OffSet = qint8(rbPrevMonth->isChecked() ? -1 : rbCurrMonth->isChecked() ? 0 : 1);
}

// --- pages --------------------------------------------------------------------

SchTypeWizardPage::SchTypeWizardPage(TfrmWizardTemplate *wizard, TVLMScheduleTypeWizard *data)
    : HeadedWizardPage(wizard, data)
{}

// Every page is built with a TVLMScheduleTypeWizard, so the page's wizard data can be cast back to
// that type.
TVLMScheduleTypeWizard &SchTypeWizardPage::Data() const
{
    return *static_cast<TVLMScheduleTypeWizard *>(WizardData());
}

TfrmSchTypeWizardDetail1::TfrmSchTypeWizardDetail1(TfrmWizardTemplate *wizard, TVLMScheduleTypeWizard *data)
    : SchTypeWizardPage(wizard, data)
    , rgType(new QButtonGroup(this))
    , rbMonth(new QRadioButton)
    , rbTwoWeek(new QRadioButton)
    , rgKind(new QButtonGroup(this))
    , rbDate(new QRadioButton)
    , rbDay(new QRadioButton)
    , lblType(new QLabel)
    , lblKind(new QLabel)
{
    auto *layout = new QVBoxLayout(Body());
    auto *types = new QGroupBox;
    auto *typeLayout = new QVBoxLayout(types);
    typeLayout->addWidget(lblType);
    typeLayout->addWidget(rbMonth);
    typeLayout->addWidget(rbTwoWeek);
    auto *kinds = new QGroupBox;
    auto *kindLayout = new QVBoxLayout(kinds);
    kindLayout->addWidget(lblKind);
    kindLayout->addWidget(rbDate);
    kindLayout->addWidget(rbDay);
    layout->addWidget(types);
    layout->addWidget(kinds);
    layout->addStretch();
    // LeavePage writes these button ids straight into SchType and SchSpecDateType, and EnterPage
    // matches them against those fields. They must therefore be the values the item uses.
    rgType->addButton(rbMonth, 0);
    rgType->addButton(rbTwoWeek, 1);
    rgKind->addButton(rbDate, 1);
    rgKind->addButton(rbDay, 0);
    // Only the type decides whether the page is valid, so only its clicks re-check the page.
    connect(rgType, &QButtonGroup::idClicked, this, &SchTypeWizardPage::Changed);
}

void TfrmSchTypeWizardDetail1::Translate()
{
    lblHeading->setText(tr("ประเภทงวด - ประเภทวัน :"));
    lblType->setText(tr("ประเภทงวด"));
    lblKind->setText(tr("ประเภทวัน"));
    rbMonth->setText(tr("รายเดือน"));
    rbTwoWeek->setText(tr("ราย 15 วัน"));
    rbDate->setText(tr("วันที่"));
    rbDay->setText(tr("วันในอาทิตย์"));
}

bool TfrmSchTypeWizardDetail1::IsPageValid() const
{
    // A kind need not be chosen. Leaving it unchecked keeps the item's earlier value, since
    // LeavePage writes nothing then.
    return rgType->checkedId() >= 0;
}

void TfrmSchTypeWizardDetail1::EnterPage()
{
    if (QAbstractButton *type = rgType->button(Data().Item().SchType))
        type->setChecked(true);
    if (QAbstractButton *kind = rgKind->button(Data().Item().SchSpecDateType))
        kind->setChecked(true);
    Changed();
}

void TfrmSchTypeWizardDetail1::LeavePage()
{
    if (rgType->checkedId() >= 0)
        Data().Item().SchType = quint8(rgType->checkedId());
    if (rgKind->checkedId() >= 0)
        Data().Item().SchSpecDateType = qint8(rgKind->checkedId());
}

TfrmSchTypeWizardDetail3::TfrmSchTypeWizardDetail3(TfrmWizardTemplate *wizard, TVLMScheduleTypeWizard *data, bool payment)
    : SchTypeWizardPage(wizard, data)
    , frmFirst(kronivo::makeForm<TfrmDaySpecify>())
    , frmSecond(kronivo::makeForm<TfrmDaySpecify>())
    , m_payment(payment)
{
    // The two periods' rules stand side by side in equal frames. IsPageValid and LeavePage decide
    // through each frame's visibility whether its rule counts.
    auto *layout = new QHBoxLayout(Body());
    for (TfrmDaySpecify *rule : {frmFirst, frmSecond}) {
        auto *frame = new QGroupBox;
        auto *frameLayout = new QVBoxLayout(frame);
        // The rule editor is reparented as a plain child widget so it shows inside its frame.
        rule->setParent(frame, Qt::Widget);
        frameLayout->addWidget(rule);
        frameLayout->addStretch();
        layout->addWidget(frame, 1);
        // Every choice in the rule editor re-checks the page, since any of them can change the
        // order of end rules.
        for (QComboBox *box : rule->findChildren<QComboBox *>())
            connect(box, &QComboBox::currentIndexChanged, this, &SchTypeWizardPage::Changed);
        for (QRadioButton *button : rule->findChildren<QRadioButton *>())
            connect(button, &QRadioButton::toggled, this, &SchTypeWizardPage::Changed);
    }
}

void TfrmSchTypeWizardDetail3::Translate()
{
    lblHeading->setText(m_payment ? tr("กำหนดวันจ่าย :") : tr("กำหนดวันตัด :"));
    // Only direct children are found, in the order the frames were added, so the first frame is
    // numbered 1 and the second 2.
    const QList<QGroupBox *> frames = Body()->findChildren<QGroupBox *>(Qt::FindDirectChildrenOnly);
    for (int i = 0; i < frames.size(); ++i)
        frames[i]->setTitle(tr("งวดที่ ") + QString::number(i + 1));
}

bool TfrmSchTypeWizardDetail3::IsPageValid() const
{
    // Payment dates are not checked. End rules must be in order as EndRulesInOrder judges them,
    // counting only the frames shown, so a single-period type checks one rule.
    if (m_payment)
        return true;
    QList<TVLMDayDef> ends;
    for (TfrmDaySpecify *rule : {frmFirst, frmSecond}) {
        if (rule->parentWidget()->isHidden())
            continue;
        TVLMDayDef end;
        rule->ApplyToDayDef(end);
        ends << end;
    }
    return ledgerdesk::EndRulesInOrder(ends, Data().Item().SchSpecDateType == TVLMDayDef::defDayOfMonth);
}

void TfrmSchTypeWizardDetail3::EnterPage()
{
    TVLMScheduleTypeItem &item = Data().Item();
    frmSecond->parentWidget()->setVisible(item.SchType == TVLMScheduleTypeItem::schTwiceMonthly);
    const QList<TfrmDaySpecify *> rules = {frmFirst, frmSecond};
    for (int i = 0; i < rules.size(); ++i) {
        // The setters run before SetDayDef, which reads the role, weekly and date-rule flags they
        // set.
        rules[i]->SetPaymentRole(m_payment);
        rules[i]->SetWeekly(item.SchType == TVLMScheduleTypeItem::schWeekly);
        rules[i]->SetDateRule(item.SchSpecDateType == TVLMDayDef::defDayOfMonth);
        // Both rules are fetched from the item even while the second frame is hidden.
        TVLMSchDayDefItem &rule = item.Rules().GetItem(i);
        rules[i]->SetDayDef(m_payment ? rule.GetPayDayDef() : rule.GetEndDayDef());
    }
    Changed();
}

void TfrmSchTypeWizardDetail3::LeavePage()
{
    TVLMScheduleTypeItem &item = Data().Item();
    const QList<TfrmDaySpecify *> rules = {frmFirst, frmSecond};
    for (int i = 0; i < rules.size(); ++i) {
        // A hidden second editor writes nothing, so the item's second rule keeps whatever it held.
        if (rules[i]->parentWidget()->isHidden())
            continue;
        TVLMSchDayDefItem &rule = item.Rules().GetItem(i);
        rules[i]->ApplyToDayDef(m_payment ? rule.GetPayDayDef() : rule.GetEndDayDef());
    }
    // For a weekly type, CopyWeeklyRules then works on the item as just written.
    if (item.SchType == TVLMScheduleTypeItem::schWeekly)
        ledgerdesk::CopyWeeklyRules(item);
}

TfrmSchTypeWizardDetail4::TfrmSchTypeWizardDetail4(TfrmWizardTemplate *wizard, TVLMScheduleTypeWizard *data)
    : SchTypeWizardPage(wizard, data)
    , lblName(new QLabel)
    , lblDesc(new QLabel)
    , teScheduleName(new QLineEdit)
    , teScheduleDesc(new QLineEdit)
{
    auto *layout = new QGridLayout(Body());
    layout->addWidget(lblName, 0, 0);
    layout->addWidget(teScheduleName, 0, 1);
    layout->addWidget(lblDesc, 1, 0);
    layout->addWidget(teScheduleDesc, 1, 1);
    layout->setRowStretch(2, 1);
    // Only the name is required, so only its edits re-check the page. The description may stay
    // empty.
    connect(teScheduleName, &QLineEdit::textChanged, this, &SchTypeWizardPage::Changed);
}

void TfrmSchTypeWizardDetail4::Translate()
{
    lblHeading->setText(tr("ชื่องวด/คำอธิบาย :"));
    lblName->setText(tr("ชื่องวด"));
    lblDesc->setText(tr("คำอธิบาย"));
}

bool TfrmSchTypeWizardDetail4::IsPageValid() const
{
    return !teScheduleName->text().isEmpty();
}

void TfrmSchTypeWizardDetail4::EnterPage()
{
    teScheduleName->setText(Data().Item().SchTypeName);
    teScheduleDesc->setText(Data().Item().SchTypeDesc);
    Changed();
}

void TfrmSchTypeWizardDetail4::LeavePage()
{
    Data().Item().SchTypeName = teScheduleName->text();
    Data().Item().SchTypeDesc = teScheduleDesc->text();
}

TfrmSchTypeWizardDetail5::TfrmSchTypeWizardDetail5(TfrmWizardTemplate *wizard, TVLMScheduleTypeWizard *data)
    : SchTypeWizardPage(wizard, data)
    , mmSummary(new QPlainTextEdit)
{
    auto *layout = new QVBoxLayout(Body());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(mmSummary);
    mmSummary->setReadOnly(true);
}

void TfrmSchTypeWizardDetail5::Translate()
{
    lblHeading->setText(tr("สรุป :"));
}

void TfrmSchTypeWizardDetail5::EnterPage()
{
    QStringList lines;
    // The summary is rebuilt on each entry from the item as the earlier pages left it, with the
    // number of periods that PeriodsOfType gives for its type.
    ledgerdesk::DescribeScheduleType(Data().Item(), ledgerdesk::PeriodsOfType(Data().Item().SchType), lines);
    mmSummary->setPlainText(lines.join(QLatin1Char('\n')));
}

void TfrmSchTypeWizardDetail5::LeavePage()
{
    mmSummary->clear();
}

// --- the wizard -----------------------------------------------------------------

TfrmSchTypeWizard2::TfrmSchTypeWizard2(kronivo::Database &db, QWidget *parent)
    : CheckedWizard(parent)
    , m_db(db)
    , m_data(std::make_unique<TVLMScheduleTypeWizard>())
{
    resize(620, 420);
}

TfrmSchTypeWizard2::~TfrmSchTypeWizard2() = default;

void TfrmSchTypeWizard2::FormCreate()
{
    TVLMScheduleTypeWizard *data = m_data.get();
    // Pages run in this order: type and kind, payment dates, period ends, name, summary. The two
    // day-rule pages differ only in their payment flag, and every page shares m_data.
    m_pages = {new TfrmSchTypeWizardDetail1(this, data), new TfrmSchTypeWizardDetail3(this, data, true),
               new TfrmSchTypeWizardDetail3(this, data, false), new TfrmSchTypeWizardDetail4(this, data),
               new TfrmSchTypeWizardDetail5(this, data)};
    for (TVLMWizardSubForm *page : m_pages)
        page->afterCreate();
    AddPages(m_pages);
    ShowPage(0);
}

void TfrmSchTypeWizard2::Translate()
{
    TfrmWizardTemplate::Translate();
    setWindowTitle(tr("สร้างประเภทการจ่าย"));
    Title->setText(tr("สร้างประเภทการจ่าย"));
    SetCancelText(tr("คุณต้องการยกเลิกการสร้างงวดหรือไม่?"));
}

// Returns the key of the item that Finish passed to SaveScheduleType.
int TfrmSchTypeWizard2::StoredTypeId() const
{
    return m_data->Item().PK_SCHTypeID;
}

void TfrmSchTypeWizard2::Finish()
{
    QString error;
    // A failed store shows its error and returns without the base Finish. The wizard stays open
    // with the entries intact for another try.
    if (!kronivo::SaveScheduleType(m_db, m_data->Item(), &error)) {
        kronivo::showError(error);
        return;
    }
    TfrmWizardTemplate::Finish();
}
