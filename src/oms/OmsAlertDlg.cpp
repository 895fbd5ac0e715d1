// The OMS Staging alert window and its configuration dialog (view 9525).
#include "oms/OmsAlertDlg.h"

#include <mmsystem.h>
#include <string.h>

#include "toolkit/MsgBox.h"
#include "toolkit/ToolkitHost.h"
#include "toolkit/ViewSupport.h"
#include "viewkit.h"
#include "../../resources/oms_ids.h"

namespace {

// When set, Sound calls this hook in place of any real playback.
OmsAlertSoundFn s_pfnSound = nullptr;

// A null file stands for the plain beep. The hook is tried first and gets the same argument, null
// included, so it sees which of the two sounds was chosen.
void Sound(const char* pszFile) {
    if (s_pfnSound) {
        s_pfnSound(pszFile);
        return;
    }
    // SND_ASYNC returns at once, so an alert does not hold up its caller while the sound plays.
    // SND_NODEFAULT keeps a missing file silent where Windows would otherwise play its default
    // sound.
    if (pszFile) PlaySoundA(pszFile, nullptr, SND_FILENAME | SND_ASYNC | SND_NODEFAULT);
    else MessageBeep(MB_ICONEXCLAMATION);
}

enum { IDC_AC_DISPLAY = 101, IDC_AC_SOUND = 102, IDC_AC_CUSTOM = 103, IDC_AC_PATH = 104, IDC_AC_BROWSE = 105 };

// The dialog edits this copy, which RunConfiguration keeps on its stack for the length of the
// modal run; the alert window's own settings stay untouched until that run returns 1.
struct AlertConfig {
    int32_t bDisplay, bSound, bCustomSound;
    char szPath[261];
};

// The custom box needs the sound box checked, and the path and browse button need both. With sound
// off and custom still checked, all three are disabled, but the custom check itself is kept for
// when sound comes back.
void EnableDependents(HWND hDlg) {
    const bool bSound = IsDlgButtonChecked(hDlg, IDC_AC_SOUND) == BST_CHECKED;
    const bool bCustom = bSound && IsDlgButtonChecked(hDlg, IDC_AC_CUSTOM) == BST_CHECKED;
    EnableWindow(GetDlgItem(hDlg, IDC_AC_CUSTOM), bSound);
    EnableWindow(GetDlgItem(hDlg, IDC_AC_PATH), bCustom);
    EnableWindow(GetDlgItem(hDlg, IDC_AC_BROWSE), bCustom);
}

// The path box's text seeds the file dialog, so it opens on the current choice. A cancelled dialog
// leaves both the copy and the box as they were.
void Browse(HWND hDlg, AlertConfig* c) {
    char szFile[MAX_PATH];
    GetDlgItemTextA(hDlg, IDC_AC_PATH, szFile, sizeof szFile);
    char szDir[MAX_PATH];
    GetCurrentDirectoryA(sizeof szDir, szDir);
    OPENFILENAMEA ofn = {};
    ofn.lStructSize = sizeof ofn;
    ofn.hwndOwner = hDlg;
    ofn.lpstrFilter = "Sound Files (*.wav;*.mp3)\0*.wav;*.mp3\0All Files (*.*)\0*.*\0";
    ofn.lpstrFile = szFile;
    ofn.nMaxFile = sizeof szFile;
    ofn.lpstrInitialDir = szDir;
    ofn.lpstrTitle = "Select Sound File";
    ofn.Flags = OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST | OFN_NOCHANGEDIR;
    if (GetOpenFileNameA(&ofn)) {
        lstrcpynA(c->szPath, szFile, sizeof c->szPath);
        SetDlgItemTextA(hDlg, IDC_AC_PATH, c->szPath);
    }
}

LRESULT CALLBACK ConfigProc(HWND hDlg, UINT uMsg, WPARAM wParam, LPARAM lParam) {
    // The property is missing until WM_INITDIALOG sets it, so c is null for earlier messages; that
    // is why WM_COMMAND tests it.
    AlertConfig* c = reinterpret_cast<AlertConfig*>(GetPropA(hDlg, "OmsAlertCfg"));
    switch (uMsg) {
    case WM_INITDIALOG:
        c = reinterpret_cast<AlertConfig*>(lParam);
        SetPropA(hDlg, "OmsAlertCfg", reinterpret_cast<HANDLE>(c));
        if (c) {
            CheckDlgButton(hDlg, IDC_AC_DISPLAY, c->bDisplay ? BST_CHECKED : BST_UNCHECKED);
            CheckDlgButton(hDlg, IDC_AC_SOUND, c->bSound ? BST_CHECKED : BST_UNCHECKED);
            CheckDlgButton(hDlg, IDC_AC_CUSTOM, c->bCustomSound ? BST_CHECKED : BST_UNCHECKED);
            SetDlgItemTextA(hDlg, IDC_AC_PATH, c->szPath);
        }
        EnableDependents(hDlg);
        if (g_Host.bFreeWindows) SetWindowPos(hDlg, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
        break;
    case WM_ACTIVATE:
        // With free windows the dialog is raised to topmost at its start and gives that up once it
        // loses activation. SWP_NOACTIVATE keeps the change from pulling the activation back.
        if (LOWORD(wParam) == WA_INACTIVE && g_Host.bFreeWindows)
            SetWindowPos(hDlg, HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        break;
    case WM_COMMAND:
        if (!c || HIWORD(wParam) != BN_CLICKED) break;
        switch (LOWORD(wParam)) {
        case IDC_AC_SOUND:
            c->bSound = IsDlgButtonChecked(hDlg, IDC_AC_SOUND) == BST_CHECKED;
            EnableDependents(hDlg);
            break;
        case IDC_AC_CUSTOM:
            c->bCustomSound = IsDlgButtonChecked(hDlg, IDC_AC_CUSTOM) == BST_CHECKED;
            EnableDependents(hDlg);
            break;
        case IDC_AC_BROWSE: Browse(hDlg, c); break;
        case IDOK:
            // The display box and the path are read only here. The custom flag needs no reading,
            // as its own click has already stored it.
            c->bDisplay = IsDlgButtonChecked(hDlg, IDC_AC_DISPLAY) == BST_CHECKED;
            c->bSound = IsDlgButtonChecked(hDlg, IDC_AC_SOUND) == BST_CHECKED;
            GetDlgItemTextA(hDlg, IDC_AC_PATH, c->szPath, sizeof c->szPath);
            break;
        default: break;
        }
        break;
    case WM_DESTROY: RemovePropA(hDlg, "OmsAlertCfg"); break;
    default: break;
    }
    return DefViewProc(hDlg, uMsg, wParam, lParam);
}

} // namespace

void SetOmsAlertSoundHook(OmsAlertSoundFn pfn) { s_pfnSound = pfn; }

COMSAlertDlg::COMSAlertDlg(HWND hOwner, const char* pszTitle)
    : CAlertWnd(hOwner, pszTitle, 1, 0, "OMSAlertDlg", 0, 1, 1, nullptr), m_hAlertOwner(hOwner) {
    SetPopUp();
}

COMSAlertDlg::~COMSAlertDlg() = default;

// The sound comes before the display test, so with display off an alert is still heard; it returns
// 1 without adding a message. A custom sound with an empty path falls back to the beep.
int COMSAlertDlg::AddMessage(const char* pszText, void* pReserved, int nColorKind) {
    if (m_bSound) Sound(m_bCustomSound && !m_strSoundFile.empty() ? m_strSoundFile.c_str() : nullptr);
    if (!m_bDisplay) return 1;
    return CAlertWnd::AddMessage(pszText, pReserved, nColorKind);
}

// The check marks show the state at the time the menu is built. Once SetMenu has attached the bar,
// it is destroyed together with the window.
int COMSAlertDlg::CreateMenuBar() {
    HWND hWnd = GetWindow();
    if (!hWnd) return 0;
    HMENU hBar = CreateMenu(), hSetup = CreatePopupMenu(), hManage = CreatePopupMenu();
    AppendMenuA(hSetup, MF_STRING, IDM_ALW_COLORS, "&Colors");
    AppendMenuA(hSetup, MF_STRING, IDM_ALW_FONT, "&Font");
    AppendMenuA(hSetup, MF_STRING | (IsClearOnExit() ? MF_CHECKED : 0), IDM_ALW_CLEAR_ON_EXIT, "C&lear on Exit");
    AppendMenuA(hSetup, MF_STRING | (IsSizable() ? MF_CHECKED : 0), IDM_ALW_SIZABLE, "Si&zable");
    AppendMenuA(hSetup, MF_STRING, OMS_ALERT_CONFIG_CMD, "Config Alerts");
    AppendMenuA(hSetup, MF_SEPARATOR, 0, nullptr);
    AppendMenuA(hSetup, MF_STRING, IDM_ALW_CLOSE, "Clo&se");
    AppendMenuA(hManage, MF_STRING, IDM_ALW_DELETE_ALL, "Delete &All");
    if (GetKind() == 2) AppendMenuA(hManage, MF_STRING, IDM_ALW_SYSTEM_MSGS, "&Get all System Msgs");
    AppendMenuA(hBar, MF_POPUP, (UINT_PTR)hSetup, "&Setup");
    AppendMenuA(hBar, MF_POPUP, (UINT_PTR)hManage, "&Manage");
    SetMenu(hWnd, hBar);
    return 0;
}

int COMSAlertDlg::Show() { return m_bDisplay ? CAlertWnd::Show() : 0; }

// The configuration command is taken here; the menu's other commands go on to CAlertWnd.
LRESULT COMSAlertDlg::OnMessage(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
    if (uMsg == WM_COMMAND && LOWORD(wParam) == OMS_ALERT_CONFIG_CMD) {
        RunConfiguration();
        return 0;
    }
    return CAlertWnd::OnMessage(hWnd, uMsg, wParam, lParam);
}

// Returns 1 only when new settings were stored. It returns 0 when another modal window is up, when
// the view fails to open or run, and when the dialog ends with any code but 1; the members then
// keep their values.
int COMSAlertDlg::RunConfiguration() {
    AlertConfig c = {m_bDisplay, m_bSound, m_bCustomSound, ""};
    lstrcpynA(c.szPath, m_strSoundFile.c_str(), sizeof c.szPath);
    if (IsModalWindowUp()) return 0;
    KdView hView = OpenModalView(ViewResourceModule(), IDD_OMS_ALERT_CONFIG, m_hAlertOwner, ConfigProc, &c);
    int nCode = hView ? RunViewModal(hView, 1) : -1;
    if (nCode == -1) {
        ShowMessageBox(nullptr, "Unable to display view", "System Error", MB_OK | MB_ICONERROR | MB_SYSTEMMODAL);
        return 0;
    }
    if (nCode != 1) return 0;
    m_bDisplay = c.bDisplay;
    m_bSound = c.bSound;
    m_bCustomSound = c.bCustomSound;
    m_strSoundFile = c.szPath;
    return 1;
}
