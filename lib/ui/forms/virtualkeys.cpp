/*
 * Converts between stored shortcut numbers, their text, Qt key events and QKeySequence through one
 * static table of keys, each with a code, a Qt key, a keypad flag and a name. Lookups scan the
 * table in order and take the first match; codes are looked up one way and Qt keys the other, with
 * the keypad flag telling apart keys that share a Qt key, such as the digits. Modifiers travel as
 * the Shift, Ctrl and Alt bits, and a key the table lacks yields 0 or an empty result.
 */
#include "ui/forms/virtualkeys.h"

#include <QtGui/QKeyEvent>
#include <QtGui/QKeySequence>

namespace kronivo {

const std::vector<VirtualKey> &VirtualKeyTable()
{
    // Built once on the first call and kept for the program's life, so the pointers FindVirtualKey
    // returns stay valid. Every code in it is nonzero, which lets 0 mean no key throughout.
    static const std::vector<VirtualKey> table = {
        {0x08, Qt::Key_Backspace, false, "BkSp"},
        {0x09, Qt::Key_Tab, false, "Tab"},
        {0x0C, Qt::Key_Clear, false, "Clear"},
        {0x0D, Qt::Key_Return, false, "Enter"},
        {0x13, Qt::Key_Pause, false, "Pause"},
        {0x14, Qt::Key_CapsLock, false, "CapsLock"},
        {0x1B, Qt::Key_Escape, false, "Esc"},
        {0x20, Qt::Key_Space, false, "Space"},
        {0x21, Qt::Key_PageUp, false, "PgUp"},
        {0x22, Qt::Key_PageDown, false, "PgDn"},
        {0x23, Qt::Key_End, false, "End"},
        {0x24, Qt::Key_Home, false, "Home"},
        {0x25, Qt::Key_Left, false, "Left"},
        {0x26, Qt::Key_Up, false, "Up"},
        {0x27, Qt::Key_Right, false, "Right"},
        {0x28, Qt::Key_Down, false, "Down"},
        {0x29, Qt::Key_Select, false, "Select"},
        {0x2A, Qt::Key_Print, false, "Print"},
        {0x2B, Qt::Key_Execute, false, "Execute"},
        {0x2C, Qt::Key_SysReq, false, "PrintScreen"},
        {0x2D, Qt::Key_Insert, false, "Ins"},
        {0x2E, Qt::Key_Delete, false, "Del"},
        {0x2F, Qt::Key_Help, false, "Help"},
        {0x30, Qt::Key_0, false, "0"},
        {0x31, Qt::Key_1, false, "1"},
        {0x32, Qt::Key_2, false, "2"},
        {0x33, Qt::Key_3, false, "3"},
        {0x34, Qt::Key_4, false, "4"},
        {0x35, Qt::Key_5, false, "5"},
        {0x36, Qt::Key_6, false, "6"},
        {0x37, Qt::Key_7, false, "7"},
        {0x38, Qt::Key_8, false, "8"},
        {0x39, Qt::Key_9, false, "9"},
        {0x41, Qt::Key_A, false, "A"},
        {0x42, Qt::Key_B, false, "B"},
        {0x43, Qt::Key_C, false, "C"},
        {0x44, Qt::Key_D, false, "D"},
        {0x45, Qt::Key_E, false, "E"},
        {0x46, Qt::Key_F, false, "F"},
        {0x47, Qt::Key_G, false, "G"},
        {0x48, Qt::Key_H, false, "H"},
        {0x49, Qt::Key_I, false, "I"},
        {0x4A, Qt::Key_J, false, "J"},
        {0x4B, Qt::Key_K, false, "K"},
        {0x4C, Qt::Key_L, false, "L"},
        {0x4D, Qt::Key_M, false, "M"},
        {0x4E, Qt::Key_N, false, "N"},
        {0x4F, Qt::Key_O, false, "O"},
        {0x50, Qt::Key_P, false, "P"},
        {0x51, Qt::Key_Q, false, "Q"},
        {0x52, Qt::Key_R, false, "R"},
        {0x53, Qt::Key_S, false, "S"},
        {0x54, Qt::Key_T, false, "T"},
        {0x55, Qt::Key_U, false, "U"},
        {0x56, Qt::Key_V, false, "V"},
        {0x57, Qt::Key_W, false, "W"},
        {0x58, Qt::Key_X, false, "X"},
        {0x59, Qt::Key_Y, false, "Y"},
        {0x5A, Qt::Key_Z, false, "Z"},
        {0x5D, Qt::Key_Menu, false, "Apps"},
        {0x5F, Qt::Key_Sleep, false, "Sleep"},
        {0x60, Qt::Key_0, true, "Num 0"},
        {0x61, Qt::Key_1, true, "Num 1"},
        {0x62, Qt::Key_2, true, "Num 2"},
        {0x63, Qt::Key_3, true, "Num 3"},
        {0x64, Qt::Key_4, true, "Num 4"},
        {0x65, Qt::Key_5, true, "Num 5"},
        {0x66, Qt::Key_6, true, "Num 6"},
        {0x67, Qt::Key_7, true, "Num 7"},
        {0x68, Qt::Key_8, true, "Num 8"},
        {0x69, Qt::Key_9, true, "Num 9"},
        {0x6A, Qt::Key_Asterisk, true, "Num *"},
        {0x6B, Qt::Key_Plus, true, "Num +"},
        {0x6D, Qt::Key_Minus, true, "Num -"},
        {0x6E, Qt::Key_Period, true, "Num ."},
        {0x6F, Qt::Key_Slash, true, "Num /"},
        {0x70, Qt::Key_F1, false, "F1"},
        {0x71, Qt::Key_F2, false, "F2"},
        {0x72, Qt::Key_F3, false, "F3"},
        {0x73, Qt::Key_F4, false, "F4"},
        {0x74, Qt::Key_F5, false, "F5"},
        {0x75, Qt::Key_F6, false, "F6"},
        {0x76, Qt::Key_F7, false, "F7"},
        {0x77, Qt::Key_F8, false, "F8"},
        {0x78, Qt::Key_F9, false, "F9"},
        {0x79, Qt::Key_F10, false, "F10"},
        {0x7A, Qt::Key_F11, false, "F11"},
        {0x7B, Qt::Key_F12, false, "F12"},
        {0x7C, Qt::Key_F13, false, "F13"},
        {0x7D, Qt::Key_F14, false, "F14"},
        {0x7E, Qt::Key_F15, false, "F15"},
        {0x7F, Qt::Key_F16, false, "F16"},
        {0x80, Qt::Key_F17, false, "F17"},
        {0x81, Qt::Key_F18, false, "F18"},
        {0x82, Qt::Key_F19, false, "F19"},
        {0x83, Qt::Key_F20, false, "F20"},
        {0x84, Qt::Key_F21, false, "F21"},
        {0x85, Qt::Key_F22, false, "F22"},
        {0x86, Qt::Key_F23, false, "F23"},
        {0x87, Qt::Key_F24, false, "F24"},
        {0x90, Qt::Key_NumLock, false, "NumLock"},
        {0x91, Qt::Key_ScrollLock, false, "ScrollLock"},
        {0xBA, Qt::Key_Semicolon, false, ";"},
        {0xBB, Qt::Key_Equal, false, "="},
        {0xBC, Qt::Key_Comma, false, ","},
        {0xBD, Qt::Key_Minus, false, "-"},
        {0xBE, Qt::Key_Period, false, "."},
        {0xBF, Qt::Key_Slash, false, "/"},
        {0xC0, Qt::Key_QuoteLeft, false, "`"},
        {0xDB, Qt::Key_BracketLeft, false, "["},
        {0xDC, Qt::Key_Backslash, false, "\\"},
        {0xDD, Qt::Key_BracketRight, false, "]"},
        {0xDE, Qt::Key_Apostrophe, false, "'"},
    };
    return table;
}

const VirtualKey *FindVirtualKey(int code)
{
    for (const VirtualKey &key : VirtualKeyTable()) {
        if (key.code == code)
            return &key;
    }
    return nullptr;
}

QString VirtualKeyName(int code)
{
    const VirtualKey *key = FindVirtualKey(code);
    return key ? QString::fromLatin1(key->name) : QString();
}

int VirtualKeyFromName(const QString &name)
{
    // Outer spaces are trimmed and case is ignored, so " num 5 " finds the entry named "Num 5".
    const QString wanted = name.trimmed();
    for (const VirtualKey &key : VirtualKeyTable()) {
        if (wanted.compare(QLatin1String(key.name), Qt::CaseInsensitive) == 0)
            return key.code;
    }
    return 0;
}

int VirtualKeyOfQtKey(int qtKey, bool keypad)
{
    // Keys Qt tells apart where the virtual keys do not.
    if (qtKey == Qt::Key_Enter)
        qtKey = Qt::Key_Return;
    else if (qtKey == Qt::Key_Backtab)
        qtKey = Qt::Key_Tab;
    // A keypad key without a keypad entry (arrows with NumLock off) is the
    // ordinary key.
    for (bool pass : {keypad, false}) {
        // With keypad true the first pass looks only at keypad entries and the second at ordinary
        // ones: Key_5 finds "Num 5", Key_Left finds "Left". With keypad false the first pass is
        // already the ordinary one and the loop stops after it, so Key_Plus then finds nothing,
        // its only entry being "Num +".
        for (const VirtualKey &key : VirtualKeyTable()) {
            if (key.qtKey == qtKey && key.keypad == pass)
                return key.code;
        }
        if (!pass)
            break;
    }
    return 0;
}

namespace {

// Only Shift, Ctrl and Alt are kept; Meta and the keypad flag add no bit.
ShortCut modifierBits(Qt::KeyboardModifiers modifiers)
{
    ShortCut bits = 0;
    if (modifiers & Qt::ShiftModifier)
        bits |= kShortCutShift;
    if (modifiers & Qt::ControlModifier)
        bits |= kShortCutCtrl;
    if (modifiers & Qt::AltModifier)
        bits |= kShortCutAlt;
    return bits;
}

ShortCut combine(int code, Qt::KeyboardModifiers modifiers)
{
    // A key the table lacks gives 0 whatever the modifiers, so Ctrl held alone, whose Qt key has
    // no entry, stores nothing.
    return code == 0 ? 0 : ShortCut(code | modifierBits(modifiers));
}

// Listed in the order ShortCutToText writes the prefixes.
const struct {
    ShortCut bit;
    const char *prefix;
} kModifierNames[] = {{kShortCutShift, "Shift+"}, {kShortCutCtrl, "Ctrl+"}, {kShortCutAlt, "Alt+"}};

} // namespace

ShortCut ShortCutOfKeyEvent(const QKeyEvent &event)
{
    const Qt::KeyboardModifiers modifiers = event.modifiers();
    // The keypad modifier picks the keypad entry, as for a Num key.
    return combine(VirtualKeyOfQtKey(event.key(), modifiers & Qt::KeypadModifier), modifiers);
}

QString ShortCutToText(ShortCut shortCut)
{
    // Only the low byte names the key; bits between it and the Shift bit are ignored.
    const QString name = VirtualKeyName(shortCut & kShortCutKeyMask);
    // Modifier bits without a known key give no text either.
    if (name.isEmpty())
        return {};
    QString text;
    for (const auto &modifier : kModifierNames) {
        if (shortCut & modifier.bit)
            text += QLatin1String(modifier.prefix);
    }
    // Shift comes before Ctrl and Alt whatever order the bits came in: 0x6041, that is 0x41 for A
    // plus Shift and Ctrl, reads "Shift+Ctrl+A".
    return text + name;
}

ShortCut TextToShortCut(const QString &text)
{
    QString rest = text.trimmed();
    ShortCut bits = 0;
    // The prefixes are scanned again after any is stripped, so their order in the text does not
    // matter: "ctrl+SHIFT+a" gives Ctrl and Shift, then "a" finds the code of A, 0x6041 in all.
    for (bool found = true; found;) {
        found = false;
        for (const auto &modifier : kModifierNames) {
            const QLatin1String prefix(modifier.prefix);
            // "Ctrl++" style names are not used; a lone "+" is no key either.
            if (rest.size() > prefix.size() && rest.startsWith(prefix, Qt::CaseInsensitive)) {
                bits |= modifier.bit;
                rest = rest.mid(prefix.size());
                found = true;
            }
        }
    }
    // What is left must be a whole key name; a bare "Shift+", never stripped since nothing would
    // follow it, names no key and yields 0.
    const int code = VirtualKeyFromName(rest);
    return code == 0 ? 0 : ShortCut(code | bits);
}

QKeySequence ShortCutToKeySequence(ShortCut shortCut)
{
    const VirtualKey *key = FindVirtualKey(shortCut & kShortCutKeyMask);
    if (!key)
        return {};
    // Builds Qt modifiers from the stored bits, the reverse of modifierBits.
    Qt::KeyboardModifiers modifiers;
    if (shortCut & kShortCutShift)
        modifiers |= Qt::ShiftModifier;
    if (shortCut & kShortCutCtrl)
        modifiers |= Qt::ControlModifier;
    if (shortCut & kShortCutAlt)
        modifiers |= Qt::AltModifier;
    // Keypad entries carry KeypadModifier so "Num 5" and "5" give different sequences;
    // KeySequenceToShortCut reads the flag back.
    if (key->keypad)
        modifiers |= Qt::KeypadModifier;
    return QKeySequence(QKeyCombination(modifiers, Qt::Key(key->qtKey)));
}

ShortCut KeySequenceToShortCut(const QKeySequence &sequence)
{
    if (sequence.isEmpty())
        return 0;
    // Only the first key of a multi-key sequence counts; the rest are dropped.
    const QKeyCombination first = sequence[0];
    return combine(VirtualKeyOfQtKey(first.key(), first.keyboardModifiers() & Qt::KeypadModifier), first.keyboardModifiers());
}

} // namespace kronivo
