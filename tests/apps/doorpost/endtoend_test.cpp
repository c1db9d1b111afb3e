// The terminal as it starts, on the demonstration company: a simulated
// reader, an enrolled finger and a clock inside the demonstration's pay
// periods. A second impression of the finger laid on the reader is stored,
// its time card row rebuilt, and the screen shows the person (screenshots
// at 800 x 600 and at 1920 x 1080).
#include "punchfixture.h"

#include "doorpost/configuration/dmgatelogconfig.h"
#include "doorpost/punchroad/controller/timeioadvcontroller.h"
#include "doorpost/punchroad/process/timeman.h"
#include "doorpost/screen/frmtimelogclient.h"
#include "doorpost/screen/timeiolargedisplaypeer.h"
#include "doorpost/screen/vlmlabel.h"
#include "doorpost/timelogclientinit.h"

#include "../../biometrics/fingerprintimages.h"
#include "biometrics/matching/verifinger.h"
#include "biometrics/readers/imagesensorregistry.h"
#include "biometrics/readers/simulated/simulatedimagesensor.h"
#include "biometrics/readers/simulated/simulatedreaders.h"
#include "biometrics/stores/empfingerprintstore.h"
#include "dataset/schema/sqlvalue.h"
#include "ui/uiparameters.h"

#include <QtCore/QDeadlineTimer>
#include <QtWidgets/QApplication>

