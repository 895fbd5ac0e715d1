// The frame's side of the link layer's host: what the links ask of windows.
#include "frame/Frame.h"
#include "frame/DevTools.h"
#include "frame/DevStress.h"
#include "frame/FrameMsgs.h"
#include "frame/FrameOmsHost.h"
#include "frame/FrameUpload.h"
#include "frame/FrameAllocations.h"
#include "frame/FrameWorkOrders.h"
#include "frame/HotKeys.h"
#include "frame/ViewHooks.h"
#include "frame/WindowPrint.h"
#include "frame/WorkTimer.h"
#include "frame/ZOrder.h"
#include "SpindrelWnd.h"
#include "charts/Basket.h"
#include "charts/Charts.h"
#include "charts/PrintDialog.h"
#include "feed/Feed.h"
#include "feed/FeedLinks.h"
#include "feed/Sis.h"
#include "batch/Batch.h"
#include "links/CmdLink.h"
#include "links/ConPort.h"
#include "toolkit/EventLog.h"
#include "links/DdeServer.h"
#include "links/LinkHost.h"
#include "links/LinkNeighbours.h"
#include "links/LinkTools.h"
#include "links/LoginSequence.h"
#include "level2/Level2Data.h"
#include "level2/Level2Utils.h"
#include "monitor/AccountMonitorTotals.h"
#include "monitor/AlertState.h"
#include "monitor/AlertWnd.h"
#include "monitor/PnLStatusBar.h"
#include "monitor/PnLSummary.h"
#include "monitor/PnLSummaryRows.h"
#include "news/TradeSummaryWindow.h"
#include "options/OptionAnalysis.h"
#include "portfolio/Portfolio.h"
#include "portfolio/ComplexOrders.h"
#include "portfolio/OrderLookups.h"
#include "orders/SubmitOrder.h"
#include "quotes/DynQuoteWindow.h"
#include "portfolio/PositionPages.h"
#include "portfolio/PortfolioExports.h"
#include "quotes/TickerWindow.h"
#include "SpreadTicket.h"
#include "viewkit.h"

