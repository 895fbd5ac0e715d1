// The About box: the program's version and build, the login's server version, domain and
// account, the option library's version, and the connection diagnostics run with its window.
#include "frame/AboutBox.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <initializer_list>

#include "frame/DevTools.h"
#include "frame/Frame.h"
#include "frame/ServerDiag.h"
#include "links/ConnDiag.h"
#include "links/LinkNeighbours.h"
#include "toolkit/EventLog.h"
#include "toolkit/GwUtil.h"
#include "toolkit/MsgBox.h"
#include "toolkit/ViewSupport.h"
#include "viewkit.h"
#include "../../resources/resource_ids.h"
#include "../../resources/about_ids.h"

long g_nServerVersion = 0;
bool g_bExtendedOptionLogging = false;
bool g_bAccountLibraryFlag = false;

namespace {

// The About box's diagnostics: its window (one at a time) and its run's state.
enum { DIAG_IDLE = 0, DIAG_RUNNING = 1 };
const int kDiagLevel = 1;
CServerDiagWnd* s_pDiag = nullptr;
int s_nDiagState = DIAG_IDLE;
HICON s_hAboutIcon = nullptr;
const char kPrevProp[] = "KdAboutButtonProc";

// The OK and Diagnostics buttons hand their key releases to the About box.
LRESULT CALLBACK AboutButtonProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
    WNDPROC pfnPrev = reinterpret_cast<WNDPROC>(GetPropA(hWnd, kPrevProp));
    if (uMsg == WM_KEYUP) SendMessageA(GetParent(hWnd), WM_KEYUP, wParam, lParam);
    return pfnPrev ? CallWindowProcA(pfnPrev, hWnd, uMsg, wParam, lParam) : DefWindowProcA(hWnd, uMsg, wParam, lParam);
}

void HookButton(HWND hButton) {
    if (!hButton || GetPropA(hButton, kPrevProp)) return;
    LONG_PTR pPrev = SetWindowLongPtrA(hButton, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(AboutButtonProc));
    SetPropA(hButton, kPrevProp, reinterpret_cast<HANDLE>(pPrev));
}

void UnhookButton(HWND hButton) {
    if (!hButton) return;
    if (HANDLE hPrev = RemovePropA(hButton, kPrevProp)) SetWindowLongPtrA(hButton, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(hPrev));
}

// "<label>: <value>", the label being the control's own text.
void ShowLabelValue(HWND hDlg, int nId, const char* pszValue) {
    char szLabel[64] = "", sz[160];
    GetDlgItemTextA(hDlg, nId, szLabel, sizeof szLabel);
    snprintf(sz, sizeof sz, "%s: %s", szLabel, pszValue);
    SetDlgItemTextA(hDlg, nId, sz);
}

void SetDiagButton(HWND hAbout, const char* pszText) {
    if (hAbout && IsWindow(hAbout)) SetDlgItemTextA(hAbout, IDC_ABOUT_DIAGNOSTICS, pszText);
}

void OnAboutInit(HWND hDlg) {
    char sz[160];
    snprintf(sz, sizeof sz, g_Settings.nInstallType == 1 ? "Velmarine [%s-%s]" : "Version 7.0 [%s-%s]",
             ProgramBuildDate(), ProgramBuildTime());
    SetDlgItemTextA(hDlg, IDC_ABOUT_VERSION, sz);
    lstrcpynA(sz, g_Settings.szTitleBase, sizeof sz);
    if (char* p = strstr(sz, " [")) *p = 0;
    else if (char* q = strchr(sz, '[')) *q = 0;
    SetDlgItemTextA(hDlg, IDC_ABOUT_TITLE, sz);
    s_hAboutIcon = static_cast<HICON>(LoadImageA(nullptr, "kd32.ico", IMAGE_ICON, 64, 64, LR_LOADFROMFILE));
    if (s_hAboutIcon) SendDlgItemMessageA(hDlg, IDC_ABOUT_ICON, STM_SETICON, reinterpret_cast<WPARAM>(s_hAboutIcon), 0);
    if (g_bLoggedIn) {
        char szLabel[64] = "";
        GetDlgItemTextA(hDlg, IDC_ABOUT_SERVER_VERSION, szLabel, sizeof szLabel);
        snprintf(sz, sizeof sz, "%s: %ld", szLabel, g_nServerVersion);
        SetDlgItemTextA(hDlg, IDC_ABOUT_SERVER_VERSION, sz);
        ShowLabelValue(hDlg, IDC_ABOUT_DOMAIN, GetLoginDomain());
        ShowLabelValue(hDlg, IDC_ABOUT_ACCOUNT, GetLoginAccount());
    } else {
        for (int nId : {IDC_ABOUT_SERVER_VERSION, IDC_ABOUT_DOMAIN, IDC_ABOUT_ACCOUNT})
            ShowLabelValue(hDlg, nId, "N/A--Login required");
    }
    HookButton(GetDlgItem(hDlg, IDOK));
    HookButton(GetDlgItem(hDlg, IDC_ABOUT_DIAGNOSTICS));
    ShowWindow(GetDlgItem(hDlg, IDC_ABOUT_RELEASE_NOTES), IsExistingFile("release_notes.txt") ? SW_SHOW : SW_HIDE);
    bool bLibrary = g_Settings.bOptionLibrary && g_bAccountLibraryFlag;
    ShowWindow(GetDlgItem(hDlg, IDC_ABOUT_GDA_LABEL), bLibrary ? SW_SHOW : SW_HIDE);
    ShowWindow(GetDlgItem(hDlg, IDC_ABOUT_GDA_VALUE), bLibrary ? SW_SHOW : SW_HIDE);
    SetDlgItemTextA(hDlg, IDC_ABOUT_GDA_VALUE, g_Settings.szOptionVersion[0] ? g_Settings.szOptionVersion : "N/A");
}

