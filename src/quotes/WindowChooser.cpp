// The window chooser (view 2400): the saved Condensed and Detailed quote pages, alert windows,
// Tabbed Views and Tickers of the installation, one kind at a time, opened, deleted or made new;
// and the new page name dialog (view 2200) of Detailed pages and of batch files.
#include "quotes/QuotePage.h"
#include "quotes/QuotePageFiles.h"
#include "charts/ChartWindow.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <ctype.h>

#include <string>
#include <vector>

#include "toolkit/GwUtil.h"
#include "toolkit/MsgBox.h"
#include "toolkit/TickerStyle.h"
#include "toolkit/ToolkitHost.h"
#include "toolkit/ViewSupport.h"
#include "viewkit.h"

namespace {

// Runs two modal dialogs, one that picks a saved window and one that names a new page, and carries
// out the choice. ChooseExistingWindow opens the chooser, shares a request block with
// ChooseWindowProc through s_pRequest, and opens alert windows and Tickers after the dialog has
// gone. AskNewPageName runs the name dialog, which leaves its answer in s_szNewName, and
// OpenNamedNewPage builds a page from that buffer. Both dialogs report through the end code of the
// modal loop, so state shared with a procedure has to be set before the loop starts.
enum {
    kChooserView = 2400, kNewPageView = 2200, IDC_NEW_NAME = 5487, IDC_NEW_TEXT = 128,
    IDC_DELETE = 5148, IDC_NEW = 8904,
};
// These values index the parallel tables below, so their order must match. They differ from the
// page kinds of the quote page functions, where 0 is Condensed and 1 is Detailed: kDetailed is 4
// here and has to be translated to 1 in each such call.
enum { kCondensed = 0, kAlert = 1, kTabbed = 2, kTicker = 3, kDetailed = 4 };
enum { kAlertViewType = 130, kTabbedViewType = 500 };
// The dialog holds one list box per kind. ChooseExistingWindow shows the one asked for and hides
// the other four.
const int kKindLists[5] = {101, 8652, 103, 5140, 5120};
const char* const kKindPatterns[5] = {"*.QDA", "*.al1", "TabbedView\\*.tfl", "*.WAF", "*.QPA"};
const char* const kKindCaptions[5] = {
    "Existing Condensed Quote Window", "Existing Alert Window", "Existing Tabbed View Window",
    "Existing Ticker Window", "Existing Detailed Quote Window",
};

// The open chooser's request: its kind and the text of the chosen entry (92 bytes as the view
// shares it).
struct ChooserRequest {
    char szText[80];
    int nKind;
    // Byte 0 is set when New was pressed and byte 1 when an alert window or Ticker is to be
    // opened. Both are acted on after the dialog has closed. With 80 bytes of text and a 4-byte
    // kind, the block comes to 92.
    BYTE abReserved[8];
};
static_assert(sizeof(ChooserRequest) == 92, "the chooser's request block");
// Null while no chooser loop is running; ChooseWindowProc then leaves commands to the default
// handler.
ChooserRequest* s_pRequest = nullptr;

// The name dialog: the page kind it creates (1 Detailed, 0 Condensed) and the name block.
int s_nNewKind = 1;
// In batch mode the name is meant for a file, not a page, so the checks for an open page or an
// existing page file are skipped.
bool s_bBatchMode = false;
char s_szNewName[9];

int ListOf(int nKind) { return nKind >= 0 && nKind < 5 ? kKindLists[nKind] : 0; }

// The saved files of the kind; Tabbed Views without their ".tfl".
void FillKindList(HWND hList, int nKind) {
    if (!hList || nKind < 0 || nKind > 4) return;
    // Fills the box straight from the folder. For four of the kinds that is the end of it, and
    // their entries keep the extension, which the delete code relies on.
    FillListWithFiles(hList, kKindPatterns[nKind]);
    if (nKind != kTabbed) return;
    int n = static_cast<int>(SendMessageA(hList, LB_GETCOUNT, 0, 0));
    std::vector<std::string> names;
    // The names are collected first and the box refilled afterwards, because changing entries
    // during the walk would shift the indexes.
    for (int i = 0; i < n; ++i) {
        char sz[MAX_PATH] = "";
        // LB_GETTEXT takes no buffer size, so the length is asked for first and an entry that
        // would not fit is left out.
        if (SendMessageA(hList, LB_GETTEXTLEN, i, 0) >= static_cast<LRESULT>(sizeof sz)) continue;
        SendMessageA(hList, LB_GETTEXT, i, reinterpret_cast<LPARAM>(sz));
        std::string name = sz;
        // "Main.tfl" becomes "Main", whatever the case of the extension. A bare ".tfl" is exactly
        // four characters long and is left as it is.
        if (name.size() > 4 && _stricmp(name.c_str() + name.size() - 4, ".tfl") == 0) name.resize(name.size() - 4);
        names.push_back(name);
    }
    SendMessageA(hList, LB_RESETCONTENT, 0, 0);
    for (const std::string& name : names) SendMessageA(hList, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.c_str()));
}

