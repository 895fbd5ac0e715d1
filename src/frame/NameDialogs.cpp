// The name dialogs of new windows: "Create New %s Window" (view 2100) for quote pages, alert
// pages and Tabbed Views, and "New Portfolio Window" (view 11600).
//
// A name is at most 8 characters, upper-cased; the field refuses blanks and punctuation, so a
// name is always a bare file name of the installation folder. A name already open activates
// that window; a new quote page under the name of a saved page file is refused (the saved page
// is opened through the chooser), as a new portfolio page is.
#include "frame/NameDialogs.h"

#include <ctype.h>
#include <stdio.h>
#include <string.h>

#include "frame/Frame.h"
#include "frame/TabFrame.h"
#include "frame/ViewParams.h"
#include "frame/ViewRegistry.h"
#include "frame/ZOrder.h"
#include "toolkit/EventLog.h"
#include "toolkit/GwUtil.h"
#include "toolkit/MsgBox.h"
#include "toolkit/ViewSupport.h"
#include "viewkit.h"
#include "../../resources/namedialogs_ids.h"

int (*g_pfnOpenNamedQuotePage)(HWND hOwner, int nKind, const char* pszName) = nullptr;

namespace {

const int kNameMax = 8;

// The dialog's run: the kind asked for, then the name taken and the open window to activate.
struct NameRun {
    int nKind = 0;
    char szName[kNameMax + 1] = "";
    HWND hExisting = nullptr;
};
NameRun* s_pRun = nullptr;

WNDPROC s_pfnEditProc = nullptr;

const char* KindText(int nKind) {
    switch (nKind) {
    case VT_CQUOTE: return "Condensed Quote";
    case VT_DQUOTE: return "Detailed Quote";
    case VT_ALERT: return "Alerts";
    case VT_TABBED: return "Tabbed View";
    default: return nullptr;
    }
}

// The kind back from the label, as the dialog shows it.
int KindFromLabel(const char* psz) {
    if (strstr(psz, "Alert")) return VT_ALERT;
    if (strstr(psz, "Condensed")) return VT_CQUOTE;
    if (strstr(psz, "Detailed")) return VT_DQUOTE;
    if (strstr(psz, "Tabbed View")) return VT_TABBED;
    return -1;
}

bool IsRefusedNameChar(int c) { return c == ' ' || (c < 128 && ispunct(c)); }

LRESULT CALLBACK NameEditProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
    if (uMsg == WM_CHAR && IsRefusedNameChar(static_cast<int>(wParam))) {
        MessageBeep(MB_OK);
        SetDlgItemTextA(GetParent(hWnd), IDC_NEW_STATUS, "Valid File Name Characters only");
        return 0;
    }
    return CallWindowProcA(s_pfnEditProc, hWnd, uMsg, wParam, lParam);
}

void PrepareNameField(HWND hDlg) {
    HWND hEdit = GetDlgItem(hDlg, IDC_NEW_NAME);
    if (!hEdit) return;
    SetWindowTextA(hEdit, "");
    SendMessageA(hEdit, EM_LIMITTEXT, kNameMax, 0);
    WNDPROC pfn = reinterpret_cast<WNDPROC>(SetWindowLongPtrA(hEdit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(NameEditProc)));
    if (!s_pfnEditProc) s_pfnEditProc = pfn;
    SetFocus(hEdit);
}

// The typed name, upper-cased; false when empty or not a bare name (pasted punctuation).
bool TypedName(HWND hDlg, char* pszOut) {
    char sz[64] = "";
    GetDlgItemTextA(hDlg, IDC_NEW_NAME, sz, sizeof sz);
    sz[kNameMax] = 0;
    CharUpperA(sz);
    if (!sz[0]) return false;
    for (const char* p = sz; *p; ++p) {
        if (IsRefusedNameChar(static_cast<unsigned char>(*p))) return false;
    }
    if (!IsBareFileName(sz)) return false;
    lstrcpynA(pszOut, sz, kNameMax + 1);
    return true;
}

void EndView(HWND hDlg, int nCode) { vwEndView(vwGetView(hDlg), nCode); }

// A saved page file of a quote page kind under the name.
bool PageFileExists(int nKind, const char* pszName) {
    if (nKind != VT_CQUOTE && nKind != VT_DQUOTE) return false;
    char szFile[32];
    snprintf(szFile, sizeof szFile, "%s%s", pszName, nKind == VT_DQUOTE ? ".QPA" : ".QDA");
    return GetFileAttributesA(szFile) != INVALID_FILE_ATTRIBUTES;
}