namespace {

// After the intraday history files were deleted, the quote and chart views load their charts
// again, so none keeps showing bars of a file that is gone.
void DropIntradayHistory() {
    static const ViewType kKinds[] = {VT_CQUOTE, VT_DQUOTE, VT_CHART};
    for (ViewType nKind : kKinds) {
        HWND ah[64];
        int n = GetViewsOfType(ah, nKind, 64);
        for (int i = 0; i < n; ++i) ReloadChartOfWindow(ah[i]);
    }
}

// The trading box is the "Sending order..." balloon of the order just placed, shown until the
// server answers it.
bool TradingBoxShown() { return g_hStatusBalloon && IsWindow(g_hStatusBalloon); }

bool IsViewOpen(int nViewType) {
    if (nViewType == VT_CONNECTION) return g_hConnectionWnd && IsWindow(g_hConnectionWnd);
    if (nViewType == VIEW_TRADING_BOX) return TradingBoxShown();
    return CountViewsOfType(nViewType) > 0;
}

void SendToViews(int nType, const LinkViewMsg* pMsg) {
    for (int i = 1; i <= RegisteredViewCount(); ++i) {
        const tdViewRegRec* e = RegistryEntry(i);
        if (nType == -1 || e->nViewType == nType) SendMessageA(e->hWnd, pMsg->uMsg, pMsg->wParam, pMsg->lParam);
    }
}

// The portfolio's Level 2 watchers are those of the complex orders' legs waiting for their
// option data.
void DropChildOrderWatchers() { RemoveLevel2Watchers(reinterpret_cast<intptr_t>(OnChildOrderRec)); }

void RefreshLevel2Windows() {
    HWND ah[128];
    int n = GetViewsOfType(ah, VT_LEVEL2, 128);
    for (int i = 0; i < n; ++i) RefreshLevel2Montage(ah[i]);
}

// The portfolio tables of an account slot's account: the Portfolio window's when it shows the
// slot's account (the login account's slot always has them).
HWND SlotPortfolioWindow(int nSlot) {
    HWND hWnd = FindViewOfType(VT_PORTFOLIO);
    if (!hWnd) hWnd = FindPortfolioAnalysis();
    if (!hWnd) hWnd = FindPortfolioWindow();
    if (!hWnd || nSlot < 0 || nSlot >= NUM_CONPORTS) return nullptr;
    if (nSlot == CON_CLS || strcmp(g_ConPort[nSlot].szAccount, GetLoginAccount()) == 0) return hWnd;
    return FindPortfolioWindowForAccount(g_ConPort[nSlot].szAccount);
}

// The trading link closed: the order waiting for its answer gets none, so its box goes and the
// duplicate check forgets it.
void ResetOrderTickets() {
    DestroyStatusBalloon();
    ResetDuplicateOrderCheck();
}

// The services every view gets before its own handling: the hot keys, and the window-menu
// commands, the last two of which the frame runs as it runs them from its system menu.
void ViewService(LinkViewCall* c) {
    if (c->uMsg == WM_KEYDOWN || c->uMsg == WM_SYSKEYDOWN) {
        c->bHandled = HandleHotKey(c->hWnd, static_cast<UINT>(c->wParam)) != 0;
    } else if (c->uMsg == WM_COMMAND && LOWORD(c->wParam) == 14483) {
        BringAllToFront(0);
        c->bHandled = true;
    } else if (c->uMsg == WM_COMMAND && LOWORD(c->wParam) == 14484) {
        MinimizeAllWindows();
        c->bHandled = true;
    } else if (c->uMsg == WM_COMMAND && LOWORD(c->wParam) == 5303) {
        PrintDialog(c->hWnd, g_hInst); // the connection window's "&Printer"
        c->bHandled = true;
    } else if (c->uMsg == kPrintViewMessage) {
        PrintViewCommand(c->hWnd, static_cast<int>(c->wParam), static_cast<int>(c->lParam));
        c->bHandled = true;
    } else if (c->uMsg == WM_COMMAND) {
        c->bHandled = HandleWindowCommand(c->hWnd, c->wParam, c->lParam);
    } else {
        LRESULT lr;
        c->bHandled = RunViewHooks(c->hWnd, c->uMsg, c->wParam, c->lParam, &lr);
        // The connection window's records are the frame's (CreateConnectionWindow gave them).
        if (c->uMsg == WM_DESTROY && c->hWnd == g_hConnectionWnd) {
            FreeViewRecords(c->hWnd, vwGetView(c->hWnd));
            g_hConnectionWnd = nullptr;
        }
    }
}

void Notify(int nEvent, int nSlot, const void* pData) {
    switch (nEvent) {
    case LE_SEND_TO_VIEWS:
        if (pData) SendToViews(nSlot, static_cast<const LinkViewMsg*>(pData));
        break;
    case LE_FRAME_RESTORE:
        if (IsIconic(g_hFrameWnd)) ShowWindow(g_hFrameWnd, SW_RESTORE);
        SetForegroundWindow(g_hFrameWnd);
        SendMessageA(g_hFrameWnd, WM_COMMAND, 6307, 0);
        break;
    case LE_SHOW_CONN_WINDOW:
        if (g_hConnectionWnd && IsWindow(g_hConnectionWnd)) ActivateWindow(g_hConnectionWnd);
        break;
    case LE_UNLOAD_ALLOCATION: UnloadAllocations(); break;
    case LE_CLEAR_PORT_TABLES:
        ClearPortTables(nullptr, true);
        if (HWND hPnl = PnLSummaryWindow()) AG_AddOrdersTasking(hPnl);
        break;
    case LE_PORTFOLIO_POSITIONS: RecalcOpenPositionValues(); break;
    case LE_PORTFOLIO_CLOSED: UpdateClosedPositionRows(FindPortfolioWindow(), nullptr, 0); break;
    case LE_POST_QUIT: PostQuitMessage(0); break;
    case LE_SWEEP_SYMBOLS: SweepSymbolList(); break;
    case LE_BATCH_ORDERS: SendQueuedBatchOrders(); break;
    case LE_VIEW_SERVICE:
        if (pData) ViewService(static_cast<LinkViewCall*>(const_cast<void*>(pData)));
        break;
    case LE_UPLOAD_FILE:
        if (pData) UploadFileToFeed(static_cast<const char*>(pData));
        break;
    case LE_SLOT_CLOSED: ClearNameList(); break;
    case LE_PORTFOLIO_BELL:
        if (HWND hPortfolio = FindViewOfType(VT_PORTFOLIO)) PlayOpenCloseBell(hPortfolio);
        break;
    case LE_FML_NOTIFY: OnFeedSlotMasterList(nSlot); break;
    case LE_HISTORY_FILES_CLOSE: CloseHistoryDbs(""); break;
    case LE_HISTORY_FILES_DELETED: DropIntradayHistory(); break;
    case LE_RECORD_WIRE:
        if (pData) {
            const LinkWireRecord* r = static_cast<const LinkWireRecord*>(pData);
            RecordWireMessage(r->nDirection != 0, r->nType, r->nLength, r->pBody, r->nKind, r->nSlot);
        }
        break;
    case LE_TAP_INBOUND:
        if (pData) TapInboundMessage(pData, pData);
        break;
    case LE_TAP_OUTBOUND:
        if (pData) {
            uint16_t w[2];
            memcpy(w, pData, 4);
            TapOutboundMessage(pData, w[0], w[1]);
        }
        break;
    case LE_MAIN_REDRAW:
        if (g_hFrameWnd) InvalidateRect(g_hFrameWnd, nullptr, TRUE);
        break;
    case LE_SYSTEM_MESSAGE: ShowSystemMessage(g_hFrameWnd, static_cast<const char*>(pData)); break;
    case LE_OMS_SESSION_OPEN:
    case LE_OMS_STAGING_REFRESH:
    case LE_OMS_SESSION_CLOSE: OnOmsLinkEvent(nEvent, nSlot); break;
    case LE_OMS_STARTUP: OnOmsStoreStartup(nSlot); break;
    case LE_OMS_SHUTDOWN: OnOmsStoreShutdown(); break;
    case LE_TRADING_BOX_CLOSE: DestroyStatusBalloon(); break;
    case LE_CLEAR_SLOT_PORT_TABLES:
        if (HWND hPortfolio = SlotPortfolioWindow(nSlot)) ClearPortTables(hPortfolio, false);
        break;
    case LE_REFRESH_PORT_TABLES:
        if (HWND hPortfolio = SlotPortfolioWindow(nSlot)) ReinsertPageTasks(hPortfolio);
        break;
    case LE_LEVEL2_WATCHERS_OFF: DropChildOrderWatchers(); break;
    case LE_LEVEL2_REFRESH: RefreshLevel2Windows(); break;
    case LE_ORDER_TICKET_RESET: ResetOrderTickets(); break;
    default: LogTraceFrame("link event %d (slot %d) has no window yet", nEvent, nSlot); break;
    }
}

const LinkHost kFrameLinkHost = {Notify, IsViewOpen};

int ViewsOfType(HWND* phWnds, int nType, int nMax) { return GetViewsOfType(phWnds, nType, nMax); }

// The connection window's "&Print" popup comes greyed; the frame prints any window's picture
// and saves it as a bitmap file, so both of its items are offered. The popup may be built
// while the frame is still being made (g_hFrameWnd not yet set): the login's frame is then the
// window whose menu was just built.
void EnablePrintItems() {
    HWND hFrame = g_hLoginFrame ? g_hLoginFrame : g_hFrameWnd;
    HMENU hMenu = hFrame ? GetMenu(hFrame) : nullptr;
    if (!hMenu) return;
    EnableMenuItem(hMenu, 5303, MF_BYCOMMAND | MF_ENABLED);
    EnableMenuItem(hMenu, 5469, MF_BYCOMMAND | MF_ENABLED);
}

// The links' tools walk the open views through the registry; the windows of later issues add
// their refresh hooks here.
void DebugLogText(int nCode, const char* pszLine) { DebugLogLine(nCode, "%s", pszLine); }
bool FrameDebugCodeOn(int nCode) {
    return (g_DevSettings.bFlagsC & DEVC_DEBUG_LOGGING) && DebugCodePasses(nCode);
}

void AnnounceAlertsOnFrame() { AlertAnnouncement(g_hFrameWnd); }

// The duplicate-order question follows the ticket's own "Duplicate Order Warning": a Level II
// window's profile, else the program's trade defaults.
bool DuplicateCheckOn(HWND hTicket) {
    for (HWND h = hTicket; h; h = GetParent(h))
        if (const tdLevel2Data* d = GetLevel2Data(h)) return d->Defaults.Flat.wDuplicateWarning != 0;
    return DefaultTradeDefaults.Flat.wDuplicateWarning != 0;
}

// An exchange's state from message 490 reaches the montages of the Level II windows on it.
void ExchangeStateToLevel2(int nCode, int bOn) { SetPerMarketMontageOption(nullptr, nCode, bOn != 0); }

LinkToolHooks MakeLinkToolHooks() {
    LinkToolHooks h = {};
    h.pfnGetViewsOfType = ViewsOfType;
    h.pfnRecalcBaskets = [] { UpdateBasketValues(); };
    h.pfnMasterListStep = RecheckSisSymbol;
    h.pfnRefreshExcelLinks = RefreshExcelLinks;
    h.pfnRefreshPrintState = EnablePrintItems;
    h.pfnDebugLog = DebugLogText;
    h.pfnDebugCodeOn = FrameDebugCodeOn;
    h.pfnStressStep = StressStep;
    h.pfnRefreshPnl = PnLStatusTick;
    h.pfnFillTradeSummary = RefreshTradeSummary;
    h.pfnRefreshAccountMonitor = RefreshAccountMonitorStatus;
    h.pfnGraphPaneDraw = [](HWND hWnd) { GraphPaneDraw(hWnd, false); };
    h.pfnTriggeredAlertNames = TriggeredAlertNames;
    h.pfnClearTriggeredAlerts = ClearTriggeredAlerts;
    h.pfnAlertAnnouncement = AnnounceAlertsOnFrame;
    h.pfnSetDynQuoteTime = [](HWND hWnd, bool b64) { SetDynQuoteTime(hWnd, b64 ? 1 : 0); };
    h.pfnOptionAnalysisTick = OptionAnalysisTick;
    h.pfnThrottleBatchRefresh = ThrottleBatchRefresh;
    h.pfnSpindrelTimer = SpindrelTimer;
    h.pfnBatchSubmitRunning = IsBatchSubmitRunning;
    h.pfnDuplicateCheckOn = DuplicateCheckOn;
    h.pfnLevel2ExchangeUpdate = ExchangeStateToLevel2;
    h.pfnDropChildOrderWatchers = DropChildOrderWatchers;
    return h;
}
const LinkToolHooks kFrameLinkToolHooks = MakeLinkToolHooks();

// The command link's views, frame and the windows of other subsystems.
bool IsListed(HWND hWnd) { return KDZOrder(hWnd, ZO_MEMBER, 0, 0) != nullptr; }
HWND NextListed(HWND hWnd) { return KDZOrder(hWnd, ZO_NEXT, 0, 0); }
int RegistryViewType(HWND hWnd) { return GetViewType(hWnd); }
HWND FirstViewOfType(int nType) { return FindViewOfType(nType); }
HWND FrameWindow() { return g_hFrameWnd; }
// Posted, not sent: the close tears down the socket layer, which is running the command.
void ExitByLink() {
    if (!g_hFrameWnd) return;
    g_bLinkExitFlag = true;
    PostMessageA(g_hFrameWnd, WM_CLOSE, 0, 0);
}
int ExportPortfolio(char* pszName, int cch) {
    return FindViewOfType(VT_PORTFOLIO) ? ExportPortfolioTable(nullptr, pszName, cch) : 0;
}
int ExportOrders(char* pszName, int cch) { return ExportOrdersTable(FindViewOfType(VT_PORTFOLIO), pszName, cch); }
int ExportDetails(char* pszName, int cch) {
    return ExportOrderDetailsTable(FindViewOfType(VT_PORTFOLIO), pszName, cch);
}
int PendingSize(const char* pszSymbol) { return GetPendingSizeForSymbol(pszSymbol, 0); }
int DetailFeed(const char* pszAccount, int bOn) {
    return CountViewsOfType(VT_PORTFOLIO) > 0 ? SetDetailFeed(pszAccount, bOn) : 0;
}
HWND SpreadTicket(int bExternal) { return OpenSpreadTicket(g_hMDIClient, bExternal, 0); }

LinkCommandHooks MakeLinkCommandHooks() {
    LinkCommandHooks h = {};
    h.pfnIsListed = IsListed;
    h.pfnNextListed = NextListed;
    h.pfnViewType = RegistryViewType;
    h.pfnWindowIdentity = ZOrderWindowIdentity;
    h.pfnFirstViewOfType = FirstViewOfType;
    h.pfnActivate = ActivateWindow;
    h.pfnFrame = FrameWindow;
    h.pfnExit = ExitByLink;
    h.pfnExportPortfolioTable = ExportPortfolio;
    h.pfnExportOrdersTable = ExportOrders;
    h.pfnExportOrderDetailsTable = ExportDetails;
    h.pfnPositionForSymbol = GetPositionForSymbol;
    h.pfnPendingSizeForSymbol = PendingSize;
    h.pfnSetDetailFeed = DetailFeed;
    h.pfnOpenBatch = OpenBatchForSymbolList;
    h.pfnOpenSpreadTicket = SpreadTicket;
    h.pfnNewSprdTktFIX = NewSprdTktFIX;
    h.pfnNewMultiSprdTktFIX = NewMultiSprdTktFIX;
    h.pfnSendSprdTktCommand = SendSprdTktCommand;
    h.pfnSendSprdTktLegCommand = SendSprdTktLegCommand;
    return h;
}
const LinkCommandHooks kFrameLinkCommandHooks = MakeLinkCommandHooks();
HWND ViewOfTypeByName(int nType, const char* pszName) { return FindViewWindowByTypeAndSymbol(nType, pszName); }
const DdeServerHooks kFrameDdeHooks = {FirstViewOfType, ViewOfTypeByName};

} // namespace

// The socket layer's reports (refused or dropped link clients, full rows, failed handshakes)
// go to the event log; with the link trace on the layer logs them itself.
static void LogSocketReport(const char* pszText) {
    if (!g_bLinkTrace) LogEvent("%s", pszText);
}

void InstallFrameLinkHost() {
    SetLinkHost(&kFrameLinkHost);
    SetWsReportHook(LogSocketReport);
    SetLinkToolHooks(&kFrameLinkToolHooks);
    EnablePrintItems(); // the connection window, made before these hooks, built its popup greyed
    SetLinkCommandHooks(&kFrameLinkCommandHooks);
    SetZOrderLinkSink(SendLinkLine);
    SetDdeServerHooks(&kFrameDdeHooks);
    g_pfnPortfolioSymbolChanged = RefreshOpenPositionsForSymbol;
    InstallLetterHandOff();
}
