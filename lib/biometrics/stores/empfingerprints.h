#pragma once
// TdmEmpFingerprints: the dataset of the usable enrolled fingerprints of the
// active employees, in ascending G order (ties by row key, so the order is
// the same on every backend and every load), with the employee columns the
// fingerprint programs show and the terminal needs.

#include "dataset/filtering/vlmadodataset.h"

class TVLMBioSampleList;

class TdmEmpFingerprints {
public:
    explicit TdmEmpFingerprints(const QSqlDatabase &connection = QSqlDatabase());

    TVLMADODataset &GetFingerprintsDataset() { return m_fingerprints; }
    // The condition "EMPID" (looked up without regard to case; disabled until
    // a caller arms it with SetActiveValue).
    TWHEREItem *GetEmpIDWhereItem() { return m_fingerprints.WHEREItems().FindItem(QStringLiteral("EmpID")); }
    void Reopen();

    // Opens the dataset when needed and loads every row into the list
    // (cleared first); false when the dataset cannot be read.
    bool LoadSamples(TVLMBioSampleList &samples);

    static QString statement();

private:
    TVLMADODataset m_fingerprints;
};
