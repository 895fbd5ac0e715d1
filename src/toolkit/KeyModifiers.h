// The Shift, Ctrl and Alt keys held with the key message being handled, read in one call: each
// GetKeyState asks the window server on its own, and a hot key reads all three.
#pragma once

#include <windows.h>

struct KeyModifiers {
    bool bShift = false, bCtrl = false, bAlt = false;
};

// The modifiers a KeyModifiersKnown gave, on its thread (null: none).
struct KnownKeyModifiers {
    const KeyModifiers* p = nullptr;
    DWORD dwThread = 0;
};
inline KnownKeyModifiers& KeyModifiersKnownNow() {
    static KnownKeyModifiers s_known;
    return s_known;
}

inline KeyModifiers ReadKeyModifiers() {
    const KnownKeyModifiers& k = KeyModifiersKnownNow();
    if (k.p && k.dwThread == GetCurrentThreadId()) return *k.p;
    KeyModifiers m;
    BYTE ab[256];
    if (GetKeyboardState(ab)) {
        m.bShift = (ab[VK_SHIFT] & 0x80) != 0;
        m.bCtrl = (ab[VK_CONTROL] & 0x80) != 0;
        m.bAlt = (ab[VK_MENU] & 0x80) != 0;
    } else {
        m.bShift = GetKeyState(VK_SHIFT) < 0;
        m.bCtrl = GetKeyState(VK_CONTROL) < 0;
        m.bAlt = GetKeyState(VK_MENU) < 0;
    }
    return m;
}

// While one lives, ReadKeyModifiers on its thread answers the modifiers it was given: for the
// handlers one key message passes through while nothing is taken from the message queue (the
// keyboard's state cannot change meanwhile).
class KeyModifiersKnown {
public:
    explicit KeyModifiersKnown(const KeyModifiers& m) : m_m(m), m_prev(KeyModifiersKnownNow()) {
        KeyModifiersKnownNow().p = &m_m;
        KeyModifiersKnownNow().dwThread = GetCurrentThreadId();
    }
    ~KeyModifiersKnown() { KeyModifiersKnownNow() = m_prev; }
    KeyModifiersKnown(const KeyModifiersKnown&) = delete;
    KeyModifiersKnown& operator=(const KeyModifiersKnown&) = delete;

private:
    KeyModifiers m_m;
    KnownKeyModifiers m_prev;
};
