// The montage control's window, its panes and splitters, layout, colour schemes and settings.
// The rows themselves are MontageRows.cpp's; the heat map strip is MontageHeatMap.cpp's.
#include "level2/Montage.h"

#include <limits.h>
#include <stdlib.h>
#include <string.h>

#include <initializer_list>
#include <new>

#include "frame/SizeBar.h"
#include "level2/Level2Files.h"
#include "level2/MontageInt.h"
#include "toolkit/EventLog.h"
#include "toolkit/GwUtil.h"
#include "toolkit/ViewSupport.h"

namespace {

// Set only when RegisterClassA succeeded, so a failed registration is tried again on the next
// RegisterLvl2MontageClass call.
bool g_bMontageRegistered = false;

// ---- colour schemes ----
struct SchemeEntry {
    // MakeEntry copies the name into the fixed buffer of the colour record and cuts it to fit.
    const char* pszName;
    // Goes unchanged into the record's flags word. In both tables an entry with flag 2 has number
    // 0, and an entry with flag 0 has a number of its own from 1 to 31.
    uint32_t uFlags;
    int nNumber;
    // COLORREF values read blue, green, red from the high byte down: 0x0000FF, the text of "Down
    // Trade", is red and 0xFF0000 is blue.
    COLORREF clrClassicText, clrClassicBack, clrDefaultText, clrDefaultBack;
};
// A real COLORREF has a zero top byte, so this value cannot collide with a colour. MakeEntry
// replaces it with the system colour, but SetPair does not, so it must stay out of the two Default
// columns, which go through SetPair.
const COLORREF kButtonFace = 0xFFFFFFFF; // entry 0's Classic background: COLOR_BTNFACE
// The position in the array is the colour index given to the table, so rows must not be moved or
// inserted: MontageSetMyOrderColor writes index 20, which is "My Order" here, and the Extended and
// Basic schemes overwrite indexes 1 to 5.
const SchemeEntry kSchemeEntries[40] = {
    {"Table Defaults", 0, 1, 0x000000, kButtonFace, 0x000000, 0xC8D0D4},
    {"First Level", 0, 2, 0x000000, 0xD5EFFF, 0xFFFFFF, 0x6A0000},
    {"Second Level", 0, 3, 0x000000, 0xC3E4FF, 0xFFFFFF, 0xBE0000},
    {"Third Level", 0, 4, 0x000000, 0xB7D5EF, 0xFFFFFF, 0xFA5E1A},
    {"Fourth Level", 0, 5, 0x000000, 0x9EB7CD, 0xFFFFFF, 0xFF9500},
    {"Fifth Level", 0, 6, 0xCFEFEF, 0x65778A, 0xFFFFFF, 0xFFBF59},
    {"Sixth Level", 0, 7, 0xBFEFEF, 0x710B63, 0xFFFFFF, 0xFFBF59},
    {"Closed Quote", 0, 8, 0x000000, 0xC0C0C0, 0x000000, 0xC0C0C0},
    {"Up Trade", 0, 9, 0x006F00, 0xFAE6E6, 0x00FF00, 0x000000},
    {"Down Trade", 0, 10, 0x0000FF, 0x000000, 0x0000FF, 0x000000},
    {"Above Ask", 0, 11, 0x7DEFEF, 0xED9564, 0x000000, 0x00FF00},
    {"Below Bid", 0, 12, 0x0000AA, 0x00A5FF, 0xFFFFFF, 0x0000FF},
    {"Between Bid/Ask", 0, 13, 0xFFFFFF, 0x000000, 0xFFFFFF, 0x000000},
    {"Buy Button", 2, 0, 0xBFEFEF, 0xEA9666, 0xFFFFFF, 0xBE3232},
    {"Sell Button", 2, 0, 0xCFEFEF, 0x00A5FF, 0xFFFFFF, 0x3232BE},
    {"Short Button", 2, 0, 0xBFEFEF, 0x008FFF, 0xFFFFFF, 0x3232BE},
    {"Cxl", 2, 0, 0x000000, 0xFFC0C0, 0xFFFFFF, 0xA03CA0},
    {"Reset", 2, 0, 0x000000, 0x80D500, 0xFFFFFF, 0x329632},
    {"Prev", 2, 0, 0x000000, 0xFFFFFF, 0x000000, 0xD2D2D2},
    {"Reserved", 2, 0, 0xC09515, 0x000000, 0x000000, 0x000001},
    {"My Order", 0, 17, 0xFFFFFF, 0x000000, 0xFFFFFF, 0x000000},
    {"Bid Up Tick", 2, 0, 0xFF0000, 0x000000, 0xFF0000, 0x000000},
    {"Bid Down Tick", 2, 0, 0x0000FF, 0x000000, 0x0000FF, 0x000000},
    {"Change +", 2, 0, 0xFF0000, 0x000000, 0xFF0000, 0x000000},
    {"Change -", 2, 0, 0x0000FF, 0x000000, 0x0000FF, 0x000000},
    {"Last Up", 2, 0, 0xFF0000, 0x000000, 0xFF0000, 0x000000},
    {"Last Down", 2, 0, 0x0000FF, 0x000000, 0x0000FF, 0x000000},
    {"NYLQ Quote", 2, 0, 0xFFFFFF, 0x000000, 0xFFFFFF, 0x000000},
    {"Buy To Cover", 2, 0, 0xFFFFFF, 0xFF0000, 0xFFFFFF, 0xBE3232},
    {"HiLite MM", 0, 14, 0xFFFFFF, 0xFF0000, 0x000000, 0xFFFFFF},
    {"Special Trade Condition", 0, 15, 0xFFFFFF, 0xFFFF00, 0xFFFFFF, 0x000000},
    {"Option Composite", 0, 16, 0x000000, 0xFFFFFF, 0xFFFFFF, 0x000000},
    {"Highlight Row", 0, 29, 0x000000, 0xAA0000, 0xFFFFFF, 0xFFFFFF},
    {"Grid Color", 0, 30, 0x000000, 0xE6E6E6, 0xFFFFFF, 0xFFFFFF},
    {"Focus Rectangle", 0, 31, 0x000000, 0xE6E6E6, 0xFFFFFF, 0xFFFFFF},
    {"Reserved", 2, 0, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF},
    {"Reserved", 2, 0, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF},
    {"Reserved", 2, 0, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF},
    {"Reserved", 2, 0, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF},
    {"Composite", 0, 18, 0xFFFFFF, 0x000000, 0xFFFFFF, 0x000000},
};
// Entries 40-50: the same in every scheme.
const SchemeEntry kExchangeEntries[11] = {
    {"Time/Default", 2, 0, 0x000000, 0xFFFFFF, 0, 0},
    {"ASE (a)", 0, 19, 0x00FFFF, 0x000000, 0, 0},
    {"BSE (b)", 0, 20, 0xFFFFFF, 0x000000, 0, 0},
    {"CBO (c)", 0, 21, 0xFF00FF, 0x000000, 0, 0},
    {"ISE (i)", 0, 22, 0x0000FF, 0x000000, 0, 0},
    {"NYS (n)", 0, 23, 0x00FF00, 0x000000, 0, 0},
    {"PSE (p)", 0, 24, 0x00FF00, 0x000000, 0, 0},
    {"NDQ (q)", 0, 25, 0xFF8080, 0x000000, 0, 0},
    {"PHS (x)", 0, 26, 0xFFFF00, 0x000000, 0, 0},
    {"BAT (z)", 0, 27, 0x8080FF, 0x000000, 0, 0},
    {"C2O (w)", 0, 28, 0x80FF80, 0x000000, 0, 0},
};

// Starting from a zeroed record and copying one character less than the name buffer holds keeps
// the name terminated even when it is cut.
tdWtColorIndexRec MakeEntry(const SchemeEntry& e, COLORREF text, COLORREF back) {
    tdWtColorIndexRec r = {};
    r.text = text;
    // The system colour is read when the entry is made. GetMontageColorTable makes its entries
    // once per process, so a later change of the Windows colours does not reach them.
    r.back = back == kButtonFace ? GetSysColor(COLOR_BTNFACE) : back;
    r.flags = e.uFlags;
    r.value = e.nNumber;
    strncpy(r.name, e.pszName, sizeof(r.name) - 1);
    return r;
}

// Changes the two colours alone; the name, flags and number stay as MakeEntry set them.
void SetPair(tdWtColorIndexRec* p, int i, COLORREF text, COLORREF back) {
    p[i].text = text;
    p[i].back = back;
}

// ---- panes ----
const char* TableNameOf(char cKind) {
    // The bid and ask panes share one table name; the kind letter kept in the pane tells them
    // apart.
    return cKind == 'O' ? "CLvl2OpraTbl" : cKind == 'T' ? "CLvl2TSalesTbl" : "CLvl2MontageTbl";
}

HINSTANCE InstanceOf(HWND hWnd) { return reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(hWnd, GWLP_HINSTANCE)); }

