// The Top Ten window: the lists of "texch.tab" in its drop-down list, the request of the chosen
// one, and its rows from message 18's symbols kept current by their quotes.
#include "news/TopTenWindow.h"

#include <string.h>

#include <algorithm>
#include <map>
#include <string>

#include "WinTbl.h"
#include "WinTblRec.h"
#include "feed/Feed.h"
#include "feed/QuoteRecord.h"
#include "news/TimeSalesWindow.h"
#include "news/TopTenFiles.h"
#include "news/TopTenList.h"
#include "news/TopTenRows.h"
#include "toolkit/EventLog.h"
#include "toolkit/GdiCache.h"
#include "toolkit/GwUtil.h"
#include "toolkit/GwTable.h"
#include "toolkit/GwTrade.h"
#include "toolkit/ToolkitHost.h"
#include "toolkit/ViewSupport.h"
#include "viewkit.h"

namespace {

const int kViewType = 160;
const int kMaxRows = 10;
// From the exit dialog when it saves the layout (the frame's UM_TOPTENSAVEPAGES).
const UINT UM_DELETETOPTENBACKUPS = 5488;

const UINT UM_TTVIEWSAVESTATE = 5096, UM_TTSCHEME = 5044, UM_TTPRINTVIEW = 5856, UM_TTCLOSELAYOUT = 3024,
           UM_TTCLOSEALLQUIT = 5604, UM_TTSETFONT = 5053;

// A window's own state: the name its list is requested and stored under, its parameter block
// (colours, scheme, font) and whether the block came from the global one for want of a valid one.
struct TopTenWindow {
    char szList[29] = "";
    char szShared[33] = "";  // the frame's shared symbol text last entered (5025)
    tdViewParamsRec params = {};
    bool bFallback = false;
};
std::map<HWND, TopTenWindow> s_Windows;
// The list the next window opens on: the one last chosen in any window.
char s_szLastList[29] = "";

TopTenWindow* StateOf(HWND hWnd) {
    auto it = s_Windows.find(hWnd);
    return it == s_Windows.end() ? nullptr : &it->second;
}

tdWinTableRec* TableOf(HWND hWnd) { return WtFromWindow(GetDlgItem(hWnd, IDC_TT_TABLE)); }

// The view's settings record: "TOPTEN" in the symbol field (the exit dialog and the list
// broadcast know the window by it), the list name in the next.
void StoreSettings(HWND hWnd, const TopTenWindow& w) {
    ViewRecords v(hWnd);
    if (tdViewSettingsRec* s = v.settings()) {
        lstrcpynA(s->szName, "TOPTEN", sizeof s->szName);
        lstrcpynA(s->szCaption, w.szList, sizeof s->szCaption);
    }
}

// The table's colour indexes: the current four (0-3) and the two schemes' entries they copy,
// basic 4-7 and extended 8-11.
struct TopTenColor {
    const char* pszName;
    COLORREF text, back;
    uint32_t flags;
};
const TopTenColor kColors[] = {
    {"Table Defaults", RGB(255, 255, 255), RGB(0, 0, 0), 1},
    {"Loss", RGB(255, 0, 0), RGB(0, 0, 0), 1},
    {"Gain", RGB(0, 255, 0), RGB(0, 0, 0), 1},
    {"TT_Default_Header", RGB(255, 255, 255), RGB(255, 150, 0), 2},
    {"TT_Basic_Default", RGB(255, 255, 255), RGB(0, 0, 0), 2},
    {"TT_Basic_Loss", RGB(255, 0, 0), RGB(0, 0, 0), 2},
    {"TT_Basic_Gain", RGB(0, 255, 0), RGB(0, 0, 0), 2},
    {"TT_Basic_Header", RGB(255, 255, 255), RGB(255, 150, 0), 2},
    {"TT_Extended_Default", RGB(255, 255, 255), RGB(106, 114, 223), 2},
    {"TT_Extended_Loss", RGB(255, 255, 0), RGB(106, 114, 223), 2},
    {"TT_Extended_Gain", RGB(0, 255, 255), RGB(106, 114, 223), 2},
    {"TT_Extended_Header", RGB(255, 255, 255), RGB(255, 150, 0), 2},
};
// Colour index 12 carries the scheme (1 basic, 0 extended) in both its colours, so it travels
// with the table's settings.
const int kSchemeIndex = 12;

void SetTopTenColorIndexes(tdWinTableRec* t) {
    for (int i = 0; i < static_cast<int>(sizeof kColors / sizeof kColors[0]); ++i) {
        tdWtColorIndexRec e;
        memset(&e, 0, sizeof e);
        e.text = kColors[i].text;
        e.back = kColors[i].back;
        e.flags = kColors[i].flags;
        lstrcpynA(e.name, kColors[i].pszName, sizeof e.name);
        WtSetColorIndex(t, i, &e);
    }
}

int GetTopTenScheme(tdWinTableRec* t) {
    tdWtColorIndexRec e;
    memset(&e, 0, sizeof e);
    if (WtGetColorIndex(t, kSchemeIndex, &e) < 0 || !(e.flags & 1)) return 0;
    return static_cast<int>(e.text);
}

void SetTopTenScheme(tdWinTableRec* t, int nScheme) {
    tdWtColorIndexRec e;
    memset(&e, 0, sizeof e);
    e.text = e.back = static_cast<COLORREF>(nScheme);
    e.flags = 1;
    WtSetColorIndex(t, kSchemeIndex, &e);
}

// The scheme's four entries become the current colours (an unknown scheme is stored as extended);
// the rows keep their indexes, so each keeps the colour of its own change.
void CheckSchemeMenus(HWND hWnd, int nScheme) {
    if (tdWinTableRec* t = TableOf(hWnd)) {
        WtSetMenuItemState(t, 0, IDC_TT_BASIC_COLORS, nScheme == 1 ? MF_CHECKED : MF_UNCHECKED);
        WtSetMenuItemState(t, 0, IDC_TT_EXTENDED_COLORS, nScheme == 1 ? MF_UNCHECKED : MF_CHECKED);
    }
    if (HMENU h = g_Host.hFrame ? GetMenu(g_Host.hFrame) : nullptr) {
        CheckMenuItem(h, IDC_TT_BASIC_COLORS, MF_BYCOMMAND | (nScheme == 1 ? MF_CHECKED : MF_UNCHECKED));
        CheckMenuItem(h, IDC_TT_EXTENDED_COLORS, MF_BYCOMMAND | (nScheme == 1 ? MF_UNCHECKED : MF_CHECKED));
    }
}

void ApplyTopTenScheme(HWND hWnd) {
    tdWinTableRec* t = TableOf(hWnd);
    if (!t) return;
    int nScheme = GetTopTenScheme(t);
    if (nScheme != 0 && nScheme != 1) SetTopTenScheme(t, nScheme = 0);
    const int nFirst = nScheme == 1 ? 4 : 8;
    for (int i = 0; i < 4; ++i) WtSetColorIndexColors(t, i, kColors[nFirst + i].text, kColors[nFirst + i].back);
    if (TopTenWindow* w = StateOf(hWnd)) {
        // The block's current colours (words 2-4 and 42-44) from the scheme's words.
        tdViewParamsRec& p = w->params;
        const int nFrom = nScheme == 1 ? 7 : 4; // word 8 or 5, as an index of aText
        for (int i = 0; i < 3; ++i) {
            p.aText[1 + i] = p.aText[nFrom + i];
            p.aBack[1 + i] = p.aBack[nFrom + i];
        }
        TimeSalesParam(&p, TTP_LIST) = nScheme;
    }
    WtSetColorPair(t, WT_COLOR_HEADERTEXT, 1, kColors[nFirst + 3].text, 0);
    WtSet(t, WT_TBL_CLEAROPTIONS, 0, 0xC0, 0);
    WtSetColorPair(t, WT_COLOR_HEADERGRAD, 2, RGB(255, 118, 0), RGB(255, 158, 0));
    CheckSchemeMenus(hWnd, nScheme);
    InvalidateRect(hWnd, nullptr, TRUE);
}

// The label takes the scheme's default entry's text colour.
COLORREF LabelTextOf(HWND hWnd) {
    TopTenWindow* w = StateOf(hWnd);
    return kColors[w && TimeSalesParam(&w->params, TTP_LIST) == 1 ? 4 : 8].text;
}

COLORREF BackgroundOf(HWND hWnd) {
    TopTenWindow* w = StateOf(hWnd);
    return w ? w->params.aBack[1] : RGB(255, 255, 255);
}

bool HasField(int nField, void* pTable) {
    return WtFindColumn(static_cast<tdWinTableRec*>(pTable), nField, 0) >= 0;
}

void LoadTopTenExchangeList(HWND hWnd) {
    tdWinTableRec* t = TableOf(hWnd);
    HWND hCombo = GetDlgItem(hWnd, IDC_TT_LIST);
    if (!t || !hCombo) return;
    for (const TopTenListEntry& e : ReadTopTenExchangeList("texch.tab", HasField, t)) {
        LRESULT i = SendMessageA(hCombo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(e.sName.c_str()));
        if (i >= 0) SendMessageA(hCombo, CB_SETITEMDATA, static_cast<WPARAM>(i), static_cast<LPARAM>(e.dwKey));
    }
}

// The entry of the list last chosen (found by its shown name), else the first.
void SelectTopTenList(HWND hWnd, const char* pszList) {
    HWND hCombo = GetDlgItem(hWnd, IDC_TT_LIST);
    const char* pszShown = strcmp(pszList, "Int3 Most Active") == 0 ? "OTCBB Most Active" : pszList;
    LRESULT i = *pszShown ? SendMessageA(hCombo, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                         reinterpret_cast<LPARAM>(pszShown))
                          : CB_ERR;
    SendMessageA(hCombo, CB_SETCURSEL, i == CB_ERR ? 0 : static_cast<WPARAM>(i), 0);
}

void ApplyTopTenSort(HWND hWnd) {
    tdWinTableRec* t = TableOf(hWnd);
    HWND hCombo = GetDlgItem(hWnd, IDC_TT_LIST);
    LRESULT i = SendMessageA(hCombo, CB_GETCURSEL, 0, 0);
    if (!t || i == CB_ERR) return;
    DWORD dwKey = static_cast<DWORD>(SendMessageA(hCombo, CB_GETITEMDATA, static_cast<WPARAM>(i), 0));
    int nDirection = TopTenSortDirection(dwKey), nField = TopTenSortField(dwKey);
    if (nDirection == TT_SORT_NONE || nField < 0) return;
    int nCol = WtFindColumn(t, nField, 0);
    if (nCol < 0) return;
    WtSortByColumn(t, 0, nCol, 1, nDirection == TT_SORT_ASCENDING ? WT_CF_ASC : WT_CF_DESC);
    WtSet(t, WT_PREF_CLEAR, 0, 0x80, 0); // the list's own order: no Sort page
}

// The row of a symbol (the table's row number, which its colour and state go by: a sort moves
// the positions, not the rows), -1 when it has none.
int FindSymbolRow(tdWinTableRec* t, const char* pszSymbol, tdTopTenRow* pRow) {
    int n = WtGet(t, WT_ROW_COUNT, 0, nullptr);
    for (int i = 0; i < n; ++i) {
        int nRow = WtDo(t, WT_ROW_READAT, i, pRow);
        if (nRow >= 0 && strncmp(pRow->cSymbol, pszSymbol, sizeof pRow->cSymbol) == 0) return nRow;
    }
    return -1;
}

// The quote callback (window, unused, row, quote index): the row of the symbol takes its prices;
// a symbol without a row gets one while the table has fewer than ten.
int __cdecl TopTenQuoteTask(intptr_t nUser, int, int, int nIndex) {
    HWND hWnd = reinterpret_cast<HWND>(nUser);
    tdWinTableRec* t = StateOf(hWnd) ? TableOf(hWnd) : nullptr;
    if (!t || !bFeedPrint || !IsSymbolIndex(nIndex)) return 0;
    const tdQBufRec& q = QBuf[nIndex];
    char szSymbol[32];
    lstrcpynA(szSymbol, q.szSymbol, sizeof szSymbol);
    tdTopTenRow r;
    memset(&r, 0, sizeof r);
    int nRow = FindSymbolRow(t, szSymbol, &r);
    if (nRow < 0) {
        memset(&r, 0, sizeof r);
        lstrcpynA(r.cSymbol, szSymbol, sizeof r.cSymbol);
        r.nQBIndex = nIndex;
        lstrcpynA(r.cNasdaqvol, TopTenList().szListName, sizeof r.cNasdaqvol);
    }
    int n = IsSymbolIndex(r.nQBIndex) ? r.nQBIndex : nIndex;
    if (!r.cFullName[0] && QExt)
        lstrcpynA(r.cFullName, QExt[n].szCompanyName,
                  static_cast<int>(std::min(sizeof r.cFullName, sizeof QExt[n].szCompanyName + 1)));
    int nColor = FillTopTenRowQuote(&r, QBuf[n]);
    if (!r.cTradedCurrency[0]) GetSymbolCurrency(r.cSymbol, r.cTradedCurrency, n);
    if (nRow >= 0) {
        WtDo(t, WT_ROW_WRITE, nRow, &r);
    } else {
        if (WtGet(t, WT_ROW_COUNT, 0, nullptr) >= kMaxRows) return 0;
        nRow = WtDo(t, WT_ROW_ADD, -1, &r);
        if (nRow < 0) return 0;
    }
    WtSet(t, WT_ROW_STATE, nRow, 0, 0);
    WtSet(t, WT_ROW_COLOR, nRow, nColor, 0);
    return 0;
}

// The list buffer's symbols, the tenth first, as rows subscribed to their quotes.
void FillTopTenTable(HWND hWnd) {
    tdWinTableRec* t = TableOf(hWnd);
    if (!t) return;
    uint8_t bOld = bFeedPrint;
    bFeedPrint = 1;
    const tdTopTenMsg list = TopTenList();
    for (int i = TOP_TEN_SYMBOLS - 1; i >= 0; --i) {
        char szSymbol[TOP_TEN_SYMBOL_BYTES];
        memcpy(szSymbol, list.aszSymbols[i], sizeof szSymbol);
        if (!szSymbol[0]) continue;
        int n = SubscribeSymbol(szSymbol);
        if (!IsSymbolIndex(n)) continue;
        tdTopTenRow r;
        memset(&r, 0, sizeof r);
        lstrcpynA(r.cSymbol, QBuf[n].szSymbol, sizeof r.cSymbol);
        r.nQBIndex = n;
        lstrcpynA(r.cNasdaqvol, list.szListName, sizeof r.cNasdaqvol);
        int nRow = WtDo(t, WT_ROW_ADD, -1, &r);
        if (nRow < 0) continue;
        SubscribeQuote(QBuf[n].szSymbol, 0, TopTenQuoteTask, reinterpret_cast<intptr_t>(hWnd), 0, nRow, n);
        TopTenQuoteTask(reinterpret_cast<intptr_t>(hWnd), 0, nRow, n);
    }
    ApplyTopTenSort(hWnd);
    bFeedPrint = bOld;
}

void OnListArrived(HWND hWnd, TopTenWindow& w) {
    if (strcmp(w.szList, TopTenList().szListName) != 0) return; // another window's list
    UnsubscribeAllQuotes(reinterpret_cast<intptr_t>(hWnd));
    if (tdWinTableRec* t = TableOf(hWnd)) WtClearRows(t, 1);
    FillTopTenTable(hWnd);
}

// A list chosen: the rows go, its name is kept for this window and the next, and it is asked for.
void OnListChosen(HWND hWnd, TopTenWindow& w) {
    UnsubscribeAllQuotes(reinterpret_cast<intptr_t>(hWnd));
    if (tdWinTableRec* t = TableOf(hWnd)) WtClearRows(t, 1);
    char szShown[64] = "";
    HWND hCombo = GetDlgItem(hWnd, IDC_TT_LIST);
    LRESULT i = SendMessageA(hCombo, CB_GETCURSEL, 0, 0);
    if (i != CB_ERR && SendMessageA(hCombo, CB_GETLBTEXTLEN, static_cast<WPARAM>(i), 0) < static_cast<LRESULT>(sizeof szShown))
        SendMessageA(hCombo, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(szShown));
    TopTenRequestName(szShown, w.szList, sizeof w.szList);
    lstrcpynA(s_szLastList, w.szList, sizeof s_szLastList);
    StoreSettings(hWnd, w);
    tdRequestRec r;
    memset(&r, 0, sizeof r);
    r.nType = 23;
    r.nLength = 128;
    lstrcpynA(r.szSymbol, w.szList, sizeof r.szSymbol);
    if (g_Host.pfnSendFeedRequest)
        g_Host.pfnSendFeedRequest(&r);
    else
        LogEvent("Top Ten: no feed to ask for the list \"%s\"", w.szList);
}

void Layout(HWND hWnd) {
    RECT rc;
    GetClientRect(hWnd, &rc);
    MoveWindow(GetDlgItem(hWnd, IDC_TT_LABEL), 72, 2, 100, 21, TRUE);
    MoveWindow(GetDlgItem(hWnd, IDC_TT_LIST), 187, 3, 150, 22 + 200, TRUE);
    int nWidth = rc.right - 2 > 0 ? rc.right - 2 : 0, nHeight = rc.bottom - 44 > 0 ? rc.bottom - 44 : 0;
    MoveWindow(GetDlgItem(hWnd, IDC_TT_TABLE), 0, 42, nWidth, nHeight, TRUE);
}

unsigned HandleOf(HWND hWnd) { return static_cast<unsigned>(reinterpret_cast<UINT_PTR>(hWnd)); }

std::string DefFile(unsigned uHandle) {
    char sz[260];
    return FormatPageFileName(sz, sizeof sz, "", uHandle, "def");
}

// The table's font from the block: its height and face, bold and italic by the block's words.
void ApplyTableFont(HWND hWnd, const tdViewParamsRec& p) {
    tdWinTableRec* t = TableOf(hWnd);
    if (!t || !p.szFace[0]) return;
    LOGFONTA lf;
    memset(&lf, 0, sizeof lf);
    lf.lfHeight = p.nFontHeight;
    lf.lfWeight = p.nBold == 1 ? FW_BOLD : FW_NORMAL;
    lf.lfItalic = p.nItalic == 1 ? 1 : 0;
    lstrcpynA(lf.lfFaceName, p.szFace, static_cast<int>(std::min(sizeof lf.lfFaceName, sizeof p.szFace)));
    WtSet(t, WT_TBL_LOGFONT, 0, reinterpret_cast<INT_PTR>(&lf), 0);
    if (g_Host.pfnSendFontToToolBar) g_Host.pfnSendFontToToolBar(&lf);
}

// The table's font read back into the block (a table file loaded carries its own).
void ReadTableFont(HWND hWnd, tdViewParamsRec* p) {
    tdWinTableRec* t = TableOf(hWnd);
    LOGFONTA lf;
    memset(&lf, 0, sizeof lf);
    if (!t || WtGet(t, WT_TBL_LOGFONT, 0, &lf) < 0 || !lf.lfFaceName[0]) return;
    p->nFontHeight = lf.lfHeight;
    lstrcpynA(p->szFace, lf.lfFaceName, sizeof p->szFace);
    p->nBold = lf.lfWeight == FW_BOLD ? 1 : 0;
    p->nItalic = lf.lfItalic ? 1 : 0;
}

// UM_VIEWLOADSETTINGS at the window's start: a new window takes the global block and the default
// table settings; one restored from a layout its own ".tt" (read once) and ".def".
void LoadSettings(HWND hWnd, TopTenWindow& w, unsigned uSaved, bool bRestored) {
    UnsubscribeAllQuotes(reinterpret_cast<intptr_t>(hWnd));
    tdWinTableRec* t = TableOf(hWnd);
    if (!t) return;
    if (!bRestored) {
        w.params = *TopTenGlobalParams();
        if (WtLoadSettings(t, "ttwtdflt.TTW", 3) < 0) LoadTopTenParams(0, &w.params, &w.bFallback);
    } else {
        LoadTopTenParams(uSaved, &w.params, &w.bFallback);
        WtLoadSettings(t, DefFile(uSaved).c_str(), 3);
    }
    // The scheme the table's settings carry is the window's.
    int nScheme = GetTopTenScheme(t);
    SetTopTenColorIndexes(t);
    if (nScheme != 0 && nScheme != 1) nScheme = 0;
    SetTopTenScheme(t, nScheme);
    TimeSalesParam(&w.params, TTP_LIST) = nScheme;
    ApplyTopTenScheme(hWnd);
    if (!w.params.szFace[0]) {
        lstrcpynA(w.params.szFace, "Arial", sizeof w.params.szFace);
        w.params.nFontHeight = -9;
        w.params.nBold = 1;
    }
    w.params.nLastWindow = static_cast<int32_t>(HandleOf(hWnd));
    TopTenGlobalParams()->nLastWindow = w.params.nLastWindow;
    ApplyTableFont(hWnd, w.params);
    WtClearRows(t, 1);
}

// The table's layout: a restored window's ".def" with its rows (a "TOPTEN" table file of the old
// window is moved aside while it is open); else an older layout file, once; else the columns'
// decimals.
void LoadTableLayout(HWND hWnd, TopTenWindow& w, unsigned uSaved, bool bRestored) {
    tdWinTableRec* t = TableOf(hWnd);
    if (!t) return;
    const std::string sDef = DefFile(uSaved);
    if (bRestored && uSaved && GetFileAttributesA(sDef.c_str()) != INVALID_FILE_ATTRIBUTES &&
        WtLoadSettings(t, sDef.c_str(), 7) >= 0) {
        ReadTableFont(hWnd, &w.params);
        char szFrom[260], szTo[260];
        FormatPageFileName(szFrom, sizeof szFrom, "TOPTEN", uSaved, "DEF");
        FormatPageFileName(szTo, sizeof szTo, "TOPTEN", uSaved, "TTDEFBAK");
        if (GetFileAttributesA(szFrom) != INVALID_FILE_ATTRIBUTES) MoveFileExA(szFrom, szTo, MOVEFILE_REPLACE_EXISTING);
        // The table file's rows are the old window's: the list's own come on request.
        WtClearRows(t, 1);
        return;
    }
    if (w.bFallback) return;
    char szCfg[260];
    FormatPageFileName(szCfg, sizeof szCfg, "", uSaved, "cfg");
    if (uSaved && LoadTableLayoutFile(t, szCfg, kViewType) > 0) {
        DeleteFileA(szCfg);
        return;
    }
    struct Decimals {
        int nField, nDecimals, nFlags;
    };
    for (const Decimals& d : {Decimals{TTF_LAST, 3, 0x6}, Decimals{TTF_PREV, 3, 0x6}, Decimals{TTF_CHANGE, 3, 0x6},
                              Decimals{TTF_PCT_CHANGE, 4, 0x6}, Decimals{TTF_VOLUME, 0, 0xE}}) {
        WtSetColumnDecimals(t, d.nField, d.nDecimals);
        int nCol = WtFindColumn(t, d.nField, 0);
        if (nCol >= 0) WtSetColumnAttr(t, WT_COL_SETFLAGS, nCol, d.nFlags);
    }
}

void AddTableMenu(tdWinTableRec* t) {
    if (g_Host.bFreeWindows) WtAddMenuItem(t, 0, MF_STRING, 6861, "Show/Hide Menu");
    WtAddMenuItem(t, 0, MF_STRING, IDC_TT_BASIC_COLORS, "Basic Colors");
    WtAddMenuItem(t, 0, MF_STRING, IDC_TT_EXTENDED_COLORS, "Extended Colors");
    WtAddMenuItem(t, 0, MF_STRING, 5013, "Reset Defaults");
    WtAddMenuItem(t, 0, MF_SEPARATOR, 0, "");
    WtAddMenuItem(t, 0, MF_STRING, WT_CMD_PREFERENCES, "Preferences...");
    WtAddMenuItem(t, 0, MF_STRING, WT_CMD_COLUMNS, "Setup Columns");
    WtAddMenuItem(t, 0, MF_SEPARATOR, 0, "");
    WtAddMenuItem(t, 0, MF_STRING, 2001, "Set as Default");
}

// UM_VIEWSAVESTATE (a layout saved): the table as "%08x.def" with its rows, the block as "%08x.tt".
void SaveState(HWND hWnd, TopTenWindow& w) {
    {
        ViewRecords v(hWnd);
        if (tdViewSettingsRec* s = v.settings()) s->nFileWindow = static_cast<int>(HandleOf(hWnd));
    }
    if (tdWinTableRec* t = TableOf(hWnd)) {
        const std::string sDef = DefFile(HandleOf(hWnd));
        if (WtSaveSettings(t, sDef.c_str(), 7) < 0) LogEvent("Top Ten: %s not written", sDef.c_str());
    }
    SaveTopTenParams(HandleOf(hWnd), &w.params);
}

// "Set as Default": this window's block and table settings for every new window.
void SetAsDefault(HWND hWnd, TopTenWindow& w) {
    DeleteFileA("ttdefalt.tt");
    SaveTopTenParams(0, &w.params);
    *TopTenGlobalParams() = w.params;
    if (tdWinTableRec* t = TableOf(hWnd))
        if (WtSaveSettings(t, "ttwtdflt.TTW", 3) < 0) LogEvent("Top Ten: ttwtdflt.TTW not written");
}

// "Reset Defaults": the global block, its scheme and font, back on the window.
void ResetDefaults(HWND hWnd, TopTenWindow& w) {
    w.params = *TopTenGlobalParams();
    w.params.nLastWindow = static_cast<int32_t>(HandleOf(hWnd));
    if (tdWinTableRec* t = TableOf(hWnd)) SetTopTenScheme(t, TimeSalesParam(&w.params, TTP_LIST));
    ApplyTableFont(hWnd, w.params);
    ApplyTopTenScheme(hWnd);
}

void ShowWindowMenu(HWND hWnd, const TopTenWindow& w) {
    const bool bBasic = TimeSalesParam(&w.params, TTP_LIST) == 1;
    HMENU h = CreatePopupMenu();
    if (g_Host.bFreeWindows) AppendMenuA(h, MF_STRING, 6861, "Show/Hide Menu");
    AppendMenuA(h, MF_STRING | (bBasic ? MF_CHECKED : 0), IDC_TT_BASIC_COLORS, "Basic Colors");
    AppendMenuA(h, MF_STRING | (bBasic ? 0 : MF_CHECKED), IDC_TT_EXTENDED_COLORS, "Extended Colors");
    AppendMenuA(h, MF_STRING, 5013, "Reset Defaults");
    AppendMenuA(h, MF_SEPARATOR, 0, nullptr);
    AppendMenuA(h, MF_STRING, WT_CMD_PREFERENCES, "Preferences ...");
    AppendMenuA(h, MF_STRING, WT_CMD_COLUMNS, "Setup Columns");
    AppendMenuA(h, MF_SEPARATOR, 0, nullptr);
    AppendMenuA(h, MF_STRING, 2001, "Set as Default");
    BringWindowToTop(hWnd);
    SetFocus(hWnd);
    POINT pt;
    GetCursorPos(&pt);
    TrackPopupMenu(h, TPM_LEFTBUTTON, pt.x, pt.y, 0, hWnd, nullptr);
    DestroyMenu(h);
}

// The window's commands (its menus, the frame's "topten" menu, the table's menu); true when taken.
bool OnCommand(HWND hWnd, TopTenWindow& w, int nId) {
    switch (nId) {
    case 2001: SetAsDefault(hWnd, w); return true;
    case 5013: ResetDefaults(hWnd, w); return true;
    case 5025:
        // The shared symbol entered: kept, the fields shown again, the focus two fields past the
        // first.
        lstrcpynA(w.szShared, g_Host.pszCommandSymbol ? g_Host.pszCommandSymbol : "", sizeof w.szShared);
        InvalidateRect(hWnd, nullptr, FALSE);
        if (HWND hFirst = GetNextDlgTabItem(hWnd, nullptr, FALSE)) {
            SetFocus(hFirst);
            for (int i = 0; i < 2; ++i) SendMessageA(hWnd, WM_NEXTDLGCTL, 0, FALSE);
        }
        return true;
    case 5317: SendMessageA(hWnd, WM_NEXTDLGCTL, 0, FALSE); return true;
    case IDC_TT_BASIC_COLORS: case IDC_TT_EXTENDED_COLORS:
        if (tdWinTableRec* t = TableOf(hWnd)) SetTopTenScheme(t, nId == IDC_TT_BASIC_COLORS ? 1 : 0);
        ApplyTopTenScheme(hWnd);
        return true;
    case 5303: if (g_Host.pfnPrintDialog) g_Host.pfnPrintDialog(hWnd); return true;
    case 6008:
        // "Exit": the frame closes the layout unless the trader declines, then the program.
        if (g_Host.hFrame && SendMessageA(g_Host.hFrame, UM_TTCLOSELAYOUT, 0, 0) != -1) {
            SendMessageA(g_Host.hFrame, UM_TTCLOSEALLQUIT, 0, 0);
            if (IsWindow(hWnd)) DestroyWindow(hWnd);
        }
        return true;
    case 6861:
        if (g_Host.pfnOnViewActivate) g_Host.pfnOnViewActivate(hWnd, WM_COMMAND, 6861, 0);
        return true;
    case WT_CMD_PREFERENCES: case WT_CMD_COLUMNS:
        if (tdWinTableRec* t = TableOf(hWnd)) WtDoCommand(t, nId);
        return true;
    default: return false;
    }
}

void OnTableMenuCommand(HWND hWnd, TopTenWindow& w) {
    tdWinTableRec* t = TableOf(hWnd);
    if (!t) return;
    int n = WtTakeMenuCommand(t);
    if (n > 0 && WtDoCommand(t, n) != 0) OnCommand(hWnd, w, n);
}

void OnInit(HWND hWnd) {
    TopTenWindow& w = s_Windows[hWnd];
    w = TopTenWindow();
    RegisterTopTenWindow(hWnd);
    unsigned uSaved = 0;
    char szList[sizeof w.szList] = "";
    {
        ViewRecords v(hWnd);
        if (tdViewSettingsRec* s = v.settings()) {
            uSaved = static_cast<unsigned>(s->nFileWindow);
            lstrcpynA(szList, s->szCaption, sizeof szList);
        }
    }
    const bool bRestored = uSaved && g_Host.pfnRestoringLayout && g_Host.pfnRestoringLayout();
    tdWinTableRec* t = TableOf(hWnd);
    if (t) {
        SetWindowTextA(t->hwnd, "Top Ten");
        SetTopTenColorIndexes(t);
    }
    LoadTopTenExchangeList(hWnd);
    LoadSettings(hWnd, w, uSaved, bRestored);
    if (t) AddTableMenu(t);
    LoadTableLayout(hWnd, w, uSaved, bRestored);
    {
        ViewRecords v(hWnd);
        if (tdViewSettingsRec* s = v.settings()) s->nFileWindow = static_cast<int>(HandleOf(hWnd));
    }
    if (t) {
        WtSet(t, WT_TBL_CLEAROPTIONS, 0, 0x100, 0);
        WtSet(t, WT_TBL_SETOPTIONS, 0, 0x4, 0);
    }
    ApplyTopTenScheme(hWnd);
    SelectTopTenList(hWnd, szList[0] ? szList : s_szLastList);
    Layout(hWnd);
    OnListChosen(hWnd, w);
    ResetFirmViewFlag(hWnd);
}

LRESULT CALLBACK TopTenProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
    TrackViewZOrder(hWnd, uMsg, wParam, lParam);
    switch (uMsg) {
    case WM_CREATE:
        if (g_Host.pfnInitViewRecords) g_Host.pfnInitViewRecords(hWnd, vwGetView(hWnd), kViewType, nullptr);
        break;
    case WM_INITDIALOG: OnInit(hWnd); return TRUE;
    case WM_DESTROY:
        UnsubscribeAllQuotes(reinterpret_cast<intptr_t>(hWnd));
        UnregisterTopTenWindow(hWnd);
        s_Windows.erase(hWnd);
        if (g_Host.pfnFreeViewRecords) g_Host.pfnFreeViewRecords(hWnd, vwGetView(hWnd));
        if (g_Host.pfnFocusLastWindow) g_Host.pfnFocusLastWindow(hWnd);
        break;
    case WM_ACTIVATE: case WM_MDIACTIVATE: case WM_NCACTIVATE:
        if (ActivateNewsView(hWnd, uMsg, wParam, lParam, kViewType, TableOf(hWnd))) {
            if (TopTenWindow* w = StateOf(hWnd)) CheckSchemeMenus(hWnd, TimeSalesParam(&w->params, TTP_LIST));
            // A window whose list box has lost its choice takes the last list again.
            if (SendDlgItemMessageA(hWnd, IDC_TT_LIST, CB_GETCURSEL, 0, 0) == CB_ERR) SelectTopTenList(hWnd, s_szLastList);
        }
        break;
    case WM_SIZE: Layout(hWnd); break;
    case WM_ERASEBKGND: {
        RECT rc;
        GetClientRect(hWnd, &rc);
        FillRect(reinterpret_cast<HDC>(wParam), &rc, GetCachedSolidBrush(BackgroundOf(hWnd)));
        return 1;
    }
    case WM_CTLCOLORSTATIC:
        SetBkColor(reinterpret_cast<HDC>(wParam), BackgroundOf(hWnd));
        SetTextColor(reinterpret_cast<HDC>(wParam), LabelTextOf(hWnd));
        return reinterpret_cast<LRESULT>(GetCachedSolidBrush(BackgroundOf(hWnd)));
    case WM_RBUTTONDOWN:
        if (TopTenWindow* w = StateOf(hWnd)) ShowWindowMenu(hWnd, *w);
        return 0;
    case UM_TTSCHEME: ApplyTopTenScheme(hWnd); return 0;
    case UM_TTSETFONT:
        // The control bar's font: the table, and the block keeps it.
        if (TopTenWindow* w = StateOf(hWnd))
            if (lParam)
                if (tdWinTableRec* t = TableOf(hWnd)) {
                    WtSet(t, WT_TBL_LOGFONT, 0, lParam, 0);
                    ReadTableFont(hWnd, &w->params);
                }
        return 0;
    case UM_TTVIEWSAVESTATE:
        if (TopTenWindow* w = StateOf(hWnd)) SaveState(hWnd, *w);
        return 0;
    case UM_TTPRINTVIEW:
        ForwardPrintView(hWnd, wParam, lParam);
        return 0;
    case UM_DELETETOPTENBACKUPS:
        if (wParam == 1) DeleteTopTenBackups();
        return 0;
    case UM_TOPTENLIST:
        if (TopTenWindow* w = StateOf(hWnd)) OnListArrived(hWnd, *w);
        return 0;
    case WM_COMMAND: {
        TopTenWindow* w = StateOf(hWnd);
        if (!w) break;
        if (g_Host.pfnHandleWindowCommand && g_Host.pfnHandleWindowCommand(hWnd, wParam, lParam)) return 0;
        if (LOWORD(wParam) == IDC_TT_TABLE && lParam) {
            if (HIWORD(wParam) == WTN_MENUCOMMAND) OnTableMenuCommand(hWnd, *w);
            return 0;
        }
        if (LOWORD(wParam) == IDC_TT_LIST && HIWORD(wParam) == CBN_SELCHANGE) {
            OnListChosen(hWnd, *w);
            return 0;
        }
        if (OnCommand(hWnd, *w, LOWORD(wParam))) return 0;
        break;
    }
    default: break;
    }
    return DefViewProc(hWnd, uMsg, wParam, lParam);
}

} // namespace

HWND OpenTopTen(HWND hOwner) { return OpenNewsView(IDD_TOP_TEN, hOwner, TopTenProc); }

const char* TopTenWindowList(HWND hWnd) {
    TopTenWindow* w = StateOf(hWnd);
    return w ? w->szList : "";
}

const char* TopTenSharedText(HWND hWnd) {
    TopTenWindow* w = StateOf(hWnd);
    return w ? w->szShared : nullptr;
}