// The text without its extension, upper-cased (alert and ticker names).
std::string UpperName(const char* psz) {
    std::string name = psz;
    // Cuts at the last dot, so "desk.al1" gives "DESK" and "a.b.waf" gives "A.B".
    size_t dot = name.rfind('.');
    if (dot != std::string::npos) name.resize(dot);
    // The cast keeps characters above 127 from reaching toupper as negative values, for which its
    // behaviour is undefined.
    for (char& c : name) c = static_cast<char>(toupper(static_cast<unsigned char>(c)));
    return name;
}

void Activate(HWND h) {
    if (!h) return;
    // An MDI child is activated by its parent, the MDI client window, through WM_MDIACTIVATE. Any
    // other window is simply brought to the foreground.
    if (GetParent(h) && (GetWindowLongA(h, GWL_EXSTYLE) & WS_EX_MDICHILD))
        SendMessageA(GetParent(h), WM_MDIACTIVATE, reinterpret_cast<WPARAM>(h), 0);
    else SetForegroundWindow(h);
}

// The name of a registered view's settings record, "" when it has none.
std::string ViewName(HWND h) {
    // Tries the quote page records first, then the chart view data, so one call serves different
    // kinds of view. The length is bounded in both cases, as the name may fill its field.
    tdViewSettingsRec* s = QuotePageSettings(h);
    if (s) return std::string(s->szName, strnlen(s->szName, sizeof s->szName));
    std::string name;
    if (tdViewDataRec* d = LockChartViewData(h)) {
        if (d->pSettings) name.assign(d->pSettings->szName, strnlen(d->pSettings->szName, sizeof d->pSettings->szName));
        UnlockChartViewData(h);
    }
    return name;
}

// OK on a Tabbed View: false keeps the chooser open.
bool OpenTabbedChoice(HWND hWnd, const char* pszName) {
    const char* pszCaption = "Unable to open Tabbed View window";
    if (!pszName[0]) {
        ShowMessageBox(hWnd, "Please select a valid entry and try again.", pszCaption, MB_ICONERROR | MB_TASKMODAL);
        return false;
    }
    HWND ah[128];
    // Without the frame service the count is 0, and the choice goes on as if no Tabbed View were
    // open.
    int n = g_Host.pfnGetViewsOfType ? g_Host.pfnGetViewsOfType(ah, kTabbedViewType, 128) : 0;
    // One open Tabbed View still allows another; with two or more the request is refused and the
    // last one listed is activated. This is tested before the name is looked up.
    if (n > 1) {
        ShowMessageBox(hWnd, "Too many Tabbed View windows Open", pszCaption, MB_ICONERROR | MB_TASKMODAL);
        Activate(ah[n - 1]);
        return false;
    }
    if (HWND h = g_Host.pfnFindNamedView ? g_Host.pfnFindNamedView(kTabbedViewType, pszName) : nullptr) {
        BringWindowToTop(h);
        Activate(h);
        return true;
    }
    // A failure to open answers false, which leaves the chooser up for another choice.
    return g_Host.pfnOpenNamedView && g_Host.pfnOpenNamedView(kTabbedViewType, pszName);
}

