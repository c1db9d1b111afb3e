/*
 * Searches for a new fingerprint in two passes. The first covers the other employees' active
 * fingers loaded from the database, and the second the same employee's other fingers taken from
 * the window's rows. Each pass drops the entries that must not count before asking the kit for its
 * best match, and the first hit is copied into found.
 */
#include "enrolment/duplicatecheck.h"

#include "biometrics/matching/verifinger.h"
#include "biometrics/stores/biosamplelist.h"
#include "biometrics/stores/empfingerprints.h"
#include "biometrics/stores/empfingerprintstore.h"
#include "dataset/rows/dataset.h"

#include <QtCore/QCoreApplication>

namespace kronivo {

namespace {

// Removes every sample the predicate picks.
template <class Pick>
void removeSamples(TVLMBioSampleList &list, Pick pick)
{
    // Walks backwards so that deleting index i does not shift the items still to be visited.
    for (int i = list.GetCount() - 1; i >= 0; --i)
        if (pick(*list.GetItem(i)))
            list.Delete(i);
}

bool report(TVLMBioSample *hit, TVLMBioSample &found, const QString *empCode = nullptr)
{
    if (!hit)
        return false;
    found.Assign(hit);
    found.SetMatchScore(hit->MatchScore());
    if (empCode)
        found.SetEmpCode(*empCode);
    return true;
}

} // namespace

QString SamePersonText()
{
    return QCoreApplication::translate("TfrmEmpFingerprint", "คนเดียวกัน");
}

int LoadActiveFingerprints(const QSqlDatabase &db, TVLMBioSampleList &list)
{
    TdmEmpFingerprints fingerprints(db);
    // With the employee filter disabled, the fingers of all employees are loaded, not those of
    // one.
    if (TWHEREItem *empId = fingerprints.GetEmpIDWhereItem())
        empId->SetEnabled(false);
    try {
        fingerprints.Reopen();
    } catch (const std::exception &) {
        // A failed reopen leaves an empty list and a count of zero, so the check goes on without
        // other employees instead of raising.
        list.Clear();
        return 0;
    }
    if (!fingerprints.LoadSamples(list))
        return 0;
    return list.GetCount();
}

bool CheckDuplicateIn(TVLMVeriFinger &kit, TVLMBioSampleList &others, TVLMBioSampleList &own, const TVLMBioSample &newSample,
                      int threshold, TVLMBioSample &found)
{
    const QByteArray &probe = newSample.GetFeatures().GetFeatures();
    if (probe.isEmpty())
        return false;
    // The employee's own stored rows are dropped here; their current fingers are checked in the
    // second pass, from own.
    removeSamples(others, [&](const TVLMBioSample &s) { return s.EmpID() == newSample.EmpID(); });
    if (report(kit.IdentifyBest(probe, threshold, kDuplicateSearchWindow, &others), found))
        return true;
    // Only the employee's other fingers remain, so a new sample of a finger never matches that
    // finger's earlier sample.
    removeSamples(own, [&](const TVLMBioSample &s) { return s.FingerIndex() == newSample.FingerIndex(); });
    const QString same = SamePersonText();
    return report(kit.IdentifyBest(probe, threshold, kDuplicateSearchWindow, &own), found, &same);
}

bool CheckDuplicate(TVLMVeriFinger &kit, const QSqlDatabase &db, const TVLMBioSample &newSample, TDataSet *ownRows, int threshold,
                    TVLMBioSample &found)
{
    TVLMBioSampleList others;
    LoadActiveFingerprints(db, others);
    TVLMBioSampleList own;
    if (ownRows && ownRows->active())
        own.LoadFromDataset(ownRows, 1);
    return CheckDuplicateIn(kit, others, own, newSample, threshold, found);
}

std::optional<QString> KeyCodeOwner(const QSqlDatabase &db, const QString &keyCode, int empID)
{
    // A code that is blank after trimming is owned by nobody.
    const QString code = keyCode.trimmed();
    if (code.isEmpty())
        return std::nullopt;
    return FindKeyCodeOwner(db, code, empID);
}

} // namespace kronivo
