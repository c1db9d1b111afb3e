// Enrolled fingerprint rows on both backends: one row per employee and
// finger, templates kept byte for byte, the dataset of usable fingerprints
// (active employees, active fingers, G order with ties by key, the two
// IsInactive columns told apart), and datasets that lack columns.
#include "biometrics/matching/verifinger.h"
#include "biometrics/stores/biosamplelist.h"
#include "biometrics/stores/empfingerprints.h"
#include "biometrics/stores/empfingerprintstore.h"
#include "dataset/schema/sqlvalue.h"
#include "fingerprintimages.h"
#include "support/testdatabase.h"

#include <QtSql/QSqlQuery>

using namespace kronivo;
using namespace kronivo::test;

namespace {

// Each test runs once for each backend instantiated at the end of the file, over the main schema.
class EmpFingerprintTest : public BackendTest {
protected:
    void SetUp() override
    {
        BackendTest::SetUp();
        // The schema is created only when the base SetUp neither skipped nor failed fatally.
        if (!IsSkipped() && !HasFatalFailure())
            createMainSchema();
    }

    // The value is converted by the backend's dialect, so the same TDateTime can be bound on every
    // backend.
    QVariant dateTimeValue(TDateTime value) { return toSqlValue(value, ColumnType::DateTime, dialect()); }

    // isInactive: 0, 1 or a null QVariant.
    int addEmployee(const QString &code, const QVariant &isInactive, bool limited = false, TDateTime start = 0, TDateTime end = 0)
    {
        // RETURNING gives the new key. The device code is "D" followed by the code, so E1 reads
        // back as DE1.
        QSqlQuery q = db().query(
            QStringLiteral("INSERT INTO HR_EMP (EMPCode, DeviceCode, IsInactive, IsAccessPeriodLimited, "
                           "AccessPeriodStart, AccessPeriodEnd) VALUES (?, ?, ?, ?, ?, ?) "
                           "RETURNING PK_EMPID"),
            {code, QStringLiteral("D") + code, isInactive, limited ? 1 : 0, dateTimeValue(start), dateTimeValue(end)});
        // If no row comes back, the check fails and toInt of the empty value gives 0.
        EXPECT_TRUE(q.next()) << db().errorString().toStdString();
        return q.value(0).toInt();
    }

    // The result is whether the insert ran, so a row the schema refuses reads as false.
    bool addFinger(int empId, int finger, int g, const QVariant &isInactive, int notForAttn = 0, int accessBits = 0)
    {
        QSqlQuery q = db().query(
            QStringLiteral("INSERT INTO HR_EMPFINGERPRINT (EMPID, FingerIndex, GValue, Features, "
                           "IsInactive, IsNotForAttn, AccessControlBits) VALUES (?, ?, ?, ?, ?, ?, ?)"),
            {empId, finger, g, toSqlValue(QByteArray("tpl"), ColumnType::Blob, dialect()), isInactive, notForAttn, accessBits});
        return q.isActive();
    }

    int rowCount()
    {
        QSqlQuery q = db().query(QStringLiteral("SELECT COUNT(*) FROM HR_EMPFINGERPRINT"));
        // -1 means the count query returned no row.
        return q.next() ? q.value(0).toInt() : -1;
    }

