// The Level II window: view 5168, its view records and data block, its placement, the ticket
// state it saves when it closes, and its openers.
#include "level2/Level2Window.h"
#include "level2/Level2Menu.h"
#include "level2/Level2DefaultsFiles.h"
#include "toolkit/ChildItems.h"
#include "toolkit/VfmFile.h"

#include <commctrl.h>
#include <stdio.h>
#include <string.h>

#include <new>
#include <string>

#include "defaults/TdFile.h"
#include "feed/Feed.h"
#include "feed/Sis.h"
#include "level2/OrderTypes.h"
#include "links/Routes.h"
#include "links/Kdf.h"
#include "links/LinkNeighbours.h"
#include "level2/Level2.h"
#include "level2/Level2Data.h"
#include "level2/Level2Files.h"
#include "level2/Level2Fundamentals.h"
#include "level2/Level2Prefs.h"
#include "level2/Level2Buttons.h"
#include "level2/Level2ColorSet.h"
#include "level2/Level2Commands.h"
#include "level2/Level2KeyHandler.h"
#include "level2/Level2LinkCommands.h"
#include "level2/Level2QuoteFields.h"
#include "level2/Level2Symbol.h"
#include "orders/Level2Accounts.h"
#include "level2/Montage.h"
#include "level2/TicketState.h"
#include "level2/Level2Utils.h"
#include "level2/TicketFields.h"
#include "level2/TicketSkin.h"
#include "level2/TicketValidation.h"
#include "links/AccountDb.h"
#include "orders/Dlx.h"
#include "orders/TradeRecords.h"
#include "toolkit/DragDrop.h"
#include "toolkit/EventLog.h"
#include "toolkit/MsgBox.h"
#include "toolkit/GwUtil.h"
#include "toolkit/ToolkitHost.h"
#include "toolkit/ViewSupport.h"
#include "viewkit.h"
#include "../../resources/level2_ids.h"

namespace {

// ---- the Level II fields of the view settings record ----
// Bytes 12 to 23 of the record are the Level II window's own: the layout file number, the
// montage region state and the window number (the suffix of its key in "oentry.ctl").
const int kLayoutFileAt = 12 - 12;
const int kRegionOpenAt = 16 - 12;
const int kWindowNumberAt = 20 - 12;
// The record's 29th int: 100 in every Level II window's copy.
const size_t kSettingsWord29 = 28 * sizeof(int);

// ---- process-wide state ----
tdViewSettingsRec s_Template;       // what the next window is created from
int s_nTemplateLayout = -1;
uint16_t s_wCurrentSkin = 0;
int s_nOpenMode = kL2ModeNormal;    // of the window being created
bool s_bCreated = true;             // cleared while a window is being created
HWND s_hActive = nullptr;
HWND s_hFirst = nullptr;
tdWindowStateRec s_StateRec;        // the ticket read as a window closes
tdLevel2Options s_ProcessOptions;   // the options a window without its own starts from
bool s_bProcessOptions = false;

// What the window keeps beside its kit records (a window property, so that every message finds
// it before the data block exists and after it is freed).
struct Level2Window {
    int nMode = kL2ModeNormal;
    tdLevel2Data* pData = nullptr;
    bool bInitDone = false;
    int nSideShown = 0;  // the one order button a preset form left shown (0: all)
    bool bRegionOpen = false;  // region 5 shown (">>" reads "<<")
    bool bCompactSkin = false; // its skin sizes it 570 x 110, below the full window's minimum
    int nRegionHeight = 0;     // what opening region 5 added to the window's height
};
const char kProp[] = "KdLevel2Window";
// The periodic refresh of the quote fields (what the program's view refresh does for every open
// Level II window).
const UINT_PTR kQuoteRefreshTimer = 5270;
const UINT kQuoteRefreshMs = 250;
const UINT UM_L2_DROP = 14100;

// The window record is a property of the window, and every step of an order asks for it: the
// last window found and the last found none are remembered, told apart again whenever a record
// is given or taken (a property read is a call to the window server).
HWND s_hLastFound, s_hLastNone;
Level2Window* s_pLastFound;
Level2Window* WindowOf(HWND hWnd) {
    if (!hWnd || hWnd == s_hLastNone) return nullptr;
    if (hWnd == s_hLastFound) return s_pLastFound;
    Level2Window* w = static_cast<Level2Window*>(GetPropA(hWnd, kProp));
    if (w) {
        s_hLastFound = hWnd;
        s_pLastFound = w;
    } else {
        s_hLastNone = hWnd;
    }
    return w;
}
void SetWindowRecord(HWND hWnd, Level2Window* w) {
    s_hLastFound = s_hLastNone = nullptr;
    s_pLastFound = nullptr;
    if (w) SetPropA(hWnd, kProp, w);
    else RemovePropA(hWnd, kProp);
}

tdViewDataRec* ViewDataOf(HWND hWnd) { return Level2ViewDataOf(hWnd); }

} // namespace

tdViewDataRec* Level2ViewDataOf(HWND hWnd) {
    HVIEW v = vwGetView(hWnd);
    HANDLE h = v ? vwGetViewDataHandle(v) : nullptr;
    // The data record is a movable local block: locked and unlocked at once, it stays put while
    // nothing reallocates it (the program never does).
    if (!h) return nullptr;
    void* p = LocalLock(h);
    LocalUnlock(h);
    return static_cast<tdViewDataRec*>(p);
}

namespace {

tdViewSettingsRec* SettingsOf(HWND hWnd) {
    tdViewDataRec* d = ViewDataOf(hWnd);
    return d ? d->pSettings : nullptr;
}

int ReadInt(const tdViewSettingsRec* p, int nAt) {
    int n;
    memcpy(&n, p->abReserved12 + nAt, sizeof n);
    return n;
}
void WriteInt(tdViewSettingsRec* p, int nAt, int n) { memcpy(p->abReserved12 + nAt, &n, sizeof n); }

bool IsFree() { return g_Host.bFreeWindows; }

LRESULT DefaultProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
    bool bChild = (GetWindowLongA(hWnd, GWL_STYLE) & WS_CHILD) && GetParent(hWnd) &&
                  !(GetWindowLongA(hWnd, GWL_EXSTYLE) & WS_EX_MDICHILD);
    if (IsFree() || bChild) return DefViewProc(hWnd, uMsg, wParam, lParam);
    return DefMDIChildViewProc(hWnd, uMsg, wParam, lParam);
}

// The window's rectangle where its settings record keeps it: the parent's client coordinates
// for an MDI child, the screen's for a free window.
RECT PlacedRect(HWND hWnd) {
    RECT rc;
    GetWindowRect(hWnd, &rc);
    HWND hParent = GetParent(hWnd);
    if ((GetWindowLongA(hWnd, GWL_STYLE) & WS_CHILD) && hParent)
        MapWindowPoints(nullptr, hParent, reinterpret_cast<POINT*>(&rc), 2);
    return rc;
}

void StoreRect(HWND hWnd) {
    tdViewSettingsRec* s = SettingsOf(hWnd);
    if (!s) return;
    RECT rc = PlacedRect(hWnd);
    s->nLeft = rc.left;
    s->nTop = rc.top;
    s->nWidth = rc.right - rc.left;
    s->nHeight = rc.bottom - rc.top;
    s_Template.nLeft = s->nLeft;
    s_Template.nTop = s->nTop;
    s_Template.nWidth = s->nWidth;
    s_Template.nHeight = s->nHeight;
}

HWND Item(HWND hWnd, int nId) { return FindChildItem(hWnd, nId); }

void ShowItem(HWND hWnd, int nId, bool bShow) {
    if (HWND h = Item(hWnd, nId)) ShowWindow(h, bShow ? SW_SHOW : SW_HIDE);
}

// ---- the data block ----

// The display options a window starts with until profiles load them: the montage with time and
// sales, the Level 1 quote, the symbol box and the heat index.
void SetStartingOptions(tdLevel2Options* o) {
    o->nDisplayMontage = 1;
    o->nTimeAndSales = kL2TimeSalesShown;
    o->nLevel1Quote = 1;
    o->nSymbolInput = 1;
    o->nHeatIndex = 1;
}

tdLevel2Data* CreateData(HWND hWnd) {
    HVIEW v = vwGetView(hWnd);
    void* p = v ? AllocViewData(v, sizeof(tdLevel2Data)) : nullptr;
    if (!p) return nullptr;
    // The block comes zeroed; the trade defaults' own constructor runs over it.
    tdLevel2Data* d = new (p) tdLevel2Data();
    lstrcpyA(d->szClock, "00:00:00");
    d->bBuyCaptionDirty = d->bSellCaptionDirty = d->bQuoteDirty = 1;
    d->nBuyWidth = d->nSellWidth = -1;
    d->wOrderTypeIndex = d->wCaptionClass = 0xFFFF;
    d->Quote.nUnderlyingIndex = -1;
    d->Quote.chBidTick = d->Quote.chBidMarker = ' ';
    lstrcpyA(d->szBuyCaption, "Buy");
    lstrcpyA(d->szSellCaption, "Sell");
    SetStartingOptions(&d->Options);
    return d;
}

void ClearTradeIn(tdLevel2Data* d) {
    d->szTradeInAccount[0] = 0;
    d->nTradeInRoutes = 0;
    delete[] reinterpret_cast<uint8_t*>(d->pTradeInRoutes);
    d->pTradeInRoutes = nullptr;
}

void FreeData(HWND hWnd, Level2Window* w) {
    if (!w || !w->pData) return;
    ClearTradeIn(w->pData);
    tdDlxItemRec* pLayout = reinterpret_cast<tdDlxItemRec*>(w->pData->pRegions);
    DlxFreeRegions(&pLayout);
    w->pData->pRegions = nullptr;
    w->pData->~tdLevel2Data();
    w->pData = nullptr;
    if (HVIEW v = vwGetView(hWnd)) FreeViewData(v);
}

// ---- layout ----

// The window places template 5168's controls itself: the quote line along the top, the montage
// in the middle and the ticket along the bottom, in the rows below unless the skin's layout
// places it. Hidden parts give their room to the montage.
const int kQuoteLine[] = {IDC_L2_LAST, IDC_L2_CHANGE, IDC_L2_BID, IDC_L2_ASK, IDC_L2_HIGH, IDC_L2_LOW,
                          IDC_L2_VOLUME_TEXT};
const int kTicketRow1[] = {IDC_L2_BUY, IDC_L2_SELL, IDC_L2_SHORT_BUTTON, IDC_L2_COVER, IDC_L2_CXL, IDC_L2_MORE,
                           IDC_L2_VOLUME_LABEL, IDC_L2_VOLUME, IDC_L2_PRICE_LABEL, IDC_L2_PRICE,
                           IDC_L2_STOP_LABEL, IDC_L2_STOP_PRICE};
const int kTicketRow2[] = {IDC_L2_ROUTE, IDC_L2_ORDER_TYPE, IDC_L2_TIF, IDC_L2_VOLUME_TYPE, IDC_L2_ACCOUNT_TYPE,
                           IDC_L2_RESERVE_CHECK, IDC_L2_RESERVE, IDC_L2_PREF_LABEL, IDC_L2_PREF_CHECK,
                           IDC_L2_PREF_MMID, IDC_L2_BIDOFFER, IDC_L2_SHORT};