// The pointer is stored by MontagePaneCreate and set back to null by MontageDestroy, so a table
// can outlive its pane and callers must expect null.
CLvl2MontagePane* PaneOfTable(tdWinTableRec* t) {
    return t ? static_cast<CLvl2MontagePane*>(t->userPtr) : nullptr;
}

// Callback of the four pane tables. It finds the pane, brings its rows up to date before a paint
// and passes the notification on to the montage's owner. The pane comes from the record's user
// pointer for WM_NOTIFY and from the table window in lParam for WM_COMMAND; in both forms the
// notification code is the high word of wParam.
int CALLBACK MontagePaneNotify(HWND hParent, UINT uMsg, WPARAM wParam, LPARAM lParam) {
    int nCode = HIWORD(wParam);
    CLvl2MontagePane* p = nullptr;
    if (uMsg == WM_NOTIFY && lParam) p = static_cast<CLvl2MontagePane*>(reinterpret_cast<tdWtNotifyRec*>(lParam)->userPtr);
    else if (uMsg == WM_COMMAND) p = PaneOfTable(WtFromWindow(reinterpret_cast<HWND>(lParam)));
    // While a modal window is up, right clicks and popup menus end here with INT_MAX and the owner
    // does not hear of them.
    if ((nCode == WTN_POPUPMENU || nCode == WTN_RBUTTONDOWN || nCode == WTN_RBUTTONUP) && IsModalWindowUp())
        return INT_MAX;
    // The refresh comes before the owner is called, so the owner sees the pane's current rows when
    // it handles the paint.
    if (uMsg == WM_NOTIFY && nCode == WTN_PAINT && p) MontagePaneRefresh(p);
    if (!p || !p->pContainer || !p->pContainer->pfnOwner) return 0;
    // The owner gets the notification as its table's parent would.
    MontageTableNote rec = {hParent, uMsg, wParam, lParam};
    // The record lives on this stack frame, so the owner may use it during the call but must not
    // keep its address. The owner's result becomes the answer to the table.
    return p->pContainer->pfnOwner(p->pContainer->pOwner, uMsg == WM_NOTIFY ? WM_NOTIFY : WM_COMMAND,
                                   p->pContainer->nSymbol, &rec);
}

// Frees the memory of a pane, also of one half built, since free accepts the null scheme pointers
// that calloc left. It destroys no window: the caller must first destroy the table or detach it
// from the pane.
void MontagePaneFree(CLvl2MontagePane* p) {
    if (!p) return;
    for (auto* s : p->apSchemes) free(s);
    free(p);
}

// Builds one pane: its table window, its five colour schemes and, for bid and ask, a heat map
// strip. Gives null for another kind letter, or when the memory, the table window or a scheme
// block cannot be had, and then leaves nothing behind. A heat map window that cannot be created
// does not fail the pane.
CLvl2MontagePane* MontagePaneCreate(CLvl2Montage* m, char cKind) {
    if (cKind != 'A' && cKind != 'B' && cKind != 'O' && cKind != 'T') return nullptr;
    HINSTANCE hInst = InstanceOf(m->hWnd);
    RegisterLvl2HeatMapClass(hInst);
    auto* p = static_cast<CLvl2MontagePane*>(calloc(1, sizeof(CLvl2MontagePane)));
    if (!p) return nullptr;
    p->pContainer = m;
    p->cKind = cKind;
    p->nSchemeSize = kMontageColors;
    p->nPriceColumn = -2;
    p->nLastColor = 40;
    // The kind letter doubles as the child's control id, 66 for 'B' for example. The size of 10 by
    // 10 is a placeholder until MontageLayout places the table.
    p->hTable = CreateWindowExA(0, "WinTbl", TableNameOf(cKind), WS_CHILD | WS_VISIBLE | WS_BORDER, 0, 0, 10, 10,
                                m->hWnd, reinterpret_cast<HMENU>(static_cast<INT_PTR>(cKind)), hInst, nullptr);
    p->pTable = p->hTable ? WtFromWindow(p->hTable) : nullptr;
    for (auto*& s : p->apSchemes) s = static_cast<tdWtColorIndexRec*>(calloc(kMontageColors, sizeof(tdWtColorIndexRec)));
    bool bSchemes = true;
    // All the scheme blocks are checked before the first is filled, so the code below can write to
    // them without tests.
    for (auto* s : p->apSchemes) bSchemes = bSchemes && s;
    if (!p->pTable || !bSchemes) {
        // The table's user pointer is not set yet at this point, so destroying the window cannot
        // lead back to the pane that is freed next.
        if (p->hTable) DestroyWindow(p->hTable);
        MontagePaneFree(p);
        return nullptr;
    }
    tdWinTableRec* t = p->pTable;
    // MontagePaneNotify finds the pane through this pointer, which is why it is stored before the
    // callback is installed.
    WtSet(t, WT_TBL_USERPTR, 0, reinterpret_cast<INT_PTR>(p), 0);
    t->callback = MontagePaneNotify;
    WtSetColorPair(t, WT_COLOR_HEADERGRAD, 2, GetSysColor(COLOR_BTNFACE), RGB(255, 255, 255));
    WtSetColorPair(t, WT_COLOR_GRID, 1, 0, 0);
    WtEnableColorSetup(t, 1, nullptr, nullptr);
    uint8_t* pOpt = WtGetOptionBlock(t);
    // The option block may be null, here and in the 'T' case below; the pane is then built without
    // these settings.
    if (pOpt) pOpt[1] = pOpt[7] = 0;
    WtSetStyle(t, (int)(t->style | WT_STYLE_FITLAST));

    // Schemes: every entry keeps the Classic name, flag word and number.
    GetMontageScheme(MONTAGE_SCHEME_CLASSIC, p->apSchemes[SCHEME_CLASSIC]);
    GetMontageScheme(MONTAGE_SCHEME_DEFAULT, p->apSchemes[SCHEME_DEFAULT]);
    // Current begins as a copy of Default. MontageSetSchemeColor writes to this slot alone, so a
    // user's changes leave the other four schemes as built.
    GetMontageScheme(MONTAGE_SCHEME_DEFAULT, p->apSchemes[SCHEME_CURRENT]);
    GetMontageScheme(MONTAGE_SCHEME_EXTENDED, p->apSchemes[SCHEME_EXTENDED]);
    GetMontageScheme(MONTAGE_SCHEME_BASIC, p->apSchemes[SCHEME_BASIC]);
    MontagePaneLoadScheme(p, SCHEME_DEFAULT);

    LOGFONTA lf = {};
    lf.lfHeight = 9;
    lf.lfWeight = 700;
    strcpy(lf.lfFaceName, "Tahoma");
    WtSet(t, WT_TBL_LOGFONT, 0, reinterpret_cast<INT_PTR>(&lf), 0);
    WtSet(t, WT_TBL_CLEAROPTIONS, 0, WT_OPT_QUICKFILTER | WT_OPT_LABELS, 0);

    switch (cKind) {
    case 'O':
        // The option table is reachable from the montage already here, before the caller has
        // stored the pane itself in pOption.
        m->pOptionTable = t;
        WtSetColorPair(t, WT_COLOR_FOCUSRECT, 1, 0x0078FF, 0);
        WtSetColorPair(t, WT_COLOR_HIGHLIGHT, 2, RGB(0, 0, 0), RGB(255, 255, 255));
        WtSetColumnName2(t, 17114, "");
        WtSetColumnName2(t, 17115, "");
        WtSetColumnName2(t, 1406, "");
        SetWindowTextA(p->hTable, "Level II Montage (Composite)");
        {
            // A negative index means the table has no such column, and the flag is then not set.
            int c = WtFindColumn(t, 1413, 0);
            if (c >= 0) WtSetColumnAttr(t, WT_COL_SETFLAGS, c, 0x20);
            WtSetColumnDecimals(t, 1413, '0');
        }
        break;
    case 'T':
        if (pOpt) pOpt[5] = 0;
        SetWindowTextA(p->hTable, "Level II Montage (T&S)");
        break;
    // Reached by 'A' and 'B' alone, because the check at the top of the function turned other
    // letters away.
    default:
        WtSetColumnName2(t, 1023, "");
        // Created without WS_VISIBLE; MontagePaneLayoutAll shows it when the display flags ask for
        // the heat map. The bid and ask strips have the same control id under one parent, so they
        // must be addressed by handle and not by id.
        p->hHeatMap = CreateWindowExA(0, LVL2HEATMAP_CLASS, "", WS_CHILD, 0, 0, 10, 10, m->hWnd,
                                      reinterpret_cast<HMENU>(static_cast<INT_PTR>(101)), hInst, nullptr);
        // Gives the strip its pane. MontageDestroy clears it again, since the strip's window lives
        // longer than the pane.
        if (p->hHeatMap) SetWindowLongPtrA(p->hHeatMap, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(p));
        SetWindowTextA(p->hTable, cKind == 'A' ? "Level II Montage (Ask)" : "Level II Montage (Bid)");
        break;
    }
    MontagePaneSetFixedOptions(p);
    MontagePaneClear(p);
    return p;
}

