/*
 * Implements the pay-period picker. A year spin box and a type combo drive a schedule lookup
 * module, and that module's dataset feeds the period combo. Control runs from a year or type
 * change to ReloadPeriods, which selects the first period and calls PeriodChanged. PeriodChanged
 * reads the chosen key's BeginDate, EndDate and MonthOf from the dataset into m_beginDate,
 * m_endDate and the read-only month box. After each reload the PeriodsReloaded hook lets
 * subclasses react. BuildWHEREItem writes the chosen key as one equality condition, and
 * ChosenPayPeriod hands out the cached dates only while a period is chosen.
 */
#include "report/pickers/wischedule.h"

#include "dataset/filtering/vlmadodataset.h"
#include "report/pickers/lookupcombo.h"
#include "report/pickers/lookupschedule.h"
#include "report/reportclock.h"
#include "ui/forms/formhelpers.h"
#include "ui/forms/globalstorage.h"
#include "ui/forms/gridhelpers.h"
#include "ui/search/searchcalls.h"

#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QSpinBox>

TfrmWISchedule::TfrmWISchedule(QWidget *parent)
    : TVLMWHEREItemForm(parent)
    , cxSpinYear(new QSpinBox(this))
    , lcbSchType(new LookupCombo(this))
    , lcbSchPayDate(new LookupCombo(this))
    , txtSchName(new QLineEdit(this))
    , lblNoSchedule(new QLabel(this))
    , lblYear(new QLabel(this))
    , lblType(new QLabel(this))
    , lblPeriod(new QLabel(this))
    , m_lookup(new TdmLookupSchedule(this))
{
    cxSpinYear->setRange(2000, 3000);
    txtSchName->setReadOnly(true);
    lblNoSchedule->setStyleSheet(QStringLiteral("color: red"));
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(4, 4, 4, 4);
    grid->addWidget(lblYear, 0, 0);
    grid->addWidget(cxSpinYear, 0, 1);
    grid->addWidget(lblType, 1, 0);
    grid->addWidget(lcbSchType, 1, 1, 1, 2);
    grid->addWidget(lblPeriod, 2, 0);
    grid->addWidget(lcbSchPayDate, 2, 1);
    grid->addWidget(txtSchName, 2, 2);
    // The no-period label shares row 2, columns 1 to 2, with the period combo and the month box,
    // and ReloadPeriods shows either the label or the other two, never both.
    grid->addWidget(lblNoSchedule, 2, 1, 1, 2);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(2, 1);
}

TfrmWISchedule::~TfrmWISchedule() = default;

void TfrmWISchedule::Translate()
{
    setWindowTitle(tr("งวดการจ่ายเงิน"));
    lblYear->setText(tr("ปี"));
    lblType->setText(tr("ประเภทงวด"));
    lblPeriod->setText(tr("งวดการจ่าย"));
    lblNoSchedule->setText(tr("(ไม่มีงวดตามที่เลือก)"));
    QStringList months;
    for (int month = 1; month <= 12; ++month)
        months << TdmLookupSchedule::MonthName(month);
    FitBoxToTexts(txtSchName, months);
    // The periods' month names are worked out as the rows are read: read
    // them again for the list and the month shown beside it.
    if (lcbSchPayDate->count() > 0) {
        // An active dataset is reopened so its computed month names are read again in the new
        // language; an inactive one is opened through the lookup module instead.
        if (m_lookup->idsSchedule->active())
            m_lookup->idsSchedule->reopen(true);
        else
            m_lookup->Refresh();
        lcbSchPayDate->Refill(); // the chosen period stays
        PeriodChanged();
    }
}

void TfrmWISchedule::FormCreate()
{
    lcbSchPayDate->SetListSource(m_lookup->idsSchedule, QStringLiteral("PK_PayRLMScheduleID"),
                                 {QStringLiteral("ScheduleNo"), QStringLiteral("xfMonthName"), QStringLiteral("PaymentDate")});
    auto *types = GetGlobalModule<TdmLookupScheduleType>();
    lcbSchType->SetListSource(types->idsScheduleType, QStringLiteral("PK_SCHTypeID"), {QStringLiteral("SchTypeName")});
    // The first type is selected before the valueChanged connection exists, so this initial choice
    // does not call TypeChanged and reload early.
    SelectFirstLookupValue(lcbSchType);
    connect(lcbSchType, &LookupCombo::valueChanged, this, &TfrmWISchedule::TypeChanged);
    connect(lcbSchPayDate, &LookupCombo::valueChanged, this, &TfrmWISchedule::PeriodChanged);
    connect(lcbSchPayDate, &LookupCombo::aboutToDropDown, this, [this] {
        if (m_reloadOnDropDown)
            ReloadPeriods();
    });
    connect(cxSpinYear, &QSpinBox::valueChanged, this, &TfrmWISchedule::ReloadPeriods);
    // The blocker keeps the year's valueChanged from calling ReloadPeriods while the year is set,
    // so the periods load once, in the explicit call below, with both year and type already set.
    const QSignalBlocker quiet(cxSpinYear);
    cxSpinYear->setValue(kronivo::report::reportToday().year());
    ReloadPeriods();
}

int TfrmWISchedule::GetYear() const
{
    return cxSpinYear->value();
}

void TfrmWISchedule::SetYear(int year)
{
    cxSpinYear->setValue(year); // reloads when it changes
}

int TfrmWISchedule::GetSchTypeID() const
{
    return lcbSchType->HasValue() ? lcbSchType->Value().toInt() : 0;
}

