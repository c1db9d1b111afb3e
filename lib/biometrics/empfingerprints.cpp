/*
 * Reads enrolled fingerprints joined with their employees into one read-only dataset and hands its
 * rows to a sample list. The constructor sets the query, the update and type tables and the filter
 * items. LoadSamples opens the dataset only when it is not active, and Reopen closes and opens it
 * again. Two OR groups filter on the employee's and the finger's inactive flag being 0 or null,
 * and an employee-id item is added but left disabled.
 */
#include "biometrics/empfingerprints.h"

#include "biometrics/biosamplelist.h"

namespace {

// An OR group of "column = 0" and "column IS NULL": the flag is off.
void addFlagOffGroup(TWHEREItems &items, const QString &groupName, const QString &zeroName, const QString &nullName,
                     const QString &column)
{
    // The group's own items are joined by OR, so either "= 0" or "IS NULL" matches. A plain "= 0"
    // alone would drop rows whose flag is null, because NULL = 0 is never true in SQL.
    TWHEREItem &group = items.Add();
    group.SetItemName(groupName);
    group.Items().SetLogicType(lgtOr);
    group.Items().AddItem(zeroName, 0).SetFieldName(column);
    TWHEREItem &isNull = group.Items().AddItem(nullName, QVariant(), ctIsNull);
    isNull.SetFieldName(column);
}

} // namespace

QString TdmEmpFingerprints::statement()
{
    // Both tables have an IsInactive column: the finger's keeps the plain name
    // the samples read, the employee's is EmpIsInactive.
    return QStringLiteral("SELECT HR_EMPFINGERPRINT.PK_EmpFingerPrintID, HR_EMPFINGERPRINT.EMPID, HR_EMP.EMPCode AS EmpCode, "
                          "HR_EMP.DeviceCode, HR_EMP.FirstNameEN, HR_EMP.MiddleNameEN, HR_EMP.LastNameEN, HR_EMP.FirstNameTH, "
                          "HR_EMP.LastNameTH, HR_EMP.StartDate, HR_EMP.Birthdate, HR_EMPFINGERPRINT.FingerIndex, "
                          "HR_EMPFINGERPRINT.GValue, HR_EMPFINGERPRINT.Features, HR_EMP.IsInactive AS EmpIsInactive, "
                          "HR_EMPFINGERPRINT.IsInactive AS IsInactive, HR_EMPFINGERPRINT.IsNotForAttn, "
                          "HR_EMPFINGERPRINT.AccessControlBits, HR_EMPFINGERPRINT.KeyCode, HR_EMP.IsAccessPeriodLimited, "
                          "HR_EMP.AccessPeriodStart, HR_EMP.AccessPeriodEnd "
                          "FROM HR_EMPFINGERPRINT INNER JOIN HR_EMP ON HR_EMPFINGERPRINT.EMPID = HR_EMP.PK_EMPID "
                          "WHERE (1=1) ORDER BY HR_EMPFINGERPRINT.GValue, HR_EMPFINGERPRINT.PK_EmpFingerPrintID");
}

TdmEmpFingerprints::TdmEmpFingerprints(const QSqlDatabase &connection)
    : m_fingerprints(connection)
{
    m_fingerprints.setCommandText(statement());
    m_fingerprints.setUpdateTable(QStringLiteral("HR_EMPFINGERPRINT"));
    m_fingerprints.setTypeTables({QStringLiteral("HR_EMP")});
    // EmpIsInactive is an alias of HR_EMP.IsInactive rather than a column of the update table, so
    // its type is given here by name as integer.
    m_fingerprints.setFieldType(QStringLiteral("EmpIsInactive"), TFieldType::ftInteger);
    m_fingerprints.IsReadOnly = true;
    TWHEREItems &items = m_fingerprints.WHEREItems();
    items.SetOwnerName(QStringLiteral("idsEmpFingerPrints"));
    addFlagOffGroup(items, QStringLiteral("EmpIsInactiveGroup"), QStringLiteral("EmpIsInActive"),
                    QStringLiteral("EmpIsInactiveNull"), QStringLiteral("HR_EMP.IsInActive"));
    addFlagOffGroup(items, QStringLiteral("FingerIsInactiveGroup"), QStringLiteral("FingerPrintIsInactive"),
                    QStringLiteral("FingerPrintIsInactiveNull"), QStringLiteral("HR_EMPFINGERPRINT.IsInactive"));
    TWHEREItem &empId = items.AddItem(QStringLiteral("EmpID"), 0);
    empId.SetItemName(QStringLiteral("EMPID"));
    empId.SetFieldName(QStringLiteral("HR_EMPFINGERPRINT.EMPID"));
    empId.SetEnabled(false);
}

// Closing before opening makes the query run again, so the dataset holds rows written since it was
// last opened.
void TdmEmpFingerprints::Reopen()
{
    m_fingerprints.close();
    m_fingerprints.open();
}

bool TdmEmpFingerprints::LoadSamples(TVLMBioSampleList &samples)
{
    // A thrown open error becomes false, giving callers one failure path. A dataset that is
    // already active is reused with the rows it holds and is not queried again.
    try {
        if (!m_fingerprints.active())
            m_fingerprints.open();
    } catch (const std::exception &) {
        return false;
    }
    return samples.LoadFromDataset(&m_fingerprints, 1);
}
