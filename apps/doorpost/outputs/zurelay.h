#pragma once
// Relay devices. TZuRelay is the general device (switched on and off as a
// whole with SetActive); TZuRS232Relay adds a serial port with its
// settings; TZuVessaAP230 is the ASCII relay board with eight relays:
//
//   read states:  ":1" CR LF (":<address>1" when addressed), answered by
//                 eight characters '0' / '1' (relays 0 to 7) and CR;
//   write states: ":2" followed by the eight characters, CR LF
//                 (":<address>2..." when addressed), not answered.
//
// A relay is switched by reading the states and, when that relay differs,
// writing them back with the one character changed. Everything blocks the
// calling thread briefly (at most 2.1 s to read a state, 110 ms to switch).

#include <QtCore/QObject>
#include <QtSerialPort/QSerialPort>

#include <memory>

class TZuRelay : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    virtual bool GetRelayState(int relay)
    {
        Q_UNUSED(relay);
        return true;
    }
    virtual bool GetActive() const { return false; }
    virtual void SetRelayOutput(int relay, bool on)
    {
        Q_UNUSED(relay);
        Q_UNUSED(on);
    }
    virtual void Reset() {}
    // Open throws std::runtime_error when the device cannot be reached.
    virtual void Open() {}
    virtual void Close() {}

    // Open for true, Close for false; nothing when it already is so.
    void SetActive(bool active);
    void SetRelay(int relay, bool on) { SetRelayOutput(relay, on); }
};

// How a port drives its DTR and RTS lines.
enum class ComDTR { rdtrDisable, rdtrEnable, rdtrHandshake };
enum class ComRTS { rrtsDisable, rrtsEnable, rrtsHandshake, rrtsToggle };

struct TZuRS232RelayOption {
    QString Port = QStringLiteral("/dev/ttyS0");
    qint32 BaudRate = 19200;
    QSerialPort::DataBits DataBits = QSerialPort::Data8;
    QSerialPort::StopBits StopBits = QSerialPort::OneStop;
    QSerialPort::Parity Parity = QSerialPort::NoParity;
    // The board drives neither CTS nor DSR: waiting for them would hold a
    // write, and with it the screen, for ever. So DTR stays down, RTS says
    // the terminal takes input (it reads everything at once, so that never
    // changes), and the output waits for no line and no XON.
    ComDTR ControlDTR = ComDTR::rdtrDisable;
    ComRTS ControlRTS = ComRTS::rrtsHandshake;
    bool OutCTSFlow = false;
    bool XonXoffIn = false;
    bool XonXoffOut = false;
    // How long a reply is waited for: reading a state (20 x 100 ms), and
    // reading the states before switching a relay (10 x 10 ms).
    int ReadRetries = 20;
    int ReadPauseMs = 100;
    int SwitchRetries = 10;
    int SwitchPauseMs = 10;
};

// The port's flow control for the options: CTS output flow is the
// hardware handshake (the system couples it with RTS), XON/XOFF the
// software one, anything else none.
QSerialPort::FlowControl FlowControlOf(const TZuRS232RelayOption &option);

class TZuRS232Relay : public TZuRelay {
    Q_OBJECT
public:
    explicit TZuRS232Relay(QObject *parent = nullptr);
    ~TZuRS232Relay() override;

    TZuRS232RelayOption &Option() { return m_option; }
    QSerialPort &Port() { return m_port; }

    bool GetActive() const override { return m_port.isOpen(); }
    void Reset() override;
    void Open() override;
    void Close() override;

protected:
    // Writes everything, waits until the device has it, then empties the
    // input buffer.
    void writeAndDrain(const QByteArray &bytes);

private:
    TZuRS232RelayOption m_option;
    QSerialPort m_port;
};

class TZuVessaAP230 : public TZuRS232Relay {
    Q_OBJECT
public:
    static constexpr int kRelayCount = 8;

    using TZuRS232Relay::TZuRS232Relay;

    bool Addressed() const { return m_addressed; }
    void SetAddressed(bool addressed) { m_addressed = addressed; }
    int Address() const { return m_address; }
    void SetAddress(int address) { m_address = address; }
    // The last complete reply (without its CR).
    QByteArray LastReply() const { return m_lastReply; }

    // The relay's state; false without a valid reply, and for relays
    // outside 0..7.
    bool GetRelayState(int relay) override;
    // Reads the states and writes them back with that relay changed; a
    // relay outside 0..7 or a missing reply sends nothing.
    void SetRelayOutput(int relay, bool on) override;
    // The command prefix: ":" or ":<address>".
    QByteArray CommandPrefix() const;

private:
    // Sends the read command; the reply's eight states, or empty.
    QByteArray readStates(int retries, int pauseMs);
    bool waitReply(int retries, int pauseMs);

    bool m_addressed = false;
    int m_address = 0;
    QByteArray m_lastReply;
    QByteArray m_received;
};
