#pragma once
// The punches of an employee's pay period as the punch grid shows and
// corrects them (HR_EMPTIMELOG). A correction is stored together with one
// edit-log row per changed column, with the operator's user, in one
// transaction; the log's field names ("Punch.…") are skipped by the replay.
#include "dataset/connection/database.h"
#include "timeobject/records/enginerecords.h"

#include <QtCore/QVariant>

#include <functional>

#include <vector>

namespace ledgerdesk {

struct PunchRow {
    int pk = 0;
    QString deviceCode;
    kronivo::engine::Ms workTime = 0;
    QVariant inOutFlag; // NULL stays NULL
    QString source;
    bool cancelled = false;
    bool processed = false;
    bool operator==(const PunchRow &) const = default;
};

// Punches of the device code with from <= WorkTime < to, by time.
bool LoadPunchRows(kronivo::Database &db, const QString &deviceCode, kronivo::engine::Ms from, kronivo::engine::Ms to,
                   std::vector<PunchRow> &rows, QString *error);
// Writes the rows that differ from their originals (same order, same
// keys) and logs each changed column for the employee, dated by the work
// date the shift gives each punch; one transaction.
bool SavePunchRows(kronivo::Database &db, const std::vector<PunchRow> &original, const std::vector<PunchRow> &edited, int empId,
                   const std::function<kronivo::engine::Ms(kronivo::engine::Ms)> &workDateOf, int userId, kronivo::engine::Ms now,
                   QString *error);

} // namespace ledgerdesk
