#pragma once
// The USB relay modules' library (for J-Works JSB210 modules and
// compatible ones): an optional shared object, "librelaydll.so", looked up
// in the data folder first and then on the system's library path, loaded
// once per process when the first USB relay peer is made. Without it the
// USB relay peer exists but never switches anything.
//
// Its two exports take the module's serial (null: the first module) and
// the relay number (1 to 16):
//   int ModuleRelayOn(const char *moduleSerial, int relay);
//   int ModuleRelayOff(const char *moduleSerial, int relay);

#include <QtCore/QString>

namespace kronivo {

class RelayLibrary {
public:
    static constexpr const char *kFileName = "librelaydll.so";

    static RelayLibrary &Instance();

    // The first call looks for the library; later calls do nothing.
    void EnsureLoaded();
    // Loads that file instead (tests); false when it does not load.
    bool LoadFrom(const QString &path);
    bool Loaded() const { return m_on && m_off; }

    void RelayOn(int relay);
    void RelayOff(int relay);

private:
    RelayLibrary() = default;
    bool load(const QString &path);

    using Switch = int (*)(const char *, int);
    void *m_handle = nullptr;
    Switch m_on = nullptr;
    Switch m_off = nullptr;
    bool m_tried = false;
};

} // namespace kronivo
