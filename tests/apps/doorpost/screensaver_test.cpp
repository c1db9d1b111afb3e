// The desktop's screen saver held off through its standard D-Bus interface,
// on a private session bus with a stand-in for the desktop's service; and
// the terminal running on when there is no bus or no service.
#include "doorpostfixture.h"

#include "doorpost/configuration/gatelogconfig.h"
#include "doorpost/punchroad/controller/timeiocontroller.h"
#include "doorpost/screen/frmtimelogclient.h"
#include "doorpost/screen/screensaverinhibitor.h"
#include "doorpost/screen/timeiolargedisplaypeer.h"

#include "ui/uiparameters.h"

#include <QtCore/QProcess>
#include <QtCore/QStandardPaths>
#include <QtDBus/QDBusConnection>
#include <QtDBus/QDBusMessage>
#include <QtDBus/QDBusVirtualObject>

namespace kronivo::test {
namespace {

// The desktop's side: records the calls and hands out cookie 42.
class FakeScreenSaver : public QDBusVirtualObject {
public:
    // Returns empty introspection data; the tests only call methods directly.
    QString introspect(const QString &) const override { return {}; }
    // Returning false for any other interface, member or argument count lets the bus answer the
    // caller with an error instead of this fake's reply.
    bool handleMessage(const QDBusMessage &message, const QDBusConnection &connection) override
    {
        if (message.interface() != QLatin1String(ScreenSaverInhibitor::kInterface))
            return false;
        const QVariantList args = message.arguments();
        // Inhibit with two arguments is answered with cookie 42. The UnInhibit checks can then see
        // that the terminal hands back the exact cookie it was given.
        if (message.member() == QLatin1String("Inhibit") && args.size() == 2) {
            calls << QStringLiteral("Inhibit");
            return connection.send(message.createReply(QVariant::fromValue(uint(42))));
        }
        if (message.member() == QLatin1String("UnInhibit") && args.size() == 1) {
            // Records the cookie received, so a wrong or default cookie shows up in the call list.
            calls << QStringLiteral("UnInhibit %1").arg(args[0].toUInt());
            return connection.send(message.createReply());
        }
        return false;
    }
    QStringList calls;
};

// A session bus of the test's own.
class PrivateSessionBus : public DoorpostTest {
protected:
    void SetUp() override
    {
        DoorpostTest::SetUp();
        // Without dbus-daemon on the machine the fixture skips rather than fails.
        const QString daemon = QStandardPaths::findExecutable(QStringLiteral("dbus-daemon"));
        if (daemon.isEmpty())
            GTEST_SKIP() << "dbus-daemon is not installed (scripts/install-deps)";
        // --nofork keeps the daemon as this QProcess's child so TearDown can kill it.
        // --print-address=1 writes the bus address to standard output, which is read below.
        m_daemon.start(daemon, {QStringLiteral("--config-file=/usr/share/dbus-1/session.conf"), QStringLiteral("--nofork"),
                                QStringLiteral("--print-address=1")});
        ASSERT_TRUE(m_daemon.waitForStarted(60000));
        // Waits until the daemon has printed its first line, the address, polling in 50 ms steps.
        ASSERT_TRUE(waitUntil([this] { return m_daemon.canReadLine() || m_daemon.waitForReadyRead(50); }));
        m_address = QString::fromUtf8(m_daemon.readLine()).trimmed();
        ASSERT_FALSE(m_address.isEmpty());
    }
    void TearDown() override
    {
        // Named connections are closed before the daemon is killed, so none is left pointing at a
        // dead bus.
        for (const QString &name : std::as_const(m_connections))
            QDBusConnection::disconnectFromBus(name);
        if (m_daemon.state() != QProcess::NotRunning) {
            m_daemon.kill();
            m_daemon.waitForFinished(60000);
        }
        DoorpostTest::TearDown();
    }