// Reads where the two bars really are, in the montage's client coordinates. A bar may have been
// moved by a drag, so MontageLayout calls this before it derives the splitter values.
void RefreshBarRects(CLvl2Montage* m) {
    auto rectOf = [&](HWND h, RECT* r) {
        GetWindowRect(h, r);
        MapWindowPoints(nullptr, m->hWnd, reinterpret_cast<POINT*>(r), 2);
    };
    rectOf(m->hHorzBar, &m->rcHorzBar);
    rectOf(m->hVertBar, &m->rcVertBar);
}

// Builds the montage of a window. It returns false only when the montage block cannot be
// allocated. Any later failure sets MST_FAILED and still returns true: the window then exists, and
// the functions guarded by Usable do nothing on it.
bool MontageCreate(HWND hWnd) {
    auto* m = static_cast<CLvl2Montage*>(calloc(1, sizeof(CLvl2Montage)));
    if (!m) return false;
    m->hWnd = hWnd;
    // Stored before the children are created, so a message that reaches this window meanwhile
    // finds its montage.
    SetWindowLongPtrA(hWnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(m));
    m->dwDisplay = MDF_BIDASK;
    m->nSymbol = 0;
    m->nRootSymbol = -1;
    // Greys in steps of 25 from white (255, 230, 205 down to 105) with black text. They hold until
    // MontageSetColorScheme replaces them with the colours of the bid table.
    static const COLORREF kLevelBacks[7] = {0xFFFFFF, 0xE6E6E6, 0xCDCDCD, 0xB4B4B4, 0x9B9B9B, 0x828282, 0x696969};
    for (int i = 0; i < 7; i++) {
        m->aLevelColors[i][0] = 0;
        m->aLevelColors[i][1] = kLevelBacks[i];
    }
    HINSTANCE hInst = InstanceOf(hWnd);
    RegisterSizeBarClass(hInst);
    m->hHorzBar = CreateWindowExA(0, "KDSizeBar", "", WS_CHILD | WS_VISIBLE | WS_BORDER, 0, 0, 100, 5, hWnd,
                                  reinterpret_cast<HMENU>(IDC_MONTAGE_HBAR), hInst, nullptr);
    m->hVertBar = CreateWindowExA(0, "KDSizeBar", "", WS_CHILD | WS_VISIBLE | WS_BORDER, 300, 30, 5, 140, hWnd,
                                  reinterpret_cast<HMENU>(IDC_MONTAGE_VBAR), hInst, nullptr);
    CKDSizeBar bar;
    if (bar.Attach(hWnd, IDC_MONTAGE_HBAR)) {
        bar.SetLeadingLimits(nullptr, 5);
        bar.SetColor(GetSysColor(COLOR_BTNFACE));
    }
    if (bar.Attach(hWnd, IDC_MONTAGE_VBAR)) {
        bar.SetLeadingPane(nullptr, 5);
        bar.SetColor(GetSysColor(COLOR_BTNFACE));
    }
    RefreshBarRects(m);
    // A negative height means none has been stored, so the first layout fits the option area to
    // its rows.
    m->nHorzSplitter = -1;
    // The distance of the vertical bar from the right edge, not its x position: in a montage 570
    // wide the bar stands at 470.
    m->nVertSplitter = 100;
    // The panes are made in a chain that stops at the first failure, so a non-null pOption proves
    // that all four exist. The failure test below relies on this, and a new pane must join the
    // chain.
    m->pBid = MontagePaneCreate(m, 'B');
    m->pAsk = m->pBid ? MontagePaneCreate(m, 'A') : nullptr;
    m->pTSales = m->pAsk ? MontagePaneCreate(m, 'T') : nullptr;
    m->pOption = m->pTSales ? MontagePaneCreate(m, 'O') : nullptr;
    if (!m->hHorzBar || !m->hVertBar || !m->pOption) {
        m->bState |= MST_FAILED;
        LogEvent("Unable to create Montage");
    } else {
        // Links the bid and ask tables through their window handles, so it has to wait until both
        // panes exist.
        HWND ah[2] = {m->pBid->hTable, m->pAsk->hTable};
        WtLinkTables(m->pBid->pTable, 2, ah);
    }
    m->bState |= MST_LAYOUT;
    m->bFirstLayout = true;
    m->szSettingsName[0] = 0;
    return true;
}

// Declared ahead because MontageDestroy needs it before CMontageFiles is defined; the definition
// further down is in the same unnamed namespace.
void FreeMontageFiles(Level2MontageFiles* p);

// Runs from WM_DESTROY, when the child windows still exist: Windows destroys them after their
// parent has handled that message. They are therefore detached from the panes before the panes are
// freed. The null tests serve a montage whose creation stopped half way.
void MontageDestroy(CLvl2Montage* m) {
    if (!m) return;
    // A window's own settings ("name#text") go with it.
    const char* pszHash = strchr(m->szSettingsName, '#');
    // For "ABC#12" this removes the montage files ending in "12". A name without '#', or with
    // nothing after it, removes none, so an empty ending is not passed on.
    if (pszHash && pszHash[1]) DeleteMontageFilesEndingWith(pszHash + 1);
    FreeMontageFiles(m->pFiles);
    // The watcher is registered under the montage's address, so it must go before the block is
    // freed, or the next Level II event would call back into freed memory.
    RemoveLevel2Watchers(reinterpret_cast<intptr_t>(m));
    for (CLvl2MontagePane* p : {m->pBid, m->pAsk, m->pTSales, m->pOption}) {
        if (p && p->hHeatMap) SetWindowLongPtrA(p->hHeatMap, GWLP_USERDATA, 0);
        if (p && p->pTable) {
            // A message still to come for the table finds neither the callback nor the pane.
            p->pTable->callback = nullptr;
            p->pTable->userPtr = nullptr;
        }
        MontagePaneFree(p);
    }
    free(m->pszExclude);
    free(m->pszHighlight);
    free(m->pszInclude);
    free(m);
}

// The guard of most functions here. When it holds, both bars, the four panes and their tables
// exist, and the code behind it uses them without further tests. Heat map windows are not covered
// and need their own null test.
bool Usable(const CLvl2Montage* m) { return m && !(m->bState & MST_FAILED); }

void ExcludeChildClip(HWND hParent, HDC hdc, HWND hChild) {
    if (!hChild) return;
    RECT r;
    GetWindowRect(hChild, &r);
    MapWindowPoints(nullptr, hParent, reinterpret_cast<POINT*>(&r), 2);
    ExcludeClipRect(hdc, r.left, r.top, r.right, r.bottom);
}

