#pragma once
// Writing enrolled fingers: the employee's row of each finger is edited, or
// inserted when there is none, so there is never a second row for the same
// employee and finger.

#include <QtCore/QString>
#include <QtSql/QSqlDatabase>

#include <vector>

class TVLMBioSample;

namespace kronivo {

class Database;

// Saves the samples' columns (GValue, FingerIndex, EMPID, IsInactive,
// Features, KeyCode) in one transaction; false with *error set when the
// database refuses, the database then left as it was.
bool SaveEmpFingerprints(const QSqlDatabase &connection, const std::vector<TVLMBioSample *> &samples, QString *error);
bool SaveEmpFingerprint(const QSqlDatabase &connection, TVLMBioSample &sample, QString *error);
// Removes the fingers whose employee is gone; false with *error set when
// the database refused.
bool DeleteOrphanFingerprints(Database &db, QString *error);

} // namespace kronivo
