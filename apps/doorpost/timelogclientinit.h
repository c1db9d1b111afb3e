#pragma once
// TdmTimeLogClientInit: the terminal's start-up module. It loads the
// global and the terminal settings, sets up the main connection to connect
// asynchronously (a one-second timer keeps trying whenever it is neither
// connected nor connecting, from start and after every loss), makes the
// fingerprint kit, and builds the controller with its peers from the
// configuration. It owns the controller and, through it, every peer.
//
// The main connection follows the threading model of the connection module
// (dataset/connection/dbconns.h): it is opened on a worker thread and handed to the
// user-interface thread, which uses it; nothing there waits for a server
// that is away, so the terminal keeps running, and punching, meanwhile
// (the punch road's statements run on a worker and are waited for only up
// to a deadline, see punchwriter.h).

#include "zu/program/zutimer.h"

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QStringList>

#include <memory>

class TdmGatelogConfig;
class TdmGatelogLocalCacheConns;
class TdmKronivoGlobalSettings;
class TDMDBConns;
class TVLMADOConnection;
class TVLMImageSensorInfoList;
class TVLMInitConfig;
class TVLMTimeIOAdvController;
class TVLMTimeIOController;
class TVLMTimeIOLargeDisplayPeer;
class TVLMTimeIORS232RelayDispPeer;
class TZuVessaAP230;

class TdmTimeLogClientInit : public QObject {
    Q_OBJECT
public:
    static constexpr int kDefaultStartDelayMs = 10;
    static constexpr int kReconnectIntervalMs = 1000;

    explicit TdmTimeLogClientInit(QObject *parent = nullptr);
    // The controller and its peers go first, the connection last.
    ~TdmTimeLogClientInit() override;

    // The module's creation work, in order: the local cache, the
    // dictionary, the start delay, the settings, the connection, the
    // fingerprint kit, the controller (with the process peer). `arguments`
    // are the program's (without the program). false when DB.ini cannot be
    // read, or names no database and there is none to default to: nothing
    // was made or written, and Problem() says which file and why, or how
    // to make a database.
    bool Create(const QStringList &arguments);
    const QString &Problem() const { return m_problem; }

    // "/delay=<ms>" (case-insensitive; the last one counts; not a number: 0);
    // 10 without one.
    static int GetStartDelay(const QStringList &arguments);
    // Attaches one reader input peer for every configured device whose
    // reader is attached and opens; answers how many were attached.
    int AttachReaders(TVLMTimeIOController *controller, TVLMImageSensorInfoList &readers);
    void BuildController();
    // Whether the input-devices page may open at start-up (no reader was
    // found): when the main database can be reached, only after an
    // administrator logged in.
    bool MayConfigureReaders();
    // The serial relay board on the configured port, opened, and its peer;
    // null when the port cannot be opened (the board stays, closed).
    TVLMTimeIORS232RelayDispPeer *CreateSerialRelayPeer(TVLMTimeIOController *controller);
    TZuVessaAP230 *RelayBoard() const { return m_relayBoard.get(); }
    // What the reconnect timer does every second.
    void ReconnectTick();

    // The local punch cache's database; null when it could not be opened
    // (the terminal runs on, and a punch the main database cannot take is
    // then reported as not stored).
    TdmGatelogLocalCacheConns *LocalCache() const { return m_localCache.get(); }
    // The suite-wide settings (CompatibleMode for the process peer).
    TdmKronivoGlobalSettings *GlobalSettings() const { return m_globalSettings.get(); }
    TdmGatelogConfig *ConfigModule() const { return m_config.get(); }
    TDMDBConns *DBConns() const { return m_dbConns.get(); }
    TVLMADOConnection *Connection() const { return m_connection.get(); }
    TVLMTimeIOAdvController *Controller() const;
    // The screen peer, whose window is the program's main window.
    TVLMTimeIOLargeDisplayPeer *ScreenPeer() const;
    kronivo::Timer &ReconnectTimer() { return m_tmrReconnect; }

private:
    void openLocalCache();

    QString m_problem;

    std::unique_ptr<TdmGatelogLocalCacheConns> m_localCache;
    std::unique_ptr<TdmKronivoGlobalSettings> m_globalSettings;
    std::unique_ptr<TdmGatelogConfig> m_config;
    std::unique_ptr<TVLMInitConfig> m_iniFile;
    std::unique_ptr<TDMDBConns> m_dbConns;
    std::unique_ptr<TVLMADOConnection> m_connection;
    QPointer<TVLMTimeIOAdvController> m_controller;    // owned as a child
    QPointer<TVLMTimeIOLargeDisplayPeer> m_screenPeer; // the controller's child
    kronivo::Timer m_tmrReconnect;
    // Freed after the controller, so the relay peers can switch their relays off.
    std::unique_ptr<TZuVessaAP230> m_relayBoard;
};
