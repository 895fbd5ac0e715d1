#include "toolkit/MsgBox.h"

#include <stdio.h>
#include <string.h>

#include "toolkit/EventLog.h"
#include "toolkit/GdiCache.h"
#include "toolkit/ToolkitHost.h"
#include "toolkit/ViewSupport.h"
#include "viewkit.h"

bool g_bModalBoxUp = false;
bool g_bStressMode = false;
char g_szSysMsgLine1[128];
char g_szSysMsgLine2[128];

namespace {

int g_nBoxNesting = 0;                   // ShowMessageBox calls inside the system box right now
HWND g_ahHiddenOwners[kHiddenOwnerSlots]; // live hidden owners; empty slots are null

// The dialog being shown by ShowSystemMessage / ShowShortSaleConfirm.
int g_nSysMsgKind = 0;
int g_nShortSaleMode = 0;
HWND g_hShortSaleRef = nullptr;   // the window the question speaks for
HBRUSH g_hRedBrush = nullptr;

void ReportCannotDisplay() {
    ShowMessageBox(nullptr, "Unable to display view", "System Error",
                   MB_SYSTEMMODAL | MB_ICONSTOP);
}

void MakeTopmostInFreeMode(HWND hWnd) {
    if (g_Host.bFreeWindows) {
        SetWindowPos(hWnd, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    }
}

LRESULT CALLBACK SystemMessageProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
    HVIEW hView = vwGetView(hWnd);
    switch (uMsg) {
    case WM_INITDIALOG: {
        if (g_nSysMsgKind == 1) {
            HWND hOk = GetDlgItem(hWnd, IDOK), hCancel = GetDlgItem(hWnd, IDCANCEL);
            ShowWindow(hCancel, SW_SHOW);
            SetWindowPos(hOk, nullptr, 100, 68, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
            SetWindowPos(hCancel, nullptr, 200, 68, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
            if (IsFirmInstallType(g_Host.nInstallType)) {
                SetWindowTextA(hOk, "Yes");
                SetWindowTextA(hCancel, "No");
            }
        }
        if (!g_hRedBrush) g_hRedBrush = GetCachedSolidBrush(RGB(255, 0, 0));
        SetWindowTextA(hWnd, g_nSysMsgKind == 2 ? "System Message" : "Warning");
        vwSetViewBackBrush(hView, g_hRedBrush);
        SetDlgItemTextA(hWnd, IDC_SYSMSG_LINE1, g_szSysMsgLine1);
        SetDlgItemTextA(hWnd, IDC_SYSMSG_LINE2, g_szSysMsgLine2);
        MakeTopmostInFreeMode(hWnd);
        break;
    }
    case WM_PAINT:
        vwSetViewBackBrush(hView, g_hRedBrush);
        break;
    case WM_CTLCOLORSTATIC:
        SetTextColor(reinterpret_cast<HDC>(wParam), RGB(255, 255, 255));
        SetBkMode(reinterpret_cast<HDC>(wParam), TRANSPARENT);
        return reinterpret_cast<LRESULT>(g_hRedBrush);
    case WM_DESTROY:
        if (g_hRedBrush) {
            ReleaseGdiObject(g_hRedBrush);
            g_hRedBrush = nullptr;
        }
        break;
    }
    return DefViewProc(hWnd, uMsg, wParam, lParam);
}

LRESULT CALLBACK ShortSaleProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
    if (uMsg == WM_INITDIALOG) {
        if (g_szSysMsgLine1[0]) {
            SetDlgItemTextA(hWnd, IDC_SHORT_LINE1, g_szSysMsgLine1);
            // A question of its own carries the name of the window it speaks for (the first
            // captioned window up from the reference one), else the program's name: a box
            // without a caption does not say whose order it asks about.
            char szName[128] = "";
            for (HWND h = g_hShortSaleRef; h && !szName[0]; h = GetParent(h))
                if ((GetWindowLongA(h, GWL_STYLE) & WS_CAPTION) == WS_CAPTION)
                    GetWindowTextA(h, szName, sizeof szName);
            SetWindowTextA(hWnd, szName[0] ? szName : "Kalderon");
        }
        if (g_szSysMsgLine2[0]) SetDlgItemTextA(hWnd, IDC_SHORT_LINE2, g_szSysMsgLine2);
        if (g_nShortSaleMode == 1) {
            SetDlgItemTextA(hWnd, IDOK, "Agree");
            SetDlgItemTextA(hWnd, IDCANCEL, "Cancel");
        } else if (g_nShortSaleMode == 2) {
            SetWindowTextA(hWnd, "Confirmation");
        }
        MakeTopmostInFreeMode(hWnd);
    }
    return DefViewProc(hWnd, uMsg, wParam, lParam);
}

RECT ClientRectIn(HWND hDlg, int nId) {
    RECT rc = {0, 0, 0, 0};
    HWND h = GetDlgItem(hDlg, nId);
    if (h) {
        GetWindowRect(h, &rc);
        MapWindowPoints(nullptr, hDlg, reinterpret_cast<POINT*>(&rc), 2);
    }
    return rc;
}

// Lays the short-sale dialog out around its two lines (the template is only a default size).
void FitShortSaleDialog(HWND hDlg) {
    RECT rcWnd;
    GetWindowRect(hDlg, &rcWnd);
    RECT rcB1 = ClientRectIn(hDlg, IDOK), rcB2 = ClientRectIn(hDlg, IDCANCEL);
    RECT rcT1 = ClientRectIn(hDlg, IDC_SHORT_LINE1), rcT2 = ClientRectIn(hDlg, IDC_SHORT_LINE2);
    int cxB1 = rcB1.right - rcB1.left, cxB2 = rcB2.right - rcB2.left;
    HDC hdc = GetDC(hDlg);
    HGDIOBJ hOld = SelectObject(hdc, reinterpret_cast<HGDIOBJ>(SendMessageA(hDlg, WM_GETFONT, 0, 0)));
    SIZE s1 = {0, 0}, s2 = {0, 0};
    GetTextExtentPoint32A(hdc, g_szSysMsgLine1, static_cast<int>(strlen(g_szSysMsgLine1)), &s1);
    GetTextExtentPoint32A(hdc, g_szSysMsgLine2, static_cast<int>(strlen(g_szSysMsgLine2)), &s2);
    SelectObject(hdc, hOld);
    ReleaseDC(hDlg, hdc);
    int w = s1.cx > s2.cx ? s1.cx : s2.cx;
    if (w < cxB1 + cxB2 + 30) w = cxB1 + cxB2 + 30;
    SetWindowPos(hDlg, nullptr, 0, 0, w + 10, rcWnd.bottom - rcWnd.top, SWP_NOMOVE | SWP_NOZORDER);
    SetWindowPos(GetDlgItem(hDlg, IDOK), nullptr, w / 2 - cxB1 - 13, rcB1.top, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER);
    SetWindowPos(GetDlgItem(hDlg, IDCANCEL), nullptr, w / 2 + 7, rcB2.top, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER);
    SetWindowPos(GetDlgItem(hDlg, IDC_SHORT_LINE1), nullptr, rcT1.left, rcT1.top, w,
                 rcT1.bottom - rcT1.top, SWP_NOZORDER);
    SetWindowPos(GetDlgItem(hDlg, IDC_SHORT_LINE2), nullptr, rcT2.left, rcT2.top, w,
                 rcT2.bottom - rcT2.top, SWP_NOZORDER);
}

void CenterOver(HWND hWnd, HWND hRef) {
    if (!hRef) return;
    RECT rr, rw;
    GetWindowRect(hRef, &rr);
    GetWindowRect(hWnd, &rw);
    int cx = rw.right - rw.left, cy = rw.bottom - rw.top;
    SetWindowPos(hWnd, nullptr, (rr.left + rr.right - cx) / 2, (rr.top + rr.bottom - cy) / 2, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOREDRAW);
}

void PlaceOnTopWindowMonitor(HWND hWnd) {
    HWND hTop = g_Host.pfnTopWindow ? g_Host.pfnTopWindow() : nullptr;
    if (!hTop) return;
    HMONITOR hMon = MonitorFromWindow(hTop, MONITOR_DEFAULTTONEAREST);
    MONITORINFO mi;
    mi.cbSize = sizeof mi;
    if (!GetMonitorInfoA(hMon, &mi)) return;
    RECT rw;
    GetWindowRect(hWnd, &rw);
    int x = rw.left, y = rw.top, cx = rw.right - rw.left, cy = rw.bottom - rw.top;
    if (x + cx > mi.rcWork.right) x = mi.rcWork.right - cx;
    if (y + cy > mi.rcWork.bottom) y = mi.rcWork.bottom - cy;
    if (x < mi.rcWork.left) x = mi.rcWork.left;
    if (y < mi.rcWork.top) y = mi.rcWork.top;
    SetWindowPos(hWnd, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
}

} // namespace

int MessageBoxNesting() { return g_nBoxNesting; }

int ShowMessageBox(HWND hOwner, const char* pszText, const char* pszCaption, UINT uStyle) {
    LogEvent("Message Box(%s):%s", pszCaption ? pszCaption : "", pszText ? pszText : "");
    if (g_bStressMode) return 0;
    ++g_nBoxNesting;
    g_bModalBoxUp = true;
    int nResult;
    if (g_Host.bFreeWindows) {
        HWND hRef = hOwner ? hOwner : g_Host.hFrame;
        HWND hHidden = CreateHiddenOwner(hRef, "MsgBoxParent");
        nResult = MessageBoxA(hHidden, pszText, pszCaption, uStyle | MB_TOPMOST);
        DestroyHiddenOwner(hHidden);
    } else {
        nResult = MessageBoxA(hOwner, pszText, pszCaption, uStyle);
    }
    if (--g_nBoxNesting <= 0) {
        g_nBoxNesting = 0;
        g_bModalBoxUp = false;
    }
    return nResult;
}

HWND CreateHiddenOwner(HWND hRef, const char* pszName) {
    RECT rc = {0, 0, 0, 0};
    if (hRef) GetWindowRect(hRef, &rc);
    for (int i = 0; i < kHiddenOwnerSlots; ++i) {
        if (g_ahHiddenOwners[i]) continue;
        HWND h = CreateWindowExA(0, "#32770", pszName, WS_POPUP, (rc.left + rc.right) / 2,
                                 (rc.top + rc.bottom) / 2, 1, 1, hRef, nullptr,
                                 GetModuleHandleA(nullptr), nullptr);
        if (!h) return hRef;
        g_ahHiddenOwners[i] = h;
        return h;
    }
    return hRef;
}

void DestroyHiddenOwner(HWND hWnd) {
    if (!hWnd) return;
    for (int i = 0; i < kHiddenOwnerSlots; ++i) {
        if (g_ahHiddenOwners[i] == hWnd) {
            g_ahHiddenOwners[i] = nullptr;
            DestroyWindow(hWnd);
            return;
        }
    }
}

HWND FirstHiddenOwnerPopup() {
    for (int i = 0; i < kHiddenOwnerSlots; ++i) {
        if (!g_ahHiddenOwners[i]) continue;
        HWND hPopup = GetWindow(g_ahHiddenOwners[i], GW_ENABLEDPOPUP);
        if (hPopup && hPopup != g_ahHiddenOwners[i]) return hPopup;
    }
    return nullptr;
}

BOOL ShowPrintDlg(PRINTDLGA* pRec) {
    if (!g_Host.bFreeWindows) return PrintDlgA(pRec);
    if (IsModalWindowUp()) return FALSE;
    HWND hOwner = pRec->hwndOwner;
    pRec->hwndOwner = CreateHiddenOwner(hOwner, "PrintDlgParent");
    BOOL b = PrintDlgA(pRec);
    DestroyHiddenOwner(pRec->hwndOwner);
    pRec->hwndOwner = hOwner;
    return b;
}

BOOL ShowSaveFileDlg(OPENFILENAMEA* pRec) {
    if (!g_Host.bFreeWindows) return GetSaveFileNameA(pRec);
    if (IsModalWindowUp()) return FALSE;
    HWND hOwner = pRec->hwndOwner;
    pRec->hwndOwner = CreateHiddenOwner(hOwner, "SaveDlgParent");
    BOOL b = GetSaveFileNameA(pRec);
    DestroyHiddenOwner(pRec->hwndOwner);
    pRec->hwndOwner = hOwner;
    return b;
}

void SetSystemMessageLine(char* pszLine, const char* pszText) {
    lstrcpynA(pszLine, pszText ? pszText : "", 128);
}

int ShowSystemMessage(HWND hOwner, int nKind, HWND hRef) {
    HVIEW hView = static_cast<HVIEW>(
        OpenModalView(g_Host.hInstance, IDD_SYSTEM_MESSAGE, hOwner, SystemMessageProc, nullptr));
    if (!hView) return 0;
    g_nSysMsgKind = nKind >= 0 && nKind <= 2 ? nKind : 0;
    HWND hWnd = vwGetViewWindow(hView);
    PlaceOnTopWindowMonitor(hWnd);
    if (hRef) {
        RECT rr;
        GetWindowRect(hRef, &rr);
        SetWindowPos(hWnd, nullptr, rr.left + 16, rr.top + 16, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    }
    int nCode = RunViewModal(hView, 0);
    if (nCode == -1) {
        ReportCannotDisplay();
        return 0;
    }
    return nCode;
}

int ShowWarningMessage(HWND hOwner, const char* pszLine1, const char* pszLine2) {
    SetSystemMessageLine(g_szSysMsgLine1, pszLine1);
    SetSystemMessageLine(g_szSysMsgLine2, pszLine2);
    LogEvent("%s", g_szSysMsgLine1);
    LogEvent("%s", g_szSysMsgLine2);
    return ShowSystemMessage(hOwner, 0, hOwner);
}

int AskSystemQuestion(HWND hOwner, const char* pszLine1, const char* pszLine2) {
    SetSystemMessageLine(g_szSysMsgLine1, pszLine1);
    SetSystemMessageLine(g_szSysMsgLine2, pszLine2);
    LogEvent("%s", g_szSysMsgLine1);
    LogEvent("%s", g_szSysMsgLine2);
    return ShowSystemMessage(hOwner, 1, hOwner);
}

void ShowPairsSpawnError(HWND hOwner) {
    ShowWarningMessage(hOwner, "Spawn Order not Supported for Pairs", "");
}

void ShowResourceWarning() {
    ShowMessageBox(nullptr,
                   " Insufficient Window Resources to process request!\n\n"
                   "Please close one or more windows before continuing.\n",
                   " RESOURCE WARNING", MB_TASKMODAL | MB_ICONEXCLAMATION);
}

int ShowShortSaleConfirm(HWND hOwner, int nMode, HWND hRef) {
    g_nShortSaleMode = nMode;
    g_hShortSaleRef = hRef ? hRef : hOwner;
    HVIEW hView = static_cast<HVIEW>(
        OpenModalView(g_Host.hInstance, IDD_SHORT_SALE, hOwner, ShortSaleProc, nullptr));
    if (!hView) return 0;
    HWND hWnd = vwGetViewWindow(hView);
    FitShortSaleDialog(hWnd);
    CenterOver(hWnd, hRef ? hRef : hOwner);
    int nCode = RunViewModal(hView, 0);
    if (nCode == -1) {
        ReportCannotDisplay();
        return 0;
    }
    return nCode;
}
