/*
 * Takes fingerlite from its command line to an open enrolment window. DataModuleCreate works in
 * order: settings, reader manager and matching library, then the database, the /EmpCode switch,
 * the employee lookup, the fingerprint module, the window and the sensor. Any failure ends the
 * sequence with false. StopWithMessage both records and shows the text, so StopMessage tells the
 * caller whether a message was shown.
 */
#include "dmempenrollcompactinit.h"

#include "dmempfingerprintcompact.h"
#include "enrolment/enrolmentsensor.h"
#include "frmempenrollcompact.h"

#include "biometrics/matching/verifingerlib.h"
#include "biometrics/readers/imagesensor.h"
#include "biometrics/readers/imagesensormanager.h"
#include "dataset/connection/dbconns.h"
#include "dataset/filtering/vlmadodataset.h"
#include "framework/config/connectionstring.h"
#include "framework/config/initconfig.h"
#include "framework/model/vlmappparams.h"
#include "framework/settings/appsettingsdm.h"
#include "timeobject/stores/employeestore.h"
#include "ui/prompts/promptservice.h"

#include <QtCore/QCoreApplication>

#include <cstdio>

namespace {
const QString kEmpCodeSwitch = QStringLiteral("/EmpCode");
}

QString ReadCompactConnString(const QString &iniPath, QString *why)
{
    // An empty path uses the shared configuration object; a given path reads that file instead.
    if (iniPath.isEmpty())
        return GetVLMInitConfig().GetConnStringToOpen(why);
    return TVLMInitConfig(iniPath).GetConnStringToOpen(why);
}

int LookupEmployeeKey(kronivo::Database &db, const QString &empCode, QString *error)
{
    std::vector<int> keys;
    QString refused;
    // When the lookup itself fails, the user sees only the not-found text, while the database's
    // reason goes to standard error.
    if (!kronivo::FindEmployeeKeysByCode(db, empCode, keys, &refused)) {
        *error = kEmployeeCodeNotFoundText;
        std::fprintf(stderr, "fingerlite: %s\n", qPrintable(refused));
        return -1;
    }
    if (keys.empty()) {
        *error = kEmployeeCodeNotFoundText;
        return -1;
    }
    if (keys.size() > 1) {
        *error = kEmployeeCodeNotUniqueText.arg(empCode);
        return -1;
    }
    return keys.front();
}

TdmEmpEnrollCompactInit::TdmEmpEnrollCompactInit(const QStringList &arguments, const QString &iniPath)
    : m_arguments(arguments)
    , m_iniPath(iniPath)
{}

TdmEmpEnrollCompactInit::~TdmEmpEnrollCompactInit()
{
    // The window was given the sensor pointer and was made with the module, so it is released
    // first. Member order alone would destroy the sensor before the window.
    m_window.reset();
    m_sensor.reset();
    m_module.reset();
}

void TdmEmpEnrollCompactInit::StopWithMessage(const QString &text)
{
    m_stopMessage = text;
    kronivo::showError(text);
}

bool TdmEmpEnrollCompactInit::DataModuleCreate()
{
    // 1. Suite-wide settings, the reader manager and the kit (the older
    //    wrapper: without the kit switches).
    m_global = std::make_unique<TdmKronivoGlobalSettings>(TdmKronivoGlobalSettings::SaveMode::WhenLoaded);
    m_sensorManager = std::make_unique<TdmImageSensorManager>();
    CreateVeriFingerLib(m_global->GetSettings()->IsCompatibleMode(), false);

    // 2. The database, read from DB.ini as every program reads it, and a
    //    failure said as every program says it: the reason, naming the
    //    file, on standard error and under the message.
    QString why;
    const QString text = ReadCompactConnString(m_iniPath, &why);
    if (text.isEmpty()) {
        std::fprintf(stderr, "fingerlite: %s\n", qPrintable(why));
        StopWithMessage(TDMDBConns::ConnectionFailureText(kDatabaseConfigNotFoundText, why));
        return false;
    }
    const kronivo::ConnectionString connection = kronivo::ConnectionString::parse(text);
    // Only SQLite and PostgreSQL are accepted; any other provider stops here as an invalid
    // configuration.
    if (!connection.isValid()
        || (connection.provider() != kronivo::DatabaseProvider::SQLite
            && connection.provider() != kronivo::DatabaseProvider::PostgreSQL)) {
        StopWithMessage(kInvalidDatabaseConfigText);
        return false;
    }
    m_db = kronivo::Database::open(connection);
    if (!m_db.isOpen()) {
        std::fprintf(stderr, "fingerlite: %s\n", qPrintable(m_db.errorString()));
        StopWithMessage(TDMDBConns::ConnectionFailureText(kCannotConnectText, m_db.errorString()));
        return false;
    }

    // 3./4. Without /EmpCode there is nothing to do, and nothing is said.
    TVLMAppParams params;
    params.LoadFromArguments(m_arguments);
    const TVLMAppParam *empCode = params.FindParam(kEmpCodeSwitch);
    // This path returns without StopWithMessage, so StopMessage stays empty and marks the end as
    // silent.
    if (!empCode)
        return false;

    // 5. The employee: exactly one with the code.
    QString error;
    const int empID = LookupEmployeeKey(m_db, empCode->Value, &error);
    if (empID < 0) {
        StopWithMessage(error);
        return false;
    }

    // 6. The rows, the window and the reader.
    m_module = std::make_unique<TdmEmpFingerprintCompact>(m_db.sql());
    // The module is opened for the employee before the window is made with it.
    m_module->OpenForEmployee(empID);
    m_window.reset(kronivo::makeForm<TfrmEmpEnrollCompact>(*m_module));
    m_sensor = OpenEnrolmentSensor(*m_sensorManager);
    m_window->SetSensor(m_sensor.get());
    return true;
}
