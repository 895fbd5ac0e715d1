// The Chart window (view 1900, kind 10): the opener, the per-window records made from the shared
// chart defaults, placement, and the window procedure that hands each message to its handler.
#include "charts/ChartWindow.h"
#include "charts/ChartBlocks.h"

#include <stdlib.h>
#include <string.h>

#include "WinChart.h"
#include "charts/BasketDialogs.h"
#include "charts/ChartControl.h"
#include "charts/Charts.h"
#include "charts/ChartState.h"
#include "charts/HistoryFiles.h"
#include "charts/StudyChartHooks.h"
#include "feed/Feed.h"
#include "feed/QuoteRecord.h"
#include "toolkit/DragDrop.h"
#include "toolkit/MsgBox.h"
#include "toolkit/ToolkitHost.h"
#include "toolkit/ViewRecords.h"
#include "toolkit/ViewSupport.h"
#include "viewkit.h"

// Hooks the frame may fill in. The code here tests an entry for null before calling through it, so
// a host without a frame can leave them empty.
ChartWindowHost g_ChartHost;
// Passed to WC_NEW_OBJECT as the object under which InitChartData creates each window's own
// library object.
INT_PTR g_hChartAppObject;
// Holds the symbol for the next load, plus its terminator. SetChartPendingSymbol zeroes the whole
// buffer before it copies.
char g_szChartPendingSymbol[kChartSymbolChars + 1];
// OpenChartForSymbol loads through this pointer, so another loader can be put in its place. A
// replacement has to return -1 when the symbol has no chart, because that is the one result the
// opener tests.
ChartSeriesLoader g_pfnLoadChartSeries = LoadStudySeries;

namespace {

// Lower limits in pixels for a window that OpenChartWindow shrinks to fit its area. They do not
// limit a stored size or a later resize.
const int kMinClipWidth = 100, kMinClipHeight = 200;
// The pending settings of the next window when the frame keeps none (tests, the quote pages).
tdViewSettingsRec s_OwnPending;

// Callers get the shared record itself, not a copy. What OpenChartForSymbol writes through it is
// what CreateChart reads when the window is being created.
tdViewSettingsRec* PendingSettings() {
    return g_ChartHost.pfnPendingSettings ? g_ChartHost.pfnPendingSettings() : &s_OwnPending;
}

bool IsFreeMode() { return g_Host.bFreeWindows; }

// The default procedure has to match the way the window was created. Free windows and plain
// children with a parent go to DefViewProc; the rest are treated as MDI children, whose activation
// and sizing need the MDI variant.
LRESULT DefaultProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
    bool bChild = (GetWindowLongA(hWnd, GWL_STYLE) & WS_CHILD) && GetParent(hWnd) &&
                  !(GetWindowLongA(hWnd, GWL_EXSTYLE) & WS_EX_MDICHILD);
    if (IsFreeMode() || bChild) return DefViewProc(hWnd, uMsg, wParam, lParam);
    return DefMDIChildViewProc(hWnd, uMsg, wParam, lParam);
}

// Each non-null result must be paired with one UnlockViewDataOf. A null result holds no lock.
tdViewDataRec* ViewDataOf(HWND hWnd) { return LockChartViewData(hWnd); }
void UnlockViewDataOf(HWND hWnd) { UnlockChartViewData(hWnd); }

// A replayed chart asks for the history of its symbol as a chart opened for it does: from the
// first to the last bar it holds.
void RequestReplayedHistory(ChartWindow* w, HWND hWnd) {
    tdViewSettingsRec* s = ChartSettingsOf(hWnd);
    if (!s || !s->szName[0]) return;
    char sz[32];
    lstrcpynA(sz, s->szName, sizeof sz);
    const ChartBar* p = w->rec.header.mainSeries.pBars;
    // Element 0 is not a bar: its uDate holds the bar count, and the bars run from 1 to n. With
    // 250 bars, p[0].uDate is 250 and the request runs from p[1] to p[250]. Without bars all four
    // limits are 0.
    int n = p ? static_cast<int>(p[0].uDate) : 0;
    FillChartRequest(11, sz, n ? p[1].uDate : 0, n ? p[n].uDate : 0, n ? p[1].uTime : 0, n ? p[n].uTime : 0,
                     w->rec.header.nPeriod);
    SendChartRequest(0);
}

// The comparison studies (21, 62) reach the chart of their window: its view's data block stays
// locked while the study reads the header.
int LockStudyChart(void* pWindow, const uint8_t** ppHeader) {
    // Gives 0 when the window has no view, 1 when there is a view but no chart header, and 2 when
    // *ppHeader is set. The lock is still held only after 2, so only then may the caller use
    // UnlockStudyChart.
    HWND hWnd = static_cast<HWND>(pWindow);
    if (!hWnd || !IsWindow(hWnd) || !vwGetView(hWnd)) return 0;
    tdViewDataRec* p = LockChartViewData(hWnd);
    if (!p) return 1;
    const ChartWindow* w = static_cast<const ChartWindow*>(p->pChartState);
    if (!w || !w->data.pHeader) {
        UnlockChartViewData(hWnd);
        return 1;
    }
    *ppHeader = reinterpret_cast<const uint8_t*>(w->data.pHeader);
    return 2;
}

void UnlockStudyChart(void* pWindow) { UnlockChartViewData(static_cast<HWND>(pWindow)); }

// Only a stored download of the comparison symbol concerns the chart: it loads again.
int ChartComparisonCallback(intptr_t nUser, int, int nSymbolIndex, int) {
    // Other feed events are dropped here, so ordinary quotes of the comparison symbol do not
    // reload the chart.
    if (g_FeedEvent.nState != FEV_SNAPSHOT) return 0;
    return ChartQuoteCallback(reinterpret_cast<HWND>(nUser), 0, -1, nSymbolIndex);
}