// Cuts the shown children out of the device context; the window procedure then lets DefWindowProc
// fill what is left with the class brush. Without this the background would be painted under the
// children on each resize and they would flicker. A pane with a new display condition needs the
// same condition here as in MontagePaneLayoutAll.
void MontageEraseBackground(CLvl2Montage* m, HDC hdc) {
    if (!Usable(m)) return;
    uint32_t f = m->dwDisplay;
    bool bOption = (f & MDF_OPTPANE) && MontageComposite(m);
    if (f & MDF_TSALES) ExcludeChildClip(m->hWnd, hdc, m->pTSales->hTable);
    if (bOption) ExcludeChildClip(m->hWnd, hdc, m->pOption->hTable);
    if (f & MDF_BIDASK) {
        ExcludeChildClip(m->hWnd, hdc, m->pBid->hTable);
        ExcludeChildClip(m->hWnd, hdc, m->pAsk->hTable);
        ExcludeDlgItemClip(m->hWnd, hdc, IDC_MONTAGE_HBAR);
    }
    if ((f & MDF_HEATMAP) && ((f & MDF_BIDASK) || bOption)) {
        ExcludeChildClip(m->hWnd, hdc, m->pBid->hHeatMap);
        ExcludeChildClip(m->hWnd, hdc, m->pAsk->hHeatMap);
    }
    ExcludeDlgItemClip(m->hWnd, hdc, IDC_MONTAGE_VBAR);
}

// Moves, sizes and shows or hides a child in one call. Negative sizes become 0, so the layout may
// subtract freely, and a null window is skipped, as when a heat map strip could not be created.
void Place(HWND h, int x, int y, int cx, int cy, bool bShow) {
    if (!h) return;
    SetWindowPos(h, nullptr, x, y, cx < 0 ? 0 : cx, cy < 0 ? 0 : cy,
                 SWP_NOZORDER | SWP_NOACTIVATE | (bShow ? SWP_SHOWWINDOW : SWP_HIDEWINDOW));
    UpdateWindow(h);
}

} // namespace

// Rows are not highlighted, selected or framed by the table itself, whatever settings it read.
void MontagePaneSetFixedOptions(CLvl2MontagePane* p) {
    // Runs at the end of pane creation and again through ReapplyFixedOptions, because settings
    // read into the table can switch these options on.
    if (!p || !p->pTable) return;
    tdWinTableRec* t = p->pTable;
    WtSet(t, WT_TBL_CLEAROPTIONS, 0, WT_OPT_HIGHLIGHT | WT_OPT_QUICKFILTER | WT_OPT_MULTISEL | 0x1000, 0);
    WtSetStyle(t, (int)(t->style & ~0x4000u));
}

// ---- the settings files' view of the montage ----
namespace {
// Lets the settings file code reach the montage through section numbers, without knowing its
// panes. It borrows the montage pointer and is owned by that montage, which deletes it in
// MontageDestroy.
class CMontageFiles : public Level2MontageFiles {
public:
    explicit CMontageFiles(CLvl2Montage* m) : m_(m) {}
    virtual ~CMontageFiles() = default;
    // Null for a section number that belongs to no pane, so callers must test the result.
    tdWinTableRec* SectionTable(int n) override {
        CLvl2MontagePane* p = PaneOfSection(n);
        return p ? p->pTable : nullptr;
    }
    void GetSplitters(int* pnH, int* pnV) override {
        RefreshBarRects(m_);
        MontageGetSplitters(m_, pnH, pnV);
    }
    void SetSplitters(int nH, int nV) override { MontageSetSplitters(m_, nH, nV); }
    // With the flag off, MontageLayout keeps the stored option area height instead of fitting it
    // to the rows.
    void ClearFirstLayout() override { m_->bFirstLayout = false; }
    void SetSettingsName(const char* psz) override { MontageSetSettingsName(m_, psz); }
    uint32_t DisplayFlags() override { return m_->dwDisplay; }
    void ReapplyFixedOptions(int n) override { MontagePaneSetFixedOptions(PaneOfSection(n)); }

private:
    CLvl2MontagePane* PaneOfSection(int n) const {
        return n == L2_SECTION_ASK ? m_->pAsk : n == L2_SECTION_BID ? m_->pBid
               : n == L2_SECTION_OPRA ? m_->pOption : n == L2_SECTION_TAS ? m_->pTSales : nullptr;
    }
    CLvl2Montage* m_;
};
} // namespace

namespace {
// The delete goes through the concrete class, so only an object made by MontageSettingsFiles may
// be passed; null does nothing.
void FreeMontageFiles(Level2MontageFiles* p) { delete static_cast<CMontageFiles*>(p); }
} // namespace

// Made on first request and returned again by later calls; the caller must not delete it. Null for
// an unusable montage or when memory runs out, and in the latter case the next call tries again.
Level2MontageFiles* MontageSettingsFiles(CLvl2Montage* m) {
    if (!Usable(m)) return nullptr;
    if (!m->pFiles) m->pFiles = new (std::nothrow) CMontageFiles(m);
    return m->pFiles;
}

// ---- schemes ----
const tdWtColorIndexRec* GetMontageColorTable() {
    // One table for the process: entries 0 to 39 from the scheme table and 40 to 50 from the
    // exchange table, all in Classic colours. GetMontageScheme copies from it to begin a scheme.
    static tdWtColorIndexRec s_Classic[kMontageColors];
    static bool s_bBuilt = false;
    if (!s_bBuilt) {
        for (int i = 0; i < 40; i++)
            s_Classic[i] = MakeEntry(kSchemeEntries[i], kSchemeEntries[i].clrClassicText, kSchemeEntries[i].clrClassicBack);
        for (int i = 0; i < 11; i++)
            s_Classic[40 + i] = MakeEntry(kExchangeEntries[i], kExchangeEntries[i].clrClassicText,
                                          kExchangeEntries[i].clrClassicBack);
        s_bBuilt = true;
    }
    return s_Classic;
}

// Fills pOut, which must have room for kMontageColors entries, with a scheme given by its
// MONTAGE_SCHEME code. An unknown code returns false, but pOut already holds the Classic scheme by
// then.
bool GetMontageScheme(int nScheme, tdWtColorIndexRec* pOut) {
    if (!pOut) return false;
    // Every scheme starts as Classic, which gives it the names, flags, numbers and the exchange
    // entries from 40 on; the code below replaces colours alone.
    memcpy(pOut, GetMontageColorTable(), sizeof(tdWtColorIndexRec) * kMontageColors);
    if (nScheme == MONTAGE_SCHEME_CLASSIC) return true;
    if (nScheme == MONTAGE_SCHEME_EXTENDED) {
        // Extended differs from Classic in entries 1 to 5 only: white text on these backgrounds.
        static const COLORREF kBacks[5] = {0xA42F56, 0x502F00, 0x552B55, 0x39205A, 0x8F7E6A};
        for (int i = 0; i < 5; i++) SetPair(pOut, 1 + i, 0xFFFFFF, kBacks[i]);
        return true;
    }
    // The Current code yields the Default colours here, because a user's own colours live in the
    // panes and this function has no pane.
    if (nScheme != MONTAGE_SCHEME_DEFAULT && nScheme != MONTAGE_SCHEME_BASIC && nScheme != MONTAGE_SCHEME_CURRENT)
        return false;
    for (int i = 0; i < 40; i++) SetPair(pOut, i, kSchemeEntries[i].clrDefaultText, kSchemeEntries[i].clrDefaultBack);
    // Basic is Default with other colours for entries 1 to 5, so these pairs must come after the
    // loop that writes the Default ones.
    if (nScheme == MONTAGE_SCHEME_BASIC) {
        SetPair(pOut, 1, 0x000000, 0x00FFFF);
        SetPair(pOut, 2, 0xFFFFFF, 0xFF0000);
        SetPair(pOut, 3, 0xFFFFFF, 0x0000FF);
        SetPair(pOut, 4, 0x00B1FF, 0x000000);
        SetPair(pOut, 5, 0xFF3BFF, 0x000000);
    }
    return true;
}

