/*
 * Exercises SettingsStore and TVLMRegistry in a fresh temporary folder that each test names
 * through KRONIVO_REGISTRY before it builds any store. Keys and value names match in any case, but
 * the spelling used first is the one kept. Values keep their types, and key names cannot reach
 * outside the folder. Long Thai names are stored, and folders in the older percent-encoded naming
 * still read. Damaged or non-regular key files are set aside or refused and reported through
 * unreadableKeyFiles(). Further tests cover lastWriteError(), one registry object per thread, two
 * writer threads, and a copy of this test binary run as a child process.
 */
#include "framework/settings/settingsstore.h"
#include "framework/settings/vlmregistry.h"
#include "support/hostilefiles.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QDirIterator>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>
#include <QtCore/QUrl>
#include <gtest/gtest.h>

#include <cstring>
#include <thread>

using kronivo::SettingsStore;
using kronivo::SettingsValue;

namespace {

// Gives each test its own empty store folder, which QTemporaryDir removes when the fixture is
// destroyed.
class SettingsStoreTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        // The tests build their stores only after this point, and every check on files under m_dir
        // depends on those stores writing into this folder.
        qputenv("KRONIVO_REGISTRY", m_dir.path().toUtf8());
    }
    QTemporaryDir m_dir;
};

TEST_F(SettingsStoreTest, ValuesKeepTheirTypes)
{
    SettingsStore store;
    // 0.1 + 0.2 is not exactly 0.3 and has no short decimal form, so comparing it exactly after
    // the round trip shows whether any precision was lost in storage.
    const double tricky = 0.1 + 0.2;
    struct Row {
        const char *name;
        SettingsValue value;
    };
    // One row per stored type: a negative 32-bit integer, Thai text with quotes and a newline,
    // bytes that begin with a zero byte, the double above, and a null QString.
    const Row rows[] = {
        {"Integer", qint32(-7)},
        {"Text", QString("สวัสดี \"quoted\"\n")},
        {"Blob", QByteArray("\x00\xff\x10", 3)},
        {"Real", tricky},
        {"Empty", QString()},
    };
    for (const Row &r : rows)
        ASSERT_TRUE(store.setValue("Gatelog\\General", r.name, r.value)) << r.name;
    for (const Row &r : rows) {
        SCOPED_TRACE(r.name);
        // Both the key path and the value name are read back in a different case from how they
        // were written.
        EXPECT_EQ(store.value("gatelog\\GENERAL", QString(r.name).toUpper()), r.value);
    }
    // The names come back in the order they were first set, not sorted (Blob would lead if
    // sorted), and in their written spelling.
    EXPECT_EQ(store.valueNames("Gatelog\\General"), QStringList({"Integer", "Text", "Blob", "Real", "Empty"}));
    // This write uses other case for both the key and the name; it replaces the value but leaves
    // the stored spelling Integer and its first place.
    ASSERT_TRUE(store.setValue("GATELOG\\general", "integer", qint32(8)));
    EXPECT_EQ(store.valueNames("Gatelog\\General").first(), "Integer") << "the first spelling stays";
    // The delete matches TEXT to the name Text, and reading Text afterwards gives no value.
    EXPECT_TRUE(store.deleteValue("Gatelog\\General", "TEXT"));
    EXPECT_FALSE(store.value("Gatelog\\General", "Text"));
}