void OnNewWindowOk(HWND hDlg) {
    char szLabel[80] = "";
    GetDlgItemTextA(hDlg, IDC_NEW_LABEL, szLabel, sizeof szLabel);
    int nKind = KindFromLabel(szLabel);
    char szName[kNameMax + 1];
    if (nKind < 0 || !TypedName(hDlg, szName)) return;
    s_pRun->nKind = nKind;
    if (HWND h = FindViewWindowByTypeAndSymbol(nKind, szName)) {
        ShowMessageBox(hDlg, "Window Exists. Activating Window.", szName, MB_ICONERROR | MB_TASKMODAL);
        s_pRun->hExisting = h;
        EndView(hDlg, 1);
        return;
    }
    if (PageFileExists(nKind, szName)) {
        ShowMessageBox(hDlg, "Page Exist Please Choose a Different Name", "New Page Error", MB_ICONERROR | MB_TASKMODAL);
        return;
    }
    lstrcpynA(s_pRun->szName, szName, sizeof s_pRun->szName);
    EndView(hDlg, 1);
}

LRESULT CALLBACK NewWindowProc(HWND hDlg, UINT uMsg, WPARAM wParam, LPARAM lParam) {
    switch (uMsg) {
    case WM_INITDIALOG: {
        DefViewProc(hDlg, uMsg, wParam, lParam);
        if (const char* psz = s_pRun ? KindText(s_pRun->nKind) : nullptr) {
            char sz[80];
            snprintf(sz, sizeof sz, "Create New %s Window", psz);
            SetWindowTextA(hDlg, sz);
            snprintf(sz, sizeof sz, "Enter %s Window Name", psz);
            SetDlgItemTextA(hDlg, IDC_NEW_LABEL, sz);
        }
        PrepareNameField(hDlg);
        return FALSE;
    }
    case WM_COMMAND:
        if (LOWORD(wParam) == IDOK && s_pRun) {
            if (HIWORD(wParam) == BN_CLICKED) OnNewWindowOk(hDlg);
            return 0;
        }
        break;
    default: break;
    }
    return DefViewProc(hDlg, uMsg, wParam, lParam);
}

// The kind's saved start block ("cq.def", "dq.def") becomes the block new pages copy.
void LoadPageDefaults(int nKind) {
    tdViewParamsRec* pBlock = nKind == VT_DQUOTE ? DetailedQuoteParams : CondensedQuoteParams;
    FILE* f = fopen(nKind == VT_DQUOTE ? "dq.def" : "cq.def", "rb");
    if (!f || !pBlock) {
        if (f) fclose(f);
        return;
    }
    tdViewParamsRec rec;
    if (fread(&rec, 1, sizeof rec, f) == sizeof rec) *pBlock = rec;
    fclose(f);
}

HWND OpenerParent(HWND hParent) { return g_hMDIClient ? g_hMDIClient : hParent; }

void OpenNamedQuotePage(HWND hParent, int nKind, const char* pszName) {
    LoadPageDefaults(nKind);
    if (g_pfnOpenNamedQuotePage) {
        g_pfnOpenNamedQuotePage(hParent, nKind, pszName);
        return;
    }
    if (tdViewSettingsRec* s = PendingSettingsOf(nKind)) {
        lstrcpynA(s->szName, pszName, sizeof s->szName);
        s->nLinkGroup = 0;
        s->nWidth = 0;
    }
    CallViewOpener(nKind, OpenerParent(hParent), 0, const_cast<char*>(pszName));
}

void OpenNamedAlerts(HWND hParent, const char* pszName) {
    char szFile[32];
    snprintf(szFile, sizeof szFile, "%s.alt", pszName);
    if (GetFileAttributesA(szFile) == INVALID_FILE_ATTRIBUTES) {
        if (FILE* f = fopen(szFile, "wb")) fclose(f);
        else LogEvent("Alerts: %s could not be made", szFile);
    }
    if (tdViewSettingsRec* s = PendingSettingsOf(VT_ALERT)) lstrcpynA(s->szName, pszName, sizeof s->szName);
    CallViewOpener(VT_ALERT, OpenerParent(hParent), 0, const_cast<char*>(pszName));
}