// Takes a slot number (SCHEME_CURRENT and so on), not the MONTAGE_SCHEME code that menus use;
// MontageSetColorScheme translates between them.
void MontagePaneLoadScheme(CLvl2MontagePane* p, int nScheme) {
    if (!p || !p->pTable) return;
    // A slot outside the range gives a null scheme, and all 64 indexes are then set with null.
    const tdWtColorIndexRec* s = nScheme >= 0 && nScheme < MONTAGE_SCHEMES ? p->apSchemes[nScheme] : nullptr;
    // Goes past the scheme's last entry up to index 63, so those indexes are set with null too and
    // keep nothing from before.
    for (int i = 0; i < 64; i++) {
        if (s && i < kMontageColors) WtSetColorIndex(p->pTable, i, &s[i]);
        else WtSetColorIndex(p->pTable, i, nullptr);
    }
    // The time and sales pane keeps white on black as its base colour in all schemes. It must
    // follow the loop, which has just set index 0 from the scheme.
    if (p->cKind == 'T') WtSetColorIndexColors(p->pTable, 0, RGB(255, 255, 255), RGB(0, 0, 0));
    InvalidateRect(p->hTable, nullptr, FALSE);
}

// ---- the container ----
CLvl2Montage* MontageFromWindow(HWND hMontage) {
    // Null before MontageCreate has stored the pointer and after WM_DESTROY has cleared it. The
    // window must be a montage, since the user data of another class would be taken for one.
    return hMontage ? reinterpret_cast<CLvl2Montage*>(GetWindowLongPtrA(hMontage, GWLP_USERDATA)) : nullptr;
}

tdWinTableRec* GetMontagePaneTable(CLvl2Montage* m, int nWhich) {
    if (!Usable(m)) return nullptr;
    // 0 is bid and 1 is ask; any other number gives the time and sales table, and the option table
    // has its own getter.
    return nWhich == 0 ? m->pBid->pTable : nWhich == 1 ? m->pAsk->pTable : m->pTSales->pTable;
}

tdWinTableRec* GetMontageOptionTable(CLvl2Montage* m) { return Usable(m) ? m->pOptionTable : nullptr; }

CLvl2MontagePane* GetMontagePane(CLvl2Montage* m, int nKind) {
    if (!Usable(m)) return nullptr;
    switch (nKind) {
    case MONTAGE_PANE_BID: return m->pBid;
    case MONTAGE_PANE_ASK: return m->pAsk;
    case MONTAGE_PANE_TSALES: return m->pTSales;
    case MONTAGE_PANE_OPTION: return m->pOption;
    default: return nullptr;
    }
}

int MontageGetSymbol(CLvl2Montage* m) { return Usable(m) ? m->nSymbol : 0; }

// Empties the panes but leaves nSymbol and the watcher in place; MontageSetSymbol handles those
// itself.
void MontageClear(CLvl2Montage* m) {
    if (!Usable(m)) return;
    for (CLvl2MontagePane* p : {m->pBid, m->pAsk, m->pTSales, m->pOption}) MontagePaneClear(p);
    m->bMode &= (uint8_t)~MMD_BESTHEADER;
    m->nRootSymbol = -1;
    m->nOptionRows = 0;
}

// Switches the montage to another symbol. The old watcher goes first, so that no event of the old
// symbol fills the panes after they are cleared. A number that is not a symbol index leaves an
// empty montage without a watcher.
void MontageSetSymbol(CLvl2Montage* m, int nSymbol) {
    if (!Usable(m)) return;
    RemoveLevel2Watchers(reinterpret_cast<intptr_t>(m));
    MontageClear(m);
    m->nSymbol = nSymbol;
    // QExt may be null, and it is indexed only after the number has passed IsSymbolIndex.
    bool bOption = nSymbol > 0 && IsSymbolIndex(nSymbol) && QExt && QExt[nSymbol].eProductType == PRODUCTTYPE_OPTION;
    if (bOption) m->bState |= MST_COMPOSITE;
    else m->bState &= (uint8_t)~MST_COMPOSITE;
    if (nSymbol > 0 && IsSymbolIndex(nSymbol)) {
        AddLevel2Watcher(nSymbol, MontageLevel2Callback, reinterpret_cast<intptr_t>(m), 2, nSymbol, 0);
        // The callback is also run once by hand, so the new symbol does not have to wait for its
        // first event.
        MontageLevel2Callback(reinterpret_cast<intptr_t>(m), 1, 2, nSymbol);
    }
    // Comes last because the composite state set above decides whether the option pane is shown,
    // and the fitted height depends on the rows now in it.
    MontageLayout(m, 0);
}

// A mode outside 0 to 2 is stored as 0 and reported with -1, so -1 does not mean that nothing
// changed: after a call with 3 the highlight mode is 0. On an unusable montage -1 does leave
// everything as it was.
int MontageSetHighlightMode(CLvl2Montage* m, int nMode) {
    if (!Usable(m)) return -1;
    int r = 0;
    if (nMode < 0 || nMode > 2) {
        nMode = 0;
        r = -1;
    }
    m->nHighlightMode = nMode;
    for (CLvl2MontagePane* p : {m->pBid, m->pAsk}) {
        p->bFlags |= PANE_RECOLOR;
        MontagePaneRefresh(p);
        InvalidateRect(p->hTable, nullptr, FALSE);
    }
    return r;
}

// Looks for the row of a market maker on the side given by bit 0 of the record (set means bid). On
// a hit the row's position is returned and the caller's record is overwritten with the whole row;
// on a miss the record stays as it was and the result is -1.
int MontageFindRow(CLvl2Montage* m, Level2Entry* pRec) {
    if (!Usable(m) || !pRec) return -1;
    CLvl2MontagePane* p = (pRec->side & 1) ? m->pBid : m->pAsk;
    int n = MontagePaneRowCount(p);
    for (int i = 0; i < n; i++) {
        Level2Entry r;
        if (!MontagePaneReadRow(p, i, &r)) continue;
        // The first filled name of the record decides the comparison: cMMID, then szMMID, then
        // szMMIDAlt. The later ones are not tried when the first finds no row.
        bool bHit = pRec->cMMID[0] ? strncmp(r.szMMID, pRec->cMMID, sizeof(r.cMMID)) == 0
                    : pRec->szMMID[0] ? strncmp(r.szMMID, pRec->szMMID, sizeof(r.szMMID)) == 0
                                      : strncmp(r.szMMIDAlt, pRec->szMMIDAlt, sizeof(r.szMMIDAlt)) == 0;
        if (bHit) {
            *pRec = r;
            return i;
        }
    }
    return -1;
}

// Count and side share one number whose sign is the side: 5 with 'B' is stored as 5, 5 with 'A' as
// -5, and 0 turns it off. Another side letter with a positive count leaves the stored number
// alone.
void MontageSetTopTiers(CLvl2Montage* m, int nCount, int nSide) {
    if (!Usable(m)) return;
    if (nCount <= 0 || nSide == ' ') m->nTopTiers = 0;
    else if (nSide == 'A') m->nTopTiers = -nCount;
    else if (nSide == 'B') m->nTopTiers = nCount;
    // Only marks the panes: the caller has to refresh them, unlike with MontageSetHighlightMode,
    // which does so itself.
    m->pBid->bFlags |= PANE_RECOLOR;
    m->pAsk->bFlags |= PANE_RECOLOR;
}

void MontageSetRowPriceFormat(CLvl2MontagePane* p, int nSymbol) {
    if (!p || !p->pTable || !IsSymbolIndex(nSymbol)) return;
    int n = MontagePaneRowCount(p);
    tdWtPaneRec* pr = WtGetPane(p->pTable, 0);
    // The loop counts rows in the pane's order, while the table is addressed by natural row
    // number, so natural[i] translates between them. Without a pane record nothing is set.
    for (int i = 0; pr && i < n; i++) WtSet(p->pTable, WT_ROW_PRICEFMT, pr->natural[i], (INT_PTR)MontagePriceCode(nSymbol), 0);
}