TEST_F(SettingsStoreTest, KeysAreCaseInsensitiveAndStayInsideTheRoot)
{
    SettingsStore store;
    // Each of these is accepted as a plain key name: "..", a name with a slash, a percent escape,
    // Thai text, and gatelog next to Gatelog-Lobby; Horalog\Lang also creates its parent Horalog.
    for (const char *key : {"Horalog\\Lang", "Gatelog-Lobby", "gatelog", "..", "a/b", "%2E", "ชื่อ"})
        ASSERT_TRUE(store.createKey(key)) << key;
    EXPECT_TRUE(store.keyExists("HORALOG\\lang"));
    // Top-level keys are listed sorted without regard to case and spelled as first created;
    // gatelog and Gatelog-Lobby stay two separate keys.
    EXPECT_EQ(store.subKeys(""), QStringList({"%2E", "..", "a/b", "gatelog", "Gatelog-Lobby", "Horalog", "ชื่อ"}));
    EXPECT_EQ(store.subKeys("horalog"), QStringList({"Lang"}));

    // Every entry the store made, hidden ones included, must lie inside the root, and no entry
    // named a may appear beside the root.
    QDirIterator it(m_dir.path(), QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        EXPECT_TRUE(path.startsWith(m_dir.path() + "/")) << path.toStdString();
    }
    EXPECT_FALSE(QFile::exists(m_dir.path() + "/../a"));

    ASSERT_TRUE(store.setValue("Horalog\\Lang", "PrimaryLangID", qint32(9)));
    // Deleting HORALOG removes Horalog and Lang beneath it. A second delete of the removed key
    // returns false, and the empty path, which is the root itself, cannot be deleted.
    EXPECT_TRUE(store.deleteKey("HORALOG"));
    EXPECT_FALSE(store.keyExists("Horalog\\Lang"));
    EXPECT_FALSE(store.deleteKey("Horalog"));
    EXPECT_FALSE(store.deleteKey("")) << "the suite's key itself stays";
}

TEST_F(SettingsStoreTest, LongThaiKeyNamesStoreAndKeysStoredUnderTheEarlierNamingStillRead)
{
    SettingsStore store;
    // 60 Thai characters: 180 bytes as a file name, 540 when percent-encoded.
    const QString longName = QString("ชื่อพนักงาน").repeated(6).left(60);
    // left(60) must leave exactly 60 UTF-16 units; each Thai character here is one unit and three
    // UTF-8 bytes.
    ASSERT_EQ(longName.size(), 60);
    // The percent-encoded form, 540 bytes, is longer than the 255-byte name limit of common file
    // systems, so this key fits on disk only under its 180-byte UTF-8 name.
    ASSERT_TRUE(store.setValue("Horalog\\" + longName, "ค่า", QString("ไทย")));
    EXPECT_EQ(store.value("horalog\\" + longName, "ค่า"), SettingsValue(QString("ไทย")));
    // The key is listed by the name it was written with, not by any form it takes on disk.
    EXPECT_EQ(store.subKeys("Horalog"), QStringList{longName});

    // A key written before: its folder named with every Thai byte percent-encoded.
    const QString legacy = m_dir.path() + "/" + QString::fromLatin1(QUrl::toPercentEncoding(QString("ภาษา"), "~", "."));
    ASSERT_TRUE(QDir().mkpath(legacy));
    {
        QFile file(legacy + "/.key.json");
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The key file as the test writes it: the key's own name and a list of values, each with a
        // name, a type and data; dword data 30 must read back as qint32(30).
        file.write(QString(R"({"name": "ภาษา", "values": [{"name": "Primary", "type": "dword", "data": 30}]})").toUtf8());
    }
    // The store finds the encoded folder when given the plain Thai name.
    EXPECT_TRUE(store.keyExists("ภาษา"));
    EXPECT_EQ(store.value("ภาษา", "Primary"), SettingsValue(qint32(30)));
    // This write updates the file in the encoded folder. The checks after it show that no second
    // folder with the plain name appears and that subKeys lists the plain name.
    ASSERT_TRUE(store.setValue("ภาษา", "Primary", qint32(31)));
    EXPECT_EQ(store.value("ภาษา", "Primary"), SettingsValue(qint32(31)));
    EXPECT_FALSE(QFileInfo::exists(m_dir.path() + "/ภาษา")) << "the stored key is kept, not doubled";
    EXPECT_TRUE(store.subKeys("").contains("ภาษา"));
}

