/*
 * Checks the settings tree built from TZuSettings classes declared here. A TTerminal owns a
 * collection of named sounds and a collection of numbered devices; SaveToRegistry writes the tree
 * under the key Gatelog and LoadFromRegistry rebuilds it. Each test gets a fresh store folder
 * through KRONIVO_REGISTRY, and the fixture's m_store reads the stored values directly so the test
 * can check the tree's on-disk form. The tests cover value formats and child order, removal of
 * deleted children, a failing save, matching and keeping loads, fallback to defaults, Assign, and
 * the app-settings managers that write their settings when destroyed.
 */
#include "layoutfixture.h"

#include "framework/settings/appsettingsdm.h"
#include "framework/settings/settingsstore.h"
#include "framework/settings/settingstree.h"
#include "framework/settings/vlmregistry.h"

#include "zu/objects/zuclassbuilder.h"
#include "zu/values/zudatetime.h"

#include <QtCore/QDirIterator>
#include <QtCore/QTemporaryDir>
#include <gtest/gtest.h>

using kronivo::SettingsStore;
using kronivo::SettingsValue;

namespace {

enum class TPriority { Top, Regular, Least };
// Enumerators map by position to these stored names, so TPriority::Regular is written as
// tcidpRegular.
const EnumType kPriorityType("TPriority", {"tcidpTop", "tcidpRegular", "tcidpLeast"});

class TDevice : public TZuSettings {
public:
    using TZuSettings::TZuSettings;
    static const ClassInfo &staticClass()
    {
        // A function-local static, built once on first call; TZuSettings' class info is passed as
        // the base.
        static const ClassInfo cls = ClassBuilder<TDevice>("TDevice", TZuSettings::staticClass())
                                         .property("DeviceName", &TDevice::DeviceName)
                                         .property("Priority", &TDevice::Priority, kPriorityType)
                                         .property("Stamp", &TDevice::Stamp)
                                         .typeName("TDateTime")
                                         .property("IsInactive", &TDevice::IsInactive)
                                         .build();
        return cls;
    }
    // Each class here returns its own staticClass(); the saved ClassName values TDevice and
    // TSpecialDevice in the round-trip test follow the object's actual class.
    const ClassInfo &classType() const override { return staticClass(); }
    // Supplies the value used when a stored one cannot be taken: the fallback test expects
    // Untitled when DeviceName is stored as an integer.
    void SetDefaultValues() override { DeviceName = "Untitled"; }
    QString DeviceName;
    TPriority Priority = TPriority::Top;
    double Stamp = 0;
    bool IsInactive = false;
};

// Declares no properties of its own; it lets one collection hold and reload items whose class
// differs from the collection's item class.
class TSpecialDevice : public TDevice {
public:
    using TDevice::TDevice;
    static const ClassInfo &staticClass()
    {
        static const ClassInfo cls = ClassBuilder<TSpecialDevice>("TSpecialDevice", TDevice::staticClass()).build();
        return cls;
    }
    const ClassInfo &classType() const override { return staticClass(); }
};

class TDevices : public TZuSettings {
public:
    // TDevice becomes the item class for items added without a class, as AddNew() and
    // AddNew(nullptr) do here.
    explicit TDevices(TZuPersistent *owner = nullptr, const ClassInfo *itemClass = nullptr)
        : TZuSettings(owner, TDevice::staticClass(), itemClass)
    {}
    static const ClassInfo &staticClass()
    {
        static const ClassInfo cls = ClassBuilder<TDevices>("TDevices", TZuSettings::staticClass()).build();
        return cls;
    }
    const ClassInfo &classType() const override { return staticClass(); }
    // The unchecked static_cast holds because every item put into TDevices here is a TDevice or a
    // TSpecialDevice.
    TDevice *Device(int i) const { return static_cast<TDevice *>(GetItem(i)); }
};

class TSound : public TZuSettings {
public:
    using TZuSettings::TZuSettings;
    static const ClassInfo &staticClass()
    {
        static const ClassInfo cls = ClassBuilder<TSound>("TSound", TZuSettings::staticClass())
                                         .property("FileName", &TSound::FileName)
                                         .property("Enabled", &TSound::Enabled)
                                         .build();
        return cls;
    }
    const ClassInfo &classType() const override { return staticClass(); }
    QString FileName;
    bool Enabled = true;
};

// Two named sounds made with the node; loading updates them in place.
class TSounds : public TZuSettings {
public:
    explicit TSounds(TZuPersistent *owner = nullptr)
        : TZuSettings(owner, TSound::staticClass(), nullptr)
    {
        // In matching mode, loading updates these made sounds by name instead of adding new ones;
        // a stored sound with no made counterpart is not created.
        SetMatchItems(true);
        for (const char *name : {"Out", "In"}) {
            TZuSettings *sound = AddNew();
            // Named children are stored under their names, as in Gatelog\Sounds\In, not under an
            // index.
            sound->SetNamed(true);
            sound->SetName(name);
        }
    }
    static const ClassInfo &staticClass()
    {
        static const ClassInfo cls = ClassBuilder<TSounds>("TSounds", TZuSettings::staticClass()).build();
        return cls;
    }
    const ClassInfo &classType() const override { return staticClass(); }
    // The lookup ignores case, as Sound("in") and Sound("IN") in the tests show.
    TSound *Sound(const QString &name) const { return static_cast<TSound *>(FindByName(name)); }
};

class TTerminal : public TZuSettings {
public:
    // Both collections are made and owned by the terminal, so they exist before any load.
    explicit TTerminal(TZuPersistent *owner = nullptr)
        : TZuSettings(owner)
        , m_sounds(zu::create<TSounds>(this))
        , m_devices(zu::create<TDevices>(this))
    {}
    static const ClassInfo &staticClass()
    {
        static const ClassInfo cls = ClassBuilder<TTerminal>("TTerminal", TZuSettings::staticClass())
                                         .property("Version", &TTerminal::Version)
                                         .readOnly("Sounds", &TTerminal::Sounds)
                                         .readOnly("Devices", &TTerminal::Devices)
                                         .build();
        return cls;
    }
    const ClassInfo &classType() const override { return staticClass(); }
    TSounds *Sounds() const { return m_sounds.get(); }
    TDevices *Devices() const { return m_devices.get(); }
    int Version = 1;

private:
    std::unique_ptr<TSounds> m_sounds;
    std::unique_ptr<TDevices> m_devices;
};

class SettingsTreeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        qputenv("KRONIVO_REGISTRY", m_dir.path().toUtf8());
        // Loading has to make TSpecialDevice from its stored ClassName; an unknown name such as
        // TNowhere falls back to the collection's item class.
        RegisterClasses({&TDevice::staticClass(), &TSpecialDevice::staticClass(), &TSound::staticClass()});
        RegisterAppSettingsClasses();
    }

    static std::unique_ptr<TTerminal> terminalWithDevices(int count)
    {
        auto terminal = zu::create<TTerminal>();
        for (int i = 0; i < count; ++i) {
            // Index 4, present only when count is at least 5, is made as a TSpecialDevice; all the
            // other items are plain TDevice.
            TDevice *d = static_cast<TDevice *>(terminal->Devices()->AddNew(i == 4 ? &TSpecialDevice::staticClass() : nullptr));
            d->DeviceName = QString("D%1").arg(i);
        }
        return terminal;
    }

    static std::unique_ptr<TTerminal> reload()
    {
        auto terminal = zu::create<TTerminal>();
        // A failed load is reported as a test failure, but the terminal is still returned.
        EXPECT_TRUE(terminal->LoadFromRegistry(nullptr, "Gatelog"));
        return terminal;
    }

    SettingsStore m_store;
    QTemporaryDir m_dir;
};

