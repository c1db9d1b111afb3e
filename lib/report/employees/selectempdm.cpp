/*
 * Builds the data modules that the employee pickers and lookups read. Each constructor registers
 * its queries with addModuleQuery, adds any conditions, and names the master dataset. TDMSelectEmp
 * gives the employee query ShiftID and PayTypeID conditions and adds the shift list.
 * TDMWIEmpSelect also opens that shift list. TdmLookupEmp uses the same employee query with one
 * more FilterItem condition.
 */
#include "report/employees/selectempdm.h"

#include "dataset/filtering/vlmadodataset.h"
#include "report/modulequery.h"
#include "timebill/stores/shiftstore.h"
#include "timeobject/stores/employeestore.h"
#include "ui/forms/globalstorage.h"

using kronivo::report::addModuleQuery;

TDMSelectEmp::TDMSelectEmp(QObject *parent)
    : TVLMDataModule(parent)
{
    adsSelectEmp = addModuleQuery(*this, QStringLiteral("adsSelectEmp"), kronivo::EmployeesByCodeQuery());
    adsSelectEmp->WHEREItems().AddItem(QStringLiteral("ShiftID"), QVariant());
    // The condition is named PayTypeID but filters the column PaymentTypeID, so callers must look
    // it up by its condition name.
    adsSelectEmp->WHEREItems().AddItem(QStringLiteral("PayTypeID"), QVariant()).SetFieldName(QStringLiteral("PaymentTypeID"));
    adsSelectEmp->WHEREItems().DisableAll(false);
    // A shift keeps no type: the list names the columns it has.
    adsShiftTypeLP = addModuleQuery(*this, QStringLiteral("adsShiftTypeLP"), kronivo::ShiftAllowancesQuery());
    SetMasterDataset(adsSelectEmp);
}

TDMSelectEmp *GetDMSelectEmp()
{
    return GetGlobalModule<TDMSelectEmp>();
}

TDMWIEmpSelect::TDMWIEmpSelect(QObject *parent)
    : TDMSelectEmp(parent)
{
    // The list is opened here because TfrmWIEmpSelect binds adsShiftTypeLP to its shift combo
    // right after creating this module.
    adsShiftTypeLP->open();
}

TdmLookupEmp::TdmLookupEmp(QObject *parent)
    : TVLMDataModule(parent)
{
    idsEmp = addModuleQuery(*this, QStringLiteral("idsEmp"), kronivo::EmployeesByCodeQuery());
    // The empty field name means FilterItem is tied to no column by its own name.
    idsEmp->WHEREItems().AddItem(QStringLiteral("FilterItem"), QVariant()).SetFieldName(QString());
    idsEmp->WHEREItems().AddItem(QStringLiteral("PayTypeID"), QVariant()).SetFieldName(QStringLiteral("PaymentTypeID"));
    idsEmp->WHEREItems().AddItem(QStringLiteral("ShiftID"), QVariant());
    // All three conditions start switched off with DisableAll(true), the same call TfrmWIEmpSelect
    // makes before listing every employee.
    idsEmp->WHEREItems().DisableAll(true);
    SetMasterDataset(idsEmp);
}

TdmLookupDomain::TdmLookupDomain(QObject *parent)
    : TVLMDataModule(parent)
{
    idsDomain = addModuleQuery(*this, QStringLiteral("idsDomain"), QStringLiteral("SELECT * FROM HR_COMPANYDOMAIN WHERE (1=1)"));
    SetMasterDataset(idsDomain);
}

TdmLookupShift::TdmLookupShift(QObject *parent)
    : TVLMDataModule(parent)
{
    idsShift = addModuleQuery(*this, QStringLiteral("idsShift"), kronivo::ShiftsQuery());
    SetMasterDataset(idsShift);
}
