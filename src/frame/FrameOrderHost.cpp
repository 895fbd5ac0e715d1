// The frame's side of the order-server handler's host: the login reply's record-store step, the
// refresh and server-id messages after the login reply, the account request, the capability
// switches of a confirmed account, the allocation flags of an account, the trading box closed by
// an answer and the agreement dialog of a downloaded document.
#include <string.h>

#include "batch/Batch.h"
#include "frame/AboutBox.h"
#include "frame/FrameOmsHost.h"
#include "frame/FrameAllocations.h"
#include "frame/FrameWorkOrders.h"
#include "frame/Frame.h"
#include "frame/FrameMsgs.h"
#include "frame/FrameOmsHost.h"
#include "frame/ViewRegistry.h"
#include "feed/Feed.h"
#include "links/AccountDb.h"
#include "monitor/AccountMonitor.h"
#include "links/ConPort.h"
#include "links/LogMonitor.h"
#include "links/LoginDialogs.h"
#include "links/LoginSequence.h"
#include "links/OrderHost.h"
#include "links/OrderServerMsg.h"
#include "orders/Level2Accounts.h"
#include "orders/SubmitOrder.h"
#include "frame/MessageLog.h"
#include "frame/OperatorMsg.h"
#include "frame/PlaceholderViews.h"
#include "options/OptionAnalysis.h"
#include "options/OptionBlock.h"
#include "options/OptionHistVol.h"
#include "options/SpreadTicketOld.h"
#include "options/SpreadTktWnd.h"
#include "toolkit/EventLog.h"
#include "SpreadTicket.h"
#include "portfolio/Portfolio.h"
#include "quotes/Quotes.h"
#include "portfolio/PendingOrders.h"
#include "portfolio/OrdersPage.h"
#include "portfolio/PositionPages.h"
#include "frame/ViewParams.h"
#include "monitor/AccountTable.h"
#include "monitor/AccountMonitorWindow.h"
#include "monitor/AccountMonitorTotals.h"
#include "monitor/PositionPnL.h"
#include "portfolio/PageViews.h"
#include "charts/PrintDialog.h"
#include "frame/SizeBar.h"
#include "frame/WindowPrint.h"
#include "toolkit/ToolkitHost.h"

