// fingerlite on the demonstration company: the start-up's answers to a
// missing or wrong DB.ini and to unknown or doubled employee codes, then the
// whole program with a simulated reader: started with an employee's code,
// one finger enrolled from shared images and stored under that employee,
// and a re-enrolment that leaves the finger's key code alone.
#include "fingerlite/dmempenrollcompactinit.h"
#include "fingerlite/dmempfingerprintcompact.h"
#include "fingerlite/frmempenrollcompact.h"

#include "../fingerdesk/enrolfixture.h"
#include "enrolment/frmempenrollfingers.h"
#include "enrolment/frmempfingerprint.h"

#include "biometrics/matching/verifingerlib.h"
#include "biometrics/readers/imagesensor.h"
#include "biometrics/readers/imagesensorregistry.h"
#include "biometrics/readers/simulated/simulatedimagesensor.h"
#include "biometrics/readers/simulated/simulatedreaders.h"
#include "biometrics/threads/eventwait.h"
#include "dataset/filtering/vlmadodataset.h"
#include "fakekit.h"
#include "framework/config/initconfig.h"
#include "support/hostilefiles.h"
#include "support/screenshot.h"
#include "ui/language/langman.h"
#include "ui/prompts/scriptedprompts.h"
#include "ui/uiparameters.h"

#include <QtCore/QTemporaryDir>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

namespace {

using namespace kronivo;
using test::saveScreenshot;

// Name under which the simulated reader is attached, fed and detached; Attach, Feed and Detach
// must all use this same string, because the reader is looked up by it.
const QString kReader = QStringLiteral("fingerlite-test");

// Time in milliseconds that WaitUntil gives each touch to change the capture dialog's state, so
// four touches may take up to four minutes before the test fails.
constexpr int kTouchTimeoutMs = 60000;

// Fixture run once per database backend; on top of the demonstration company it owns a temporary
// folder and the path of a DB.ini inside it, which each test writes or leaves absent.
class FingerliteTest : public test::DemoEnrolmentTest {
protected:
    void SetUp() override
    {
        DemoEnrolmentTest::SetUp();
        // When the base fixture skipped this backend or failed, the folder checks below are not
        // run.
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(folder.isValid());
        // Only the path is set here; writeIni or makeHostileFile creates the file, so a case that
        // writes nothing meets a missing DB.ini.
        iniPath = QDir(folder.path()).filePath(QStringLiteral("DB.ini"));
    }
    void TearDown() override
    {
        // Called before the base tear-down, so the matching library is freed while the fixture's
        // database is still set up.
        FreeVeriFingerLib();
        DemoEnrolmentTest::TearDown();
    }
    // DB.ini naming the test's database, enciphered.
    void writeIni(const QString &connection, bool encrypted = true)
    {
        TVLMInitConfig ini(iniPath);
        // The encryption flag is set before the connection string is written, and the check below
        // relies on the string then being stored enciphered.
        ASSERT_TRUE(ini.SetConnStringEncrypted(encrypted));
        ASSERT_TRUE(ini.SetConnString(connection));
        if (encrypted) {
            // If the raw stored text equalled the plain connection, the connection would have been
            // written in clear.
            ASSERT_NE(ini.ReadRawConnString(), connection);
        }
    }
    // The backend database's connection text; the "*" start cases write it into DB.ini.
    QString connectionText() { return testDatabase().connectionText(); }

