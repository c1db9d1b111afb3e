#include "doorpost/configuration/gatelogconfig.h"

#include "zu/zuclassbuilder.h"

#include <cmath>

namespace {

const TZuEnumType kPriorityType(QStringLiteral("TVLMGatelogConfigInputDevicePriority"),
                                {QStringLiteral("tcidpTop"), QStringLiteral("tcidpRegular"), QStringLiteral("tcidpLeast")});
const TZuEnumType kWorkDayType(QStringLiteral("TVLMTimeWorkDayType"),
                               {QStringLiteral("wdtMidnight"), QStringLiteral("wdtByShift")});
const TZuEnumType kQuantityUnitType(QStringLiteral("TVLMTimeQuantityUnit"),
                                    {QStringLiteral("tuDay"), QStringLiteral("tuHour"), QStringLiteral("tuMinute"),
                                     QStringLiteral("tuSecond")});

// A sub-node made on first request, owned by its parent.
template <class Node>
Node *node(std::unique_ptr<Node> &slot, TZuPersistent *owner)
{
    if (!slot)
        slot = zu::create<Node>(owner);
    return slot.get();
}

// Copies a node's values into the slot's node (made when missing).
template <class Node>
void assignNode(std::unique_ptr<Node> &slot, TZuPersistent *owner, Node *from)
{
    Node *own = node(slot, owner);
    if (from && from != own)
        own->Assign(from);
}

} // namespace

qint64 UnitSeconds(TVLMTimeQuantityUnit unit)
{
    switch (unit) {
    case TVLMTimeQuantityUnit::tuDay: return 86400;
    case TVLMTimeQuantityUnit::tuHour: return 3600;
    case TVLMTimeQuantityUnit::tuMinute: return 60;
    default: return 1;
    }
}

qint64 QuantityToSeconds(TVLMTimeQuantityUnit unit, double amount)
{
    return std::llround(double(UnitSeconds(unit)) * amount);
}

const TZuClass &TVLMGatelogConfigGeneral::staticClass()
{
    static const TZuClass cls = TZuClassBuilder<TVLMGatelogConfigGeneral>(QStringLiteral("TVLMGatelogConfigGeneral"),
                                                                          TZuSettings::staticClass())
                                    .property(QStringLiteral("CompanyName"), &TVLMGatelogConfigGeneral::CompanyName)
                                    .property(QStringLiteral("EnableRS232Relay"), &TVLMGatelogConfigGeneral::EnableRS232Relay)
                                    .property(QStringLiteral("RS232RelayPort"), &TVLMGatelogConfigGeneral::RS232RelayPort)
                                    .build();
    return cls;
}

const TZuClass &TVLMGatelogConfigSound::staticClass()
{
    static const TZuClass cls = TZuClassBuilder<TVLMGatelogConfigSound>(QStringLiteral("TVLMGatelogConfigSound"),
                                                                        TZuSettings::staticClass())
                                    .property(QStringLiteral("FileName"), &TVLMGatelogConfigSound::FileName)
                                    .property(QStringLiteral("Enabled"), &TVLMGatelogConfigSound::Enabled)
                                    .readOnly(QStringLiteral("SoundName"), &TVLMGatelogConfigSound::SoundName)
                                    .build();
    return cls;
}

const QStringList &TVLMGatelogConfigSounds::SoundNames()
{
    static const QStringList names = {QStringLiteral("Unidentified"),  QStringLiteral("IdentifiedIn"),
                                      QStringLiteral("IdentifiedOut"), QStringLiteral("BadSample"),
                                      QStringLiteral("GoodSample"),    QStringLiteral("Identifying"),
                                      QStringLiteral("Duplicated")};
    return names;
}