namespace {

// The reply's texts are 16-byte fields that need not hold their zero.
struct ReplyTexts {
    char szUser[17], szAccount[17], szDomain[17];
};

LoginReplyFields FieldsOf(const Msg550Body& m, ReplyTexts* t) {
    CopyFieldText(t->szUser, sizeof t->szUser, m.szUser, sizeof m.szUser);
    CopyFieldText(t->szAccount, sizeof t->szAccount, m.szAccount, sizeof m.szAccount);
    CopyFieldText(t->szDomain, sizeof t->szDomain, m.szDomain, sizeof m.szDomain);
    LoginReplyFields r;
    r.pszDomain = t->szDomain;
    r.pszAccount = t->szAccount;
    r.pszUser = t->szUser;
    r.uMid = m.nFeatureMask;
    r.uServerId = m.nSessionId;
    r.bAB = m.bAB;
    r.bTB = m.bTB;
    r.bVTB = m.bVTB;
    r.bVAB = m.bVAB;
    return r;
}

void StoreLoginReply(const void* pBody) {
    if (!pBody) return;
    Msg550Body m;
    memcpy(&m, pBody, sizeof m);
    ReplyTexts t;
    UpdateLoginAccountRec(FieldsOf(m, &t));
}

void OnLoginReply(const void* pBody, int nSlot) {
    if (!pBody) return;
    Msg550Body m;
    memcpy(&m, pBody, sizeof m);
    RefreshOptionAnalysisViews();
    // The spread key file and the older days' spread templates of the installation directory.
    SetSpreadFilesFolder(g_Settings.szHomePath[0] ? g_Settings.szHomePath : g_Settings.szInstallPath);
    CleanSpreadOrderFile();
    ApplyServerId(static_cast<int>(m.nSessionId), nSlot);
    g_nServerVersion = static_cast<long>(m.nSessionId); // the About box's server version
    OnBatchLoginReply();
}

// An announced account whose flags word (body offset 80) has 0x04 joins the name list.
void AddFlaggedAccountToNameList(const char* pszAccount, const void* pBody) {
    if (!pBody || !pszAccount) return;
    Msg653Body m;
    memcpy(&m, pBody, sizeof m);
    if (m.abFlags[0] & 0x04) AddToNameList(pszAccount);
    // The account table: listed, trading allowed by byte 80 bit 0, the permission byte 83.
    SetAccountListEntry(pszAccount, 0, 1, m.abFlags[3], m.abFlags[0] & 0x01);
}

// The account files of the current folder: "*.ACC", the extension matched whole (the system's
// match of "*.ACC" also takes "name.ACCX" and the like, which are no account files).
void DeleteAccountFiles() {
    WIN32_FIND_DATAA fd;
    HANDLE h = FindFirstFileA("*.ACC", &fd);
    if (h == INVALID_HANDLE_VALUE) return;
    do {
        const char* pszDot = strrchr(fd.cFileName, '.');
        if (!(fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) && pszDot && _stricmp(pszDot, ".ACC") == 0)
            DeleteFileA(fd.cFileName);
    } while (FindNextFileA(h, &fd));
    FindClose(h);
}

// Message 663 (the frame, header included): code 23 announces a new account list, so the
// account files of the old one ("*.ACC" of the current folder) go and the account table forgets
// what the old list and the login gave its entries. The code is the body's first 32-bit word.
void OnMonitorMessage(const void* pFrame, int nType) {
    if (!pFrame || nType != 663) return;
    uint16_t w[2];
    memcpy(w, pFrame, sizeof w);
    if (w[1] < 4) return;
    int32_t nCode;
    memcpy(&nCode, static_cast<const char*>(pFrame) + 4, sizeof nCode);
    if (nCode == 23) {
        DeleteAccountFiles();
        ResetAccountListState();
    }
}

// A 593 record (384 bytes, not aligned in the message) for the Message Log.
void OnMessageLogRecord(const void* pRecord) {
    if (!pRecord) return;
    tdMsgLogRec r;
    memcpy(&r, pRecord, sizeof r);
    AddMessageLogLine(&r);
}

void Notify(int nEvent, const char* pszAccount, const void* pRecord, int nValue) {
    // The trade records and positions go to the handlers their pages registered; the account,
    // preference and route events to the Level II tickets'.
    switch (nEvent) {
    case OE_PORTFOLIO_TRADE:
    case OE_PORTFOLIO_RELOAD_EXEC:
    case OE_PORTFOLIO_LOGIN_TRADE:
    case OE_PORTFOLIO_POSITION:
    case OE_PORTFOLIO_REC564:
    case OE_PORTFOLIO_DETAILS:
    case OE_PORTFOLIO_BLOCK2:
    case OE_TICKET_ACCOUNTS:
    case OE_LEVEL2_MMID_PREF:
    case OE_ROUTES_CHANGED:
    case OE_HEDGE_RECORD:
    case OE_BATCH_ACCOUNTS:
        if (nEvent == OE_ROUTES_CHANGED) OnOmsRoutesChanged();
        // The login account's code records become its route records (the spread ticket's
        // chamber codes) before the windows hear of them.
        if (nEvent == OE_BATCH_ACCOUNTS) LoadAccountRoutesFromBatch();
        if (RunOrderEventHandlers(nEvent, pszAccount, pRecord, nValue) > 0) return;
        break;
    default: break;
    }
    switch (nEvent) {
    case OE_LOGIN_REPLY:
        OnLoginReply(pRecord, nValue);
        OnOmsLoginReply();
        break;
    case OE_ACCOUNT_REQUEST:
        if (pszAccount && *pszAccount) SendAccountRequest(CON_MONITOR, pszAccount);
        break;
    case OE_ACCOUNT_CAPABILITIES: LoadLoginAccountFlags(nValue); break;
    // The login account's reply carries its flag word: the account switches and the pairs and
    // Spindrel rights are set from it at login.
    case OE_LOGIN_MASK:
        SetAccountFeatureSwitches(static_cast<uint32_t>(nValue));
        OnAllocationLoginReply(pRecord);
        break;
    case OE_ALLOCATION_MESSAGE: OnAllocationMessage(pRecord, nValue); break;
    case OE_MESSAGE_LOG_LINE: OnMessageLogRecord(pRecord); break;
    case OE_WORK_ORDER_CHANGED: RedrawWorkOrderWindow(); break;
    case OE_OPERATOR_MESSAGE: ShowOperatorMessage(pRecord); break;
    case OE_SEND_594: SendLoginMsg594(1, MSG594_FLAG_LOGIN); break;
    case OE_MONITOR_ACCOUNT_ADD: AddFlaggedAccountToNameList(pszAccount, pRecord); break;
    case OE_MONITOR_ACCOUNT_FLAG: SetAccountFlag(pszAccount, nValue, pRecord ? 1 : 0); break;
    case OE_MONITOR_ACCOUNT_BLOCK:
        if (nValue == 586) SetAccountTotalsBlock(pszAccount, pRecord);
        else if (nValue == 556) SetAccountDetailsBlock(pszAccount, pRecord);
        break;
    case OE_MONITOR_MESSAGE: OnMonitorMessage(pRecord, nValue); break;
    case OE_MONITOR_PENDING:
        // The order record is stored first (the portfolio's side), then the monitor's rows.
        OnPortfolioOrderEvent(nEvent, pRecord);
        OnAccountMonitorPending(static_cast<const tdBigTradeRec*>(pRecord), nValue);
        break;
    case OE_MONITOR_POSITION: AddOpenPositionEvent(nullptr, static_cast<const tdDbPositionRec*>(pRecord)); break;
    case OE_MONITOR_RESET: ResetAccountMonitorWindow(false); break;
    case OE_MONITOR_TRADE:
        OnPortfolioOrderEvent(nEvent, pRecord);
        AddOrderDetailRow(nullptr, static_cast<const tdBigTradeRec*>(pRecord), 0);
        break;
    case OE_MONITOR_PENDING_ROW:
        OnPortfolioOrderEvent(nEvent, pRecord);
        RefreshOrderStrategyCells(static_cast<const char*>(pRecord));
        break;
    case OE_PORTFOLIO_ALGO_ROWS:
        OnPortfolioOrderEvent(nEvent, pRecord);
        UpdateVASKPendingRows(static_cast<const char*>(pRecord), pszAccount);
        break;
    case OE_OMS_MESSAGE: OnOmsServerMessage(pRecord, CON_OMS); break;
    case OE_TRADING_BOX_CLOSE: DestroyStatusBalloon(); break;
    case OE_AGREEMENT_FILE:
        if (pRecord) ShowAgreementForRequest(g_hFrameWnd, static_cast<const char*>(pRecord));
        break;
    case OE_PORTFOLIO_OPEN:
        // Opened from the frame's own message, after the server message that asked is done; an
        // open window is refreshed where it is (an execution does not take the user's window
        // from them).
        if (g_hFrameWnd && !FindPortfolioAnalysis()) PostMessageA(g_hFrameWnd, 5069, 0, 0);
        OnPortfolioOrderEvent(nEvent, pRecord);
        break;
    default: LogTraceFrame("order event %d (%s) has no window yet", nEvent, pszAccount ? pszAccount : ""); break;
    }
}

bool AccountFlag(const char* pszAccount, int nFlag) {
    switch (nFlag) {
    case ORDER_FLAG_OVERRIDE: return IsAccountOverride(pszAccount);
    case ORDER_FLAG_MMID_PREF: return IsAccountAllowMMIDPref(pszAccount);
    default: return false;
    }
}

// Whether an account may trade belongs to the order tickets.
const OrderHost kFrameOrderHost = {Notify, AccountFlag, IsAccountTradable};

// An account's trade permission: the account table's copy of its own routes (none: no trading
// for it from a ticket until its routes list has come).
int AccountRouteWord(const char* pszAccount) {
    int n = 0;
    return AccountRouteCopies(pszAccount, &n) ? n : 0;
}

// The Portfolio window (temporary opener): the open page window is activated, else view 11500.
HWND OpenPortfolio(HWND hParent, int, void*) {
    if (HWND h = FindPortfolioWindow()) {
        if (GetParent(h)) SendMessageA(GetParent(h), WM_MDIACTIVATE, reinterpret_cast<WPARAM>(h), 0);
        else SetForegroundWindow(h);
        return h;
    }
    return OpenPortfolioAnalysis(hParent);
}
// The Pending Orders window (view 6878): "Pending Orders" (6909), message 6880 and layouts.
HWND OpenPendingOrders(HWND hParent, int nKind, void*) { return OpenPendingOrdersWindow(hParent, nKind); }
// The Orders window (view 13002): "Orders" of the Trading menu (6911) and message 6883.
HWND OpenOrders(HWND hParent, int nKind, void*) { return OpenOrdersWindow(hParent, nKind); }
// The position windows: "Closed Positions" (6910), "Order Details" (6912), "Open Positions"
// (14201) and "Order Summary" (14202) of the Trading menu, their frame messages and layouts.
HWND OpenClosedPositions(HWND hParent, int nKind, void*) { return OpenClosedPositionsWindow(hParent, nKind); }
HWND OpenOrderDetails(HWND hParent, int nKind, void*) { return OpenOrderDetailsWindow(hParent, nKind); }
HWND OpenOpenPositions(HWND hParent, int nKind, void*) { return OpenOpenPositionsWindow(hParent, nKind); }
HWND OpenOrderSummary(HWND hParent, int nKind, void*) { return OpenOrderSummaryWindow(hParent, nKind); }

// The Option Analysis window (temporary, until its chain and pricing land): its dialog with the
// order entry pane lives in a placeholder view; the symbol asked for goes to the pane.
HWND OpenOptionAnalysis(HWND hParent, int, void* pArg) {
    HWND h = OpenPlaceholderView(VT_OPTION, hParent, pArg);
    if (h) {
        // A window the trader opens gets an empty block of its own, so that layouts keep it.
        if (tdViewDataRec* p = LockViewData(h)) {
            if (!p->pOptionBlock) p->pOptionBlock = NewOptionBlock();
            UnlockViewData(h);
        }
        AttachOptionAnalysisPage(h, static_cast<const char*>(pArg));
    }
    return h;
}

} // namespace

