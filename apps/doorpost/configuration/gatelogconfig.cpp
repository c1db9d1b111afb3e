/*
 * Defines the terminal's settings tree for the settings framework. Each node class describes its
 * stored properties through a ClassBuilder kept in a function-local static, and nested nodes are
 * published as getter and setter properties. Getters make sub-nodes lazily and the parent owns
 * them through unique_ptr; setters copy values into the existing node instead of taking the given
 * one. Time quantities convert to seconds through UnitSeconds, and the sounds are a fixed named
 * set. RegisterGatelogConfigClasses makes every class known before a tree is read, and
 * GetGatelogConfig finds the gatelog tree either directly or under the suite root.
 */
#include "doorpost/configuration/gatelogconfig.h"

#include "zu/objects/zuclassbuilder.h"

#include <cmath>

namespace {

// Each EnumType pairs a type name with its value names; the property calls below attach these to
// enum-typed fields.
const EnumType kPriorityType(QStringLiteral("TVLMGatelogConfigInputDevicePriority"),
                             {QStringLiteral("tcidpTop"), QStringLiteral("tcidpRegular"), QStringLiteral("tcidpLeast")});
const EnumType kWorkDayType(QStringLiteral("TVLMTimeWorkDayType"), {QStringLiteral("wdtMidnight"), QStringLiteral("wdtByShift")});
const EnumType kQuantityUnitType(QStringLiteral("TVLMTimeQuantityUnit"),
                                 {QStringLiteral("tuDay"), QStringLiteral("tuHour"), QStringLiteral("tuMinute"),
                                  QStringLiteral("tuSecond")});

// A sub-node made on first request, owned by its parent.
template <class Node>
Node *node(std::unique_ptr<Node> &slot, TZuPersistent *owner)
{
    // The first call makes the node with owner as its owner; later calls return the same pointer,
    // since nothing else writes the slot.
    if (!slot)
        slot = zu::create<Node>(owner);
    return slot.get();
}

// Copies a node's values into the slot's node (made when missing).
template <class Node>
void assignNode(std::unique_ptr<Node> &slot, TZuPersistent *owner, Node *from)
{
    Node *own = node(slot, owner);
    // The slot's node is always made, even for a null source; a null source, or the node itself,
    // leaves its values untouched.
    if (from && from != own)
        own->Assign(from);
}

} // namespace

qint64 UnitSeconds(TVLMTimeQuantityUnit unit)
{
    // Any unit not listed falls back to one second, the same as tuSecond.
    switch (unit) {
    case TVLMTimeQuantityUnit::tuDay: return 86400;
    case TVLMTimeQuantityUnit::tuHour: return 3600;
    case TVLMTimeQuantityUnit::tuMinute: return 60;
    default: return 1;
    }
}

qint64 QuantityToSeconds(TVLMTimeQuantityUnit unit, double amount)
{
    // The result is rounded to the nearest whole second: 1.5 minutes gives 90, and 0.0001 hours
    // gives 0.36, rounded to 0.
    return std::llround(double(UnitSeconds(unit)) * amount);
}

qint64 TVLMGatelogConfigDB::UploadIntervalSeconds() const
{
    // Until an interval has been stored, the first-run constants are used instead of the fields'
    // values.
    return UploadIntervalStored() ? QuantityToSeconds(UploadIntervalUnit, UploadInterval)
                                  : QuantityToSeconds(kFirstUploadIntervalUnit, kFirstUploadInterval);
}

const ClassInfo &TVLMGatelogConfigGeneral::staticClass()
{
    // Built on the first call and reused afterwards; only the listed fields are described to the
    // framework.
    static const ClassInfo cls = ClassBuilder<TVLMGatelogConfigGeneral>(QStringLiteral("TVLMGatelogConfigGeneral"),
                                                                        TZuSettings::staticClass())
                                     .property(ZU_FIELD(TVLMGatelogConfigGeneral, CompanyName))
                                     .property(ZU_FIELD(TVLMGatelogConfigGeneral, EnableRS232Relay))
                                     .property(ZU_FIELD(TVLMGatelogConfigGeneral, RS232RelayPort))
                                     .build();
    return cls;
}

const ClassInfo &TVLMGatelogConfigSound::staticClass()
{
    static const ClassInfo cls = ClassBuilder<TVLMGatelogConfigSound>(QStringLiteral("TVLMGatelogConfigSound"),
                                                                      TZuSettings::staticClass())
                                     .property(ZU_FIELD(TVLMGatelogConfigSound, FileName))
                                     .property(ZU_FIELD(TVLMGatelogConfigSound, Enabled))
                                     .readOnly(QStringLiteral("SoundName"), &TVLMGatelogConfigSound::SoundName)
                                     .build();
    return cls;
}

