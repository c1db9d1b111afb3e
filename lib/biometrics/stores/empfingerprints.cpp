/*
 * Sets up the read-only dataset of enrolled fingerprints and loads it into a sample list. The
 * constructor gives it the query, the update table and three conditions: the employee's inactive
 * flag and the finger's inactive flag must each be 0 or NULL, and an EMPID condition starts
 * disabled. LoadSamples opens the dataset only when it is not active yet, while Reopen closes it
 * and opens it again.
 */
#include "biometrics/stores/empfingerprints.h"

#include "biometrics/stores/biosamplelist.h"
#include "biometrics/stores/empfingerprintstore.h"
#include "timeobject/stores/employeestore.h"

namespace {

// An OR group of "column = 0" and "column IS NULL": the flag is off.
void addFlagOffGroup(TWHEREItems &items, const QString &groupName, const QString &zeroName, const QString &nullName,
                     const QString &column)
{
    // NULL counts as off as well as 0, so rows whose flag was never set still pass.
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
    return kronivo::EnrolledFingerprintsQuery();
}

TdmEmpFingerprints::TdmEmpFingerprints(const QSqlDatabase &connection)
    : m_fingerprints(connection)
{
    m_fingerprints.setCommandText(statement());
    m_fingerprints.setUpdateTable(kronivo::kFingerprintTable);
    m_fingerprints.setTypeTables({kronivo::kEmployeeTable});
    m_fingerprints.setFieldType(QStringLiteral("EmpIsInactive"), TFieldType::ftInteger);
    m_fingerprints.IsReadOnly = true;
    TWHEREItems &items = m_fingerprints.WHEREItems();
    items.SetOwnerName(QStringLiteral("idsEmpFingerPrints"));
    addFlagOffGroup(items, QStringLiteral("EmpIsInactiveGroup"), QStringLiteral("EmpIsInActive"),
                    QStringLiteral("EmpIsInactiveNull"), kronivo::kEmployeeTable + QStringLiteral(".IsInActive"));
    addFlagOffGroup(items, QStringLiteral("FingerIsInactiveGroup"), QStringLiteral("FingerPrintIsInactive"),
                    QStringLiteral("FingerPrintIsInactiveNull"), kronivo::kFingerprintTable + QStringLiteral(".IsInactive"));
    // Added with the value 0 and disabled, so until a caller arms it the dataset is not narrowed
    // to one employee.
    TWHEREItem &empId = items.AddItem(QStringLiteral("EmpID"), 0);
    empId.SetItemName(QStringLiteral("EMPID"));
    empId.SetFieldName(kronivo::kFingerprintTable + QStringLiteral(".EMPID"));
    empId.SetEnabled(false);
}

void TdmEmpFingerprints::Reopen()
{
    m_fingerprints.close();
    m_fingerprints.open();
}

bool TdmEmpFingerprints::LoadSamples(TVLMBioSampleList &samples)
{
    try {
        if (!m_fingerprints.active())
            m_fingerprints.open();
    } catch (const std::exception &) {
        // A failure to open is reported as false instead of being thrown to the caller.
        return false;
    }
    return samples.LoadFromDataset(&m_fingerprints, 1);
}