TEST_F(SettingsTreeTest, TreeRoundTripWithNumberedAndNamedChildren)
{
    auto terminal = terminalWithDevices(12);
    terminal->Version = 3;
    terminal->Devices()->Device(1)->Priority = TPriority::Regular;
    // encodeDateTime gives the double that Stamp holds; the same call is used to check the stored
    // value and the reloaded one.
    terminal->Devices()->Device(1)->Stamp = zu::encodeDateTime(2024, 3, 5, 8, 7);
    terminal->Devices()->Device(1)->IsInactive = true;
    terminal->Sounds()->Sound("in")->FileName = "in.wav";
    ASSERT_TRUE(terminal->SaveToRegistry(nullptr, "Gatelog"));

    struct Row {
        const char *key;
        const char *name;
        SettingsValue value;
    };
    // Devices are stored as keys named by index and sounds by name. Every child key carries
    // ClassName, the enum is stored by its name, and the bool is stored as the text True.
    const Row rows[] = {
        {"Gatelog", "Version", qint32(3)},
        {"Gatelog\\Devices\\1", "ClassName", QString("TDevice")},
        {"Gatelog\\Devices\\4", "ClassName", QString("TSpecialDevice")},
        {"Gatelog\\Devices\\1", "Priority", QString("tcidpRegular")},
        {"Gatelog\\Devices\\1", "IsInactive", QString("True")},
        {"Gatelog\\Devices\\1", "Stamp", zu::encodeDateTime(2024, 3, 5, 8, 7)},
        {"Gatelog\\Sounds\\In", "FileName", QString("in.wav")},
        {"Gatelog\\Sounds\\In", "ClassName", QString("TSound")},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(std::string(r.key) + "/" + r.name);
        EXPECT_EQ(m_store.value(r.key, r.name), r.value);
    }

    auto loaded = reload();
    EXPECT_EQ(loaded->Version, 3);
    ASSERT_EQ(loaded->Devices()->GetCount(), 12);
    // Twelve devices produce two-digit keys, so the load must order them by number: with a text
    // sort, 10 and 11 would follow 1.
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(loaded->Devices()->Device(i)->DeviceName, QString("D%1").arg(i)) << "numeric order, not 0, 1, 10, 11, 2";
    // ClassName TSpecialDevice brings device 4 back as that class.
    EXPECT_EQ(loaded->Devices()->Device(4)->className(), "TSpecialDevice");
    EXPECT_EQ(loaded->Devices()->Device(1)->Priority, TPriority::Regular);
    EXPECT_EQ(loaded->Devices()->Device(1)->Stamp, zu::encodeDateTime(2024, 3, 5, 8, 7));
    EXPECT_TRUE(loaded->Devices()->Device(1)->IsInactive);
    EXPECT_TRUE(loaded->Devices()->IsOwned(loaded->Devices()->Device(0)));
    ASSERT_EQ(loaded->Sounds()->GetCount(), 2);
    EXPECT_EQ(loaded->Sounds()->Sound("IN")->FileName, "in.wav");
    EXPECT_EQ(loaded->Sounds()->GetChild(0)->Name(), "Out") << "matched in place: the made order stays";
}

