/*
 * Supplies the pay-period picker with two modules. The first holds a period query filtered by
 * pay-period type and year, with a calculated month-name field. The second lists the pay-period
 * types and opens them at construction. Setting the type or year reopens the periods at once,
 * except inside an update bracket. There the outermost EndUpdate reopens them once, and only if
 * the type or year differs from its value when the bracket began.
 */
#include "report/pickers/lookupschedule.h"

#include "dataset/filtering/vlmadodataset.h"
#include "report/modulequery.h"
#include "report/reportclock.h"
#include "timebill/stores/payschedulestore.h"
#include "ui/search/searchcalls.h"

namespace {
const QString kMonthName = QStringLiteral("xfMonthName");
}

TdmLookupSchedule::TdmLookupSchedule(QObject *parent)
    : TVLMDataModule(parent)
    , m_year(kronivo::report::reportToday().year())
{
    // Periods in their order within the year, so "the first" is the first.
    TVLMADODataset *schedule = kronivo::report::addModuleQuery(*this, QStringLiteral("idsSchedule"),
                                                               kronivo::PaySchedulesByNumberQuery());
    schedule->WHEREItems().AddItem(QStringLiteral("SchTypeID"), QVariant()).SetFieldName(QStringLiteral("PaymentSchTypeID"));
    schedule->WHEREItems().AddItem(QStringLiteral("YearOF"), QVariant()).SetFieldName(QStringLiteral("YearOf"));
    // Both conditions start disabled until Refresh arms them with the type and year.
    schedule->WHEREItems().DisableAll(true);
    AddMonthNameField(m_extraFields);
    schedule->ExtraFields = &m_extraFields;
    idsSchedule = schedule;
    SetMasterDataset(idsSchedule);
}

TdmLookupSchedule::~TdmLookupSchedule() = default;

QString TdmLookupSchedule::MonthName(const QVariant &monthOf)
{
    if (monthOf.isNull())
        return {};
    const int month = monthOf.toInt();
    // toInt gives 0 for a value that is not numeric, so such a value also yields "N/A".
    return month >= 1 && month <= 12 ? kronivo::GetThaiMonthName(month) : QStringLiteral("N/A");
}

void TdmLookupSchedule::AddMonthNameField(TVLMExtraFields &fields)
{
    ExtraField monthName;
    monthName.def = TFieldDef(kMonthName, TFieldType::ftString, 20);
    monthName.kind = TFieldKind::fkCalculated;
    fields.fields.push_back(monthName);
    fields.onCalcFields = [](TDataSet &rows) {
        const TField *month = rows.findField(QStringLiteral("MonthOf"));
        // A row without a MonthOf field is treated like a null month and gets an empty name.
        rows.fieldByName(kMonthName)->setValue(MonthName(month ? month->value() : QVariant()));
    };
}

void TdmLookupSchedule::SetSchTypeID(int id)
{
    // Setting the same type again returns early, so repeated sets do not reopen the query.
    if (id == m_schTypeId)
        return;
    m_schTypeId = id;
    Changed();
}

void TdmLookupSchedule::SetYear(int year)
{
    if (year == m_year)
        return;
    m_year = year;
    Changed();
}

void TdmLookupSchedule::Changed()
{
    if (m_updateDepth == 0)
        Refresh();
}

void TdmLookupSchedule::BeginUpdate()
{
    // Only the outermost BeginUpdate records the starting type and year. Example: setting the year
    // to Y+1 and back to Y inside the bracket leaves nothing changed, so EndUpdate does not
    // refresh.
    if (m_updateDepth++ == 0) {
        m_startTypeId = m_schTypeId;
        m_startYear = m_year;
    }
}

void TdmLookupSchedule::EndUpdate()
{
    // An EndUpdate with no matching BeginUpdate is ignored, so the depth never drops below zero.
    if (m_updateDepth > 0 && --m_updateDepth == 0 && (m_startTypeId != m_schTypeId || m_startYear != m_year))
        Refresh();
}

void TdmLookupSchedule::Refresh()
{
    // The count includes every reopen, whether from a setter, EndUpdate or a direct call.
    ++m_refreshes;
    idsSchedule->close();
    idsSchedule->WHEREItems().SetValues({QStringLiteral("SchTypeID"), QStringLiteral("YearOF")}, {m_schTypeId, m_year}, true);
    idsSchedule->open();
}

TdmLookupScheduleType::TdmLookupScheduleType(QObject *parent)
    : TVLMDataModule(parent)
{
    idsScheduleType = kronivo::report::addModuleQuery(*this, QStringLiteral("idsScheduleType"), kronivo::ScheduleTypesQuery());
    SetMasterDataset(idsScheduleType);
    // The types are opened once, here, and this module does not reopen them.
    idsScheduleType->open();
}
