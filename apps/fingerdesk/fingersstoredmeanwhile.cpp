#include "fingersstoredmeanwhile.h"

#include "biometrics/stores/empfingerprintstore.h"
#include "dataset/filtering/vlmadodataset.h"

#include <algorithm>
#include <map>
#include <set>

namespace {

// A finger row this desk writes a template for: inserted, or changed with
// another template than it was read with.
struct EnrolledHere {
    int finger = 0;
    bool inserted = false;
    QByteArray readTemplate; // as read; a new row had none
};

// The keys of the finger rows this desk deletes in the same save: a new
// row of such a finger takes the place of one this desk read.
std::set<int> keysDeletedHere(const TVLMADODataset &fingers)
{
    std::set<int> keys;
    if (const TField *key = fingers.findField(QStringLiteral("PK_EmpFingerPrintID")))
        for (const QVariant &value : fingers.deletedValues(key->index()))
            keys.insert(value.toInt());
    return keys;
}

std::vector<EnrolledHere> fingersEnrolledHere(const TVLMADODataset &fingers)
{
    std::vector<EnrolledHere> enrolled;
    const TField *finger = fingers.findField(QStringLiteral("FingerIndex"));
    const TField *features = fingers.findField(QStringLiteral("Features"));
    if (!fingers.active() || !finger || !features)
        return enrolled;
    for (int row = 0; row < fingers.recordCount(); ++row) {
        const TUpdateStatus status = fingers.rowStatus(row);
        const QByteArray now = fingers.valueAt(row, features->index()).toByteArray();
        const QByteArray read = fingers.originalValueAt(row, features->index()).toByteArray();
        if (status == TUpdateStatus::usInserted)
            enrolled.push_back({fingers.valueAt(row, finger->index()).toInt(), true, {}});
        else if (status == TUpdateStatus::usModified && now != read)
            enrolled.push_back({fingers.valueAt(row, finger->index()).toInt(), false, read});
    }
    return enrolled;
}

} // namespace

bool FindFingersStoredMeanwhile(const QSqlDatabase &connection, const TVLMADODataset &fingers, int empID, std::vector<int> &found,
                                QString *error)
{
    found.clear();
    const std::vector<EnrolledHere> enrolled = fingersEnrolledHere(fingers);
    if (enrolled.empty() || empID <= 0)
        return true;
    std::map<int, kronivo::StoredFinger> stored;
    if (!kronivo::LoadStoredFingers(connection, empID, stored, error))
        return false;
    const std::set<int> deletedHere = keysDeletedHere(fingers);
    for (const EnrolledHere &here : enrolled) {
        const auto now = stored.find(here.finger);
        // A changed row whose stored row is gone meets its own refusal when
        // it is written (the row cannot be located).
        const bool storedMeanwhile = here.inserted ? now != stored.end() && !deletedHere.count(now->second.key)
                                                   : now != stored.end() && now->second.features != here.readTemplate;
        if (storedMeanwhile)
            found.push_back(here.finger);
    }
    return true;
}

void TakeReplacedFingersAsStored(TVLMADODataset &fingers, const std::vector<int> &replaced)
{
    const TField *finger = fingers.findField(QStringLiteral("FingerIndex"));
    if (!fingers.active() || !finger)
        return;
    for (int row = 0; row < fingers.recordCount(); ++row)
        if (fingers.rowStatus(row) == TUpdateStatus::usModified
            && std::find(replaced.begin(), replaced.end(), fingers.valueAt(row, finger->index()).toInt()) != replaced.end())
            fingers.takeStoredAsRead(row);
}

bool DeleteFingersReplacedHere(const QSqlDatabase &connection, const TVLMADODataset &fingers, int empID,
                               const std::vector<int> &replaced, std::vector<int> &keys, QString *error)
{
    keys.clear();
    std::map<int, kronivo::StoredFinger> stored;
    if (!kronivo::LoadStoredFingers(connection, empID, stored, error))
        return false;
    const std::set<int> deletedHere = keysDeletedHere(fingers);
    for (const EnrolledHere &here : fingersEnrolledHere(fingers)) {
        const auto now = stored.find(here.finger);
        if (!here.inserted || now == stored.end() || deletedHere.count(now->second.key)
            || std::find(replaced.begin(), replaced.end(), here.finger) == replaced.end())
            continue;
        if (!kronivo::DeleteEmpFingerprint(connection, empID, here.finger, error))
            return false;
        keys.push_back(now->second.key);
    }
    return true;
}