// Two Tabbed Views open: told, and the last one found comes to the front.
bool RefuseThirdTabbedView(HWND hParent) {
    if (CountViewsOfType(VT_TABBED) < kMaxTabbedViews) return false;
    ShowMessageBox(hParent, "Too many Tabbed View windows Open", "Unable to open Tabbed View window", MB_OK);
    HWND hLast = nullptr;
    for (int i = 1; i <= RegisteredViewCount(); ++i) {
        if (RegistryEntry(i)->nViewType == VT_TABBED) hLast = RegistryEntry(i)->hWnd;
    }
    if (hLast) ActivateWindow(hLast);
    return true;
}

// ---- "New Portfolio Window" ----

char s_szPortfolioName[kNameMax + 1];
HWND s_hPortfolioExisting = nullptr;

void OnNewPortfolioOk(HWND hDlg) {
    char szName[kNameMax + 1];
    if (!TypedName(hDlg, szName)) return;
    bool bOpen = false;
    for (int i = 1; i <= RegisteredViewCount(); ++i) {
        HWND h = RegistryEntry(i)->hWnd;
        tdViewSettingsRec* s = ViewSettingsOf(h);
        bool bSame = s && s->nViewType == VT_PORTFOLIO && lstrcmpiA(s->szName, szName) == 0;
        UnlockViewData(h);
        if (!bSame) continue;
        if (!bOpen) ShowMessageBox(hDlg, "Window Exists. Activating Window.", szName, MB_ICONERROR | MB_TASKMODAL);
        bOpen = true;
        s_hPortfolioExisting = h;
    }
    if (bOpen) {
        EndView(hDlg, 1);
        return;
    }
    char szFile[32];
    snprintf(szFile, sizeof szFile, "%s.eqa", szName);
    if (GetFileAttributesA(szFile) != INVALID_FILE_ATTRIBUTES) {
        ShowMessageBox(hDlg, "Page Exist Please Choose a Different Name", szFile, MB_ICONERROR | MB_TASKMODAL);
        return;
    }
    lstrcpynA(s_szPortfolioName, szName, sizeof s_szPortfolioName);
    EndView(hDlg, 1);
}

LRESULT CALLBACK NewPortfolioProc(HWND hDlg, UINT uMsg, WPARAM wParam, LPARAM lParam) {
    switch (uMsg) {
    case WM_INITDIALOG:
        DefViewProc(hDlg, uMsg, wParam, lParam);
        PrepareNameField(hDlg);
        return FALSE;
    case WM_COMMAND:
        if (LOWORD(wParam) == IDOK) {
            if (HIWORD(wParam) == BN_CLICKED) OnNewPortfolioOk(hDlg);
            return 0;
        }
        break;
    default: break;
    }
    return DefViewProc(hDlg, uMsg, wParam, lParam);
}

} // namespace

int NewQuotePage(HWND hParent, int nViewType) {
    if (!KindText(nViewType)) return 0;
    if (nViewType == VT_TABBED && RefuseThirdTabbedView(hParent)) return 0;
    NameRun run;
    run.nKind = nViewType;
    NameRun* pOld = s_pRun;
    s_pRun = &run;
    KdView v = OpenModalView(g_hInst, IDD_NEW_WINDOW_NAME, hParent, NewWindowProc, nullptr);
    int n = v ? ShowViewModal(v, 1) : 0;
    s_pRun = pOld;
    if (run.hExisting && IsWindow(run.hExisting)) {
        ActivateWindow(run.hExisting);
        return n;
    }
    if (n != 1 || !run.szName[0]) return n;
    switch (run.nKind) {
    case VT_CQUOTE:
    case VT_DQUOTE: OpenNamedQuotePage(hParent, run.nKind, run.szName); break;
    case VT_ALERT: OpenNamedAlerts(hParent, run.szName); break;
    case VT_TABBED: OpenTabbedViewByName(run.szName); break;
    default: break;
    }
    return n;
}

int ShowNewPortfolioDialog(HWND hParent) {
    s_szPortfolioName[0] = 0;
    s_hPortfolioExisting = nullptr;
    KdView v = OpenModalView(g_hInst, IDD_NEW_PORTFOLIO, hParent, NewPortfolioProc, nullptr);
    if (!v) return 0;
    int n = ShowViewModal(v, 1);
    if (s_hPortfolioExisting && IsWindow(s_hPortfolioExisting)) {
        ActivateWindow(s_hPortfolioExisting);
        return n;
    }
    if (n == 1 && s_szPortfolioName[0]) {
        if (tdViewSettingsRec* s = PendingSettingsOf(VT_PORTFOLIO)) lstrcpynA(s->szName, s_szPortfolioName, sizeof s->szName);
        CallViewOpener(VT_PORTFOLIO, OpenerParent(hParent), 0, s_szPortfolioName);
    }
    return n;
}
