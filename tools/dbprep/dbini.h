#pragma once
// The connection entries of DB.ini that database preparation writes: the
// main connection string, and the prepared database of each kind for the
// database picker. Other keys and sections are kept as they are. The file
// holds connection strings, so it is written with mode 0600, atomically.

#include <QtCore/QString>

namespace kronivo::dbprep {

inline constexpr const char *kDbIniName = "DB.ini";

// Sets [General] connString (plain, so connStringEncrypted becomes 0 when
// present) and, when tempKey is not empty, [Temp] <tempKey>.
bool writeDbIniConnection(const QString &folder, const QString &connString, const QString &tempKey, QString *error);

// [General] connString of the folder's DB.ini; empty with *error set when the
// file, the key or a plain value is missing.
QString readDbIniConnection(const QString &folder, QString *error);

} // namespace kronivo::dbprep