void OpenOptionAnalysisForSymbol(const char* pszSymbol) {
    char sz[32];
    lstrcpynA(sz, pszSymbol ? pszSymbol : "", sizeof sz);
    if (!sz[0] || !QBuf || SubscribeSymbol(sz) <= 0) return;
    // The frame's open-view request of the option view: the symbol, the request word, no saved
    // placement; message 5913 opens the window on it.
    tdViewSettingsRec* r = PendingSettingsOf(VT_OPTION);
    if (!r) return;
    memset(r, 0, sizeof *r);
    lstrcpynA(r->szName, sz, 30);
    r->nOptionRequest = 0xFF100;
    r->nWidth = 0;
    SendMessageA(g_hFrameWnd, 5913, 0, reinterpret_cast<LPARAM>(r->szName));
}

void InstallPageColorBlocks() {
    SetPageColorBlocks(VT_PENDING, &PendingParams, &PendingParamsCopy);
    SetPageColorBlocks(VT_CLOSEDPOS, &ClosedPosParams, &ClosedPosParamsCopy);
    SetPageColorBlocks(VT_ORDERS, &OrdersParams, &OrdersParamsCopy);
    SetPageColorBlocks(VT_ORDERDETAILS, &OrderDetailsParams, &OrderDetailsParamsCopy);
    SetPageColorBlocks(VT_ORDERSUMMARY, &OrderSummaryParams, &OrderSummaryParamsCopy);
    SetPageColorBlocks(VT_OPENPOS, &OpenPosParams, &OpenPosParamsCopy);
}

