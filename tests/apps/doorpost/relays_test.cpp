// Relays: which touch opens a door, the length of a pulse (on a hand-driven
// clock), relays switched off when their peer goes, and the relay board's
// conversation over a pseudo-terminal.
#include "doorpost/outputs/pulseclock.h"
#include "doorpost/outputs/relaylibrary.h"
#include "doorpost/outputs/timeiorelaypeers.h"
#include "doorpost/outputs/zurelay.h"
#include "doorpost/punchroad/peers/timeioresult.h"
#include "testlibraries.h"

#include "biometrics/stores/timeactions.h"
#include "doorpost/configuration/gatelogconfig.h"
#include "zu/values/zudatetime.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <fcntl.h>
#include <mutex>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <thread>
#include <unistd.h>

namespace kronivo::test {
namespace {

QString relayLibraryPath()
{
    return testLibrary(QStringLiteral("relaylib"));
}

QString relayLog(bool clear = false)
{
    return libraryLog(QStringLiteral("relaylib"), "relayTestLog", "relayTestClearLog", clear);
}

// An identified touch at 10:00 with the finger's door bits and the device's relay.
struct Touch {
    TVLMTimeIOProcessResult result;
    Touch(int relay, int doorBits = 1, bool found = true, bool windowClosed = false)
    {
        result.Found = found;
        result.TimeActions().SetAccessControlBits(doorBits);
        result.InputActions().TrigRelayNumber = relay;
        result.InputActions().RelayDelayMS = 3000;
        result.Punch().SetWorkTime(zu::encodeDateTime(2025, 4, 14, 10, 0, 0));
        if (windowClosed) {
            result.TimeActions().AccessPeriod().SetIsLimited(true);
            result.TimeActions().AccessPeriod().SetPeriodStart(zu::encodeTime(6, 0));
            result.TimeActions().AccessPeriod().SetPeriodEnd(zu::encodeTime(9, 0));
        }
    }
    TimeIOProgress identified() { return {TimeIOProgress::pkIdentified, &result, 0}; }
};

TEST(Relays, AnEntryIsAllowedOnlyForAFoundPersonWithDoorBitsARelayAndAnOpenWindow)
{
    const struct {
        int relay, bits;
        bool found, windowClosed;
        bool usb, serial;
    } cases[] = {
        {1, 1, true, false, true, true},   {0, 1, true, false, false, true},   {-1, 1, true, false, false, false},
        {1, 0, true, false, false, false}, {1, 1, false, false, false, false}, {1, 1, true, true, false, false},
        {7, 2, true, false, true, true},
    };
    for (const auto &c : cases) {
        Touch touch(c.relay, c.bits, c.found, c.windowClosed);
        EXPECT_EQ(IsAllowedEntry(touch.identified(), 1), c.usb) << c.relay << "/" << c.bits << "/" << c.found;
        EXPECT_EQ(IsAllowedEntry(touch.identified(), 0), c.serial) << c.relay << "/" << c.bits << "/" << c.found;
    }
    Touch touch(1);
    EXPECT_FALSE(IsAllowedEntry({TimeIOProgress::pkDetailsLoaded, &touch.result, 0}, 1));
}

TEST(Relays, ASecondEntryExtendsThePulseAndThePeerSwitchesOffWhenItGoes)
{
    ASSERT_TRUE(RelayLibrary::Instance().LoadFrom(relayLibraryPath()));
    relayLog(true);
    PulseClock clock;
    {
        TVLMTimeIORelayOutputPeer peer;
        peer.Trigger().SetClock(&clock);
        Touch first(1);
        peer.OnProgress(first.identified());
        clock.Advance(1000);
        Touch second(1);
        peer.OnProgress(second.identified());
        clock.Advance(2999);
        EXPECT_EQ(relayLog(), QStringLiteral("on - 1\non - 1\n")) << "still on at 3.999 s";
        clock.Advance(1);
        EXPECT_EQ(relayLog(), QStringLiteral("on - 1\non - 1\noff - 1\n")) << "off at 4 s";

        // Relay 0 is not a USB relay; relay 3 is left on when the peer goes.
        Touch zero(0);
        peer.OnProgress(zero.identified());
        Touch three(3);
        peer.OnProgress(three.identified());
        relayLog(true);
    }
    EXPECT_EQ(relayLog(), QStringLiteral("off - 3\n"));
}

// The relay board's side of a pseudo-terminal: answers ":1" with its
// states and takes ":2" + eight states.
class BoardSimulator {
public:
    BoardSimulator()
    {
        char name[256] = {};
        if (openpty(&m_master, &m_slave, name, nullptr, nullptr) != 0)
            return;
        termios raw{};
        tcgetattr(m_slave, &raw);
        cfmakeraw(&raw);
        tcsetattr(m_slave, TCSANOW, &raw);
        tcsetattr(m_master, TCSANOW, &raw);
        m_name = QString::fromLocal8Bit(name);
        fcntl(m_master, F_SETFL, fcntl(m_master, F_GETFL) | O_NONBLOCK);
        m_thread = std::thread([this] { serve(); });
    }
    ~BoardSimulator()
    {
        m_stop = true;
        if (m_thread.joinable())
            m_thread.join();
        ::close(m_master);
        ::close(m_slave);
    }

