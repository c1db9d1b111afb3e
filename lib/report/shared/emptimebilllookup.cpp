/*
 * Builds the shared lookup queries that report forms pick from, and opens all of them when the
 * module is made. The pay-period query gets two WHERE items that start disabled and a calculated
 * month-name field. GetEmpTimeBillLookup returns the process-wide instance.
 */
#include "report/shared/emptimebilllookup.h"

#include "dataset/filtering/vlmadodataset.h"
#include "report/modulequery.h"
#include "report/pickers/lookupschedule.h"
#include "timebill/stores/payschedulestore.h"
#include "timebill/stores/shiftstore.h"
#include "ui/forms/globalstorage.h"

TDMEmpTimeBillLookUp::TDMEmpTimeBillLookUp(QObject *parent)
    : TVLMDataModule(parent)
{
    // Each query is registered on this module under its name through addModuleQuery.
    const auto query = [this](const QString &name, const QString &sql) {
        return kronivo::report::addModuleQuery(*this, name, sql);
    };
    adsSchType = query(QStringLiteral("adsSchType"), kronivo::ScheduleTypesQuery());
    adsSch = query(QStringLiteral("adsSch"), kronivo::TypesWithPaySchedulesQuery());
    // The YearOf and SCHTYPEID filters are added but left disabled, so the opening query returns
    // every type's pay periods until a caller enables them.
    adsSch->WHEREItems().AddItem(QStringLiteral("YearOf"), QVariant()).SetEnabled(false);
    adsSch->WHEREItems().AddItem(QStringLiteral("SCHTYPEID"), QVariant()).SetFieldName(QStringLiteral("PK_SCHTypeID"));
    adsSch->WHEREItems().ItemByName(QStringLiteral("SCHTYPEID")).SetEnabled(false);
    TdmLookupSchedule::AddMonthNameField(m_schExtraFields);
    // The extra fields are a member, so they live as long as the module and its query.
    adsSch->ExtraFields = &m_schExtraFields;
    idsEmpShift = query(QStringLiteral("idsEmpShift"), kronivo::ShiftsQuery());
    adsCompanyDomain = query(QStringLiteral("adsCompanyDomain"), QStringLiteral("select * from HR_COMPANYDOMAIN"));
    for (TVLMADODataset *dataSet : {adsSchType, adsSch, idsEmpShift, adsCompanyDomain})
        dataSet->open();
}

TDMEmpTimeBillLookUp::~TDMEmpTimeBillLookUp() = default;

QVariant TDMEmpTimeBillLookUp::GetFirstSchTypeID(TVLMADODataset *dataSet) const
{
    // Only the dataset named "adsSchType" is accepted; any other dataset gives a null variant.
    if (!dataSet || dataSet->name != QLatin1String("adsSchType"))
        return {};
    if (!dataSet->active())
        dataSet->open();
    if (dataSet->isEmpty())
        return {};
    // This moves the dataset's cursor to its first row.
    dataSet->first();
    return dataSet->fieldByName(QStringLiteral("pk_schTypeID"))->value();
}

TDMEmpTimeBillLookUp *GetEmpTimeBillLookup()
{
    return GetGlobalModule<TDMEmpTimeBillLookUp>();
}
