// Control wrappers and window helpers of the trade defaults pages.
#include "defaults/DlgControls.h"

#include <stdlib.h>
#include <string.h>

#include "frame/Frame.h"
#include "frame/ViewRegistry.h"
#include "toolkit/ToolkitHost.h"

// Judges one character at a time, never the whole text: digits, backspace and a minus at any
// position pass with false. Every other character, Enter and Ctrl+V's 0x16 included, beeps and
// returns true. Messages other than WM_CHAR are left alone.
bool CIntEditCtrl::PreFilter(MSG* pMsg) {
    if (pMsg->message != WM_CHAR) return false;
    char c = static_cast<char>(pMsg->wParam);
    if ((c >= '0' && c <= '9') || c == '\b' || c == '-') return false;
    MessageBeep(MB_OK);
    return true;
}

// ---- drop-down lists ----

int ComboSetCurSel(HWND hCombo, int nIndex) {
    return static_cast<int>(SendMessageA(hCombo, CB_SETCURSEL, static_cast<WPARAM>(nIndex), 0));
}

void ComboSetItemValue(HWND hCombo, int nIndex, LPARAM lValue) {
    SendMessageA(hCombo, CB_SETITEMDATA, static_cast<WPARAM>(nIndex), lValue);
}

// Returns the index the list reports, which in a sorted list need not be the last, so the value is
// attached to that index. CB_ERR and CB_ERRSPACE both come back as -1.
int ComboAddItem(HWND hCombo, const char* pszText, LPARAM lValue) {
    if (!hCombo) return -1;
    int n = static_cast<int>(SendMessageA(hCombo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(pszText ? pszText : "")));
    if (n < 0) return -1;
    ComboSetItemValue(hCombo, n, lValue);
    return n;
}

// Walks the items in list order, so with duplicate values the first one wins. CB_SETCURSEL sends
// the parent no CBN_SELCHANGE, so a caller that relies on that handler must run it itself.
int ComboSelectValue(HWND hCombo, LPARAM lValue) {
    int nCount = static_cast<int>(SendMessageA(hCombo, CB_GETCOUNT, 0, 0));
    for (int i = 0; i < nCount; ++i) {
        if (SendMessageA(hCombo, CB_GETITEMDATA, static_cast<WPARAM>(i), 0) == lValue) {
            ComboSetCurSel(hCombo, i);
            return i;
        }
    }
    // Index -1 clears the selection, so an unknown value doesn't leave the earlier item showing.
    ComboSetCurSel(hCombo, -1);
    return -1;
}

void ComboReset(HWND hCombo) { SendMessageA(hCombo, CB_RESETCONTENT, 0, 0); }

// Start index -1 searches the list from its top. The whole string must match, but upper and lower
// case count as equal.
int ComboFindExact(HWND hCombo, const char* pszText) {
    if (!hCombo || !pszText) return -1;
    int n = static_cast<int>(SendMessageA(hCombo, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(pszText)));
    return n < 0 ? -1 : n;
}

bool ComboGetItemText(HWND hCombo, int nIndex, char* pszOut, int cchOut) {
    if (!pszOut || cchOut <= 0) return false;
    pszOut[0] = 0;
    if (!hCombo || nIndex < 0) return false;
    int nLength = static_cast<int>(SendMessageA(hCombo, CB_GETLBTEXTLEN, static_cast<WPARAM>(nIndex), 0));
    if (nLength < 0) return false;
    // CB_GETLBTEXT takes no buffer size, so the text goes first into a buffer of its full length
    // plus the terminator. Only the copy to the caller is cut, to cchOut - 1 characters.
    char* p = new char[nLength + 1];
    p[0] = 0;
    SendMessageA(hCombo, CB_GETLBTEXT, static_cast<WPARAM>(nIndex), reinterpret_cast<LPARAM>(p));
    lstrcpynA(pszOut, p, cchOut);
    delete[] p;
    return true;
}

// Both outputs are reset first, so without a selection the caller gets an empty text and the value
// -1. An item may itself carry -1, so test the returned index rather than the value.
int ComboGetSelected(HWND hCombo, char* pszOut, int cchOut, LPARAM* plValue) {
    if (pszOut && cchOut > 0) pszOut[0] = 0;
    if (plValue) *plValue = -1;
    int n = hCombo ? static_cast<int>(SendMessageA(hCombo, CB_GETCURSEL, 0, 0)) : -1;
    if (n < 0) return -1;
    if (pszOut) ComboGetItemText(hCombo, n, pszOut, cchOut);
    if (plValue) *plValue = SendMessageA(hCombo, CB_GETITEMDATA, static_cast<WPARAM>(n), 0);
    return n;
}

