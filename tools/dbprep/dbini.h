#pragma once
// The entries of DB.ini that database preparation writes: the prepared
// database of each kind for the database picker, and the main connection of
// a new installation. DB.ini is read and written through TVLMInitConfig, as
// every program of the suite reads it, so every other entry keeps its bytes
// and the file its encoding.

#include <QtCore/QString>

namespace kronivo::dbprep {

// Sets [Temp] <tempKey> (when not empty) to the connection string, and
// [General] connString too when it names no database yet (enciphered when
// the file's flag asks for it); a main connection that names a database is
// never moved. *madeMain (when given) tells whether it was set.
bool recordPreparedDatabase(const QString &folder, const QString &connString, const QString &tempKey, bool *madeMain,
                            QString *error);

// The main connection of the folder's DB.ini as a program opens it (see
// TVLMInitConfig::GetConnStringToOpen); empty with *error set when there is none.
QString readDbIniConnection(const QString &folder, QString *error);

} // namespace kronivo::dbprep