void TfrmWISchedule::SetSchTypeID(int id)
{
    lcbSchType->SetValue(id);
}

QString TfrmWISchedule::GetSchTypeText() const
{
    return lcbSchType->currentText();
}

int TfrmWISchedule::GetScheduleID() const
{
    return lcbSchPayDate->HasValue() ? lcbSchPayDate->Value().toInt() : 0;
}

TDateTime TfrmWISchedule::GetPaymentDate() const
{
    const QVariant date = LookupComboField(lcbSchPayDate, QStringLiteral("PaymentDate"));
    // With no chosen period, or a null PaymentDate, the answer falls back to the date part of the
    // report clock's current time.
    return date.isNull() ? zu::datePart(zu::fromQDateTime(kronivo::report::reportNow())) : date.toDouble();
}

int TfrmWISchedule::GetMonthOf() const
{
    return LookupComboInt(lcbSchPayDate, QStringLiteral("MonthOf"), -1);
}

int TfrmWISchedule::GetScheduleNo() const
{
    return LookupComboInt(lcbSchPayDate, QStringLiteral("ScheduleNo"), -1);
}

QString TfrmWISchedule::GetMonthName() const
{
    return txtSchName->text();
}

QString TfrmWISchedule::GetScheduleText() const
{
    return lcbSchPayDate->currentText();
}

QString TfrmWISchedule::GetScheduleText(int languageId) const
{
    const int month = GetMonthOf();
    if (month < 1 || month > 12)
        return GetScheduleText();
    // Only the first-language month name inside the combo text is swapped. For example, with
    // MonthOf 3, MonthName(3) is replaced by the name GetThaiMonthName gives for month 3 in
    // languageId. A missing or out-of-range month (-1 included) leaves the text unchanged.
    return GetScheduleText().replace(TdmLookupSchedule::MonthName(month), kronivo::GetThaiMonthName(month, false, languageId));
}

bool TfrmWISchedule::NoScheduleShown() const
{
    // isHidden reports the label's own hidden flag, so the answer holds even while the form itself
    // is not on screen.
    return !lblNoSchedule->isHidden();
}

void TfrmWISchedule::TypeChanged()
{
    if (m_onTypeChange)
        m_onTypeChange(*this);
    ReloadPeriods();
}

void TfrmWISchedule::ReloadPeriods()
{
    // Calls that arrive while a reload is already running return at once, so signals raised during
    // the reload cannot start a nested one.
    if (m_reloading)
        return;
    m_reloading = true;
    // Year and type are handed to the lookup module together between BeginUpdate and EndUpdate.
    // Without a chosen type, the module keeps the type it had.
    m_lookup->BeginUpdate();
    m_lookup->SetYear(GetYear());
    if (lcbSchType->HasValue())
        m_lookup->SetSchTypeID(GetSchTypeID());
    m_lookup->EndUpdate();
    if (!m_lookup->idsSchedule->active())
        m_lookup->Refresh();
    lcbSchPayDate->Refill();
    TVLMADODataset &periods = *m_lookup->idsSchedule;
    const bool any = !periods.isEmpty();
    if (any) {
        periods.first();
        // Selecting the dataset's first row makes the period combo start at the first period each
        // time the year or type changes.
        lcbSchPayDate->SetValue(periods.fieldByName(QStringLiteral("PK_PayRLMScheduleID"))->value());
        PeriodChanged();
    } else {
        lcbSchPayDate->Clear();
    }
    // With no rows, the combo and the month box are hidden and the red no-period label takes their
    // place.
    lcbSchPayDate->setVisible(any);
    txtSchName->setVisible(any);
    lblNoSchedule->setVisible(!any);
    PeriodsReloaded(any);
    m_reloading = false;
}

void TfrmWISchedule::PeriodChanged()
{
    const QVariant key = lcbSchPayDate->Value();
    TVLMADODataset &periods = *m_lookup->idsSchedule;
    // With no key or an inactive dataset, only the month box is cleared. m_beginDate and m_endDate
    // keep their last values, and null lookups below do not overwrite them either, which is why
    // callers check HasSchedule first.
    if (key.isNull() || !periods.active()) {
        txtSchName->clear();
        return;
    }
    const QVariant begin = periods.lookup(QStringLiteral("PK_PayRLMScheduleID"), {key}, QStringLiteral("BeginDate"));
    const QVariant end = periods.lookup(QStringLiteral("PK_PayRLMScheduleID"), {key}, QStringLiteral("EndDate"));
    const QVariant month = TdmLookupSchedule::MonthName(
        periods.lookup(QStringLiteral("PK_PayRLMScheduleID"), {key}, QStringLiteral("MonthOf")));
    if (!begin.isNull())
        m_beginDate = begin.toDouble();
    if (!end.isNull())
        m_endDate = end.toDouble();
    txtSchName->setText(month.toString());
}

void TfrmWISchedule::BuildWHEREItem(TWHEREItem &item)
{
    item.Items().Clear();
    // Replaces nested items with a single equality on the chosen schedule key, which is 0 when
    // none is chosen.
    TWHEREItem &period = item.Items().AddItem(m_fieldName, GetScheduleID(), ctEqual);
    period.SetFieldName(m_fieldName);
}

bool ChosenPayPeriod(const TfrmWISchedule *picker, TDateTime &begin, TDateTime &end)
{
    // A null picker, or one with no chosen period, leaves begin and end untouched and answers
    // false.
    if (!picker || !picker->HasSchedule())
        return false;
    begin = picker->BeginDate();
    end = picker->EndDate();
    return true;
}