    // (EmpCode, FingerIndex) of every sample, in list order.
    static std::vector<std::pair<QString, int>> listed(const TVLMBioSampleList &samples)
    {
        std::vector<std::pair<QString, int>> rows;
        for (int i = 0; i < samples.GetCount(); ++i)
            rows.emplace_back(samples.GetItem(i)->EmpCode(), samples.GetItem(i)->FingerIndex());
        return rows;
    }
};

TEST_P(EmpFingerprintTest, KeepsOneRowPerFingerAndItsTemplateByteForByte)
{
    const int empId = addEmployee(QStringLiteral("E1"), 0);
    // 10000 bytes of i % 256 repeat every byte value from 0 to 255, NUL included.
    QByteArray largest(10000, '\0');
    for (int i = 0; i < largest.size(); ++i)
        largest[i] = char(i % 256); // every byte value, NUL included, at the largest size

    TVLMBioSample sample;
    sample.SetEmpID(empId);
    sample.SetFingerIndex(7);
    sample.SetGValue(33);
    sample.SetKeyCode(QStringLiteral("Ab1"));
    sample.GetFeatures().SetFeatures(QByteArray("first"));
    QString error;
    // The first save inserts the row. The second save, for the same employee and finger, must
    // change that row to G 34 and the large template.
    ASSERT_TRUE(SaveEmpFingerprint(db().sql(), sample, &error)) << error.toStdString();
    sample.GetFeatures().SetFeatures(largest);
    sample.SetGValue(34);
    ASSERT_TRUE(SaveEmpFingerprint(db().sql(), sample, &error)) << error.toStdString();
    EXPECT_EQ(rowCount(), 1) << "saving the same finger again edits its row";

    TdmEmpFingerprints module(db().sql());
    TVLMBioSampleList samples;
    ASSERT_TRUE(module.LoadSamples(samples));
    ASSERT_EQ(samples.GetCount(), 1);
    const TVLMBioSample &loaded = *samples.GetItem(0);
    EXPECT_EQ(loaded.GetFeatures().GetFeatures(), largest);
    EXPECT_EQ(loaded.GValue(), 34);
    EXPECT_EQ(loaded.EmpID(), empId);
    EXPECT_EQ(loaded.FingerIndex(), 7);
    EXPECT_EQ(loaded.KeyCode(), QStringLiteral("Ab1"));
    EXPECT_EQ(loaded.EmpCode(), QStringLiteral("E1"));
    // The employee code and device code are not set on the sample, so these come from the HR_EMP
    // row.
    EXPECT_EQ(loaded.DeviceCode(), QStringLiteral("DE1"));

    // The schema itself refuses a second row for the same finger.
    EXPECT_FALSE(addFinger(empId, 7, 1, 0));
    EXPECT_EQ(rowCount(), 1);
}

TEST_P(EmpFingerprintTest, ListsUsableFingersOfActiveEmployeesInGOrderWithTiesByKey)
{
    const int active = addEmployee(QStringLiteral("A"), 0);
    const int unset = addEmployee(QStringLiteral("N"), QVariant());
    const int left = addEmployee(QStringLiteral("L"), 1);
    // The keys follow insertion order: N1, A1, A2, A3, L1, N2.
    ASSERT_TRUE(addFinger(unset, 1, 20, 0));
    ASSERT_TRUE(addFinger(active, 1, 50, 0));
    ASSERT_TRUE(addFinger(active, 2, 20, QVariant()));
    ASSERT_TRUE(addFinger(active, 3, 10, 1)); // switched off
    ASSERT_TRUE(addFinger(left, 1, 10, 0));   // the employee left
    ASSERT_TRUE(addFinger(unset, 2, 20, 0));

    TdmEmpFingerprints module(db().sql());
    TVLMBioSampleList samples;
    ASSERT_TRUE(module.LoadSamples(samples));
    // A3 is switched off and L1 belongs to an employee who left, so neither is listed. A null
    // IsInactive on N or on A2 counts as active. The order is by G, lowest first, and the three
    // ties at 20 follow their keys, so A1 with G 50 comes last.
    const std::vector<std::pair<QString, int>> expected = {
        {QStringLiteral("N"), 1}, {QStringLiteral("A"), 2}, {QStringLiteral("N"), 2}, {QStringLiteral("A"), 1}};
    EXPECT_EQ(listed(samples), expected);

    ASSERT_NE(module.GetEmpIDWhereItem(), nullptr);
    // The filter restricts loading to employee A after Reopen. G order still puts A2 (20) before
    // A1 (50).
    module.GetEmpIDWhereItem()->SetActiveValue(active);
    module.Reopen();
    ASSERT_TRUE(module.LoadSamples(samples));
    EXPECT_EQ(listed(samples), (std::vector<std::pair<QString, int>>{{QStringLiteral("A"), 2}, {QStringLiteral("A"), 1}}));
}

TEST_P(EmpFingerprintTest, LoadsTheFingersOwnFlagsAndTheEmployeesWindow)
{
    const int leftButOn = addEmployee(QStringLiteral("L"), 1);
    const int activeButOff = addEmployee(QStringLiteral("A"), 0, true, zu::encodeTime(22, 0), zu::encodeTime(6, 0));
    ASSERT_TRUE(addFinger(leftButOn, 1, 10, 0));
    ASSERT_TRUE(addFinger(activeButOff, 1, 20, 1, 1, 3));

    TdmEmpFingerprints module(db().sql());
    // The WHERE items are turned off so the left employee's finger and the switched-off finger
    // both load. The count of 2 below proves it.
    module.GetFingerprintsDataset().WHEREItems().DisableAll(false);
    TVLMBioSampleList samples;
    ASSERT_TRUE(module.LoadSamples(samples));
    // Sorting by G puts L's finger (10) before A's finger (20).
    ASSERT_EQ(samples.GetCount(), 2);

    const TVLMBioSample &on = *samples.GetItem(0);
    EXPECT_EQ(on.EmpCode(), QStringLiteral("L"));
    // L's employee row has IsInactive 1, but the finger's own column is 0, and that column alone
    // decides this flag.
    EXPECT_FALSE(on.GetFeatures().IsInactive()) << "the employee's flag must not be read as the finger's";
    EXPECT_FALSE(on.Actions().Inactive());
    EXPECT_TRUE(on.Actions().ForAttendance());
    EXPECT_FALSE(on.Actions().AccessPeriod().IsLimited());

    const TVLMBioSample &off = *samples.GetItem(1);
    EXPECT_TRUE(off.GetFeatures().IsInactive());
    // The finger's IsInactive 1 also marks the actions inactive, and IsNotForAttn 1 turns
    // attendance off.
    EXPECT_TRUE(off.Actions().Inactive());
    EXPECT_FALSE(off.Actions().ForAttendance());
    EXPECT_EQ(off.Actions().AccessControlBits(), 3);
    // The window comes from the employee row: 22:00 to 06:00, wrapping past midnight.
    const TVLMAccessPeriodLimit &window = off.Actions().AccessPeriod();
    EXPECT_TRUE(window.IsLimited());
    EXPECT_TRUE(IsInsideAccessPeriod(window, zu::encodeDateTime(2025, 3, 14, 23, 30)));
    EXPECT_FALSE(IsInsideAccessPeriod(window, zu::encodeDateTime(2025, 3, 14, 12, 0)));
}

TEST_P(EmpFingerprintTest, ColumnsTheDatasetLacksAreDefaultsOrSkipped)
{
    const int empId = addEmployee(QStringLiteral("E1"), 0);
    // This dataset has none of the employee columns, nor KeyCode, IsNotForAttn or
    // AccessControlBits.
    TVLMADODataset narrow(db().sql());
    narrow.setCommandText(QStringLiteral(
        "SELECT PK_EmpFingerPrintID, EMPID, FingerIndex, GValue, Features, IsInactive FROM HR_EMPFINGERPRINT WHERE (1=1)"));
    narrow.setUpdateTable(QStringLiteral("HR_EMPFINGERPRINT"));
    narrow.open();
    narrow.append();
    TVLMBioSample sample;
    sample.SetEmpID(empId);
    sample.SetFingerIndex(4);
    sample.SetGValue(12);
    sample.SetKeyCode(QStringLiteral("K9"));
    sample.GetFeatures().SetFeatures(QByteArray("tpl"));
    sample.GetFeatures().SetIsInactive(true);
    // Columns the dataset lacks are skipped when saving, so KeyCode K9 is never written and reads
    // back as NULL.
    sample.SaveToDataset(narrow);
    narrow.post();
    narrow.applyBatch();

    QSqlQuery q = db().query(QStringLiteral("SELECT FingerIndex, GValue, IsInactive, KeyCode FROM HR_EMPFINGERPRINT"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 4);
    EXPECT_EQ(q.value(1).toInt(), 12);
    EXPECT_EQ(q.value(2).toInt(), 1);
    EXPECT_TRUE(q.value(3).isNull());

    narrow.reopen();
    TVLMBioSample loaded;
    // A stale key code is set first to show that a missing column resets it instead of keeping the
    // old value.
    loaded.SetKeyCode(QStringLiteral("stale"));
    ASSERT_TRUE(loaded.TryLoadFromDataset(&narrow));
    // Without the employee columns, the code falls back to kUnknownEmpCode and the device code
    // stays empty. Without IsNotForAttn, attendance stays on.
    EXPECT_EQ(loaded.EmpCode(), kUnknownEmpCode);
    EXPECT_EQ(loaded.DeviceCode(), QString());
    EXPECT_EQ(loaded.KeyCode(), QString());
    EXPECT_TRUE(loaded.Actions().ForAttendance());
    EXPECT_EQ(loaded.GetFeatures().GetFeatures(), QByteArray("tpl"));
}

TEST_P(EmpFingerprintTest, ARealTemplateMatchesAsWellAfterTheDatabase)
{
    const TVLMGrayBitmap first = LoadFingerprint(QStringLiteral("fvc2002_db1_b/101_1.png"));
    const TVLMGrayBitmap second = LoadFingerprint(QStringLiteral("fvc2002_db1_b/101_2.png"));
    // The test is skipped, not failed, when the fingerprint images are absent.
    if (first.IsEmpty() || second.IsEmpty())
        GTEST_SKIP() << "fingerprint images not found in " << FingerprintFolder().toStdString();
    TVLMVeriFinger veriFinger;
    TVLMVFFeatures enrolled, probe;
    ASSERT_TRUE(veriFinger.Extract(first.GetPixels().data(), first.Width(), first.Height(), enrolled, 500));
    ASSERT_TRUE(veriFinger.Extract(second.GetPixels().data(), second.Width(), second.Height(), probe, 500));

    TVLMBioSample sample;
    sample.SetEmpID(addEmployee(QStringLiteral("E1"), 0));
    sample.SetFingerIndex(7);
    // The features and the G value both come from the extraction, and the G check below relies on
    // this.
    sample.SetFromFeatures(enrolled, veriFinger.Kit());
    QString error;
    ASSERT_TRUE(SaveEmpFingerprint(db().sql(), sample, &error)) << error.toStdString();

    TdmEmpFingerprints module(db().sql());
    TVLMBioSampleList samples;
    ASSERT_TRUE(module.LoadSamples(samples));
    ASSERT_EQ(samples.GetCount(), 1);
    EXPECT_EQ(samples.GetItem(0)->GValue(), veriFinger.Kit().gValue(enrolled.GetFeatures()));
    MatchDetails before, after;
    veriFinger.Verify(probe.GetFeatures(), enrolled.GetFeatures(), before);
    veriFinger.Verify(probe.GetFeatures(), samples.GetItem(0)->GetFeatures().GetFeatures(), after);
    EXPECT_GT(before.Score, 0);
    // The template read back from the database must score exactly as the in-memory one did against
    // the same probe.
    EXPECT_EQ(after.Score, before.Score);
}

KRONIVO_INSTANTIATE_BACKENDS(EmpFingerprintTest);

} // namespace