// The comparison symbol's history is asked for, and the chart follows it: when the download is
// stored the chart loads again and the study finds the bars.
void RequestComparisonHistory(void* pWindow, const char* pszSymbol, int32_t nPeriod) {
    StudyCompareRequestHistory(pWindow, pszSymbol, nPeriod);
    HWND hControl = ChartControlOf(static_cast<HWND>(pWindow));
    char sz[32];
    lstrcpynA(sz, pszSymbol ? pszSymbol : "", sizeof sz);
    // SubscribeSymbol's result serves as the symbol's index, and only a positive one goes on. An
    // empty symbol or a missing control leaves n at 0, and nothing is subscribed.
    int n = sz[0] && hControl ? SubscribeSymbol(sz) : 0;
    intptr_t nUser = reinterpret_cast<intptr_t>(hControl);
    // A study can ask again each time it runs, so the key is looked up first to avoid a duplicate
    // subscription. The user value is the control's handle because DestroyChart and
    // FreeQuotePaneChart drop subscriptions by that same value.
    if (n > 0 && FindQuoteSubscriptionKey(sz, 0, nUser) < 0)
        SubscribeQuote(sz, 0, ChartComparisonCallback, nUser, kChartOverlays, n, 0);
}

// The window's records start from the shared defaults (a replayed layout's state when one is
// pending); run-time references in them are cleared.
void InitChartData(ChartWindow* w, HWND hWnd) {
    ChartDefaultRecords& d = g_ChartDefaults;
    ChartHeader* pDefault = ChartDefaultHeader();
    ChartStateRecords& r = w->rec;
    // A replayed layout's block carries its own pen block (behind the marker).
    const bool bReplay = g_bChartStatePending;
    // The pending state is used once. The flag is cleared as soon as the block is copied, so the
    // next window starts from the defaults again.
    if (bReplay) {
        memcpy(&r, &g_PendingChartState, sizeof r);
        g_bChartStatePending = false;
    } else {
        r.header = *pDefault;
        memcpy(r.slots, d.slots, sizeof r.slots);
        memcpy(r.overlays, d.overlays, sizeof r.overlays);
        memcpy(r.reserved, d.reserved, sizeof r.reserved);
        r.names = d.names;
    }
    pDefault->abLoader0[0] = 0;
    pDefault->nMouseDown = 0;
    r.header.fBase = 0;
    r.header.nMouseDown = 0;
    // A replay brings the series its layout record loaded; the window owns it from here.
    if (bReplay) TakePendingChartSeries();
    else r.header.mainSeries = d.emptySeries;
    // In a replay the pens arrived with the memcpy above, and copying the shared block here would
    // overwrite them.
    if (!bReplay) r.pens = *SharedChartPenBlock();
    // The copied header still carries the reference of the block it came from. It is pointed at
    // this window's own pens, so that a colour change stays within the window.
    r.header.uPenBlockRef = static_cast<uint32_t>(reinterpret_cast<UINT_PTR>(&r.pens));
    // The series are zeroed in the defaults as well as in the window's copy below, so neither side
    // keeps references to bars that the other might free.
    for (ChartOverlay& o : d.overlays) memset(&o.series, 0, sizeof o.series);
    for (ChartReservedRecord& rr : r.reserved) rr.uRef = 0;
    // This walks through ChartSlotAt rather than r.slots, so the extra slot outside the stored
    // records is reset too. The references must be cleared because FreeChartData later drops
    // whatever they hold, and copied values would not belong to this window.
    for (int k = 0; k < kChartStudySlots; ++k) {
        ChartStudySlot* s = ChartSlotAt(w, k);
        s->uResultRef = 0;
        s->uTitleRef = 0;
        memset(s->auSeriesObj, 0, sizeof s->auSeriesObj);
        s->result = d.emptySeries;
    }
    for (ChartOverlay& o : r.overlays) {
        o.uSymbolRef = 0;
        o.uSeriesObj = 0;
        o.series = d.emptySeries;
    }
    // These pointers lead back into the same ChartWindow block. Copying or moving the block byte
    // by byte would leave them aimed at the old one.
    ChartData& c = w->data;
    c.pHeader = &r.header;
    c.pSlots = r.slots;
    c.pOverlays = r.overlays;
    c.pReserved = r.reserved;
    c.pszSymbol = w->szSymbol;
    c.pszDescription = w->szDescription;
    c.pPenBlock = &r.pens;
    // Owned by the window. FreeChartData returns it with WC_FREE_OBJECT.
    c.hWindowObj = ChartLibProc(g_hChartAppObject, WC_NEW_OBJECT, 0, 0);
    w->hWnd = hWnd;
    // The id under which the window's drawing objects are removed on Close. AttachQuotePaneChart
    // replaces it with the control's handle.
    w->nOwnerId = reinterpret_cast<INT_PTR>(hWnd);
    // This comes last because it reads the bars and the period of the header filled in above.
    if (bReplay) RequestReplayedHistory(w, hWnd);
}

// Runs inside WM_CREATE. A result of -1 is handed on by ChartWndProc and makes the creation of the
// window fail.
int CreateChart(HWND hWnd) {
    HVIEW v = vwGetView(hWnd);
    tdViewSettingsRec* pPending = PendingSettings();
    tdViewSettingsRec s = *pPending;
    // A chart opened for a symbol starts unlinked.
    if (s.nLinkGroup == 5) s.nLinkGroup = 0;
    if (pPending->nLinkGroup == 5) pPending->nLinkGroup = 0;
    s.nViewType = kChartViewKind;
    // The view records must exist before InitChartData runs, since a replay reads the window's
    // settings through them.
    if (!v || !g_Host.pfnInitViewRecords || !g_Host.pfnInitViewRecords(hWnd, v, kChartViewKind, &s)) return -1;
    ChartWindow* w = nullptr;
    if (!ReallocGlobalBlock(&w, kBlockZeroFill, sizeof(ChartWindow))) return -1;
    InitChartData(w, hWnd);
    // The record is attached only after it has been filled, so a lookup through ChartWindowOf
    // finds either nothing or a complete one.
    if (tdViewDataRec* p = ViewDataOf(hWnd)) {
        p->pChartState = w;
        UnlockViewDataOf(hWnd);
    }
    HINSTANCE hInst = g_Host.hInstance ? g_Host.hInstance : GetModuleHandleA(nullptr);
    if (HICON h = LoadIconA(hInst, "IDI_CHARTB")) SendMessageA(hWnd, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(h));
    if (HICON h = LoadIconA(hInst, "IDI_CHARTS")) SendMessageA(hWnd, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(h));
    g_DragDropMgr.AddDropTarget(hWnd, DROP_TARGET_SYMBOLS);
    return 0;
}