namespace kronivo::test {
namespace {

// Pumps events in slices of up to 20 ms until the condition holds or the deadline passes. The
// answer is the condition as it stands at the end.
bool waitFor(const std::function<bool()> &condition, int timeoutMs)
{
    const QDeadlineTimer deadline(timeoutMs);
    while (!condition() && !deadline.hasExpired())
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    return condition();
}

class EndToEndTest : public PunchRoadTest {};

TEST_P(EndToEndTest, AFingerOnTheReaderIsStoredCardedAndShown)
{
    const TVLMGrayBitmap enrolled = LoadFingerprint(QStringLiteral("fvc2002_db1_b/101_1.png"));
    const TVLMGrayBitmap touched = LoadFingerprint(QStringLiteral("fvc2002_db1_b/101_2.png"));
    // The test is skipped, not failed, when the image files are absent.
    if (enrolled.IsEmpty() || touched.IsEmpty())
        GTEST_SKIP() << "fingerprint images not found in " << FingerprintFolder().toStdString();
    // employees() may fail fatally inside, so HasFatalFailure stops the test before staff[0] is
    // used.
    const auto staff = employees(1);
    ASSERT_FALSE(HasFatalFailure());
    {
        // Enrols the first impression: its features are extracted and stored as a sample of this
        // employee, so the second impression can be matched later.
        TVLMVeriFinger kit;
        TVLMVFFeatures features;
        ASSERT_TRUE(kit.Extract(enrolled.GetPixels().data(), enrolled.Width(), enrolled.Height(), features, 500));
        TVLMBioSample sample;
        sample.SetEmpID(staff[0].empId);
        sample.SetFingerIndex(6);
        sample.SetFromFeatures(features, kit.Kit());
        QString error;
        ASSERT_TRUE(SaveEmpFingerprint(db().sql(), sample, &error)) << error.toStdString();
    }
    // Removes any time card row for this employee on `day`, so the count below sees only the row
    // the punch rebuilds.
    const QVariant day = toSqlValue(zu::encodeDate(2025, 4, 14), ColumnType::DateTime, db().dialect());
    db().query(QStringLiteral("DELETE FROM HR_EMPTIMEBILL WHERE EMPID = ? AND WorkDate = ?"), {staff[0].empId, day});

    // The device is configured and saved before start-up, because the terminal reads this
    // configuration when it is created.
    const QString serial = QStringLiteral("E2E-0001");
    {
        TdmGatelogConfig module;
        TVLMGatelogConfig *config = module.GetConfig();
        TVLMGatelogConfigInputDevice *device = config->InputDevices()->AddDevice();
        device->DeviceSerialNum = serial;
        device->DeviceName = QStringLiteral("ประตูหน้า");
        device->DeviceType = istSimulated;
        device->Actions()->InOutTypeInt = quint8(kronivo::codeOf(kronivo::PunchInOut::In));
        config->Display()->StartAsFullscreen = false;
        config->Display()->IdleTime = 600;
        config->Lang()->LanguageID = ui::kLangThai;
        config->Log()->ShowInOutSwitch = true;
        ASSERT_TRUE(module.Save());
    }
    // The reader with this serial is attached before start-up, matching the saved device.
    RegisterImageSensorClass(&SimulatedImageSensorClass::Instance());
    SimulatedReaders::Instance().Attach(serial);
    GetImageSensorInfos().Refresh();

    {
        TdmTimeLogClientInit init;
        init.Create({QStringLiteral("/delay=0")});
        TVLMTimeIOAdvController *controller = init.Controller();
        ASSERT_TRUE(controller);
        TfrmTimeLogClient *screen = init.ScreenPeer()->Screen();
        screen->show();
        // Waits first for the connection, then for samples to be loaded and the storage to be
        // ready, so the fed image can be identified.
        ASSERT_TRUE(waitFor([&] { return init.Connection()->Connected(); }, 60000));
        auto *peer = static_cast<TVLMTimeIOVFProcessPeer *>(controller->ProcessPeer());
        peer->Storage().SetServerWaitMs(kronivo::test::kGenerousServerWaitMs);
        ASSERT_TRUE(waitFor([&] { return peer->GetSampleCount() > 0 && !peer->Storage().Preparing(); }, 60000));

        const auto stored = [&] {
            return count(QStringLiteral("SELECT COUNT(*) FROM HR_EMPTIMELOG WHERE EMPDeviceCode = ?"), {staff[0].deviceCode});
        };
        // The punch log count is taken before feeding, and exactly one more row is expected
        // afterwards.
        const int before = stored();
        ASSERT_TRUE(SimulatedReaders::Instance().Feed(serial, touched));
        EXPECT_TRUE(waitFor([&] { return stored() == before + 1; }, 60000));
        EXPECT_EQ(
            count(QStringLiteral("SELECT COUNT(*) FROM HR_EMPTIMEBILL WHERE EMPID = ? AND WorkDate = ?"), {staff[0].empId, day}),
            1);
        // The screen is expected to show the person, with the IN label that matches the device's
        // saved in/out type.
        EXPECT_TRUE(waitFor([&] { return screen->PersonShown(); }, 60000));
        EXPECT_FALSE(screen->FirstNameLabel()->text().isEmpty());
        EXPECT_EQ(screen->InOutLabel()->text(), QStringLiteral("IN"));

        screen->CheckConnection(); // the indicator as its next tick shows it
        EXPECT_EQ(screen->ConnectedLabel()->text(), QStringLiteral("Connected"));
        screen->resize(800, 600);
        screen->SetScale(600, 600);
        saveDoorpostScreenshot(*screen, QStringLiteral("endtoend_800x600"));
        screen->resize(1920, 1080);
        screen->SetScale(1080, 600);
        saveDoorpostScreenshot(*screen, QStringLiteral("endtoend_1920x1080"));
        screen->hide();
    }
    // Undoes the reader setup, so later tests see no simulated reader.
    SimulatedReaders::Instance().Detach(serial);
    UnregisterImageSensorClass(&SimulatedImageSensorClass::Instance());
    GetImageSensorInfos().Refresh();
}

// Runs on the SQLite backend only; backendName names the instance.
INSTANTIATE_TEST_SUITE_P(SQLite, EndToEndTest, ::testing::Values(Backend::SQLite), backendName);

} // namespace
} // namespace kronivo::test