// ---- windows ----

HWND WndCreate(CSubclassCtrl* pCtrl, const char* pszClass, HWND hParent, const RECT* prc, const char* pszText,
               DWORD dwStyle, DWORD dwExStyle, int nId, void* pCreateParam, LPARAM lUser) {
    if (!pCtrl) return nullptr;
    return pCtrl->Create(pszClass, hParent, prc, pszText, dwStyle, dwExStyle, nId, pCreateParam, lUser);
}

void WndInvalidate(const CSubclassCtrl* pCtrl, BOOL bErase) {
    if (pCtrl && pCtrl->Window()) InvalidateRect(pCtrl->Window(), nullptr, bErase);
}

// uMask decides which of text, image and value the tab control takes; the fields are filled in
// regardless.
int TabInsertItem(HWND hTab, int nIndex, UINT uMask, const char* pszText, int nImage, LPARAM lValue) {
    if (!hTab) return -1;
    TCITEMA ti;
    memset(&ti, 0, sizeof ti);
    ti.mask = uMask;
    ti.pszText = const_cast<char*>(pszText ? pszText : "");
    ti.iImage = nImage;
    ti.lParam = lValue;
    return static_cast<int>(SendMessageA(hTab, TCM_INSERTITEMA, static_cast<WPARAM>(nIndex), reinterpret_cast<LPARAM>(&ti)));
}

void EnableDlgItem(HWND hDlg, int nId, bool bEnable) {
    if (HWND h = GetDlgItem(hDlg, nId)) EnableWindow(h, bEnable ? TRUE : FALSE);
}

void ShowDlgItem(HWND hDlg, int nId, bool bShow) {
    if (HWND h = GetDlgItem(hDlg, nId)) ShowWindow(h, bShow ? SW_SHOW : SW_HIDE);
}

// The third state of a three-state box, BST_INDETERMINATE, counts as not checked.
bool IsDlgItemChecked(HWND hDlg, int nId) { return IsDlgButtonChecked(hDlg, nId) == BST_CHECKED; }

HWND NextDlgControl(HWND hDlg, HWND hCtl, bool bPrevious) {
    HWND h = GetNextDlgTabItem(hDlg, hCtl, bPrevious ? TRUE : FALSE);
    if (h) SetFocus(h);
    return h;
}

// ---- relayed notifications ----

