#pragma once
// Keyboard shortcuts as the settings store them: a Windows virtual-key code
// in the low byte plus 0x2000 for Shift, 0x4000 for Ctrl and 0x8000 for Alt
// (Alt+Enter is 32781, Ctrl+Alt+R 49234). One table names every key and
// ties it to Qt's key; the screens, the settings dialogs and the tools all
// convert through it, so a stored hot key means the same key everywhere.

#include <QtCore/QString>
#include <QtCore/QtGlobal>

#include <vector>

class QKeyEvent;
class QKeySequence;

namespace kronivo {

using ShortCut = quint16;
inline constexpr ShortCut kShortCutShift = 0x2000;
inline constexpr ShortCut kShortCutCtrl = 0x4000;
inline constexpr ShortCut kShortCutAlt = 0x8000;
inline constexpr ShortCut kShortCutKeyMask = 0x00FF;

struct VirtualKey {
    int code;    // the Windows virtual-key code
    int qtKey;   // Qt::Key
    bool keypad; // the key of the numeric keypad
    const char *name;
};

// Every key the suite can store, in code order.
const std::vector<VirtualKey> &VirtualKeyTable();
const VirtualKey *FindVirtualKey(int code);
// The key's name ("F10", "Enter", "A"); empty for codes the table lacks.
QString VirtualKeyName(int code);
// The code of a name, without regard to case; 0 for an unknown name.
int VirtualKeyFromName(const QString &name);
// The code of a Qt key (on the keypad or not); 0 for keys the table lacks.
int VirtualKeyOfQtKey(int qtKey, bool keypad);

// A pressed key with its Shift, Ctrl and Alt state; 0 for keys the table
// lacks and for a modifier key pressed alone.
ShortCut ShortCutOfKeyEvent(const QKeyEvent &event);
// "Ctrl+Alt+R", "Alt+Enter"; empty for 0 or an unknown key.
QString ShortCutToText(ShortCut shortCut);
// The reverse, without regard to case; 0 when the text names no key.
ShortCut TextToShortCut(const QString &text);
// Qt's form of the shortcut, for actions and key-sequence editors.
QKeySequence ShortCutToKeySequence(ShortCut shortCut);
// The first key of the sequence; 0 when the table lacks it.
ShortCut KeySequenceToShortCut(const QKeySequence &sequence);

} // namespace kronivo
