#pragma once
// The terminal's configuration tree, below the suite's settings key in the
// sub-key "Gatelog" (or "Gatelog-<name>" for a further terminal on the same
// computer). Every node stores its published properties as values and its
// sub-nodes and children as sub-keys; each value's default is its member's
// initialiser, the one place it is declared.

#include "biometrics/matching/fingerprintkit.h"
#include "framework/settings/zusettings.h"

#include <memory>

// How identification events reach a reader driver.
enum class TVLMGatelogConfigInputDevicePriority { tcidpTop, tcidpRegular, tcidpLeast };
enum class TVLMTimeWorkDayType { wdtMidnight, wdtByShift };
enum class TVLMTimeQuantityUnit { tuDay, tuHour, tuMinute, tuSecond };

// Seconds of one unit: a day 86400, an hour 3600, a minute 60, else 1.
qint64 UnitSeconds(TVLMTimeQuantityUnit unit);
// The unit's seconds times the amount, rounded to a whole number.
qint64 QuantityToSeconds(TVLMTimeQuantityUnit unit, double amount);

class TVLMGatelogConfigGeneral : public TZuSettings {
public:
    using TZuSettings::TZuSettings;
    static const ClassInfo &staticClass();
    const ClassInfo &classType() const override { return staticClass(); }

    static inline const QString kDefaultRS232RelayPort = QStringLiteral("/dev/ttyS0");
    QString CompanyName;
    bool EnableRS232Relay = false;                   // the serial relay board is driven
    QString RS232RelayPort = kDefaultRS232RelayPort; // the board's serial port
};

class TVLMGatelogConfigSound : public TZuSettings {
public:
    using TZuSettings::TZuSettings;
    static const ClassInfo &staticClass();
    const ClassInfo &classType() const override { return staticClass(); }

    QString SoundName() const { return Name(); }
    QString FileName; // the WAV file played for the event
    bool Enabled = true;
};

// The seven sound events, made with the node and stored under their names.
class TVLMGatelogConfigSounds : public TZuSettings {
public:
    static const QStringList &SoundNames(); // "Unidentified" ... "Duplicated"

    explicit TVLMGatelogConfigSounds(TZuPersistent *owner = nullptr);
    static const ClassInfo &staticClass();
    const ClassInfo &classType() const override { return staticClass(); }

    // The sound of the index 0..6; nil for others.
    TVLMGatelogConfigSound *GetSound(int index) const;
    // The item of that name (without regard to case); one of the seven
    // names that is missing is made; nil for any other name.
    TVLMGatelogConfigSound *FindSound(const QString &name);
};

class TVLMGatelogConfigLog : public TZuSettings {
public:
    using TZuSettings::TZuSettings;
    static const ClassInfo &staticClass();
    const ClassInfo &classType() const override { return staticClass(); }

    qint32 DupTime = 60; // seconds
    bool DupTimeEnabled = true;
    qint32 ReloadInterval = 600; // seconds
    qint32 AcceptableFingerScore = kronivo::kTerminalScoreThreshold;
    bool SearchIndexRatioEnabled = false;
    qint32 SearchIndexRatio = 0; // 0..100
    bool UseShiftTime = true;
    bool ShowInOutSwitch = false;
    bool AutoSwitchEnabled = false;
    qint32 AutoSwitchTo = 2;    // 0 In, 1 Out, 2 Auto
    qint32 AutoSwitchIdle = 60; // seconds
    // Shortcuts: a virtual key plus 0x2000 Shift, 0x4000 Ctrl, 0x8000 Alt.
    quint16 HotKeySwitchToIn = 0;
    quint16 HotKeySwitchToOut = 0;
    quint16 HotKeySwitchToAuto = 0;
    quint16 HotKeySwitchAround = 0;
};

class TVLMGatelogConfigFont : public TZuSettings {
public:
    using TZuSettings::TZuSettings;
    static const ClassInfo &staticClass();
    const ClassInfo &classType() const override { return staticClass(); }
};

