// Hot key texts: the kinds of hot key with their prefixes, the names of the keys a key press
// gives, and the one rule that joins prefix, key name and application. The key press code of
// the frame and the hot key editors both build their texts here, so a definition saved in an
// editor is found again by the key press that means it.
// Dependency rule: <windows.h> and the C runtime only.
#ifndef KD_DEFAULTS_HOTKEYTEXT_H
#define KD_DEFAULTS_HOTKEYTEXT_H

#include <windows.h>

// The kinds in the order the editors list them.
enum HotKeyKind {
    HK_CTRL = 0,        // "Ctrl": Ctrl with the key
    HK_CTRL_ALT = 1,    // "Ctrl + Alt"
    HK_CTRL_SHIFT = 2,  // "Ctrl + Shft"
    HK_KEYS = 3,        // "Keys": the key alone
    HK_SHIFT = 4,       // "Shft"
    HK_BUTTONS = 5,     // "Buttons": the Level II window's hot buttons 1 to 16
    kHotKeyKinds = 6,
};

// "CTL-", "+ALT", "+SFT", "+000", "SFT+", "BUT+"; "" for a number outside.
const char* HotKeyKindPrefix(int nKind);
// "ctrl.tab" ... "shift.tab"; null for buttons (their names are "1" to "16") and outside.
const char* HotKeyKindTable(int nKind);
// "Ctrl", "Ctrl + Alt", "Ctrl + Shft", "Keys", "Shft", "Buttons".
const char* HotKeyKindEditorText(int nKind);
// The prefix a key press gives with Alt alone (no editor kind has it).
extern const char kAltKeyPrefix[];

// The name of a virtual key: "ESC", "LARROW", "UARROW", "RARROW", "DARROW", "F1" to "F12", or
// the key code as one character.
void HotKeyVirtualKeyName(UINT uVk, char* pszOut, int cchOut);

// prefix + key name (at most 31 characters) + the application, which "Global" and "Local"
// leave out; false (and an empty text) without a key name. The texts the key press gives are
// the ones of "Global".
bool ComposeHotKeyText(const char* pszPrefix, const char* pszName, const char* pszApp, char* pszOut, int cchOut);

#endif