const QStringList &TVLMGatelogConfigSounds::SoundNames()
{
    // GetSound indexes this list, so a name's position here is its sound index: 0 is Unidentified
    // and 6 is Duplicated.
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
        // One named child per known sound, so every sound exists even before anything is loaded.
        TZuSettings *sound = AddNew();
        sound->SetNamed(true);
        sound->SetName(name);
    }
}

const ClassInfo &TVLMGatelogConfigSounds::staticClass()
{
    static const ClassInfo cls =
        ClassBuilder<TVLMGatelogConfigSounds>(QStringLiteral("TVLMGatelogConfigSounds"), TZuSettings::staticClass()).build();
    return cls;
}

TVLMGatelogConfigSound *TVLMGatelogConfigSounds::GetSound(int index) const
{
    // An index outside the seven names gives null.
    if (index < 0 || index >= SoundNames().size())
        return nullptr;
    // The lookup goes by name, not by position, so the children may sit in any order; a child that
    // is not a sound gives null.
    return dynamic_cast<TVLMGatelogConfigSound *>(FindByName(SoundNames().at(index)));
}

TVLMGatelogConfigSound *TVLMGatelogConfigSounds::FindSound(const QString &name)
{
    // A child with this exact name is answered first.
    if (auto *found = dynamic_cast<TVLMGatelogConfigSound *>(FindByName(name)))
        return found;
    for (const QString &known : SoundNames()) {
        // A known name in any other case yields a new child spelled as in SoundNames, for example
        // "badsample" gives "BadSample"; any other name gives null.
        if (known.compare(name, Qt::CaseInsensitive) == 0) {
            auto *sound = static_cast<TVLMGatelogConfigSound *>(AddNew());
            sound->SetNamed(true);
            sound->SetName(known);
            return sound;
        }
    }
    return nullptr;
}

const ClassInfo &TVLMGatelogConfigLog::staticClass()
{
    using L = TVLMGatelogConfigLog;
    // Each typeName call applies to the property just before it, so all four hot keys are
    // described as TShortCut.
    static const ClassInfo cls = ClassBuilder<L>(QStringLiteral("TVLMGatelogConfigLog"), TZuSettings::staticClass())
                                     .property(ZU_FIELD(L, DupTime))
                                     .property(ZU_FIELD(L, DupTimeEnabled))
                                     .property(ZU_FIELD(L, ReloadInterval))
                                     .property(ZU_FIELD(L, AcceptableFingerScore))
                                     .property(ZU_FIELD(L, SearchIndexRatioEnabled))
                                     .property(ZU_FIELD(L, SearchIndexRatio))
                                     .property(ZU_FIELD(L, UseShiftTime))
                                     .property(ZU_FIELD(L, ShowInOutSwitch))
                                     .property(ZU_FIELD(L, AutoSwitchEnabled))
                                     .property(ZU_FIELD(L, AutoSwitchTo))
                                     .property(ZU_FIELD(L, AutoSwitchIdle))
                                     .property(ZU_FIELD(L, HotKeySwitchToIn))
                                     .typeName(QStringLiteral("TShortCut"))
                                     .property(ZU_FIELD(L, HotKeySwitchToOut))
                                     .typeName(QStringLiteral("TShortCut"))
                                     .property(ZU_FIELD(L, HotKeySwitchToAuto))
                                     .typeName(QStringLiteral("TShortCut"))
                                     .property(ZU_FIELD(L, HotKeySwitchAround))
                                     .typeName(QStringLiteral("TShortCut"))
                                     .build();
    return cls;
}

const ClassInfo &TVLMGatelogConfigFont::staticClass()
{
    static const ClassInfo cls =
        ClassBuilder<TVLMGatelogConfigFont>(QStringLiteral("TVLMGatelogConfigFont"), TZuSettings::staticClass()).build();
    return cls;
}