    // Records each connection name so TearDown can disconnect it.
    QDBusConnection connect(const QString &name)
    {
        m_connections << name;
        return QDBusConnection::connectToBus(m_address, name);
    }
    // The desktop's service on the bus.
    void offerScreenSaver()
    {
        QDBusConnection desktop = connect(QStringLiteral("desktop"));
        ASSERT_TRUE(desktop.isConnected());
        // Takes the well-known service name on the private bus, so the terminal's calls reach this
        // fake.
        ASSERT_TRUE(desktop.registerService(QString::fromLatin1(ScreenSaverInhibitor::kService)));
        // The virtual object answers every message sent to the path, passing each to
        // handleMessage.
        ASSERT_TRUE(desktop.registerVirtualObject(QString::fromLatin1(ScreenSaverInhibitor::kPath), &m_screenSaver));
    }

    FakeScreenSaver m_screenSaver;

private:
    QProcess m_daemon;
    QString m_address;
    QStringList m_connections;
};

TEST_F(PrivateSessionBus, TheScreenSaverIsHeldOffWhileTheSettingAsksAndLetGoAfter)
{
    offerScreenSaver();
    auto config = zu::create<TVLMGatelogConfig>();
    // The test depends on inhibiting being on by default, so it checks that before relying on it.
    ASSERT_TRUE(config->Display()->StopScreenSaverWhenActive); // the default
    config->Lang()->LanguageID = ui::kLangThai;                // the other tests read Thai
    {
        TVLMTimeIOController controller;
        auto *peer = new TVLMTimeIOLargeDisplayPeer(&controller);
        controller.AddDisplayPeer(peer);
        // The bus is set before the config, so the first Inhibit goes to the private bus and not
        // to the real session.
        peer->SetScreenSaverBus(connect(QStringLiteral("terminal")));
        controller.SetConfig(config.get());
        // The reply arrives asynchronously, so the state is polled instead of read straight away.
        EXPECT_TRUE(waitUntil([&] { return peer->ScreenSaver().Inhibited(); }));
        EXPECT_EQ(m_screenSaver.calls, QStringList{QStringLiteral("Inhibit")});

        config->Display()->StopScreenSaverWhenActive = false;
        // Turning the setting off must send UnInhibit with cookie 42 as the second call.
        controller.ApplyConfig();
        EXPECT_TRUE(waitUntil([&] { return m_screenSaver.calls.size() == 2; }));
        EXPECT_EQ(m_screenSaver.calls.value(1), QStringLiteral("UnInhibit 42"));
        EXPECT_FALSE(peer->ScreenSaver().Inhibited());

        config->Display()->StopScreenSaverWhenActive = true;
        controller.ApplyConfig();
        // Turning it back on inhibits again; this is the third call.
        EXPECT_TRUE(waitUntil([&] { return peer->ScreenSaver().Inhibited(); }));
    }
    // The terminal closing gives it back.
    EXPECT_TRUE(waitUntil([&] { return m_screenSaver.calls.size() == 4; }));
    EXPECT_EQ(m_screenSaver.calls.value(3), QStringLiteral("UnInhibit 42"));
}

TEST_F(PrivateSessionBus, WithoutTheServiceOrWithoutABusTheTerminalRunsOn)
{
    // Connected to the bus, but no service holds the screen saver name, so the call fails.
    ScreenSaverInhibitor noService(connect(QStringLiteral("terminal")));
    bool changed = false;
    QObject::connect(&noService, &ScreenSaverInhibitor::InhibitedChanged, [&] { changed = true; });
    noService.SetActive(true);
    // With a 500 ms limit, the inhibitor must not report inhibited, and must not emit a change.
    EXPECT_FALSE(waitUntil([&] { return noService.Inhibited(); }, 500));
    EXPECT_FALSE(changed);
    noService.SetActive(false);

    // A connection name that was never connected stands for having no bus at all.
    ScreenSaverInhibitor noBus(QDBusConnection(QStringLiteral("kronivo-no-such-bus")));
    noBus.SetActive(true);
    // The requested state is still kept as active, while the inhibited state stays false.
    EXPECT_TRUE(noBus.Active());
    EXPECT_FALSE(noBus.Inhibited());
}

} // namespace
} // namespace kronivo::test