    QString Name() const { return m_name; }
    void SetReply(const QByteArray &states, bool silent = false)
    {
        std::lock_guard lock(m_mutex);
        m_states = states;
        m_silent = silent;
    }
    // Every command received once the line has been quiet for 100 ms, then
    // forgotten. Quiet means nothing written is left unread or half read
    // too: a busy machine may run this side's thread late, and what it has
    // not read yet is not silence.
    QList<QByteArray> TakeCommands()
    {
        const auto unread = [this] {
            int bytes = 0;
            return ::ioctl(m_master, FIONREAD, &bytes) == 0 ? bytes : 1;
        };
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::minutes(1);
        for (qsizetype seen = -1;;) {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            std::lock_guard lock(m_mutex);
            const bool settled = unread() == 0 && m_buffer.isEmpty();
            if ((settled && m_commands.size() == seen) || std::chrono::steady_clock::now() > giveUp)
                return std::exchange(m_commands, {});
            seen = settled ? m_commands.size() : -1;
        }
    }
    QByteArray States()
    {
        TakeCommandsKeep();
        std::lock_guard lock(m_mutex);
        return m_states;
    }

private:
    void TakeCommandsKeep()
    {
        const QList<QByteArray> commands = TakeCommands();
        std::lock_guard lock(m_mutex);
        m_commands = commands + m_commands;
    }

    void serve()
    {
        while (!m_stop) {
            // Read whether or not poll says so: flushing the other side's
            // buffers can leave data behind without a wake-up.
            pollfd p{m_master, POLLIN, 0};
            poll(&p, 1, 10);
            // Read and taken apart under the lock, so that TakeCommands never
            // sees bytes that left the line but are no command yet.
            std::lock_guard lock(m_mutex);
            char chunk[256];
            const ssize_t n = ::read(m_master, chunk, sizeof chunk);
            if (n <= 0)
                continue;
            m_buffer.append(chunk, n);
            for (int end; (end = m_buffer.indexOf("\r\n")) >= 0;) {
                const QByteArray command = m_buffer.left(end);
                m_buffer.remove(0, end + 2);
                m_commands.append(command);
                if (command.size() > 8) { // ":2" or ":<address>2" and eight states
                    m_states = command.right(8);
                } else if (!m_silent) {
                    const QByteArray reply = m_states + '\r';
                    [[maybe_unused]] const ssize_t written = ::write(m_master, reply.constData(), size_t(reply.size()));
                }
            }
        }
    }