// A key file that cannot be parsed is kept under another name, said once,
// and its key starts anew: the next save does not write over it.
TEST_F(SettingsStoreTest, DamagedKeyFileReadsAsAnEmptyKey)
{
    SettingsStore store;
    ASSERT_TRUE(store.setValue("Global", "CompatibleMode", qint32(1)));
    // Key folders are lower-cased on disk, so the key Global lives in the folder global.
    const QString keyFile = m_dir.path() + "/global/.key.json";
    // The second case runs after the first has already left a .damaged file, so its copy must take
    // the next free name, .damaged-2.
    const struct {
        const char *what;
        QByteArray bytes;
        QString keptAs;
    } cases[] = {
        {"not json", "{ not json", keyFile + ".damaged"},
        {"not a key", "[1, 2]", keyFile + ".damaged-2"}, // the first kept file is not replaced
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        QFile file(keyFile);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(c.bytes);
        file.close();
        // The damaged file reads as an empty key; reading it a second time must neither report it
        // again nor move it aside again.
        EXPECT_FALSE(store.value("Global", "CompatibleMode"));
        EXPECT_FALSE(store.value("Global", "CompatibleMode")) << "read again";
        // unreadableKeyFiles() is called on the class, not on the store; exactly one entry may
        // name the kept copy.
        EXPECT_EQ(SettingsStore::unreadableKeyFiles().filter(c.keptAs).size(), 1) << "said once, naming both files";
        // The next save writes a fresh key file in place, and the kept copy must still hold the
        // damaged bytes afterwards.
        EXPECT_TRUE(store.setValue("Global", "CompatibleMode", qint32(0)));
        EXPECT_EQ(store.value("Global", "CompatibleMode"), SettingsValue(qint32(0)));
        QFile kept(c.keptAs);
        ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
        EXPECT_EQ(kept.readAll(), c.bytes) << "kept as it was";
    }
}

// A key file that is no regular file is refused at once, said, and never
// written over: the user's settings in it must not become defaults.
TEST_F(SettingsStoreTest, AKeyFileThatIsNoRegularFileIsRefusedAtOnceAndNeverReplaced)
{
    using kronivo::test::HostileFile;
    // Each round makes its own store. A FIFO is used because opening one for reading can block
    // until a writer appears.
    for (const HostileFile kind : {HostileFile::Fifo, HostileFile::EndlessDevice}) {
        SCOPED_TRACE(kronivo::test::hostileFileName(kind));
        SettingsStore store;
        ASSERT_TRUE(store.setValue("Gatelog\\General", "Version", qint32(4)));
        const QString keyFile = m_dir.path() + "/gatelog/general/.key.json";
        // The key file the write just made is replaced by the hostile file at the same path.
        ASSERT_TRUE(QFile::remove(keyFile));
        kronivo::test::makeHostileFile(keyFile, kind);
        // Recorded so the end of the round can show that the path's kind did not change.
        const QFileInfo before(keyFile);

        std::optional<SettingsValue> read;
        // The read runs inside returnsWithoutWaiting with the key file's path; the test requires
        // the helper to succeed and the read to give no value.
        ASSERT_TRUE(kronivo::test::returnsWithoutWaiting([&] { read = store.value("Gatelog\\General", "Version"); }, keyFile));
        EXPECT_FALSE(read);
        EXPECT_TRUE(SettingsStore::unreadableKeyFiles().filter(keyFile).size() == 1) << "said once, naming the file";
        // Writes that would rewrite this key file fail, while the write to the parent key Gatelog,
        // which has its own key file, still succeeds.
        EXPECT_FALSE(store.setValue("Gatelog\\General", "Version", qint32(1)));
        EXPECT_FALSE(store.deleteValue("Gatelog\\General", "Version"));
        const QFileInfo after(keyFile);
        EXPECT_EQ(after.isSymLink(), before.isSymLink());
        EXPECT_FALSE(after.isFile()) << "replaced by a file of defaults";
        EXPECT_TRUE(store.setValue("Gatelog", "Other", qint32(2))) << "the keys around it are written as before";
        // removeRecursively removes the root folder itself, so the next round's store has to make
        // it again.
        QDir(m_dir.path()).removeRecursively();
    }
}