TVLMGatelogConfigSounds::TVLMGatelogConfigSounds(TZuPersistent *owner)
    : TZuSettings(owner, TVLMGatelogConfigSound::staticClass(), nullptr)
{
    // Loading updates the seven in place instead of replacing them.
    SetMatchItems(true);
    for (const QString &name : SoundNames()) {
        TZuSettings *sound = AddNew();
        sound->SetNamed(true);
        sound->SetName(name);
    }
}

const TZuClass &TVLMGatelogConfigSounds::staticClass()
{
    static const TZuClass cls =
        TZuClassBuilder<TVLMGatelogConfigSounds>(QStringLiteral("TVLMGatelogConfigSounds"), TZuSettings::staticClass()).build();
    return cls;
}

TVLMGatelogConfigSound *TVLMGatelogConfigSounds::GetSound(int index) const
{
    if (index < 0 || index >= SoundNames().size())
        return nullptr;
    return dynamic_cast<TVLMGatelogConfigSound *>(FindByName(SoundNames().at(index)));
}

TVLMGatelogConfigSound *TVLMGatelogConfigSounds::FindSound(const QString &name)
{
    if (auto *found = dynamic_cast<TVLMGatelogConfigSound *>(FindByName(name)))
        return found;
    for (const QString &known : SoundNames()) {
        if (known.compare(name, Qt::CaseInsensitive) == 0) {
            auto *sound = static_cast<TVLMGatelogConfigSound *>(AddNew());
            sound->SetNamed(true);
            sound->SetName(known);
            return sound;
        }
    }
    return nullptr;
}

const TZuClass &TVLMGatelogConfigLog::staticClass()
{
    using L = TVLMGatelogConfigLog;
    static const TZuClass cls = TZuClassBuilder<L>(QStringLiteral("TVLMGatelogConfigLog"), TZuSettings::staticClass())
                                    .property(QStringLiteral("DupTime"), &L::DupTime)
                                    .property(QStringLiteral("DupTimeEnabled"), &L::DupTimeEnabled)
                                    .property(QStringLiteral("ReloadInterval"), &L::ReloadInterval)
                                    .property(QStringLiteral("AcceptableFingerScore"), &L::AcceptableFingerScore)
                                    .property(QStringLiteral("SearchIndexRatioEnabled"), &L::SearchIndexRatioEnabled)
                                    .property(QStringLiteral("SearchIndexRatio"), &L::SearchIndexRatio)
                                    .property(QStringLiteral("UseShiftTime"), &L::UseShiftTime)
                                    .property(QStringLiteral("ShowInOutSwitch"), &L::ShowInOutSwitch)
                                    .property(QStringLiteral("AutoSwitchEnabled"), &L::AutoSwitchEnabled)
                                    .property(QStringLiteral("AutoSwitchTo"), &L::AutoSwitchTo)
                                    .property(QStringLiteral("AutoSwitchIdle"), &L::AutoSwitchIdle)
                                    .property(QStringLiteral("HotKeySwitchToIn"), &L::HotKeySwitchToIn)
                                    .typeName(QStringLiteral("TShortCut"))
                                    .property(QStringLiteral("HotKeySwitchToOut"), &L::HotKeySwitchToOut)
                                    .typeName(QStringLiteral("TShortCut"))
                                    .property(QStringLiteral("HotKeySwitchToAuto"), &L::HotKeySwitchToAuto)
                                    .typeName(QStringLiteral("TShortCut"))
                                    .property(QStringLiteral("HotKeySwitchAround"), &L::HotKeySwitchAround)
                                    .typeName(QStringLiteral("TShortCut"))
                                    .build();
    return cls;
}

void TVLMGatelogConfigLog::SetDefaultValues()
{
    DupTime = 60;
    DupTimeEnabled = true;
    ReloadInterval = 600;
    AcceptableFingerScore = kronivo::kTerminalScoreThreshold;
    SearchIndexRatioEnabled = false;
    SearchIndexRatio = 0;
    UseShiftTime = true;
    ShowInOutSwitch = false;
    AutoSwitchEnabled = false;
    AutoSwitchTo = 2;
    AutoSwitchIdle = 60;
    HotKeySwitchToIn = HotKeySwitchToOut = HotKeySwitchToAuto = HotKeySwitchAround = 0;
}

