// The Developer's Menu (dialog 1000) and the Support Menu (dialog 102), and the switches of other
// subsystems that the developer settings steer.
#include "frame/DevTools.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "feed/Feed.h"
#include "frame/Crash.h"
#include "frame/Frame.h"
#include "frame/FrameUpload.h"
#include "frame/WorkTimer.h"
#include "frame/ZOrder.h"
#include "links/ConnMgr.h"
#include "links/ConPort.h"
#include "links/LinkDispatch.h"
#include "links/LinkTools.h"
#include "links/LoginSequence.h"
#include "toolkit/EventLog.h"
#include "toolkit/GwUtil.h"
#include "toolkit/MsgBox.h"
#include "../../resources/devtools_ids.h"

void FlushRecordingFile(); // DevRecording.cpp
#include "frame/DevStress.h"
bool g_bMemoryFragmentation;

namespace {

HWND s_hDevMenu;
HWND s_hSupMenu;
bool s_bFeedPaused;

struct CheckBit {
    int nId;
    uint8_t DeveloperSettings::*pByte;
    uint8_t bBit;
};
const CheckBit kDevChecks[] = {
    {1004, &DeveloperSettings::bFlagsA, DEVA_MENU_ON_STARTUP}, {1005, &DeveloperSettings::bFlagsA, DEVA_MENU_MINIMIZED},
    {1031, &DeveloperSettings::bFlagsA, DEVA_FEED_OVERRIDE}, {1033, &DeveloperSettings::bFlagsA, DEVA_TRADING_OVERRIDE},
    {1013, &DeveloperSettings::bFlagsA, DEVA_RECORDING}, {1014, &DeveloperSettings::bFlagsA, DEVA_RECORD_FEED},
    {1015, &DeveloperSettings::bFlagsA, DEVA_RECORD_CLSERVER}, {1016, &DeveloperSettings::bFlagsA, DEVA_RECORD_DNS},
    {1017, &DeveloperSettings::bFlagsB, DEVB_RECORD_OMS}, {1018, &DeveloperSettings::bFlagsB, DEVB_RECORD_ACCTMON},
    {1019, &DeveloperSettings::bFlagsB, DEVB_RECORD_ZAREVER}, {1020, &DeveloperSettings::bFlagsB, DEVB_RECORD_WINVIEW},
    {1021, &DeveloperSettings::bFlagsB, DEVB_REALTIME_VIEWING}, {1024, &DeveloperSettings::bFlagsC, DEVC_DEBUG_LOGGING},
    {1032, &DeveloperSettings::bFlagsC, DEVC_CSP_RECORDING}, {1030, &DeveloperSettings::bFlagsC, DEVC_PARSE_CSP},
    {1034, &DeveloperSettings::bFlagsC, DEVC_LEVEL1_SNAPSHOT}, {1035, &DeveloperSettings::bFlagsC, DEVC_LEVEL2_SNAPSHOT},
    {1038, &DeveloperSettings::bFlagsD, DEVD_APPEND}, {1060, &DeveloperSettings::bFlagsD, DEVD_ONLY_ACTIVE_ACCTS}};

struct TextField {
    int nId;
    size_t nOffset;
    size_t nSize;
};
#define DEV_TEXT(id, field) {id, offsetof(DeveloperSettings, field), sizeof(DeveloperSettings::field)}
const TextField kDevTexts[] = {DEV_TEXT(1006, szDefaultHost),      DEV_TEXT(1007, szDefaultDns),
                               DEV_TEXT(1022, szDefaultGateway),   DEV_TEXT(1008, szFeedOverrideIp),
                               DEV_TEXT(1010, szTradingOverrideIp), DEV_TEXT(1012, szRecordFile)};
#undef DEV_TEXT

char* BlockText(const TextField& t) { return reinterpret_cast<char*>(&g_DevSettings) + t.nOffset; }

void SetNumberField(HWND hDlg, int nId, int n, bool bEmptyWhenZero) {
    if (bEmptyWhenZero && n == 0) SetDlgItemTextA(hDlg, nId, "");
    else SetDlgItemInt(hDlg, nId, static_cast<UINT>(n), TRUE);
}

int GetNumberField(HWND hDlg, int nId, bool* pbEmpty = nullptr) {
    char sz[32];
    GetDlgItemTextA(hDlg, nId, sz, sizeof sz);
    if (pbEmpty) *pbEmpty = sz[0] == 0;
    return atoi(sz);
}

void GetTextField(HWND hDlg, int nId, char* psz, size_t cch) {
    GetDlgItemTextA(hDlg, nId, psz, static_cast<int>(cch));
    psz[cch - 1] = 0;
}

void HandFeedSwitches() {
    bCspReplay = (g_DevSettings.bFlagsC & DEVC_PARSE_CSP) ? 1 : 0;
    bCspLog = (g_DevSettings.bFlagsC & DEVC_CSP_RECORDING) ? 1 : 0;
    bCspTrace = (g_DevSettings.bFlagsC & DEVC_DEBUG_LOGGING) ? 1 : 0;
}

void RefreshStressControls(HWND hDlg) {
    SetDlgItemTextA(hDlg, 1055, g_bStressMode ? "Disable Stress" : "Enable Stress");
    if (!g_bStressMode) {
        g_bMemoryFragmentation = false;
        CheckDlgButton(hDlg, 1054, BST_UNCHECKED);
    }
    EnableWindow(GetDlgItem(hDlg, 1054), g_bStressMode);
}

void FillDeveloperMenu(HWND hDlg) {
    char sz[64];
    snprintf(sz, sizeof sz, "Developer's Menu (Version %d)", g_DevSettings.nVersion);
    SetWindowTextA(hDlg, sz);
    for (const CheckBit& c : kDevChecks)
        CheckDlgButton(hDlg, c.nId, (g_DevSettings.*c.pByte & c.bBit) ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(hDlg, 1039, (g_DevSettings.bFlagsD & DEVD_APPEND) ? BST_UNCHECKED : BST_CHECKED);
    for (const TextField& t : kDevTexts) SetDlgItemTextA(hDlg, t.nId, BlockText(t));
    SetNumberField(hDlg, 1009, g_DevSettings.nFeedOverridePort, true);
    SetNumberField(hDlg, 1011, g_DevSettings.nTradingOverridePort, true);
    ShowDebugLog((g_DevSettings.bFlagsC & DEVC_DEBUG_LOGGING) != 0, hDlg);
    SetDlgItemTextA(hDlg, 1026, g_DevSettings.szDebugCodes);
    SetDebugCodes(g_DevSettings.szDebugCodes);
    if (g_DevSettings.nBuildType != 0) g_Settings.nInstallType = g_DevSettings.nBuildType;
    else g_DevSettings.nBuildType = g_Settings.nInstallType;
    g_LoginProgram.nInstallType = g_Settings.nInstallType;
    SetNumberField(hDlg, 1040, g_DevSettings.nBuildType, false);
    s_bFeedPaused = false;
    bCspPause = 0;
    SetDlgItemTextA(hDlg, 1046, "Pause Feed");
    SetNumberField(hDlg, 1049, g_DevSettings.nBeepInterval, true);
    SetNumberField(hDlg, 1050, g_DevSettings.nBeepFrequency ? g_DevSettings.nBeepFrequency : 1000, false);
    SetNumberField(hDlg, 1051, g_DevSettings.nBeepDuration ? g_DevSettings.nBeepDuration : 50, false);
    SetNumberField(hDlg, 1052, g_DevSettings.nMaxDebugLines > 0 ? g_DevSettings.nMaxDebugLines : 100, false);
    SetNumberField(hDlg, 1053, g_DevSettings.nVersionNumber ? g_DevSettings.nVersionNumber : 9, false);
    SetDlgItemTextA(hDlg, 1036, g_DevSettings.szSnapshotSymbol);
    RefreshStressControls(hDlg);
    if (g_DevSettings.bFlagsA & DEVA_MENU_MINIMIZED) ShowWindow(hDlg, SW_MINIMIZE);
    ResolveRecordingFile();
    OpenRecordingFile();
    HandFeedSwitches();
}

void StoreDeveloperMenu(HWND hDlg) {
    bool bViewingBefore = (g_DevSettings.bFlagsB & DEVB_REALTIME_VIEWING) != 0;
    for (const CheckBit& c : kDevChecks) {
        if (IsDlgButtonChecked(hDlg, c.nId) == BST_CHECKED) g_DevSettings.*c.pByte |= c.bBit;
        else g_DevSettings.*c.pByte &= static_cast<uint8_t>(~c.bBit);
    }
    for (const TextField& t : kDevTexts) GetTextField(hDlg, t.nId, BlockText(t), t.nSize);
    g_DevSettings.nFeedOverridePort = GetNumberField(hDlg, 1009);
    g_DevSettings.nTradingOverridePort = GetNumberField(hDlg, 1011);
    if (!bViewingBefore && (g_DevSettings.bFlagsB & DEVB_REALTIME_VIEWING))
        ShowMessageBox(hDlg, "Real-Time Message Viewer is enabled - start external viewer", "Information", MB_OK);
    ShowDebugLog((g_DevSettings.bFlagsC & DEVC_DEBUG_LOGGING) != 0, hDlg);
    char szCodes[sizeof g_DevSettings.szDebugCodes];
    GetTextField(hDlg, 1026, szCodes, sizeof szCodes);
    SetDebugCodes(szCodes);
    bool bEmpty = false;
    int nBuild = GetNumberField(hDlg, 1040, &bEmpty);
    g_DevSettings.nBuildType = nBuild;
    if (!bEmpty) {
        if (nBuild < 0) {
            ShowMessageBox(hDlg, "Invalid Build Type - must be 0 or greater", "Error", MB_OK);
        } else {
            g_Settings.nInstallType = nBuild;
            g_LoginProgram.nInstallType = nBuild;
        }
    }
    int nBeep = GetNumberField(hDlg, 1049);
    if (nBeep <= 0) {
        nBeep = 0;
        SetDlgItemTextA(hDlg, 1049, "");
    } else if (nBeep > 640) {
        nBeep = 640;
        SetDlgItemInt(hDlg, 1049, 640, TRUE);
    }
    g_DevSettings.nBeepInterval = nBeep;
    int nFreq = GetNumberField(hDlg, 1050), nDur = GetNumberField(hDlg, 1051);
    g_DevSettings.nBeepFrequency = nFreq < 0 ? 0 : nFreq;
    g_DevSettings.nBeepDuration = nDur < 0 ? 0 : nDur;
    int nLines = GetNumberField(hDlg, 1052);
    g_DevSettings.nMaxDebugLines = nLines <= 0 ? 100 : nLines;
    int nVersion = GetNumberField(hDlg, 1053);
    g_DevSettings.nVersionNumber = nVersion == 0 ? 9 : nVersion;
    g_bMemoryFragmentation = g_bStressMode && IsDlgButtonChecked(hDlg, 1054) == BST_CHECKED;
    SaveDeveloperSettings();
    ResolveRecordingFile();
    if (g_DevSettings.bFlagsA & DEVA_RECORDING) OpenRecordingFile();
    else CloseRecordingFile();
    ApplyDeveloperSwitches();
    CopyDefaultAddresses();
    HandFeedSwitches();
}

void TakeSymbol(HWND hDlg, int nId, char* psz, size_t cch) {
    GetDlgItemTextA(hDlg, nId, psz, static_cast<int>(cch));
    psz[cch - 1] = 0;
}

// Today's event log, "yyyyMMdd.eve" in the current directory: opened quietly, else edited with
// the shell's warning on failure.
void OpenTodaysEventLog(HWND hDlg) {
    SYSTEMTIME st;
    GetLocalTime(&st);
    char szName[32];
    snprintf(szName, sizeof szName, "%04d%02d%02d.eve", st.wYear, st.wMonth, st.wDay);
    if (!OpenFileWithShell(hDlg, szName, true, true)) OpenFileWithShell(hDlg, szName, false, false);
}

void ViewRecordingFile(HWND hDlg) {
    FlushRecordingFile();
    OpenFileWithShell(hDlg, RecordingFileName(), true, false);
}

void ForgetDeveloperMenu(HWND hDlg) {
    CloseRecordingFile();
    if (s_hDevMenu == hDlg) s_hDevMenu = nullptr;
    DestroyWindow(hDlg);
}

INT_PTR CALLBACK DeveloperMenuProc(HWND hDlg, UINT uMsg, WPARAM wParam, LPARAM) {
    switch (uMsg) {
    case WM_INITDIALOG: FillDeveloperMenu(hDlg); return TRUE;
    case WM_CLOSE: ForgetDeveloperMenu(hDlg); return TRUE;
    case WM_DESTROY:
        CloseRecordingFile();
        if (s_hDevMenu == hDlg) s_hDevMenu = nullptr;
        return FALSE;
    case WM_COMMAND:
        switch (LOWORD(wParam)) {
        case 1001: StoreDeveloperMenu(hDlg); ForgetDeveloperMenu(hDlg); return TRUE;
        case 1002: StoreDeveloperMenu(hDlg); return TRUE;
        case 1003: case IDCANCEL: ForgetDeveloperMenu(hDlg); return TRUE;
        case 1027: ViewRecordingFile(hDlg); return TRUE;
        case 1037: case 1041: {
            TakeSymbol(hDlg, 1036, g_DevSettings.szSnapshotSymbol, sizeof g_DevSettings.szSnapshotSymbol);
            SaveDeveloperSettings();
            RequestLevel2Snapshot(g_DevSettings.szSnapshotSymbol, true, hDlg);
            if (LOWORD(wParam) == 1041) RequestLevel2Snapshot(g_DevSettings.szSnapshotSymbol, false, hDlg);
            return TRUE;
        }
        case 1043: {
            char sz[140];
            GetDlgItemTextA(hDlg, 1042, sz, sizeof sz);
            SetDiagnosticText(sz[0] ? sz : "DevMenu Forced Crash"); // does not return
        }
        case 1046:
            s_bFeedPaused = !s_bFeedPaused;
            bCspPause = s_bFeedPaused ? 1 : 0;
            SetDlgItemTextA(hDlg, 1046, s_bFeedPaused ? "Resume Feed" : "Pause Feed");
            return TRUE;
        case 1048: {
            char sz[16];
            GetDlgItemTextA(hDlg, 1047, sz, sizeof sz);
            char* pEnd = nullptr;
            long n = strtol(sz, &pEnd, 10);
            if (sz[0] && pEnd && !*pEnd && n >= 0 && n <= 99) CloseConPort(static_cast<int>(n));
            return TRUE;
        }
        case 1055:
            g_bStressMode = !g_bStressMode;
            if (g_bStressMode) StressSeed();
            RefreshStressControls(hDlg);
            return TRUE;
        case 1056: {
            char sz[32];
            GetDlgItemTextA(hDlg, 1057, sz, sizeof sz);
            OpenAllViewsForSymbol(sz);
            return TRUE;
        }
        case 1058: DumpConPorts(); return TRUE;
        case 1059: OpenTodaysEventLog(hDlg); return TRUE;
        case 1061: DumpAccountDb((g_DevSettings.bFlagsD & DEVD_ONLY_ACTIVE_ACCTS) != 0); return TRUE;
        }
        break;
    }
    return FALSE;
}

void ForgetSupportMenu(HWND hDlg) {
    if (s_hSupMenu == hDlg) s_hSupMenu = nullptr;
    DestroyWindow(hDlg);
}

const struct { int nId; uint8_t bBit; } kSupChecks[] = {{IDC_SUP_ON_STARTUP, SUP_MENU_ON_STARTUP},
                                                         {IDC_SUP_MINIMIZED, SUP_MENU_MINIMIZED},
                                                         {IDC_SUP_DELETE_STUCK, SUP_DELETE_STUCK_QUOTES},
                                                         {IDC_SUP_OVERRIDE_DEMOX, SUP_OVERRIDE_DEMOX}};

INT_PTR CALLBACK SupportMenuDlgProc(HWND hDlg, UINT uMsg, WPARAM wParam, LPARAM) {
    switch (uMsg) {
    case WM_INITDIALOG: {
        char sz[64];
        snprintf(sz, sizeof sz, "Support Menu (Version %d)", g_SupSettings.nVersion);
        SetWindowTextA(hDlg, sz);
        for (const auto& c : kSupChecks)
            CheckDlgButton(hDlg, c.nId, (g_SupSettings.bFlags & c.bBit) ? BST_CHECKED : BST_UNCHECKED);
        if (g_SupSettings.bFlags & SUP_MENU_MINIMIZED) ShowWindow(hDlg, SW_MINIMIZE);
        return TRUE;
    }
    case WM_CLOSE: ForgetSupportMenu(hDlg); return TRUE;
    case WM_DESTROY:
        if (s_hSupMenu == hDlg) s_hSupMenu = nullptr;
        return FALSE;
    case WM_COMMAND:
        switch (LOWORD(wParam)) {
        case IDC_SUP_OK: case IDC_SUP_APPLY:
            for (const auto& c : kSupChecks) {
                if (IsDlgButtonChecked(hDlg, c.nId) == BST_CHECKED) g_SupSettings.bFlags |= c.bBit;
                else g_SupSettings.bFlags &= static_cast<uint8_t>(~c.bBit);
            }
            SaveSupportSettings();
            if (LOWORD(wParam) == IDC_SUP_OK) ForgetSupportMenu(hDlg);
            return TRUE;
        case IDC_SUP_CANCEL: case IDCANCEL: ForgetSupportMenu(hDlg); return TRUE;
        }
        break;
    }
    return FALSE;
}

HWND CreateToolDialog(int nId, DLGPROC pfn) {
    HWND h = CreateDialogParamA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(nId), g_hFrameWnd, pfn, 0);
    if (!h) {
        LogEvent("Could not create dialog %d (error %lu)", nId, GetLastError());
        return nullptr;
    }
    if (!IsIconic(h)) ShowWindow(h, SW_SHOW);
    return h;
}

} // namespace

