/*
 * Builds the holiday calendar report's module and form. The module has two queries over calendar
 * days. One keeps the year's holidays; the other takes every day of the year only to count them.
 * Both share calculated day-name and month-name fields. The form's spin box chooses the year, and
 * each change recomputes the year's first and last moment. PrepareModule filters and opens both
 * queries from those bounds, then passes the year and both counts to the layout.
 */
#include "report/masterdata/calendarrp.h"

#include "dataset/filtering/vlmadodataset.h"
#include "report/reportclock.h"
#include "report/reportstrings.h"
#include "report/shared/modulesetup.h"
#include "report/shared/queryconditions.h"
#include "report/shared/timetexts.h"
#include "timeobject/stores/calendarstore.h"
#include "ui/prompts/promptservice.h"
#include "ui/search/searchcalls.h"

#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QVBoxLayout>

namespace {
const QString kCalendarReport = QStringLiteral("rptCalenderRP");
} // namespace

TDMCalendarRP::TDMCalendarRP(QObject *parent)
    : TVLMReportDM(parent)
{
    // BeginDate and EndDate bound PK_Date inclusively. PrepareModule sets isHoliday to 1.
    adsCalendarRP = AddQuery(QStringLiteral("adsCalendarRP"), kronivo::CalendarDaysQuery());
    TWHEREItems &items = adsCalendarRP->WHEREItems();
    items.AddItem(QStringLiteral("BeginDate"), QVariant(), ctMoreThanAndEqual).SetFieldName(QStringLiteral("PK_Date"));
    items.AddItem(QStringLiteral("EndDate"), QVariant(), ctLessThanAndEqual).SetFieldName(QStringLiteral("PK_Date"));
    items.AddItem(QStringLiteral("isHoliday"), QVariant());
    items.DisableAll(true);
    // adsCount has only the two date bounds and is filled by OpenDateRange.
    adsCount = AddQuery(QStringLiteral("adsCount"), kronivo::CalendarDaysQuery());
    adsCount->WHEREItems()
        .AddItem(QStringLiteral("DateST"), QVariant(), ctMoreThanAndEqual)
        .SetFieldName(QStringLiteral("PK_Date"));
    adsCount->WHEREItems()
        .AddItem(QStringLiteral("DateSP"), QVariant(), ctLessThanAndEqual)
        .SetFieldName(QStringLiteral("PK_Date"));

    for (const char *name : {"xfday", "xfMonth"}) {
        ExtraField field;
        field.def = TFieldDef(QString::fromLatin1(name), TFieldType::ftString, 20);
        field.kind = TFieldKind::fkCalculated;
        m_names.fields.push_back(field);
    }
    // The names come from the day and month of PK_Date in the program language. When the field is
    // absent or NULL, both stay empty.
    m_names.onCalcFields = [](TDataSet &rows) {
        const TField *date = rows.findField(QStringLiteral("PK_Date"));
        QString day, month;
        if (date && !date->isNull()) {
            // In the language the layout prints in.
            const QDate d = zu::toQDate(date->asDateTime());
            day = DayNameIn(d.dayOfWeek(), true, ProgramLanguage());
            month = kronivo::GetThaiMonthName(d.month(), false, ProgramLanguage());
        }
        rows.fieldByName(QStringLiteral("xfday"))->setValue(day);
        rows.fieldByName(QStringLiteral("xfMonth"))->setValue(month);
    };
    adsCalendarRP->ExtraFields = &m_names;
    // Both queries share this one field set.
    adsCount->ExtraFields = &m_names;
    AddConnection(QStringLiteral("rdsCalendarRP"), adsCalendarRP);
    SetMasterDataset(adsCalendarRP);
}

TfrmCalendarRP::TfrmCalendarRP(QWidget *parent)
    : ReportFormFor(parent)
    , m_box(new QGroupBox(this))
    , m_label(new QLabel(m_box))
    , cxSpinYear(new QSpinBox(m_box))
{
    // QSpinBox clamps any value outside 2000–3000 to the nearer end.
    cxSpinYear->setRange(2000, 3000);
    auto *row = new QHBoxLayout(m_box);
    row->addWidget(m_label);
    row->addWidget(cxSpinYear, 1);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->addWidget(m_box);
    layout->addStretch();
    // Keeps m_begin and m_end in step with every year the user picks.
    connect(cxSpinYear, &QSpinBox::valueChanged, this, &TfrmCalendarRP::YearChanged);
}

void TfrmCalendarRP::Translate()
{
    setWindowTitle(tr("รายงานวันหยุดประจำปี"));
    m_box->setTitle(tr("เลือกปี"));
    m_label->setText(tr("ปี"));
}

void TfrmCalendarRP::FormCreate()
{
    cxSpinYear->setValue(kronivo::report::reportToday().year());
    // Called directly because setValue emits nothing when the year is already shown, which would
    // leave the bounds at 0.
    YearChanged();
}

void TfrmCalendarRP::SetYear(int year)
{
    cxSpinYear->setValue(year);
}

int TfrmCalendarRP::Year() const
{
    return cxSpinYear->value();
}

void TfrmCalendarRP::YearChanged()
{
    // From the year itself: a date text read back in the user's format
    // could land in another year (two-digit years, Buddhist-era settings).
    const int year = cxSpinYear->value();
    m_begin = zu::encodeDate(year, 1, 1);
    // Ending at 23:59:59.999 keeps a 31 December row with a time inside the inclusive upper bound.
    m_end = zu::encodeDateTime(year, 12, 31, 23, 59, 59, 999);
}

bool TfrmCalendarRP::PrepareModule(TDMCalendarRP *module)
{
    TVLMADODataset *holidays = module->adsCalendarRP;
    // Closed first so the new conditions take effect on open.
    holidays->close();
    holidays->WHEREItems().DisableAll(false);
    // The trailing true is passed along with the values for all three conditions; isHoliday gets
    // 1.
    holidays->WHEREItems().SetValues({QStringLiteral("BeginDate"), QStringLiteral("EndDate"), QStringLiteral("isHoliday")},
                                     {WhereDateValue(holidays, m_begin), WhereDateValue(holidays, m_end), 1}, true);
    holidays->open();
    // The count of calendar rows from 1 January to 31 December of the chosen year.
    const int days = OpenDateRange(module->adsCount, m_begin, m_end);
    // recordCount is read only after the holiday query has been opened above.
    SetReportParams(module, {QStringLiteral("AYearOf"), QStringLiteral("AAmtOfYear"), QStringLiteral("AAmtOfHoliday")},
                    {Year(), QString::number(days), holidays->recordCount()});
    UseReportLayout(*module, QStringLiteral("CalenderRP.rav"), kCalendarReport, {});
    return true;
}

// The holiday query supplies the report's rows.
TDataSet *TfrmCalendarRP::ReportRows(TDMCalendarRP *module)
{
    return module->adsCalendarRP;
}
