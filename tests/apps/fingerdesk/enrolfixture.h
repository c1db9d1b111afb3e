#pragma once
// The demonstration company with its enrolled fingers (one right index
// finger each for the first ten active employees, from the shared image
// set fvc2002_db1_b), and enrolment of further fingers from the same set.
#include "demofingerprints.h"

#include "biometrics/matching/verifinger.h"
#include "enrolment/fingernames.h"
#include "fingerprintimages.h"
#include "support/prepareddatabase.h"

#include <QtSql/QSqlQuery>

namespace kronivo::test {

inline QString EnrolmentImageFolder()
{
    return QDir(FingerprintFolder()).filePath(QStringLiteral("fvc2002_db1_b"));
}

// "<finger>_<impression>.png" of the set as a reader would deliver it.
inline TVLMGrayBitmap EnrolmentImage(int finger, int impression)
{
    TVLMGrayBitmap image = LoadFingerprint(QStringLiteral("fvc2002_db1_b/%1_%2.png").arg(finger).arg(impression));
    image.SetDPI(dbprep::kDemoDefaultDpi);
    return image;
}

// How the question about a finger another desk wrote meanwhile begins,
// saying what that desk did (deleted or stored it), and the words of its
// Yes, saying what this desk's save does (deletes it, stores this desk's
// again where the other deleted it, or replaces it).
struct MeanwhileQuestion {
    QString start;
    QString yes;
};
inline MeanwhileQuestion ExpectedMeanwhileQuestion(int finger, bool deletedThere, bool deletedHere)
{
    const QString start = deletedThere ? QStringLiteral("เครื่องอื่นได้ลบลายนิ้วมือ %1") : QStringLiteral("เครื่องอื่นได้จัดเก็บลายนิ้วมือ %1");
    const QString yes = deletedHere    ? QStringLiteral("กด Yes เพื่อลบลายนิ้วมือที่เครื่องอื่นจัดเก็บไว้")
                        : deletedThere ? QStringLiteral("กด Yes เพื่อจัดเก็บลายนิ้วมือนี้อีกครั้งตามที่แก้ไขที่เครื่องนี้")
                                       : QStringLiteral("กด Yes เพื่อแทนที่ด้วยลายนิ้วมือที่ลงทะเบียนที่เครื่องนี้");
    return {start.arg(GetFingerName(finger)), yes};
}

class DemoEnrolmentTest : public PreparedBackendTest {
protected:
    void SetUp() override
    {
        PreparedBackendTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        QString missing;
        if (!dbprep::hasDemoFingerprintImages(EnrolmentImageFolder(), &missing))
            GTEST_SKIP() << "fingerprint image " << missing.toStdString() << " not found (set KRONIVO_FINGERPRINTS)";
        ASSERT_NO_FATAL_FAILURE(prepare(dbprep::DatabaseKind::Demo));
        QString error;
        ASSERT_TRUE(dbprep::addDemoFingerprints(db(), EnrolmentImageFolder(), &error)) << error.toStdString();
        QSqlQuery q = db().query(
            QStringLiteral("SELECT HR_EMP.PK_EMPID, HR_EMP.EMPCode FROM HR_EMPFINGERPRINT INNER JOIN HR_EMP "
                           "ON HR_EMPFINGERPRINT.EMPID = HR_EMP.PK_EMPID ORDER BY HR_EMP.EMPCode, HR_EMP.PK_EMPID"));
        while (q.next())
            enrolled.push_back({q.value(0).toInt(), q.value(1).toString()});
        ASSERT_EQ(int(enrolled.size()), dbprep::kDemoFingerprintEmployees);
    }

    // A generalized template of finger 101+n from three impressions.
    QByteArray Generalized(TVLMVeriFinger &kit, int n, int first = 4)
    {
        std::vector<TVLMVFFeatures> holders(3);
        kit.SetAcceptLowQuality(true); // as the enrolment does once the question is answered
        for (int i = 0; i < 3; ++i) {
            const TVLMGrayBitmap image = EnrolmentImage(101 + n, first + i);
            EXPECT_TRUE(
                kit.Extract(image.GetPixels().data(), image.Width(), image.Height(), holders[std::size_t(i)], image.DPI()));
        }
        TVLMVFFeatures result;
        EXPECT_TRUE(kit.GeneralizeFeatures({&holders[0], &holders[1], &holders[2]}, result));
        return result.GetFeatures();
    }

    struct Enrolled {
        int empID;
        QString code;
    };
    std::vector<Enrolled> enrolled; // employee n has finger 101+n as FingerIndex 7
};

// Two desks on one database: the test's connection and another one.
class TwoDesksEnrolmentTest : public DemoEnrolmentTest {
protected:
    void SetUp() override
    {
        DemoEnrolmentTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        other = testDatabase().openAnother();
        ASSERT_TRUE(other.isOpen()) << other.errorString().toStdString();
    }
    // The finger's stored templates (one, as the table allows).
    QList<QByteArray> stored(int empID, int finger)
    {
        QList<QByteArray> templates;
        QSqlQuery q = db().query(QStringLiteral("SELECT Features FROM HR_EMPFINGERPRINT WHERE EMPID = ? AND FingerIndex = ?"),
                                 {empID, finger});
        while (q.next())
            templates << q.value(0).toByteArray();
        return templates;
    }

    Database other;
};

} // namespace kronivo::test