    QTemporaryDir folder;
    QString iniPath;
};

// One start-up scenario: what DB.ini holds, the command-line arguments, and the stop message
// expected.
struct StartCase {
    const char *name;
    const char *connection; // "" none written; "*" the test's database; "|" DB.ini a pipe
    QStringList arguments;
    // The same text must come back from StopMessage and as the only prompt shown; when it is
    // empty, no prompt may be shown at all.
    QString message; // empty: none shown
};

// For every case, creating the start-up module must fail and leave no window, with at most one
// prompt, carrying the case's message.
TEST_P(FingerliteTest, StartUpStopsWithItsMessageAndMakesNoWindow)
{
    // A second employee under the first one's code in another case, as an
    // older database without the unique index may hold.
    ASSERT_TRUE(db().exec(QStringLiteral("DROP INDEX UX_HR_EMP_EMPCODE")));
    // The second row gets the lower-cased code, so it counts as a double only because codes are
    // compared without regard to case; the doubled case then passes the original casing and
    // expects it named in the message.
    ASSERT_TRUE(db().query(QStringLiteral("INSERT INTO HR_EMP (EMPCode) VALUES (?)"), {enrolled[0].code.toLower()}).isActive());
    const QString doubled = enrolled[0].code;
    const StartCase cases[] = {
        {"no DB.ini: the reason, naming the file",
         "",
         {QStringLiteral("/EmpCode=") + enrolled[1].code},
         kDatabaseConfigNotFoundText + QStringLiteral("\n%1 does not exist").arg(iniPath)},
        {"DB.ini a pipe: the reason, naming the file",
         "|",
         {QStringLiteral("/EmpCode=") + enrolled[1].code},
         kDatabaseConfigNotFoundText
             + QStringLiteral("\nCannot read %1: it is not a regular file (a pipe, a device or a socket)").arg(iniPath)},
        {"an Access database", "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=old.mdb", {}, kInvalidDatabaseConfigText},
        {"a database file that is not there: the reason, naming the file",
         "Provider=SQLite;Data Source=/nonexistent/kronivo.sqlite",
         {},
         kCannotConnectText + "\nThe database file \"/nonexistent/kronivo.sqlite\" does not exist"},
        {"no /EmpCode: nothing is said", "*", {QStringLiteral("/Other=1")}, {}},
        {"an unknown code", "*", {QStringLiteral("/empcode=NOBODY")}, kEmployeeCodeNotFoundText},
        {"a code two employees share", "*", {QStringLiteral("/EmpCode=") + doubled}, kEmployeeCodeNotUniqueText.arg(doubled)},
    };
    // The cases share one database and run in order; removing DB.ini first keeps one case's file
    // out of the next.
    for (const StartCase &c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(iniPath);
        const QString connection = QString::fromLatin1(c.connection);
        // "|" puts a FIFO where DB.ini belongs, and the expected message reports it as not a
        // regular file.
        if (connection == QStringLiteral("|"))
            test::makeHostileFile(iniPath, test::HostileFile::Fifo);
        else if (!connection.isEmpty()) {
            // "*" writes the test database's connection, so only the arguments decide that case;
            // any other non-empty text is written as given.
            ASSERT_NO_FATAL_FAILURE(writeIni(connection == QStringLiteral("*") ? connectionText() : connection));
        }
        // A fresh scripted-prompt scope each iteration, so asked() counts only this case's
        // prompts.
        ScopedScriptedPrompts prompts;
        TdmEmpEnrollCompactInit init(c.arguments, iniPath);
        EXPECT_FALSE(init.DataModuleCreate());
        EXPECT_EQ(init.Window(), nullptr);
        EXPECT_EQ(init.StopMessage(), c.message);
        // With no /EmpCode, the start-up stops without saying anything: no message and no prompt.
        EXPECT_EQ(prompts->asked().size(), c.message.isEmpty() ? 0 : 1);
        EXPECT_EQ(prompts->lastText(), c.message);
    }
}

TEST_P(FingerliteTest, EnrolsAFingerOfTheEmployeeAndARenewalKeepsItsKeyCode)
{
    // The reader class is registered and a reader attached before start-up, because
    // DataModuleCreate is expected to open it; the guard undoes both in reverse order even if an
    // assertion returns early.
    RegisterImageSensorClass(&SimulatedImageSensorClass::Instance());
    SimulatedReaders::Instance().Attach(kReader, QStringLiteral("Simulated reader"));
    const auto cleanup = qScopeGuard([] {
        SimulatedReaders::Instance().Detach(kReader);
        UnregisterImageSensorClass(&SimulatedImageSensorClass::Instance());
    });
    ASSERT_NO_FATAL_FAILURE(writeIni(connectionText()));
    const test::DemoEnrolmentTest::Enrolled employee = enrolled[2];
    ScopedScriptedPrompts prompts;

    // Started with the employee's code (another case: codes are found
    // without regard to it), the window shows their one enrolled finger.
    TdmEmpEnrollCompactInit init({QStringLiteral("/EmpCode=") + employee.code.toLower()}, iniPath);
    ASSERT_TRUE(init.DataModuleCreate()) << init.StopMessage().toStdString();
    ASSERT_NE(init.Sensor(), nullptr) << "the attached simulated reader is opened";
    EXPECT_EQ(init.Module()->EmpID(), employee.empID);
    TfrmEmpEnrollCompact *window = init.Window();
    window->show();
    TfrmEmpFingerprint *frame = window->FingerFrame();
    EXPECT_FALSE(frame->actCodeOnly->isVisible());
    // The employee starts with exactly one fingerprint row in the compact module's dataset.
    ASSERT_EQ(init.Module()->idsEmpFingerprintCompact->recordCount(), 1);
    saveScreenshot(window, QStringLiteral("fingerlite-1-started.png"));

    // Finger 4 from four touches of fvc2002_db2_b finger 106.
    int touches = 0;
    // Runs when EnrolFinger opens a dialog; any dialog other than the capture form is rejected.
    prompts->queueDialog([&](QDialog &dialog) {
        auto *capture = qobject_cast<TfrmEmpEnrollFingers *>(&dialog);
        if (!capture)
            return int(QDialog::Rejected);
        EXPECT_EQ(capture->windowTitle(), QStringLiteral("ลงทะเบียนลายนิ้วมือ")) << "the compact program's own caption";
        capture->show();
        QApplication::setActiveWindow(capture);
        EXPECT_TRUE(QTest::qWaitForWindowActive(capture));
        for (int impression = 1; impression <= 4; ++impression) {
            TVLMGrayBitmap image = test::LoadFingerprint(QStringLiteral("fvc2002_db2_b/106_%1.png").arg(impression));
            // Each impression is set to 500 DPI before it is fed to the reader.
            image.SetDPI(500);
            // Packs state and index into one number, e.g. state 2 with index 3 gives 23, so a
            // change in either one marks the touch as taken.
            const int before = capture->Capture().CaptureState() * 10 + capture->Capture().CaptureIndex();
            EXPECT_TRUE(SimulatedReaders::Instance().Feed(kReader, image));
            EXPECT_TRUE(
                WaitUntil([&] { return capture->Capture().CaptureState() * 10 + capture->Capture().CaptureIndex() != before; },
                          kTouchTimeoutMs));
            ++touches;
        }
        saveScreenshot(capture, QStringLiteral("fingerlite-2-capture.png"));
        EXPECT_TRUE(capture->Verified());
        // The operator presses Enter: the focus went to OK with the last touch.
        QTest::keyClick(capture->focusWidget(), Qt::Key_Return);
        EXPECT_FALSE(capture->isVisible());
        return capture->result();
    });
    ASSERT_TRUE(frame->EnrolFinger(4)) << prompts->lastText().toStdString();
    EXPECT_EQ(touches, 4);
    saveScreenshot(window, QStringLiteral("fingerlite-3-enrolled.png"));
    // Returns every value of a column over the rows for finger 4, so expecting a one-item list
    // also proves there is a single row.
    const auto stored = [&](const QString &column) {
        QSqlQuery q = db().query(QStringLiteral("SELECT %1 FROM HR_EMPFINGERPRINT WHERE FingerIndex = 4").arg(column));
        QStringList values;
        while (q.next())
            values << q.value(0).toString();
        return values;
    };
    // Checked straight after EnrolFinger, with no save step in between.
    EXPECT_EQ(stored(QStringLiteral("EMPID")), QStringList{QString::number(employee.empID)})
        << "stored at once, under the employee";

    // A key code given at the desk survives a re-enrolment of the finger.
    ASSERT_TRUE(db().exec(QStringLiteral("UPDATE HR_EMPFINGERPRINT SET KeyCode = 'K-77' WHERE FingerIndex = 4")));
    // Reopened after the direct UPDATE, so the module reads the row as changed outside it.
    init.Module()->Reopen();
    // The stored features are reused, so the second enrolment needs neither the reader nor the
    // dialog.
    const QByteArray features = [&] {
        QSqlQuery q = db().query(QStringLiteral("SELECT Features FROM HR_EMPFINGERPRINT WHERE FingerIndex = 4"));
        return q.next() ? q.value(0).toByteArray() : QByteArray();
    }();
    // The replacement capture returns those features with an empty key code; the save must keep
    // K-77 instead of copying the empty value.
    frame->RunCapture = [&](int finger, TVLMBioSample &result, std::vector<QImage> &) {
        result.GetFeatures().SetFeatures(features);
        result.SetFingerIndex(finger);
        result.SetKeyCode(QString()); // what a fresh capture carries
        return true;
    };
    ASSERT_TRUE(frame->EnrolFinger(4)) << prompts->lastText().toStdString();
    EXPECT_EQ(stored(QStringLiteral("KeyCode")), QStringList{QStringLiteral("K-77")});
    EXPECT_EQ(stored(QStringLiteral("EMPID")), QStringList{QString::number(employee.empID)});
    window->hide();
}

// Makes FingerliteTest a parameterised suite, instantiated once for each database backend.
KRONIVO_INSTANTIATE_BACKENDS(FingerliteTest);

// The capture dialog's English comes with the enrolment library, not with
// fingerdesk, which fingerlite does not link.
TEST(FingerliteLanguage, CaptureDialogSpeaksEnglish)
{
    // If this assertion fails, the language has not changed, so there is nothing to restore.
    ASSERT_TRUE(GetLangMan().SetLanguageID(ui::kLangEnglish));
    struct Restore {
        // The destructor sets Thai back on every way out of the test, including a failed assertion
        // below.
        ~Restore() { GetLangMan().SetLanguageID(ui::kLangThai); }
    } restore;
    // The fake kit stands behind the matcher, so the form is built without a reader.
    TVLMVeriFinger kit(std::make_unique<test::FakeKit>());
    std::unique_ptr<TfrmEmpEnrollFingers> capture(kronivo::makeForm<TfrmEmpEnrollFingers>(kit));
    capture->SetFinger(4);
    // Starting capture sets the status label to the prompt for the first touch, whose English text
    // proves the translation is present.
    capture->StartCapturing();
    EXPECT_EQ(capture->StatusLabel()->text(), QStringLiteral("Waiting for touch no. 1"));
}

} // namespace