const ClassInfo &TVLMGatelogConfigDisplay::staticClass()
{
    using D = TVLMGatelogConfigDisplay;
    static const ClassInfo cls = ClassBuilder<D>(QStringLiteral("TVLMGatelogConfigDisplay"), TZuSettings::staticClass())
                                     .property(ZU_FIELD(D, BackgroundPath))
                                     .property(ZU_FIELD(D, IdleTime))
                                     .property(ZU_FIELD(D, NormalWidth))
                                     .property(ZU_FIELD(D, NormalHeight))
                                     .property(ZU_FIELD(D, NormalLeft))
                                     .property(ZU_FIELD(D, NormalTop))
                                     .property(ZU_FIELD(D, StartAsFullscreen))
                                     .property(ZU_FIELD(D, StopScreenSaverWhenActive))
                                     .property(ZU_FIELD(D, HideConfigButton))
                                     .property(ZU_FIELD(D, LogoPositionID))
                                     .property(ZU_FIELD(D, ShowSyncProgress))
                                     .property(ZU_FIELD(D, ShowInOutSwitch))
                                     .property(ZU_FIELD(D, DefaultInOutSwitch))
                                     .property(ZU_FIELD(D, InOutSwitchTimeOutMs))
                                     .property(QStringLiteral("DefaultFont"), &D::DefaultFont, &D::SetDefaultFont)
                                     .build();
    return cls;
}

TVLMGatelogConfigFont *TVLMGatelogConfigDisplay::DefaultFont()
{
    // Made on the first request, so a display always answers a font node.
    return node(m_defaultFont, this);
}

void TVLMGatelogConfigDisplay::SetDefaultFont(TVLMGatelogConfigFont *font)
{
    assignNode(m_defaultFont, this, font);
}

const ClassInfo &TVLMGatelogConfigInputActions::staticClass()
{
    using A = TVLMGatelogConfigInputActions;
    static const ClassInfo cls = ClassBuilder<A>(QStringLiteral("TVLMGatelogConfigInputActions"), TZuSettings::staticClass())
                                     .property(ZU_FIELD(A, InOutTypeInt))
                                     .property(ZU_FIELD(A, WorkDayType), kWorkDayType)
                                     .property(ZU_FIELD(A, ProcessToTimeLog))
                                     .property(ZU_FIELD(A, ProcessToTimebill))
                                     .property(ZU_FIELD(A, TrigRelayNumber))
                                     .property(ZU_FIELD(A, RelayDelayMS))
                                     .property(ZU_FIELD(A, TrigLEDNumber))
                                     .property(ZU_FIELD(A, LEDDelayMS))
                                     .property(ZU_FIELD(A, IsForAttendance))
                                     .build();
    return cls;
}

const ClassInfo &TVLMGatelogConfigInputDevice::staticClass()
{
    using D = TVLMGatelogConfigInputDevice;
    static const ClassInfo cls = ClassBuilder<D>(QStringLiteral("TVLMGatelogConfigInputDevice"), TZuSettings::staticClass())
                                     .property(ZU_FIELD(D, DeviceName))
                                     .property(ZU_FIELD(D, DeviceType))
                                     .property(ZU_FIELD(D, DeviceSerialNum))
                                     .property(ZU_FIELD(D, DevicePriority), kPriorityType)
                                     .property(ZU_FIELD(D, IsInactive))
                                     .property(QStringLiteral("Actions"), &D::Actions, &D::SetActions)
                                     .build();
    return cls;
}

TVLMGatelogConfigInputActions *TVLMGatelogConfigInputDevice::Actions()
{
    // Each device owns its own actions node, separate from the keyboard actions kept on the device
    // list.
    return node(m_actions, this);
}

void TVLMGatelogConfigInputDevice::SetActions(TVLMGatelogConfigInputActions *actions)
{
    assignNode(m_actions, this, actions);
}

TVLMGatelogConfigInputDevices::TVLMGatelogConfigInputDevices(TZuPersistent *owner, const ClassInfo *itemClass)
    : TZuSettings(owner, TVLMGatelogConfigInputDevice::staticClass(), itemClass)
{}

const ClassInfo &TVLMGatelogConfigInputDevices::staticClass()
{
    using D = TVLMGatelogConfigInputDevices;
    static const ClassInfo cls = ClassBuilder<D>(QStringLiteral("TVLMGatelogConfigInputDevices"), TZuSettings::staticClass())
                                     .property(QStringLiteral("KeyboardActions"), &D::KeyboardActions, &D::SetKeyboardActions)
                                     .property(QStringLiteral("KeyboardRelayNo"), &D::KeyboardRelayNo, &D::SetKeyboardRelayNo)
                                     .property(ZU_FIELD(D, KeyboardDeviceName))
                                     .build();
    return cls;
}

void TVLMGatelogConfigInputDevices::LoadDefaultValues()
{
    // This runs after the base defaults, so the keyboard's relay number of 1 is what remains.
    TZuSettings::LoadDefaultValues();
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
    // The scan goes in item order; the first device whose serial matches regardless of case is
    // answered, and items that are not devices are skipped.
    for (int i = 0; i < GetCount(); ++i) {
        TVLMGatelogConfigInputDevice *device = GetDevice(i);
        if (device && device->DeviceSerialNum.compare(serial, Qt::CaseInsensitive) == 0)
            return device;
    }
    return nullptr;
}