// The ticket's other controls: a skin's layout shows only those it names.
const int kTicketOthers[] = {IDC_L2_SHORT_CHECK_LABEL, IDC_L2_SHORT_EDIT, IDC_L2_SHORT_LABEL, IDC_L2_WORK_LABEL,
                             IDC_L2_ROUTE_LABEL, IDC_L2_BIDOFFER_LABEL, IDC_L2_SUBROUTE_LABEL, IDC_L2_SUBROUTE,
                             IDC_L2_ACCOUNT_LABEL, IDC_L2_ACCOUNT, IDC_L2_TRIGGER, IDC_L2_TRIGGER_LABEL,
                             IDC_L2_TIF_LABEL, IDC_L2_OPEN, IDC_L2_CLOSE, IDC_L2_OPTION_EXCHANGE,
                             IDC_L2_VOLUME_SPIN, IDC_L2_PRICE_SPIN, IDC_L2_RESERVE_SPIN, IDC_L2_STOP_SPIN,
                             5991, 5993};

// Region 5, the extended region behind ">>": one row under the ticket while it is open.
const int kRegion5[] = {IDC_L2_OPTION_LABEL1, IDC_L2_OPTION_LIST1, IDC_L2_OPTION_LABEL2, IDC_L2_OPTION_LIST2,
                        IDC_L2_OPTION_LABEL3, IDC_L2_OPTION_LIST3, IDC_L2_OPTION_LABEL4, IDC_L2_OPTION_LIST4,
                        IDC_L2_OPTION_LABEL5, IDC_L2_OPTION_LIST5, IDC_L2_OPTION_LABEL6, IDC_L2_OPTION_LIST6};

const int kRowHeight = 22;
const int kLayoutMargin = 15;      // the line height a layout's counted heights use

// A control moved to its place in the window, or left where it already is: a layout that
// changes nothing moves nothing.
void PlaceItem(HWND hWnd, HWND h, int x, int y, int w, int hgt) {
    RECT rc;
    if (GetWindowRect(h, &rc)) {
        MapWindowPoints(nullptr, hWnd, reinterpret_cast<POINT*>(&rc), 2);
        if (rc.left == x && rc.top == y && rc.right - rc.left == w && rc.bottom - rc.top == hgt) return;
    }
    SetWindowPos(h, nullptr, x, y, w, hgt, SWP_NOZORDER | SWP_NOACTIVATE);
}

void PlaceRow(HWND hWnd, const int* pIds, int nIds, int y, int cx, bool bShow) {
    int x = 2;
    for (int i = 0; i < nIds; ++i) {
        HWND h = Item(hWnd, pIds[i]);
        if (!h) continue;
        if (!bShow) {
            ShowWindow(h, SW_HIDE);
            continue;
        }
        RECT rc;
        GetWindowRect(h, &rc);
        int w = rc.right - rc.left, hgt = rc.bottom - rc.top;
        // Labels sit on the middle of the row's fields.
        PlaceItem(hWnd, h, x, y + (hgt < 16 ? 4 : 0), w, hgt);
        ShowWindow(h, SW_SHOW);
        x += w + 3;
        if (x > cx) x = cx; // what does not fit lies at the right edge, clipped
    }
}

// A skin's layout places the ticket: its regions laid out in the client area above the open
// extended region, the window's other ticket controls out of sight. The ticket's top (the
// montage ends above it) is the highest control the layout shows.
int PlaceTicketLayout(HWND hWnd, tdDlxItemRec* pLayout, int cx, int cy) {
    const tdViewParamsRec* p = Level2WindowParams(hWnd);
    int nFont = p && p->nFontHeight > 0 ? p->nFontHeight : 8;
    DlxLayoutRegions(cx, cy, pLayout, nullptr, hWnd, nFont, kLayoutMargin);
    auto hideUnlisted = [&](const int* pIds, int nIds) {
        for (int i = 0; i < nIds; ++i)
            if (!DlxFindControl(static_cast<unsigned>(pIds[i]), pLayout)) ShowItem(hWnd, pIds[i], false);
    };
    hideUnlisted(kTicketRow1, sizeof kTicketRow1 / sizeof kTicketRow1[0]);
    hideUnlisted(kTicketRow2, sizeof kTicketRow2 / sizeof kTicketRow2[0]);
    hideUnlisted(kTicketOthers, sizeof kTicketOthers / sizeof kTicketOthers[0]);
    int yTop = cy;
    for (tdDlxItemRec* r = pLayout; r; r = r->pNextRegion)
        for (tdDlxItemRec* k = r->pNextControl; k; k = k->pNextControl) {
            HWND h = Item(hWnd, static_cast<int>(k->nId));
            if (!h || !r->bShown || !k->bShown) continue;
            RECT rc;
            GetWindowRect(h, &rc);
            MapWindowPoints(nullptr, hWnd, reinterpret_cast<POINT*>(&rc), 2);
            if (rc.top < yTop) yTop = rc.top;
        }
    return yTop > 0 ? yTop : 0;
}

void LayOut(HWND hWnd) {
    Level2Window* w = WindowOf(hWnd);
    if (!w || !w->pData) return;
    const tdLevel2Options& o = w->pData->Options;
    RECT rc;
    GetClientRect(hWnd, &rc);
    int cx = rc.right, cy = rc.bottom;
    int yTop = 0;
    bool bQuote = o.nLevel1Quote != 0, bSymbol = o.nSymbolInput != 0 || bQuote;
    if (bSymbol) {
        if (HWND h = Item(hWnd, IDC_L2_SYMBOL)) {
            PlaceItem(hWnd, h, 2, 2, 70, 20);
            ShowWindow(h, o.nSymbolInput ? SW_SHOW : SW_HIDE);
        }
    } else {
        ShowItem(hWnd, IDC_L2_SYMBOL, false);
    }
    int x = 76;
    for (int nId : kQuoteLine) {
        HWND h = Item(hWnd, nId);
        if (!h) continue;
        PlaceItem(hWnd, h, x, 5, 64, 16);
        ShowWindow(h, bQuote ? SW_SHOW : SW_HIDE);
        x += 66;
    }
    // The exchange text closes the quote line, with room at its left for the caveat emptor
    // button.
    if (HWND h = Item(hWnd, IDC_L2_EXCHANGE)) {
        RECT rcButton = {0, 0, 0, 0};
        if (HWND hButton = Item(hWnd, IDC_L2_CAVEAT)) GetWindowRect(hButton, &rcButton);
        PlaceItem(hWnd, h, x + (rcButton.right - rcButton.left) + 22, 5, 40, 16);
        ShowWindow(h, bQuote ? SW_SHOW : SW_HIDE);
    }
    if (bSymbol) yTop = 24;
    // The fundamental fields take a row of their own under the quote line.
    bool bFields = bQuote && w->pData->Fields.nCount > 0;
    static const int kFundamentalIds[] = {IDC_L2_FUND_LABEL1, IDC_L2_FUND_VALUE1, IDC_L2_FUND_LABEL2,
                                          IDC_L2_FUND_VALUE2, IDC_L2_FUND_LABEL3, IDC_L2_FUND_VALUE3};
    for (int i = 0; i < 6; ++i) {
        HWND h = Item(hWnd, kFundamentalIds[i]);
        if (!h) continue;
        bool bShow = bFields && i / 2 < w->pData->Fields.nCount;
        if (bShow) SetWindowPos(h, nullptr, 4 + (i / 2) * 150 + (i % 2) * 70, yTop + 1, i % 2 ? 78 : 68, 16,
                                SWP_NOZORDER | SWP_NOACTIVATE);
        ShowWindow(h, bShow ? SW_SHOW : SW_HIDE);
    }
    if (bFields) yTop += 18;
    bool bTicket = o.nHideOrderEntry == 0 && w->nMode != kL2ModeCompact;
    bool bRegion = bTicket && w->bRegionOpen;
    int cyRegion = bRegion ? w->nRegionHeight : 0;
    tdDlxItemRec* pLayout = reinterpret_cast<tdDlxItemRec*>(w->pData->pRegions);
    int yTicket;
    if (pLayout && bTicket) {
        yTicket = PlaceTicketLayout(hWnd, pLayout, cx, cy - cyRegion) ;
        PlaceRow(hWnd, kRegion5, sizeof kRegion5 / sizeof kRegion5[0], cy - cyRegion, cx, bRegion);
    } else {
        yTicket = bTicket ? cy - 2 * kRowHeight - cyRegion : cy;
        PlaceRow(hWnd, kTicketRow1, sizeof kTicketRow1 / sizeof kTicketRow1[0], yTicket, cx, bTicket);
        PlaceRow(hWnd, kTicketRow2, sizeof kTicketRow2 / sizeof kTicketRow2[0], yTicket + kRowHeight, cx, bTicket);
        PlaceRow(hWnd, kRegion5, sizeof kRegion5 / sizeof kRegion5[0], yTicket + 2 * kRowHeight, cx, bRegion);
        if (bTicket) PlaceTicketFieldsByRoute(hWnd, bRegion);
    }
    if (bTicket && w->nSideShown) {
        for (int nId : {IDC_L2_BUY, IDC_L2_SELL, IDC_L2_SHORT_BUTTON, IDC_L2_COVER}) ShowItem(hWnd, nId, nId == w->nSideShown);
    }
    if (HWND h = Item(hWnd, IDC_L2_MONTAGE)) {
        int cyMontage = yTicket - yTop - 2;
        PlaceItem(hWnd, h, 0, yTop, cx, cyMontage > 0 ? cyMontage : 0);
        ShowWindow(h, o.nDisplayMontage && cyMontage > 0 ? SW_SHOW : SW_HIDE);
    }
    // Beside the exchange text while the symbol is a buyer-beware one; hidden with the quote line.
    PlaceCaveatEmptorButton(hWnd);
}