const TZuClass &TVLMGatelogConfigFont::staticClass()
{
    static const TZuClass cls =
        TZuClassBuilder<TVLMGatelogConfigFont>(QStringLiteral("TVLMGatelogConfigFont"), TZuSettings::staticClass()).build();
    return cls;
}

const TZuClass &TVLMGatelogConfigDisplay::staticClass()
{
    using D = TVLMGatelogConfigDisplay;
    static const TZuClass cls = TZuClassBuilder<D>(QStringLiteral("TVLMGatelogConfigDisplay"), TZuSettings::staticClass())
                                    .property(QStringLiteral("BackgroundPath"), &D::BackgroundPath)
                                    .property(QStringLiteral("IdleTime"), &D::IdleTime)
                                    .property(QStringLiteral("NormalWidth"), &D::NormalWidth)
                                    .property(QStringLiteral("NormalHeight"), &D::NormalHeight)
                                    .property(QStringLiteral("NormalLeft"), &D::NormalLeft)
                                    .property(QStringLiteral("NormalTop"), &D::NormalTop)
                                    .property(QStringLiteral("StartAsFullscreen"), &D::StartAsFullscreen)
                                    .property(QStringLiteral("StopScreenSaverWhenActive"), &D::StopScreenSaverWhenActive)
                                    .property(QStringLiteral("HideConfigButton"), &D::HideConfigButton)
                                    .property(QStringLiteral("LogoPositionID"), &D::LogoPositionID)
                                    .property(QStringLiteral("ShowSyncProgress"), &D::ShowSyncProgress)
                                    .property(QStringLiteral("ShowInOutSwitch"), &D::ShowInOutSwitch)
                                    .property(QStringLiteral("DefaultInOutSwitch"), &D::DefaultInOutSwitch)
                                    .property(QStringLiteral("InOutSwitchTimeOutMs"), &D::InOutSwitchTimeOutMs)
                                    .property(QStringLiteral("DefaultFont"), &D::DefaultFont, &D::SetDefaultFont)
                                    .build();
    return cls;
}

void TVLMGatelogConfigDisplay::SetDefaultValues()
{
    BackgroundPath.clear();
    IdleTime = 3;
    NormalWidth = 800;
    NormalHeight = 600;
    NormalLeft = 0;
    NormalTop = 0;
    StartAsFullscreen = true;
    StopScreenSaverWhenActive = true;
    HideConfigButton = false;
    LogoPositionID = 0;
    ShowSyncProgress = false;
    ShowInOutSwitch = false;
    DefaultInOutSwitch = 2;
    InOutSwitchTimeOutMs = 120;
}

TVLMGatelogConfigFont *TVLMGatelogConfigDisplay::DefaultFont()
{
    return node(m_defaultFont, this);
}

void TVLMGatelogConfigDisplay::SetDefaultFont(TVLMGatelogConfigFont *font)
{
    assignNode(m_defaultFont, this, font);
}

const TZuClass &TVLMGatelogConfigInputActions::staticClass()
{
    using A = TVLMGatelogConfigInputActions;
    static const TZuClass cls = TZuClassBuilder<A>(QStringLiteral("TVLMGatelogConfigInputActions"), TZuSettings::staticClass())
                                    .property(QStringLiteral("InOutTypeInt"), &A::InOutTypeInt)
                                    .property(QStringLiteral("WorkDayType"), &A::WorkDayType, kWorkDayType)
                                    .property(QStringLiteral("ProcessToTimeLog"), &A::ProcessToTimeLog)
                                    .property(QStringLiteral("ProcessToTimebill"), &A::ProcessToTimebill)
                                    .property(QStringLiteral("TrigRelayNumber"), &A::TrigRelayNumber)
                                    .property(QStringLiteral("RelayDelayMS"), &A::RelayDelayMS)
                                    .property(QStringLiteral("TrigLEDNumber"), &A::TrigLEDNumber)
                                    .property(QStringLiteral("LEDDelayMS"), &A::LEDDelayMS)
                                    .property(QStringLiteral("IsForAttendance"), &A::IsForAttendance)
                                    .build();
    return cls;
}

