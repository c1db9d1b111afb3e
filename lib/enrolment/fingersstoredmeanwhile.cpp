/*
 * Compares the rows this desk has pending in an employee's fingerprint dataset with what the
 * database holds now, to find fingers another desk wrote in the meantime. fingersWrittenHere turns
 * the dataset's inserted, modified and deleted rows into WrittenHere records carrying their values
 * as read. Comparison loads the employee's stored rows and judges each record with meanwhile().
 * FindFingersStoredMeanwhile reports the fingers, AskAboutFingersStoredMeanwhile words the
 * question about them, and DeleteFingersReplacedHere deletes or puts back stored rows so that this
 * desk's writes can go through. Each entry point builds its own Comparison, so no state carries
 * over between calls.
 */
#include "enrolment/fingersstoredmeanwhile.h"

#include "enrolment/fingernames.h"

#include "biometrics/stores/empfingerprintstore.h"
#include "dataset/filtering/vlmadodataset.h"

#include <QtCore/QCoreApplication>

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
    // True for every inserted or deleted record; for a changed record, only when the current
    // Features value differs from the one read. A change that leaves the template alone therefore
    // does not count another desk's new template as a conflict.
    bool templateOwn = false; // the template is this desk's: changed or deleted here
    QByteArray readTemplate;  // as read
    QVariantList readRow;     // the row as read, by FingerRowColumns()
};

// A column the dataset lacks yields a null QVariant, so rowAsRead still gives one entry per listed
// column.
QVariant columnValue(const TVLMADODataset &fingers, const QString &name, const std::function<QVariant(int)> &at)
{
    const TField *field = fingers.findField(name);
    return field ? at(field->index()) : QVariant();
}

// The callback decides which values are collected: the original values of a modified row or the
// kept values of a deleted one. The list follows the order of kronivo::FingerRowColumns(), which
// is the order PutBackEmpFingerprint receives it in.
QVariantList rowAsRead(const TVLMADODataset &fingers, const std::function<QVariant(int)> &at)
{
    QVariantList row;
    for (const QString &column : kronivo::FingerRowColumns())
        row << columnValue(fingers, column, at);
    return row;
}

// Returns nothing when the dataset is closed or lacks the finger, template or key column.
// Otherwise the records come in row order for the rows still present, followed by the deleted
// rows.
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
            // A new row has no key or values as read; only its current finger number is known.
            written.push_back({WrittenHere::Inserted, fingers.valueAt(row, finger->index()).toInt(), 0, true, {}, {}});
        } else if (status == TUpdateStatus::usModified) {
            // Original values are those the row had when read, so the finger and key are the ones
            // the database row had then.
            const auto read = [&](int column) { return fingers.originalValueAt(row, column); };
            const QByteArray readTemplate = read(features->index()).toByteArray();
            written.push_back({WrittenHere::Changed, read(finger->index()).toInt(), read(key->index()).toInt(),
                               fingers.valueAt(row, features->index()).toByteArray() != readTemplate, readTemplate,
                               rowAsRead(fingers, read)});
        }
    }
    // Deleted rows are no longer among the rows; their values as read are
    // listed column by column.
    const QVariantList deletedKeys = fingers.deletedValues(key->index());
    // The deleted values of each column are parallel lists: index d in every column belongs to the
    // same deleted row.
    for (qsizetype d = 0; d < deletedKeys.size(); ++d) {
        const auto read = [&](int column) { return fingers.deletedValues(column).value(d); };
        written.push_back({WrittenHere::Deleted, read(finger->index()).toInt(), deletedKeys.at(d).toInt(), true,
                           read(features->index()).toByteArray(), rowAsRead(fingers, read)});
    }
    return written;
}

// What this desk writes beside what the database holds now.
struct Comparison {
    // Filled by load(); empty when there is nothing to compare.
    std::vector<WrittenHere> written;
    std::map<int, kronivo::StoredFinger> stored; // by finger
    std::set<int> deletedHere;                   // keys of the rows this desk deletes

    // False with *error when the database refused; nothing to compare when
    // this desk writes nothing.
    bool load(const QSqlDatabase &connection, const TVLMADODataset &fingers, int empID, QString *error)
    {
        written = fingersWrittenHere(fingers);
        // With no pending writes, or with no positive employee id, written is left empty, so every
        // caller's loop finds nothing and the database is not queried.
        if (written.empty() || empID <= 0) {
            written.clear();
            return true;
        }
        // The stored rows are keyed by finger number, so storedRow() finds at most one row per
        // finger.
        if (!kronivo::LoadStoredFingers(connection, empID, stored, error))
            return false;
        for (const WrittenHere &here : written)
            if (here.kind == WrittenHere::Deleted)
                deletedHere.insert(here.key);
        return true;
    }

    const kronivo::StoredFinger *storedRow(int finger) const
    {
        const auto it = stored.find(finger);
        return it == stored.end() ? nullptr : &it->second;
    }

