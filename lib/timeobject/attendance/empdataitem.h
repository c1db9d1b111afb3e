/*
 * Declares an employee base whose properties are pure virtual accessor pairs, and a concrete item
 * that backs each pair with a private member. Reflection, loading and copying use only the virtual
 * accessors, so they serve any subclass. AcceptKeyInput is the one property the base stores
 * itself, and each path handles it separately.
 */
#pragma once
// An employee: one row of HR_EMP as the suite's modules share it.
// TVLMEmpRootData reads the row through abstract accessors; TVLMEmpDataItem
// keeps every property in a field of its own.

#include "dataset/objects/dataitem.h"
#include "zu/values/zudatetime.h"

class TVLMEmpRootData : public TVLMDataItem {
public:
    // The owner is only passed on to TVLMDataItem.
    explicit TVLMEmpRootData(TZuPersistent *owner = nullptr)
        : TVLMDataItem(owner)
    {}
    static const ClassInfo &staticClass();
    // Virtual so that a base pointer reports the most derived class; each subclass overrides it
    // with its own staticClass.
    const ClassInfo &classType() const override { return staticClass(); }

    // No storage here: a subclass must implement every getter and setter before it can be
    // instantiated.
    virtual QString GetFirstNameEN() const = 0;
    virtual QString GetLastNameEN() const = 0;
    virtual QString GetTitleEN() const = 0;
    virtual void SetFirstNameEN(const QString &) = 0;
    virtual void SetLastNameEN(const QString &) = 0;
    virtual void SetTitleEN(const QString &) = 0;
    virtual QString GetDeviceCode() const = 0;
    virtual qint32 GetDomainID() const = 0;
    virtual QString GetEmpCode() const = 0;
    virtual QString GetFirstNameTH() const = 0;
    virtual qint32 GetEmpID() const = 0;
    virtual bool GetIsAllowOT() const = 0;
    virtual QString GetLastNameTH() const = 0;
    virtual qint32 GetPaymentTypeID() const = 0;
    virtual qint32 GetShiftID() const = 0;
    virtual TDateTime GetStartDate() const = 0;
    virtual QString GetTitleTH() const = 0;
    virtual qint32 GetWageTypeID() const = 0;
    virtual void SetDeviceCode(const QString &) = 0;
    // Setters take scalars by const reference; the concrete item just copies them in.
    virtual void SetDomainID(const qint32 &) = 0;
    virtual void SetEmpCode(const QString &) = 0;
    virtual void SetFirstNameTH(const QString &) = 0;
    virtual void SetEmpID(const qint32 &) = 0;
    virtual void SetIsAllowOT(const bool &) = 0;
    virtual void SetLastNameTH(const QString &) = 0;
    virtual void SetPaymentTypeID(const qint32 &) = 0;
    virtual void SetShiftID(const qint32 &) = 0;
    virtual void SetStartDate(const TDateTime &) = 0;
    virtual void SetTitleTH(const QString &) = 0;
    virtual void SetWageTypeID(const qint32 &) = 0;

    // A plain public field outside the accessor scheme. LoadFromDataset and Assign write it
    // directly, and the ClassInfo reaches it by member pointer.
    bool AcceptKeyInput = false;

    // Reads every property by column name through the setters, so it fills any subclass.
    void LoadFromDataset(TDataSet &dataSet) override;
};

// The concrete employee: each override reads or writes one private member, with no checks.
class TVLMEmpDataItem : public TVLMEmpRootData {
public:
    explicit TVLMEmpDataItem(TZuPersistent *owner = nullptr)
        : TVLMEmpRootData(owner)
    {}
    static const ClassInfo &staticClass();
    const ClassInfo &classType() const override { return staticClass(); }

    QString GetFirstNameEN() const override { return m_firstNameEN; }
    QString GetLastNameEN() const override { return m_lastNameEN; }
    QString GetTitleEN() const override { return m_titleEN; }
    void SetFirstNameEN(const QString &v) override { m_firstNameEN = v; }
    void SetLastNameEN(const QString &v) override { m_lastNameEN = v; }
    void SetTitleEN(const QString &v) override { m_titleEN = v; }
    QString GetDeviceCode() const override { return m_deviceCode; }
    qint32 GetDomainID() const override { return m_domainID; }
    QString GetEmpCode() const override { return m_empCode; }
    QString GetFirstNameTH() const override { return m_firstNameTH; }
    qint32 GetEmpID() const override { return m_empID; }
    bool GetIsAllowOT() const override { return m_isAllowOT; }
    QString GetLastNameTH() const override { return m_lastNameTH; }
    qint32 GetPaymentTypeID() const override { return m_paymentTypeID; }
    qint32 GetShiftID() const override { return m_shiftID; }
    TDateTime GetStartDate() const override { return m_startDate; }
    QString GetTitleTH() const override { return m_titleTH; }
    qint32 GetWageTypeID() const override { return m_wageTypeID; }
    void SetDeviceCode(const QString &v) override { m_deviceCode = v; }
    void SetDomainID(const qint32 &v) override { m_domainID = v; }
    void SetEmpCode(const QString &v) override { m_empCode = v; }
    void SetFirstNameTH(const QString &v) override { m_firstNameTH = v; }
    void SetEmpID(const qint32 &v) override { m_empID = v; }
    void SetIsAllowOT(const bool &v) override { m_isAllowOT = v; }
    void SetLastNameTH(const QString &v) override { m_lastNameTH = v; }
    void SetPaymentTypeID(const qint32 &v) override { m_paymentTypeID = v; }
    void SetShiftID(const qint32 &v) override { m_shiftID = v; }
    void SetStartDate(const TDateTime &v) override { m_startDate = v; }
    void SetTitleTH(const QString &v) override { m_titleTH = v; }
    void SetWageTypeID(const qint32 &v) override { m_wageTypeID = v; }

    // Copies every property, AcceptKeyInput included, from an employee source.
    void Assign(TZuPersistent *source) override;

private:
    // Numbers and the flag default to 0 and false, strings to empty and StartDate to the empty
    // date, so a fresh item reads as blank.
    qint32 m_empID = 0, m_paymentTypeID = 0, m_domainID = 0, m_wageTypeID = 0, m_shiftID = 0;
    QString m_empCode, m_deviceCode, m_titleTH, m_titleEN, m_firstNameTH, m_firstNameEN, m_lastNameTH, m_lastNameEN;
    bool m_isAllowOT = false;
    TDateTime m_startDate = zu::kEmptyDateTime;
};
