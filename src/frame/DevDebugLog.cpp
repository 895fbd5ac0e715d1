// The Debug Log window (dialog 101) and its debug-code filter.
#include "frame/DevTools.h"

#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <set>

#include "frame/Frame.h"
#include "../../resources/devtools_ids.h"

namespace {

HWND s_hDebugLog;
bool s_bCreatingLog;
int s_nWidestLine;
HFONT s_hLogFont;
HWND s_hLogMenuDlg;
std::set<int> s_DebugCodes;

void LayOutDebugLog(HWND hDlg, int w, int h) {
    MoveWindow(GetDlgItem(hDlg, IDC_DEBUG_LOG_LIST), 11, 11, w - 21, h - 52, TRUE);
    SetWindowPos(GetDlgItem(hDlg, 1), nullptr, w / 2 + 7, h - 35, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    SetWindowPos(GetDlgItem(hDlg, 2), nullptr, w / 2 - 102, h - 35, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
}

INT_PTR CALLBACK DebugLogProc(HWND hDlg, UINT uMsg, WPARAM wParam, LPARAM lParam) {
    switch (uMsg) {
    case WM_INITDIALOG: {
        if (!s_hLogFont) {
            HDC hdc = GetDC(hDlg);
            int nHeight = -MulDiv(8, GetDeviceCaps(hdc, LOGPIXELSY), 72);
            ReleaseDC(hDlg, hdc);
            s_hLogFont = CreateFontA(nHeight, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0,
                                     FIXED_PITCH, "Courier New");
        }
        SendDlgItemMessageA(hDlg, IDC_DEBUG_LOG_LIST, WM_SETFONT, reinterpret_cast<WPARAM>(s_hLogFont), FALSE);
        RECT rc;
        GetClientRect(hDlg, &rc);
        LayOutDebugLog(hDlg, rc.right, rc.bottom);
        return TRUE;
    }
    case WM_SIZE: LayOutDebugLog(hDlg, LOWORD(lParam), HIWORD(lParam)); return TRUE;
    case WM_COMMAND:
        if (LOWORD(wParam) == 2) {
            SendDlgItemMessageA(hDlg, IDC_DEBUG_LOG_LIST, LB_RESETCONTENT, 0, 0);
            return TRUE;
        }
        if (LOWORD(wParam) == 1 || LOWORD(wParam) == IDCANCEL) {
            ShowDebugLog(false, s_hLogMenuDlg);
            return TRUE;
        }
        break;
    case WM_CLOSE: ShowDebugLog(false, s_hLogMenuDlg); return TRUE;
    case WM_DESTROY:
        if (s_hDebugLog == hDlg) s_hDebugLog = nullptr;
        s_nWidestLine = 0;
        break;
    }
    return FALSE;
}

} // namespace

HWND DebugLogWindow() { return s_hDebugLog && IsWindow(s_hDebugLog) ? s_hDebugLog : nullptr; }

void SetDebugCodes(const char* pszCodes) {
    if (pszCodes != g_DevSettings.szDebugCodes) {
        strncpy(g_DevSettings.szDebugCodes, pszCodes ? pszCodes : "", sizeof g_DevSettings.szDebugCodes - 1);
        g_DevSettings.szDebugCodes[sizeof g_DevSettings.szDebugCodes - 1] = 0;
    }
    s_DebugCodes.clear();
    const char* p = g_DevSettings.szDebugCodes;
    while (*p) {
        int n = atoi(p);
        if (n) s_DebugCodes.insert(n);
        const char* pComma = strchr(p, ',');
        if (!pComma) break;
        p = pComma + 1;
    }
}

bool DebugCodePasses(int nCode) { return s_DebugCodes.empty() || nCode == -1 || s_DebugCodes.count(nCode) != 0; }

void ShowDebugLog(bool bOn, HWND hMenuDlg) {
    if (bOn) g_DevSettings.bFlagsC |= DEVC_DEBUG_LOGGING;
    else g_DevSettings.bFlagsC &= static_cast<uint8_t>(~DEVC_DEBUG_LOGGING);
    s_hLogMenuDlg = hMenuDlg;
    if (hMenuDlg && IsWindow(hMenuDlg)) CheckDlgButton(hMenuDlg, 1024, bOn ? BST_CHECKED : BST_UNCHECKED);
    if (bOn) {
        if (!DebugLogWindow() && !s_bCreatingLog) {
            s_bCreatingLog = true;
            s_hDebugLog = CreateDialogParamA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDD_DEBUG_LOG), g_hFrameWnd,
                                             DebugLogProc, 0);
            s_bCreatingLog = false;
            if (s_hDebugLog) ShowWindow(s_hDebugLog, SW_SHOWNOACTIVATE);
        }
    } else if (HWND h = DebugLogWindow()) {
        s_hDebugLog = nullptr;
        DestroyWindow(h);
        s_nWidestLine = 0;
    }
}

void DebugLogLine(int nCode, const char* pszFormat, ...) {
    if (!(g_DevSettings.bFlagsC & DEVC_DEBUG_LOGGING) || g_DevSettings.nMaxDebugLines == 0) return;
    if (!DebugCodePasses(nCode)) return;
    if (!DebugLogWindow()) ShowDebugLog(true, s_hLogMenuDlg);
    HWND hLog = DebugLogWindow();
    if (!hLog) return;
    char szText[2048];
    if (nCode == -1) {
        memset(szText, '-', 120);
        szText[120] = 0;
    } else {
        va_list va;
        va_start(va, pszFormat);
        vsnprintf(szText, sizeof szText, pszFormat ? pszFormat : "", va);
        va_end(va);
    }
    SYSTEMTIME stLocal, stUtc;
    GetLocalTime(&stLocal);
    GetSystemTime(&stUtc);
    char szLine[2200];
    if (nCode == -1)
        snprintf(szLine, sizeof szLine, "%s", szText);
    else
        snprintf(szLine, sizeof szLine, "%02d@%02d:%02d:%02d:%03d | %s (%d)", stLocal.wDay, stUtc.wHour, stUtc.wMinute,
                 stUtc.wSecond, stUtc.wMilliseconds, szText, nCode);
    HWND hList = GetDlgItem(hLog, IDC_DEBUG_LOG_LIST);
    int nMax = g_DevSettings.nMaxDebugLines > 0 ? g_DevSettings.nMaxDebugLines : 100;
    for (int n = static_cast<int>(SendMessageA(hList, LB_GETCOUNT, 0, 0)); n >= nMax && n > 0; --n)
        SendMessageA(hList, LB_DELETESTRING, static_cast<WPARAM>(n - 1), 0);
    SendMessageA(hList, LB_INSERTSTRING, 0, reinterpret_cast<LPARAM>(szLine));
    HDC hdc = GetDC(hList);
    HGDIOBJ hOld = SelectObject(hdc, s_hLogFont ? s_hLogFont : GetStockObject(ANSI_FIXED_FONT));
    SIZE sz = {};
    GetTextExtentPoint32A(hdc, szLine, static_cast<int>(strlen(szLine)), &sz);
    SelectObject(hdc, hOld);
    ReleaseDC(hList, hdc);
    if (sz.cx > s_nWidestLine) {
        s_nWidestLine = sz.cx * 5 / 4;
        SendMessageA(hList, LB_SETHORIZONTALEXTENT, static_cast<WPARAM>(s_nWidestLine), 0);
    }
}
