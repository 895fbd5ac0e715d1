// "Filter News Setup" (view 6129): the symbols a news window shows stories of and, for the
// installations with several news sources, the sources it shows. The symbols come from the
// field, from saved quote pages or from the open Portfolio Analysis window.
#include "frame/NameDialogs.h"

#include <string.h>

#include <string>

#include "frame/Frame.h"
#include "news/NewsFilter.h"
#include "toolkit/EventLog.h"
#include "toolkit/GwUtil.h"
#include "toolkit/MsgBox.h"
#include "toolkit/ToolkitHost.h"
#include "toolkit/ViewSupport.h"
#include "viewkit.h"
#include "../../resources/namedialogs_ids.h"

void (*g_pfnImportPageRows)(HWND hList, const char* pszPageFile, int nKind) = nullptr;

namespace {

const int kSymbolMax = 31;
const int kGrowth = 86;
const int kRefreshCommand = 5333;
const char* const kSources[] = {"Dow Jones Broad Tape", "Hrwg IOI", "KD Package A",
                                "KD Package B", "KD Package C", "KD Package D"};
const int kSourceCount = 6;
const DWORD kListedSources = (1u << kSourceCount) - 1;

struct FilterRun {
    HWND hNews = nullptr;
    tdNewsFilterRec* pFilter = nullptr;
    bool bSources = false;
    DWORD dwMarks = 0; // the source list's marks, bit n for source n
};
FilterRun* s_pRun = nullptr;

bool HasNewsSources(int nInstallType) {
    switch (nInstallType) {
    case 3: case 99: case 120: case 125: case 137: case 140: return true;
    default: return false;
    }
}

HWND Item(HWND hDlg, int nId) { return GetDlgItem(hDlg, nId); }

int SelectedCount(HWND hDlg) { return static_cast<int>(SendDlgItemMessageA(hDlg, IDC_FN_SELECTED, LB_GETCOUNT, 0, 0)); }

void UpdateDeleteButtons(HWND hDlg) {
    EnableWindow(Item(hDlg, IDC_FN_DELETE_ALL), SelectedCount(hDlg) > 0);
    EnableWindow(Item(hDlg, IDC_FN_DELETE),
                 SendDlgItemMessageA(hDlg, IDC_FN_SELECTED, LB_GETCURSEL, 0, 0) != LB_ERR);
}

// Adds a symbol unless an item equals it exactly.
void AddSymbol(HWND hDlg, const char* pszSymbol) {
    char sz[kSymbolMax + 1];
    lstrcpynA(sz, pszSymbol, sizeof sz);
    CharUpperA(sz);
    if (!sz[0]) return;
    HWND hList = Item(hDlg, IDC_FN_SELECTED);
    if (SendMessageA(hList, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(sz)) != LB_ERR) {
        char szHave[kSymbolMax + 1] = "";
        int n = SelectedCount(hDlg);
        for (int i = 0; i < n; ++i) {
            SendMessageA(hList, LB_GETTEXT, i, reinterpret_cast<LPARAM>(szHave));
            if (strcmp(szHave, sz) == 0) return; // the exact text only
        }
    }
    SendMessageA(hList, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(sz));
}

void AddFieldSymbol(HWND hDlg) {
    char sz[kSymbolMax + 1] = "";
    GetDlgItemTextA(hDlg, IDC_FN_SYMBOL, sz, sizeof sz);
    AddSymbol(hDlg, sz);
    SetDlgItemTextA(hDlg, IDC_FN_SYMBOL, "");
    SetFocus(Item(hDlg, IDC_FN_SYMBOL));
    UpdateDeleteButtons(hDlg);
}

void FillFromFilterText(HWND hDlg, const char* pszFilter) {
    std::string s = pszFilter;
    size_t pos = 0;
    while (pos < s.size()) {
        size_t end = s.find(',', pos);
        if (end == std::string::npos) end = s.size();
        std::string sym = s.substr(pos, end - pos);
        if (!sym.empty()) AddSymbol(hDlg, sym.c_str());
        pos = end + 1;
    }
}


// The sources' frame and list shown, OK and Cancel moved to their markers, the dialog taller.
void ShowSources(HWND hDlg) {
    ShowWindow(Item(hDlg, IDC_FN_SOURCES_FRAME), SW_SHOW);
    HWND hList = Item(hDlg, IDC_FN_SOURCES);
    ShowWindow(hList, SW_SHOW);
    for (int i = 0; i < kSourceCount; ++i) SendMessageA(hList, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(kSources[i]));
    const int aButtons[2][2] = {{IDC_FN_OK, IDC_FN_OK_MARK}, {IDCANCEL, IDC_FN_CANCEL_MARK}};
    for (const auto& b : aButtons) {
        RECT rc;
        GetWindowRect(Item(hDlg, b[1]), &rc);
        MapWindowPoints(nullptr, hDlg, reinterpret_cast<POINT*>(&rc), 2);
        SetWindowPos(Item(hDlg, b[0]), nullptr, rc.left, rc.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    }
    RECT rc;
    GetWindowRect(hDlg, &rc);
    SetWindowPos(hDlg, nullptr, 0, 0, rc.right - rc.left, rc.bottom - rc.top + kGrowth, SWP_NOMOVE | SWP_NOZORDER);
}

void OnInit(HWND hDlg) {
    SendDlgItemMessageA(hDlg, IDC_FN_SYMBOL, EM_LIMITTEXT, kSymbolMax, 0);
    if (s_pRun->bSources) ShowSources(hDlg);
    FillListWithFiles(Item(hDlg, IDC_FN_CQ_LIST), "*.QDA");
    FillListWithFiles(Item(hDlg, IDC_FN_DQ_LIST), "*.QPA");
    FillFromFilterText(hDlg, NewsFilterText(s_pRun->pFilter));
    for (int id : {IDC_FN_ADD, IDC_FN_ADD_CQ, IDC_FN_ADD_DQ}) EnableWindow(Item(hDlg, id), FALSE);
    UpdateDeleteButtons(hDlg);
    SetFocus(Item(hDlg, IDC_FN_SYMBOL));
}

// The page chosen in a page list goes through the quote pages' row import.
void ImportFromPageList(HWND hDlg, int nListId) {
    HWND hPages = Item(hDlg, nListId);
    LRESULT i = SendMessageA(hPages, LB_GETCURSEL, 0, 0);
    if (i == LB_ERR) return;
    char szFile[MAX_PATH] = "";
    if (SendMessageA(hPages, LB_GETTEXTLEN, i, 0) >= static_cast<LRESULT>(sizeof szFile)) return;
    SendMessageA(hPages, LB_GETTEXT, i, reinterpret_cast<LPARAM>(szFile));
    if (g_pfnImportPageRows) g_pfnImportPageRows(Item(hDlg, IDC_FN_SELECTED), szFile, nListId == IDC_FN_CQ_LIST ? 0 : 1);
    else LogEvent("Filter News Setup: page rows of %s cannot be read yet", szFile);
    UpdateDeleteButtons(hDlg);
}

void AddPortfolioSymbols(HWND hDlg) {
    int n = g_Host.pfnOpenPositionCount ? g_Host.pfnOpenPositionCount() : -1;
    for (int i = 0; i < n; ++i) {
        char sz[kSymbolMax + 1] = "";
        if (!g_Host.pfnOpenPositionSymbol || !g_Host.pfnOpenPositionSymbol(i, sz)) break;
        AddSymbol(hDlg, sz);
    }
    UpdateDeleteButtons(hDlg);
}

void OnOk(HWND hDlg) {
    std::string text;
    HWND hList = Item(hDlg, IDC_FN_SELECTED);
    int n = SelectedCount(hDlg);
    for (int i = 0; i < n; ++i) {
        char sz[kSymbolMax + 1] = "";
        if (SendMessageA(hList, LB_GETTEXTLEN, i, 0) > kSymbolMax) continue;
        SendMessageA(hList, LB_GETTEXT, i, reinterpret_cast<LPARAM>(sz));
        text += ",";
        text += sz;
    }
    if (n > 0) text += ",";
    tdNewsFilterRec* p = s_pRun->pFilter;
    bool bChanged = false;
    if (s_pRun->bSources) {
        if (!(s_pRun->dwMarks & kListedSources)) {
            ShowMessageBox(hDlg, "At least one News source must be selected.", "Warning", MB_ICONWARNING);
            return;
        }
        DWORD dwMask = (s_pRun->dwMarks & kListedSources) | ~kListedSources;
        if (dwMask != p->dwSourceMask) {
            p->dwSourceMask = dwMask;
            bChanged = true;
        }
    }
    if (text != NewsFilterText(p)) {
        if (!SetNewsFilterText(p, text.c_str())) {
            LogEvent("Filter News Setup: no memory for the filter");
            return;
        }
        bChanged = true;
    }
    HWND hNews = s_pRun->hNews;
    vwEndView(vwGetView(hDlg), 1);
    if (bChanged && hNews && IsWindow(hNews)) PostMessageA(hNews, WM_COMMAND, kRefreshCommand, 0);
}

void DrawSource(const DRAWITEMSTRUCT* d) {
    if (d->itemID == static_cast<UINT>(-1)) return;
    HDC hdc = d->hDC;
    RECT rc = d->rcItem;
    HBRUSH hBack = CreateSolidBrush((d->itemState & ODS_SELECTED) ? RGB(0xC8, 0xC8, 0xC8) : RGB(255, 255, 255));
    FillRect(hdc, &rc, hBack);
    DeleteObject(hBack);
    int nMid = (rc.top + rc.bottom) / 2;
    RECT rcBox = {rc.left + 2, nMid - 6, rc.left + 14, nMid + 6};
    FrameRect(hdc, &rcBox, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    if (s_pRun && (s_pRun->dwMarks & (1u << d->itemID))) {
        HPEN hPen = CreatePen(PS_SOLID, 2, RGB(255, 0, 0));
        HGDIOBJ hOld = SelectObject(hdc, hPen);
        POINT pts[3] = {{rcBox.left + 2, nMid}, {rcBox.left + 5, rcBox.bottom - 3}, {rcBox.right - 2, rcBox.top + 2}};
        Polyline(hdc, pts, 3);
        SelectObject(hdc, hOld);
        DeleteObject(hPen);
    }
    char sz[64] = "";
    SendMessageA(d->hwndItem, LB_GETTEXT, d->itemID, reinterpret_cast<LPARAM>(sz));
    RECT rcText = rc;
    rcText.left += 20;
    SetBkMode(hdc, TRANSPARENT);
    SetTextColor(hdc, RGB(0, 0, 0));
    DrawTextA(hdc, sz, -1, &rcText, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
}

void ToggleSource(HWND hDlg) {
    HWND hList = Item(hDlg, IDC_FN_SOURCES);
    LRESULT i = SendMessageA(hList, LB_GETCURSEL, 0, 0);
    if (i == LB_ERR || i >= kSourceCount) return;
    s_pRun->dwMarks ^= 1u << i;
    RECT rc;
    SendMessageA(hList, LB_GETITEMRECT, i, reinterpret_cast<LPARAM>(&rc));
    InvalidateRect(hList, &rc, TRUE);
}

bool OnCommand(HWND hDlg, int nId, int nCode) {
    switch (nId) {
    case IDOK: // Enter
        if (GetFocus() == Item(hDlg, IDC_FN_SYMBOL)) AddFieldSymbol(hDlg);
        return true;
    case IDC_FN_SYMBOL:
        if (nCode == EN_CHANGE) EnableWindow(Item(hDlg, IDC_FN_ADD), GetWindowTextLengthA(Item(hDlg, IDC_FN_SYMBOL)) > 0);
        return true;
    case IDC_FN_ADD: AddFieldSymbol(hDlg); return true;
    case IDC_FN_ADD_CQ: ImportFromPageList(hDlg, IDC_FN_CQ_LIST); return true;
    case IDC_FN_ADD_DQ: ImportFromPageList(hDlg, IDC_FN_DQ_LIST); return true;
    case IDC_FN_CQ_LIST:
    case IDC_FN_DQ_LIST:
        if (nCode == LBN_DBLCLK) ImportFromPageList(hDlg, nId);
        if (nCode == LBN_SETFOCUS) {
            EnableWindow(Item(hDlg, IDC_FN_ADD), FALSE);
            EnableWindow(Item(hDlg, IDC_FN_ADD_CQ), nId == IDC_FN_CQ_LIST);
            EnableWindow(Item(hDlg, IDC_FN_ADD_DQ), nId == IDC_FN_DQ_LIST);
        }
        return true;
    case IDC_FN_PORTFOLIO: AddPortfolioSymbols(hDlg); return true;
    case IDC_FN_SELECTED: UpdateDeleteButtons(hDlg); return true;
    case IDC_FN_DELETE: {
        LRESULT i = SendDlgItemMessageA(hDlg, IDC_FN_SELECTED, LB_GETCURSEL, 0, 0);
        if (i != LB_ERR) SendDlgItemMessageA(hDlg, IDC_FN_SELECTED, LB_DELETESTRING, i, 0);
        UpdateDeleteButtons(hDlg);
        return true;
    }
    case IDC_FN_DELETE_ALL:
        SendDlgItemMessageA(hDlg, IDC_FN_SELECTED, LB_RESETCONTENT, 0, 0);
        UpdateDeleteButtons(hDlg);
        return true;
    case IDC_FN_SOURCES:
        if (nCode == LBN_DBLCLK) ToggleSource(hDlg);
        return true;
    case IDC_FN_OK: OnOk(hDlg); return true;
    default: return false;
    }
}

LRESULT CALLBACK FilterNewsProc(HWND hDlg, UINT uMsg, WPARAM wParam, LPARAM lParam) {
    switch (uMsg) {
    case WM_INITDIALOG: {
        DefViewProc(hDlg, uMsg, wParam, lParam);
        if (s_pRun) OnInit(hDlg);
        return FALSE;
    }
    case WM_DRAWITEM:
        if (wParam == IDC_FN_SOURCES) {
            DrawSource(reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
            return TRUE;
        }
        break;
    case WM_COMMAND:
        if (s_pRun && OnCommand(hDlg, LOWORD(wParam), HIWORD(wParam))) return 0;
        break;
    default: break;
    }
    return DefViewProc(hDlg, uMsg, wParam, lParam);
}

} // namespace

int ShowFilterNewsSetup(HWND hNewsWindow, tdNewsFilterRec* pFilter) {
    if (!pFilter) return 0;
    FilterRun run;
    run.hNews = hNewsWindow;
    run.pFilter = pFilter;
    run.bSources = HasNewsSources(g_Settings.nInstallType);
    run.dwMarks = pFilter->dwSourceMask & kListedSources;
    FilterRun* pOld = s_pRun;
    s_pRun = &run;
    KdView v = OpenModalView(g_hInst, IDD_FILTER_NEWS, hNewsWindow, FilterNewsProc, nullptr);
    int n = v ? RunViewModal(v, 1) : -1;
    s_pRun = pOld;
    if (n < 0) {
        ShowMessageBox(hNewsWindow, "Unable to display view", "System Error", MB_SYSTEMMODAL | MB_ICONERROR);
        return 0;
    }
    return n == 1 ? 1 : 0;
}
