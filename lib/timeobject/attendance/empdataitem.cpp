/*
 * Registers the employee properties for reflection, loads them from an employee dataset and copies
 * them between employee objects. Loading and copying go only through the virtual setters and
 * getters of TVLMEmpRootData. Any subclass that supplies storage works with them; TVLMEmpDataItem
 * is the one shown.
 */
#include "timeobject/attendance/empdataitem.h"

#include "dataset/objects/dbutils.h"
#include "zu/objects/zuclassbuilder.h"

const ClassInfo &TVLMEmpRootData::staticClass()
{
    using E = TVLMEmpRootData;
    // Built once, on the first call, as a function-local static. Each property maps a name to a
    // getter and setter pair, except AcceptKeyInput, a plain field given by member pointer.
    static const ClassInfo cls = ClassBuilder<E>(QStringLiteral("TVLMEmpRootData"), TVLMDataItem::staticClass())
                                     .property(QStringLiteral("EmpID"), &E::GetEmpID, &E::SetEmpID)
                                     .property(QStringLiteral("EmpCode"), &E::GetEmpCode, &E::SetEmpCode)
                                     .property(QStringLiteral("DeviceCode"), &E::GetDeviceCode, &E::SetDeviceCode)
                                     .property(QStringLiteral("TitleTH"), &E::GetTitleTH, &E::SetTitleTH)
                                     .property(QStringLiteral("TitleEN"), &E::GetTitleEN, &E::SetTitleEN)
                                     .property(QStringLiteral("FirstNameTH"), &E::GetFirstNameTH, &E::SetFirstNameTH)
                                     .property(QStringLiteral("FirstNameEN"), &E::GetFirstNameEN, &E::SetFirstNameEN)
                                     .property(QStringLiteral("LastNameTH"), &E::GetLastNameTH, &E::SetLastNameTH)
                                     .property(QStringLiteral("LastNameEN"), &E::GetLastNameEN, &E::SetLastNameEN)
                                     .property(QStringLiteral("PaymentTypeID"), &E::GetPaymentTypeID, &E::SetPaymentTypeID)
                                     .property(QStringLiteral("IsAllowOT"), &E::GetIsAllowOT, &E::SetIsAllowOT)
                                     .property(QStringLiteral("DomainID"), &E::GetDomainID, &E::SetDomainID)
                                     .property(QStringLiteral("StartDate"), &E::GetStartDate, &E::SetStartDate)
                                     .typeName(QStringLiteral("TDateTime"))
                                     .property(QStringLiteral("WageTypeID"), &E::GetWageTypeID, &E::SetWageTypeID)
                                     .property(QStringLiteral("ShiftID"), &E::GetShiftID, &E::SetShiftID)
                                     .property(QStringLiteral("AcceptKeyInput"), &E::AcceptKeyInput)
                                     .build();
    return cls;
}

const ClassInfo &TVLMEmpDataItem::staticClass()
{
    // Adds no properties of its own; the root's ClassInfo is passed as the base.
    static const ClassInfo cls =
        ClassBuilder<TVLMEmpDataItem>(QStringLiteral("TVLMEmpDataItem"), TVLMEmpRootData::staticClass()).build();
    return cls;
}

void TVLMEmpRootData::LoadFromDataset(TDataSet &ds)
{
    // The key column PK_EMPID feeds EmpID and text columns are trimmed; the second arguments are
    // the fallbacks handed to the field readers: 0, false or the empty date.
    SetEmpID(GetFieldAsInteger(FindField(ds, QStringLiteral("PK_EMPID")), 0));
    SetEmpCode(GetFieldAsTrimmedString(FindField(ds, QStringLiteral("EmpCode"))));
    SetDeviceCode(GetFieldAsTrimmedString(FindField(ds, QStringLiteral("DeviceCode"))));
    SetTitleTH(GetFieldAsTrimmedString(FindField(ds, QStringLiteral("TitleTH"))));
    SetTitleEN(GetFieldAsTrimmedString(FindField(ds, QStringLiteral("TitleEN"))));
    SetFirstNameTH(GetFieldAsTrimmedString(FindField(ds, QStringLiteral("FirstNameTH"))));
    SetFirstNameEN(GetFieldAsTrimmedString(FindField(ds, QStringLiteral("FirstNameEN"))));
    SetLastNameTH(GetFieldAsTrimmedString(FindField(ds, QStringLiteral("LastNameTH"))));
    SetLastNameEN(GetFieldAsTrimmedString(FindField(ds, QStringLiteral("LastNameEN"))));
    SetPaymentTypeID(GetFieldAsInteger(FindField(ds, QStringLiteral("PaymentTypeID")), 0));
    SetIsAllowOT(GetFieldAsBoolean(FindField(ds, QStringLiteral("IsAllowOT")), false));
    SetDomainID(GetFieldAsInteger(FindField(ds, QStringLiteral("DomainID")), 0));
    SetStartDate(GetFieldAsDateTime(FindField(ds, QStringLiteral("StartDate")), zu::kEmptyDateTime));
    SetWageTypeID(GetFieldAsInteger(FindField(ds, QStringLiteral("WageTypeID")), 0));
    SetShiftID(GetFieldAsInteger(FindField(ds, QStringLiteral("ShiftID")), 0));
    // AcceptKeyInput has no accessor, so it is set directly.
    AcceptKeyInput = GetFieldAsBoolean(FindField(ds, QStringLiteral("AcceptKeyInput")), false);
}

void TVLMEmpDataItem::Assign(TZuPersistent *source)
{
    // A TVLMEmpRootData source of any subclass is copied property by property through its getters;
    // any other source goes to the base Assign.
    auto *emp = dynamic_cast<TVLMEmpRootData *>(source);
    if (!emp) {
        TVLMEmpRootData::Assign(source);
        return;
    }
    SetEmpID(emp->GetEmpID());
    SetEmpCode(emp->GetEmpCode());
    SetDeviceCode(emp->GetDeviceCode());
    SetTitleTH(emp->GetTitleTH());
    SetTitleEN(emp->GetTitleEN());
    SetFirstNameTH(emp->GetFirstNameTH());
    SetFirstNameEN(emp->GetFirstNameEN());
    SetLastNameTH(emp->GetLastNameTH());
    SetLastNameEN(emp->GetLastNameEN());
    SetPaymentTypeID(emp->GetPaymentTypeID());
    SetIsAllowOT(emp->GetIsAllowOT());
    SetDomainID(emp->GetDomainID());
    SetStartDate(emp->GetStartDate());
    SetWageTypeID(emp->GetWageTypeID());
    SetShiftID(emp->GetShiftID());
    // Set directly because it is a field, not a virtual property.
    AcceptKeyInput = emp->AcceptKeyInput;
}