void InstallFrameOrderHost() {
    SetOrderHost(&kFrameOrderHost);
    InstallPageColorBlocks();
    InstallPortfolioOrderHandlers();
    InstallLevel2TicketHost();
    SetAccountPermissionSource(AccountRouteWord);
    SetLoginReplyStore(StoreLoginReply);
    // A 556 rebuilds the account's summary row (its change into the Account Monitor's totals).
    SetAccountRowTotalsHook(ApplyAccountRowTotals);
    SetAccountDetailsHook(UpdateAccountSummaryRow);
    SetLoginRouteRecordsLoader(LoadAccountRoutesFromBatch);
}

// Before the layout is replayed, so that a saved Portfolio window comes back as itself.
void InstallPortfolioOpeners() {
    SetViewOpener(VT_PORTFOLIO, OpenPortfolio);
    SetViewOpener(VT_PENDING, OpenPendingOrders);
    SetViewOpener(VT_ORDERS, OpenOrders);
    // The order and position pages print through the frame's print dialog and window printer.
    g_Host.pfnPrintDialog = [](HWND hOwner) { return PrintDialog(hOwner, g_hInst); };
    g_Host.pfnPrintViewCommand = PrintViewCommand;
    g_Host.pfnSetLinkGroupCaption = [](HWND hTable, const tdViewSettingsRec* pSettings) {
        SetLinkGroupCaption(hTable, pSettings, true);
    };
    g_Host.pfnGetViewMenus = GetViewMenus;
    g_Host.pfnAttachSizeBar = AttachSizeBarLimits;
    g_Host.pfnToolBarSortChoice = [](char* pszColumn, int cch, bool* pbFirst) {
        HWND hField = g_hControlBar ? GetDlgItem(g_hControlBar, 200) : nullptr;
        HWND hOrder = g_hControlBar ? GetDlgItem(g_hControlBar, 150) : nullptr;
        if (!hField || !pszColumn || cch <= 0) return false;
        pszColumn[0] = 0;
        LRESULT n = SendMessageA(hField, CB_GETCURSEL, 0, 0);
        if (n != CB_ERR && SendMessageA(hField, CB_GETLBTEXTLEN, static_cast<WPARAM>(n), 0) < cch)
            SendMessageA(hField, CB_GETLBTEXT, static_cast<WPARAM>(n), reinterpret_cast<LPARAM>(pszColumn));
        if (pbFirst) *pbFirst = !hOrder || SendMessageA(hOrder, CB_GETCURSEL, 0, 0) == 0;
        return true;
    };
    SetViewOpener(VT_CLOSEDPOS, OpenClosedPositions);
    SetViewOpener(VT_ORDERDETAILS, OpenOrderDetails);
    SetViewOpener(VT_OPENPOS, OpenOpenPositions);
    SetViewOpener(VT_ORDERSUMMARY, OpenOrderSummary);
}