    // Whether another desk wrote the finger since this desk read it.
    bool meanwhile(const WrittenHere &here) const
    {
        // Example: this desk deletes finger 3's row under key 40 and inserts a new finger 3 row.
        // If the database still holds key 40 for finger 3, that key is in deletedHere, so the
        // insert is not counted.
        const kronivo::StoredFinger *now = storedRow(here.finger);
        if (here.kind == WrittenHere::Inserted)
            return now && !deletedHere.count(now->key);
        // A deleted record whose row is gone is not counted, because both desks deleted it.
        if (!now) // gone: a change has nothing to change; both desks deleted it
            return here.kind == WrittenHere::Changed;
        // The key differs when the row was deleted and stored again; the template differs when
        // another desk re-enrolled over the same key.
        return now->key != here.key || (here.templateOwn && now->features != here.readTemplate);
    }
};

} // namespace

// Splits the fingers into those another desk deleted (storedAgain) and those it stored; the latter
// are further split by whether this desk deletes them. Example: fingers {2,3,7}, deletedThere {7},
// deletedHere {3} gives storedAgain {7}, storedThere {2,3}, deleted {3} and replaced {2}.
kronivo::PromptButton AskAboutFingersStoredMeanwhile(const std::vector<int> &fingers, const std::vector<int> &deletedHere,
                                                     const std::vector<int> &deletedThere, bool offerCancel)
{
    const auto namesOf = [](const std::vector<int> &list) {
        QStringList names;
        for (const int finger : list)
            names << GetFingerName(finger);
        return names.join(QStringLiteral(", "));
    };
    const auto listed = [](const std::vector<int> &list, int finger) {
        return std::find(list.begin(), list.end(), finger) != list.end();
    };
    std::vector<int> storedThere, replaced, deleted, storedAgain;
    for (const int finger : fingers) {
        if (listed(deletedThere, finger)) {
            storedAgain.push_back(finger);
            continue;
        }
        storedThere.push_back(finger);
        (listed(deletedHere, finger) ? deleted : replaced).push_back(finger);
    }
    // What the other desk did.
    const QString there = storedAgain.empty() ? QCoreApplication::translate("FingersStoredMeanwhile",
                                                                            "เครื่องอื่นได้จัดเก็บลายนิ้วมือ %1 ของพนักงานคนนี้ในระหว่างนี้")
                                                    .arg(namesOf(storedThere))
                          : storedThere.empty()
                              ? QCoreApplication::translate("FingersStoredMeanwhile",
                                                            "เครื่องอื่นได้ลบลายนิ้วมือ %1 ของพนักงานคนนี้ในระหว่างนี้")
                                    .arg(namesOf(storedAgain))
                              : QCoreApplication::translate("FingersStoredMeanwhile",
                                                            "เครื่องอื่นได้จัดเก็บลายนิ้วมือ %1 และลบลายนิ้วมือ %2 ของพนักงานคนนี้ในระหว่างนี้")
                                    .arg(namesOf(storedThere), namesOf(storedAgain));
    // What this desk's save does to them: one kind in a sentence of its own,
    // several each with its fingers.
    QString yes;
    // Exactly two of the three lists are empty when a single kind is present, and that kind gets a
    // sentence without finger names.
    if (int(replaced.empty()) + int(deleted.empty()) + int(storedAgain.empty()) == 2) {
        yes = !replaced.empty()
                  ? QCoreApplication::translate("FingersStoredMeanwhile", "กด Yes เพื่อแทนที่ด้วยลายนิ้วมือที่ลงทะเบียนที่เครื่องนี้")
              : !deleted.empty()
                  ? QCoreApplication::translate("FingersStoredMeanwhile", "กด Yes เพื่อลบลายนิ้วมือที่เครื่องอื่นจัดเก็บไว้ ตามที่ลบที่เครื่องนี้")
                  : QCoreApplication::translate("FingersStoredMeanwhile", "กด Yes เพื่อจัดเก็บลายนิ้วมือนี้อีกครั้งตามที่แก้ไขที่เครื่องนี้");
    } else {
        QStringList parts;
        if (!replaced.empty())
            parts << QCoreApplication::translate("FingersStoredMeanwhile", "แทนที่ลายนิ้วมือ %1 ด้วยลายนิ้วมือที่ลงทะเบียนที่เครื่องนี้")
                         .arg(namesOf(replaced));
        if (!deleted.empty())
            parts << QCoreApplication::translate("FingersStoredMeanwhile", "ลบลายนิ้วมือ %1 ตามที่ลบที่เครื่องนี้").arg(namesOf(deleted));
        if (!storedAgain.empty())
            parts << QCoreApplication::translate("FingersStoredMeanwhile", "จัดเก็บลายนิ้วมือ %1 อีกครั้งตามที่แก้ไขที่เครื่องนี้")
                         .arg(namesOf(storedAgain));
        // Parts are chained pairwise, so three parts become (first and second) and third, before
        // the Yes wording is put in front.
        yes = parts.takeFirst();
        for (const QString &part : parts)
            yes = QCoreApplication::translate("FingersStoredMeanwhile", "%1 และ%2").arg(yes, part);
        yes = QCoreApplication::translate("FingersStoredMeanwhile", "กด Yes เพื่อ%1").arg(yes);
    }
    // The Cancel line is added only when offerCancel is set, and in that case the answer comes
    // from the three-button prompt.
    const QString text = there + QLatin1Char('\n') + yes + QLatin1Char('\n')
                         + QCoreApplication::translate("FingersStoredMeanwhile",
                                                       "กด No เพื่อยกเลิกการแก้ไขที่เครื่องนี้และโหลดข้อมูลที่จัดเก็บไว้ใหม่");
    if (offerCancel)
        return kronivo::confirmYesNoCancel(text + QLatin1Char('\n')
                                           + QCoreApplication::translate("FingersStoredMeanwhile", "กด Cancel เพื่อกลับไปแก้ไข"));
    return kronivo::confirmYesNo(text) ? kronivo::PromptYes : kronivo::PromptNo;
}