// After the chooser has gone: an alert window or a Ticker of the chosen name, activated when
// open, else opened.
void OpenAlertOrTicker(HWND hOwner, int nKind, const char* pszText) {
    std::string name = UpperName(pszText);
    if (name.empty()) return;
    if (nKind == kAlert) {
        HWND ah[128];
        int n = g_Host.pfnGetViewsOfType ? g_Host.pfnGetViewsOfType(ah, kAlertViewType, 128) : 0;
        for (int i = 0; i < n; ++i) {
            // Both sides go through UpperName, so the list entry "desk.al1" matches an open window
            // named "DESK" or "desk.al1".
            if (_stricmp(UpperName(ViewName(ah[i]).c_str()).c_str(), name.c_str()) != 0) continue;
            ShowMessageBox(hOwner, "Window Exists. Activating it.", name.c_str(), MB_ICONERROR | MB_TASKMODAL);
            Activate(ah[i]);
            return;
        }
        HCURSOR hOld = SetCursor(LoadCursor(nullptr, IDC_WAIT));
        if (g_Host.pfnOpenNamedView) g_Host.pfnOpenNamedView(kAlertViewType, name.c_str());
        SetCursor(hOld);
        return;
    }
    // When the service finds a Ticker of that name there is nothing left to open.
    if (g_Host.pfnFindTickerWindow && g_Host.pfnFindTickerWindow(name.c_str(), true)) return;
    HCURSOR hOld = SetCursor(LoadCursor(nullptr, IDC_WAIT));
    // The Ticker opener takes no name argument here. The name travels in the pending settings,
    // which the Ticker's WM_CREATE handler copies, so it has to be written before pfnOpenTicker is
    // called.
    if (tdViewSettingsRec* s = g_Host.pfnTickerPendingSettings ? g_Host.pfnTickerPendingSettings() : nullptr) {
        memset(s->szName, 0, sizeof s->szName);
        lstrcpynA(s->szName, name.c_str(), sizeof s->szName);
    }
    if (g_Host.pfnOpenTicker) g_Host.pfnOpenTicker();
    SetCursor(hOld);
}

void SelectedText(HWND hWnd, int nKind, char* pszOut, int cchOut) {
    // The output is emptied first, so a missing list, no selection and an oversized entry all look
    // the same to the caller: an empty string. A text longer than the output buffer is cut to fit.
    pszOut[0] = 0;
    HWND hList = GetDlgItem(hWnd, ListOf(nKind));
    int i = hList ? static_cast<int>(SendMessageA(hList, LB_GETCURSEL, 0, 0)) : LB_ERR;
    if (i == LB_ERR) return;
    char sz[MAX_PATH] = "";
    if (SendMessageA(hList, LB_GETTEXTLEN, i, 0) >= static_cast<LRESULT>(sizeof sz)) return;
    SendMessageA(hList, LB_GETTEXT, i, reinterpret_cast<LPARAM>(sz));
    lstrcpynA(pszOut, sz, cchOut);
}

void EndView(HWND hWnd, int nCode) { vwEndView(vwGetView(hWnd), nCode); }

void OnChooserOk(HWND hWnd) {
    int nKind = s_pRequest->nKind;
    // The choice goes into the request block rather than a local, because ChooseExistingWindow
    // reads it after the dialog is gone.
    SelectedText(hWnd, nKind, s_pRequest->szText, sizeof s_pRequest->szText);
    const char* pszText = s_pRequest->szText;
    if (nKind == kCondensed || nKind == kDetailed) {
        if (!pszText[0]) return;
        // Pages are opened while the chooser is still up. A result of 0 returns here without
        // closing it, so the user can pick another.
        if (OpenPageInWindow(pszText, nKind == kDetailed ? 1 : 0) == 0) return;
    } else if (nKind == kTabbed) {
        if (!OpenTabbedChoice(hWnd, pszText)) return;
    }
    for (int id : {IDOK, IDCANCEL, static_cast<int>(IDC_DELETE)}) EnableWindow(GetDlgItem(hWnd, id), FALSE);
    if (!pszText[0]) return;
    // The alert window or Ticker opens once the chooser is gone (one modal view at a time).
    if (nKind == kAlert || nKind == kTicker) s_pRequest->abReserved[1] = 1;
    EndView(hWnd, 1);
}

void OnChooserDelete(HWND hWnd) {
    int nKind = s_pRequest->nKind;
    char sz[80];
    SelectedText(hWnd, nKind, sz, sizeof sz);
    if (!sz[0]) return;
    if (ShowMessageBox(hWnd, "Delete File Permanantly", sz, MB_YESNO | MB_ICONERROR | MB_TASKMODAL) != IDYES) return;
    if (nKind == kCondensed || nKind == kDetailed) {
        std::string name = sz;
        // Entries of these two kinds still carry a four-character extension: "MAIN.QPA" is cut to
        // "MAIN", the name under which the page's tabs are removed.
        if (name.size() > 4) name.resize(name.size() - 4);
        RemovePageTabEverywhere(name.c_str(), nKind == kDetailed ? 1 : 0);
    }
    // Tabbed View entries were listed without folder and extension, so the path is rebuilt: "Main"
    // becomes "TabbedView\Main.tfl". The other kinds use the entry as listed.
    std::string file = nKind == kTabbed ? std::string("TabbedView\\") + sz + ".tfl" : std::string(sz);
    // The list holds the folder's own files: a name that is not a bare file name is not one.
    if (IsBareFileName(sz)) DeleteFileA(file.c_str());
    HWND hList = GetDlgItem(hWnd, ListOf(nKind));
    int i = static_cast<int>(SendMessageA(hList, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(sz)));
    if (i != LB_ERR) SendMessageA(hList, LB_DELETESTRING, i, 0);
    SendMessageA(hList, LB_SETCURSEL, 0, 0);
    // An index of -1 clears the selection. A second press of Delete then finds no text and does
    // nothing, instead of moving on to the next file.
    SendMessageA(hList, LB_SETCURSEL, static_cast<WPARAM>(-1), 0);
}