// Accepts null. The caller first takes the pointer out of the view data, as DestroyChart and
// FreeQuotePaneChart do, so that no lookup can return the block while it is being taken apart.
void FreeChartData(ChartWindow* w) {
    if (!w) return;
    // The frame is released while the series and study results still exist; they are freed after
    // it.
    FreeChartFrame(w->data.hControl);
    for (int k = 0; k < kChartStudySlots; ++k) {
        ChartStudySlot* s = ChartSlotAt(w, k);
        DropGlobalBlock(&s->uResultRef);
        DropGlobalBlock(&s->uTitleRef);
    }
    for (ChartOverlay& o : w->rec.overlays) FreeSeriesOf(&o.series);
    if (w->data.hWindowObj) ChartLibProc(w->data.hWindowObj, WC_FREE_OBJECT, 0, 0);
    w->data.hWindowObj = 0;
    FreeSeriesOf(&w->rec.header.mainSeries);
    // The block itself goes last, since the steps above still read from it.
    DropGlobalBlock(&w);
}

int DestroyChart(HWND hWnd) {
    HWND hControl = GetDlgItem(hWnd, IDC_CHART_CONTROL);
    // Quote callbacks carry the control's handle as their user value, so they are dropped before
    // the records they would reach are freed.
    if (hControl) UnsubscribeAllQuotes(reinterpret_cast<intptr_t>(hControl));
    // Has to be read before pChartState is cleared below, or the record could no longer be found
    // and would never be freed.
    ChartWindow* w = ChartWindowOf(hWnd);
    if (tdViewDataRec* p = ViewDataOf(hWnd)) {
        p->pChartState = nullptr;
        UnlockViewDataOf(hWnd);
    }
    FreeChartData(w);
    g_DragDropMgr.RemoveDropTarget(hWnd);
    // The view's own records follow the chart's, because detaching the chart above still needed
    // them.
    if (g_Host.pfnFreeViewRecords) g_Host.pfnFreeViewRecords(hWnd, vwGetView(hWnd));
    if (g_Host.pfnFocusLastWindow) g_Host.pfnFocusLastWindow(hWnd);
    return 0;
}

void SizeChart(HWND hWnd) {
    HWND hControl = GetDlgItem(hWnd, IDC_CHART_CONTROL);
    RECT rc;
    // WM_SIZE can arrive before the dialog's controls exist, and then there is nothing to resize.
    if (!hControl || !GetClientRect(hWnd, &rc)) return;
    MoveWindow(hControl, 0, 0, rc.right, rc.bottom, TRUE);
}

int ActivateChart(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
    // Deactivation ends here, so the toolbar, the menu and the shared defaults keep following the
    // window that becomes active. For WM_MDIACTIVATE that window is named in lParam.
    if (uMsg == WM_ACTIVATE && LOWORD(wParam) == WA_INACTIVE) return 1;
    if (uMsg == WM_MDIACTIVATE && reinterpret_cast<HWND>(lParam) != hWnd) return 1;
    if (g_Host.pfnOnViewActivate && !g_Host.pfnOnViewActivate(hWnd, uMsg, wParam, lParam)) return 1;
    ChartWindow* w = ChartWindowOf(hWnd);
    HWND hControl = GetDlgItem(hWnd, IDC_CHART_CONTROL);
    bool bTab = g_Host.pfnIsTabHosted && g_Host.pfnIsTabHosted(hWnd);
    if (g_Host.pfnSwitchToolBarToWindow) g_Host.pfnSwitchToolBarToWindow(hWnd, kChartViewKind, nullptr, bTab ? 1 : 0);
    // The activated chart's properties become the shared defaults, so a chart opened next takes
    // its look from the one used last.
    if (w) memcpy(ChartDefaultHeader()->abProperties, w->rec.header.abProperties, kChartPropertyBlockBytes);
    CheckChartPeriodMenu(hControl);
    if (HMENU hMenu = g_ChartHost.pfnChartMenu ? g_ChartHost.pfnChartMenu() : nullptr) {
        tdViewSettingsRec* s = ChartSettingsOf(hWnd);
        // The item is checked for any nonzero link group, whichever group it is.
        CheckMenuItem(hMenu, 5896, MF_BYCOMMAND | (s && s->nLinkGroup ? MF_CHECKED : MF_UNCHECKED));
        EnableMenuItem(hMenu, 5479, MF_BYCOMMAND | MF_GRAYED);
        if (g_Host.hFrame) DrawMenuBar(g_Host.hFrame);
    }
    SetFocus(hWnd);
    return 1;
}