// A finger counts only when all of its records are deletions. Example: deleting finger 4's row and
// inserting a new finger 4 row leaves finger 4 out, because it is enrolled again.
std::vector<int> FingersDeletedHere(const TVLMADODataset &fingers)
{
    std::vector<int> deleted;
    const std::vector<WrittenHere> written = fingersWrittenHere(fingers);
    for (const WrittenHere &here : written) {
        const auto sameFinger = [&](const WrittenHere &other) {
            return other.finger == here.finger && other.kind != WrittenHere::Deleted;
        };
        if (here.kind == WrittenHere::Deleted && std::none_of(written.begin(), written.end(), sameFinger))
            deleted.push_back(here.finger);
    }
    return deleted;
}

bool FindFingersStoredMeanwhile(const QSqlDatabase &connection, const TVLMADODataset &fingers, int empID, std::vector<int> &found,
                                QString *error, std::vector<int> *deletedThere)
{
    // The outputs are cleared first, so they are empty when the load fails or there is nothing to
    // compare.
    found.clear();
    if (deletedThere)
        deletedThere->clear();
    Comparison now;
    if (!now.load(connection, fingers, empID, error))
        return false;
    for (const WrittenHere &here : now.written) {
        // One finger can have several records, such as a deleted row and a new row, so each finger
        // is reported only once.
        if (!now.meanwhile(here) || std::find(found.begin(), found.end(), here.finger) != found.end())
            continue;
        found.push_back(here.finger);
        // Only a changed row that is gone counts as deleted by another desk; a deleted row that is
        // gone was not counted by meanwhile().
        if (deletedThere && here.kind == WrittenHere::Changed && !now.storedRow(here.finger))
            deletedThere->push_back(here.finger);
    }
    std::sort(found.begin(), found.end());
    if (deletedThere)
        std::sort(deletedThere->begin(), deletedThere->end());
    return true;
}

// Handles rows deleted by both desks whether or not they were chosen. Any other record is handled
// only when its finger is in replaced and meanwhile() still finds a conflict.
bool DeleteFingersReplacedHere(const QSqlDatabase &connection, const TVLMADODataset &fingers, int empID,
                               const std::vector<int> &replaced, std::vector<int> &keys, QString *error)
{
    keys.clear();
    Comparison now;
    if (!now.load(connection, fingers, empID, error))
        return false;
    // The new rows come first in written: the stored row they replace is
    // deleted before a row of the same finger is put back.
    for (const WrittenHere &here : now.written) {
        const kronivo::StoredFinger *row = now.storedRow(here.finger);
        const bool replacedHere = std::find(replaced.begin(), replaced.end(), here.finger) != replaced.end();
        const bool deletedByBoth = here.kind == WrittenHere::Deleted && !row;
        if (!deletedByBoth && !(replacedHere && now.meanwhile(here)))
            continue;
        // Records the key of a stored row that is not the one this desk read, counting it once.
        // For a new row, whose read key is 0, that is whatever row now holds the finger.
        if (row && row->key != here.key && std::find(keys.begin(), keys.end(), row->key) == keys.end())
            keys.push_back(row->key);
        // A new row's finger is cleared from the database for this employee. A changed or deleted
        // row is restored from its values as read, so that the later update or delete finds its
        // key. The first refusal stops the loop.
        const bool done = here.kind == WrittenHere::Inserted
                              ? kronivo::DeleteEmpFingerprint(connection, empID, here.finger, error)
                              : kronivo::PutBackEmpFingerprint(connection, here.readRow, error);
        if (!done)
            return false;
    }
    return true;
}