LRESULT CALLBACK ChooseWindowProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
    switch (uMsg) {
    case WM_INITDIALOG: {
        LRESULT lr = DefViewProc(hWnd, uMsg, wParam, lParam);
        HINSTANCE hInst = g_Host.hInstance ? g_Host.hInstance : GetModuleHandleA(nullptr);
        if (HICON h = LoadIconA(hInst, "IDI_GENERALB")) SendMessageA(hWnd, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(h));
        if (HICON h = LoadIconA(hInst, "IDI_GENERALS")) SendMessageA(hWnd, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(h));
        return lr;
    }
    case WM_COMMAND:
        // The request is attached only just before the modal loop starts, so a command arriving
        // while the dialog is being built must not reach the code below, which reads it.
        if (!s_pRequest) break;
        switch (LOWORD(wParam)) {
        case IDOK: OnChooserOk(hWnd); return 0;
        case IDC_DELETE: OnChooserDelete(hWnd); return 0;
        case IDC_NEW: {
            int nKind = s_pRequest->nKind;
            if (nKind == kTicker) {
                // The style dialog closes the chooser itself when it opens a Ticker.
                if (ShowTickerStyleDialog(hWnd) == 0) EndView(hWnd, 2);
                return 0;
            }
            // The new window's name is asked once the chooser has gone (one modal view at a time).
            s_pRequest->abReserved[0] = 1;
            EndView(hWnd, 2);
            return 0;
        }
        default: break;
        }
        // A double click in the list of the current kind counts as OK.
        if (LOWORD(wParam) == ListOf(s_pRequest->nKind) && HIWORD(wParam) == LBN_DBLCLK) {
            OnChooserOk(hWnd);
            return 0;
        }
        break;
    default: break;
    }
    return DefViewProc(hWnd, uMsg, wParam, lParam);
}