class TVLMGatelogConfigDisplay : public TZuSettings {
public:
    using TZuSettings::TZuSettings;
    static const ClassInfo &staticClass();
    const ClassInfo &classType() const override { return staticClass(); }

    TVLMGatelogConfigFont *DefaultFont();
    void SetDefaultFont(TVLMGatelogConfigFont *font);

    QString BackgroundPath;
    qint32 IdleTime = 3; // seconds
    qint32 NormalWidth = 800;
    qint32 NormalHeight = 600;
    qint32 NormalLeft = 0;
    qint32 NormalTop = 0;
    bool StartAsFullscreen = true;
    bool StopScreenSaverWhenActive = true;
    bool HideConfigButton = false;
    quint8 LogoPositionID = 0;
    bool ShowSyncProgress = false;
    bool ShowInOutSwitch = false;
    qint32 DefaultInOutSwitch = 2;
    qint32 InOutSwitchTimeOutMs = 120;

private:
    std::unique_ptr<TVLMGatelogConfigFont> m_defaultFont;
};

// What a touch on an input device does.
class TVLMGatelogConfigInputActions : public TZuSettings {
public:
    using TZuSettings::TZuSettings;
    static const ClassInfo &staticClass();
    const ClassInfo &classType() const override { return staticClass(); }

    quint8 InOutTypeInt = 3; // 0 in, 1 out, above 1 the engine decides
    TVLMTimeWorkDayType WorkDayType = TVLMTimeWorkDayType::wdtByShift;
    bool ProcessToTimeLog = true;
    bool ProcessToTimebill = true;
    qint32 TrigRelayNumber = -1; // 0 or less: no relay
    qint32 RelayDelayMS = 3000;
    qint32 TrigLEDNumber = 0;
    qint32 LEDDelayMS = 0;
    bool IsForAttendance = true;
};

class TVLMGatelogConfigInputDevice : public TZuSettings {
public:
    using TZuSettings::TZuSettings;
    static const ClassInfo &staticClass();
    const ClassInfo &classType() const override { return staticClass(); }

    TVLMGatelogConfigInputActions *Actions();
    // Copies the given actions' values (copying a device copies its actions).
    void SetActions(TVLMGatelogConfigInputActions *actions);

    QString DeviceName = QStringLiteral("Untitled");
    qint32 DeviceType = 0; // the reader type (TVLMImageSensorType)
    QString DeviceSerialNum;
    TVLMGatelogConfigInputDevicePriority DevicePriority = TVLMGatelogConfigInputDevicePriority::tcidpTop;
    bool IsInactive = false;

private:
    std::unique_ptr<TVLMGatelogConfigInputActions> m_actions;
};

class TVLMGatelogConfigInputDevices : public TZuSettings {
public:
    explicit TVLMGatelogConfigInputDevices(TZuPersistent *owner = nullptr, const ClassInfo *itemClass = nullptr);
    static const ClassInfo &staticClass();
    const ClassInfo &classType() const override { return staticClass(); }
    // The key-code actions take their own defaults, then relay 1.
    void LoadDefaultValues() override;

    TVLMGatelogConfigInputActions *KeyboardActions();
    void SetKeyboardActions(TVLMGatelogConfigInputActions *actions);
    qint32 KeyboardRelayNo() { return KeyboardActions()->TrigRelayNumber; }
    void SetKeyboardRelayNo(qint32 relay) { KeyboardActions()->TrigRelayNumber = relay; }
    QString KeyboardDeviceName;

    // The first device whose serial equals `serial` without regard to case.
    TVLMGatelogConfigInputDevice *FindBySerial(const QString &serial) const;
    TVLMGatelogConfigInputDevice *AddDevice();
    TVLMGatelogConfigInputDevice *GetDevice(int index) const;
    int DeviceCount() const { return GetCount(); }

private:
    std::unique_ptr<TVLMGatelogConfigInputActions> m_keyboardActions;
};