// Opens or closes region 5 in place: opening adds the height of its controls and a margin of 5
// to the window (and widens a window too narrow for the row), closing takes the same height
// away again; ">>" reads "<<" while it is open.
void SetMontageRegionOpen(HWND hWnd, bool bOpen) {
    Level2Window* w = WindowOf(hWnd);
    if (!w || !w->pData || w->bRegionOpen == bOpen) return;
    RECT rcWindow, rcClient;
    GetWindowRect(hWnd, &rcWindow);
    GetClientRect(hWnd, &rcClient);
    int cx = rcWindow.right - rcWindow.left, cy = rcWindow.bottom - rcWindow.top;
    if (bOpen) {
        int nHeight = 0, nWidth = 2;
        for (int nId : kRegion5) {
            RECT rc;
            if (!Item(hWnd, nId) || !GetWindowRect(Item(hWnd, nId), &rc)) continue;
            if (rc.bottom - rc.top > nHeight) nHeight = rc.bottom - rc.top;
            nWidth += rc.right - rc.left + 3;
        }
        w->nRegionHeight = nHeight + 5;
        cy += w->nRegionHeight;
        if (rcClient.right < nWidth) cx += nWidth - rcClient.right;
    } else {
        cy -= w->nRegionHeight;
    }
    w->bRegionOpen = bOpen;
    SetChildItemText(hWnd, IDC_L2_MORE, bOpen ? "<<" : ">>");
    SetWindowPos(hWnd, nullptr, 0, 0, cx, cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    LayOut(hWnd);
}

// ">>": a label beginning with '>' opens the region, any other closes it.
void ToggleMontageRegion(HWND hWnd) {
    char sz[8] = "";
    GetChildItemText(hWnd, IDC_L2_MORE, sz, sizeof sz);
    SetMontageRegionOpen(hWnd, sz[0] == '>');
}

// ---- layout files ----

const int kNoLayoutFile = 240;      // a layout file number that names no file (as 0 does)

// The layout window file: the parameter block, the options, the trade defaults and the
// fundamental field list, replaced whole or not at all.
bool WriteLayoutWindowFile(HWND hWnd, const tdLevel2Data* d, long nNumber) {
    const tdViewDataRec* v = ViewDataOf(hWnd);
    char szFile[MAX_PATH];
    if (!v || !v->pParams || !Level2LayoutWindowFileName(nNumber, szFile, sizeof szFile)) return false;
    TdFile f;
    if (!f.OpenWrite(szFile, false)) return false;
    f.Write(v->pParams, kViewParamsSize);
    f.Write(&d->Options, sizeof d->Options);
    TradeDefaults t;
    TradeDefaultsAssign(&t, &d->Defaults);
    if (TradeDefaultsWrite(&t, &f) != TradeDefaultsSize(&t)) return false;
    if (!WriteProfileList(&f, &d->Fields)) return false;
    return f.Commit();
}

void ReadLayoutWindowFile(HWND hWnd, tdLevel2Data* d, long nNumber) {
    tdViewDataRec* v = ViewDataOf(hWnd);
    char szFile[MAX_PATH];
    if (!v || !v->pParams || !Level2LayoutWindowFileName(nNumber, szFile, sizeof szFile)) return;
    ReadLevel2LayoutWindowFile(szFile, v->pParams, &d->Options, &d->Defaults, &d->Fields);
}

// A layout save: the montage's settings under the window's new layout number, then the layout
// window file of that number in place of the one the window was restored from; the settings
// record keeps the number and whether the montage region is open.
void OnViewSaveState(HWND hWnd) {
    tdLevel2Data* d = Level2DataOf(hWnd);
    tdViewDataRec* v = ViewDataOf(hWnd);
    tdViewSettingsRec* s = v ? v->pSettings : nullptr;
    if (!d || !s) return;
    SaveLevel2Vfs(d->szSymbol, hWnd);
    long nNumber = v->nLevel2Link;
    if (nNumber == 0) return;
    int nOld = Level2LayoutFileNumber(s);
    char szOld[MAX_PATH];
    if (nOld != 0 && nOld != kNoLayoutFile && nOld != nNumber && Level2LayoutWindowFileName(nOld, szOld, sizeof szOld))
        DeleteFileA(szOld);
    if (!WriteLayoutWindowFile(hWnd, d, nNumber)) LogEvent("Level II layout file %ld could not be written", nNumber);
    SetLevel2LayoutFileNumber(s, static_cast<int>(nNumber));
    WriteInt(s, kRegionOpenAt, IsMontageRegionOpen(hWnd) ? 1 : 0);
}

// ---- messages ----

int OnCreate(HWND hWnd) {
    Level2Window* w = new Level2Window;
    w->nMode = s_nOpenMode;
    SetWindowRecord(hWnd, w);
    HVIEW v = vwGetView(hWnd);
    tdViewSettingsRec s = s_Template;
    int n100 = 100;
    memcpy(reinterpret_cast<BYTE*>(&s) + kSettingsWord29, &n100, sizeof n100);
    if (!v || !g_Host.pfnInitViewRecords || !g_Host.pfnInitViewRecords(hWnd, v, VT_LEVEL2, &s)) return -1;
    // The next window starts from the defaults again.
    s_Template.nLevel2Kind = 0;
    WriteInt(&s_Template, kLayoutFileAt, 0);
    WriteInt(&s_Template, kRegionOpenAt, 0);
    g_DragDropMgr.AddDropTarget(hWnd, DROP_TARGET_SYMBOLS);
    if (!s_hFirst) s_hFirst = hWnd;
    HINSTANCE hInst = g_Host.hInstance ? g_Host.hInstance : GetModuleHandleA(nullptr);
    if (HICON h = LoadIconA(hInst, "IDI_LVLIIB")) SendMessageA(hWnd, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(h));
    if (HICON h = LoadIconA(hInst, "IDI_LVLIIS")) SendMessageA(hWnd, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(h));
    return 0;
}

// The montage's events go to the window's table callback.
int MontageEvent(void* pOwner, int nCode, int nSymbol, void* pRecord) {
    return MontageTableCallback(static_cast<HWND>(pOwner), nCode, nSymbol, pRecord);
}

// The options go to the montage, which then reports its events to the window.
void ApplyOptionsToMontage(HWND hWnd, tdLevel2Data* d) {
    MontageApplyPrefs(d->pMontage, &d->Options);
    MontageSetOwner(d->pMontage, MontageEvent, hWnd);
}

// The account types the ticket offers: "Short" only when the login account may sell short.
void FillAccountTypeBox(HWND hWnd) {
    HWND hBox = Item(hWnd, IDC_L2_ACCOUNT_TYPE);
    if (!hBox) return;
    SendMessageA(hBox, CB_RESETCONTENT, 0, 0);
    for (const char* psz : {"Margin", "Cash", "Short"}) {
        if (strcmp(psz, "Short") == 0 && !AccountAllowsShort(GetLoginAccount())) continue;
        SendMessageA(hBox, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(psz));
    }
    SendMessageA(hBox, CB_SETCURSEL, 0, 0);
}

void OnInitDialog(HWND hWnd) {
    Level2Window* w = WindowOf(hWnd);
    if (!w) return;
    SendChildItemMessage(hWnd, IDC_L2_SYMBOL, EM_LIMITTEXT, kLevel2SymbolUsed, 0);
    tdLevel2Data* d = CreateData(hWnd);
    if (!d) return;
    w->pData = d;
    if (HVIEW v = vwGetView(hWnd)) vwSetSpecialKey(v, MontageChildWndProc);
    d->pMontage = MontageFromWindow(Item(hWnd, IDC_L2_MONTAGE));
    tdViewSettingsRec* s = SettingsOf(hWnd);
    char szSymbol[sizeof s->szName + 1] = "";
    if (s) lstrcpynA(szSymbol, s->szName, sizeof szSymbol);
    // The ticket the window had when it closed last under this symbol and number.
    tdWindowStateRec saved;
    bool bSaved = s && LoadWindowState(&saved, Level2WindowNumber(s), szSymbol) == kWindowStateBytes;
    int nSkinCode = s ? Level2SkinCode(s) : 0;
    if (nSkinCode >= 100) s_wCurrentSkin = static_cast<uint16_t>(nSkinCode / 100 - 1);
    d->Options.wStyle = s_wCurrentSkin;
    if (d->Options.wStyle == 5) w->nMode = kL2ModeSkin5;
    if (w->nMode == kL2Mode3) d->Options.bFlags1 |= kL2F1OpenedMode3;
    else d->Options.bFlags1 &= ~kL2F1OpenedMode3;
    d->bDataFeed1 = d->bDataFeed2 = 0;
    // The montage's settings of the layout the window comes from, else the default file.
    LoadLevel2Settings(szSymbol, hWnd);
    // The skin's field layout; a compact skin leaves the opener to size the window.
    ApplyTicketSkin(hWnd, d->Options.wStyle, true);
    // A window that names its layout window file takes its blocks from it.
    if (s) {
        int nLayoutFile = Level2LayoutFileNumber(s);
        if (nLayoutFile != 0 && nLayoutFile != kNoLayoutFile) ReadLayoutWindowFile(hWnd, d, nLayoutFile);
    }
    // The window's colours become the process copy the next refresh and dialog start from.
    if (const tdViewParamsRec* p = Level2WindowParams(hWnd)) SetLevel2SharedParams(*p);
    if (bSaved) {
        // The saved ticket's texts become the window's and go into its ticket.
        const tdLevel2TicketView& t = saved.Ticket;
        tdLevel2TicketTexts& x = d->Saved;
        x.nCount = 1;
        memcpy(x.szVolume, t.szVolume, sizeof x.szVolume);
        memcpy(x.szReserve, t.szReserve, sizeof x.szReserve);
        memcpy(x.szPrefMmid, t.szPrefMmid, sizeof x.szPrefMmid);
        memcpy(x.szStopPrice, t.szStopPrice, sizeof x.szStopPrice);
        memcpy(x.szRoute, t.szRoute, sizeof x.szRoute);
        memcpy(x.szPrice, t.szPrice, sizeof x.szPrice);
        memcpy(x.szOrderType, t.szOrderType, sizeof x.szOrderType);
        memcpy(x.szAccountType, t.szAccountType, sizeof x.szAccountType);
        memcpy(x.szVolumeType, t.szVolumeType, sizeof x.szVolumeType);
        memcpy(x.szTimeInForce, t.szTimeInForce, sizeof x.szTimeInForce);
        x.anCheck[0] = t.nReserve;
        x.anCheck[1] = t.nPrefMmid;
        x.anCheck[2] = t.nShort;
        x.anCheck[3] = t.nBidOffer;
        FillTicketTexts(hWnd, d, true);
    }
    ApplyOptionsToMontage(hWnd, d);
    FillAccountTypeBox(hWnd);
    FillTradeInAccountBox(hWnd);
    ChangeMontageSymbol(hWnd, szSymbol, L2SYM_NO_LINK);
    // An account handed over with the symbol (a monitor row's "Level II") becomes the window's
    // trading account.
    if (GetLoginAccount()[0]) CheckTradeAccountSelection(d, hWnd);
    SetTimer(hWnd, kQuoteRefreshTimer, kQuoteRefreshMs, nullptr);
    InitLevel2ColorSet();
    // The manual (OATS) ticket's fields open only with its "Manual Ticket" check.
    for (int nId = IDC_L2_OATS_DIRECTED; nId <= IDC_L2_OATS_RECEIVED; ++nId) EnableWindow(Item(hWnd, nId), FALSE);
    w->bInitDone = true;
    LayOut(hWnd);
    // A window saved with its region open opens it again.
    if (s && Level2RegionOpen(s)) SetMontageRegionOpen(hWnd, true);
    // Trade defaults whose route or order type this window cannot trade on are named.
    CheckTradeDefaultEntries(hWnd, &d->Defaults);
}

void OnMove(HWND hWnd, LPARAM lParam) {
    // The kit parks windows it is about to place at a marker position (bytes 1 and 3 0xCC).
    const BYTE* b = reinterpret_cast<const BYTE*>(&lParam);
    if (!s_bCreated || b[1] == 0xCC || b[3] == 0xCC) return;
    if (static_cast<short>(LOWORD(lParam)) < 0 || static_cast<short>(HIWORD(lParam)) < 0) return;
    StoreRect(hWnd);
}

void OnSize(HWND hWnd, WPARAM wParam) {
    Level2Window* w = WindowOf(hWnd);
    if (!w || !w->pData) return;
    if (s_bCreated && wParam == SIZE_RESTORED) StoreRect(hWnd);
    // A skin with a layout list decides the ticket's controls there; the built-in rows below
    // decide them otherwise.
    if (w->pData->pRegions) ShowTicketControls(hWnd, w->pData);
    LayOut(hWnd);
    ShowFundamentalFields(hWnd);
}

void OnViewFree(HWND hWnd) {
    tdViewSettingsRec* s = SettingsOf(hWnd);
    ReadTicketState(hWnd, &s_StateRec);
    // A later restore applies every field.
    memset(s_StateRec.Ticket.achApplyAll, '1', sizeof s_StateRec.Ticket.achApplyAll);
    if (s) {
        char szSymbol[sizeof s->szName + 1];
        lstrcpynA(szSymbol, s->szName, sizeof szSymbol);
        SaveWindowState(&s_StateRec, Level2WindowNumber(s), szSymbol);
    }
}

void OnDestroy(HWND hWnd) {
    Level2Window* w = WindowOf(hWnd);
    KillTimer(hWnd, kQuoteRefreshTimer);
    ForgetLevel2SymbolState(hWnd);
    RemoveLevel2Watchers(reinterpret_cast<intptr_t>(hWnd));
    UnsubscribeLevel2Fundamentals(hWnd);
    g_DragDropMgr.RemoveDropTarget(hWnd);
    if (w && w->pData) w->pData->pMontage = nullptr;
    SendMessageA(hWnd, UM_L2_VIEWFREE, 0, 0);
    if (g_Host.pfnFreeViewRecords) g_Host.pfnFreeViewRecords(hWnd, vwGetView(hWnd));
    FreeData(hWnd, w);
    if (s_hActive == hWnd) s_hActive = nullptr;
    if (s_hFirst == hWnd) s_hFirst = nullptr;
    if (g_Host.pfnFocusLastWindow) g_Host.pfnFocusLastWindow(hWnd);
}

// The active window is the model of the next one: its settings become the template.
void OnActivate(HWND hWnd) {
    s_hActive = hWnd;
    if (const tdViewSettingsRec* s = SettingsOf(hWnd)) s_Template = *s;
    if (const tdViewParamsRec* p = Level2WindowParams(hWnd)) SetLevel2SharedParams(*p);
}

void OnSymbolEntered(HWND hWnd) {
    Level2Window* w = WindowOf(hWnd);
    if (!w || !w->pData) return;
    char sz[kLevel2SymbolUsed + 1];
    GetChildItemText(hWnd, IDC_L2_SYMBOL, sz, sizeof sz);
    // Only a changed text is a new symbol.
    if (lstrcmpiA(sz, w->pData->szSymbol) != 0) ChangeMontageSymbol(hWnd, sz, 0);
}

// "Tier Levels..." works on the window's stored count and its montage.
class TierLevelsOfWindow : public Level2TierLevels {
public:
    explicit TierLevelsOfWindow(tdLevel2Data* d) : m_d(d) {}
    int TierCount() override { return m_d->nTierCount; }
    void SetTierCount(int n) override { m_d->nTierCount = n; }
    int TierSide() override { return m_d->nTierSide ? m_d->nTierSide : 'B'; }
    void SetTopTiers(int nCount, int nSide) override { MontageSetTopTiers(m_d->pMontage, nCount, nSide); }

private:
    tdLevel2Data* m_d;
};

int RunTierLevels(HWND hWnd) {
    tdLevel2Data* d = Level2DataOf(hWnd);
    if (!d) return 0;
    TierLevelsOfWindow t(d);
    return ShowTierLevelsDialog(hWnd, &t);
}

// "Setup Display Preferences" until the settings profile dialog hosts the pages: a small owned
// window with the preference page over a copy of the options; OK applies the copy.
struct PrefsSheet {
    HWND hLevel2;
    tdLevel2Options Options;
    HWND hPage;
};
const char kPrefsSheetClass[] = "KdLevel2PrefsSheet";
const int kPrefsOk = 1, kPrefsCancel = 2;

LRESULT CALLBACK PrefsSheetProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
    PrefsSheet* p = static_cast<PrefsSheet*>(GetPropA(hWnd, kPrefsSheetClass));
    switch (uMsg) {
    case WM_COMMAND:
        if (!p) break;
        if (LOWORD(wParam) == kPrefsOk) {
            // The page writes its controls into the copy on the profile dialog's apply command.
            if (p->hPage) SendMessageA(p->hPage, WM_COMMAND, 5915, 0);
            SetLevel2Options(p->hLevel2, p->Options);
            DestroyWindow(hWnd);
            return 0;
        }
        if (LOWORD(wParam) == kPrefsCancel) {
            DestroyWindow(hWnd);
            return 0;
        }
        break;
    case WM_CLOSE: DestroyWindow(hWnd); return 0;
    case WM_NCDESTROY:
        RemovePropA(hWnd, kPrefsSheetClass);
        delete p;
        break;
    }
    return DefWindowProcA(hWnd, uMsg, wParam, lParam);
}