TVLMGatelogConfigInputDevice *TVLMGatelogConfigInputDevices::AddDevice()
{
    // The new item has the list's item class; the cast requires that class to be
    // TVLMGatelogConfigInputDevice or derived from it.
    return static_cast<TVLMGatelogConfigInputDevice *>(AddNew());
}

TVLMGatelogConfigInputDevice *TVLMGatelogConfigInputDevices::GetDevice(int index) const
{
    // An invalid index or an item that is not a device gives null.
    return IsValidIndex(index) ? dynamic_cast<TVLMGatelogConfigInputDevice *>(GetItem(index)) : nullptr;
}

const ClassInfo &TVLMGatelogConfigDB::staticClass()
{
    using D = TVLMGatelogConfigDB;
    static const ClassInfo cls = ClassBuilder<D>(QStringLiteral("TVLMGatelogConfigDB"), TZuSettings::staticClass())
                                     .property(ZU_FIELD(D, ReconnectTimeUnit), kQuantityUnitType)
                                     .property(ZU_FIELD(D, ReconnectTime))
                                     .property(ZU_FIELD(D, AutoReconnect))
                                     .property(ZU_FIELD(D, LocalCacheEnabled))
                                     .property(ZU_FIELD(D, UploadInterval))
                                     .property(ZU_FIELD(D, UploadIntervalUnit), kQuantityUnitType)
                                     .property(ZU_FIELD(D, UploadLimitEnabled))
                                     .property(ZU_FIELD(D, UploadChunkSize))
                                     .build();
    return cls;
}

const ClassInfo &TVLMConfigLang::staticClass()
{
    static const ClassInfo cls = ClassBuilder<TVLMConfigLang>(QStringLiteral("TVLMConfigLang"), TZuSettings::staticClass())
                                     .property(ZU_FIELD(TVLMConfigLang, LanguageID))
                                     .build();
    return cls;
}

const QString &TVLMGatelogConfig::DefaultName()
{
    // The base name of the tree's registry sub-key; TdmGatelogConfig appends "-" and a suffix to
    // it.
    static const QString name = QStringLiteral("Gatelog");
    return name;
}

TVLMGatelogConfig::TVLMGatelogConfig(TZuPersistent *owner)
    : TZuSettings(owner)
{
    // A fresh tree is named at once, so it has a sub-key before anyone calls SetName.
    SetNamed(true);
    SetName(DefaultName());
}

const ClassInfo &TVLMGatelogConfig::staticClass()
{
    using G = TVLMGatelogConfig;
    static const ClassInfo cls = ClassBuilder<G>(QStringLiteral("TVLMGatelogConfig"), TZuSettings::staticClass())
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
    // Each getter makes its branch on first use and answers that same node on every later call.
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
    // Setters copy into the existing branch, so pointers from earlier getter calls stay valid and
    // the source stays with the caller.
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

const ClassInfo &TVLMKronivoConfig::staticClass()
{
    static const ClassInfo cls = ClassBuilder<TVLMKronivoConfig>(QStringLiteral("TVLMKronivoConfig"), TZuSettings::staticClass())
                                     .property(ZU_FIELD(TVLMKronivoConfig, Gatelog), &TVLMKronivoConfig::SetGatelog)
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
    // A bare gatelog tree is answered as is; a suite root answers its Gatelog branch, made if
    // missing; anything else, null included, gives null.
    if (auto *tree = dynamic_cast<TVLMGatelogConfig *>(settings))
        return tree;
    if (auto *root = dynamic_cast<TVLMKronivoConfig *>(settings))
        return root->Gatelog();
    return nullptr;
}

void RegisterGatelogConfigClasses()
{
    // Every class of the tree, the suite root included, is registered in one call; the
    // TdmGatelogConfig constructor does this before any load.
    RegisterClasses(
        {&TVLMGatelogConfig::staticClass(), &TVLMGatelogConfigGeneral::staticClass(), &TVLMGatelogConfigSounds::staticClass(),
         &TVLMGatelogConfigSound::staticClass(), &TVLMGatelogConfigLog::staticClass(), &TVLMConfigLang::staticClass(),
         &TVLMGatelogConfigDisplay::staticClass(), &TVLMGatelogConfigFont::staticClass(),
         &TVLMGatelogConfigInputDevices::staticClass(), &TVLMGatelogConfigInputDevice::staticClass(),
         &TVLMGatelogConfigInputActions::staticClass(), &TVLMGatelogConfigDB::staticClass(), &TVLMKronivoConfig::staticClass()});
}