// The Option Analysis window's commands that open other windows; its legs go to the ticket
// the second hook answers (a new one, or the active one when there is one).
bool DoOptionWindowCommand(HWND hDialog, int nCommand) {
    switch (nCommand) {
    case OA_CMD_SPREAD_STRATEGY: {
        // A new spread ticket from the table row the menu was opened on.
        static SpreadTktSource s_source;
        if (GetSpreadTktSource(hDialog, &s_source)) OpenSpreadTkt(g_hMDIClient, SPREAD_TKT_NEW, &s_source);
        else LogEvent("Spread Strategy: the Option Analysis window has no underlying");
        return true;
    }
    case OA_CMD_MULTILEG: CallViewOpener(VT_SPINDREL, g_hMDIClient, 0, nullptr); return true;
    case OA_CMD_SYMBOL_DEFAULTS: OpenSymbolDefaults(g_hFrameWnd); return true;
    default: return false;
    }
}

HWND OptionLegTicket(bool bNew) {
    HWND h = bNew ? nullptr : GetActiveSpreadTicket();
    return h ? h : OpenSpreadTicket(g_hMDIClient, 0, 0);
}

void InstallOptionAnalysisOpener() {
    SetViewOpener(VT_OPTION, OpenOptionAnalysis);
    SetOptionWindowCommandHook(DoOptionWindowCommand);
    SetOptionTicketHook(OptionLegTicket);
    SetOptionHistVolSource(CalcHistoricVolatility);
    InstallOptionWindowHosts();
    InstallSpreadTktWindow();
    // "Spread Trade" (frame message 7291, a saved layout's window) is the older spread ticket.
    SetViewOpener(VT_SPREADTRADE, [](HWND, int, void*) { return OpenSpreadTkt(g_hMDIClient, SPREAD_TKT_NEW, nullptr); });
    SetSpreadTktDefaultsDialog(RunSpreadTktDefaultsDialog);
}