LRESULT CALLBACK NewPageProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
    switch (uMsg) {
    case WM_INITDIALOG: {
        LRESULT lr = DefViewProc(hWnd, uMsg, wParam, lParam);
        // The limit is 8 characters, the buffer less its terminator, so a name cannot be typed
        // that would later be cut.
        SendDlgItemMessageA(hWnd, IDC_NEW_NAME, EM_LIMITTEXT, sizeof s_szNewName - 1, 0);
        if (s_bBatchMode) {
            SetWindowTextA(hWnd, "Batch File Name");
            SetDlgItemTextA(hWnd, IDC_NEW_TEXT, "Enter File Name to Save As:");
        } else if (s_nNewKind == 0) {
            SetWindowTextA(hWnd, "Create New Condensed Quote Window");
            SetDlgItemTextA(hWnd, IDC_NEW_TEXT, "Enter New Condensed Quote Window Name");
        }
        (void)lr;
        SetFocus(GetDlgItem(hWnd, IDC_NEW_NAME));
        // FALSE tells the dialog manager that the focus has been set by hand; TRUE would let it
        // move the focus to its own first control.
        return FALSE;
    }
    case WM_COMMAND:
        if (LOWORD(wParam) == IDOK && HIWORD(wParam) == BN_CLICKED) {
            char sz[16] = "";
            GetDlgItemTextA(hWnd, IDC_NEW_NAME, sz, sizeof s_szNewName);
            lstrcpynA(s_szNewName, sz, sizeof s_szNewName);
            // An empty name keeps the dialog open without a message.
            if (!s_szNewName[0]) return 0;
            CharUpperA(s_szNewName);
            if (s_bBatchMode) {
                EndView(hWnd, 1);
                return 0;
            }
            // A page of that name open already: activated instead.
            HWND ah[128];
            // The page kinds 0 and 1 also serve as view type numbers, so the kind can be passed
            // directly.
            int n = g_Host.pfnGetViewsOfType ? g_Host.pfnGetViewsOfType(ah, s_nNewKind, 128) : 0;
            for (int i = 0; i < n; ++i) {
                tdViewSettingsRec* s = QuotePageSettings(ah[i]);
                if (s && lstrcmpiA(s->szName, s_szNewName) == 0) {
                    ShowMessageBox(hWnd, "Window Exists. Activating Window.", s_szNewName, MB_ICONERROR | MB_TASKMODAL);
                    // The dialog ends with the same code 1 as for a new name. AskNewPageName
                    // therefore looks for an open page again and answers false, so no second page
                    // is opened.
                    EndView(hWnd, 1);
                    if (GetParent(ah[i]) && (GetWindowLongA(ah[i], GWL_EXSTYLE) & WS_EX_MDICHILD))
                        SendMessageA(GetParent(ah[i]), WM_MDIACTIVATE, reinterpret_cast<WPARAM>(ah[i]), 0);
                    else SetForegroundWindow(ah[i]);
                    return 0;
                }
            }
            char szFile[32];
            QuotePageFileName(szFile, sizeof szFile, s_szNewName, s_nNewKind);
            // A saved page of this name, even one not open, must not be replaced by a new one; the
            // dialog stays up for another name.
            if (GetFileAttributesA(szFile) != INVALID_FILE_ATTRIBUTES) {
                ShowMessageBox(hWnd, "Page Exist Please Choose a Different Name", "New Page Error",
                               MB_ICONERROR | MB_TASKMODAL);
                return 0;
            }
            EndView(hWnd, 1);
            return 0;
        }
        // Other notifications from the OK button are consumed here and do not reach the default
        // procedure.
        if (LOWORD(wParam) == IDOK) return 0;
        break;
    default: break;
    }
    return DefViewProc(hWnd, uMsg, wParam, lParam);
}

HINSTANCE Module() { return g_Host.hInstance ? g_Host.hInstance : GetModuleHandleA(nullptr); }

// Runs the name dialog for a kind; true with a new, unused name in s_szNewName.
bool AskNewPageName(HWND hOwner, int nKind, bool bBatchMode) {
    s_nNewKind = nKind;
    s_bBatchMode = bBatchMode;
    // Clearing the buffer keeps the name from an earlier run out of this one. After a cancel it
    // may still be empty, which the test below treats as no answer.
    memset(s_szNewName, 0, sizeof s_szNewName);
    KdView v = OpenModalView(Module(), kNewPageView, hOwner, NewPageProc, nullptr);
    if (!v) return false;
    int n = RunViewModal(v, 1);
    if (n != 1 || !s_szNewName[0]) return false;
    if (bBatchMode) return true;
    // The dialog closed on an open page's name too: only a name without a page opens one.
    char szFile[32];
    QuotePageFileName(szFile, sizeof szFile, s_szNewName, nKind);
    HWND ah[128];
    int nOpen = g_Host.pfnGetViewsOfType ? g_Host.pfnGetViewsOfType(ah, nKind, 128) : 0;
    for (int i = 0; i < nOpen; ++i) {
        tdViewSettingsRec* s = QuotePageSettings(ah[i]);
        if (s && lstrcmpiA(s->szName, s_szNewName) == 0) return false;
    }
    return GetFileAttributesA(szFile) == INVALID_FILE_ATTRIBUTES;
}

} // namespace

