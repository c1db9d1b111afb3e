/*
 * Compares the finger rows this desk is about to write with the stored rows for the same employee.
 * It finds fingers another desk wrote after this desk read them and, for those the user chose to
 * replace, clears the way for this desk's rows. fingersWrittenHere turns the dataset's inserted,
 * modified and deleted rows into WrittenHere entries, and writtenMeanwhile decides each conflict
 * against the stored row found by finger index. FindFingersStoredMeanwhile only reports;
 * DeleteFingersReplacedHere changes stored rows before the dataset writes its own.
 */
#include "fingersstoredmeanwhile.h"

#include "biometrics/stores/empfingerprintstore.h"
#include "dataset/filtering/vlmadodataset.h"

#include <algorithm>
#include <functional>
#include <map>
#include <set>

namespace {

// A finger row this desk writes: inserted, changed or deleted.
struct WrittenHere {
    enum Kind { Inserted, Changed, Deleted };
    Kind kind = Inserted;
    int finger = 0;
    int key = 0;              // as read; a new row has none
    bool templateOwn = false; // the template is this desk's: changed or deleted here
    QByteArray readTemplate;  // as read
    QVariantList readRow;     // the row as read, by FingerRowColumns()
};

QVariant columnValue(const TVLMADODataset &fingers, const QString &name, const std::function<QVariant(int)> &at)
{
    const TField *field = fingers.findField(name);
    return field ? at(field->index()) : QVariant();
}

QVariantList rowAsRead(const TVLMADODataset &fingers, const std::function<QVariant(int)> &at)
{
    QVariantList row;
    for (const QString &column : kronivo::FingerRowColumns())
        row << columnValue(fingers, column, at);
    return row;
}

std::vector<WrittenHere> fingersWrittenHere(const TVLMADODataset &fingers)
{
    std::vector<WrittenHere> written;
    const TField *finger = fingers.findField(QStringLiteral("FingerIndex"));
    const TField *features = fingers.findField(QStringLiteral("Features"));
    const TField *key = fingers.findField(QStringLiteral("PK_EmpFingerPrintID"));
    if (!fingers.active() || !finger || !features || !key)
        return written;
    for (int row = 0; row < fingers.recordCount(); ++row) {
        const TUpdateStatus status = fingers.rowStatus(row);
        if (status == TUpdateStatus::usInserted) {
            // A new row has no key as read, and its template is entirely this desk's.
            written.push_back({WrittenHere::Inserted, fingers.valueAt(row, finger->index()).toInt(), 0, true, {}, {}});
        } else if (status == TUpdateStatus::usModified) {
            // Modified rows are judged by their original values, the row as this desk read it, so
            // finger and key are the ones the stored row had then.
            const auto read = [&](int column) { return fingers.originalValueAt(row, column); };
            const QByteArray readTemplate = read(features->index()).toByteArray();
            // templateOwn is set only when this desk changed the Features bytes; a change to other
            // columns alone does not make the template its own.
            written.push_back({WrittenHere::Changed, read(finger->index()).toInt(), read(key->index()).toInt(),
                               fingers.valueAt(row, features->index()).toByteArray() != readTemplate, readTemplate,
                               rowAsRead(fingers, read)});
        }
    }
    // Deleted rows are no longer among the rows; their values as read are
    // listed column by column.
    const QVariantList deletedKeys = fingers.deletedValues(key->index());
    for (qsizetype d = 0; d < deletedKeys.size(); ++d) {
        const auto read = [&](int column) { return fingers.deletedValues(column).value(d); };
        written.push_back({WrittenHere::Deleted, read(finger->index()).toInt(), deletedKeys.at(d).toInt(), true,
                           read(features->index()).toByteArray(), rowAsRead(fingers, read)});
    }
    return written;
}

std::set<int> keysDeletedHere(const std::vector<WrittenHere> &written)
{
    std::set<int> keys;
    for (const WrittenHere &here : written)
        if (here.kind == WrittenHere::Deleted)
            keys.insert(here.key);
    return keys;
}

// Whether another desk wrote the finger since this desk read it; now is
// the finger's stored row, if any.
bool writtenMeanwhile(const WrittenHere &here, const kronivo::StoredFinger *now, const std::set<int> &deletedHere)
{
    // Example: this desk deleted key 7 of finger 3 and inserted a new finger 3. A stored finger 3
    // with key 7 is then this desk's own deletion, not another desk's row, while a stored key 9
    // would be another desk's.
    if (here.kind == WrittenHere::Inserted)
        return now && !deletedHere.count(now->key);
    if (!now) // gone: a change has nothing to change; both desks deleted it
        return here.kind == WrittenHere::Changed;
    // The stored row differs when another desk replaced it (a new key). Where this desk also
    // changed the template, it also differs when the stored template no longer matches the one
    // read.
    return now->key != here.key || (here.templateOwn && now->features != here.readTemplate);
}

const kronivo::StoredFinger *storedRow(const std::map<int, kronivo::StoredFinger> &stored, int finger)
{
    const auto it = stored.find(finger);
    return it == stored.end() ? nullptr : &it->second;
}

} // namespace

