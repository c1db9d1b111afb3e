// The whole program on the demonstration database with a simulated reader:
// an account made for the test logs in, a new employee is entered, one of
// their fingers is enrolled from three shared images and a fourth for the
// verification, and saving stores the employee, the finger and the
// pictures' archive. A screenshot is saved at every step.
#include "enrolfixture.h"
#include "enrolment/configenrolment.h"
#include "enrolment/frmempenrollfingers.h"
#include "enrolment/frmempfingerprint.h"
#include "fingerdesk/dmempenrollv2.h"
#include "fingerdesk/dmenrolmentinit.h"
#include "fingerdesk/fpimagearchive.h"
#include "fingerdesk/frmempenrollv2.h"

#include "biometrics/matching/verifingerlib.h"
#include "biometrics/readers/imagesensor.h"
#include "biometrics/readers/imagesensorregistry.h"
#include "biometrics/readers/simulated/simulatedimagesensor.h"
#include "biometrics/readers/simulated/simulatedreaders.h"
#include "dataset/binding/datamanager.h"
#include "dataset/connection/loginstore.h"
#include "dataset/filtering/vlmadodataset.h"
#include "framework/login/passwordverifier.h"
#include "framework/login/vlmsession.h"
#include "support/screenshot.h"
#include "ui/prompts/scriptedprompts.h"
#include "ui/startup/login.h"
#include "ui/startup/sessionlogin.h"
#include "ui/startup/startup.h"

#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>
#include <QtGui/QKeyEvent>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

namespace {

using namespace kronivo;
using test::saveScreenshot;

// The simulated reader is attached under this name, and the opened sensor must report it as its
// serial.
const QString kReader = QStringLiteral("enrol-e2e");
const QString kUser = QStringLiteral("enroller");
const QString kOperatorPassword = QStringLiteral("pass-for-test-9");

// Waits (running the event loop) until the condition holds or time runs out.
template <class Condition>
bool waitFor(Condition condition, int ms = 60000)
{
    // Polling every 20 ms through qWait lets events and timers run meanwhile. The condition is
    // checked once more at the end, so it still counts if it becomes true right at the deadline.
    QElapsedTimer timer;
    timer.start();
    while (!condition() && timer.elapsed() < ms)
        QTest::qWait(20);
    return condition();
}

class EnrolmentEndToEnd : public test::DemoEnrolmentTest {
protected:
    void SetUp() override
    {
        DemoEnrolmentTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // This is set before the verifier below is made, so the account's stored verifier uses the
        // minimum iteration count.
        setPasswordIterations(kMinimumPasswordIterations);
        QSqlQuery q = db().query(QStringLiteral("INSERT INTO VLM_USER (UserName, Password, Description) VALUES (?, ?, ?)"),
                                 {kUser, MakePasswordVerifier(kOperatorPassword), QStringLiteral("test account")});
        ASSERT_TRUE(q.isActive()) << db().errorString().toStdString();
        // The sensor class is registered before the reader is attached. TearDown undoes the two
        // steps in reverse order.
        RegisterImageSensorClass(&SimulatedImageSensorClass::Instance());
        SimulatedReaders::Instance().Attach(kReader, QStringLiteral("Simulated reader"));
    }
    void TearDown() override
    {
        SimulatedReaders::Instance().Detach(kReader);
        UnregisterImageSensorClass(&SimulatedImageSensorClass::Instance());
        DemoEnrolmentTest::TearDown();
    }
    // Archives are written into this temporary folder, which goes away with the fixture.
    QTemporaryDir archives;
};

TEST_P(EnrolmentEndToEnd, LogInEnterAnEmployeeEnrolAFingerAndSave)
{
    if (GetParam() != test::Backend::SQLite)
        GTEST_SKIP() << "the end-to-end run uses the SQLite demonstration database";
    RegisterEnrolmentSettingsClasses();
    TdmEmpEnrollConfigManager settings;
    TVLMConfigEnrolment *config = settings.Config();
    // Duplicates are checked against existing fingers, and pictures are kept as archives in the
    // temporary folder. Empty fingerprints and incomplete records are confirmed through prompts,
    // which the scripted prompts answer.
    config->FingerprintConfig()->CheckAgainstExisting = TVLMPreferredChoice::pcYes;
    config->DataConfig()->KeepFingerprintImages = true;
    config->DataConfig()->FPImagesFolder = archives.path();
    config->DataConfig()->EmptyFingerprintConfirm = true;
    config->DataConfig()->AllowIncompleteRecord = TVLMPreferredChoice::pcAsk;
    ScopedScriptedPrompts prompts;

    // 1. Log in.
    SqlUserStore store(&db());
    TVLMSession session(&store);
    SessionLoginGate gate(session);
    StartupServices services;
    services.login = &gate;
    services.splashMinimumMs = 0;
    TDMVLMInit common(services);
    // A zero-delay timer fires only once the event loop runs, so it is queued before
    // DataModuleCreate, which has to log in through a visible TfrmLogin. Any top-level widget that
    // is not a visible login window is passed over.
    QTimer::singleShot(0, [] {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            auto *login = qobject_cast<TfrmLogin *>(w);
            if (!login || !login->isVisible())
                continue;
            login->edtUsername->setText(kUser);
            login->edtPassword->setText(kOperatorPassword);
            saveScreenshot(login, QStringLiteral("fingerdesk-e2e-1-login.png"));
            login->btnLogin->click();
        }
    });
    ASSERT_TRUE(common.DataModuleCreate());
    ASSERT_TRUE(common.LoggedIn());
    // The test deletes the splash itself once login is done.
    delete common.Splash();

