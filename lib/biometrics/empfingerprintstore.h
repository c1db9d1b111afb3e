#pragma once
// Writing one enrolled finger: the employee's row of that finger is edited,
// or inserted when there is none, so there is never a second row for the
// same employee and finger.

#include <QtCore/QString>
#include <QtSql/QSqlDatabase>

class TVLMBioSample;

namespace kronivo {

// Saves the sample's columns (GValue, FingerIndex, EMPID, IsInactive,
// Features, KeyCode) in one transaction; false with *error set when the
// database refuses, the database then left as it was.
bool SaveEmpFingerprint(const QSqlDatabase &connection, TVLMBioSample &sample, QString *error);

} // namespace kronivo