// A folder of the store that cannot be made fails the write, and the
// failure says why (as a read-only file system is named), for the message
// of the save that met it.
TEST_F(SettingsStoreTest, AFolderThatCannotBeMadeIsAWriteFailureWithItsReason)
{
    // Regular files where the store's folders should be.
    for (const char *name : {"/root", "/other"}) {
        // Opening the file for writing creates it empty, and it is closed when file leaves the
        // loop body.
        QFile file(m_dir.path() + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    // In the first case the root lies below the file root, so making the root fails. In the
    // second, m_dir is the root and the key folder other (Other lower-cased) fails. The expected
    // text ends with the reason the system gave for the failed make.
    const struct {
        const char *what;
        QString root;
        QString key;
        QString why;
    } cases[] = {
        {"the root", m_dir.path() + "/root/store", "Global", "Cannot make " + m_dir.path() + "/root: File exists"},
        {"a key's folder", m_dir.path(), "Other\\Sub", "Cannot make " + m_dir.path() + "/other: File exists"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // These are the only stores in the file that are given an explicit root path.
        SettingsStore store(c.root);
        EXPECT_FALSE(store.setValue(c.key, "CompatibleMode", qint32(1)));
        // The error names the first folder that could not be made, not the full target path.
        EXPECT_EQ(SettingsStore::lastWriteError().toStdString(), c.why.toStdString());
    }
}

TEST_F(SettingsStoreTest, RegistryPathsAndTypedReads)
{
    // A registry object opens only keys under the suite key, so this path fails even when asked to
    // create it.
    TVLMRegistry reg;
    EXPECT_FALSE(reg.OpenKey("\\SOFTWARE\\Microsoft", true)) << "outside the suite's key";
    // The suite key is matched in any case, kept in the spelling given, and ended with a
    // backslash.
    ASSERT_TRUE(reg.SetRootPath("\\software\\velmora\\kronivo"));
    EXPECT_EQ(reg.RootPath(), "\\software\\velmora\\kronivo\\");
    // Horalog does not exist yet, so opening it without creating fails; the next call makes
    // Horalog and Lang together.
    EXPECT_FALSE(reg.OpenSubKey("Horalog", false));
    ASSERT_TRUE(reg.OpenSubKey("Horalog\\Lang", true));
    // CurrentPath joins the root path and the sub-key, with no trailing backslash.
    EXPECT_EQ(reg.CurrentPath(), "\\software\\velmora\\kronivo\\Horalog\\Lang");
    ASSERT_TRUE(reg.WriteInteger("PrimaryLangID", 30));
    ASSERT_TRUE(reg.WriteString("Name", "x"));
    const double when = 45356.25;
    // The double's eight raw bytes, in host byte order, are stored as binary data for ReadFloat to
    // read back later.
    QByteArray bytes(sizeof when, Qt::Uninitialized);
    std::memcpy(bytes.data(), &when, sizeof when);
    ASSERT_TRUE(reg.WriteBinaryData("When", bytes));

    TVLMRegistry other;
    // A second object, opened with different case, sees the first object's writes.
    ASSERT_TRUE(other.OpenKey("\\SOFTWARE\\Velmora\\Kronivo\\HORALOG\\LANG", false));
    EXPECT_EQ(other.ReadInteger("primarylangid"), 30);
    EXPECT_EQ(other.ReadString("PrimaryLangID"), std::nullopt) << "a value of another type reads as absent";
    EXPECT_EQ(other.ReadInteger("Name"), std::nullopt);
    EXPECT_EQ(other.ReadStringDef("Missing", "default"), "default");
    EXPECT_EQ(other.ReadFloat("When"), when) << "8 bytes of binary data read as a double";
    // KeyExists takes a full path from the top rather than one relative to the open key.
    EXPECT_TRUE(other.KeyExists("\\Software\\Velmora\\Kronivo\\Horalog"));
}

TEST_F(SettingsStoreTest, OneRegistryObjectPerThread)
{
    // Repeated calls on one thread give the same object, a new thread gets a different one, and
    // its root path is SuiteKey() followed by a backslash.
    TVLMRegistry *first = &GetVLMRegistry();
    EXPECT_EQ(first, &GetVLMRegistry());
    TVLMRegistry *other = nullptr;
    std::thread([&other] { other = &GetVLMRegistry(); }).join();
    EXPECT_NE(other, first);
    EXPECT_EQ(first->RootPath(), TVLMRegistry::SuiteKey() + "\\");
}

TEST_F(SettingsStoreTest, WritersOnSeveralThreadsLoseNothing)
{
    // Two threads, each with its own store, write 40 distinct names into the same key Shared. A
    // final store must list all 80, so neither thread's save of the shared key file drops the
    // other's values.
    constexpr int kValuesPerThread = 40;
    auto writer = [](const char *prefix) {
        SettingsStore store;
        for (int i = 0; i < kValuesPerThread; ++i)
            EXPECT_TRUE(store.setValue("Shared", QString("%1%2").arg(prefix).arg(i), qint32(i)));
    };
    std::thread a(writer, "a"), b(writer, "b");
    a.join();
    b.join();
    EXPECT_EQ(SettingsStore().valueNames("Shared").size(), 2 * kValuesPerThread);
}

// The second process of CrossProcess: writes, or checks, as the
// environment tells it. Skipped when run as an ordinary test.
TEST(SettingsStoreChild, Act)
{
    // The role comes from the parent's environment: write sets PrimaryLangID to 9, and any other
    // non-empty role checks what the parent wrote to Global.
    const QByteArray role = qgetenv("KRONIVO_SETTINGS_CHILD");
    if (role.isEmpty())
        GTEST_SKIP() << "runs only as the second process of SettingsStoreTest.WritesAreSeenByAnotherProcess";
    TVLMRegistry reg;
    if (role == "write") {
        ASSERT_TRUE(reg.OpenKey("\\SOFTWARE\\Velmora\\Kronivo\\Horalog\\Lang", true));
        ASSERT_TRUE(reg.WriteInteger("PrimaryLangID", 9));
    } else {
        // The parent has already created Global, so the key opens without create.
        ASSERT_TRUE(reg.OpenKey("\\software\\velmora\\kronivo\\global", false));
        EXPECT_EQ(reg.ReadInteger("compatiblemode"), 1);
        // Global holds no PrimaryLangID, so reading it gives no value.
        EXPECT_EQ(reg.ReadInteger("PrimaryLangID"), std::nullopt);
    }
}

TEST_F(SettingsStoreTest, WritesAreSeenByAnotherProcess)
{
    auto runChild = [this](const char *role) {
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("KRONIVO_SETTINGS_CHILD", role);
        // The child uses the same store folder as this test.
        env.insert("KRONIVO_REGISTRY", m_dir.path());
        child.setProcessEnvironment(env);
        // Runs this same test binary, filtered to SettingsStoreChild.Act, which reads the role set
        // above.
        child.start(QCoreApplication::applicationFilePath(), {"--gtest_filter=SettingsStoreChild.Act"});
        // Waits up to 60 seconds. A failed assertion in the child makes its exit code non-zero,
        // and the child's output is then printed.
        EXPECT_TRUE(child.waitForFinished(60000));
        EXPECT_EQ(child.exitCode(), 0) << child.readAllStandardOutput().toStdString();
    };
    TVLMRegistry reg;
    ASSERT_TRUE(reg.OpenKey("\\SOFTWARE\\Velmora\\Kronivo\\Horalog\\Lang", true));
    ASSERT_TRUE(reg.WriteInteger("PrimaryLangID", 30));
    runChild("write");
    // reg stays open on Horalog\Lang while the child runs, and it must still read the child's 9.
    EXPECT_EQ(reg.ReadInteger("PRIMARYLANGID"), 9) << "the open key shows the other process's write";

    ASSERT_TRUE(reg.OpenKey("\\SOFTWARE\\Velmora\\Kronivo\\Global", true));
    ASSERT_TRUE(reg.WriteInteger("CompatibleMode", 1));
    // The child opens Global without create and reads CompatibleMode in another case.
    runChild("check");
}

} // namespace
