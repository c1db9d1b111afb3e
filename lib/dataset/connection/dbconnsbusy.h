#pragma once
// The wait cursor shown while database commands run. A burst of commands
// shows one uninterrupted wait cursor; the normal cursor returns a moment
// after the last command completes, so quick successions do not flicker.
// The screen cursor itself is behind an interface: this layer has no
// widgets, and the user-interface layer plugs in the real one.

#include <QtCore/QObject>
#include <QtCore/QTimer>

namespace kronivo {

// How long after the last completed command the normal cursor returns.
inline constexpr int kBusyCursorRestoreDelayMs = 100;

enum class BusyCursorShape { Default, Wait };

class IBusyCursor {
public:
    virtual ~IBusyCursor() = default;
    virtual void setCursorShape(BusyCursorShape shape) = 0;
};

class BusyCursor : public QObject {
    Q_OBJECT
public:
    // The cursor is not owned; null shows nothing (programs without a screen).
    explicit BusyCursor(IBusyCursor *cursor = nullptr, QObject *parent = nullptr);

    void setCursor(IBusyCursor *cursor) { m_cursor = cursor; }

    // Around every command: BeginBusy before, EndBusy after.
    void BeginBusy(BusyCursorShape shape = BusyCursorShape::Wait);
    void EndBusy();
    bool IsBusy() const { return m_busyCount > 0; }

private:
    void restore();

    IBusyCursor *m_cursor;
    QTimer m_timer;
    int m_busyCount = 0;
    BusyCursorShape m_restoreShape = BusyCursorShape::Default;
};

// BeginBusy for the lifetime of a scope, EndBusy on leaving it.
class BusyScope {
public:
    explicit BusyScope(BusyCursor *busy)
        : m_busy(busy)
    {
        if (m_busy)
            m_busy->BeginBusy();
    }
    ~BusyScope()
    {
        if (m_busy)
            m_busy->EndBusy();
    }
    BusyScope(const BusyScope &) = delete;
    BusyScope &operator=(const BusyScope &) = delete;

private:
    BusyCursor *m_busy;
};

} // namespace kronivo
