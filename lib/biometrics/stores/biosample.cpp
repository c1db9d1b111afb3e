/*
 * Holds one stored fingerprint sample of an employee, with its feature data and its permitted
 * actions, and maps it to and from dataset rows. staticClass registers its properties with the
 * class builder for the persistence layer. LoadFromDataset and SaveToDataset let the base class
 * handle its own columns first, then read or write this class's columns by name. SetFromFeatures
 * and UpdateGValue keep m_gValue equal to the feature object's value.
 */
#include "biometrics/stores/biosample.h"

#include "dataset/objects/dbutils.h"
#include "dataset/rows/dataset.h"
#include "zu/objects/zuclassbuilder.h"

// The actions object is constructed with this sample as its owner.
TVLMBioSample::TVLMBioSample(TZuPersistent *owner)
    : TVLMDBPersistent(owner)
    , m_actions(this)
{}

const ClassInfo &TVLMBioSample::staticClass()
{
    // Built once, on the first call, and returned by reference afterwards.
    static const ClassInfo cls =
        ClassBuilder<TVLMBioSample>(QStringLiteral("TVLMBioSample"), TVLMDBPersistent::staticClass())
            .property(QStringLiteral("EmpID"), &TVLMBioSample::EmpID, &TVLMBioSample::SetEmpID)
            .property(QStringLiteral("EmpCode"), &TVLMBioSample::EmpCode, &TVLMBioSample::SetEmpCode)
            .property(QStringLiteral("DeviceCode"), &TVLMBioSample::DeviceCode, &TVLMBioSample::SetDeviceCode)
            .property(QStringLiteral("GValue"), &TVLMBioSample::GValue, &TVLMBioSample::SetGValue)
            .property(QStringLiteral("FingerIndex"), &TVLMBioSample::FingerIndex, &TVLMBioSample::SetFingerIndex)
            .property(QStringLiteral("MatchScore"), &TVLMBioSample::MatchScore, &TVLMBioSample::SetMatchScore)
            .property(QStringLiteral("KeyCode"), &TVLMBioSample::KeyCode, &TVLMBioSample::SetKeyCode)
            .build();
    return cls;
}

void TVLMBioSample::Assign(TZuPersistent *source)
{
    auto *other = dynamic_cast<TVLMBioSample *>(source);
    // Any source that is not a bio sample goes to the base class's Assign.
    if (!other) {
        TVLMDBPersistent::Assign(source);
        return;
    }
    m_empId = other->m_empId;
    m_empCode = other->m_empCode;
    m_gValue = other->m_gValue;
    m_fingerIndex = other->m_fingerIndex;
    // Features and actions are copied through their own Assign, so nested state such as the access
    // window goes with them.
    m_features.Assign(&other->m_features);
    m_actions.Assign(&other->m_actions);
    m_keyCode = other->m_keyCode;
}

void TVLMBioSample::LoadFromDataset(TDataSet &dataSet)
{
    TVLMDBPersistent::LoadFromDataset(dataSet);
    // Each column is looked up by name, and each read passes the value to use when the column is
    // absent.
    const auto field = [&](const char *name) { return FindField(dataSet, QString::fromLatin1(name)); };
    m_gValue = GetFieldAsInteger(field("GValue"), 0);
    m_empId = GetFieldAsInteger(field("EMPID"), 0);
    m_empCode = GetFieldAsString(field("EmpCode"), kUnknownEmpCode);
    m_deviceCode = GetFieldAsString(field("DeviceCode"), QString());
    m_fingerIndex = GetFieldAsInteger(field("FingerIndex"), 0);
    // One IsInactive column drives both the features and the actions.
    const bool inactive = GetFieldAsBoolean(field("IsInactive"), false);
    m_features.SetIsInactive(inactive);
    m_actions.SetInactive(inactive);
    m_features.SetFeatures(GetFieldAsBytes(field("Features")));
    // The stored GValue is pushed into the features, so the two agree without computing it again.
    m_features.SetGValue(m_gValue);
    // The column holds the negation: IsNotForAttn true means not for attendance, and a missing
    // column means for attendance.
    m_actions.SetForAttendance(!GetFieldAsBoolean(field("IsNotForAttn"), false));
    m_actions.SetAccessControlBits(GetFieldAsInteger(field("AccessControlBits"), 0));
    m_keyCode = GetFieldAsString(field("KeyCode"), QString());
    // The window setters keep only the time of day of the stored values.
    TVLMAccessPeriodLimit &window = m_actions.AccessPeriod();
    window.SetIsLimited(GetFieldAsBoolean(field("IsAccessPeriodLimited"), false));
    window.SetPeriodStart(GetFieldAsDateTime(field("AccessPeriodStart"), 0));
    window.SetPeriodEnd(GetFieldAsDateTime(field("AccessPeriodEnd"), 0));
}

void TVLMBioSample::SaveToDataset(TDataSet &dataSet)
{
    TVLMDBPersistent::SaveToDataset(dataSet);
    const auto field = [&](const char *name) { return FindField(dataSet, QString::fromLatin1(name)); };
    // A missing column answers false and is skipped.
    SetFieldAsInteger(field("GValue"), m_gValue);
    SetFieldAsInteger(field("FingerIndex"), m_fingerIndex);
    SetFieldAsInteger(field("EMPID"), m_empId);
    SetFieldAsBoolean(field("IsInactive"), m_features.IsInactive());
    SetFieldAsBytes(m_features.GetFeatures(), field("Features"));
    // KeyCode is written only when m_savesKeyCode is set; otherwise the column keeps whatever it
    // held.
    if (m_savesKeyCode)
        SetFieldAsString(field("KeyCode"), m_keyCode);
}

void TVLMBioSample::SetFromFeatures(const TVLMVFFeatures &features, const kronivo::FingerprintKit &kit)
{
    // The new features are copied first, so the GValue computed next by the kit reflects them.
    m_features.SetFeatures(features.GetFeatures());
    UpdateGValue(kit);
}

void TVLMBioSample::UpdateGValue(const kronivo::FingerprintKit &kit)
{
    m_features.UpdateGValue(kit);
    // m_gValue is taken from the features after their update, keeping the two equal.
    m_gValue = m_features.GValue();
}
