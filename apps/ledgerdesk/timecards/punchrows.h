#pragma once
// The punches of an employee's pay period as the punch grid shows and
// corrects them (HR_EMPTIMELOG). A correction is stored together with one
// edit-log row per changed column, with the operator's user, in one
// transaction; the log's field names ("Punch.…") are skipped by the replay.
#include "dataset/connection/database.h"
#include "timeobject/records/enginerecords.h"

#include <QtCore/QVariant>

#include <functional>
#include <optional>
#include <vector>

namespace ledgerdesk {

struct PunchRow {
    int pk = 0;
    QString deviceCode;
    kronivo::engine::Ms workTime = 0;
    QVariant inOutFlag; // NULL stays NULL
    QString source;
    // 1 set, 0 or NULL not; kept as stored, so that a save compares them
    // with the stored punch as they were read.
    QVariant cancelled = 0;
    QVariant processed = 0;
    bool operator==(const PunchRow &) const = default;
};
inline bool flagSet(const QVariant &flag)
{
    return flag.toInt() != 0;
}

// Punches of the device code with from <= WorkTime < to, by time.
bool LoadPunchRows(kronivo::Database &db, const QString &deviceCode, kronivo::engine::Ms from, kronivo::engine::Ms to,
                   std::vector<PunchRow> &rows, QString *error);
// Writes the rows that differ from their originals (same order, same
// keys) and logs each changed column for the employee, dated by the work
// date the shift gives each punch; one transaction. Each punch is written
// over its original: only the columns changed, only while the stored punch
// holds them as read. A punch another desk changed in such a column, or
// deleted, refuses the save: nothing is stored, false, and *refused is that
// punch as read.
bool SavePunchRows(kronivo::Database &db, const std::vector<PunchRow> &original, const std::vector<PunchRow> &edited, int empId,
                   const std::function<kronivo::engine::Ms(kronivo::engine::Ms)> &workDateOf, int userId, kronivo::engine::Ms now,
                   QString *error, std::optional<PunchRow> *refused = nullptr);

} // namespace ledgerdesk