namespace {
// The child a notification concerns, or none.
HWND ChildOfMessage(HWND hParent, UINT uMsg, WPARAM wParam, LPARAM lParam) {
    switch (uMsg) {
    case WM_COMMAND:
        return lParam ? reinterpret_cast<HWND>(lParam) : nullptr;   // menus and accelerators have none
    case WM_NOTIFY:
        return lParam ? reinterpret_cast<const NMHDR*>(lParam)->hwndFrom : nullptr;
    case WM_PARENTNOTIFY:
        if (LOWORD(wParam) == WM_CREATE || LOWORD(wParam) == WM_DESTROY) return nullptr;
        if (LOWORD(wParam) >= WM_MOUSEFIRST && LOWORD(wParam) <= WM_MOUSELAST) {
            // Client coordinates are signed 16-bit values; without the casts a negative one would
            // turn into a large positive one.
            POINT pt = {static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
            HWND h = ChildWindowFromPoint(hParent, pt);
            // ChildWindowFromPoint gives the parent itself when the point is on no child.
            return h == hParent ? nullptr : h;
        }
        return GetDlgItem(hParent, HIWORD(wParam));
    case WM_DRAWITEM:
        return lParam ? reinterpret_cast<const DRAWITEMSTRUCT*>(lParam)->hwndItem : nullptr;
    case WM_MEASUREITEM:
        // MEASUREITEMSTRUCT holds a control id but no window handle, so the child is looked up by
        // id.
        return lParam ? GetDlgItem(hParent, static_cast<int>(reinterpret_cast<const MEASUREITEMSTRUCT*>(lParam)->CtlID)) : nullptr;
    case WM_DELETEITEM:
        return lParam ? reinterpret_cast<const DELETEITEMSTRUCT*>(lParam)->hwndItem : nullptr;
    case WM_COMPAREITEM:
        return lParam ? reinterpret_cast<const COMPAREITEMSTRUCT*>(lParam)->hwndItem : nullptr;
    // These carry the control's handle in lParam; a scroll message from the window's own scroll
    // bar has 0 there.
    case WM_VKEYTOITEM: case WM_CHARTOITEM: case WM_HSCROLL: case WM_VSCROLL:
    case WM_CTLCOLORMSGBOX: case WM_CTLCOLOREDIT: case WM_CTLCOLORLISTBOX: case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG: case WM_CTLCOLORSCROLLBAR: case WM_CTLCOLORSTATIC:
        return lParam ? reinterpret_cast<HWND>(lParam) : nullptr;
    default:
        return nullptr;
    }
}
} // namespace

// Sends the notification back to the child it came from, its number raised by kReflectBase so that
// the child can tell it from a message of its own. With *pbHandled FALSE nothing was sent and the
// 0 returned means nothing.
LRESULT ReflectChildMessage(HWND hParent, UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL* pbHandled) {
    HWND hChild = ChildOfMessage(hParent, uMsg, wParam, lParam);
    if (!hChild || hChild == hParent || !IsWindow(hChild)) {
        if (pbHandled) *pbHandled = FALSE;
        return 0;
    }
    if (pbHandled) *pbHandled = TRUE;
    return SendMessageA(hChild, uMsg + kReflectBase, wParam, lParam);
}

// ---- cascade placement ----

void CascadeWindowPos(HWND hWnd, HWND hInsertAfter, int x, int y, int nWidth, int nHeight, UINT uFlags, RECT* prcOut) {
    int nCaption = GetSystemMetrics(SM_CYCAPTION);
    // The step is at least 23 pixels: a caption of 18 gives 23, one of 30 gives 34.
    int nStep = nCaption >= 19 ? nCaption + 4 : 23;
    int nLimitX = GetSystemMetrics(SM_CXSCREEN);
    int nLimitY = GetSystemMetrics(SM_CYSCREEN);
    if (!g_Host.bFreeWindows && g_hMDIClient) {
        RECT rc;
        GetClientRect(g_hMDIClient, &rc);
        nLimitX = rc.right - rc.left;
        nLimitY = rc.bottom - rc.top - 80;
    }
    ViewType nKind = GetViewType(hWnd);
    RECT rc = {x, y, x + nWidth, y + nHeight};
    // Each pass tests the spot against the registered windows of the same kind and moves on if it
    // is taken. The pass limit ends the search on a crowded screen, and the last spot reached is
    // then used, taken or not.
    for (int nMoves = 0; nMoves <= 100; ++nMoves) {
        bool bTaken = false;
        int nViews = RegisteredViewCount();
        for (int i = 1; i <= nViews && !bTaken; ++i) {
            const tdViewRegRec* p = RegistryEntry(i);
            if (!p || !p->hWnd || p->hWnd == hWnd || p->nViewType != nKind || !IsWindow(p->hWnd)) continue;
            WINDOWPLACEMENT wp;
            memset(&wp, 0, sizeof wp);
            wp.length = sizeof wp;
            if (!GetWindowPlacement(p->hWnd, &wp)) continue;
            // Taken means closer than the step less 2 pixels both across and down: under 21 for a
            // step of 23, so a window one full step away doesn't block. The normal position is
            // compared, so a minimized window counts where it would be restored.
            if (abs(wp.rcNormalPosition.left - rc.left) < nStep - 2 && abs(wp.rcNormalPosition.top - rc.top) < nStep - 2)
                bTaken = true;
        }
        if (!bTaken) break;
        OffsetRect(&rc, nStep, nStep);
        // Each axis wraps alone and keeps the size: with a limit of 1000 and a step of 23, a
        // window from 610 to 1010 goes to 23 to 423, its top unchanged. A free starting position
        // is never checked against the limits.
        if (rc.right > nLimitX) {
            int w = rc.right - rc.left;
            rc.left = nStep;
            rc.right = nStep + w;
        }
        if (rc.bottom > nLimitY) {
            int h = rc.bottom - rc.top;
            rc.top = nStep;
            rc.bottom = nStep + h;
        }
    }
    if (prcOut) *prcOut = rc;
    SetWindowPos(hWnd, hInsertAfter, rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top, uFlags);
}