TEST_F(SettingsTreeTest, DeletedAndRemovedChildrenLeaveTheStore)
{
    auto terminal = terminalWithDevices(5);
    ASSERT_TRUE(terminal->SaveToRegistry(nullptr, "Gatelog"));
    // Deleting index 4 before index 3 keeps index 3 valid. The middle child is only marked
    // deleted, and the save then drops it from both the list and the store.
    terminal->Devices()->Delete(4);
    terminal->Devices()->Delete(3);
    terminal->Devices()->GetChild(1)->SetDeleted(true);
    ASSERT_TRUE(terminal->SaveToRegistry(nullptr, "Gatelog"));
    EXPECT_EQ(terminal->Devices()->GetCount(), 2) << "the deleted child left the list";
    // Keys 0 and 2 remain, not 0 and 1: the children left keep the key names they were saved
    // under, and the save removed keys 1, 3 and 4.
    EXPECT_EQ(m_store.subKeys("Gatelog\\Devices"), QStringList({"0", "2"}));

    auto loaded = reload();
    ASSERT_EQ(loaded->Devices()->GetCount(), 2);
    EXPECT_EQ(loaded->Devices()->Device(1)->DeviceName, "D2");
    // After the reload the second child is D2, still named 2.
    EXPECT_EQ(loaded->Devices()->GetChild(1)->Name(), "2") << "loaded children keep their key names";

    // Numbered children are stored by index again, so removing one and
    // adding another never makes two children share a key.
    loaded->Devices()->Delete(0);
    // The new device is added after D2, and the reload below must show D2 first and new second.
    static_cast<TDevice *>(loaded->Devices()->AddNew())->DeviceName = "new";
    ASSERT_TRUE(loaded->SaveToRegistry(nullptr, "Gatelog"));
    auto again = reload();
    ASSERT_EQ(again->Devices()->GetCount(), 2);
    EXPECT_EQ(again->Devices()->Device(0)->DeviceName, "D2");
    EXPECT_EQ(again->Devices()->Device(1)->DeviceName, "new");
}