void ShowLevel2Preferences(HWND hWnd) {
    tdLevel2Data* d = Level2DataOf(hWnd);
    if (!d) return;
    HINSTANCE hInst = g_Host.hInstance ? g_Host.hInstance : GetModuleHandleA(nullptr);
    WNDCLASSA wc;
    if (!GetClassInfoA(hInst, kPrefsSheetClass, &wc)) {
        wc = WNDCLASSA();
        wc.lpfnWndProc = PrefsSheetProc;
        wc.hInstance = hInst;
        wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
        wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
        wc.lpszClassName = kPrefsSheetClass;
        RegisterClassA(&wc);
    }
    HWND hSheet = CreateWindowExA(WS_EX_DLGMODALFRAME, kPrefsSheetClass, "Setup Display Preferences",
                                  WS_POPUP | WS_CAPTION | WS_SYSMENU, CW_USEDEFAULT, CW_USEDEFAULT, 480, 420,
                                  hWnd, nullptr, hInst, nullptr);
    if (!hSheet) return;
    PrefsSheet* p = new PrefsSheet{hWnd, d->Options, nullptr};
    SetPropA(hSheet, kPrefsSheetClass, p);
    p->hPage = CreateLevel2PrefsPage(hSheet, 0, &p->Options);
    RECT rc;
    GetClientRect(hSheet, &rc);
    CreateWindowA("BUTTON", "OK", WS_CHILD | WS_VISIBLE | BS_DEFPUSHBUTTON, rc.right - 170, rc.bottom - 30, 75, 24,
                  hSheet, reinterpret_cast<HMENU>(kPrefsOk), hInst, nullptr);
    CreateWindowA("BUTTON", "Cancel", WS_CHILD | WS_VISIBLE, rc.right - 85, rc.bottom - 30, 75, 24, hSheet,
                  reinterpret_cast<HMENU>(kPrefsCancel), hInst, nullptr);
    ShowWindow(hSheet, SW_SHOW);
}

bool OnCommand(HWND hWnd, WPARAM wParam, LPARAM lParam) {
    WORD wId = LOWORD(wParam), wCode = HIWORD(wParam);
    switch (wId) {
    case IDC_L2_SYMBOL:
        if (wCode == EN_KILLFOCUS) OnSymbolEntered(hWnd);
        return true;
    case IDOK:
        if (GetFocus() == Item(hWnd, IDC_L2_SYMBOL)) OnSymbolEntered(hWnd);
        return true;
    case IDC_L2_MORE:
        if (wCode == BN_CLICKED) ToggleMontageRegion(hWnd);
        return true;
    case IDC_L2_BUY:
    case IDC_L2_SELL:
    case IDC_L2_SHORT_BUTTON:
    case IDC_L2_COVER:
        if (wCode == BN_CLICKED) OnLevel2OrderButton(hWnd, wId);
        return true;
    case IDC_L2_ROUTE:
        if (wCode == CBN_SELCHANGE) RelabelPriceField(hWnd, Level2DataOf(hWnd), TICKET_ROUTE);
        return true;
    case IDC_L2_ORDER_TYPE:
        if (wCode == CBN_SELCHANGE) {
            if (tdLevel2Data* d = Level2DataOf(hWnd)) {
                char sz[32] = "";
                GetChildItemText(hWnd, IDC_L2_ORDER_TYPE, sz, sizeof sz);
                LogEvent("%s Change Type %ld", sz, static_cast<long>(reinterpret_cast<intptr_t>(hWnd)));
                RelabelPriceField(hWnd, d, TICKET_ORDER_TYPE);
                UpdateOrderButtonCaptions(hWnd, d);
            }
        }
        return true;
    case IDC_L2_SUBROUTE:
        if (wCode == CBN_SELCHANGE) RelabelPriceField(hWnd, Level2DataOf(hWnd), TICKET_SUB_ROUTE);
        return true;
    case IDC_L2_ACCOUNT:
        if (wCode == CBN_SELCHANGE) CheckAccountRoutePermission(hWnd, false);
        return true;
    case IDC_L2_BIDOFFER:
    case IDC_L2_SHORT:
        if (wCode == BN_CLICKED) {
            if (tdLevel2Data* d = Level2DataOf(hWnd)) {
                bool bOn = IsChildItemChecked(hWnd, wId) == BST_CHECKED;
                long nWindow = static_cast<long>(reinterpret_cast<intptr_t>(hWnd));
                if (wId == IDC_L2_BIDOFFER) {
                    d->nBidOffer = bOn;
                    LogEvent("%s Bid/Offer Option %ld", bOn ? "Enable" : "Disable", nWindow);
                } else {
                    d->nShort = bOn;
                    LogEvent("Short %s %ld", bOn ? "On" : "", nWindow);
                }
                UpdateOrderButtonCaptions(hWnd, d);
                RelabelPriceField(hWnd, d, wId == IDC_L2_BIDOFFER ? TICKET_PRICE_FIELD : 0);
            }
        }
        return true;
    case IDC_L2_VOLUME_TYPE:
        if (wCode == CBN_SELCHANGE) {
            char sz[32] = "";
            GetChildItemText(hWnd, IDC_L2_VOLUME_TYPE, sz, sizeof sz);
            SetHiddenValue(hWnd, "VolType", sz);
            LogEvent("%s Change VolType %ld", sz, static_cast<long>(reinterpret_cast<intptr_t>(hWnd)));
        }
        return true;
    case IDC_L2_PRICE:
        if (wCode == EN_CHANGE) {
            if (tdLevel2Data* d = Level2DataOf(hWnd)) {
                GetChildItemText(hWnd, IDC_L2_PRICE, d->szPrice, sizeof d->szPrice);
                UpdateOrderButtonCaptions(hWnd, d);
            }
        }
        return true;
    case IDC_L2_CAVEAT:
        if (wCode == BN_CLICKED && IsWindowVisible(Item(hWnd, IDC_L2_CAVEAT))) {
            SetSystemMessageLine(g_szSysMsgLine1, "Caveat Emptor!!!");
            SetSystemMessageLine(g_szSysMsgLine2, "Symbol is on the Pink Sheet Buyer Beware List.");
            ShowSystemMessage(hWnd, 0, hWnd);
        }
        return true;
    case IDM_L2_PREFERENCES: ShowLevel2Preferences(hWnd); return true;
    case IDM_L2_TIER_LEVELS: RunTierLevels(hWnd); return true;
    }
    return RunLevel2TicketCommand(hWnd, wId, wCode, lParam);
}