// Takes the MONTAGE_SCHEME code, which is also the menu id of the colour commands, and loads the
// matching slot into all four tables. An unknown code becomes -1, with which MontagePaneLoadScheme
// sets null entries. A null font leaves the fonts alone.
void MontageSetColorScheme(CLvl2Montage* m, int nScheme, const LOGFONTA* pFont) {
    if (!Usable(m)) return;
    int nIndex = nScheme == MONTAGE_SCHEME_CURRENT ? SCHEME_CURRENT
                 : nScheme == MONTAGE_SCHEME_BASIC ? SCHEME_BASIC
                 : nScheme == MONTAGE_SCHEME_EXTENDED ? SCHEME_EXTENDED
                 : nScheme == MONTAGE_SCHEME_CLASSIC ? SCHEME_CLASSIC
                 : nScheme == MONTAGE_SCHEME_DEFAULT ? SCHEME_DEFAULT
                                                    : -1;
    for (CLvl2MontagePane* p : {m->pBid, m->pAsk, m->pTSales, m->pOption}) {
        if (pFont) WtSet(p->pTable, WT_TBL_LOGFONT, 0, reinterpret_cast<INT_PTR>(pFont), 0);
        MontagePaneLoadScheme(p, nIndex);
    }
    // Read back from the bid table, so this must follow the loading above; the strips are
    // invalidated after it and repaint with the new colours.
    for (int i = 0; i < 7; i++) {
        m->aLevelColors[i][0] = (COLORREF)WtGetColorIndexColor(m->pBid->pTable, i, 0);
        m->aLevelColors[i][1] = (COLORREF)WtGetColorIndexColor(m->pBid->pTable, i, 1);
    }
    for (CLvl2MontagePane* p : {m->pBid, m->pAsk})
        if (p->hHeatMap) InvalidateRect(p->hHeatMap, nullptr, FALSE);
}

// Writes one pair into the Current slot of the bid, ask and time and sales panes; the option
// pane's slot is left out. The background comes before the text in the parameters, the reverse of
// SetPair. MontageSetColorScheme with the Current code loads the slot into the tables.
void MontageSetSchemeColor(CLvl2Montage* m, COLORREF clrBack, COLORREF clrText, int nEntry) {
    if (!Usable(m) || nEntry < 0 || nEntry >= kMontageColors) return;
    for (CLvl2MontagePane* p : {m->pBid, m->pAsk, m->pTSales}) {
        p->apSchemes[SCHEME_CURRENT][nEntry].text = clrText;
        p->apSchemes[SCHEME_CURRENT][nEntry].back = clrBack;
        InvalidateRect(p->hTable, nullptr, FALSE);
    }
}

// Sets colour index 20, "My Order", in the tables. MontagePaneLoadScheme sets that index again
// from the chosen slot, so this call belongs after a change of scheme.
void MontageSetMyOrderColor(CLvl2Montage* m, COLORREF clrBack, COLORREF clrText) {
    if (!Usable(m)) return;
    for (CLvl2MontagePane* p : {m->pBid, m->pAsk, m->pOption}) {
        WtSetColorIndexColors(p->pTable, 20, clrText, clrBack);
        InvalidateRect(p->hTable, nullptr, FALSE);
    }
}

// Replaces one of the three maker lists: 1 exclude, 2 highlight, 4 include; other numbers give -1.
// Null or empty text clears the list.
int MontageSetFilterList(CLvl2Montage* m, int nList, const char* pszText) {
    if (!Usable(m)) return -1;
    char** pp = nList == 1 ? &m->pszExclude : nList == 2 ? &m->pszHighlight : nList == 4 ? &m->pszInclude : nullptr;
    if (!pp) return -1;
    // The old list is gone before the new one is allocated, so when memory runs out the list is
    // empty and the result is -1.
    free(*pp);
    *pp = nullptr;
    int r = 0;
    if (pszText && *pszText) {
        size_t n = strlen(pszText);
        // Room for a comma at each end and the terminator. "AB CD" becomes ",AB,CD,", so a search
        // for ",AB," matches a whole name and not part of a longer one.
        char* s = static_cast<char*>(malloc(n + 3));
        if (!s) r = -1;
        else {
            s[0] = ',';
            for (size_t i = 0; i < n; i++) s[i + 1] = pszText[i] == ' ' ? ',' : pszText[i];
            s[n + 1] = ',';
            s[n + 2] = 0;
            *pp = s;
        }
    }
    for (CLvl2MontagePane* p : {m->pBid, m->pAsk}) {
        p->bFlags |= PANE_RECOLOR;
        MontagePaneRefresh(p);
    }
    return r;
}

namespace {
// Swaps two columns, of which one is visible at a time: the one to be shown takes over the width
// and place of the other, which then gets the private flag. A table that lacks either column is
// left alone.
void MontagePaneShowAltNames(CLvl2MontagePane* p, bool bShow) {
    tdWinTableRec* t = p->pTable;
    int cName = WtFindColumn(t, 16806, 0), cAlt = WtFindColumn(t, 1250, 0);
    if (cName < 0 || cAlt < 0) return;
    int cShown = bShow ? cAlt : cName, cHidden = bShow ? cName : cAlt;
    uint32_t fShown = (uint32_t)WtGetColumnAttr(t, WT_COL_FLAGS, cShown, nullptr);
    if (!(fShown & WT_CF_PRIVATE)) return; // already so
    // Read from the column still visible, so a width the user has set survives the swap.
    int nWidth = WtGetColumnAttr(t, WT_COL_WIDTH, cHidden, nullptr);
    WtSetColumnAttr(t, WT_COL_CLEARFLAGS, cShown, WT_CF_PRIVATE);
    if (nWidth > 0) WtSetColumnAttr(t, WT_COL_WIDTH, cShown, nWidth);
    WtMoveColumn(t, 0, cShown, cHidden);
    WtSetColumnAttr(t, WT_COL_SETFLAGS, cHidden, WT_CF_PRIVATE);
    WtLayout(t);
    InvalidateRect(p->hTable, nullptr, FALSE);
}
} // namespace

// Stores the flags and acts on what changed. A layout is marked as due but not run here; it
// follows with the next MontageLayout call.
void MontageSetDisplayFlags(CLvl2Montage* m, uint32_t dwFlags) {
    if (!Usable(m)) return;
    uint32_t old = m->dwDisplay;
    // With MDF_REGIONSET the hidden bit is worked out from the regions: hidden when none is on.
    // Without it, the hidden bit passed by the caller stands.
    if (dwFlags & MDF_REGIONSET) {
        if (dwFlags & MDF_REGIONS) dwFlags &= ~MDF_HIDDEN;
        else dwFlags |= MDF_HIDDEN;
    }
    m->dwDisplay = dwFlags;
    // The exclusive or leaves the bits that differ, so the window is shown or hidden only on a
    // real change.
    if ((old ^ dwFlags) & MDF_HIDDEN) ShowWindow(m->hWnd, (dwFlags & MDF_HIDDEN) ? SW_HIDE : SW_SHOW);
    if ((old ^ dwFlags) & (MDF_HIDDEN | MDF_REGIONS)) m->bState |= MST_LAYOUT;
    if ((old ^ dwFlags) & MDF_ALTNAMES) {
        MontagePaneShowAltNames(m->pBid, (dwFlags & MDF_ALTNAMES) != 0);
        MontagePaneShowAltNames(m->pAsk, (dwFlags & MDF_ALTNAMES) != 0);
    }
}

uint32_t MontageGetDisplayFlags(CLvl2Montage* m) { return Usable(m) ? m->dwDisplay : 0; }

// Does the same as the UM_MONTAGE_SETFLAGS message. Code 16 sets the display flags; other codes
// just mark the layout as due.
void MontageSetFlags(CLvl2Montage* m, int nCode, uint32_t dwFlags) {
    if (!Usable(m)) return;
    m->bState |= MST_LAYOUT;
    if (nCode == 16) MontageSetDisplayFlags(m, dwFlags);
}

// The font is the one setting copied. The source may be one of the montage's own tables and is
// then skipped; if its font cannot be read, no table changes.
void MontageCopyTableSettings(CLvl2Montage* m, tdWinTableRec* pSource) {
    if (!Usable(m) || !pSource) return;
    LOGFONTA lf;
    if (WtGet(pSource, WT_TBL_LOGFONT, 0, &lf) < 0) return;
    for (CLvl2MontagePane* p : {m->pBid, m->pAsk, m->pTSales, m->pOption})
        if (p->pTable != pSource) WtSet(p->pTable, WT_TBL_LOGFONT, 0, reinterpret_cast<INT_PTR>(&lf), 0);
}

void MontageDeleteAllMakers(CLvl2Montage* m) {
    if (!Usable(m)) return;
    MontagePaneDeleteMakers(m->pBid);
    MontagePaneDeleteMakers(m->pAsk);
}