bool FindFingersStoredMeanwhile(const QSqlDatabase &connection, const TVLMADODataset &fingers, int empID, std::vector<int> &found,
                                QString *error)
{
    found.clear();
    const std::vector<WrittenHere> written = fingersWrittenHere(fingers);
    // A new employee (key 0 or less) has no stored fingers that another desk could have written.
    if (written.empty() || empID <= 0)
        return true;
    std::map<int, kronivo::StoredFinger> stored;
    if (!kronivo::LoadStoredFingers(connection, empID, stored, error))
        return false;
    const std::set<int> deletedHere = keysDeletedHere(written);
    // Each finger is listed once even when several entries name it, and the list is returned
    // sorted.
    for (const WrittenHere &here : written)
        if (writtenMeanwhile(here, storedRow(stored, here.finger), deletedHere)
            && std::find(found.begin(), found.end(), here.finger) == found.end())
            found.push_back(here.finger);
    std::sort(found.begin(), found.end());
    return true;
}

bool DeleteFingersReplacedHere(const QSqlDatabase &connection, const TVLMADODataset &fingers, int empID,
                               const std::vector<int> &replaced, std::vector<int> &keys, QString *error)
{
    keys.clear();
    const std::vector<WrittenHere> written = fingersWrittenHere(fingers);
    if (written.empty() || empID <= 0)
        return true;
    std::map<int, kronivo::StoredFinger> stored;
    if (!kronivo::LoadStoredFingers(connection, empID, stored, error))
        return false;
    const std::set<int> deletedHere = keysDeletedHere(written);
    // The new rows come first in written: the stored row they replace is
    // deleted before a row of the same finger is put back.
    for (const WrittenHere &here : written) {
        const kronivo::StoredFinger *now = storedRow(stored, here.finger);
        const bool replacedHere = std::find(replaced.begin(), replaced.end(), here.finger) != replaced.end();
        const bool deletedByBoth = here.kind == WrittenHere::Deleted && !now;
        // Only two cases touch stored rows: a finger both desks deleted, and a finger the user
        // chose to replace that another desk did write meanwhile.
        if (!deletedByBoth && !(replacedHere && writtenMeanwhile(here, now, deletedHere)))
            continue;
        // The key of a stored row that is not the row that was read is returned, so the caller
        // records that row's removal as well.
        if (now && now->key != here.key && std::find(keys.begin(), keys.end(), now->key) == keys.end())
            keys.push_back(now->key);
        // An insert clears whatever row is stored for the finger. A change or delete puts back the
        // row as it was read, the one the dataset's own write is made against.
        const bool done = here.kind == WrittenHere::Inserted
                              ? kronivo::DeleteEmpFingerprint(connection, empID, here.finger, error)
                              : kronivo::PutBackEmpFingerprint(connection, here.readRow, error);
        if (!done)
            return false;
    }
    return true;
}