TEST_F(SettingsTreeTest, AWriteThatFailsMakesTheSaveFail)
{
    auto terminal = terminalWithDevices(1);
    terminal->Sounds()->Sound("In")->FileName = "in.wav";
    ASSERT_TRUE(terminal->SaveToRegistry(nullptr, "Gatelog"));
    // A folder where the sound's values are kept: they cannot be replaced.
    QString blocked;
    // Finds the In sound's key file by its content, because the test does not build on-disk paths
    // itself.
    for (QDirIterator it(m_dir.path(), {".key.json"}, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories); it.hasNext();) {
        QFile file(it.next());
        if (file.open(QIODevice::ReadOnly) && file.readAll().contains("in.wav"))
            blocked = file.fileName();
    }
    ASSERT_FALSE(blocked.isEmpty());
    ASSERT_TRUE(QFile::remove(blocked) && QDir().mkdir(blocked));

    terminal->Sounds()->Sound("In")->FileName = "other.wav";
    // Version changes as well, so the save also contains writes that can succeed; one blocked
    // write is still enough to fail the whole save.
    terminal->Version = 4;
    EXPECT_FALSE(terminal->SaveToRegistry(nullptr, "Gatelog"));
}

TEST_F(SettingsTreeTest, MatchUpdatesInPlaceAndKeepAppends)
{
    ASSERT_TRUE(m_store.setValue("Gatelog\\Sounds\\In", "FileName", QString("in.wav")));
    ASSERT_TRUE(m_store.setValue("Gatelog\\Sounds\\Extra", "FileName", QString("x.wav")));
    ASSERT_TRUE(m_store.setValue("Gatelog\\Devices\\0", "DeviceName", QString("stored")));
    auto terminal = terminalWithDevices(1);
    TSound *out = terminal->Sounds()->Sound("Out");
    out->FileName = "untouched.wav";
    // Loads with the extra flags true and false. The sounds, which are in matching mode, update in
    // place, and the devices gain the stored child after the one already there.
    ASSERT_TRUE(terminal->LoadFromRegistry(nullptr, "Gatelog", true, false));
    EXPECT_EQ(terminal->Sounds()->GetCount(), 2) << "match creates nothing";
    // Out keeps the same object, and because Out has no stored key, its FileName is left as set.
    EXPECT_EQ(terminal->Sounds()->Sound("Out"), out);
    EXPECT_EQ(out->FileName, "untouched.wav");
    EXPECT_EQ(terminal->Sounds()->Sound("In")->FileName, "in.wav");
    // The stored device joins after D0 instead of replacing it, even though both sit at index 0.
    ASSERT_EQ(terminal->Devices()->GetCount(), 2) << "keep appends the stored children";
    EXPECT_EQ(terminal->Devices()->Device(0)->DeviceName, "D0");
    EXPECT_EQ(terminal->Devices()->Device(1)->DeviceName, "stored");
}