    // 2. The program's modules and window, with the simulated reader.
    TdmEnrolmentInit init(&common, db().sql());
    ASSERT_TRUE(init.DataModuleCreate());
    // The sensor is only available because SetUp attached the simulated reader before the modules
    // were created.
    ASSERT_NE(init.Sensor(), nullptr) << "the attached simulated reader is opened";
    EXPECT_EQ(init.Sensor()->GetInfo().DeviceSerial(), kReader);
    TfrmEmpEnrollV2 *window = init.Window();
    window->show();
    saveScreenshot(window, QStringLiteral("fingerdesk-e2e-2-main.png"));

    // 3. A new employee.
    window->actDMInsert->trigger();
    ASSERT_EQ(window->Module()->idsEmp->state(), TDataSetState::dsInsert);
    // Each field gets one KeyPress event that carries the whole text. The line edit inserts the
    // text as typed input, not through setText. An ASSERT here returns only from the lambda.
    const auto type = [&](const char *field, const QString &text) {
        auto *edit = qobject_cast<QLineEdit *>(window->Control(QString::fromLatin1(field)));
        ASSERT_NE(edit, nullptr) << field;
        edit->setFocus();
        edit->clear();
        // Typed as the keyboard would (Thai letters included).
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, text);
        QApplication::sendEvent(edit, &press);
    };
    type("EMPCode", QStringLiteral("E2E01"));
    type("FirstNameTH", QStringLiteral("ทดสอบ"));
    type("LastNameTH", QStringLiteral("ลงทะเบียน"));
    type("FirstNameEN", QStringLiteral("Tester"));
    auto *shift = qobject_cast<QComboBox *>(window->Control(QStringLiteral("ShiftID")));
    ASSERT_NE(shift, nullptr);
    ASSERT_GT(shift->count(), 1);
    // setCurrentIndex does not emit activated, so the test emits it by hand to run the handler for
    // a user's choice.
    shift->setCurrentIndex(1);
    emit shift->activated(1);
    EXPECT_EQ(window->Module()->idsEmp->fieldByName(QStringLiteral("DeviceCode"))->asString(), QStringLiteral("E2E01"))
        << "the device code follows the employee code";
    saveScreenshot(window, QStringLiteral("fingerdesk-e2e-3-new-employee.png"));

    // 4. Enrol the left index finger (4) from fvc2002_db2_b finger 106.
    const QStringList images = {QStringLiteral("fvc2002_db2_b/106_1.png"), QStringLiteral("fvc2002_db2_b/106_2.png"),
                                QStringLiteral("fvc2002_db2_b/106_3.png"), QStringLiteral("fvc2002_db2_b/106_4.png")};
    // The dialog handler counts each image it feeds, and the test checks afterwards that all four
    // were fed.
    int step = 0;
    // The handler answers only the capture dialog. Any other dialog queued in its place is
    // rejected.
    prompts->queueDialog([&](QDialog &dialog) {
        auto *capture = qobject_cast<TfrmEmpEnrollFingers *>(&dialog);
        if (!capture)
            return int(QDialog::Rejected);
        saveScreenshot(capture, QStringLiteral("fingerdesk-e2e-4-capture-start.png"));
        for (const QString &file : images) {
            TVLMGrayBitmap image = test::LoadFingerprint(file);
            image.SetDPI(500);
            // Capture state and index are folded into one number, for example state 1 and index 2
            // give 12, so a change in either ends the wait.
            const int before = capture->Capture().CaptureState() * 10 + capture->Capture().CaptureIndex();
            EXPECT_TRUE(SimulatedReaders::Instance().Feed(kReader, image));
            EXPECT_TRUE(waitFor([&] {
                return capture->Capture().CaptureState() * 10 + capture->Capture().CaptureIndex() != before;
            })) << file.toStdString();
            ++step;
            saveScreenshot(capture, QStringLiteral("fingerdesk-e2e-5-touch-%1.png").arg(step));
        }
        // Three images enrol the finger and the fourth verifies it, after which OK must be
        // enabled.
        EXPECT_TRUE(capture->Verified());
        EXPECT_TRUE(capture->OkButton()->isEnabled());
        capture->OkButton()->click();
        return capture->result();
    });
    // EnrolFinger opens the capture dialog, and the queued handler drives it to OK.
    ASSERT_TRUE(window->FingerFrame()->EnrolFinger(4));
    EXPECT_EQ(step, 4);
    EXPECT_TRUE(window->FingerFrame()->FindFingerImages(4));
    window->FingerFrame()->RefreshFingerMarks();
    saveScreenshot(window, QStringLiteral("fingerdesk-e2e-6-enrolled.png"));

    // 5. Save: the employee, the finger, the archive.
    ASSERT_TRUE(window->SaveEmployee()) << prompts->lastText().toStdString();
    QSqlQuery stored = db().query(QStringLiteral("SELECT f.FingerIndex, f.GValue FROM HR_EMPFINGERPRINT f INNER JOIN HR_EMP e "
                                                 "ON f.EMPID = e.PK_EMPID WHERE e.EMPCode = 'E2E01'"));
    ASSERT_TRUE(stored.next());
    EXPECT_EQ(stored.value(0).toInt(), 4);
    // A second row would mean the finger was stored twice, or another finger too.
    EXPECT_FALSE(stored.next());
    QString error;
    // The archive is named after the employee code and holds three entries for finger 4, so the
    // verification image is not kept.
    EXPECT_EQ(ListArchiveEntries(QDir(archives.path()).filePath(QStringLiteral("E2E01.zip")), &error),
              (QStringList{QStringLiteral("FP_04_00.jp2"), QStringLiteral("FP_04_01.jp2"), QStringLiteral("FP_04_02.jp2")}))
        << error.toStdString();
    // The window's employee list includes the new employee once the save has gone through.
    EXPECT_TRUE(std::any_of(window->EmployeeList().begin(), window->EmployeeList().end(),
                            [](const EmpListEntry &e) { return e.EmpCode == QStringLiteral("E2E01"); }));
    saveScreenshot(window, QStringLiteral("fingerdesk-e2e-7-saved.png"));
    window->hide();
    // The matching library is released before the test ends.
    FreeVeriFingerLib();
}

KRONIVO_INSTANTIATE_BACKENDS(EnrolmentEndToEnd);

} // namespace