void MontageRefreshAll(CLvl2Montage* m) {
    if (!Usable(m)) return;
    for (CLvl2MontagePane* p : {m->pBid, m->pAsk, m->pTSales, m->pOption}) MontagePaneRefresh(p);
}

// Top 5 and entire are two states of one bit, while pivot toggles a bit of its own. On a composite
// montage the mode is stored without a repaint; other commands change nothing.
void MontageHeatMapCommand(CLvl2Montage* m, int nCommand) {
    if (!Usable(m)) return;
    if (nCommand == IDM_HEATMAP_TOP5) m->bMode &= (uint8_t)~MMD_ENTIRE;
    else if (nCommand == IDM_HEATMAP_ENTIRE) m->bMode |= MMD_ENTIRE;
    else if (nCommand == IDM_HEATMAP_PIVOT) m->bMode ^= MMD_PIVOT;
    else return;
    if (!MontageComposite(m)) {
        for (CLvl2MontagePane* p : {m->pBid, m->pAsk})
            if (p->hHeatMap) InvalidateRect(p->hHeatMap, nullptr, FALSE);
        MontageRefreshAll(m);
    }
}

int MontagePaneKindOfTable(CLvl2Montage* m, tdWinTableRec* pTable) {
    if (!Usable(m) || !pTable) return 0;
    if (pTable == m->pBid->pTable) return 'B';
    if (pTable == m->pAsk->pTable) return 'A';
    if (pTable == m->pOption->pTable) return 'O';
    if (pTable == m->pTSales->pTable) return 'T';
    return 0;
}

// Tests for an owner and not for Usable, so a montage that failed to build can still reach its
// owner.
int MontageNotifyOwner(CLvl2Montage* m, int nCode, int nSymbol, void* pRecord) {
    return m && m->pfnOwner ? m->pfnOwner(m->pOwner, nCode, nSymbol, pRecord) : 0;
}

void MontageSetOwner(CLvl2Montage* m, MontageOwnerFn pfn, void* pOwner) {
    if (!m) return;
    m->pfnOwner = pfn;
    m->pOwner = pOwner;
}

// Adds the montage's items to a table's menu. The market maker commands go to the bid and ask
// tables alone, and a table that is not one of the montage's gets just the common items.
void BuildMontageTableMenu(CLvl2Montage* m, tdWinTableRec* t, bool bShowHideMenu) {
    if (!Usable(m) || !t) return;
    int nKind = MontagePaneKindOfTable(m, t);
    if (bShowHideMenu) {
        WtAddMenuItem(t, 0, MF_STRING, 6861, "Show/Hide Menu");
        WtAddMenuItem(t, 0, MF_SEPARATOR, 0, nullptr);
    }
    if (nKind == 'B' || nKind == 'A') {
        WtAddMenuItem(t, 0, MF_STRING, 5945, "HiLite MMaker");
        WtAddMenuItem(t, 0, MF_STRING, 5946, "HiLite MMaker Off");
        WtAddMenuItem(t, 0, MF_STRING, 9251, "HiLite MM Setup");
        WtAddMenuItem(t, 0, MF_STRING, 6688, "Delete Market Maker");
        WtAddMenuItem(t, 0, MF_SEPARATOR, 0, nullptr);
    }
    struct Item {
        int nParent;
        UINT uFlags;
        int nId;
        const char* pszText;
    };
    // Items are added in this order, so a popup (6000, 4012) has to stand before the items that
    // name it as parent. The scheme items use the MONTAGE_SCHEME codes as command ids, which
    // MontageSetColorScheme accepts as they are. The doubled ampersand shows as one in a menu.
    static const Item kItems[] = {
        {0, MF_STRING, 6524, "Copy Table To Clipboard"}, {0, MF_POPUP, 6000, "View ..."},
        {6000, MF_STRING, 5641, "Chart"}, {6000, MF_STRING, 5640, "News"},
        {6000, MF_STRING, 2006, "Option Analysis"}, {6000, MF_STRING, 5639, "Quick Quote"},
        {6000, MF_STRING, 5643, "Time&&Sales"}, {0, MF_SEPARATOR, 0, nullptr},
        {0, MF_STRING, 10399, "Preferences..."}, {0, MF_POPUP, 4012, "Colors"},
        {4012, MF_STRING, 10908, "Custom"}, {4012, MF_STRING, MONTAGE_SCHEME_BASIC, "Basic"},
        {4012, MF_STRING, MONTAGE_SCHEME_EXTENDED, "Extended"}, {4012, MF_STRING, MONTAGE_SCHEME_CLASSIC, "Classic"},
        {4012, MF_STRING, MONTAGE_SCHEME_DEFAULT, "Default"}, {0, MF_STRING, 2013, "Reset Defaults"},
        {5567, MF_SEPARATOR, 0, nullptr}, {5567, MF_STRING, 10401, "Autosize"},
    };
    for (const Item& i : kItems) WtAddMenuItem(t, i.nParent, i.uFlags, i.nId, i.pszText);
}

MontageOptionBytes MontageGetOptionBytes(CLvl2Montage* m) {
    MontageOptionBytes b = {};
    if (!m) return b;
    b.size = m->bSize;
    b.mode = m->bMode;
    b.quote = m->bQuote;
    memcpy(b.mask, m->abMask, 4);
    b.quoteKinds = m->bQuoteKinds;
    return b;
}

// Stores the bytes without repainting or laying out; the caller must do that when they change what
// is shown.
void MontageSetOptionBytes(CLvl2Montage* m, const MontageOptionBytes& b) {
    if (!m) return;
    m->bSize = b.size;
    m->bMode = b.mode;
    m->bQuote = b.quote;
    memcpy(m->abMask, b.mask, 4);
    m->bQuoteKinds = b.quoteKinds;
}

void MontageGetSplitters(CLvl2Montage* m, int* pnHorizontal, int* pnVertical) {
    // Without a montage the results are the starting values of MontageCreate: no stored height,
    // and 100 from the right.
    if (pnHorizontal) *pnHorizontal = m ? m->nHorzSplitter : -1;
    if (pnVertical) *pnVertical = m ? m->nVertSplitter : 100;
}

// The horizontal value is the height from the bottom edge up to the bar and the vertical one the
// distance from the right edge, so both keep their meaning when the window is resized. The bars
// move at the next MontageLayout.
void MontageSetSplitters(CLvl2Montage* m, int nHorizontal, int nVertical) {
    if (!m) return;
    m->nHorzSplitter = nHorizontal;
    m->nVertSplitter = nVertical;
    // A stored option area height wins over the one the first layout would make.
    m->bFirstLayout = nHorizontal < 0;
    m->bState |= MST_LAYOUT;
}

const char* MontageGetSettingsName(CLvl2Montage* m) { return m ? m->szSettingsName : ""; }

// A null name becomes an empty one and a long name is cut. Text after a '#' has an effect later:
// MontageDestroy deletes the files that end with it.
void MontageSetSettingsName(CLvl2Montage* m, const char* pszName) {
    if (!m) return;
    strncpy(m->szSettingsName, pszName ? pszName : "", sizeof(m->szSettingsName) - 1);
    m->szSettingsName[sizeof(m->szSettingsName) - 1] = 0;
}

