#pragma once
// The start of fingerlite: the database DB.ini names, the employee whose
// code follows /EmpCode on the command line, that employee's fingerprint
// rows, the window and the reader. Every failure is shown once and ends
// the program; no window is made after one.
#include "dataset/connection/database.h"

#include <QtCore/QStringList>

#include <memory>

class TdmEmpFingerprintCompact;
class TdmImageSensorManager;
class TdmKronivoGlobalSettings;
class TfrmEmpEnrollCompact;
class TVLMImageSensor;

inline const QString kDatabaseConfigNotFoundText = QStringLiteral("Database configuration not found");
inline const QString kInvalidDatabaseConfigText = QStringLiteral("Invalid database configuration");
inline const QString kCannotConnectText = QStringLiteral("Cannot connect to the database");
inline const QString kEmployeeCodeNotFoundText = QStringLiteral("Employee code not found");
inline const QString kEmployeeCodeNotUniqueText = QStringLiteral("Employee code %1 belongs to more than one employee");

// The main connection string of DB.ini (iniPath empty: the one every
// program reads), deciphered when stored enciphered; empty when DB.ini is
// missing, unreadable or names no database, with *why (when given) naming
// the file and saying which.
QString ReadCompactConnString(const QString &iniPath = {}, QString *why = nullptr);

// The key of the employee with this code (compared without regard to
// case). Not found, found twice, or unreadable: -1 with *error saying why.
int LookupEmployeeKey(kronivo::Database &db, const QString &empCode, QString *error);

class TdmEmpEnrollCompactInit {
public:
    // arguments: the command line without the program name.
    explicit TdmEmpEnrollCompactInit(const QStringList &arguments, const QString &iniPath = {});
    ~TdmEmpEnrollCompactInit();

    // Runs the start-up; false when the program is to end (a message, if
    // any, was shown).
    bool DataModuleCreate();
    // The message that ended the start-up; empty when none was shown.
    const QString &StopMessage() const { return m_stopMessage; }

    TfrmEmpEnrollCompact *Window() const { return m_window.get(); }
    TdmEmpFingerprintCompact *Module() const { return m_module.get(); }
    TVLMImageSensor *Sensor() const { return m_sensor.get(); }
    kronivo::Database &Connection() { return m_db; }

private:
    void StopWithMessage(const QString &text);

    QStringList m_arguments;
    QString m_iniPath;
    QString m_stopMessage;
    kronivo::Database m_db;
    std::unique_ptr<TdmKronivoGlobalSettings> m_global;
    std::unique_ptr<TdmImageSensorManager> m_sensorManager;
    std::unique_ptr<TdmEmpFingerprintCompact> m_module;
    std::unique_ptr<TfrmEmpEnrollCompact> m_window;
    std::unique_ptr<TVLMImageSensor> m_sensor;
};