TEST_F(SettingsTreeTest, ShrunkenCollectionsAndStringListsLeaveNoStaleKeys)
{
    using namespace layoutfixture;
    TVLMRegistry registry;
    ASSERT_TRUE(registry.OpenKey(TVLMRegistry::SuiteKey(), true));
    TView view;
    // Saves five items and notes and then two into the same key; the second save has to remove
    // CItem2 to CItem4 and Line2 to Line4 left by the first.
    for (int n : {5, 2}) {
        // Clearing before each round makes the second round's view hold only two of each.
        view.Items()->Clear();
        view.Notes.clear();
        for (int i = 0; i < n; ++i) {
            static_cast<TNamedItem *>(view.Items()->Add())->ItemName = QString("I%1").arg(i);
            view.Notes << QString("N%1").arg(i);
        }
        ASSERT_TRUE(SaveSettingsToRegistry(&view, registry, "Layout"));
    }
    // Collection items are keys named CItem plus an index, and string-list entries are values
    // named Line plus an index.
    EXPECT_EQ(m_store.subKeys("Layout\\Items"), QStringList({"CItem0", "CItem1"}));
    EXPECT_EQ(m_store.valueNames("Layout\\Notes"), QStringList({"Line0", "Line1"}));
    TView loaded;
    ASSERT_TRUE(LoadSettingsFromRegistry(&loaded, registry, "Layout", 0));
    EXPECT_EQ(loaded.Notes, QStringList({"N0", "N1"}));
    ASSERT_EQ(loaded.Items()->Count(), 2);
    EXPECT_EQ(static_cast<TNamedItem *>(loaded.Items()->Item(1))->ItemName, "I1");
}

TEST_F(SettingsTreeTest, WrongTypesAndUnknownClassesFallBackToDefaults)
{
    // Each value stored here has the wrong type or an unknown name for its property.
    ASSERT_TRUE(m_store.setValue("Gatelog", "Version", QString("three")));
    ASSERT_TRUE(m_store.setValue("Gatelog\\Devices\\0", "ClassName", QString("TNowhere")));
    ASSERT_TRUE(m_store.setValue("Gatelog\\Devices\\0", "DeviceName", qint32(5)));
    ASSERT_TRUE(m_store.setValue("Gatelog\\Devices\\0", "Priority", QString("tcidpSideways")));
    ASSERT_TRUE(m_store.setValue("Gatelog\\Devices\\0", "Stamp", QString("yesterday")));
    auto loaded = reload();
    // The text three is not used, so Version keeps its initial 1.
    EXPECT_EQ(loaded->Version, 1);
    ASSERT_EQ(loaded->Devices()->GetCount(), 1);
    // The unknown class gives the item class TDevice. The integer DeviceName gives
    // SetDefaultValues' Untitled, while the unknown enum name and the unreadable Stamp leave the
    // initial Top and 0.
    EXPECT_EQ(loaded->Devices()->Device(0)->className(), "TDevice");
    EXPECT_EQ(loaded->Devices()->Device(0)->DeviceName, "Untitled");
    EXPECT_EQ(loaded->Devices()->Device(0)->Priority, TPriority::Top);
    EXPECT_EQ(loaded->Devices()->Device(0)->Stamp, 0);
}

TEST_F(SettingsTreeTest, AssignCopiesIdentityPropertiesAndChildren)
{
    auto source = terminalWithDevices(2);
    source->SetNamed(true);
    source->SetName("Gatelog-Lobby");
    source->Version = 9;
    auto copy = zu::create<TTerminal>();
    // Assign copies the Named flag, the name and the writable published properties.
    copy->Assign(source.get());
    EXPECT_TRUE(copy->Named());
    EXPECT_EQ(copy->Name(), "Gatelog-Lobby");
    EXPECT_EQ(copy->Version, 9);
    EXPECT_EQ(copy->Devices()->GetCount(), 0) << "a read-only sub-settings property is not copied";

    // Assigning a collection directly copies its items: two new objects holding the same values,
    // not the source's pointers.
    TDevices devices;
    devices.Assign(source->Devices());
    ASSERT_EQ(devices.GetCount(), 2);
    EXPECT_EQ(static_cast<TDevice *>(devices.GetItem(1))->DeviceName, "D1");
    EXPECT_NE(devices.GetItem(1), source->Devices()->GetItem(1));
}