void PaintChart(HWND hWnd) {
    ChartWindow* w = ChartWindowOf(hWnd);
    HWND hControl = GetDlgItem(hWnd, IDC_CHART_CONTROL);
    // The text colour is read from bytes 4 to 7 of the property block. It is passed on before the
    // control is invalidated, so the coming repaint already uses it.
    if (w && w->data.hFrame) ChartLibSetVar(w->data.hFrame, WCV_TEXTCOLOR, 0, *reinterpret_cast<const int32_t*>(&w->rec.header.abProperties[4]));
    PAINTSTRUCT ps;
    // Nothing is drawn between the two calls. They validate the window, without which Windows
    // would keep sending WM_PAINT. The picture itself comes from the control, which is invalidated
    // below.
    BeginPaint(hWnd, &ps);
    EndPaint(hWnd, &ps);
    if (hControl) InvalidateRect(hControl, nullptr, FALSE);
}

// A nonzero result tells the view that the key was handled as a chart hot key.
BOOL CALLBACK ChartSpecialKey(HWND hWnd, UINT uMsg, WPARAM wKey, LPARAM) {
    return RunChartHotKey(ChartControlOf(hWnd), uMsg, wKey) != 0;
}

int InitChartDialog(HWND hWnd) {
    if (HVIEW v = vwGetView(hWnd)) vwSetSpecialKey(v, ChartSpecialKey);
    HWND hControl = GetDlgItem(hWnd, IDC_CHART_CONTROL);
    // The control is stored before InitEmbeddedChart runs, and FreeChartData later uses it to
    // release the frame.
    if (ChartWindow* w = ChartWindowOf(hWnd)) w->data.hControl = hControl;
    InitEmbeddedChart(hControl);
    return 1;
}

void ChartKeyUp(HWND hWnd, WPARAM wParam) {
    // Releasing any key ends a pending mouse action, not only the space bar, which also starts the
    // symbol replacement.
    if (ChartWindow* w = ChartWindowOf(hWnd)) w->data.nPendingMouse = 0;
    if (wParam == VK_SPACE) ReplaceChartSymbol(GetDlgItem(hWnd, IDC_CHART_CONTROL));
}

// Only the system menu's Close takes the window's drawing objects with it.
void ChartSysCommand(HWND hWnd, WPARAM wParam) {
    // Windows uses the low four bits of wParam internally, so they are masked off first: 0xF063
    // becomes 0xF060, which is SC_CLOSE.
    if ((wParam & 0xFFF0) != SC_CLOSE) return;
    ChartWindow* w = ChartWindowOf(hWnd);
    // ChartWndProc passes the message on only after this. The objects are therefore removed while
    // the window and its record still exist.
    if (w && w->data.hWindowObj) ChartLibProc(w->data.hWindowObj, WC_REMOVE_OBJECTS, 0, w->nOwnerId);
}

// The title: the settings symbol and caption text, the period's name and the description.
void BuildTitle(HWND hWnd, char* psz, int cch) {
    tdViewSettingsRec* s = ChartSettingsOf(hWnd);
    ChartWindow* w = ChartWindowOf(hWnd);
    // A window without settings or a chart record gets an empty title rather than leaving the
    // buffer unset.
    psz[0] = 0;
    if (!s || !w) return;
    char sz[1200];
    // lstrcpynA counts the terminator, so 30 leaves at most 29 characters. With the caption's 29
    // and the description's 100, the text stays far below the buffer's 1200.
    lstrcpynA(sz, s->szName, 30);
    if (s->szCaption[0]) {
        lstrcatA(sz, " ");
        size_t n = strlen(sz);
        lstrcpynA(sz + n, s->szCaption, 30);
    }
    AppendPeriodName(sz, w->rec.header.nPeriod, w->rec.header.nBarSize);
    if (w->szDescription[0]) {
        lstrcatA(sz, " ");
        size_t n = strlen(sz);
        lstrcpynA(sz + n, w->szDescription, 101);
    }
    // The parts can end in blanks, and these are cut so that a title such as "ABC  " becomes
    // "ABC".
    int n = lstrlenA(sz);
    while (n > 0 && sz[n - 1] == ' ') sz[--n] = 0;
    lstrcpynA(psz, sz, cch);
}

} // namespace

// ---- accessors

tdViewDataRec* LockChartViewData(HWND hWnd) {
    HVIEW v = hWnd ? vwGetView(hWnd) : nullptr;
    // vwGetView may find the view for a window that is not the view's own. Such a window is
    // refused, so the data is reached only through the view window itself.
    if (!v || vwGetViewWindow(v) != hWnd) return nullptr;
    HANDLE h = vwGetViewDataHandle(v);
    return h ? static_cast<tdViewDataRec*>(LocalLock(h)) : nullptr;
}
// Matches one successful LockChartViewData. Pointers into the view data should not be used after
// it.
void UnlockChartViewData(HWND hWnd) {
    HVIEW v = hWnd ? vwGetView(hWnd) : nullptr;
    if (HANDLE h = v ? vwGetViewDataHandle(v) : nullptr) LocalUnlock(h);
}

// Indexes below kChartStoredSlots lie in rec, the block a replay copies whole. The index above
// them maps to slot70, which lies outside rec and so is not carried by a replay. Callers with an
// unchecked index must test for null.
ChartStudySlot* ChartSlotAt(ChartWindow* w, int k) {
    if (!w || k < 0 || k >= kChartStudySlots) return nullptr;
    return k < kChartStoredSlots ? &w->rec.slots[k] : &w->slot70;
}

// Lets callers pass either the chart control or its view: a window of class "WinChart" gives its
// parent, and any other window is returned unchanged.
HWND ChartViewOf(HWND hControl) {
    if (!hControl) return nullptr;
    char sz[16];
    if (GetClassNameA(hControl, sz, sizeof sz) && lstrcmpiA(sz, "WinChart") == 0) return GetParent(hControl);
    return hControl;
}

