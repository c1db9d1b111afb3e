// The terminal's start-up: readers found by their configured serial (any
// registered reader type), the input-devices page when none is attached,
// the settings of a further terminal, and the first connection.
#include "doorpostfixture.h"
#include "programstart.h"

#include "doorpost/configuration/dmgatelogconfig.h"
#include "doorpost/configuration/gatelogconfig.h"
#include "doorpost/doorpoststartup.h"
#include "doorpost/punchroad/connection/dbconnsreconnect.h"
#include "doorpost/punchroad/connection/vlmadoconnection.h"
#include "doorpost/punchroad/controller/timeioadvcontroller.h"
#include "doorpost/punchroad/inputs/timeioimagesensorinputpeer.h"
#include "doorpost/timelogclientinit.h"

#include "biometrics/readers/imagesensorregistry.h"
#include "biometrics/readers/simulated/simulatedimagesensor.h"
#include "biometrics/readers/simulated/simulatedreaders.h"
#include "dataset/connection/database.h"
#include "dataset/connection/dbconns.h"
#include "dbprep/preparation.h"
#include "framework/config/initconfig.h"
#include "framework/login/passwordverifier.h"
#include "support/hostilefiles.h"
#include "support/thaitexts.h"
#include "timeobject/attendance/daystatus.h"
#include "ui/startup/login.h"
#include "ui/uiparameters.h"

#include <QtCore/QDeadlineTimer>
#include <QtCore/QDir>
#include <QtCore/QTextStream>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDialog>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

