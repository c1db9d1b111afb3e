// The duplicate check over the demonstration company's enrolled fingers:
// re-enrolling a finger is not its own duplicate, another employee's finger
// is refused with their code, the employee's own other finger gives
// "คนเดียวกัน", an inactive employee's finger causes nothing, and a key
// code is found with its owner.
#include "enrolfixture.h"
#include "enrolment/duplicatecheck.h"
#include "enrolment/frmempfingerprintadv.h"

#include "biometrics/stores/biosample.h"
#include "dataset/filtering/vlmadodataset.h"

#include <gtest/gtest.h>

namespace {

using namespace kronivo;

class DuplicateCheckTest : public test::DemoEnrolmentTest {
protected:
    // The employee's own fingerprint rows, as the finger frame holds them.
    std::unique_ptr<TVLMADODataset> OwnRows(int empID)
    {
        auto rows = std::make_unique<TVLMADODataset>(db().sql());
        rows->setCommandText(QStringLiteral("SELECT * FROM HR_EMPFINGERPRINT WHERE (1=1)"));
        rows->WHEREItems().AddItem(QStringLiteral("EMPID"), empID);
        rows->open();
        return rows;
    }
    std::unique_ptr<TVLMBioSample> NewSample(const QByteArray &features, int empID, int finger)
    {
        auto sample = std::make_unique<TVLMBioSample>();
        sample->GetFeatures().SetFeatures(features);
        sample->UpdateGValue(kit.Kit());
        sample->SetEmpID(empID);
        sample->SetFingerIndex(finger);
        return sample;
    }
    TVLMVeriFinger kit;
};

TEST_P(DuplicateCheckTest, OtherEmployeesAndOwnFingers)
{
    const int threshold = kEnrolmentScoreThreshold;
    const QByteArray first = Generalized(kit, 0);
    struct Case {
        const char *name;
        int empIndex; // who enrols
        int finger;   // which finger
        bool duplicate;
        QString reported;
    };
    const Case cases[] = {
        {"re-enrolling the same finger", 0, 7, false, QString()},
        {"another employee's finger", 1, 3, true, enrolled[0].code},
        {"the employee's own other finger", 0, 2, true, SamePersonText()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const int empID = enrolled[std::size_t(c.empIndex)].empID;
        auto own = OwnRows(empID);
        TVLMBioSample found;
        const bool duplicate = CheckDuplicate(kit, db().sql(), *NewSample(first, empID, c.finger), own.get(), threshold, found);
        ASSERT_EQ(duplicate, c.duplicate);
        if (!duplicate)
            continue;
        EXPECT_EQ(found.EmpCode(), c.reported);
        EXPECT_GE(found.MatchScore(), threshold);
    }
    // An inactive employee's finger causes no report.
    QSqlQuery off = db().query(QStringLiteral("UPDATE HR_EMP SET IsInactive = 1 WHERE PK_EMPID = ?"), {enrolled[0].empID});
    ASSERT_TRUE(off.isActive());
    auto own = OwnRows(enrolled[1].empID);
    TVLMBioSample found;
    EXPECT_FALSE(CheckDuplicate(kit, db().sql(), *NewSample(first, enrolled[1].empID, 3), own.get(), threshold, found));
}

TEST_P(DuplicateCheckTest, KeyCodesBelongToOneEmployee)
{
    QSqlQuery set = db().query(QStringLiteral("UPDATE HR_EMPFINGERPRINT SET KeyCode = 'K-7' WHERE EMPID = ?"),
                               {enrolled[0].empID});
    ASSERT_TRUE(set.isActive());
    EXPECT_EQ(KeyCodeOwner(db().sql(), QStringLiteral("k-7"), enrolled[1].empID), enrolled[0].code);
    EXPECT_EQ(KeyCodeOwner(db().sql(), QStringLiteral("K-7"), enrolled[0].empID), std::nullopt) << "the employee's own code";
    EXPECT_EQ(KeyCodeOwner(db().sql(), QStringLiteral("  "), enrolled[1].empID), std::nullopt);
}

KRONIVO_INSTANTIATE_BACKENDS(DuplicateCheckTest);

TEST(KeyCodes, GeneratedFromTheEmployeeCode)
{
    EXPECT_EQ(GenerateKeyCode(QStringLiteral("ABC"), 3), QString());
    EXPECT_EQ(GenerateKeyCode(QStringLiteral("E0012"), 7), QStringLiteral("0012-7"));
    EXPECT_EQ(GenerateKeyCode(QStringLiteral("A-1+2x3"), 10), QStringLiteral("-1+23-10"));
}

} // namespace