// Takes a view or its control. The result is null for a window of another kind, and also before
// CreateChart has attached the record or after DestroyChart has detached it.
ChartWindow* ChartWindowOf(HWND hWnd) {
    HWND hView = ChartViewOf(hWnd);
    if (!hView || !IsWindow(hView)) return nullptr;
    tdViewDataRec* p = ViewDataOf(hView);
    if (!p) return nullptr;
    // The kind can stand in the view data or in its settings, and either one is enough.
    ChartWindow* w = p->nViewType == kChartViewKind || (p->pSettings && p->pSettings->nViewType == kChartViewKind)
                         ? static_cast<ChartWindow*>(p->pChartState)
                         : nullptr;
    // A quote page (kinds 0 and 1) holds its chart pane's records once the pane is attached.
    if (!w && (p->nViewType == 0 || p->nViewType == 1) && p->pChartState &&
        static_cast<ChartWindow*>(p->pChartState)->bQuotePane)
        w = static_cast<ChartWindow*>(p->pChartState);
    // The chart record is a block of its own, so the pointer outlives this unlock. It stays valid
    // until FreeChartData releases it.
    UnlockViewDataOf(hView);
    return w;
}

ChartHeader* ChartHeaderOf(HWND hWnd) {
    ChartWindow* w = ChartWindowOf(hWnd);
    return w ? &w->rec.header : nullptr;
}

// Also works when given the control itself, which is mapped to its parent and then found again.
HWND ChartControlOf(HWND hWnd) { return GetDlgItem(ChartViewOf(hWnd), IDC_CHART_CONTROL); }

tdViewSettingsRec* ChartSettingsOf(HWND hWnd) {
    HWND hView = ChartViewOf(hWnd);
    tdViewDataRec* p = hView ? ViewDataOf(hView) : nullptr;
    if (!p) return nullptr;
    tdViewSettingsRec* s = p->pSettings;
    UnlockViewDataOf(hView);
    return s;
}

bool IsChartWindow(HWND hWnd) { return ChartWindowOf(hWnd) != nullptr; }

void SetChartPendingSymbol(const char* pszSymbol) {
    memset(g_szChartPendingSymbol, 0, sizeof g_szChartPendingSymbol);
    // A null symbol leaves the buffer empty, and a longer one is cut at kChartSymbolChars.
    if (pszSymbol) lstrcpynA(g_szChartPendingSymbol, pszSymbol, kChartSymbolChars + 1);
}

int UpdateChartTitle(HWND hWnd) {
    HWND hView = ChartViewOf(hWnd);
    ChartWindow* w = ChartWindowOf(hView);
    tdViewSettingsRec* s = ChartSettingsOf(hView);
    if (!w || !s) return -1;
    char szSym[32];
    lstrcpynA(szSym, s->szName, sizeof szSym);
    int n = szSym[0] ? SubscribeSymbol(szSym) : 0;
    // The description changes only when the symbol has an index and the quote table exists.
    // Otherwise the earlier description stays in the title.
    if (n > 0 && QExt) lstrcpynA(w->szDescription, QExt[n].szCompanyName, 40);
    char sz[1200];
    BuildTitle(hView, sz, sizeof sz);
    SetWindowTextA(hView, sz);
    return 0;
}

void ReloadChartOfWindow(HWND hWnd) {
    HWND hControl = ChartControlOf(hWnd);
    if (hControl) LoadChartSymbol(hControl, 0);
}

int ChartMouseCommand(HWND hControl, WPARAM, LPARAM) {
    CChartControl* c = CChartControl::FromWindow(hControl);
    UINT uMsg;
    WPARAM wp;
    LPARAM lp;
    // The command message carries no mouse position, so the mouse message behind it is fetched
    // from the control and its own parameters are used below.
    if (!c || c->GetLastEvent(&uMsg, &wp, &lp) < 0) return -1;
    ChartWindow* w = ChartWindowOf(hControl);
    if (!w) return -1;
    switch (uMsg) {
    case WM_LBUTTONDOWN:
        // A press is only noted here. The library gets the mouse message when the button is
        // released.
        w->data.nPendingMouse = 1;
        w->rec.header.nMouseDown = 1;
        break;
    case WM_LBUTTONUP:
        w->data.nPendingMouse = 0;
        ChartLibProc(reinterpret_cast<INT_PTR>(hControl), uMsg, wp, lp);
        InvalidateRect(ChartViewOf(hControl), nullptr, FALSE);
        break;
    case WM_RBUTTONDOWN:
        // The library has the first say on a right click. The chart's menu opens only when it
        // returns zero.
        if (!ChartLibProc(reinterpret_cast<INT_PTR>(hControl), uMsg, wp, lp)) ChartMenu(hControl, uMsg, wp, lp);
        InvalidateRect(hControl, nullptr, FALSE);
        break;
    }
    return 0;
}

// ---- the opener