void OnGetMinMaxInfo(HWND hWnd, MINMAXINFO* p) {
    Level2Window* w = WindowOf(hWnd);
    if (!w || !w->pData || w->pData->nMinTrackWidth <= 0) {
        // Compact windows are smaller than the full window's minimum.
        if (w && (w->nMode == kL2ModeCompact || w->bCompactSkin)) return;
        p->ptMinTrackSize.x = 430;
        p->ptMinTrackSize.y = 218;
        return;
    }
    if (w->bCompactSkin) return;
    p->ptMinTrackSize.x = w->pData->nMinTrackWidth;
    p->ptMinTrackSize.y = w->pData->nMinTrackHeight;
}

} // namespace

int ShowLevel2TierLevels(HWND hWnd) { return RunTierLevels(hWnd); }

// ---- settings record fields ----

int Level2LayoutFileNumber(const tdViewSettingsRec* p) { return p ? ReadInt(p, kLayoutFileAt) : 0; }
void SetLevel2LayoutFileNumber(tdViewSettingsRec* p, int n) {
    if (p) WriteInt(p, kLayoutFileAt, n);
}
bool Level2RegionOpen(const tdViewSettingsRec* p) { return p && ReadInt(p, kRegionOpenAt) != 0; }
uint16_t Level2WindowNumber(const tdViewSettingsRec* p) {
    uint16_t w = 0;
    if (p) memcpy(&w, p->abReserved12 + kWindowNumberAt, sizeof w);
    return w;
}
void SetLevel2WindowNumber(tdViewSettingsRec* p, uint16_t w) {
    if (p) memcpy(p->abReserved12 + kWindowNumberAt, &w, sizeof w);
}

tdViewSettingsRec* Level2TemplateSettings() { return &s_Template; }

void StoreLevel2TemplatePlacement(HWND hWnd) {
    tdViewSettingsRec* s = SettingsOf(hWnd);
    const tdLevel2Data* d = Level2DataOf(hWnd);
    if (!s || !d) return;
    StoreRect(hWnd);
    // A free-floating window's frame sits 4 pixels further left than its stored origin.
    if (g_Host.bFreeWindows) s->nLeft -= 4;
    s_Template = *s;
    // The next window takes the size, not the place or the show state.
    s_Template.nLeft = s_Template.nTop = 0;
    s_Template.nShowCmd = 0;
    s_wCurrentSkin = d->Options.wStyle;
}

tdLevel2Data* Level2DataOf(HWND hWnd) {
    Level2Window* w = WindowOf(hWnd);
    return w ? w->pData : nullptr;
}

int Level2WindowSkin(HWND hWnd) {
    const tdLevel2Data* d = Level2DataOf(hWnd);
    return d ? d->Options.wStyle : 0;
}

HWND ActiveLevel2Window() { return s_hActive; }

int Level2WindowKind(HWND hWnd) {
    Level2Window* w = WindowOf(hWnd);
    const tdViewSettingsRec* s = SettingsOf(hWnd);
    if (!w || !w->pData) return -1;
    if (w->nMode == kL2Mode3) return 3;
    return s && Level2SkinCode(s) == kL2SkinCodeCompact ? 1 : 0;
}

int Level2SettingsMode(HWND hWnd) {
    const tdLevel2Data* d = Level2DataOf(hWnd);
    int nKind = Level2WindowKind(hWnd);
    return d && nKind == 0 && d->Options.wStyle == 5 ? 2 : nKind;
}

void SetLevel2Options(HWND hWnd, const tdLevel2Options& o) {
    tdLevel2Data* d = Level2DataOf(hWnd);
    if (!d) return;
    d->Options = o;
    ApplyOptionsToMontage(hWnd, d);
    SendMessageA(hWnd, WM_SIZE, SIZE_RESTORED, 0);
}

