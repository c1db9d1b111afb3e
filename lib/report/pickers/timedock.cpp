/*
 * Implements two date-range pickers built on date boxes that may be left empty, converting between
 * QDate and TDateTime, where 0 stands for an empty box in both directions. TfrmTimeDock is a
 * captioned from/to strip whose getters, setters and clear calls all go through the same two
 * helpers, and FormCreate puts today in both boxes. TfrmWIDate is a condition form: FormCreate
 * proposes the whole previous month, and BuildWHEREItem turns the two boxes into a pair of bounds
 * on FieldName.
 */
#include "report/pickers/timedock.h"

#include "dataset/filtering/whereitems.h"
#include "report/reportclock.h"
#include "ui/forms/datebox.h"

#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>

namespace {

// A box that may be left empty: no date.
kronivo::DateBox *dateEdit(QWidget *parent)
{
    auto *edit = new kronivo::DateBox(parent);
    edit->setEmptyAllowed(true);
    return edit;
}

// An empty or invalid date reads as 0, so callers such as IsValid test for emptiness by comparing
// with 0.
TDateTime dateOf(const kronivo::DateBox *edit)
{
    return edit->date().isValid() ? zu::fromQDate(edit->date()) : 0;
}

// The inverse of dateOf: 0 becomes a null QDate, which the empty-allowed box shows as no date, so
// SetStartDate(0) and ClearStartDate behave alike.
void setDate(kronivo::DateBox *edit, TDateTime date)
{
    edit->setDate(date == 0 ? QDate() : zu::toQDate(date));
}

} // namespace

TfrmTimeDock::TfrmTimeDock(QWidget *parent)
    : TVLMBasicForm(parent)
    , m_caption(new QLabel(this))
    , m_fromLabel(new QLabel(this))
    , m_toLabel(new QLabel(this))
    , edtDateST(dateEdit(this))
    , edtDateSP(dateEdit(this))
{
    m_caption->setStyleSheet(QStringLiteral("background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 #1c4f9c, "
                                            "stop:1 #9cc0f0); color: white; font-weight: bold; padding: 2px"));
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(4, 4, 4, 4);
    grid->addWidget(m_caption, 0, 0, 1, 4);
    grid->addWidget(m_fromLabel, 1, 0);
    grid->addWidget(edtDateST, 1, 1);
    grid->addWidget(m_toLabel, 1, 2);
    grid->addWidget(edtDateSP, 1, 3);
}

void TfrmTimeDock::Translate()
{
    m_caption->setText(tr("แสดงรายงานตามวันที่"));
    m_fromLabel->setText(tr("วันที่"));
    m_toLabel->setText(tr("ถึงวันที่"));
}

void TfrmTimeDock::FormCreate()
{
    const TDateTime today = zu::fromQDate(kronivo::report::reportToday());
    SetStartDate(today);
    SetEndDate(today);
}

TDateTime TfrmTimeDock::GetStartDate() const
{
    return dateOf(edtDateST);
}
TDateTime TfrmTimeDock::GetEndDate() const
{
    return dateOf(edtDateSP);
}
void TfrmTimeDock::SetStartDate(TDateTime date)
{
    setDate(edtDateST, date);
}
void TfrmTimeDock::SetEndDate(TDateTime date)
{
    setDate(edtDateSP, date);
}
void TfrmTimeDock::ClearStartDate()
{
    setDate(edtDateST, 0);
}
void TfrmTimeDock::ClearEndDate()
{
    setDate(edtDateSP, 0);
}

TfrmWIDate::TfrmWIDate(QWidget *parent)
    : TVLMWHEREItemForm(parent)
    , m_beginLabel(new QLabel(this))
    , m_endLabel(new QLabel(this))
    , dteBegin(dateEdit(this))
    , dteEnd(dateEdit(this))
{
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(4, 4, 4, 4);
    grid->addWidget(m_beginLabel, 0, 0);
    grid->addWidget(dteBegin, 0, 1);
    grid->addWidget(m_endLabel, 1, 0);
    grid->addWidget(dteEnd, 1, 1);
}

void TfrmWIDate::Translate()
{
    setWindowTitle(tr("ช่วงวันที่"));
    m_beginLabel->setText(tr("วันที่เริ่มต้น"));
    m_endLabel->setText(tr("วันที่สิ้นสุด"));
}

void TfrmWIDate::FormCreate()
{
    // Worked example: on 15 March, addDays(1 - 15) gives 1 March, and the range becomes 1 February
    // to the day before 1 March, which is February's last day whatever the month's length.
    const QDate firstOfMonth = kronivo::report::reportToday().addDays(1 - kronivo::report::reportToday().day());
    SetRange(zu::fromQDate(firstOfMonth.addMonths(-1)), zu::fromQDate(firstOfMonth.addDays(-1)));
}

TDateTime TfrmWIDate::BeginDate() const
{
    return dateOf(dteBegin);
}
TDateTime TfrmWIDate::EndDate() const
{
    return dateOf(dteEnd);
}

void TfrmWIDate::SetRange(TDateTime begin, TDateTime end)
{
    setDate(dteBegin, begin);
    setDate(dteEnd, end);
}

// Replaces any earlier nested items with an inclusive pair, FieldName >= begin and FieldName <=
// end, both on the same field.
void TfrmWIDate::BuildWHEREItem(TWHEREItem &item)
{
    item.Items().Clear();
    item.Items().AddItem(FieldName, BeginDate(), ctMoreThanAndEqual).SetFieldName(FieldName);
    item.Items().AddItem(FieldName, EndDate(), ctLessThanAndEqual).SetFieldName(FieldName);
}