HWND OpenChartWindow(HWND hParent) {
    if (!OpenerMayOpenView()) return nullptr;
    HINSTANCE hInst = g_Host.hInstance ? g_Host.hInstance : GetModuleHandleA(nullptr);
    // WM_CREATE, and with it CreateChart, has run by the time this returns. That is why the title
    // and the settings can be read right below.
    HVIEW v = static_cast<HVIEW>(OpenTopView(hInst, IDD_CHART_VIEW, hParent, ChartWndProc, nullptr));
    if (!v) return nullptr;
    HWND hWnd = vwGetViewWindow(v);
    char sz[1200];
    BuildTitle(hWnd, sz, sizeof sz);
    SetWindowTextA(hWnd, sz);
    tdViewSettingsRec* s = ChartSettingsOf(hWnd);
    // A copy, so adjusting the origin for the window mode leaves the stored settings alone.
    tdViewSettingsRec place = s ? *s : tdViewSettingsRec();
    if (g_Host.pfnAdjustViewOriginForMode) g_Host.pfnAdjustViewOriginForMode(&place);
    // A tab-hosted window is only shown; the placement steps below are skipped.
    if (g_Host.pfnIsTabHosted && g_Host.pfnIsTabHosted(hWnd)) {
        vwShowView(v);
        return hWnd;
    }
    bool bOverride = g_ChartHost.pfnPlacementOverride && g_ChartHost.pfnPlacementOverride();
    if (place.nWidth != 0 && place.nHeight != 0 && !bOverride) {
        vwSetViewPosition(v, place.nLeft, place.nTop, place.nWidth, place.nHeight, VWP_PIXELS);
    } else {
        // The kit's default rectangle, pulled into the area the window may use.
        RECT rc, area;
        GetWindowRect(hWnd, &rc);
        HWND hOwner = GetParent(hWnd);
        bool bChild = (GetWindowLongA(hWnd, GWL_STYLE) & WS_CHILD) && hOwner;
        if (bChild) {
            GetClientRect(hOwner, &area);
            // GetWindowRect gives screen coordinates, while the area of a child is its owner's
            // client area. Both corners are converted so that the two rectangles can be compared.
            MapWindowPoints(nullptr, hOwner, reinterpret_cast<POINT*>(&rc), 2);
        } else {
            // The virtual screen spans all monitors, and its origin can be negative, so the right
            // edge is left plus width: -1920 plus 3840 gives 1920.
            area.left = GetSystemMetrics(SM_XVIRTUALSCREEN);
            area.top = GetSystemMetrics(SM_YVIRTUALSCREEN);
            area.right = area.left + GetSystemMetrics(SM_CXVIRTUALSCREEN);
            area.bottom = area.top + GetSystemMetrics(SM_CYVIRTUALSCREEN);
        }
        bool bPulled = false;
        int cx = rc.right - rc.left, cy = rc.bottom - rc.top;
        // Only the size shrinks; the left edge stays where it is. For a top-level window and an
        // area ending at 1920, a left edge of 1700 gives a width of 220. A left edge of 1850 would
        // give 70, which is raised to 100, so the window may still pass the edge.
        if (rc.right > area.right) {
            cx = area.right - rc.left - (bChild ? GetSystemMetrics(SM_CXFRAME) : 0);
            if (cx < kMinClipWidth) cx = kMinClipWidth;
            bPulled = true;
        }
        if (rc.bottom > area.bottom) {
            // The height follows the same scheme. A top-level window also leaves room for a
            // caption's height at the bottom, and a child for the frame's.
            cy = area.bottom - rc.top - (bChild ? GetSystemMetrics(SM_CYFRAME) : GetSystemMetrics(SM_CYCAPTION));
            if (cy < kMinClipHeight) cy = kMinClipHeight;
            bPulled = true;
        }
        if (bPulled) SetWindowPos(hWnd, nullptr, rc.left, rc.top, cx, cy, SWP_NOZORDER | SWP_NOACTIVATE);
    }
    if (g_Host.pfnKeepWindowInView) g_Host.pfnKeepWindowInView(hWnd, IsFreeMode() ? nullptr : GetParent(hWnd));
    // The show call has to suit the kind of window, as in DefaultProc. The result -1 means that it
    // could not be shown.
    int nShown = IsFreeMode() ? vwShowView(v) : vwShowMDIChildView(v);
    if (nShown == -1) {
        if (g_Host.pfnShowResourceError) g_Host.pfnShowResourceError(nullptr, 5424, 5418);
        return nullptr;
    }
    return hWnd;
}

// Prepares the shared defaults and the pending settings, tries the symbol's history, and only then
// opens the window, which picks both up in CreateChart. With bEmpty set, the symbol is left blank
// and the trial load is skipped.
HWND OpenChartForSymbol(HWND hParent, int bEmpty) {
    LoadChartDefaults();
    if (bEmpty) {
        SetChartPendingSymbol("");
    } else {
        const char* psz = g_ChartHost.pfnLastEnteredSymbol ? g_ChartHost.pfnLastEnteredSymbol() : "";
        SetChartPendingSymbol(psz);
        char sz[32];
        lstrcpynA(sz, g_szChartPendingSymbol, sizeof sz);
        if (sz[0]) SubscribeSymbol(sz);
    }
    ChartDefaultRecords& d = g_ChartDefaults;
    // Overlays, their names and the reserved references are wiped from the defaults, so the new
    // chart does not start with another chart's overlays.
    for (ChartReservedRecord& r : d.reserved) r.uRef = 0;
    for (int i = 0; i < kChartOverlays; ++i) {
        d.overlays[i].nInUse = 0;
        d.overlays[i].uSymbolRef = 0;
        memset(&d.overlays[i].series, 0, sizeof d.overlays[i].series);
        memset(d.names.aszNames[i], 0, sizeof d.names.aszNames[i]);
    }
    // A "Chart.def" read now gives the new chart its header.
    if (d.fileHeader.nPeriod != 0) {
        // The series and the pen reference in a stored header mean nothing in the running program.
        // They are replaced by the empty series and the current pen reference before the header
        // becomes the default.
        ChartHeader h = d.fileHeader;
        h.mainSeries = d.emptySeries;
        h.uPenBlockRef = ChartDefaultHeader()->uPenBlockRef;
        *ChartDefaultHeader() = h;
    }
    tdViewSettingsRec* pPending = PendingSettings();
    pPending->nLinkGroup = 5;
    lstrcpynA(pPending->szName, g_szChartPendingSymbol, 30);
    ChartHeader* h = ChartDefaultHeader();
    if (g_szChartPendingSymbol[0]) {
        SeriesDescriptor sd = d.emptySeries;
        float fBase = 0;
        // A trial load into a local descriptor, used for its result and for the first and last bar
        // of the request. The window does not receive these bars; they are freed below.
        int r = g_pfnLoadChartSeries(&sd, g_szChartPendingSymbol, h->nPeriod, 10, h->bLoaderArg != 0, h->anLoaderArgs[0],
                                h->bScaling, h->nBarSize, static_cast<uint32_t>(h->anLoaderArgs[1]), h->anLoaderArgs[2],
                                h->anLoaderArgs[3], h->anLoaderArgs[4], &fBase, h->nPrePost != 0);
        int n = sd.pBars ? static_cast<int>(sd.pBars[0].uDate) : 0;
        FillChartRequest(11, g_szChartPendingSymbol, n ? sd.pBars[1].uDate : 0, n ? sd.pBars[n].uDate : 0,
                         n ? sd.pBars[1].uTime : 0, n ? sd.pBars[n].uTime : 0, h->nPeriod);
        // Sent before the result is tested, so the history is asked for even when the load reports
        // that no chart was found. The bars can be freed only after the request has taken its
        // limits from them.
        SendChartRequest(0);
        FreeSeriesOf(&sd);
        if (r == -1) {
            ShowMessageBox(nullptr, g_szChartPendingSymbol, "Chart not Found. ", MB_TASKMODAL | MB_ICONERROR);
            // Also cleared on this path because no window was created, and CreateChart had no
            // chance to do it.
            pPending->nLinkGroup = 0;
            return nullptr;
        }
    }
    HWND hWnd = OpenChartWindow(hParent);
    pPending->nLinkGroup = 0;
    // Posted rather than sent, so the command is handled from the message loop, after the pending
    // link group has been reset.
    if (hWnd && !bEmpty) PostMessageA(hWnd, WM_COMMAND, 4009, 0);
    return hWnd;
}

