// A window's controls by their ids, remembered (see ChildItems.h).
#include "toolkit/ChildItems.h"

#include <stdint.h>

namespace {

struct Slot {
    HWND hParent;
    int nId;
    HWND hItem;           // null: none, in generation uNone
    unsigned uNone;
};
const int kSlots = 512;
Slot s_aSlots[kSlots];

// A window that has no control of an id is remembered so until a window is made on this thread
// (the one way a control comes to a window here): each one made starts a new generation.
unsigned s_uGeneration = 1;
HHOOK s_hHook;
DWORD s_dwHookThread;
LRESULT CALLBACK CountCreations(int nCode, WPARAM wParam, LPARAM lParam) {
    if (nCode == HCBT_CREATEWND) ++s_uGeneration;
    return CallNextHookEx(s_hHook, nCode, wParam, lParam);
}
bool WatchingCreations() {
    if (s_hHook) return s_dwHookThread == GetCurrentThreadId();
    s_dwHookThread = GetCurrentThreadId();
    s_hHook = SetWindowsHookExA(WH_CBT, CountCreations, nullptr, s_dwHookThread);
    return s_hHook != nullptr;
}

Slot& SlotOf(HWND hWnd, int nId) {
    uintptr_t u = reinterpret_cast<uintptr_t>(hWnd) * 31u + static_cast<unsigned>(nId);
    u ^= u >> 9;
    return s_aSlots[u % kSlots];
}

} // namespace

HWND FindChildItem(HWND hWnd, int nId) {
    if (!hWnd) return nullptr;
    Slot& s = SlotOf(hWnd, nId);
    if (s.hParent == hWnd && s.nId == nId) {
        if (s.hItem && IsWindow(s.hItem) && GetParent(s.hItem) == hWnd && GetDlgCtrlID(s.hItem) == nId)
            return s.hItem;
        if (!s.hItem && s.uNone == s_uGeneration && IsWindow(hWnd)) return nullptr;
    }
    HWND h = GetDlgItem(hWnd, nId);
    if (h) s = Slot{hWnd, nId, h, 0};
    else if (WatchingCreations()) s = Slot{hWnd, nId, nullptr, s_uGeneration};
    return h;
}

LRESULT SendChildItemMessage(HWND hWnd, int nId, UINT uMsg, WPARAM wParam, LPARAM lParam) {
    HWND h = FindChildItem(hWnd, nId);
    return h ? SendMessageA(h, uMsg, wParam, lParam) : 0;
}

UINT GetChildItemText(HWND hWnd, int nId, LPSTR pszText, int cchMax) {
    HWND h = FindChildItem(hWnd, nId);
    if (h) return static_cast<UINT>(SendMessageA(h, WM_GETTEXT, static_cast<WPARAM>(cchMax), reinterpret_cast<LPARAM>(pszText)));
    if (pszText && cchMax > 0) pszText[0] = 0;
    return 0;
}

BOOL SetChildItemText(HWND hWnd, int nId, LPCSTR pszText) {
    HWND h = FindChildItem(hWnd, nId);
    return h ? static_cast<BOOL>(SendMessageA(h, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(pszText))) : FALSE;
}

UINT IsChildItemChecked(HWND hWnd, int nId) {
    return static_cast<UINT>(SendChildItemMessage(hWnd, nId, BM_GETCHECK, 0, 0));
}

BOOL CheckChildItem(HWND hWnd, int nId, UINT uCheck) {
    HWND h = FindChildItem(hWnd, nId);
    if (!h) return FALSE;
    SendMessageA(h, BM_SETCHECK, uCheck, 0);
    return TRUE;
}
