// The enrolment settings: their defaults, the "Enrolment" key written at the
// end and read back, what earlier builds stored, and the finger names.
#include "enrolment/configenrolment.h"
#include "enrolment/fingernames.h"

#include "framework/settings/vlmregistry.h"
#include "support/settingsdump.h"

#include <QtCore/QTemporaryDir>
#include <QtCore/QVariant>

#include <gtest/gtest.h>

namespace {

// Each case stores its settings in a folder of its own: ctest runs the cases
// of this area at the same time, and they write the same key.
class EnrolmentSettings : public ::testing::Test {
protected:
    void SetUp() override
    {
        // If the temporary folder could not be made the case stops here; otherwise the earlier
        // KRONIVO_REGISTRY is kept for TearDown and the variable points at the case's own folder.
        ASSERT_TRUE(m_registry.isValid());
        m_previous = qgetenv("KRONIVO_REGISTRY");
        qputenv("KRONIVO_REGISTRY", m_registry.path().toUtf8());
    }
    void TearDown() override { qputenv("KRONIVO_REGISTRY", m_previous); }

private:
    // Removed with its contents when the fixture is destroyed, so no settings outlive a case.
    QTemporaryDir m_registry;
    QByteArray m_previous;
};

// GetVLMRegistry takes the key under the suite key, joined with a backslash, whereas SettingsStore
// takes the manager's key alone.
QString enrolmentKey()
{
    return TVLMRegistry::SuiteKey() + QLatin1Char('\\') + TdmEmpEnrollConfigManager::RegistryKey();
}

TEST_F(EnrolmentSettings, FirstStartUsesTheDefaultsAndWritesTheKeyAtTheEnd)
{
    // The settings classes are registered before any manager reads or writes them.
    RegisterEnrolmentSettingsClasses();
    // Deleting the key first lets the defaults show even if an earlier case left settings behind.
    GetVLMRegistry().DeleteKey(enrolmentKey());
    ASSERT_FALSE(GetVLMRegistry().KeyExists(enrolmentKey()));
    {
        TdmEmpEnrollConfigManager manager;
        // While the manager lives, ProgramEnrolmentConfig gives its configuration.
        ASSERT_EQ(ProgramEnrolmentConfig(), manager.Config());
        TVLMConfigEnrolment *config = manager.Config();
        EXPECT_EQ(config->FingerprintConfig()->CheckAgainstExisting, TVLMPreferredChoice::pcYes);
        EXPECT_EQ(config->FingerprintConfig()->MinimumMatchingScore, kronivo::kEnrolmentScoreThreshold);
        EXPECT_EQ(config->FingerprintConfig()->AllowLowQualitySample, TVLMPreferredChoice::pcAsk);
        EXPECT_TRUE(config->DataConfig()->EmptyFingerprintConfirm);
        EXPECT_EQ(config->DataConfig()->AllowIncompleteRecord, TVLMPreferredChoice::pcAsk);
        EXPECT_FALSE(config->DataConfig()->RecordUpdateLog);
        EXPECT_FALSE(config->DataConfig()->KeepFingerprintImages);
        EXPECT_EQ(config->DataConfig()->ArchivePassword, QStringLiteral("pqtez;ko"));
        EXPECT_EQ(config->Lang()->PrimaryLangID, 30);

        // Values unlike the defaults, so reading them back shows that the write at the end kept
        // them.
        config->FingerprintConfig()->MinimumMatchingScore = 150;
        config->FingerprintConfig()->AllowLowQualitySample = TVLMPreferredChoice::pcNo;
        config->DataConfig()->FPImagesFolder = QStringLiteral("/srv/fingers");
        config->DataConfig()->ArchivePassword = QStringLiteral("another secret");
    }
    EXPECT_EQ(ProgramEnrolmentConfig(), nullptr) << "the module is no longer registered";
    ASSERT_TRUE(GetVLMRegistry().KeyExists(enrolmentKey()));

    // A second manager reads what the first one wrote when it was destroyed.
    TdmEmpEnrollConfigManager again;
    EXPECT_EQ(again.Config()->FingerprintConfig()->MinimumMatchingScore, 150);
    EXPECT_EQ(again.Config()->FingerprintConfig()->AllowLowQualitySample, TVLMPreferredChoice::pcNo);
    EXPECT_EQ(again.Config()->DataConfig()->FPImagesFolder, QStringLiteral("/srv/fingers"));
    EXPECT_EQ(again.Config()->DataConfig()->ArchivePassword, QStringLiteral("another secret"));
}

// The defaults are stored under the keys, with the types and values, of an
// earlier build; settings an earlier build stored in part read back with
// the defaults filling the gaps.
TEST_F(EnrolmentSettings, StoredAsEarlierBuildsStoredThem)
{
    RegisterEnrolmentSettingsClasses();
    kronivo::SettingsStore store;
    const QString key = TdmEmpEnrollConfigManager::RegistryKey();
    store.deleteKey(key);
    {
        TdmEmpEnrollConfigManager manager;
        ASSERT_NE(manager.Config(), nullptr); // read, so written back at the end
    }
    // The stored key, dumped as text, must match the golden file of the defaults.
    const QString stored = kronivo::test::DumpSettings(store, key);
    EXPECT_EQ(stored.toStdString(),
              kronivo::test::GoldenDump(QStringLiteral("tests/enrolment/stored/enrolment-defaults.txt"), stored).toStdString());

    ASSERT_TRUE(store.deleteKey(key));
    // Replaces the key with partial settings from a source file; the next manager must read them
    // and fill the rest with defaults.
    ASSERT_TRUE(kronivo::test::WriteSettingsDump(
        store, key, kronivo::test::SourceText(QStringLiteral("tests/enrolment/stored/enrolment-earlier.txt"))));
    {
        TdmEmpEnrollConfigManager manager;
        TVLMConfigEnrolmentFingerprint *fingerprint = manager.Config()->FingerprintConfig();
        TVLMConfigEnrolmentData *data = manager.Config()->DataConfig();
        // Values are compared as text, so enums are cast to int and each row needs only a
        // QVariant; rows marked missing expect the default.
        const struct {
            const char *setting;
            QVariant read;
            QVariant expected;
        } cases[] = {
            {"MinimumMatchingScore", fingerprint->MinimumMatchingScore, 150},
            {"CheckAgainstExisting (missing)", int(fingerprint->CheckAgainstExisting), int(TVLMPreferredChoice::pcYes)},
            {"AllowLowQualitySample", int(fingerprint->AllowLowQualitySample), int(TVLMPreferredChoice::pcNo)},
            {"KeepFingerprintImages", data->KeepFingerprintImages, true},
            {"FPImagesFolder", data->FPImagesFolder, QStringLiteral("/srv/fingers")},
            {"EmptyFingerprintConfirm (missing)", data->EmptyFingerprintConfirm, true},
            {"AllowIncompleteRecord (missing)", int(data->AllowIncompleteRecord), int(TVLMPreferredChoice::pcAsk)},
            {"ArchivePassword (missing)", data->ArchivePassword, QStringLiteral("pqtez;ko")},
            {"PrimaryLangID", manager.Config()->Lang()->PrimaryLangID, 9},
        };
        for (const auto &row : cases)
            EXPECT_EQ(row.read.toString().toStdString(), row.expected.toString().toStdString()) << row.setting;
    }
    store.deleteKey(key); // the other cases start from no settings
}

TEST_F(EnrolmentSettings, SettingASubTreeCopiesIt)
{
    auto config = zu::create<TVLMConfigEnrolment>();
    auto data = zu::create<TVLMConfigEnrolmentData>();
    data->RecordUpdateLog = true;
    // SetDataConfig copies the values: the data read back has RecordUpdateLog set yet is a
    // different object from the one passed.
    config->SetDataConfig(data.get());
    EXPECT_TRUE(config->DataConfig()->RecordUpdateLog);
    EXPECT_NE(config->DataConfig(), data.get());
}

TEST(FingerNames, HandsPositionsAndNames)
{
    struct Case {
        int finger;
        int hand;
        int position;
        const char *name;
    };
    // Fingers 1 to 5 are hand 1 and 6 to 10 hand 2, with positions mirrored: fingers 1 and 10 are
    // position 1, fingers 5 and 6 position 5.
    const Case cases[] = {
        {1, 1, 1, "นิ้วก้อย มือซ้าย"},    {4, 1, 4, "นิ้วชี้ มือซ้าย"}, {5, 1, 5, "นิ้วหัวแม่มือ มือซ้าย"},
        {6, 2, 5, "นิ้วหัวแม่มือ มือขวา"}, {7, 2, 4, "นิ้วชี้ มือขวา"}, {10, 2, 1, "นิ้วก้อย มือขวา"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(GetHandOfFinger(c.finger), c.hand) << c.finger;
        EXPECT_EQ(GetFingerPosition(c.finger), c.position) << c.finger;
        // Names are compared after decoding the UTF-8 source text.
        EXPECT_EQ(GetFingerName(c.finger), QString::fromUtf8(c.name)) << c.finger;
    }
    // Finger numbers outside 1 to 10 give an empty name, while a hand or position out of range
    // gives a fixed text of its own, and the base text source gives "#NULL" for id 3.
    EXPECT_EQ(GetFingerName(0), QString());
    EXPECT_EQ(GetFingerName(11), QString());
    EXPECT_EQ(GetHandName(3), QStringLiteral("ไม่ระบุมือ"));
    EXPECT_EQ(GetFingerPositionName(6), QStringLiteral("ไม่ระบุนิ้ว"));
    EXPECT_EQ(TVLMEnrolmentTextSource().GetText(3), QStringLiteral("#NULL"));
}

} // namespace
