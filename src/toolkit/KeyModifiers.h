// The Shift, Ctrl and Alt keys held with the key message being handled, read in one call: each
// GetKeyState asks the window server on its own, and a hot key reads all three.
#pragma once

#include <windows.h>

struct KeyModifiers {
    bool bShift = false, bCtrl = false, bAlt = false;
};

inline KeyModifiers ReadKeyModifiers() {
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
