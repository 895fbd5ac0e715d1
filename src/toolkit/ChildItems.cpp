// A window's controls by their ids, remembered (see ChildItems.h).
#include "toolkit/ChildItems.h"

#include <stdint.h>

namespace {

struct Slot {
    HWND hParent;
    int nId;
    HWND hItem;
};
const int kSlots = 512;
Slot s_aSlots[kSlots];

Slot& SlotOf(HWND hWnd, int nId) {
    uintptr_t u = reinterpret_cast<uintptr_t>(hWnd) * 31u + static_cast<unsigned>(nId);
    u ^= u >> 9;
    return s_aSlots[u % kSlots];
}

} // namespace

HWND FindChildItem(HWND hWnd, int nId) {
    if (!hWnd) return nullptr;
    Slot& s = SlotOf(hWnd, nId);
    if (s.hParent == hWnd && s.nId == nId && s.hItem && IsWindow(s.hItem) && GetParent(s.hItem) == hWnd &&
        GetDlgCtrlID(s.hItem) == nId)
        return s.hItem;
    HWND h = GetDlgItem(hWnd, nId);
    if (h) s = Slot{hWnd, nId, h};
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
