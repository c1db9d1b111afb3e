/*
 * Builds the enrolment program's objects in DataModuleCreate and tears them down in the reverse
 * order. The suite settings and the reader manager come first, then the data module and the window
 * bound to it, and last the reader the window is given.
 */
#include "dmenrolmentinit.h"

#include "dmempenrollv2.h"
#include "enrolment/configenrolment.h"
#include "enrolment/enrolmentsensor.h"
#include "frmempenrollv2.h"

#include "biometrics/readers/imagesensor.h"
#include "biometrics/readers/imagesensormanager.h"
#include "framework/settings/appsettingsdm.h"
#include "ui/startup/startup.h"

#include <QtCore/QCoreApplication>

TdmEnrolmentInit::TdmEnrolmentInit(TDMVLMInit *common, const QSqlDatabase &db)
    : m_common(common)
    , m_db(db)
{}

TdmEnrolmentInit::~TdmEnrolmentInit()
{
    // The window is bound to the module and holds the reader, so it is deleted before either of
    // them.
    delete m_window;
    m_module.reset();
    m_sensor.reset();
}

bool TdmEnrolmentInit::DataModuleCreate()
{
    if (m_common && !m_common->LoggedIn())
        return false;
    m_global = std::make_unique<TdmKronivoGlobalSettings>(TdmKronivoGlobalSettings::SaveMode::WhenLoaded);
    m_sensorManager = std::make_unique<TdmImageSensorManager>();
    // This runs after the settings and the reader manager exist, and those stay made when false is
    // returned.
    if (QCoreApplication::closingDown())
        return false;
    m_module = std::make_unique<TdmEmpEnrollV2>(m_db);
    m_window = kronivo::makeForm<TfrmEmpEnrollV2>();
    m_window->BindDataModule(m_module.get());
    if (TVLMConfigEnrolment *settings = ProgramEnrolmentConfig())
        m_window->ApplySettings(settings);
    m_sensor = OpenEnrolmentSensor(*m_sensorManager);
    m_window->SetSensor(m_sensor.get());
    return true;
}
