#pragma once
// The connection entries of DB.ini that database preparation writes: the
// main connection string, and the prepared database of each kind for the
// database picker. DB.ini is read and written through TVLMInitConfig, as
// every program of the suite reads it.

#include <QtCore/QString>

namespace kronivo::dbprep {

// Sets [General] connString (plain, so connStringEncrypted becomes 0 when
// present) and, when tempKey is not empty, [Temp] <tempKey>.
bool writeDbIniConnection(const QString &folder, const QString &connString, const QString &tempKey, QString *error);

// The main connection string of the folder's DB.ini (deciphered when it is
// stored enciphered); empty with *error set when there is none.
QString readDbIniConnection(const QString &folder, QString *error);

} // namespace kronivo::dbprep