void RebuildLevel2Layout(HWND hWnd) {
    Level2Window* w = WindowOf(hWnd);
    tdLevel2Data* d = w ? w->pData : nullptr;
    if (!d) return;
    bool bRegionOpen = IsMontageRegionOpen(hWnd);
    tdLevel2Options o = Level2ProcessOptions() ? *Level2ProcessOptions() : d->Options;
    // The compact skins leave their size behind when the window takes another skin.
    int nSkin = d->Options.wStyle;
    if (((nSkin == 2 && g_Host.nInstallType == 1) || nSkin == 6) && nSkin != o.wStyle)
        SetWindowPos(hWnd, nullptr, 0, 0, 450, 240, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    // The window keeps whether it was opened for an option page link.
    uint8_t bMode3 = d->Options.bFlags1 & kL2F1OpenedMode3;
    d->Options = o;
    d->Options.bFlags1 = static_cast<uint8_t>((d->Options.bFlags1 & ~kL2F1OpenedMode3) | bMode3);
    // The symbol copy the layout keeps beside the symbol is taken again on the symbol reload.
    if (tdViewSettingsRec* s = SettingsOf(hWnd)) memset(s->szCaption, 0, sizeof s->szCaption);
    s_wCurrentSkin = o.wStyle;
    if (bRegionOpen) SetMontageRegionOpen(hWnd, false);
    ApplyTicketSkin(hWnd, d->Options.wStyle, false);
    ApplyOptionsToMontage(hWnd, d);
    UpdateMontageMinHeight(hWnd, d);
    d->nMinTrackWidth = 0;
    RECT rc;
    GetClientRect(hWnd, &rc);
    if (d->nMinTrackHeight > 0 && rc.bottom < d->nMinTrackHeight) {
        RECT rw;
        GetWindowRect(hWnd, &rw);
        SetWindowPos(hWnd, nullptr, 0, 0, rw.right - rw.left, rw.bottom - rw.top + d->nMinTrackHeight - rc.bottom,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    SendMessageA(hWnd, WM_SIZE, SIZE_RESTORED, 0);
    ChangeMontageSymbol(hWnd, nullptr, 0);
    SetupHotButtons(hWnd, true);
    if (bRegionOpen && d->Options.wStyle != 6) SetMontageRegionOpen(hWnd, true);
    ReadTicketCaptionState(hWnd);
    ApplyOptionsToMontage(hWnd, d);
    if (d->nSymbolIndex > 0) MontageSetSymbol(d->pMontage, d->nSymbolIndex);
    SendMessageA(hWnd, WM_SIZE, SIZE_RESTORED, 0);
}

bool IsLevel2WindowAt(int x, int y, HWND hExcept) {
    if (!g_Host.pfnGetViewsOfType) return false;
    HWND ah[128];
    int n = g_Host.pfnGetViewsOfType(ah, VT_LEVEL2, 128);
    for (int i = 0; i < n; ++i) {
        if (ah[i] == hExcept || !IsWindow(ah[i])) continue;
        RECT rc = PlacedRect(ah[i]);
        if (rc.left == x && rc.top == y) return true;
    }
    return false;
}

// ---- opening ----

int Level2WindowMode(HWND hWnd) {
    const Level2Window* w = WindowOf(hWnd);
    return w ? w->nMode : 0;
}

void SetLevel2CompactSkin(HWND hWnd, bool bCompact) {
    if (Level2Window* w = WindowOf(hWnd)) w->bCompactSkin = bCompact;
}

int Level2CreationMode() { return s_nOpenMode; }

void SetLevel2CreationMode(int nMode) {
    if (!s_bCreated) s_nOpenMode = nMode;
}

HWND CreateLevel2Window(HWND hParent, int nMode, const tdLevel2Data* pSource) {
    if (nMode == kL2ModeOrderEntry) nMode = kL2ModeNormal;
    s_bCreated = false;
    // More than 60 views refuse (the shared opener rule shows its box).
    if (!OpenerMayOpenView()) {
        s_bCreated = true;
        return nullptr;
    }
    s_nOpenMode = nMode;
    HINSTANCE hInst = g_Host.hInstance ? g_Host.hInstance : GetModuleHandleA(nullptr);
    // The manual ticket's date and time pickers.
    INITCOMMONCONTROLSEX icc = {sizeof icc, ICC_DATE_CLASSES};
    InitCommonControlsEx(&icc);
    HVIEW v = static_cast<HVIEW>(OpenTopView(hInst, IDD_LEVEL2, hParent, Level2DlgProc, nullptr));
    if (!v) {
        s_bCreated = true;
        return nullptr;
    }
    HWND hWnd = vwGetViewWindow(v);
    int nShown = IsFree() ? vwShowView(v) : vwShowMDIChildView(v);
    // The window's skin may have changed the mode while it was made.
    nMode = s_nOpenMode;
    if (nShown == -1) {
        if (g_Host.pfnShowResourceError) g_Host.pfnShowResourceError(nullptr, IDS_CANNOT_DISPLAY_VIEW, IDS_SYSTEM_ERROR);
        vwCloseView(v);
        s_bCreated = true;
        return nullptr;
    }
    tdViewSettingsRec* s = SettingsOf(hWnd);
    if (nMode == kL2ModeCompact) {
        SetWindowPos(hWnd, nullptr, 0, 0, kL2CompactWidth, kL2CompactHeight, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    } else if (s && s->nWidth > 0 && s->nHeight > 0) {
        tdViewSettingsRec place = *s;
        if (g_Host.pfnAdjustViewOriginForMode) g_Host.pfnAdjustViewOriginForMode(&place);
        int x = place.nLeft, y = place.nTop;
        // A window opened on another's corner steps down and right until the corner is free.
        for (int i = 0; i < 200 && IsLevel2WindowAt(x, y, hWnd); ++i) {
            x += kL2CascadeStep;
            y += kL2CascadeStep;
        }
        vwSetViewPosition(v, x, y, place.nWidth, place.nHeight, VWP_PIXELS);
        if (g_Host.pfnKeepWindowInView) g_Host.pfnKeepWindowInView(hWnd, IsFree() ? nullptr : GetParent(hWnd));
    }
    s_bCreated = true;
    StoreRect(hWnd);
    if (pSource) {
        if (tdLevel2Data* d = Level2DataOf(hWnd)) {
            lstrcpynA(d->szCode, pSource->szCode, kLevel2CodeChars);
            lstrcpynA(d->szSymbol, pSource->szSymbol, kLevel2SymbolChars);
        }
    }
    return hWnd;
}

namespace {

void ResetTemplateFor(const char* pszSymbol, bool bCompact) {
    s_Template.nLinkGroup = 0;
    memset(s_Template.szName, 0, sizeof s_Template.szName);
    if (pszSymbol) lstrcpynA(s_Template.szName, pszSymbol, 30);
    s_Template.nLevel2Kind = bCompact ? kL2SkinCodeCompact : 0;
    s_Template.nLeft = s_Template.nTop = s_Template.nWidth = s_Template.nHeight = 0;
    s_nTemplateLayout = -1;
    s_wCurrentSkin = 0;
}

} // namespace

HWND OpenLevel2ForSymbol(HWND hParent, const char* pszSymbol, bool bCompact) {
    ResetTemplateFor(pszSymbol, bCompact);
    return CreateLevel2Window(hParent, bCompact ? kL2ModeOrderEntry : kL2ModeNormal, nullptr);
}

HWND OpenLevel2OfKind(HWND hParent, int nKind, const char* pszSymbol, const tdViewSettingsRec* pPending) {
    int nMode = nKind == 1 ? kL2ModeOrderEntry : nKind == 3 ? kL2Mode3 : kL2ModeNormal;
    if (pszSymbol) {
        ResetTemplateFor(pszSymbol, nKind == 1);
    } else if (pPending) {
        s_Template = *pPending;
    }
    return CreateLevel2Window(hParent, nMode, nullptr);
}

LRESULT CALLBACK Level2DlgProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
    if (uMsg != WM_CREATE) TrackViewZOrder(hWnd, uMsg, wParam, lParam);
    switch (uMsg) {
    case WM_CREATE:
        if (OnCreate(hWnd) != 0) {
            delete WindowOf(hWnd);
            SetWindowRecord(hWnd, nullptr);
            return -1;
        }
        TrackViewZOrder(hWnd, uMsg, wParam, lParam);
        break;
    case WM_INITDIALOG:
        DefaultProc(hWnd, uMsg, wParam, lParam);
        OnInitDialog(hWnd);
        return 1;
    case WM_MOVE: OnMove(hWnd, lParam); break;
    case WM_SIZE: OnSize(hWnd, wParam); break;
    case WM_GETMINMAXINFO: OnGetMinMaxInfo(hWnd, reinterpret_cast<MINMAXINFO*>(lParam)); break;
    case WM_ACTIVATE:
        if (LOWORD(wParam) != WA_INACTIVE) OnActivate(hWnd);
        break;
    case WM_MDIACTIVATE:
        if (reinterpret_cast<HWND>(lParam) == hWnd) OnActivate(hWnd);
        break;
    case WM_RBUTTONDOWN: ShowLevel2ContextMenu(hWnd); return 0;
    case WM_MOUSEWHEEL: {
        // A notch over Price steps it a tick.
        POINT pt = {static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
        HWND hPrice = Item(hWnd, IDC_L2_PRICE);
        RECT rc;
        if (hPrice && GetWindowRect(hPrice, &rc) && PtInRect(&rc, pt)) {
            StepLevel2PriceByWheel(hWnd, static_cast<short>(HIWORD(wParam)) / WHEEL_DELTA);
            return 0;
        }
        break;
    }
    case WM_TIMER:
        if (wParam == kQuoteRefreshTimer) {
            RefreshLevel2QuoteFields(hWnd, 0);
            return 0;
        }
        break;
    case UM_L2_DROP: return DropOnLevel2(hWnd, wParam, lParam);
    case WM_LBUTTONDOWN: StartLevel2Drag(hWnd); break;
    case WM_NOTIFY:
        if (OnTicketSpin(hWnd, reinterpret_cast<const NMHDR*>(lParam))) return 0;
        break;
    case WM_COMMAND:
        // The link commands answer their sender.
        if (LOWORD(wParam) == IDC_L2_FIELD_COMMAND) return RunLevel2LinkCommand(hWnd, reinterpret_cast<const char*>(lParam));
        // Menu commands common to every window go to the frame first.
        if (!lParam && g_Host.pfnHandleWindowCommand && g_Host.pfnHandleWindowCommand(hWnd, wParam, lParam)) return 0;
        if (OnCommand(hWnd, wParam, lParam)) return 0;
        if (!lParam && Level2MenuCommand(hWnd, LOWORD(wParam), nullptr)) return 0;
        break;
    case UM_L2_VIEWREFRESH: RefreshLevel2View(hWnd, wParam); return 0;
    case UM_L2_COLORS:
        if (const tdViewParamsRec* p = Level2WindowParams(hWnd)) SetLevel2SharedParams(*p);
        EditLevel2Colors(hWnd);
        return 0;
    case UM_L2_VIEWFREE: OnViewFree(hWnd); return 0;
    case UM_L2_FIELDS_REPAINT: ShowFundamentalFields(hWnd); return 0;
    case UM_SIS_LIST:
    case UM_SIS_FIELDS:
    case UM_SIS_DATA:
    case UM_SIS_SAVED:
    case UM_SIS_CLOSED:
    case UM_SIS_SENT:
    case UM_SIS_REQUESTED: HandleLevel2SisMessage(hWnd, uMsg, wParam, lParam); return 0;
    case UM_L2_VIEWSAVESTATE: OnViewSaveState(hWnd); return 0;
    case WM_DESTROY: OnDestroy(hWnd); break;
    case WM_NCDESTROY: {
        delete WindowOf(hWnd);
        SetWindowRecord(hWnd, nullptr);
        break;
    }
    }
    return DefaultProc(hWnd, uMsg, wParam, lParam);
}

// ---- trading in another account ----

bool Level2GetTradeInAccount(HWND hWnd, char* pszOut, bool* pbLevel2) {
    *pbLevel2 = false;
    tdLevel2Data* d = Level2DataOf(hWnd);
    if (!d) return false;
    *pbLevel2 = true;
    HWND hBox = Item(hWnd, IDC_L2_ACCOUNT);
    char sz[16] = "";
    if (hBox && IsWindowEnabled(hBox)) GetWindowTextA(hBox, sz, sizeof sz);
    if (!sz[0] || strcmp(sz, g_szLoginAccount) == 0 || _stricmp(sz, GetLoginAccount()) == 0) {
        ClearTradeIn(d);
        return false;
    }
    if (strcmp(d->szTradeInAccount, sz) != 0) {
        // Another account: its route list is no longer the window's.
        ClearTradeIn(d);
        lstrcpynA(d->szTradeInAccount, sz, sizeof d->szTradeInAccount);
    }
    LogEvent("TradeIn Acct selected: %s", sz);
    if (pszOut) lstrcpyA(pszOut, sz);
    return true;
}

// The window's own copy of its trade-in account's routes; false for a window that is not an open
// Level II window.
bool Level2WindowTradeInRoutes(HWND hWnd, const tdRouteEntry** ppRoutes, int* pnRoutes) {
    const tdLevel2Data* d = Level2DataOf(hWnd);
    if (!d) return false;
    *ppRoutes = d->szTradeInAccount[0] ? d->pTradeInRoutes : nullptr;
    *pnRoutes = *ppRoutes ? d->nTradeInRoutes : 0;
    return true;
}

const char* Level2WindowCodeText(HWND hWnd) {
    const tdLevel2Data* d = Level2DataOf(hWnd);
    return d ? d->szCode : nullptr;
}

// ---- layout files ----

bool Level2LayoutWindowFileName(long nNumber, char* pszOut, int cch) {
    const char* pszLayout = g_Host.pfnCurrentLayoutName ? g_Host.pfnCurrentLayoutName() : nullptr;
    if (!pszLayout || !pszOut || cch <= 0) return false;
    std::string base(pszLayout);
    base.resize(base.size() > 4 ? base.size() - 4 : 0);
    char szNumber[24];
    snprintf(szNumber, sizeof szNumber, "%ld.L2", nNumber);
    std::string name = base + szNumber;
    if (static_cast<int>(name.size()) >= cch || !IsBareFileName(name.c_str())) return false;
    lstrcpynA(pszOut, name.c_str(), cch);
    return true;
}

int ReadLevel2LayoutWindowFile(const char* pszFile, void* pParams, tdLevel2Options* pOptions, TradeDefaults* pDefaults,
                               tdDataFieldList* pFields) {
    TdFile f;
    if (!pszFile || !f.OpenRead(pszFile, false)) return 0;
    BYTE abParams[kViewParamsSize];
    if (f.Read(abParams, sizeof abParams) != static_cast<int>(sizeof abParams)) return 0;
    memcpy(pParams, abParams, sizeof abParams);
    tdLevel2Options o;
    if (f.Read(&o, sizeof o) != static_cast<int>(sizeof o)) return 1;
    *pOptions = o;
    // Into a record of its own: trade defaults that do not read whole change nothing.
    TradeDefaults t;
    if (!TradeDefaultsRead(&t, &f)) return 2;
    if (!TdProfileName(&t)[0]) TdSetProfileName(&t, "<local>");
    TradeDefaultsMove(pDefaults, &t);
    tdDataFieldList list;
    if (pFields && ReadProfileList(&f, &list)) *pFields = list;
    return 3;
}

namespace {

// The window's record in the layout's keyed store: the parameter block (its second word the
// trade defaults' size plus 2,208), the trade defaults, the display options (their heat map word
// from the montage) and the fundamental field list.
const int kVfsParamsWordFloor = 1852, kVfsOptionsAfter = 1848, kVfsFieldsAfter = 1856;
const int kVfsParamsSizeAdd = 2208;
const int kVfsListBytes = kProfileListBytes;

// The layout's store: the layout file's name with ".VFS" in place of its last four characters.
bool Level2LayoutStoreName(char* pszOut, int cch) {
    const char* pszLayout = g_Host.pfnCurrentLayoutName ? g_Host.pfnCurrentLayoutName() : nullptr;
    if (!pszLayout || strlen(pszLayout) <= 4) return false;
    std::string name(pszLayout, strlen(pszLayout) - 4);
    name += ".VFS";
    if (static_cast<int>(name.size()) >= cch || !IsBareFileName(name.c_str())) return false;
    lstrcpynA(pszOut, name.c_str(), cch);
    return true;
}

bool WriteVfsRecord(VfmRecord* r, tdLevel2Data* d, const tdViewDataRec* v) {
    BYTE abParams[kViewParamsSize];
    memcpy(abParams, v->pParams, sizeof abParams);
    int nWord = TradeDefaultsSize(&d->Defaults) + kVfsParamsSizeAdd;
    uint16_t w = static_cast<uint16_t>(nWord > 0xFFFF ? 0xFFFF : nWord);
    memcpy(abParams + 2, &w, sizeof w);
    StoreHeatMapOptions(d);
    int nTotal = static_cast<int>(sizeof abParams) + TradeDefaultsSize(&d->Defaults) + static_cast<int>(sizeof d->Options) +
                 kVfsListBytes;
    bool bOk = VfmWrite(r, abParams, sizeof abParams) == static_cast<int>(sizeof abParams) &&
               TradeDefaultsWriteVfm(&d->Defaults, r) == TradeDefaultsSize(&d->Defaults) &&
               VfmWrite(r, &d->Options, sizeof d->Options) == static_cast<int>(sizeof d->Options) &&
               WriteFundamentalFieldList(r, &d->Fields);
    if (bOk && VfmRecordLength(r) > static_cast<uint32_t>(nTotal)) bOk = VfmTruncateRecord(r, static_cast<uint32_t>(nTotal)) == nTotal;
    return bOk;
}

// Reads the window's record: -1 when the store or the record is missing (nothing changed), else
// what ReadLevel2LayoutRecord answered.
int ReadVfsRecord(const char* pszKey, tdLevel2Data* d, tdViewDataRec* v) {
    char szStore[MAX_PATH];
    if (!v->pParams || !Level2LayoutStoreName(szStore, sizeof szStore) ||
        GetFileAttributesA(szStore) == INVALID_FILE_ATTRIBUTES)
        return -1;
    VfmFile* f = VfmOpen(szStore);
    if (!f) return -1;
    std::string name = std::string(pszKey) + ".mm";
    VfmRecord* r = VfmOpenRecord(f, name.c_str(), VFM_OPEN_EXISTS) != VFM_NO_RECORD
                       ? VfmOpenRecord(f, name.c_str(), VFM_OPEN_READ)
                       : VFM_NO_RECORD;
    if (r == VFM_NO_RECORD) {
        VfmClose(f);
        return -1;
    }
    Level2RecordFallback fb;
    fb.pProcessOptions = Level2ProcessOptions();
    fb.pSettings = v->pSettings;
    fb.pViewData = v;
    fb.pFields = &d->Fields;
    int nRead = ReadLevel2LayoutRecord(r, v->pParams, &d->Options, &d->Defaults, &Level2TradeDefaults, &fb);
    VfmCloseRecord(r);
    VfmClose(f);
    // Without a parameter block of its own the window takes the process's.
    if (nRead == 0 && Level2SharedParamsSet()) memcpy(v->pParams, Level2SharedParams(), kViewParamsSize);
    return nRead;
}

// The window's settings mode: 0 Level II, 1 Order Entry, 2 Open Book (skin 5), 3 Option Page Link.
// No record of the layout for the window: its mode's defaults file, then its "<default>" profile.
// True when the file was missing (the montage then counts as having its settings).
bool ReadModeDefaults(HWND hWnd, tdLevel2Data* d, tdViewDataRec* v) {
    int nMode = Level2SettingsMode(hWnd);
    if (nMode < 0) return false;
    bool bFormB = Level2DefaultsFormB(nMode);
    Level2DefaultsRecord r;
    TradeDefaultsAssign(&r.Defaults, &d->Defaults);
    memset(&r.Fields, 0, sizeof r.Fields);
    int nParts = ReadLevel2DefaultsFile(Level2DefaultsFileName(nMode, d->Options.wStyle), bFormB, &r);
    const int nOptionsPart = bFormB ? 4 : 2, nRectPart = nOptionsPart + 2, nListPart = nRectPart + 1;
    uint16_t wSkin = d->Options.wStyle;
    uint8_t bMode3 = d->Options.bFlags1 & kL2F1OpenedMode3;
    auto keepSkin = [&] {
        d->Options.wStyle = wSkin;
        d->Options.bFlags1 = static_cast<uint8_t>((d->Options.bFlags1 & ~kL2F1OpenedMode3) | bMode3);
    };
    bool bNew = v->nLevel2Link == 0;
    if (nParts > 0 && bNew) {
        tdViewSettingsRec* s = v->pSettings;
        bool bRestoring = g_Host.pfnRestoringLayout && g_Host.pfnRestoringLayout();
        const RECT& rc = r.rcWindow;
        if (nParts >= nRectPart && s && !bRestoring && rc.right > rc.left && rc.bottom > rc.top) {
            s->nWidth = rc.right - rc.left;
            s->nHeight = rc.bottom - rc.top;
        } else if (nParts < nRectPart && s && nMode == 1) {
            bool bType1 = g_Host.nInstallType == 1;
            s->nWidth = bType1 ? 410 : 450;
            s->nHeight = bType1 ? 210 : 190;
        }
        if (v->pParams) {
            memcpy(v->pParams, r.abParams, kViewParamsSize);
            FixUpLevel2Colors(v->pParams, false);
            SetLevel2SharedParams(*static_cast<const tdViewParamsRec*>(v->pParams));
        }
        if (nParts >= nOptionsPart) {
            d->Options = r.Options;
            keepSkin();
            SetLevel2ProcessOptions(d->Options);
        }
        if (nParts >= nOptionsPart + 1) {
            TradeDefaultsAssign(&d->Defaults, &r.Defaults);
            TradeDefaultsAssign(&Level2TradeDefaults, &d->Defaults);
        }
        if (nParts >= nListPart) d->Fields = r.Fields;
    } else {
        // A window of a layout without its record, or no file: the process defaults.
        if (v->pParams && Level2SharedParamsSet()) memcpy(v->pParams, Level2SharedParams(), kViewParamsSize);
        if (Level2TradeDefaults.nMarkets || Level2TradeDefaults.nExchanges)
            TradeDefaultsAssign(&d->Defaults, &Level2TradeDefaults);
        if (const tdLevel2Options* o = Level2ProcessOptions()) {
            d->Options = *o;
            keepSkin();
        }
    }
    // The mode's "<default>" profile, when there is one, has the last word.
    int nType = nMode == 1 ? PT_ORDER_ENTRY : nMode == 2 ? PT_OPEN_BOOK : nMode == 3 ? PT_OPTION_PAGE_LINK : PT_LEVEL2;
    TradeDefaults t;
    tdLevel2Options o;
    tdDataFieldList list;
    memset(&list, 0, sizeof list);
    if (ProfileExists("<default>", nType) &&
        LoadProfileFile("<default>", nType, &t, reinterpret_cast<BYTE*>(&o), &list)) {
        if (nMode != 3 || s_nTemplateLayout != 0) {
            TradeDefaultsMove(&d->Defaults, &t);
            d->Options = o;
        }
        keepSkin();
        d->Fields = list;
    }
    if (nMode == 2) d->Options.wStyle = 5;
    return nParts == 0;
}

// The montage's heat map choices from the options' word: 2 the entire montage, 4 the pivot.
void SetMontageHeatBits(tdLevel2Data* d) {
    if (!d->pMontage) return;
    MontageOptionBytes b = MontageGetOptionBytes(d->pMontage);
    uint8_t bMode = static_cast<uint8_t>(b.mode & ~(MMD_ENTIRE | MMD_PIVOT));
    if (d->Options.bHeatMap & kL2HeatEntireMontage) bMode |= MMD_ENTIRE;
    if (d->Options.bHeatMap & kL2HeatPivotBid) bMode |= MMD_PIVOT;
    if (bMode == b.mode) return;
    b.mode = bMode;
    MontageSetOptionBytes(d->pMontage, b);
}

// The older fields of the settings record and view data an options block of an older record is
// completed from.
const size_t kOldTimeSalesAt = 29 * sizeof(int), kOldOrderEntryAt = 30 * sizeof(int),
             kOldNasdaqBookAt = 31 * sizeof(int), kOldExcludeMMsAt = 1 * sizeof(int), kOldOptionDataAt = 32;

int SettingsInt(const tdViewSettingsRec* s, size_t nAt) {
    int n;
    memcpy(&n, reinterpret_cast<const BYTE*>(s) + nAt, sizeof n);
    return n;
}

} // namespace

void FixUpLevel2Colors(void* pParams, bool bTickPair) {
    if (!pParams) return;
    tdViewParamsRec* p = static_cast<tdViewParamsRec*>(pParams);
    const COLORREF kWhite = RGB(255, 255, 255);
    struct Pair {
        int i, j;
        COLORREF a, b;
        bool bTick;
    };
    static const Pair kPairs[] = {{8, 9, RGB(0, 128, 0), RGB(255, 0, 0), true},
                                  {21, 22, RGB(0, 0, 255), RGB(255, 0, 0), false},
                                  {23, 24, RGB(0, 0, 255), RGB(255, 0, 0), false},
                                  {25, 26, RGB(0, 0, 0), RGB(0, 0, 0), false}};
    for (const Pair& q : kPairs) {
        if (q.bTick && !bTickPair) continue;
        if (p->aText[q.i] != kWhite || p->aText[q.j] != kWhite) continue;
        p->aText[q.i] = q.a;
        p->aText[q.j] = q.b;
    }
}

const tdLevel2Options* Level2ProcessOptions() { return s_bProcessOptions ? &s_ProcessOptions : nullptr; }

void SetLevel2ProcessOptions(const tdLevel2Options& o) {
    s_ProcessOptions = o;
    s_bProcessOptions = true;
}

void ForgetLevel2ProcessOptions() { s_bProcessOptions = false; }

int ReadLevel2LayoutRecord(VfmRecord* r, void* pParams, tdLevel2Options* pOptions, TradeDefaults* pDefaults,
                           const TradeDefaults* pProcess, const Level2RecordFallback* pMore) {
    BYTE abParams[kViewParamsSize];
    if (VfmRead(r, abParams, sizeof abParams) != static_cast<int>(sizeof abParams)) {
        if (pProcess) TradeDefaultsAssign(pDefaults, pProcess);
        return 0;
    }
    memcpy(pParams, abParams, sizeof abParams);
    uint16_t w;
    memcpy(&w, abParams + 2, sizeof w);
    // Into a record of its own: trade defaults that do not read whole change nothing.
    TradeDefaults t;
    int nRead = 1;
    tdLevel2Options o;
    if (w < kVfsParamsWordFloor || !TradeDefaultsReadVfm(&t, r)) {
        if (pProcess) TradeDefaultsAssign(pDefaults, pProcess);
    } else {
        if (!TdProfileName(&t)[0]) TdSetProfileName(&t, "<local>");
        TradeDefaultsMove(pDefaults, &t);
        nRead = 2;
        if (w >= TradeDefaultsSize(pDefaults) + kVfsOptionsAfter && VfmRead(r, &o, sizeof o) == static_cast<int>(sizeof o)) {
            *pOptions = o;
            nRead = 3;
        }
    }
    if (!pMore) return nRead;
    if (nRead < 3) {
        // An older record: the process options, completed from the window's older fields.
        if (pMore->pProcessOptions) *pOptions = *pMore->pProcessOptions;
        if (const tdViewSettingsRec* s = pMore->pSettings) {
            pOptions->nHideOrderEntry = SettingsInt(s, kOldOrderEntryAt);
            pOptions->nExcludeNasdaqBook = SettingsInt(s, kOldNasdaqBookAt);
            int nMMs = SettingsInt(s, kOldExcludeMMsAt);
            pOptions->nExcludeMMs = nMMs == 5 ? 0 : nMMs;
            pOptions->nTimeAndSales = SettingsInt(s, kOldTimeSalesAt);
        }
        if (pMore->pViewData)
            pOptions->nHideOptionData = static_cast<signed char>(reinterpret_cast<const BYTE*>(pMore->pViewData)[kOldOptionDataAt]);
        pOptions->nLevel1Quote = 1;
        FixUpLevel2Colors(pParams, true);
    } else if (pMore->pFields && w >= TradeDefaultsSize(pDefaults) + kVfsFieldsAfter) {
        tdDataFieldList list;
        if (ReadFundamentalFieldList(r, &list)) *pMore->pFields = list;
    }
    return nRead;
}

bool SaveLevel2Vfs(const char* pszSymbol, HWND hWnd) {
    tdLevel2Data* d = Level2DataOf(hWnd);
    tdViewDataRec* v = ViewDataOf(hWnd);
    if (!d || !v || !d->pMontage) return false;
    // The window's handle names its files of this save and is its layout number from now on.
    long nNumber = static_cast<long>(reinterpret_cast<intptr_t>(hWnd));
    v->nLevel2Link = static_cast<int>(nNumber);
    char szKey[96];
    snprintf(szKey, sizeof szKey, "%.31s%ld", pszSymbol ? pszSymbol : "", nNumber);
    bool bMontage = SaveMontageSettings(MontageSettingsFiles(d->pMontage), szKey);
    char szStore[MAX_PATH];
    if (!v->pParams || !Level2LayoutStoreName(szStore, sizeof szStore)) return bMontage;
    VfmFile* f = VfmOpen(szStore);
    if (!f) return bMontage;
    // An existing record is written over in place and cut to its new length.
    std::string name = std::string(szKey) + ".mm";
    bool bExists = VfmOpenRecord(f, name.c_str(), VFM_OPEN_EXISTS) != VFM_NO_RECORD;
    VfmRecord* r = VfmOpenRecord(f, name.c_str(), bExists ? VFM_OPEN_READ : VFM_OPEN_CREATE);
    bool bRecord = r != VFM_NO_RECORD && r && WriteVfsRecord(r, d, v);
    if (r != VFM_NO_RECORD && r) VfmCloseRecord(r);
    VfmClose(f);
    if (!bRecord) LogEvent("Level II layout record %s could not be written", name.c_str());
    return bMontage && bRecord;
}

void GiveMontageWindowColors(CLvl2Montage* pMontage, const tdViewParamsRec* p) {
    if (!pMontage || !p) return;
    // The window's colour entries 1 to 12 are the montage's "First Level" to "Between Bid/Ask"
    // (the montage's entries carry the window's entry numbers).
    for (int i = 0; i < kMontageWindowColorPairs; ++i)
        MontageSetSchemeColor(pMontage, p->aBack[1 + i], p->aText[1 + i], 1 + i);
    MontageSetColorScheme(pMontage, MONTAGE_SCHEME_CURRENT, nullptr);
    MontageRefreshAll(pMontage);
}

bool LoadLevel2Settings(const char* pszSymbol, HWND hWnd) {
    tdLevel2Data* d = Level2DataOf(hWnd);
    tdViewDataRec* v = ViewDataOf(hWnd);
    if (!d || !v || !d->pMontage) return false;
    char szKey[96];
    if (v->nLevel2Link != 0)
        snprintf(szKey, sizeof szKey, "%.31s%ld", pszSymbol ? pszSymbol : "", static_cast<long>(v->nLevel2Link));
    else
        snprintf(szKey, sizeof szKey, "%.31s", pszSymbol ? pszSymbol : "");
    bool bLoaded = LoadMontageSettings(MontageSettingsFiles(d->pMontage), szKey);
    // The window's own record of the layout, else its mode's defaults and "<default>" profile.
    if (ReadVfsRecord(szKey, d, v) < 0 && ReadModeDefaults(hWnd, d, v)) bLoaded = true;
    s_nTemplateLayout = -1;
    if (!bLoaded) GiveMontageWindowColors(d->pMontage, static_cast<const tdViewParamsRec*>(v->pParams));
    SetMontageHeatBits(d);
    BuildFundamentalFieldList(hWnd);
    return bLoaded;
}

bool IsMontageRegionOpen(HWND hWnd) {
    HWND h = hWnd ? FindChildItem(hWnd, IDC_L2_MORE) : nullptr;
    if (!h || !IsWindowVisible(h)) return false;
    char sz[8] = "";
    GetWindowTextA(h, sz, sizeof sz);
    return sz[0] == '<';
}

// ---- a window preset from an order form ----

namespace {

void SendFieldCommand(HWND hWnd, int nCode, const char* pszValue) {
    char sz[300];
    snprintf(sz, sizeof sz, "%2ld:%s", static_cast<long>(nCode), pszValue);
    SendMessageA(hWnd, WM_COMMAND, IDC_L2_FIELD_COMMAND, reinterpret_cast<LPARAM>(sz));
}

void SendFieldCommandF(HWND hWnd, int nCode, const char* pszFormat, double d) {
    char sz[64];
    snprintf(sz, sizeof sz, pszFormat, d);
    SendFieldCommand(hWnd, nCode, sz);
}

void SendFieldCommandN(HWND hWnd, int nCode, long n) {
    char sz[24];
    snprintf(sz, sizeof sz, "%d", static_cast<int>(n));
    SendFieldCommand(hWnd, nCode, sz);
}

template <size_t N> std::string FormText(const char (&a)[N]) { return std::string(a, strnlen(a, N)); }

// The listed route of the table with the form's route name; -1 when none.
int ListedRouteNamed(const std::string& name) {
    for (int i = 0; i < MAX_ROUTES && g_aRoutes[i].szName[0]; ++i) {
        if (RouteNotListed(g_aRoutes[i])) continue;
        if (name == g_aRoutes[i].szName) return i;
    }
    return -1;
}

// The route that stages parent orders' children (bit 7 of its first flag byte).
const char* StageRouteName() {
    for (int i = 0; i < MAX_ROUTES && g_aRoutes[i].szName[0]; ++i)
        if (g_aRoutes[i].nFlags & 0x80) return g_aRoutes[i].szName;
    return "";
}

const int kFormParentNumberAt = 636; // the parent order's number (int) in the form

} // namespace

HWND OpenLevel2ForWorkOrder(HWND hParent, const tdOrderFormRec* f) {
    if (!f) return nullptr;
    std::string symbol = FormText(f->szSymbol);
    ResetTemplateFor(symbol.substr(0, 29).c_str(), true);
    HWND hWnd = CreateLevel2Window(hParent, kL2ModeOrderEntry, nullptr);
    if (!hWnd) return nullptr;
    tdLevel2Data* d = Level2DataOf(hWnd);
    std::string route = FormText(f->szRoute), account = FormText(f->szAccount);
    // The order type, by its code in the route's list.
    if (!(f->bOrderType & 0x80)) {
        int nRoute = ListedRouteNamed(route);
        if (nRoute >= 0 && f->bOrderType < ROUTE_LIST_ITEMS && g_aRoutes[nRoute].aszOrderTypes[f->bOrderType][0])
            SendFieldCommand(hWnd, 6, FormText(g_aRoutes[nRoute].aszOrderTypes[f->bOrderType]).c_str());
    }
    if (f->fPrice != 0 && d && d->nSymbolIndex > 0) SendFieldCommandF(hWnd, 4, "%0.2f", f->fPrice);
    if (f->nShares != 0) SendFieldCommandN(hWnd, 3, f->nShares);
    if (!route.empty()) SendFieldCommand(hWnd, 8, route.c_str());
    if (f->fStopPrice != 0) SendFieldCommandF(hWnd, 14, "%0.3f", f->fStopPrice);
    else if (f->fOffset > 20) SendFieldCommandF(hWnd, 14, "%0.3f", f->fOffset - 20);
    if (f->bTimeInForce == TIF_GTC) SendFieldCommand(hWnd, 9, "GTC");
    else if (f->bExtended) SendFieldCommand(hWnd, 9, "Day+");
    bool bWork = f->nWorkOrderId != 0;
    ShowItem(hWnd, IDC_L2_BIDOFFER_LABEL, bWork);
    ShowItem(hWnd, IDC_L2_WORK_LABEL, bWork);
    if (bWork) {
        SendFieldCommandN(hWnd, 33, static_cast<long>(f->nWorkOrderId));
        SendFieldCommand(hWnd, 34, account.c_str());
        SendFieldCommandN(hWnd, 35, f->bAction);
    }
    if (f->bStageFlags & FORM_STAGE_STAGED) {
        int32_t nParent;
        memcpy(&nParent, reinterpret_cast<const uint8_t*>(f) + kFormParentNumberAt, sizeof nParent);
        std::string parent = FormText(f->szStageText).substr(0, 19);
        SendFieldCommand(hWnd, 34, account.c_str());
        SendFieldCommand(hWnd, 60, StageRouteName());
        SendFieldCommandN(hWnd, 35, f->bAction);
        SendFieldCommand(hWnd, 61, parent.c_str());
        SendFieldCommandN(hWnd, 62, nParent);
        char szCaption[128];
        snprintf(szCaption, sizeof szCaption, "[ParentOrder %s] %s", parent.c_str(), d ? d->szSymbol : "");
        SetWindowTextA(hWnd, szCaption);
    }
    // One order button by the side; other codes leave them all.
    struct SideButtons {
        int nShown;
        bool bShortFields;
    };
    static const SideButtons kSides[] = {{IDC_L2_BUY, false}, {IDC_L2_SELL, false}, {IDC_L2_SHORT_BUTTON, true},
                                         {IDC_L2_COVER, false}};
    if (f->bAction >= 1 && f->bAction <= 4) {
        const SideButtons& sb = kSides[f->bAction - 1];
        for (int nId : {IDC_L2_BUY, IDC_L2_SELL, IDC_L2_SHORT_BUTTON, IDC_L2_COVER}) ShowItem(hWnd, nId, nId == sb.nShown);
        ShowItem(hWnd, IDC_L2_SHORT_EDIT, sb.bShortFields);
        ShowItem(hWnd, IDC_L2_SHORT_LABEL, sb.bShortFields);
        if (Level2Window* w = WindowOf(hWnd)) w->nSideShown = sb.nShown;
    }
    if ((f->bRouteFlags & FORM_ROUTE_AWAY_EXT) && f->dAwayPrice != 0) {
        SendFieldCommandF(hWnd, 40, "%f", f->dAwayPrice);
        if (f->bTicketFlags & FORM_TICKET_AWAY_CODE) SendFieldCommandN(hWnd, 41, f->bTicketFlags & FORM_TICKET_AWAY_CODE);
    }
    if (f->szLinkedText[0]) SendFieldCommand(hWnd, 42, FormText(f->szLinkedText).c_str());
    SendMessageA(hWnd, WM_SIZE, SIZE_RESTORED, 0);
    if (g_Spawn.nPresetVolume > 0) {
        char sz[24];
        snprintf(sz, sizeof sz, "%ld", static_cast<long>(g_Spawn.nPresetVolume));
        SetChildItemText(hWnd, IDC_L2_VOLUME, sz);
        g_Spawn.nPresetVolume = 0;
        char szType[64] = "";
        GetChildItemText(hWnd, IDC_L2_ORDER_TYPE, szType, sizeof szType);
        HWND hFocus = Item(hWnd, IsMarketOrderType(szType) ? IDC_L2_VOLUME : IDC_L2_PRICE);
        if (!hFocus || !IsWindowVisible(hFocus)) hFocus = Item(hWnd, IDC_L2_SYMBOL);
        if (hFocus) SetFocus(hFocus);
        if (g_Spawn.nSpawnedOrder > 0 && d) {
            d->nSpawnedOrder = g_Spawn.nSpawnedOrder;
            g_Spawn.nSpawnedOrder = 0;
        }
    }
    return hWnd;
}