void TVLMGatelogConfigInputActions::SetDefaultValues()
{
    InOutTypeInt = 3;
    WorkDayType = TVLMTimeWorkDayType::wdtByShift;
    ProcessToTimeLog = true;
    ProcessToTimebill = true;
    TrigRelayNumber = -1;
    RelayDelayMS = 3000;
    TrigLEDNumber = 0;
    LEDDelayMS = 0;
    IsForAttendance = true;
}

const TZuClass &TVLMGatelogConfigInputDevice::staticClass()
{
    using D = TVLMGatelogConfigInputDevice;
    static const TZuClass cls = TZuClassBuilder<D>(QStringLiteral("TVLMGatelogConfigInputDevice"), TZuSettings::staticClass())
                                    .property(QStringLiteral("DeviceName"), &D::DeviceName)
                                    .property(QStringLiteral("DeviceType"), &D::DeviceType)
                                    .property(QStringLiteral("DeviceSerialNum"), &D::DeviceSerialNum)
                                    .property(QStringLiteral("DevicePriority"), &D::DevicePriority, kPriorityType)
                                    .property(QStringLiteral("IsInactive"), &D::IsInactive)
                                    .property(QStringLiteral("Actions"), &D::Actions, &D::SetActions)
                                    .build();
    return cls;
}

void TVLMGatelogConfigInputDevice::SetDefaultValues()
{
    DeviceName = QStringLiteral("Untitled");
    DeviceType = 0;
    DeviceSerialNum.clear();
    DevicePriority = TVLMGatelogConfigInputDevicePriority::tcidpTop;
    IsInactive = false;
}

TVLMGatelogConfigInputActions *TVLMGatelogConfigInputDevice::Actions()
{
    return node(m_actions, this);
}

void TVLMGatelogConfigInputDevice::SetActions(TVLMGatelogConfigInputActions *actions)
{
    assignNode(m_actions, this, actions);
}

TVLMGatelogConfigInputDevices::TVLMGatelogConfigInputDevices(TZuPersistent *owner, const TZuClass *itemClass)
    : TZuSettings(owner, TVLMGatelogConfigInputDevice::staticClass(), itemClass)
{}

const TZuClass &TVLMGatelogConfigInputDevices::staticClass()
{
    using D = TVLMGatelogConfigInputDevices;
    static const TZuClass cls = TZuClassBuilder<D>(QStringLiteral("TVLMGatelogConfigInputDevices"), TZuSettings::staticClass())
                                    .property(QStringLiteral("KeyboardActions"), &D::KeyboardActions, &D::SetKeyboardActions)
                                    .property(QStringLiteral("KeyboardRelayNo"), &D::KeyboardRelayNo, &D::SetKeyboardRelayNo)
                                    .property(QStringLiteral("KeyboardDeviceName"), &D::KeyboardDeviceName)
                                    .build();
    return cls;
}

void TVLMGatelogConfigInputDevices::LoadDefaultValues()
{
    TZuSettings::LoadDefaultValues();
    KeyboardDeviceName.clear();
    KeyboardActions()->TrigRelayNumber = 1;
}

TVLMGatelogConfigInputActions *TVLMGatelogConfigInputDevices::KeyboardActions()
{
    return node(m_keyboardActions, this);
}

void TVLMGatelogConfigInputDevices::SetKeyboardActions(TVLMGatelogConfigInputActions *actions)
{
    assignNode(m_keyboardActions, this, actions);
}