HWND DeveloperMenuWindow() { return s_hDevMenu && IsWindow(s_hDevMenu) ? s_hDevMenu : nullptr; }
HWND SupportMenuWindow() { return s_hSupMenu && IsWindow(s_hSupMenu) ? s_hSupMenu : nullptr; }

void ShowDeveloperMenu() {
    if (!DeveloperAccess()) return;
    if (HWND h = DeveloperMenuWindow()) {
        SetWindowPos(h, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
        return;
    }
    s_hDevMenu = CreateToolDialog(IDD_DEVELOPER_MENU, DeveloperMenuProc);
}

void ShowSupportMenu() {
    if (!SupportAccess()) return;
    if (HWND h = SupportMenuWindow()) {
        SetWindowPos(h, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
        return;
    }
    s_hSupMenu = CreateToolDialog(IDD_SUPPORT_MENU, SupportMenuDlgProc);
}

void DestroyDeveloperMenuWindow() {
    if (HWND h = DeveloperMenuWindow()) {
        s_hDevMenu = nullptr;
        DestroyWindow(h);
    }
    CloseRecordingFile();
}

void DestroySupportMenuWindow() {
    if (HWND h = SupportMenuWindow()) {
        s_hSupMenu = nullptr;
        DestroyWindow(h);
    }
}

void CopyDefaultAddresses() {
    if (!g_hConnectionWnd || !IsWindow(g_hConnectionWnd)) return;
    const struct { int nId; const char* psz; } k[] = {
        {131, g_DevSettings.szDefaultHost}, {133, g_DevSettings.szDefaultDns}, {134, g_DevSettings.szDefaultGateway}};
    for (const auto& f : k)
        if (f.psz[0]) SetDlgItemTextA(g_hConnectionWnd, f.nId, f.psz);
}

void ApplyDeveloperSwitches() {
    const DeveloperSettings& d = g_DevSettings;
    g_AddressOverride.bFeedOn = (d.bFlagsA & DEVA_FEED_OVERRIDE) != 0;
    memcpy(g_AddressOverride.szFeedHost, d.szFeedOverrideIp, sizeof g_AddressOverride.szFeedHost);
    g_AddressOverride.szFeedHost[sizeof g_AddressOverride.szFeedHost - 1] = 0;
    g_AddressOverride.nFeedPort = d.nFeedOverridePort;
    g_AddressOverride.bTradingOn = (d.bFlagsA & DEVA_TRADING_OVERRIDE) != 0;
    memcpy(g_AddressOverride.szTradingHost, d.szTradingOverrideIp, sizeof g_AddressOverride.szTradingHost);
    g_AddressOverride.szTradingHost[sizeof g_AddressOverride.szTradingHost - 1] = 0;
    g_AddressOverride.nTradingPort = d.nTradingOverridePort;
    g_bEnableLevel1Snapshot = (d.bFlagsC & DEVC_LEVEL1_SNAPSHOT) != 0;
    g_bEnableLevel2Snapshot = (d.bFlagsC & DEVC_LEVEL2_SNAPSHOT) != 0;
    g_nAlarmPeriod = d.nBeepInterval;
    g_nAlarmFrequency = d.nBeepFrequency;
    g_nAlarmDuration = d.nBeepDuration;
    g_LoginProgram.nVersionSetting = d.nVersionNumber;
}
