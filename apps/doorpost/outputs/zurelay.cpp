/*
 * Drives the serial relay board. TZuRS232Relay configures its QSerialPort from the options when it
 * opens and closes it when it is deactivated. TZuVessaAP230 switches a relay in two steps:
 * readStates sends the read command and collects bytes until a CR arrives, through waitReply. Only
 * when the chosen relay differs does it write the whole eight-character state string back through
 * writeAndDrain. Every wait is a blocking waitFor call on the calling thread.
 */
#include "doorpost/outputs/zurelay.h"

#include <QtCore/QLoggingCategory>

#include <stdexcept>
#include <termios.h>

namespace {
Q_LOGGING_CATEGORY(lcRelay, "kronivo.doorpost.relay")
const QByteArray kLineEnd("\r\n");
} // namespace

void TZuRelay::SetActive(bool active)
{
    // Open runs only when the port is inactive, so an open port is never reconfigured underneath
    // its user.
    if (active == GetActive())
        return;
    if (active)
        Open();
    else
        Close();
}

TZuRS232Relay::TZuRS232Relay(QObject *parent)
    : TZuRelay(parent)
{}

TZuRS232Relay::~TZuRS232Relay()
{
    Close();
}

void TZuRS232Relay::Reset()
{
    // Closing and reopening applies the current options; Open may throw.
    SetActive(false);
    SetActive(true);
}

QSerialPort::FlowControl FlowControlOf(const TZuRS232RelayOption &option)
{
    // CTS is checked first, so when both CTS flow and XON/XOFF are set, hardware flow control
    // wins.
    if (option.OutCTSFlow)
        return QSerialPort::HardwareControl;
    if (option.XonXoffIn || option.XonXoffOut)
        return QSerialPort::SoftwareControl;
    return QSerialPort::NoFlowControl;
}

void TZuRS232Relay::Open()
{
    m_port.setPortName(m_option.Port);
    m_port.setBaudRate(m_option.BaudRate);
    m_port.setDataBits(m_option.DataBits);
    m_port.setStopBits(m_option.StopBits);
    m_port.setParity(m_option.Parity);
    m_port.setFlowControl(FlowControlOf(m_option));
    // On failure the port stays closed and GetActive remains false.
    if (!m_port.open(QIODevice::ReadWrite))
        throw std::runtime_error(QStringLiteral("The relay board's port %1 cannot be opened: %2")
                                     .arg(m_option.Port, m_port.errorString())
                                     .toStdString());
    // The system raises both lines on opening. A port without modem lines
    // (a pseudo-terminal, some adapters) refuses this, which does no harm.
    m_port.setDataTerminalReady(m_option.ControlDTR != ComDTR::rdtrDisable);
    // Under hardware flow control the system drives RTS itself, so it is left alone.
    if (m_port.flowControl() != QSerialPort::HardwareControl)
        m_port.setRequestToSend(m_option.ControlRTS != ComRTS::rrtsDisable);
}

void TZuRS232Relay::Close()
{
    if (m_port.isOpen())
        m_port.close();
}

void TZuRS232Relay::writeAndDrain(const QByteArray &bytes)
{
    m_port.write(bytes);
    // Qt's buffer first, then the driver's: only then may buffers be emptied.
    while (m_port.bytesToWrite() > 0 && m_port.waitForBytesWritten(100)) {}
    if (m_port.handle() >= 0)
        tcdrain(m_port.handle());
    // Drained, the output holds nothing more to discard; emptying it anyway
    // would, on a pseudo-terminal, discard what the other side has not read yet.
    m_port.clear(QSerialPort::Input);
}

QByteArray TZuVessaAP230::CommandPrefix() const
{
    // With address 3 this gives ":3", so the read command is ":31" CR LF; unaddressed it is ":1"
    // CR LF.
    return m_addressed ? ':' + QByteArray::number(m_address) : QByteArray(":");
}

bool TZuVessaAP230::waitReply(int retries, int pauseMs)
{
    // Makes retries+1 attempts: 20 retries of 100 ms wait up to 21 × 100 ms, about 2.1 s. Bytes
    // after the CR stay in m_received.
    for (int n = retries; n >= 0; --n) {
        Port().waitForReadyRead(pauseMs);
        m_received += Port().readAll();
        const int end = m_received.indexOf('\r');
        if (end >= 0) {
            m_lastReply = m_received.left(end);
            m_received.remove(0, end + 1);
            return true;
        }
    }
    return false;
}

QByteArray TZuVessaAP230::readStates(int retries, int pauseMs)
{
    if (!GetActive())
        return {};
    // Stale replies and leftover bytes are discarded so that an earlier answer is never taken as
    // the answer to this command.
    m_lastReply.clear();
    m_received.clear();
    Port().clear(QSerialPort::Input);
    Port().write(CommandPrefix() + '1' + kLineEnd);
    Port().waitForBytesWritten(pauseMs);
    if (!waitReply(retries, pauseMs))
        return {};
    // Eight states and nothing else; anything else is no answer.
    const QByteArray &reply = m_lastReply;
    // kRelayCount characters, each '0' or '1': "00100000" means only relay 2 is on.
    const bool valid = reply.size() == kRelayCount
                       && std::all_of(reply.begin(), reply.end(), [](char c) { return c == '0' || c == '1'; });
    if (!valid) {
        qCWarning(lcRelay, "The relay board answered \"%s\" instead of eight states", reply.constData());
        return {};
    }
    return reply;
}

bool TZuVessaAP230::GetRelayState(int relay)
{
    if (relay < 0 || relay >= kRelayCount)
        return false;
    const QByteArray states = readStates(Option().ReadRetries, Option().ReadPauseMs);
    // Relay 0 is the first character of the reply.
    return !states.isEmpty() && states.at(relay) == '1';
}

void TZuVessaAP230::SetRelayOutput(int relay, bool on)
{
    if (relay < 0 || relay >= kRelayCount) {
        qCWarning(lcRelay, "Relay %d does not exist on the board (0 to 7)", relay);
        return;
    }
    // Uses the short waits, 11 × 10 ms; with no valid reply nothing is written.
    QByteArray states = readStates(Option().SwitchRetries, Option().SwitchPauseMs);
    if (states.isEmpty())
        return;
    const char wanted = on ? '1' : '0';
    if (states.at(relay) == wanted)
        return;
    // Example: states "00000000" with relay 3 switched on sends ":2" "00010000" CR LF.
    states[relay] = wanted;
    writeAndDrain(CommandPrefix() + '2' + states + kLineEnd);
}