// ---- layout ----
void MontageLayout(CLvl2Montage* m, int nReason) {
    if (!Usable(m)) return;
    // The reason is the id of a dragged bar or an ordinary size code. After a drag the bar's
    // window has already moved, so its real position must be read before the splitter values are
    // taken from it.
    RefreshBarRects(m);
    uint32_t f = m->dwDisplay;
    bool bTSales = (f & MDF_TSALES) != 0;
    int nAllowance = 0;
    if (MontageComposite(m) && (f & MDF_OPTPANE) && m->pOptionTable) {
        // While bFirstLayout is on, the option area gets the height of its rows plus 8: 12 rows of
        // 16 pixels make 200. A negative count is treated as no rows.
        int nRows = WtGet(m->pOptionTable, WT_ROW_COUNT, 0, nullptr);
        m->nRowHeight = WtGet(m->pOptionTable, WT_ROW_HEIGHT, 0, nullptr);
        if (nRows < 0) nRows = 0;
        int nBarRight = m->rcVertBar.left + (bTSales ? m->nVertSplitter : 0);
        if ((m->pOptionTable->style & 1) && (f & MDF_BIDASK) && m->nWidth - nBarRight < 100)
            nAllowance = GetSystemMetrics(SM_CYHSCROLL);
        // Until a drag or a loaded value sets it, the option area fits its rows.
        if (m->bFirstLayout) m->nHorzSplitter = nRows * m->nRowHeight + 8;
    } else {
        m->nRowHeight = m->pOptionTable ? WtGet(m->pOptionTable, WT_ROW_HEIGHT, 0, nullptr) : 0;
    }

    // Vertical bar.
    RECT& v = m->rcVertBar;
    int vLeft = v.left;
    if (nReason == IDC_MONTAGE_VBAR) {
        // After a drag the distance from the right edge is kept: a bar at 690 in a width of 800
        // gives 110, and at a width of 1000 it will stand at 890.
        m->nVertSplitter = m->nWidth - v.left;
    } else if (f == MDF_BIDASK || bTSales) {
        // Taken when time and sales is shown or when bid/ask is the only flag set. Bid/ask with
        // any further flag, but without time and sales, goes to the branch below.
        vLeft = m->nWidth - m->nVertSplitter;
    } else {
        // Puts the bar just past the right edge, out of sight, so the panes left of it get the
        // full width.
        vLeft = m->nWidth;
    }
    SetWindowPos(m->hVertBar, nullptr, vLeft, 0, 5, m->nHeight, SWP_NOZORDER | SWP_NOACTIVATE);

    // Horizontal bar.
    RECT& h = m->rcHorzBar;
    int hTop = h.top;
    bool bShowHorz = true;
    if (nReason == IDC_MONTAGE_HBAR) {
        // A drag fixes the height of the option area, and clearing bFirstLayout keeps later
        // layouts from fitting it to the rows again.
        m->nHorzSplitter = m->nHeight - h.top;
        m->bFirstLayout = false;
    } else {
        if (MontageComposite(m) && (f & MDF_OPTPANE))
            hTop = m->nHeight - m->nHorzSplitter < m->nHeight ? m->nHeight - m->nHorzSplitter : m->nHeight;
        else hTop = m->nHeight;
        // An option area taller than the window puts the bar at the top edge instead of above it.
        if (hTop < 0) hTop = 0;
    }
    if (!(f & MDF_BIDASK)) {
        bShowHorz = false;
        // Without bid and ask the bar is hidden, but its bottom still says where the option pane
        // begins. With a row height of 16 and the heat map on, the top is 11 and the bottom 16,
        // right under the strip; without the heat map they are -5 and 0.
        hTop = ((f & MDF_HEATMAP) ? m->nRowHeight : 0) - 5;
    }
    hTop -= nAllowance;
    SetWindowPos(m->hHorzBar, nullptr, 0, hTop, vLeft > 0 ? vLeft : 0, 5,
                 SWP_NOZORDER | SWP_NOACTIVATE | (bShowHorz ? SWP_SHOWWINDOW : SWP_HIDEWINDOW));
    RefreshBarRects(m);
    // Hidden windows report their rectangle as placed; keep the computed top for the panes.
    m->rcHorzBar.top = hTop;
    m->rcHorzBar.bottom = hTop + 5;
    MontagePaneLayoutAll(m);
    m->bState &= (uint8_t)~MST_LAYOUT;
}

// Places the panes from the two bar rectangles, so MontageLayout must have brought both up to
// date.
void MontagePaneLayoutAll(CLvl2Montage* m) {
    uint32_t f = m->dwDisplay;
    int X = m->rcVertBar.left < 0 ? 0 : m->rcVertBar.left;
    int H = m->rcHorzBar.top;
    bool bHorzVisible = IsWindowVisible(m->hHorzBar) != 0;
    bool bComposite = MontageComposite(m);
    int nRowHeight = m->pBid->pTable ? WtGet(m->pBid->pTable, WT_ROW_HEIGHT, 0, nullptr) : m->nRowHeight;
    for (CLvl2MontagePane* p : {m->pBid, m->pAsk}) {
        int x = p == m->pBid ? 0 : X / 2;
        // The ask side takes the odd pixel, so no gap is left: a width of 471 gives 235 for bid
        // and 236 for ask.
        int cx = p == m->pBid ? X / 2 : X - X / 2;
        int nStrip = 0;
        if (f & MDF_HEATMAP) {
            bool bShow = (f & MDF_BIDASK) || ((f & MDF_OPTPANE) && bComposite);
            if (bShow) {
                // When the bar stands higher than one row, the strip shrinks to the space above it
                // and does not cover the bar.
                nStrip = H < nRowHeight && bHorzVisible ? H : nRowHeight;
                Place(p->hHeatMap, x, 0, cx, nStrip, true);
            } else Place(p->hHeatMap, x, 0, cx, 0, false);
        } else Place(p->hHeatMap, x, 0, cx, 0, false);
        Place(p->hTable, x, nStrip, cx, H - nStrip, (f & MDF_BIDASK) != 0);
    }
    Place(m->pOption->hTable, 0, m->rcHorzBar.bottom, X, m->nHeight - m->rcHorzBar.bottom,
          (f & MDF_OPTPANE) && bComposite);
    // The 5 is the width of the vertical bar. With the bar at 470 in a width of 570 the time and
    // sales pane starts at 475 and is 95 wide.
    Place(m->pTSales->hTable, X + 5, 0, m->nWidth - X - 5, m->nHeight, (f & MDF_TSALES) != 0);
}

// ---- window procedures ----
LRESULT CALLBACK Lvl2MontageWndProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
    // Null for messages that come before WM_CREATE or after WM_DESTROY, which is why the cases
    // below test it or call functions that do.
    CLvl2Montage* m = MontageFromWindow(hWnd);
    switch (uMsg) {
    case WM_CREATE:
        // Returning -1 makes the creation of the window fail. This happens only when the montage
        // block could not be allocated.
        if (!MontageCreate(hWnd)) return -1;
        ShowWindow(hWnd, SW_SHOW);
        break;
    case WM_DESTROY:
        // Cleared before the montage is freed, so a message sent to this window during the
        // teardown finds null and not freed memory.
        SetWindowLongPtrA(hWnd, GWLP_USERDATA, 0);
        MontageDestroy(m);
        break;
    case WM_SIZE:
        // Besides the system's size codes, wParam may carry the id of a bar. MontageLayout gets it
        // as its reason and then takes the splitter value from the bar's position.
        if (m && (wParam == IDC_MONTAGE_HBAR || wParam == IDC_MONTAGE_VBAR || wParam <= SIZE_MAXHIDE)) {
            m->nWidth = LOWORD(lParam);
            m->nHeight = HIWORD(lParam);
            MontageLayout(m, (int)wParam);
        }
        break;
    // Only narrows the clip region; leaving the switch lets DefWindowProc do the filling.
    case WM_ERASEBKGND: MontageEraseBackground(m, reinterpret_cast<HDC>(wParam)); break;
    case UM_MONTAGE_SETFLAGS:
        if (m) {
            m->bState |= MST_LAYOUT;
            if (wParam == 16) MontageSetDisplayFlags(m, (uint32_t)lParam);
        }
        return 0;
    }
    return DefWindowProcA(hWnd, uMsg, wParam, lParam);
}

// Also false when the class name is already registered, so a caller has to remember its own
// success, as g_bMontageRegistered does.
bool RegisterMontageWindowClass(HINSTANCE hInst, const char* pszClass, WNDPROC pfnProc) {
    WNDCLASSA wc = {};
    wc.style = CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW;
    wc.lpfnWndProc = pfnProc;
    wc.cbWndExtra = 4;
    wc.hInstance = hInst;
    // The brush DefWindowProc erases with, in the parts that MontageEraseBackground leaves
    // uncovered.
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.lpszClassName = pszClass;
    return RegisterClassA(&wc) != 0;
}

void RegisterLvl2MontageClass(HINSTANCE hInst) {
    if (!g_bMontageRegistered) g_bMontageRegistered = RegisterMontageWindowClass(hInst, LVL2MONTAGE_CLASS, Lvl2MontageWndProc);
    RegisterLvl2HeatMapClass(hInst);
}