namespace {

using kronivo::test::DoorpostTest;

// Pumps the event loop, waiting up to 20 ms per pass, until the condition holds or the deadline
// expires. The condition is evaluated once more at the end, so a condition that turns true just as
// time runs out still counts.
bool waitFor(const std::function<bool()> &condition, int timeoutMs = 60000)
{
    const QDeadlineTimer deadline(timeoutMs);
    while (!condition() && !deadline.hasExpired())
        QApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
    return condition();
}

// Registers the simulated reader class for each test and undoes everything at the end, so readers
// attached by one test are invisible to the next.
class StartupTest : public DoorpostTest {
protected:
    void SetUp() override
    {
        DoorpostTest::SetUp();
        RegisterImageSensorClass(&SimulatedImageSensorClass::Instance());
    }
    void TearDown() override
    {
        // Readers are detached before the class is unregistered, and the sensor list is refreshed
        // last so it no longer shows any of them.
        for (const QString &serial : m_attached)
            kronivo::SimulatedReaders::Instance().Detach(serial);
        UnregisterImageSensorClass(&SimulatedImageSensorClass::Instance());
        GetImageSensorInfos().Refresh();
        DoorpostTest::TearDown();
    }
    void attach(const QString &serial)
    {
        kronivo::SimulatedReaders::Instance().Attach(serial);
        m_attached << serial;
        // Refreshing after Attach makes the new reader visible in GetImageSensorInfos before a
        // start-up looks for it.
        GetImageSensorInfos().Refresh();
    }
    // Stores the terminal's settings as an earlier run would have.
    void configure(const std::function<void(TVLMGatelogConfig &)> &change, const QString &suffix = {})
    {
        TdmGatelogConfig module;
        // The suffix selects which terminal's settings are saved; the default empty suffix is the
        // main terminal, while "Lobby" is read back under the name "Gatelog-Lobby" in a later
        // test.
        module.SetConfigSuffix(suffix);
        change(*module.GetConfig());
        ASSERT_TRUE(module.Save());
    }
    static void addDevice(TVLMGatelogConfig &c, const QString &serial, const QString &name)
    {
        TVLMGatelogConfigInputDevice *d = c.InputDevices()->AddDevice();
        d->DeviceSerialNum = serial;
        d->DeviceName = name;
        // The simulated device type lets start-up match these entries to the simulated reader
        // class.
        d->DeviceType = istSimulated;
        // Each device is set to punch In; the finger test later expects this action to read back
        // as 0.
        d->Actions()->InOutTypeInt = quint8(kronivo::codeOf(kronivo::PunchInOut::In));
    }

private:
    QStringList m_attached;
};

TEST_F(StartupTest, WithoutAReaderOrDatabaseThePageOpensThenTheTerminalRunsOnKeyCodes)
{
    // DB.ini names a database that is not there: nobody can be checked, so
    // the page opens without a login (a terminal without its server can
    // still be set up). It speaks the terminal's language from the first
    // start on: English unless the settings name another.
    TVLMInitConfig(QDir(homeFolder()).filePath("DB.ini"))
        .SetConnString("Provider=SQLite;Data Source=" + QDir(homeFolder()).filePath("gone.sqlite"));
    // Language 0 means configure() is not called, so that case starts with no stored settings at
    // all.
    struct Case {
        const char *name;
        int language; // 0: as a first start finds it, none stored
        QString title;
        bool thai;
    };
    const Case cases[] = {
        {"a first start: English", 0, "Input devices", false},
        {"a terminal set to Thai", kronivo::ui::kLangThai, "รายการอุปกรณ์รับข้อมูล", true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Settings are stored only for a non-zero language; the first case relies on none being
        // stored yet.
        if (c.language != 0)
            configure([&](TVLMGatelogConfig &config) { config.Lang()->LanguageID = c.language; });
        prompts->clear();
        QStringList thaiTexts;
        // Answers the devices page when it opens: the Thai texts on it are collected, a screenshot
        // is saved, and the page is rejected so Create can carry on.
        prompts->queueDialog([&](QDialog &dialog) {
            thaiTexts = kronivo::test::thaiTextsOf(dialog);
            kronivo::test::saveDoorpostScreenshot(dialog, c.thai ? QStringLiteral("startup_devices_thai")
                                                                 : QStringLiteral("startup_devices"));
            return int(QDialog::Rejected);
        });
        TdmTimeLogClientInit init;
        // "/delay=0" is passed to every Create in these tests.
        ASSERT_TRUE(init.Create({QStringLiteral("/delay=0")}));
        // The only dialog shown is the page itself, titled in the terminal's language, so no login
        // was asked for.
        EXPECT_EQ(prompts->dialogsShown(), QStringList{c.title});
        EXPECT_EQ(!thaiTexts.isEmpty(), c.thai) << thaiTexts.join(u'|').toStdString();
        EXPECT_EQ(prompts->lastText(), "Cannot find registerd fingerprint scanner.");
        // Create still builds a controller, even with no reader and no database.
        ASSERT_NE(init.Controller(), nullptr);
        // Only the key-code entry listens.
        EXPECT_EQ(init.Controller()->InputPeerCount(), 1);
        EXPECT_EQ(init.Controller()->Config(), init.ConfigModule()->GetConfig());
        // The attempt ends disconnected and the timer keeps trying.
        EXPECT_TRUE(waitFor([&] { return !init.Connection()->Connecting(); }));
        EXPECT_FALSE(init.Connection()->Connected());
        EXPECT_TRUE(init.ReconnectTimer().IsRunning());
    }
}

TEST_F(StartupTest, WithoutAReaderTheDevicesPageWaitsForAnAdministratorWhenTheDatabaseAnswers)
{
    const QString file = QDir(homeFolder()).filePath("main.sqlite");
    QString error;
    // Prepares a blank database file and then inserts an administrator, so the start-up check has
    // someone to log in.
    ASSERT_TRUE(kronivo::dbprep::prepareDatabase(kronivo::dbprep::DatabaseKind::Blank, kronivo::ConnectionString::forSQLite(file),
                                                 &error))
        << error.toStdString();
    {
        // The inner block ends this handle's scope before the terminal opens the same file.
        kronivo::Database db = kronivo::Database::open("Provider=SQLite;Data Source=" + file);
        ASSERT_TRUE(db.query("INSERT INTO VLM_USER (UserName, Password, Description, UserType, EMPID) VALUES (?, ?, '', 0, 0)",
                             {QStringLiteral("admin"), MakePasswordVerifier(QStringLiteral("door-key"))})
                        .isActive())
            << db.errorString().toStdString();
    }
    TVLMInitConfig(QDir(homeFolder()).filePath("DB.ini")).SetConnString("Provider=SQLite;Data Source=" + file);
    // Builds a dialog handler for a given password: it types "admin" and the password into the
    // login, clicks Login and returns the dialog's result, so the prompt queue sees whether it was
    // accepted.
    const auto logIn = [](const QString &password) {
        return [password](QDialog &dialog) {
            auto &login = dynamic_cast<TfrmLogin &>(dialog);
            login.edtUsername->clear();
            QTest::keyClicks(login.edtUsername, QStringLiteral("admin"));
            QTest::keyClicks(login.edtPassword, password);
            kronivo::test::saveDoorpostScreenshot(login, QStringLiteral("startup_login"));
            QTest::mouseClick(login.btnLogin, Qt::LeftButton);
            return login.result();
        };
    };
    struct Case {
        const char *title;
        QString password; // empty: the login is cancelled
        int dialogs;      // the login, then the page when it opens
    };
    const std::vector<Case> cases = {
        {"cancelled: the page stays shut", {}, 1},
        {"an administrator: the page opens", "door-key", 2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.title);
        prompts->clear();
        // The first queued handler answers the login and the second rejects the page; when the
        // login is cancelled the page never opens, the second handler stays unused and only one
        // dialog is counted.
        if (c.password.isEmpty())
            prompts->queueDialog([](QDialog &) { return int(QDialog::Rejected); });
        else
            prompts->queueDialog(logIn(c.password));
        prompts->queueDialog([](QDialog &) { return int(QDialog::Rejected); });
        TdmTimeLogClientInit init;
        ASSERT_TRUE(init.Create({QStringLiteral("/delay=0")}));
        // ASSERT rather than EXPECT, so the call to first() below never runs on an empty list.
        ASSERT_EQ(prompts->dialogsShown().size(), c.dialogs) << prompts->dialogsShown().join(", ").toStdString();
        EXPECT_EQ(prompts->dialogsShown().first(), "Login");
        EXPECT_EQ(prompts->lastText(), "Cannot find registerd fingerprint scanner.");
        // The check connected: the terminal runs on that connection.
        EXPECT_TRUE(init.Connection()->Connected());
        ASSERT_NE(init.Controller(), nullptr);
        EXPECT_EQ(init.Controller()->InputPeerCount(), 1);
    }
}

// An empty home, or a DB.ini that cannot be read (a pipe): retrying cannot
// help. The terminal says why (how to make a database, or which file it
// could not read and why), opens no page and writes nothing into the home.
TEST_F(StartupTest, AHomeWithoutAReadableDatabaseSettingSaysWhyAndWritesNothing)
{
    const QString ini = QDir(homeFolder()).filePath("DB.ini");
    struct Case {
        const char *name;
        std::function<void()> arrange;
        QStringList problem; // what the problem says, in parts
    };
    const Case cases[] = {
        {"no database", [] {}, {"No database is configured", "kronivo-db demo"}},
        {"DB.ini a pipe",
         [&] { kronivo::test::makeHostileFile(ini, kronivo::test::HostileFile::Fifo); },
         {"Cannot read " + ini + ": ", "not a regular file"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts with no DB.ini; the pipe case then makes DB.ini a FIFO, which cannot be
        // read as a regular file.
        QFile::remove(ini);
        c.arrange();
        prompts->clear();
        // Lists hidden files too, so any file Create writes into the home, hidden or not, would
        // show up in the comparison.
        const QStringList before = QDir(homeFolder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
        {
            TdmTimeLogClientInit init;
            EXPECT_FALSE(init.Create({QStringLiteral("/delay=0")}));
            for (const QString &part : c.problem)
                EXPECT_TRUE(init.Problem().contains(part)) << init.Problem().toStdString();
            EXPECT_EQ(init.Controller(), nullptr);
            EXPECT_EQ(init.LocalCache(), nullptr);
            EXPECT_TRUE(prompts->dialogsShown().isEmpty());
        }
        EXPECT_EQ(QDir(homeFolder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), before);

        // The program says it as every program of the suite does, and ends.
        TVLMInitConfig config(ini);
        kronivo::ProgramDescription program = kronivo::DoorpostProgram();
        program.readers = {}; // the fixture's simulated readers stay registered
        // Runs the whole program path: it must end with the start-up failure status, print the
        // first part of the problem after "doorpost: " on stderr, and show the last part after the
        // connection error text.
        const kronivo::test::ProgramStart start = kronivo::test::startProgram(program, config, {QStringLiteral("/delay=0")});
        EXPECT_EQ(start.status, kronivo::kExitStartupFailed);
        EXPECT_TRUE(start.err.startsWith("doorpost: " + c.problem.first())) << start.err.toStdString();
        EXPECT_TRUE(prompts->lastText().startsWith(kDatabaseConnectionErrorText)) << prompts->lastText().toStdString();
        EXPECT_TRUE(prompts->lastText().contains(c.problem.last())) << prompts->lastText().toStdString();
        EXPECT_EQ(QDir(homeFolder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), before);
    }
}

TEST_F(StartupTest, ConfiguredReadersOfAnyTypeAttachByTheirSerial)
{
    configure([](TVLMGatelogConfig &c) {
        // Both of the first two serials match the attached reader "12ABCD", although they differ
        // from it in dashes and case; "99-99" matches no attached reader and gets no peer.
        addDevice(c, "12-AB-cd", "Front");
        addDevice(c, "12abcd", "Front again"); // the same reader twice: two peers
        addDevice(c, "99-99", "Not attached");
    });
    attach("12ABCD");
    TVLMInitConfig(QDir(homeFolder()).filePath("DB.ini"))
        .SetConnString("Provider=SQLite;Data Source=" + QDir(homeFolder()).filePath("gone.sqlite"));
    TdmTimeLogClientInit init;
    init.Create({QStringLiteral("/delay=0")});
    // Because a reader was found, the devices page never opens.
    EXPECT_TRUE(prompts->dialogsShown().isEmpty());
    TVLMTimeIOAdvController *controller = init.Controller();
    // Peers 0 and 1 are the readers in configuration order; the key-code entry comes last.
    ASSERT_EQ(controller->InputPeerCount(), 3); // two readers, then the key-code entry
    auto *peer = qobject_cast<TVLMTimeIOImageSensorInputPeer *>(controller->GetInputPeer(0));
    ASSERT_NE(peer, nullptr);
    EXPECT_EQ(peer->DeviceName(), "Front");
    // Each peer owns its sensor even though both serials name the same reader.
    EXPECT_TRUE(peer->OwnsSensor());
    EXPECT_TRUE(peer->Sensor()->CropEnabled());

    // A finger on the reader reaches the punch road with the device's actions.
    int started = 0;
    int inOut = -1;
    TVLMTimeIODisplayPeer watcher;
    watcher.SetInputStartedHook([&](TVLMTimeIODisplayPeer *, TVLMTimeIOInput &input) {
        ++started;
        inOut = input.Actions()->InOutTypeInt;
        EXPECT_EQ(input.InputKind(), TVLMTimeIOInput::ikFingerImage);
        // The image holds one byte per pixel; for 64×48 that is 3072.
        EXPECT_EQ(input.Image().size(), input.ImageWidth() * input.ImageHeight());
    });
    controller->AddDisplayPeer(&watcher);
    TVLMGrayBitmap image(64, 48);
    ASSERT_TRUE(kronivo::SimulatedReaders::Instance().Feed("12ABCD", image));
    // Feeding the reader once starts two inputs, one for each peer on that serial.
    EXPECT_TRUE(waitFor([&] { return started == 2; })) << started; // both peers listen
    EXPECT_EQ(inOut, 0);
}

TEST_F(StartupTest, FurtherTerminalReadsItsOwnSettingsAndStartsConnecting)
{
    // A database of its own, named by DB.ini.
    const QString file = QDir(homeFolder()).filePath("main.sqlite");
    // Creating an empty SQLite file is enough for the connection to succeed.
    ASSERT_TRUE(
        kronivo::Database::open("Provider=SQLite;Data Source=" + file, kronivo::Database::OpenMode::CreateIfMissing).isOpen());
    TVLMInitConfig(QDir(homeFolder()).filePath("DB.ini")).SetConnString("Provider=SQLite;Data Source=" + file);
    configure([](TVLMGatelogConfig &c) { addDevice(c, "LOBBY-1", "Lobby"); }, "Lobby");
    attach("LOBBY-1");

    TdmTimeLogClientInit init;
    // "/registrykey=Lobby" makes the terminal read the settings saved with the "Lobby" suffix.
    init.Create({QStringLiteral("/registrykey=Lobby"), QStringLiteral("/delay=0")});
    EXPECT_EQ(init.ConfigModule()->GetConfigName(), "Gatelog-Lobby");
    EXPECT_EQ(init.Controller()->InputPeerCount(), 2); // the reader and the key-code entry

    // The samples are read on the first successful connect.
    class Samples : public TVLMTimeIOProcessPeer {
    public:
        // Counts how often the samples are reloaded.
        void Reload() override { ++reloads; }
        int reloads = 0;
    } samples;
    // The process peer is set while the first connection is still running, so that connect reaches
    // it.
    init.Controller()->SetProcessPeer(&samples);
    EXPECT_TRUE(init.Connection()->Connecting());
    ASSERT_TRUE(waitFor([&] { return init.Connection()->Connected(); }));
    EXPECT_EQ(samples.reloads, 1);
    // A connection-kind failure drops the connection at once; the reconnect timer must bring it
    // back.
    init.Connection()->CommandFailed(kronivo::DatabaseErrorKind::Connection);
    EXPECT_FALSE(init.Connection()->Connected());
    ASSERT_TRUE(waitFor([&] { return init.Connection()->Connected(); })); // the timer reconnects
    EXPECT_EQ(samples.reloads, 1);                                        // only the first time
}

TEST_F(StartupTest, TimedReconnectNeverClosesAWorkingConnection)
{
    const QString file = QDir(homeFolder()).filePath("main.sqlite");
    ASSERT_TRUE(
        kronivo::Database::open("Provider=SQLite;Data Source=" + file, kronivo::Database::OpenMode::CreateIfMissing).isOpen());
    TVLMInitConfig ini(QDir(homeFolder()).filePath("DB.ini"));
    ini.SetConnString("Provider=SQLite;Data Source=" + file);
    // Async connect makes Tick return before the connection is made, so steps reported later
    // arrive through waitFor.
    TDMDBConns module(ini);
    module.SetAsyncConnect(true);
    TVLMADOConnection connection(module);
    TdmDBConnsReconnect reconnect(&connection);
    QList<int> steps;
    reconnect.SetOnProgress([&](TdmDBConnsReconnect *, int step) { steps << step; });

    // The connection starts out loading; a tick then reports steps 0 and 2 and connects nothing.
    reconnect.Tick(); // still loading: nothing may connect yet
    EXPECT_EQ(steps, (QList<int>{0, 2}));
    connection.SetLoading(false);
    steps.clear();
    reconnect.Tick();
    EXPECT_EQ(steps, QList<int>{0});
    ASSERT_TRUE(waitFor([&] { return connection.Connected(); }));
    // Step 1 arrives only once the background connect has finished.
    EXPECT_EQ(steps, (QList<int>{0, 1}));
    const QString opened = connection.Database().connectionName();
    // A tick on a working connection reports no step and leaves the same open connection in place.
    reconnect.Tick();
    EXPECT_EQ(steps, (QList<int>{0, 1}));
    EXPECT_EQ(connection.Database().connectionName(), opened); // the same connection, still open
    EXPECT_TRUE(connection.Connected());
}

} // namespace
