// The alert state and its announcement: the notice is the links' "KdAlertNotice" window, which
// paints the alert text and clears the state when it is closed.
#include "monitor/AlertState.h"

#include <mmsystem.h>
#include <string.h>

#include <string>

#include "links/LinkTools.h"

AlertFlags g_AlertFlags;

namespace {
HWND s_hAlerting = nullptr;
std::string s_strAlertText;
std::string s_strSoundFile;
int s_nSounds = 0;

// The notice window of the links' class, when it is still open.
HWND Notice()
{
    HWND h = FindWindowA("KdAlertNotice", nullptr);
    return h && GetWindowThreadProcessId(h, nullptr) == GetCurrentThreadId() ? h : nullptr;
}

void ShowNotice(HWND hFrame)
{
    if (Notice()) return;
    HINSTANCE hInst = GetModuleHandleA(nullptr);
    const char* pszClass = RegisterAlertNoticeClass(hInst);
    char szCaption[256] = "";
    if (hFrame) GetWindowTextA(hFrame, szCaption, sizeof szCaption);
    // 150 by 40 dialog units of the system font.
    LONG nBase = GetDialogBaseUnits();
    int cx = 150 * LOWORD(nBase) / 4, cy = 40 * HIWORD(nBase) / 8;
    bool bRemembered = g_rcAlertNotice.right > g_rcAlertNotice.left;
    HWND hOwner = g_AlertFlags.bOnTop ? (hFrame ? GetParent(hFrame) : nullptr) : hFrame;
    int x = CW_USEDEFAULT, y = CW_USEDEFAULT;
    if (g_AlertFlags.bOnTop || bRemembered) {
        x = g_rcAlertNotice.left;
        y = g_rcAlertNotice.top;
    }
    if (x == CW_USEDEFAULT) x = y = 100;
    HWND h = CreateWindowExA(g_AlertFlags.bOnTop ? WS_EX_TOPMOST : 0, pszClass, szCaption,
                             WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE, x, y, cx, cy, hOwner, nullptr, hInst, nullptr);
    if (!h) return;
    if (HICON hIcon = LoadIconA(hInst, "IDI_ALERTSS")) SendMessageA(h, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(hIcon));
    // Fully onto its monitor.
    RECT rc;
    GetWindowRect(h, &rc);
    MONITORINFO mi = {sizeof mi};
    if (GetMonitorInfoA(MonitorFromRect(&rc, MONITOR_DEFAULTTONEAREST), &mi)) {
        RECT w = mi.rcWork;
        int nx = rc.left, ny = rc.top;
        if (rc.right > w.right) nx = w.right - (rc.right - rc.left);
        if (rc.bottom > w.bottom) ny = w.bottom - (rc.bottom - rc.top);
        if (nx < w.left) nx = w.left;
        if (ny < w.top) ny = w.top;
        if (nx != rc.left || ny != rc.top) SetWindowPos(h, nullptr, nx, ny, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
}
} // namespace

HWND AlertingWindow() { return s_hAlerting; }
void SetAlertingWindow(HWND hWnd) { s_hAlerting = hWnd; }
void SetAlertText(const char* pszText) { s_strAlertText = pszText ? pszText : ""; }
const char* TriggeredAlertNames() { return s_strAlertText.c_str(); }

void ClearTriggeredAlerts()
{
    s_hAlerting = nullptr;
    s_strAlertText.clear();
}

void SetAlertSoundFile(const char* pszFile) { s_strSoundFile = pszFile ? pszFile : ""; }
int AlertSoundsPlayed() { return s_nSounds; }

void PlayAlertSound(const char* pszCustomFile)
{
    ++s_nSounds;
    if (pszCustomFile && *pszCustomFile &&
        PlaySoundA(pszCustomFile, nullptr, SND_ASYNC | SND_FILENAME | SND_NODEFAULT | SND_NOSTOP))
        return;
    MessageBeep(MB_ICONINFORMATION);
}

HWND AlertNoticeWindow() { return Notice(); }

void AlertAnnouncement(HWND hFrame)
{
    if (s_hAlerting && !IsWindow(s_hAlerting)) ClearTriggeredAlerts();
    if (!s_hAlerting) {
        if (HWND h = Notice()) {
            GetWindowRect(h, &g_rcAlertNotice);
            DestroyWindow(h);
        }
        return;
    }
    FLASHWINFO fw = {sizeof fw, s_hAlerting, FLASHW_CAPTION, 1, 0};
    FlashWindowEx(&fw);
    if (!g_AlertFlags.bPopUp) return;
    ShowNotice(hFrame);
    PlayAlertSound(s_strSoundFile.c_str());
}