TEST_F(SettingsTreeTest, HoralogIsCreatedAtExitAndFoundInAnyCase)
{
    {
        TdmTimeBillConfigManager manager;
        // The manager is the app-settings object while it lives, and that is cleared when it is
        // destroyed.
        EXPECT_EQ(TVLMAppSettingsDM::GetAppSettingsDM(), &manager);
        // Nothing is stored yet, so the language is kThaiLanguageId; the key appears only after
        // the manager is destroyed and is then found in any case.
        EXPECT_EQ(manager.Config()->Lang()->PrimaryLangID, TVLMLangConfig::kThaiLanguageId);
    }
    EXPECT_EQ(TVLMAppSettingsDM::GetAppSettingsDM(), nullptr);
    EXPECT_EQ(m_store.value("HORALOG\\lang", "primarylangid"), SettingsValue(qint32(30)));

    TVLMRegistry reg;
    ASSERT_TRUE(reg.OpenKey("\\Software\\Velmora\\Kronivo\\horalog\\LANG", false));
    // This value, written under other spellings of the path and name, is what the next manager
    // loads.
    ASSERT_TRUE(reg.WriteInteger("PRIMARYLANGID", 9));
    TdmTimeBillConfigManager manager;
    EXPECT_EQ(manager.Config()->Lang()->PrimaryLangID, 9);
}

// The language the user chose stays in its key file when that file cannot
// be read: the program runs on the default and does not save it over.
TEST_F(SettingsTreeTest, AnUnreadableKeyIsNotSavedOverAtExit)
{
    ASSERT_TRUE(m_store.setValue("Horalog\\Lang", "PrimaryLangID", qint32(9)));
    const QString keyFile = m_dir.path() + "/horalog/lang/.key.json";
    const QString kept = keyFile + ".kept";
    ASSERT_TRUE(QFile::rename(keyFile, kept));
    // The key file becomes a symbolic link to the kept file, which is then grown to 2 MiB; resize
    // pads it with zero bytes.
    ASSERT_TRUE(QFile::link(kept, keyFile)) << "a link the user made is followed";
    ASSERT_TRUE(QFile::resize(kept, 2 * 1024 * 1024)) << "but one grown far past a key file is refused";
    {
        TdmTimeBillConfigManager manager;
        EXPECT_EQ(manager.Config()->Lang()->PrimaryLangID, TVLMLangConfig::kThaiLanguageId);
    }
    // After the manager's exit save, the link is still a link and its target keeps its size.
    EXPECT_TRUE(QFileInfo(keyFile).isSymLink());
    EXPECT_EQ(QFileInfo(kept).size(), 2 * 1024 * 1024) << "not replaced by the defaults";
}

TEST_F(SettingsTreeTest, GlobalIsWrittenOnlyWhenItChanged)
{
    {
        // In the default mode the settings are loaded here, and the exit save skips values the
        // program did not change.
        TdmKronivoGlobalSettings global;
        EXPECT_EQ(global.GetSettings()->CompatibleMode, 0);
        // With no stored Global key, CompatibleMode reads as 0 and the mode is off.
        EXPECT_FALSE(global.GetSettings()->IsCompatibleMode());
        // Meanwhile the global settings program switches the mode on.
        ASSERT_TRUE(m_store.setValue("Global", "CompatibleMode", qint32(1)));
    }
    EXPECT_EQ(m_store.value("Global", "CompatibleMode"), SettingsValue(qint32(1))) << "an unchanged copy is not written back";
    {
        // In WhenLoaded mode, GetSettings() reads the 1 stored earlier, and the program's change
        // to 0 is written at exit.
        TdmKronivoGlobalSettings global(TdmKronivoGlobalSettings::SaveMode::WhenLoaded);
        EXPECT_TRUE(global.GetSettings()->IsCompatibleMode());
        global.GetSettings()->CompatibleMode = 0;
    }
    EXPECT_EQ(m_store.value("Global", "CompatibleMode"), SettingsValue(qint32(0)));
    {
        // This object never calls GetSettings(), and it writes nothing at exit, so the 1 set
        // meanwhile stays.
        TdmKronivoGlobalSettings notLoaded(TdmKronivoGlobalSettings::SaveMode::WhenLoaded);
        ASSERT_TRUE(m_store.setValue("Global", "CompatibleMode", qint32(1)));
    }
    EXPECT_EQ(m_store.value("Global", "CompatibleMode"), SettingsValue(qint32(1)));
}

} // namespace