// ---- the window procedure

LRESULT CALLBACK ChartWndProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
    // WM_CREATE is tracked separately below, because the view's records do not exist until
    // CreateChart has succeeded.
    if (uMsg != WM_CREATE) TrackViewZOrder(hWnd, uMsg, wParam, lParam);
    HWND hControl = uMsg == WM_CREATE ? nullptr : GetDlgItem(hWnd, IDC_CHART_CONTROL);
    switch (uMsg) {
    case WM_CREATE:
        if (CreateChart(hWnd) != 0) return -1;
        TrackViewZOrder(hWnd, uMsg, wParam, lParam);
        break;
    // The default handling runs first, while the chart's records are still attached. DestroyChart
    // then frees them.
    case WM_DESTROY: DefaultProc(hWnd, uMsg, wParam, lParam); return DestroyChart(hWnd);
    case WM_SIZE: SizeChart(hWnd); break;
    case WM_ACTIVATE:
    case WM_MDIACTIVATE: ActivateChart(hWnd, uMsg, wParam, lParam); break;
    case WM_NCACTIVATE:
        if (g_Host.pfnOnViewActivate) g_Host.pfnOnViewActivate(hWnd, uMsg, wParam, lParam);
        break;
    case WM_PAINT: PaintChart(hWnd); return 0;
    case WM_CLOSE: DestroyWindow(hWnd); return 1;
    // Background erasing is suppressed because the control covers the client area and paints it.
    // Erasing first would cause flicker.
    case WM_ERASEBKGND: return 1;
    case WM_SETFONT: return 0;
    case WM_NCLBUTTONDBLCLK:
        // Swallowed for a tab-hosted window, so the default double-click action, which maximizes
        // or restores, does not take it out of its place.
        if (g_Host.pfnIsTabHosted && g_Host.pfnIsTabHosted(hWnd)) return 0;
        break;
    case WM_KEYDOWN: return SendMessageA(hControl, uMsg, wParam, lParam);
    case WM_KEYUP: ChartKeyUp(hWnd, wParam); return 0;
    case WM_INITDIALOG:
        DefaultProc(hWnd, uMsg, wParam, lParam);
        return InitChartDialog(hWnd);
    case WM_COMMAND:
        // A control's notification has its window handle in lParam, while menus and accelerators
        // send 0. That separates the chart's mouse events from commands with the same number.
        if (LOWORD(wParam) == IDC_CHART_CONTROL && lParam) return ChartMouseCommand(hControl, wParam, lParam);
        return ChartCommand(hControl, uMsg, wParam, lParam);
    case WM_SYSCOMMAND: ChartSysCommand(hWnd, wParam); break;
    case UM_CHART_OPTIONS_INDICATORS: return ShowChartOptions(hControl, 0);
    case UM_CHART_PENBLOCK: return BuildChartPenBlock(hControl);
    case UM_CHART_BUILD: return BuildChartObjects(hControl);
    case UM_CHART_LOAD_PENDING:
        // The frame's link and symbol messages carry the symbol in lParam.
        if (lParam) SetChartPendingSymbol(reinterpret_cast<const char*>(lParam));
        // The argument 1 goes with a symbol waiting in the pending buffer. ReloadChartOfWindow and
        // LoadQuotePaneSymbol pass 0 and leave that buffer alone.
        return LoadChartSymbol(hControl, 1);
    case UM_CHART_STUDIES: return RunChartStudies(hControl);
    case UM_CHART_NEXT: return StepChartSymbol(hControl, 1);
    case UM_CHART_PREV: return StepChartSymbol(hControl, -1);
    case UM_CHART_ZOOM_IN: return ZoomChart(hControl, -1);
    case UM_CHART_ZOOM_OUT: return ZoomChart(hControl, 1);
    case UM_CHART_RELOAD: return ReloadChartSeries(hControl);
    case UM_CHART_SCALING: return ToggleChartScaling(hControl);
    case UM_CHART_OPTIONS_COLOURS: return ShowChartOptions(hControl, 2);
    case UM_CHART_TYPE_LINE: return SetChartType(hControl, 0);
    case UM_CHART_TYPE_BARS: return SetChartType(hControl, 2);
    case UM_CHART_TYPE_CANDLES:
    case UM_CHART_TYPE_HLC: {
        ChartHeader* h = ChartHeaderOf(hWnd);
        if (!h) return -1;
        // Candles are refused for the periods from CHART_PERIOD_TICK to CHART_PERIOD_TAS, and the
        // chart keeps its type. The HLC type is accepted for those periods.
        if (uMsg == UM_CHART_TYPE_CANDLES && h->nPeriod >= CHART_PERIOD_TICK && h->nPeriod <= CHART_PERIOD_TAS) return 0;
        h->bChartType = uMsg == UM_CHART_TYPE_CANDLES ? 8 : 4;
        // The old frame is released first, so that BuildChartObjects builds the chart anew with
        // the changed type.
        FreeChartFrame(hControl);
        return BuildChartObjects(hControl);
    }
    case UM_CHART_RESET_VIEW: return ResetChartView(hControl);
    case UM_CHART_PRINTVIEW:
        if (g_ChartHost.pfnPrintViewCommand) g_ChartHost.pfnPrintViewCommand(hWnd, uMsg, wParam, lParam);
        return 0;
    case UM_CHART_TITLE: return UpdateChartTitle(hWnd);
    case UM_CHART_DROPSYMBOL: return DropOnChart(hControl);
    case UM_CHART_SAVESTATE:
        // The layout writer stores the records next: the overlays' names go with them.
        if (ChartWindow* w = ChartWindowOf(hWnd))
            for (int i = 0; i < kChartOverlays; ++i) lstrcpynA(w->rec.names.aszNames[i], w->aszOverlaySymbols[i], 20);
        return 0;
    }
    return DefaultProc(hWnd, uMsg, wParam, lParam);
}

