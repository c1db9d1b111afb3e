#pragma once
// kronivo::ScreenSaverInhibitor: keeps the desktop's screen saver (and the
// blanking that comes with it) away while the terminal runs, through the
// desktop's standard interface org.freedesktop.ScreenSaver on the session
// bus. A reader's touches never reach the desktop as input, so without this
// the screen may go dark while people punch.
//
// Every call is asynchronous: a slow or hung service never holds up the
// screen. Without a session bus, or without the service on it, nothing
// happens and the terminal runs on as before.

#include <QtCore/QObject>
#include <QtDBus/QDBusConnection>

#include <optional>

namespace kronivo {

class ScreenSaverInhibitor : public QObject {
    Q_OBJECT
public:
    static constexpr const char *kService = "org.freedesktop.ScreenSaver";
    static constexpr const char *kPath = "/org/freedesktop/ScreenSaver";
    static constexpr const char *kInterface = "org.freedesktop.ScreenSaver";

    explicit ScreenSaverInhibitor(const QDBusConnection &bus, QObject *parent = nullptr);
    // Gives the inhibition back.
    ~ScreenSaverInhibitor() override;

    // On: ask the desktop to hold the screen saver off; off: let it go.
    void SetActive(bool active);
    bool Active() const { return m_active; }
    // Whether the desktop granted the inhibition (its cookie came back).
    bool Inhibited() const { return m_cookie.has_value(); }

signals:
    void InhibitedChanged(bool inhibited);

private:
    void inhibit();
    void release(bool notify);

    QDBusConnection m_bus;
    bool m_active = false;
    bool m_asking = false; // an Inhibit call is under way
    std::optional<uint> m_cookie;
};

} // namespace kronivo
