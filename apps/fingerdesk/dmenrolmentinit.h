#pragma once
// The start of the enrolment program after the common start-up: the
// suite-wide settings, the reader manager, the employee window with its
// data module, the settings handed to the window, and the reader.
#include <QtSql/QSqlDatabase>

#include <memory>

class TDMVLMInit;
class TdmEmpEnrollV2;
class TdmImageSensorManager;
class TdmKronivoGlobalSettings;
class TfrmEmpEnrollV2;
class TVLMImageSensor;

class TdmEnrolmentInit {
public:
    // common: the common start-up module (null when there is none).
    TdmEnrolmentInit(TDMVLMInit *common, const QSqlDatabase &db);
    ~TdmEnrolmentInit();

    // False when nothing was made (no login, or the program is ending).
    bool DataModuleCreate();

    TfrmEmpEnrollV2 *Window() const { return m_window; }
    TdmEmpEnrollV2 *Module() const { return m_module.get(); }
    TVLMImageSensor *Sensor() const { return m_sensor.get(); }
    TdmImageSensorManager &SensorManager() const { return *m_sensorManager; }

private:
    TDMVLMInit *m_common;
    QSqlDatabase m_db;
    std::unique_ptr<TdmKronivoGlobalSettings> m_global;
    std::unique_ptr<TdmImageSensorManager> m_sensorManager;
    std::unique_ptr<TdmEmpEnrollV2> m_module;
    TfrmEmpEnrollV2 *m_window = nullptr;
    std::unique_ptr<TVLMImageSensor> m_sensor;
};
