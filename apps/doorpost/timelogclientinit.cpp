#include "timelogclientinit.h"

#include "doorpost/configuration/configlogin.h"
#include "doorpost/configuration/dmgatelogconfig.h"
#include "doorpost/configuration/gatelogdevicesconfig.h"
#include "doorpost/configuration/terminallanguage.h"
#include "doorpost/outputs/gatelogloadplugins.h"
#include "doorpost/outputs/timeiorelaypeers.h"
#include "doorpost/outputs/timeiosounddisplaypeer.h"
#include "doorpost/outputs/zurelay.h"
#include "doorpost/punchroad/cache/krvlocalcache.h"
#include "doorpost/punchroad/connection/vlmadoconnection.h"
#include "doorpost/punchroad/controller/timeioadvcontroller.h"
#include "doorpost/punchroad/inputs/timeioimagesensorinputpeer.h"
#include "doorpost/punchroad/inputs/timeiokeycodeinputpeer.h"
#include "doorpost/punchroad/process/timeiovfprocesspeer.h"
#include "doorpost/screen/frmtimelogclient.h"
#include "doorpost/screen/keycodebox.h"
#include "doorpost/screen/timeiolargedisplaypeer.h"

#include "biometrics/matching/verifingerlib.h"
#include "biometrics/readers/imagesensor.h"
#include "biometrics/readers/imagesensorregistry.h"
#include "biometrics/readers/readerserial.h"
#include "dataset/connection/dbconns.h"
#include "framework/config/initconfig.h"
#include "framework/model/vlmappparams.h"
#include "framework/settings/appsettingsdm.h"
#include "ui/language/langman.h"
#include "ui/prompts/promptservice.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QEventLoop>
#include <QtCore/QFileInfo>
#include <QtCore/QTimer>

TdmTimeLogClientInit::TdmTimeLogClientInit(QObject *parent)
    : QObject(parent)
    , m_tmrReconnect(kReconnectIntervalMs, false)
{
    m_tmrReconnect.SetOnTimer([this] { ReconnectTick(); });
}

TdmTimeLogClientInit::~TdmTimeLogClientInit()
{
    m_tmrReconnect.SetEnabled(false);
    delete m_controller.data();
}

TVLMTimeIOAdvController *TdmTimeLogClientInit::Controller() const
{
    return m_controller;
}

TVLMTimeIOLargeDisplayPeer *TdmTimeLogClientInit::ScreenPeer() const
{
    return m_screenPeer;
}

int TdmTimeLogClientInit::GetStartDelay(const QStringList &arguments)
{
    static const QString kSwitch = QStringLiteral("/delay=");
    int delay = kDefaultStartDelayMs;
    for (const QString &argument : arguments) {
        if (argument.startsWith(kSwitch, Qt::CaseInsensitive))
            delay = argument.mid(kSwitch.size()).toInt(); // 0 when not a number
    }
    return delay;
}

void TdmTimeLogClientInit::openLocalCache()
{
    const TVLMInitConfig ini(QDir(kronivo::dataFolder()).filePath(kronivo::kDBIniFileName));
    auto cache = std::make_unique<TdmGatelogLocalCacheConns>(TdmGatelogLocalCacheConns::ConnStringOf(ini));
    QString error;
    if (cache->Connect(&error))
        m_localCache = std::move(cache);
    else
        qWarning("The local punch cache cannot be opened: %s", qPrintable(error));
}

bool TdmTimeLogClientInit::Create(const QStringList &arguments)
{
    // A DB.ini that cannot be read (a pipe, a folder), or an empty home:
    // retrying cannot help, and nothing is written into the home (no cache,
    // no settings) before someone mends it or prepares a database there.
    {
        TVLMInitConfig ini(QDir(kronivo::dataFolder()).filePath(kronivo::kDBIniFileName));
        m_problem = ini.ReadError(); // "Cannot read <file>: why"
        if (m_problem.isEmpty() && TDMDBConns::NoDatabaseConfiguredIn(ini))
            m_problem = TDMDBConns::NoDatabaseText(QFileInfo(ini.FileName()).absolutePath());
        if (!m_problem.isEmpty())
            return false;
    }
    openLocalCache();
    GetLangMan(); // the dictionaries, before the first window

    if (const int delay = GetStartDelay(arguments); delay > 0) {
        // Waiting with the event loop running: nothing freezes meanwhile.
        QEventLoop wait;
        QTimer::singleShot(delay, &wait, &QEventLoop::quit);
        wait.exec();
    }

    m_globalSettings = std::make_unique<TdmKronivoGlobalSettings>();
    m_globalSettings->GetSettings();

    m_config = std::make_unique<TdmGatelogConfig>();
    TVLMAppParams params;
    params.LoadFromArguments(arguments);
    QString problem;
    if (!m_config->SetConfigSuffix(params.GetValue(QStringLiteral("/registrykey")), &problem))
        kronivo::showWarning(problem);
    m_config->Load();
    // Before any window: a first start's input-devices page speaks it too.
    ApplyTerminalLanguage(*m_config->GetConfig()->Lang());

    m_iniFile = std::make_unique<TVLMInitConfig>(QDir(kronivo::dataFolder()).filePath(kronivo::kDBIniFileName));
    m_dbConns = std::make_unique<TDMDBConns>(*m_iniFile);
    m_dbConns->SetAsyncConnect(true);
    m_connection = std::make_unique<TVLMADOConnection>(*m_dbConns);

    // The terminal scales the reader's resolution itself (compatible mode).
    CreateVeriFingerLib(false);

    BuildController();

    // From now on the connection may open; the first attempt starts at once.
    m_connection->SetLoading(false);
    ReconnectTick();
    return true;
}