    int m_master = -1;
    int m_slave = -1;
    QString m_name;
    std::thread m_thread;
    std::atomic<bool> m_stop{false};
    std::mutex m_mutex;
    QByteArray m_states = "00000000";
    bool m_silent = false;
    QList<QByteArray> m_commands;
    QByteArray m_buffer; // read, not yet a whole command
};

TEST(RelayBoard, TheBoardConversationOverAPseudoTerminal)
{
    BoardSimulator simulator;
    ASSERT_FALSE(simulator.Name().isEmpty());
    TZuVessaAP230 board;
    board.Option().Port = simulator.Name();
    // The simulator's thread may answer late on a busy machine.
    board.Option().SwitchRetries = 50;
    board.Option().SwitchPauseMs = 20;
    board.Option().ReadRetries = 10;
    ASSERT_NO_THROW(board.SetActive(true));
    ASSERT_TRUE(board.GetActive());

    board.SetRelay(2, true);
    EXPECT_EQ(simulator.TakeCommands(), (QList<QByteArray>{":1", ":200100000"}));
    EXPECT_TRUE(board.GetRelayState(2));
    EXPECT_FALSE(board.GetRelayState(3));
    simulator.TakeCommands();

    board.SetRelay(2, true); // already on: only read
    EXPECT_EQ(simulator.TakeCommands(), (QList<QByteArray>{":1"}));
    board.SetRelay(7, true);
    EXPECT_EQ(simulator.TakeCommands(), (QList<QByteArray>{":1", ":200100001"}));

    // Relays outside 0..7 are refused before anything is sent.
    board.SetRelay(8, true);
    board.SetRelay(-1, true);
    EXPECT_FALSE(board.GetRelayState(8));
    EXPECT_TRUE(simulator.TakeCommands().isEmpty());

    // A reply that is not eight states, or none: nothing is written.
    simulator.SetReply("0101");
    board.SetRelay(0, true);
    EXPECT_EQ(simulator.TakeCommands(), (QList<QByteArray>{":1"}));
    simulator.SetReply("00000000", true);
    board.SetRelay(0, true);
    EXPECT_EQ(simulator.TakeCommands(), (QList<QByteArray>{":1"}));
    EXPECT_FALSE(board.GetRelayState(0));
    simulator.SetReply("00000000");
    simulator.TakeCommands();

    board.SetAddressed(true);
    board.SetAddress(3);
    board.SetRelay(1, true);
    EXPECT_EQ(simulator.TakeCommands(), (QList<QByteArray>{":31", ":3201000000"}));

    // The serial peer pulses relay 0 and switches it off at the end.
    board.SetAddressed(false);
    simulator.SetReply("00000000");
    simulator.TakeCommands();
    PulseClock clock;
    {
        TVLMTimeIORS232RelayDispPeer peer(&board);
        peer.Trigger().SetClock(&clock);
        Touch touch(0);
        peer.OnProgress(touch.identified());
        EXPECT_EQ(simulator.States(), QByteArray("10000000"));
        clock.Advance(3000);
        EXPECT_EQ(simulator.States(), QByteArray("00000000"));
        peer.OnProgress(touch.identified());
        EXPECT_EQ(simulator.States(), QByteArray("10000000"));
    }
    EXPECT_EQ(simulator.States(), QByteArray("00000000")) << "the relay stays on after its peer went";
}

TEST(RelayBoard, ThePortWaitsForNoLineTheBoardDoesNotDrive)
{
    BoardSimulator simulator;
    ASSERT_FALSE(simulator.Name().isEmpty());
    TZuVessaAP230 board;
    board.Option().Port = simulator.Name();
    ASSERT_NO_THROW(board.SetActive(true));
    EXPECT_EQ(board.Port().flowControl(), QSerialPort::NoFlowControl);
    termios settings{};
    ASSERT_EQ(tcgetattr(board.Port().handle(), &settings), 0);
    EXPECT_EQ(settings.c_cflag & CRTSCTS, 0u) << "a write would wait for CTS, which the board never raises";
    EXPECT_EQ(settings.c_iflag & (IXON | IXOFF), 0u);
}

TEST(RelayBoard, APortThatCannotBeOpenedRaises)
{
    TZuVessaAP230 board;
    EXPECT_EQ(board.Option().Port, TVLMGatelogConfigGeneral::kDefaultRS232RelayPort);
    board.Option().Port = QStringLiteral("/dev/kronivo-no-such-port");
    EXPECT_THROW(board.SetActive(true), std::runtime_error);
    EXPECT_FALSE(board.GetActive());
}

} // namespace
} // namespace kronivo::test