// Connects the studies and the history cache to the chart windows, and has to run before studies
// look for their chart. A basket dialog already set by the host is kept.
void InstallChartWindowHooks() {
    SetStudyChartHooks({LockStudyChart, UnlockStudyChart, StudyCompareLoadSeries, RequestComparisonHistory});
    g_pfnSubscribeCachedSeries = SubscribeCachedSeries;
    // Formula study calls and the other cache users read the history store.
    g_pfnLoadCachedSeries = LoadCachedSeriesFromHistory;
    if (!g_ChartHost.pfnBasketDialog) g_ChartHost.pfnBasketDialog = RunChartBasketDialog;
}

// ---- a quote page's chart pane

ChartWindow* AttachQuotePaneChart(HWND hControl) {
    CChartControl* c = CChartControl::FromWindow(hControl);
    HWND hPage = hControl ? GetParent(hControl) : nullptr;
    if (!c || !hPage) return nullptr;
    // A pane that is already attached returns its record, so LoadQuotePaneSymbol can call this for
    // every symbol.
    if (c->m_pPane) return static_cast<ChartWindow*>(c->m_pPane);
    tdViewDataRec* p = ViewDataOf(hPage);
    if (!p) return nullptr;
    // Only a page of kind 0 or 1 that has settings and no chart state yet is accepted. Otherwise
    // the pointer stored below would replace a record still in use.
    const bool bPage = (p->nViewType == 0 || p->nViewType == 1) && !p->pChartState && p->pSettings;
    UnlockViewDataOf(hPage);
    if (!bPage) return nullptr;
    ChartWindow* w = nullptr;
    if (!ReallocGlobalBlock(&w, kBlockZeroFill, sizeof(ChartWindow))) return nullptr;
    // A pane never takes a replayed Chart window's pending state.
    const bool bPending = g_bChartStatePending;
    // InitChartData would take the pending state and clear the flag. It is hidden for the call and
    // put back afterwards, so the Chart window it is meant for still receives it.
    g_bChartStatePending = false;
    InitChartData(w, hPage);
    g_bChartStatePending = bPending;
    // ChartWindowOf accepts the record of a quote page only with this flag set, so it must be set
    // before the record is attached.
    w->bQuotePane = true;
    // The pane's drawings are its own, apart from the page's other windows.
    w->nOwnerId = reinterpret_cast<INT_PTR>(hControl);
    if (tdViewDataRec* d = ViewDataOf(hPage)) {
        d->pChartState = w;
        UnlockViewDataOf(hPage);
    }
    // Both links, the page's pChartState and the control's m_pPane, are in place before
    // InitEmbeddedChart runs, so lookups from the control already find the record.
    c->m_pPane = w;
    InitEmbeddedChart(hControl);
    return w;
}

int LoadQuotePaneSymbol(HWND hPage, const char* pszSymbol) {
    HWND hControl = GetDlgItem(hPage, IDC_CHART_CONTROL);
    ChartWindow* w = AttachQuotePaneChart(hControl);
    if (!w) return -1;
    char sz[kChartSymbolChars + 1];
    lstrcpynA(sz, pszSymbol ? pszSymbol : "", sizeof sz);
    // Trailing blanks are cut before the symbol is stored: "ABC   " becomes "ABC". A null symbol
    // is stored as an empty one.
    for (int n = lstrlenA(sz); n > 0 && sz[n - 1] == ' ';) sz[--n] = 0;
    lstrcpynA(w->szSymbol, sz, sizeof w->szSymbol);
    return LoadChartSymbol(hControl, 0);
}

void FreeQuotePaneChart(HWND hControl) {
    CChartControl* c = CChartControl::FromWindow(hControl);
    if (!c || !c->m_pPane) return;
    ChartWindow* w = static_cast<ChartWindow*>(c->m_pPane);
    // Cleared first, so a second call finds no pane and returns without freeing the record again.
    c->m_pPane = nullptr;
    UnsubscribeAllQuotes(reinterpret_cast<intptr_t>(hControl));
    // The page may still hold its records (the control goes before the page's data).
    HWND hPage = GetParent(hControl);
    if (tdViewDataRec* d = hPage ? ViewDataOf(hPage) : nullptr) {
        // The page's pointer is cleared only when it still names this record; a different one is
        // left in place.
        if (d->pChartState == w) d->pChartState = nullptr;
        UnlockViewDataOf(hPage);
    }
    FreeChartData(w);
}