void TdmTimeLogClientInit::ReconnectTick()
{
    m_tmrReconnect.SetEnabled(false);
    if (QCoreApplication::closingDown() || !m_connection)
        return;
    if (!m_connection->Connected() && !m_connection->Connecting())
        m_connection->SetConnected(true);
    m_tmrReconnect.SetEnabled(true);
}

bool TdmTimeLogClientInit::MayConfigureReaders()
{
    // The readers and relays are the terminal's settings like any other:
    // whoever stands at a restarted terminal logs in first, as for the
    // configuration dialog. A database that cannot be reached checks
    // nobody; the page then opens as it always did, so that a terminal
    // without its server can still be set up.
    if (!m_dbConns || !m_connection || !m_dbConns->Connect().ok)
        return true;
    return kronivo::AskAdministratorLogin(nullptr, m_connection.get());
}

int TdmTimeLogClientInit::AttachReaders(TVLMTimeIOController *controller, TVLMImageSensorInfoList &readers)
{
    if (!controller || !m_config)
        return 0;
    TVLMGatelogConfig *config = m_config->GetConfig();
    TVLMGatelogConfigInputDevices *devices = config->InputDevices();
    int attached = 0;
    for (int i = 0; i < devices->DeviceCount(); ++i) {
        TVLMGatelogConfigInputDevice *device = devices->GetDevice(i);
        if (!device || device->Deleted())
            continue;
        const TVLMImageSensorInfo *reader = readers.FindBySerial(device->DeviceSerialNum);
        if (!reader)
            continue;
        // Any reader type a registered driver serves (simulated ones too).
        std::unique_ptr<TVLMImageSensor> sensor = CreateImageSensor(reader, true, true);
        if (!sensor)
            continue;
        sensor->SetCropEnabled(true);
        sensor->SetCropMode(cmTrimWhiteMargins);
        auto *peer = new TVLMTimeIOImageSensorInputPeer(controller);
        peer->SetActions(device->Actions());
        peer->SetDeviceName(device->DeviceName);
        peer->SetOwnsSensor(true);
        peer->SetSensor(sensor.release());
        peer->SetStopScreenSaver(config->Display()->StopScreenSaverWhenActive);
        peer->SetController(controller);
        ++attached;
    }
    return attached;
}

TVLMTimeIORS232RelayDispPeer *TdmTimeLogClientInit::CreateSerialRelayPeer(TVLMTimeIOController *controller)
{
    m_relayBoard = std::make_unique<TZuVessaAP230>();
    m_relayBoard->Option().Port = m_config->GetConfig()->General()->RS232RelayPort;
    try {
        m_relayBoard->SetActive(true);
    } catch (const std::exception &error) {
        qWarning("%s", error.what()); // the terminal runs on without the board
        return nullptr;
    }
    return new TVLMTimeIORS232RelayDispPeer(m_relayBoard.get(), controller);
}

void TdmTimeLogClientInit::BuildController()
{
    auto *controller = new TVLMTimeIOAdvController(this);
    m_controller = controller;
    controller->SetConnection(m_connection.get());

    TVLMImageSensorInfoList &readers = GetImageSensorInfos();
    if (AttachReaders(controller, readers) == 0) {
        if (MayConfigureReaders())
            ShowInputDevicesDialog(m_config->GetConfig());
        readers.Refresh(); // a reader may have been plugged in meanwhile
        if (AttachReaders(controller, readers) == 0)
            kronivo::showWarning(QStringLiteral("Cannot find registerd fingerprint scanner."));
    }

    auto *process = new TVLMTimeIOVFProcessPeer(m_connection.get(), m_localCache ? &m_localCache->connMain() : nullptr,
                                                controller);
    if (m_localCache)
        process->Storage().SetLocalCopy(m_localCache->ConnectionString());
    if (m_globalSettings)
        process->SetCompatibleMode(m_globalSettings->GetSettings()->IsCompatibleMode());
    controller->SetProcessPeer(process);

    auto *screen = new TVLMTimeIOLargeDisplayPeer(controller);
    controller->AddDisplayPeer(screen);
    m_screenPeer = screen;

    auto *keyCodes = new TVLMTimeIOKeycodeInputPeer(controller);
    keyCodes->SetMainScreen(screen->Screen());
    keyCodes->SetPrompt(std::make_unique<kronivo::KeyCodeBox>(screen->Screen()));
    keyCodes->SetController(controller);

    auto *usbRelay = new TVLMTimeIORelayOutputPeer(controller);
    controller->AddDisplayPeer(usbRelay);
    usbRelay->SetVisible(true);
    if (m_config->GetConfig()->General()->EnableRS232Relay) {
        if (TVLMTimeIORS232RelayDispPeer *serialRelay = CreateSerialRelayPeer(controller))
            controller->AddDisplayPeer(serialRelay);
    }

    controller->AddDisplayPeer(new TVLMTimeIOSoundDisplayPeer(controller));

    controller->SetConfig(m_config->GetConfig());

    // Last: plug-in peers are not configured by the tree.
    TdmGatelogLoadPlugins::LoadPlugins(controller);
}