TVLMGatelogConfigInputDevice *TVLMGatelogConfigInputDevices::FindBySerial(const QString &serial) const
{
    for (int i = 0; i < GetCount(); ++i) {
        TVLMGatelogConfigInputDevice *device = GetDevice(i);
        if (device && device->DeviceSerialNum.compare(serial, Qt::CaseInsensitive) == 0)
            return device;
    }
    return nullptr;
}

TVLMGatelogConfigInputDevice *TVLMGatelogConfigInputDevices::AddDevice()
{
    return static_cast<TVLMGatelogConfigInputDevice *>(AddNew());
}

TVLMGatelogConfigInputDevice *TVLMGatelogConfigInputDevices::GetDevice(int index) const
{
    return IsValidIndex(index) ? dynamic_cast<TVLMGatelogConfigInputDevice *>(GetItem(index)) : nullptr;
}

const TZuClass &TVLMGatelogConfigDB::staticClass()
{
    using D = TVLMGatelogConfigDB;
    static const TZuClass cls = TZuClassBuilder<D>(QStringLiteral("TVLMGatelogConfigDB"), TZuSettings::staticClass())
                                    .property(QStringLiteral("ReconnectTimeUnit"), &D::ReconnectTimeUnit, kQuantityUnitType)
                                    .property(QStringLiteral("ReconnectTime"), &D::ReconnectTime)
                                    .property(QStringLiteral("AutoReconnect"), &D::AutoReconnect)
                                    .property(QStringLiteral("LocalCacheEnabled"), &D::LocalCacheEnabled)
                                    .property(QStringLiteral("UploadInterval"), &D::UploadInterval)
                                    .property(QStringLiteral("UploadIntervalUnit"), &D::UploadIntervalUnit, kQuantityUnitType)
                                    .property(QStringLiteral("UploadLimitEnabled"), &D::UploadLimitEnabled)
                                    .property(QStringLiteral("UploadChunkSize"), &D::UploadChunkSize)
                                    .build();
    return cls;
}

void TVLMGatelogConfigDB::SetDefaultValues()
{
    ReconnectTimeUnit = TVLMTimeQuantityUnit::tuHour;
    ReconnectTime = 1;
    AutoReconnect = false;
    LocalCacheEnabled = false;
    UploadInterval = 0;
    UploadIntervalUnit = TVLMTimeQuantityUnit::tuDay;
    UploadLimitEnabled = false;
    UploadChunkSize = 0;
}

const TZuClass &TVLMConfigLang::staticClass()
{
    static const TZuClass cls = TZuClassBuilder<TVLMConfigLang>(QStringLiteral("TVLMConfigLang"), TZuSettings::staticClass())
                                    .property(QStringLiteral("LanguageID"), &TVLMConfigLang::LanguageID)
                                    .build();
    return cls;
}

const QString &TVLMGatelogConfig::DefaultName()
{
    static const QString name = QStringLiteral("Gatelog");
    return name;
}

TVLMGatelogConfig::TVLMGatelogConfig(TZuPersistent *owner)
    : TZuSettings(owner)
{
    SetNamed(true);
    SetName(DefaultName());
}

const TZuClass &TVLMGatelogConfig::staticClass()
{
    using G = TVLMGatelogConfig;
    static const TZuClass cls = TZuClassBuilder<G>(QStringLiteral("TVLMGatelogConfig"), TZuSettings::staticClass())
                                    .property(QStringLiteral("Sounds"), &G::Sounds, &G::SetSounds)
                                    .property(QStringLiteral("General"), &G::General, &G::SetGeneral)
                                    .property(QStringLiteral("Log"), &G::Log, &G::SetLog)
                                    .property(QStringLiteral("Lang"), &G::Lang, &G::SetLang)
                                    .property(QStringLiteral("Display"), &G::Display, &G::SetDisplay)
                                    .property(QStringLiteral("InputDevices"), &G::InputDevices, &G::SetInputDevices)
                                    .property(QStringLiteral("DB"), &G::DB, &G::SetDB)
                                    .build();
    return cls;
}

