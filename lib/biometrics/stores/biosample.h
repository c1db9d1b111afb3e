#pragma once
// TVLMBioSample: one enrolled fingerprint row in memory: the template, whose
// finger it is, what a touch of it may do, and the score identification gave.

#include "biometrics/matching/vffeatures.h"
#include "biometrics/stores/timeactions.h"
#include "dataset/objects/dbpersistent.h"

// The text shown for an employee code that the row does not carry.
inline const QString kUnknownEmpCode = QStringLiteral("***");

class TVLMBioSample : public TVLMDBPersistent {
public:
    explicit TVLMBioSample(TZuPersistent *owner = nullptr);
    static const ClassInfo &staticClass();
    const ClassInfo &classType() const override { return staticClass(); }

    // Copies everything but DeviceCode and MatchScore.
    void Assign(TZuPersistent *source) override;

    // Columns the dataset lacks are read as their defaults and skipped when
    // writing; the stored G value is kept as it is on loading.
    void LoadFromDataset(TDataSet &dataSet) override;
    void SaveToDataset(TDataSet &dataSet) override;

    // Takes a copy of the holder's template and its G value read by the kit.
    void SetFromFeatures(const TVLMVFFeatures &features, const kronivo::FingerprintKit &kit);
    // Reads the template's G value again and copies it into GValue.
    void UpdateGValue(const kronivo::FingerprintKit &kit);

    TVLMVFFeatures &GetFeatures() { return m_features; }
    const TVLMVFFeatures &GetFeatures() const { return m_features; }
    TVLMTimeActions &Actions() { return m_actions; }
    const TVLMTimeActions &Actions() const { return m_actions; }

    int EmpID() const { return m_empId; }
    void SetEmpID(int value) { m_empId = value; }
    QString EmpCode() const { return m_empCode; }
    void SetEmpCode(const QString &value) { m_empCode = value; }
    QString DeviceCode() const { return m_deviceCode; }
    void SetDeviceCode(const QString &value) { m_deviceCode = value; }
    int GValue() const { return m_gValue; }
    void SetGValue(int value) { m_gValue = value; }
    int FingerIndex() const { return m_fingerIndex; }
    void SetFingerIndex(int value) { m_fingerIndex = value; }
    int MatchScore() const { return m_matchScore; }
    void SetMatchScore(int value) { m_matchScore = value; }
    QString KeyCode() const { return m_keyCode; }
    void SetKeyCode(const QString &value) { m_keyCode = value; }
    // Off: saving leaves the row's key code as it is (a new template for a
    // finger that may carry one). On by default.
    bool SavesKeyCode() const { return m_savesKeyCode; }
    void SetSavesKeyCode(bool value) { m_savesKeyCode = value; }

private:
    TVLMVFFeatures m_features;
    TVLMTimeActions m_actions;
    int m_empId = 0;
    QString m_empCode;
    QString m_deviceCode;
    int m_gValue = 0;
    int m_fingerIndex = 0;
    int m_matchScore = 0;
    QString m_keyCode;
    bool m_savesKeyCode = true;
};
