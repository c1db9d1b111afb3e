#pragma once
// Writing enrolled fingers: the employee's row of each finger is edited, or
// inserted when there is none, so there is never a second row for the same
// employee and finger.

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QVariantList>
#include <QtSql/QSqlDatabase>

#include <map>
#include <optional>
#include <vector>

class TVLMBioSample;

namespace kronivo {

class Database;

// Saves the samples' columns (GValue, FingerIndex, EMPID, IsInactive,
// Features, KeyCode) in one transaction; false with *error set when the
// database refuses, the database then left as it was.
bool SaveEmpFingerprints(const QSqlDatabase &connection, const std::vector<TVLMBioSample *> &samples, QString *error);
bool SaveEmpFingerprint(const QSqlDatabase &connection, TVLMBioSample &sample, QString *error);
// One stored finger of an employee: its row's key and template (empty for
// a code-only finger).
struct StoredFinger {
    int key = 0;
    QByteArray features;
};
// The employee's stored fingers by finger index, as the database holds them
// now; false with *error set when the database refused.
bool LoadStoredFingers(const QSqlDatabase &connection, int empID, std::map<int, StoredFinger> &fingers, QString *error);
// Deletes the employee's row of the finger; false with *error set when the
// database refused.
bool DeleteEmpFingerprint(const QSqlDatabase &connection, int empID, int finger, QString *error);
// The columns of a finger's row, in the order PutBackEmpFingerprint takes
// their values: the key, EMPID and FingerIndex first.
const QStringList &FingerRowColumns();
// Writes a finger's row back as a desk read it, under its own key, in place
// of whatever row the employee's finger has now (another desk's, or none),
// so that the desk's change or delete of that row finds it as read; false
// with *error set when the database refused.
bool PutBackEmpFingerprint(const QSqlDatabase &connection, const QVariantList &values, QString *error);
// Removes the fingers whose employee is gone; false with *error set when
// the database refused.
bool DeleteOrphanFingerprints(Database &db, QString *error);

// Every finger with its employee's columns, by GValue and key, with a
// (1=1) condition. Both tables have an IsInactive column: the finger's keeps
// the plain name the samples read, the employee's is EmpIsInactive.
QString EnrolledFingerprintsQuery();
// The code of the employee, other than empID, whose finger carries the key
// code (compared without regard to case); nullopt when none does or the
// database refused.
std::optional<QString> FindKeyCodeOwner(const QSqlDatabase &connection, const QString &keyCode, int empID);

// The table, for datasets that write back to it.
inline const QString kFingerprintTable = QStringLiteral("HR_EMPFINGERPRINT");
// Every finger, with a (1=1) condition.
QString FingerprintsQuery();
// Every finger, by finger index, with a (1=1) condition: one employee's
// fingers once a where item narrows it.
QString FingerprintsByFingerQuery();

} // namespace kronivo