class TVLMGatelogConfigDB : public TZuSettings {
public:
    using TZuSettings::TZuSettings;
    static const ClassInfo &staticClass();
    const ClassInfo &classType() const override { return staticClass(); }

    TVLMTimeQuantityUnit ReconnectTimeUnit = TVLMTimeQuantityUnit::tuHour;
    qint32 ReconnectTime = 1;
    bool AutoReconnect = false;
    bool LocalCacheEnabled = false;
    qint32 UploadInterval = 0;
    TVLMTimeQuantityUnit UploadIntervalUnit = TVLMTimeQuantityUnit::tuDay;
    bool UploadLimitEnabled = false;
    qint32 UploadChunkSize = 0;

    // The interval of a terminal whose cache upload was never set up (no
    // interval stored): cached punches reach the main database a minute
    // after it is back. The database page shows the same.
    static constexpr qint32 kFirstUploadInterval = 1;
    static constexpr TVLMTimeQuantityUnit kFirstUploadIntervalUnit = TVLMTimeQuantityUnit::tuMinute;
    bool UploadIntervalStored() const { return UploadInterval >= 1; }
    // The upload interval in force, in seconds.
    qint64 UploadIntervalSeconds() const;
};

// The terminal's own language: LanguageID, English (9) unless set.
class TVLMConfigLang : public TZuSettings {
public:
    using TZuSettings::TZuSettings;
    static const ClassInfo &staticClass();
    const ClassInfo &classType() const override { return staticClass(); }

    static constexpr qint32 kEnglishLanguageId = 9;
    qint32 LanguageID = kEnglishLanguageId;
};

class TVLMGatelogConfig : public TZuSettings {
public:
    static const QString &DefaultName(); // "Gatelog"

    explicit TVLMGatelogConfig(TZuPersistent *owner = nullptr);
    static const ClassInfo &staticClass();
    const ClassInfo &classType() const override { return staticClass(); }

    TVLMGatelogConfigSounds *Sounds();
    TVLMGatelogConfigGeneral *General();
    TVLMGatelogConfigLog *Log();
    TVLMConfigLang *Lang();
    TVLMGatelogConfigDisplay *Display();
    TVLMGatelogConfigInputDevices *InputDevices();
    TVLMGatelogConfigDB *DB();
    // Each setter copies the given node's values into the tree's own node.
    void SetSounds(TVLMGatelogConfigSounds *node);
    void SetGeneral(TVLMGatelogConfigGeneral *node);
    void SetLog(TVLMGatelogConfigLog *node);
    void SetLang(TVLMConfigLang *node);
    void SetDisplay(TVLMGatelogConfigDisplay *node);
    void SetInputDevices(TVLMGatelogConfigInputDevices *node);
    void SetDB(TVLMGatelogConfigDB *node);

private:
    std::unique_ptr<TVLMGatelogConfigSounds> m_sounds;
    std::unique_ptr<TVLMGatelogConfigGeneral> m_general;
    std::unique_ptr<TVLMGatelogConfigLog> m_log;
    std::unique_ptr<TVLMConfigLang> m_lang;
    std::unique_ptr<TVLMGatelogConfigDisplay> m_display;
    std::unique_ptr<TVLMGatelogConfigInputDevices> m_inputDevices;
    std::unique_ptr<TVLMGatelogConfigDB> m_db;
};

// A settings root that may hold the terminal's tree as its node "Gatelog".
class TVLMKronivoConfig : public TZuSettings {
public:
    using TZuSettings::TZuSettings;
    static const ClassInfo &staticClass();
    const ClassInfo &classType() const override { return staticClass(); }

    TVLMGatelogConfig *Gatelog();
    void SetGatelog(TVLMGatelogConfig *tree);

private:
    std::unique_ptr<TVLMGatelogConfig> m_gatelog;
};

// The terminal tree itself, or the Gatelog node of a TVLMKronivoConfig;
// nil for anything else.
TVLMGatelogConfig *GetGatelogConfig(TZuSettings *settings);

// Registers the tree's classes, so stored class names find them.
void RegisterGatelogConfigClasses();