int ChooseExistingWindow(HWND hOwner, int nKind) {
    // The zeroed block starts with no text and both after-close flags off, so a cancelled dialog
    // leads to no follow-up.
    auto* pReq = static_cast<ChooserRequest*>(calloc(1, sizeof(ChooserRequest)));
    if (!pReq) return 0;
    pReq->nKind = nKind;
    KdView v = OpenModalView(Module(), kChooserView, hOwner, ChooseWindowProc, nullptr);
    if (!v) {
        free(pReq);
        return 0;
    }
    HWND hWnd = vwGetViewWindow(static_cast<HVIEW>(v));
    if (nKind >= 0 && nKind < 5) SetWindowTextA(hWnd, kKindCaptions[nKind]);
    for (int i = 0; i < 5; ++i) ShowWindow(GetDlgItem(hWnd, kKindLists[i]), i == nKind ? SW_SHOW : SW_HIDE);
    FillKindList(GetDlgItem(hWnd, ListOf(nKind)), nKind);
    // The earlier pointer is restored after the loop, so a chooser run from within another one
    // does not leave the outer one with a freed request.
    ChooserRequest* pOld = s_pRequest;
    s_pRequest = pReq;
    int n = RunViewModal(v, 1);
    s_pRequest = pOld;
    // The results are copied out before the block is freed; everything after that uses the copies.
    bool bNew = pReq->abReserved[0] != 0, bOpen = pReq->abReserved[1] != 0;
    std::string chosen(pReq->szText, strnlen(pReq->szText, sizeof pReq->szText));
    free(pReq);
    // The view type to create for each chooser kind, with Condensed 0 and Detailed 1. Ticker has
    // -1 because its New button goes through the style dialog, so nothing more is created here.
    static const int kNewTypes[5] = {0, kAlertViewType, kTabbedViewType, -1, 1};
    if (bNew && nKind >= 0 && nKind < 5 && kNewTypes[nKind] >= 0 && g_Host.pfnNewQuotePage) g_Host.pfnNewQuotePage(hOwner, kNewTypes[nKind]);
    if (bOpen) OpenAlertOrTicker(hOwner, nKind, chosen.c_str());
    // Reset at the end, because OpenNamedNewPage tests this mode for 3 and a value left over would
    // steer the next new page into a tab.
    g_nPageOpenMode = 0;
    return n;
}

// Points at the shared name buffer, not at a copy. The next run of the name dialog or of
// OpenNewNamedPage overwrites it.
const char* NewPageDialogName() { return s_szNewName; }

int OpenNewPageDialog(HWND hOwner, bool bBatchMode) {
    if (!AskNewPageName(hOwner, 1, bBatchMode)) return 0;
    // A batch caller gets just the 1 and fetches the name through NewPageDialogName; no page is
    // opened.
    if (bBatchMode) return 1;
    return OpenNamedNewPage(hOwner, 1);
}

int OpenNewNamedPage(HWND hOwner, int nKind, const char* pszName) {
    // Stands in for the name dialog by filling its buffer directly. The name is cut to 8
    // characters, and neither open pages nor existing files are checked here.
    lstrcpynA(s_szNewName, pszName, sizeof s_szNewName);
    return OpenNamedNewPage(hOwner, nKind == 1 ? 1 : 0);
}

int OpenNamedNewPage(HWND hOwner, int nKind) {
    lstrcpynA(g_szCurrentPageName, s_szNewName, sizeof g_szCurrentPageName);
    if (g_Host.pfnCurrentViewSettings) {
        if (tdViewSettingsRec* s = g_Host.pfnCurrentViewSettings()) {
            // The link group and size are zeroed in the shared settings so that values left by an
            // earlier page do not carry over to the new one.
            s->nLinkGroup = 0;
            s->nWidth = 0;
            s->nHeight = 0;
        }
    }
    if (nKind == 1) {
        // A saved Detailed default block, when the installation has one.
        if (FILE* f = fopen("dq.def", "rb")) {
            tdViewParamsRec rec;
            // The block is taken only when a complete record was read; a shorter file leaves the
            // built-in default untouched.
            if (fread(&rec, 1, sizeof rec, f) == sizeof rec) {
                if (tdViewParamsRec* def = QuotePageDefaultBlock(1, false)) *def = rec;
            }
            fclose(f);
        }
    }
    // Opened from a tab's menu: the page becomes a tab of the remembered window.
    if (g_nPageOpenMode == 3 && IsWindow(g_hRememberedPageWindow) && QuotePageKind(g_hRememberedPageWindow) == nKind) {
        HWND h = g_hRememberedPageWindow;
        SwitchQuotePage(h);
        return 1;
    }
    g_nPageOpenMode = 0;
    return OpenQuotePage(hOwner, nKind);
}

// Returns whether the command was one of the chooser's, not whether a window was opened: a
// cancelled chooser still answers true.
bool RunQuotePageFrameCommand(HWND hOwner, int nCommand) {
    switch (nCommand) {
    case 5093: ChooseExistingWindow(hOwner, kDetailed); return true;
    case 5095: ChooseExistingWindow(hOwner, kCondensed); return true;
    case 6914: ChooseExistingWindow(hOwner, kTicker); return true;
    case 2036: ChooseExistingWindow(hOwner, kTabbed); return true;
    case 8651: ChooseExistingWindow(hOwner, kAlert); return true;
    default: return false;
    }
}