void OnAboutKeyUp(HWND hDlg, WPARAM wKey) {
    bool bCtrl = GetKeyState(VK_CONTROL) < 0;
    if (bCtrl && wKey == 'L') {
        char sz[64];
        snprintf(sz, sizeof sz, "%sable Extended Option Logging?", g_bExtendedOptionLogging ? "Dis" : "En");
        if (ShowMessageBox(hDlg, sz, "Extended Option Logging", MB_YESNO | MB_TOPMOST | MB_TASKMODAL) == IDYES)
            g_bExtendedOptionLogging = !g_bExtendedOptionLogging;
    } else if (bCtrl && wKey == 'D') {
        AboutDeveloperKey();
    } else if (!bCtrl && wKey == 'S') {
        AboutSupportKey();
    }
}

void OnDiagnostics(HWND hDlg) {
    if (s_pDiag && s_pDiag->Notify() != hDlg && s_pDiag->Window())
        SendMessageA(s_pDiag->Window(), UM_DIAGOWNER, reinterpret_cast<WPARAM>(hDlg), 0);
    switch (s_nDiagState) {
    case DIAG_IDLE:
        if (!s_pDiag) s_pDiag = new CServerDiagWnd(hDlg);
        s_pDiag->ShowBeside(hDlg, SW_SHOWNOACTIVATE);
        if (RunConnDiagnostics(kDiagLevel, nullptr, hDlg, nullptr, 4, 5000, 30, 5000)) {
            s_nDiagState = DIAG_RUNNING;
            SetDiagButton(hDlg, "Stop");
        } else {
            s_pDiag->AddDiagText("Connection Diagnostics temporarily disabled.\nPlease try again later.");
        }
        break;
    case DIAG_RUNNING:
        StopConnDiagnostics(kDiagLevel);
        s_nDiagState = DIAG_IDLE;
        SetDiagButton(hDlg, "Diagnostics");
        break;
    default:
        if (s_pDiag) s_pDiag->AddDiagText("Connection Diagnostics is temporarily disabled.\nPlease try again later.");
        break;
    }
}

LRESULT CALLBACK AboutProc(HWND hDlg, UINT uMsg, WPARAM wParam, LPARAM lParam) {
    switch (uMsg) {
    case WM_INITDIALOG: OnAboutInit(hDlg); break;
    case WM_KEYUP: OnAboutKeyUp(hDlg, wParam); return 0;
    case WM_COMMAND:
        switch (LOWORD(wParam)) {
        case IDOK: CloseDiagnosticsWindow(hDlg, false, false); break;
        case IDC_ABOUT_DIAGNOSTICS: OnDiagnostics(hDlg); return 0;
        case IDC_ABOUT_RELEASE_NOTES: OpenFileWithShell(hDlg, "release_notes.txt", false, false); return 0;
        }
        break;
    case UM_DIAGTEXT:
        if (s_pDiag && lParam) s_pDiag->AddDiagText(reinterpret_cast<const char*>(lParam));
        return 0;
    case UM_DIAGDONE: CloseDiagnosticsWindow(hDlg, wParam == 1, false); return 0;
    case WM_DESTROY:
        if (s_hAboutIcon) DestroyIcon(s_hAboutIcon);
        s_hAboutIcon = nullptr;
        UnhookButton(GetDlgItem(hDlg, IDOK));
        UnhookButton(GetDlgItem(hDlg, IDC_ABOUT_DIAGNOSTICS));
        break;
    }
    return DefViewProc(hDlg, uMsg, wParam, lParam);
}

} // namespace

const char* ProgramBuildDate() { return __DATE__; }
const char* ProgramBuildTime() { return __TIME__; }

long BuildNumberOfDate(const char* pszDate) {
    static const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                          "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    if (!pszDate || strlen(pszDate) < 11) return 0;
    for (int i = 0; i < 12; ++i) {
        if (strncmp(pszDate, kMonths[i], 3) == 0)
            return (atol(pszDate + 7) % 100) * 10000 + (i + 1) * 100 + atol(pszDate + 4);
    }
    return 0;
}

int ShowAboutBox(HWND hParent) {
    KdView hView = OpenModalView(g_hInst, IDD_ABOUT, hParent, AboutProc, nullptr);
    int nCode = hView ? RunViewModal(hView, 1) : (IsModalWindowUp() ? 0 : -1);
    if (nCode == -1) {
        ShowMessageBox(nullptr, "Unable to display view", "System Error", MB_SYSTEMMODAL | MB_ICONERROR);
        return 0;
    }
    return nCode;
}

void CloseDiagnosticsWindow(HWND hAbout, bool bDiscard, bool bClose) {
    if (s_nDiagState == DIAG_RUNNING) {
        StopConnDiagnostics(kDiagLevel);
        s_nDiagState = DIAG_IDLE;
        SetDiagButton(hAbout, "Diagnostics");
    }
    if (!bDiscard || !s_pDiag) return;
    if (bClose && s_pDiag->Window()) {
        SendMessageA(s_pDiag->Window(), WM_CLOSE, 0, 0); // its close lets it go through here
        if (!s_pDiag) return;
    }
    CServerDiagWnd* p = s_pDiag;
    s_pDiag = nullptr;
    delete p;
}

CServerDiagWnd* AboutDiagnosticsWindow() { return s_pDiag; }
bool AboutDiagnosticsRunning() { return s_nDiagState == DIAG_RUNNING; }
