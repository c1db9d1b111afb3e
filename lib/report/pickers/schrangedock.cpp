/*
 * Extends the pay-period dock with an end period: a second combo over the same period query as the
 * base's start combo. Read-only edits beside both combos show the chosen period's month name and
 * payment date. When the periods are reread, the end combo is refilled and set to the start
 * period, or hidden when there are none. Each end change records the end period's EndDate in
 * m_rangeEnd, and the Get methods return the period numbers and caption texts.
 */
#include "report/pickers/schrangedock.h"

#include "dataset/filtering/vlmadodataset.h"
#include "report/pickers/lookupcombo.h"
#include "report/pickers/lookupschedule.h"
#include "ui/forms/formhelpers.h"

#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>

namespace {

// The chosen period's month name and payment date in the edit, or nothing.
void ShowPayPeriodCaption(TDataSet *periods, QLineEdit *edit, const QComboBox *periodCombo)
{
    if (!periods || !edit)
        return;
    // An empty combo text counts as no choice and clears the edit.
    if (!periodCombo || periodCombo->currentText().isEmpty()) {
        edit->clear();
        return;
    }
    const QVariant key = periodCombo->currentData();
    const QVariant month = periods->lookup(QStringLiteral("PK_PayRLMScheduleID"), {key}, QStringLiteral("xfMonthName"));
    const QVariant paid = periods->lookup(QStringLiteral("PK_PayRLMScheduleID"), {key}, QStringLiteral("PaymentDate"));
    // PaymentDate is stored as a number and converted through zu::toQDate. When the payment date
    // is null, only the month name and two spaces are shown.
    edit->setText(month.toString() + QStringLiteral("  ")
                  + (paid.isNull() ? QString() : zu::toQDate(paid.toDouble()).toString(QStringLiteral("dd/MM/yyyy"))));
}

} // namespace

SchRangeDock::SchRangeDock(QWidget *parent)
    : TfrmSchDock(parent)
    , lcbEndSchDate(new LookupCombo(this))
    , txtEndSchName(new QLineEdit(this))
    , lblEnd(new QLabel(this))
{
    txtEndSchName->setReadOnly(true);
    // The two boxes are read again only for another year or type: opening
    // one list would set both back to the first period, undoing the other.
    SetReloadOnDropDown(false);
    // The end widgets go in row 3 of the base's grid. If the base layout is not a grid, they are
    // not placed in any layout.
    if (auto *grid = qobject_cast<QGridLayout *>(layout())) {
        grid->addWidget(lblEnd, 3, 0);
        grid->addWidget(lcbEndSchDate, 3, 1);
        grid->addWidget(txtEndSchName, 3, 2);
    }
}

void SchRangeDock::Translate()
{
    TfrmWISchedule::Translate();
    PeriodLabel()->setText(tr("งวดที่"));
    lblEnd->setText(tr("ถึง งวดที่"));
    // Both boxes show a month and a payment date (ShowPayPeriodCaption).
    QStringList captions;
    // Each month name gets a placeholder date of the same width as a real one, so both edits are
    // sized to fit any period's caption.
    for (int month = 1; month <= 12; ++month)
        captions << TdmLookupSchedule::MonthName(month) + QStringLiteral("  00/00/0000");
    FitBoxToTexts(PeriodNameEdit(), captions);
    FitBoxToTexts(txtEndSchName, captions);
    // This runs only when the periods are open; otherwise there is nothing to refill or show.
    if (Lookup().idsSchedule->active()) { // read again in the new language by the base
        lcbEndSchDate->Refill();
        ShowPayPeriodCaption(Lookup().idsSchedule, PeriodNameEdit(), PeriodCombo());
        EndChanged();
    }
}

void SchRangeDock::FormCreate()
{
    lcbEndSchDate->SetListSource(Lookup().idsSchedule, QStringLiteral("PK_PayRLMScheduleID"),
                                 {QStringLiteral("ScheduleNo"), QStringLiteral("xfMonthName"), QStringLiteral("PaymentDate")});
    connect(lcbEndSchDate, &LookupCombo::valueChanged, this, &SchRangeDock::EndChanged);
    TfrmWISchedule::FormCreate();
    // Both boxes show the month and the payment date.
    connect(PeriodCombo(), &LookupCombo::valueChanged, this,
            [this] { ShowPayPeriodCaption(Lookup().idsSchedule, PeriodNameEdit(), PeriodCombo()); });
    ShowPayPeriodCaption(Lookup().idsSchedule, PeriodNameEdit(), PeriodCombo());
}

void SchRangeDock::PeriodsReloaded(bool any)
{
    lcbEndSchDate->Refill();
    ShowPayPeriodCaption(Lookup().idsSchedule, PeriodNameEdit(), PeriodCombo());
    if (any) {
        // The end starts at the start period, so the default range is a single period.
        lcbEndSchDate->SetValue(PeriodCombo()->Value());
        EndChanged();
    } else {
        lcbEndSchDate->Clear();
        txtEndSchName->clear();
    }
    // With no periods for the type and year, the end combo and its caption are hidden as well as
    // cleared.
    lcbEndSchDate->setVisible(any);
    txtEndSchName->setVisible(any);
}

void SchRangeDock::EndChanged()
{
    const QVariant key = lcbEndSchDate->Value();
    const QVariant end = key.isNull() ? QVariant()
                                      : Lookup().idsSchedule->lookup(QStringLiteral("PK_PayRLMScheduleID"), {key},
                                                                     QStringLiteral("EndDate"));
    // A null end date, from no choice or a key not found, leaves m_rangeEnd at its previous value.
    if (!end.isNull())
        m_rangeEnd = end.toDouble();
    ShowPayPeriodCaption(Lookup().idsSchedule, txtEndSchName, lcbEndSchDate);
}

namespace {
int periodNo(const LookupCombo *combo)
{
    // Returns 0 when no period is chosen or its ScheduleNo is not a number.
    return combo->HasValue() ? LookupComboInt(combo, QStringLiteral("ScheduleNo"), 0) : 0;
}
} // namespace

int SchRangeDock::GetBeginNo() const
{
    return periodNo(PeriodCombo());
}

int SchRangeDock::GetEndNo() const
{
    return periodNo(lcbEndSchDate);
}

QString SchRangeDock::GetBeginText() const
{
    // Returns the caption written by ShowPayPeriodCaption, which is empty when no period is
    // chosen.
    return PeriodNameEdit()->text();
}

QString SchRangeDock::GetEndText() const
{
    return txtEndSchName->text();
}