TVLMGatelogConfigSounds *TVLMGatelogConfig::Sounds()
{
    return node(m_sounds, this);
}
TVLMGatelogConfigGeneral *TVLMGatelogConfig::General()
{
    return node(m_general, this);
}
TVLMGatelogConfigLog *TVLMGatelogConfig::Log()
{
    return node(m_log, this);
}
TVLMConfigLang *TVLMGatelogConfig::Lang()
{
    return node(m_lang, this);
}
TVLMGatelogConfigDisplay *TVLMGatelogConfig::Display()
{
    return node(m_display, this);
}
TVLMGatelogConfigInputDevices *TVLMGatelogConfig::InputDevices()
{
    return node(m_inputDevices, this);
}
TVLMGatelogConfigDB *TVLMGatelogConfig::DB()
{
    return node(m_db, this);
}
void TVLMGatelogConfig::SetSounds(TVLMGatelogConfigSounds *from)
{
    assignNode(m_sounds, this, from);
}
void TVLMGatelogConfig::SetGeneral(TVLMGatelogConfigGeneral *from)
{
    assignNode(m_general, this, from);
}
void TVLMGatelogConfig::SetLog(TVLMGatelogConfigLog *from)
{
    assignNode(m_log, this, from);
}
void TVLMGatelogConfig::SetLang(TVLMConfigLang *from)
{
    assignNode(m_lang, this, from);
}
void TVLMGatelogConfig::SetDisplay(TVLMGatelogConfigDisplay *from)
{
    assignNode(m_display, this, from);
}
void TVLMGatelogConfig::SetInputDevices(TVLMGatelogConfigInputDevices *from)
{
    assignNode(m_inputDevices, this, from);
}
void TVLMGatelogConfig::SetDB(TVLMGatelogConfigDB *from)
{
    assignNode(m_db, this, from);
}

const TZuClass &TVLMKronivoConfig::staticClass()
{
    static const TZuClass cls = TZuClassBuilder<TVLMKronivoConfig>(QStringLiteral("TVLMKronivoConfig"),
                                                                   TZuSettings::staticClass())
                                    .property(QStringLiteral("Gatelog"), &TVLMKronivoConfig::Gatelog,
                                              &TVLMKronivoConfig::SetGatelog)
                                    .build();
    return cls;
}

TVLMGatelogConfig *TVLMKronivoConfig::Gatelog()
{
    return node(m_gatelog, this);
}

void TVLMKronivoConfig::SetGatelog(TVLMGatelogConfig *tree)
{
    assignNode(m_gatelog, this, tree);
}

TVLMGatelogConfig *GetGatelogConfig(TZuSettings *settings)
{
    if (auto *tree = dynamic_cast<TVLMGatelogConfig *>(settings))
        return tree;
    if (auto *root = dynamic_cast<TVLMKronivoConfig *>(settings))
        return root->Gatelog();
    return nullptr;
}

void RegisterGatelogConfigClasses()
{
    RegisterClasses(
        {&TVLMGatelogConfig::staticClass(), &TVLMGatelogConfigGeneral::staticClass(), &TVLMGatelogConfigSounds::staticClass(),
         &TVLMGatelogConfigSound::staticClass(), &TVLMGatelogConfigLog::staticClass(), &TVLMConfigLang::staticClass(),
         &TVLMGatelogConfigDisplay::staticClass(), &TVLMGatelogConfigFont::staticClass(),
         &TVLMGatelogConfigInputDevices::staticClass(), &TVLMGatelogConfigInputDevice::staticClass(),
         &TVLMGatelogConfigInputActions::staticClass(), &TVLMGatelogConfigDB::staticClass(), &TVLMKronivoConfig::staticClass()});
}
