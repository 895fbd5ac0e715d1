// The New Ticker dialog.
//
// The name becomes a file name (name + ".waf", tested here and created by the Ticker), so it is
// taken only when that is a bare file name of the installation folder: a name with "\", ":" or
// a device name would test and make files elsewhere.
#include "toolkit/TickerStyle.h"

#include <stdio.h>
#include <string.h>

#include "toolkit/GwUtil.h"
#include "toolkit/MsgBox.h"
#include "toolkit/ToolkitHost.h"
#include "toolkit/ViewRecords.h"
#include "toolkit/ViewSupport.h"
#include "viewkit.h"
#include "../../resources/tickerstyle_ids.h"

namespace {

bool IsChecked(HWND hDlg, int nId) { return IsDlgButtonChecked(hDlg, nId) == BST_CHECKED; }

int CheckedStyle(HWND hDlg) {
    if (IsChecked(hDlg, IDC_TICKER_NYSE)) return kTickerNyseTape;
    if (IsChecked(hDlg, IDC_TICKER_HORIZONTAL)) return kTickerHorizontal;
    return kTickerTraditional;
}

// Closes the dialog; a chooser of existing pages that opened it (a modal view of its own)
// goes too. The frame, the owner when the menu opened the dialog, stays.
void CloseWithParent(HWND hDlg) {
    HWND hParent = GetParent(hDlg);
    SendMessageA(hDlg, WM_CLOSE, 0, 0);
    if (hParent && hParent != g_Host.hFrame && vwGetView(hParent) && vwIsModalRunning(vwGetView(hParent)))
        SendMessageA(hParent, WM_CLOSE, 0, 0);
}

void OpenNewTicker(HWND hDlg, const char* pszName) {
    if (tdViewSettingsRec* s = g_Host.pfnTickerPendingSettings ? g_Host.pfnTickerPendingSettings() : nullptr) {
        memset(s->szName, 0, sizeof s->szName);
        lstrcpynA(s->szName, pszName, sizeof s->szName);
        s->nWidth = 0;
        int nStyle = CheckedStyle(hDlg);
        memcpy(reinterpret_cast<BYTE*>(s) + kTickerStyleOffset, &nStyle, sizeof nStyle);
    }
    HWND hTicker = g_Host.pfnOpenTicker ? g_Host.pfnOpenTicker() : nullptr;
    if (hTicker) SendMessageA(hTicker, WM_COMMAND, kTickerEditDataCommand, 0);
    SendMessageA(hDlg, WM_CLOSE, 0, 0);
}

// OK: answered here whatever happens, so the kit's default never ends the view on its own.
void OnOk(HWND hDlg, WORD wCode) {
    if (!IsChecked(hDlg, IDC_TICKER_TRADITIONAL) && !IsChecked(hDlg, IDC_TICKER_NYSE) &&
        !IsChecked(hDlg, IDC_TICKER_HORIZONTAL)) {
        ShowMessageBox(hDlg, "Please select a style.", "Incomplete Query", MB_OK);
        return;
    }
    if (wCode != BN_CLICKED) return;
    HVIEW v = vwGetView(hDlg);
    vwDoScrToApp(v, IDC_TICKER_NAME);
    char szName[kTickerNameChars + 1] = "";
    HGLOBAL hName = vwGetViewDataHandle(v);
    if (const char* p = hName ? static_cast<const char*>(GlobalLock(hName)) : nullptr) {
        lstrcpynA(szName, p, sizeof szName);
        GlobalUnlock(hName);
    }
    if (!szName[0]) return;
    char szFile[kTickerNameChars + 8];
    snprintf(szFile, sizeof szFile, "%s.waf", szName);
    if (!IsBareFileName(szFile)) {
        MessageBeep(MB_OK);
        ShowMessageBox(hDlg, "Valid File Name Characters only", "New Page Error", MB_ICONERROR);
        return;
    }
    if (g_Host.pfnFindTickerWindow && g_Host.pfnFindTickerWindow(szName, true)) {
        CloseWithParent(hDlg);
        return;
    }
    if (GetFileAttributesA(szFile) != INVALID_FILE_ATTRIBUTES) {
        ShowMessageBox(nullptr, "Page Exist Please Choose a Different Name", "New Page Error",
                       MB_TASKMODAL | MB_ICONERROR);
        return;
    }
    OpenNewTicker(hDlg, szName);
}

LRESULT CALLBACK TickerStyleProc(HWND hDlg, UINT uMsg, WPARAM wParam, LPARAM lParam) {
    switch (uMsg) {
    case WM_INITDIALOG: return TRUE;
    case WM_COMMAND:
        if (LOWORD(wParam) == IDOK) {
            OnOk(hDlg, HIWORD(wParam));
            return 0;
        }
        break;
    default: break;
    }
    return DefViewProc(hDlg, uMsg, wParam, lParam);
}

} // namespace

int ShowTickerStyleDialog(HWND hOwner) {
    HGLOBAL hName = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, kTickerNameChars + 1);
    if (!hName) return 0;
    HINSTANCE hInst = g_Host.hInstance ? g_Host.hInstance : GetModuleHandleA(nullptr);
    KdView hView = OpenModalView(hInst, IDD_TICKER_STYLE, hOwner, TickerStyleProc, nullptr);
    if (!hView) {
        FreeGlobalBlock(&hName);
        return 0;
    }
    HVIEW v = static_cast<HVIEW>(hView);
    // The block stays locked while the view runs: the kit writes the typed name into it.
    vwSetViewDataHandle(v, hName);
    vwSetFieldVar(v, IDC_TICKER_NAME, GlobalLock(hName), kTickerNameChars + 1);
    SendMessageA(vwGetFieldWindow(v, IDC_TICKER_NAME), EM_LIMITTEXT, kTickerNameChars, 0);
    int nResult = ShowViewModal(hView, 1);
    GlobalUnlock(hName);
    FreeGlobalBlock(&hName);
    return nResult;
}
