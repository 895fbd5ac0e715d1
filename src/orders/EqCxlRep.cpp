// Order cancels. Every send is checked: a message the slot refuses is logged with its order
// number or account and reported once per action ("Account not logged In or Trade Server
// offline"), never logged as sent.
#include "orders/EqCxlRep.h"

#include <ctype.h>
#include <stdio.h>
#include <string.h>

#include <string>

#include "WinTbl.h"
#include "links/ConPort.h"
#include "links/Kdf.h"
#include "links/LinkNeighbours.h"
#include "links/OrderHost.h"
#include "monitor/AccountMonitor.h"
#include "orders/SpreadCxlRep.h"
#include "orders/TradeRecords.h"
#include "portfolio/SpreadOrders.h"
#include "portfolio/Portfolio.h"
#include "toolkit/EventLog.h"
#include "toolkit/MsgBox.h"
#include "toolkit/ToolkitHost.h"

// Turns cancel requests into messages to the slot of the order's account. CancelOrder checks one
// row, works out which order number stands for it, asks where needed and sends one message.
// CancelAllOrders asks once, then sends either a message per matching table row or, for some
// Account Monitor requests, a message per account. The login and batch cancels send a single
// message. Each action carries one SendAction through its sends, which keeps the slot and the
// counts, and ends with ReportRefusal so that refusals are shown once.
int g_nBatchCancelSetting = 0;

namespace {

const char kSource[] = ".\\src\\EqCxlRep";
enum { kPendingTable = 5957, kOrdersTable = 6527, kOrderDetailsTable = 6526 };

// Row texts can be null pointers; comparing and printing go through this so that null counts as
// empty.
const char* Text(const char* psz) { return psz ? psz : ""; }

// One action's sends: the refusal is shown once, however many messages the slot refused.
struct SendAction {
    HWND hOwner = nullptr;
    bool bRefusalShown = false;
    int nSent = 0;
    int nRefused = 0;
    std::string account; // the last account looked up, and its slot
    // 0 means no slot is known, and Send then looks the account up again even if its name has not
    // changed.
    int nSlot = 0;
};

// Counts the outcome but neither logs nor shows it: the callers log with the order number or
// account, and ReportRefusal comes after the last send.
bool Send(SendAction& a, int nType, const void* pBody, int nLength, const char* pszAccount)
{
    // The rows of one cancel-all are mostly of one account: its slot is looked up once.
    if (a.nSlot == 0 || a.account != Text(pszAccount)) {
        a.account = Text(pszAccount);
        a.nSlot = g_Kdf.FindAccountId(pszAccount);
    }
    int nSlot = a.nSlot;
    // Exactly 1 counts as sent; every other result counts as a refusal.
    if (SendConPortMsg(nType, nLength, pBody, nSlot) == 1) {
        ++a.nSent;
        return true;
    }
    ++a.nRefused;
    return false;
}

void ReportRefusal(SendAction& a)
{
    // Without refusals nothing is shown. Three refused rows of one cancel-all still give one box,
    // provided the same SendAction went through all of them.
    if (a.nRefused == 0 || a.bRefusalShown)
        return;
    a.bRefusalShown = true;
    ShowWarningMessage(a.hOwner, "Account not logged In or Trade Server offline", "Check Account Details or Abort / Connect");
}

void CopyText(char* pszField, size_t cbField, const char* pszText, size_t nMax)
{
    // The field is cleared before the text is read, so the text must not lie inside the field.
    // Clearing also leaves no old bytes in a message.
    memset(pszField, 0, cbField);
    const char* p = Text(pszText);
    // At most nMax characters are copied, or one less than the field when nMax would fill it, so a
    // zero byte remains. strnlen also keeps the read within bounds when the source has no
    // terminator.
    size_t n = strnlen(p, nMax < cbField ? nMax : cbField - 1);
    memcpy(pszField, p, n);
}

bool SameUser(const char* pszRowUser)
{
    // Ignores letter case and compares no more than 16 characters.
    return _strnicmp(Text(pszRowUser), GetLoginUser(), 16) == 0;
}

bool IsChildLeg(const tdOrderRowCommon& row)
{
    const char* p = Text(row.pszComplexParentId);
    // A row whose parent id is its own order number is the parent itself, not a leg. The
    // comparison is bounded because the number may fill its field without a terminator.
    return *p && strncmp(p, row.szOrderNo, sizeof row.szOrderNo) != 0;
}

std::string RowOrderNo(const tdOrderRowCommon& row) { return std::string(row.szOrderNo, strnlen(row.szOrderNo, sizeof row.szOrderNo)); }

std::string OrderSummary(const tdOrderRowCommon& row)
{
    char sz[256];
    snprintf(sz, sizeof sz, "%s %ld %s %s %s ", Text(row.pszAction), (long)row.nShares, Text(row.pszSymbol),
             Text(row.pszType), std::string(row.szPrice, strnlen(row.szPrice, sizeof row.szPrice)).c_str());
    return sz;
}

tdWinTableRec* TableOf(HWND hWnd, int nCtrlId) { return hWnd ? WtFromWindow(GetDlgItem(hWnd, nCtrlId)) : nullptr; }

// The Portfolio window's pending row whose OrderNo Long equals the text.
bool FindPortfolioPendingRow(const char* pszOrderNo, PENDINGREC1* pRow)
{
    return ReadPendingRowByOrderNo(TableOf(FindPortfolioWindow(), kPendingTable), pszOrderNo, pRow);
}

void ShowNotAllowedToTrade(HWND hWnd)
{
    SetSystemMessageLine(g_szSysMsgLine1, "You are not allowed to trade on this account.");
    SetSystemMessageLine(g_szSysMsgLine2, "Can not cancel.");
    ShowSystemMessage(hWnd, 2, hWnd);
}

// True means refused and already shown, so the caller must stop. With a trade flag given, just a
// leading 'N' refuses, and an empty flag passes; without one, the account is looked up.
bool RefuseUntradable(HWND hWnd, const tdOrderRowCommon& row, const char* pszTradeAcct)
{
    bool bTradable = pszTradeAcct ? pszTradeAcct[0] != 'N' : OrderIsAccountTradable(row.pszAccount);
    if (bTradable)
        return false;
    LogEvent("Cancel refused: account [%s] may not be traded, Order No [%s]", Text(row.pszAccount), RowOrderNo(row).c_str());
    ShowNotAllowedToTrade(hWnd);
    return true;
}

// Sends one 504 from a filled record; the log line names the order either way.
void SendCancel504(SendAction& a, const tdTradeRec& rec)
{
    // The record's fields are fixed arrays, so bounded copies are made for the log and the slot
    // lookup.
    std::string orderNo(rec.szOrderNo, strnlen(rec.szOrderNo, sizeof rec.szOrderNo));
    std::string account(rec.szAccount, strnlen(rec.szAccount, sizeof rec.szAccount));
    if (Send(a, MSG_CANCEL_ORDER, &rec, (int)sizeof rec, account.c_str()))
        LogEvent("Sent Cancel Order No [%s]", orderNo.c_str());
    else
        LogEvent("Cancel Order No [%s] not sent: Account not logged In or Trade Server offline", orderNo.c_str());
}

void SendAction519(SendAction& a, int nKind, const tdTradeRec& rec)
{
    // A 519 wraps the trade record together with an action kind. Unlike a 504, it writes a log
    // line here only when it is refused.
    tdOrderActionRec m;
    memset(&m, 0, sizeof m);
    m.nKind = nKind;
    m.Trade = rec;
    std::string orderNo(rec.szOrderNo, strnlen(rec.szOrderNo, sizeof rec.szOrderNo));
    std::string account(rec.szAccount, strnlen(rec.szAccount, sizeof rec.szAccount));
    if (!Send(a, MSG_ORDER_ACTION, &m, (int)sizeof m, account.c_str()))
        LogEvent("%s Order No [%s] not sent: Account not logged In or Trade Server offline",
                 nKind == ORDER_ACTION_TO_MARKET ? "Change to MKT" : "Cancel AWAY", orderNo.c_str());
}

void FillCancelAll(tdCancelAllRec* p, const char* pszAccount, int nKind, int nBatch)
{
    memset(p, 0, sizeof *p);
    CopyText(p->szDomain, sizeof p->szDomain, GetLoginDomain(), 15);
    CopyText(p->szAccount, sizeof p->szAccount, pszAccount, 15);
    CopyText(p->szUser, sizeof p->szUser, GetLoginUser(), 15);
    // The user goes out in capitals, as in FillCancelRecord.
    for (char* c = p->szUser; *c; ++c)
        *c = (char)toupper((unsigned char)*c);
    p->nKind = nKind;
    p->nBatch = nBatch;
}

bool SendCancelAll590(SendAction& a, const char* pszAccount, int nKind, int nBatch)
{
    tdCancelAllRec m;
    FillCancelAll(&m, pszAccount, nKind, nBatch);
    if (Send(a, MSG_CANCEL_ALL, &m, (int)sizeof m, pszAccount))
        return true;
    LogEvent("Cancel All for Account [%s] not sent: Account not logged In or Trade Server offline", Text(pszAccount));
    return false;
}

// The cancel-all kinds and the names they go under; kinds 4 to 6 take the caller's text.
struct CancelAllKind {
    int nKind;
    char szName[40];
};
// The kind is used as the index, so the order of the entries must follow the numbers.
// CancelAllOrders overwrites the names of kinds 4 to 6, and they last until the next such call.
CancelAllKind s_kinds[7] = {
    {0, "ALL"}, {1, "BUY"}, {2, "SELL"}, {3, "non-GTC"}, {4, "SYMBOLS"}, {5, ""}, {6, "SEL ACCT"},
};

bool RowSelected(int nKind, const char* pszName, const tdOrderRowCommon& row)
{
    const char* pszAction = Text(row.pszAction);
    switch (nKind) {
    case CANCEL_KIND_BUYS: return strcmp(pszAction, "BUY") == 0;
    // Short sales count as sells.
    case CANCEL_KIND_SELLS: return strcmp(pszAction, "SELL") == 0 || strcmp(pszAction, "SHORT") == 0;
    // Tests the start of the order type, so a type that has more text after GTC is also left out
    // of the cancel.
    case CANCEL_KIND_NON_GTC: return strncmp(Text(row.pszType), "GTC", 3) != 0;
    // An empty name selects no rows, rather than all of them.
    case CANCEL_KIND_SYMBOL: return pszName && *pszName && strcmp(Text(row.pszSymbol), pszName) == 0;
    case CANCEL_KIND_SEL_ACCT: return pszName && *pszName && strcmp(Text(row.pszAccount), pszName) == 0;
    // A kind without a test of its own takes each row the caller offers.
    default: return true;
    }
}

void CancelOrderRow(HWND hWnd, const tdOrderRowCommon& row, const char* pszTradeAcct, int nMode, bool bSkipWarning)
{
    std::string orderNo = RowOrderNo(row);
    if (IsExtendedOrder(orderNo.c_str())) {
        ShowWarningMessage(hWnd, "This is an Extended Order.", "Cannot Cancel. ");
        return;
    }
    if (RefuseUntradable(hWnd, row, pszTradeAcct))
        return;
    tdTradeRec rec;
    FillCancelRecord(&rec, row);
    // These two fields name the order to cancel, and that may not be the row's own. They start
    // empty, and one of the branches below fills them.
    memset(rec.szSymbol, 0, sizeof rec.szSymbol);
    memset(rec.szOrderNo, 0, sizeof rec.szOrderNo);
    SpreadOrderEntry spread;
    memset(&spread, 0, sizeof spread);
    bool bSpread;
    // A symbol starting with '~' is looked up as the parent of a spread, any other as a possible
    // leg, so either row leads to the same entry.
    if (Text(row.pszSymbol)[0] == '~') {
        CopyText(spread.szParentOrderNo, sizeof spread.szParentOrderNo, orderNo.c_str(), 23);
        bSpread = FindSpreadOrderEntry(&spread);
    } else {
        CopyText(spread.szLegOrderNo, sizeof spread.szLegOrderNo, orderNo.c_str(), 23);
        bSpread = FindSpreadOrderEntry2(&spread);
    }
    if (bSpread) {
        if (nMode == CANCEL_MODE_TO_MARKET) {
            // Changing a spread to market goes through cancel/replace, and none of the questions
            // or sends below apply.
            CancelReplaceSpreadOrder(hWnd, &row, &spread, true);
            return;
        }
        const char* psz = nullptr;
        // A failure to add either id is logged and the cancel still goes on.
        int rc = g_Kdf.AddString(IDF_P_ORDER_COMPLEX_ID, spread.szComplexOrderId, &psz);
        if (rc < 0)
            LogEvent("%s,(%d): %s KDFAPI RETCODE:%d", kSource, __LINE__, "Kdf.AddString failed to add IDF_P_ORDER_COMPLEX_ID", rc);
        rc = g_Kdf.AddString(IDF_P_ORDER_PARENT_ID, spread.szParentOrderNo, &psz);
        if (rc < 0)
            LogEvent("%s,(%d): %s KDFAPI RETCODE:%d", kSource, __LINE__, "Kdf.AddString failed to add IDF_P_ORDER_PARENT_ID", rc);
        // For a spread the symbol field carries the complex order's id, and the order number is
        // the parent's, whichever row was clicked.
        CopyText(rec.szSymbol, sizeof rec.szSymbol, spread.szComplexOrderId, 19);
        CopyText(rec.szOrderNo, sizeof rec.szOrderNo, spread.szParentOrderNo, 19);
    } else if (IsChildLeg(row)) {
        // A leg cancels its whole complex order: the parent's row names it.
        PENDINGREC1 parent;
        // If the parent has no row in the Portfolio window's pending table, its number and symbol
        // are unknown and nothing is sent.
        if (!FindPortfolioPendingRow(row.pszComplexParentId, &parent))
            return;
        CopyText(rec.szSymbol, sizeof rec.szSymbol, parent.Common.pszSymbol, 19);
        CopyText(rec.szOrderNo, sizeof rec.szOrderNo, parent.Common.szOrderNo, 19);
    } else {
        CopyText(rec.szSymbol, sizeof rec.szSymbol, row.pszSymbol, 19);
        CopyText(rec.szOrderNo, sizeof rec.szOrderNo, row.szOrderNo, 19);
    }
    LogEvent("Click Cancel Order No From New Pend Window %s", orderNo.c_str());
    char sz[128];
    snprintf(sz, sizeof sz, "Cancel Order No %s ", orderNo.c_str());
    SetSystemMessageLine(g_szSysMsgLine2, sz);
    SetSystemMessageLine(g_szSysMsgLine1, OrderSummary(row).c_str());
    // bSkipWarning leaves out this question alone; the confirmation of CANCEL_MODE_CONFIRM still
    // follows.
    if (!bSkipWarning && !ConfirmOtherUserOrder(hWnd, row, nMode == CANCEL_MODE_TO_MARKET)) {
        LogEvent("Select Not to Send the Cancel (Other user order)");
        return;
    }
    if (nMode == CANCEL_MODE_CONFIRM) {
        LogEvent("Cancel Confirmation Enabled ");
        // Own orders are asked about here. Another user's order is asked about only while the
        // other-users setting is off, since ConfirmOtherUserOrder has its own question when it is
        // on.
        bool bAsk = SameUser(row.pszUser) || !PortfolioOtherUsers();
        if (bAsk) {
            if (ShowShortSaleConfirm(hWnd, 2, hWnd) != 1) {
                LogEvent("Select Not to Send the Cancel");
                return;
            }
        }
    }
    // A blank row gets this far with an empty number, and a message without one would name no
    // order.
    if (!rec.szOrderNo[0]) {
        LogEvent("Cancel not send No Order No");
        return;
    }
    SendAction a;
    a.hOwner = hWnd;
    if (nMode == CANCEL_MODE_TO_MARKET)
        SendAction519(a, ORDER_ACTION_TO_MARKET, rec);
    else
        SendCancel504(a, rec);
    ReportRefusal(a);
}

// The table a cancel-all walks, from the answer window.
tdWinTableRec* CancelAllTable(HWND hAnswer)
{
    // The Account Monitor has its own pending table; any other window, or none, leads to the
    // Portfolio window's.
    if (hAnswer && IsAccountMonitorWindow(hAnswer))
        return AccountMonitorPendingTable(hAnswer);
    return TableOf(FindPortfolioWindow(), kPendingTable);
}

} // namespace

void FillCancelRecord(tdTradeRec* pRec, const tdOrderRowCommon& row)
{
    // User and domain come from the login, the rest from the row. Nothing is checked here, so
    // callers test szOrderNo for a blank row before sending.
    memset(pRec, 0, sizeof *pRec);
    CopyText(pRec->szUser, sizeof pRec->szUser, GetLoginUser(), 15);
    for (char* c = pRec->szUser; *c; ++c)
        *c = (char)toupper((unsigned char)*c);
    CopyText(pRec->szAccount, sizeof pRec->szAccount, row.pszAccount, 15);
    // The domain's field is 16 bytes (bytes 48 and 49 stay 0): a login's domain holds 15.
    CopyText(pRec->szDomain, sizeof pRec->szDomain, GetLoginDomain(), 15);
    CopyText(pRec->szSymbol, sizeof pRec->szSymbol, row.pszSymbol, 19);
    CopyText(pRec->szOrderNo, sizeof pRec->szOrderNo, row.szOrderNo, 19);
}

void CancelOrder(HWND hWnd, const PENDINGREC1* pRow, int nMode, bool bSkipWarning)
{
    if (!pRow)
        return;
    char szTrade[5] = {};
    // The last byte of szTrade stays 0 and ends the text even when the flag fills its field. This
    // holds as long as that field is at most four bytes.
    memcpy(szTrade, pRow->szTradeAcct, sizeof pRow->szTradeAcct);
    CancelOrderRow(hWnd, pRow->Common, szTrade, nMode, bSkipWarning);
}

void CancelOrder(HWND hWnd, const ORDERSREC1* pRow, int nMode, bool bSkipWarning)
{
    // These rows pass no trade flag, so the null makes RefuseUntradable look the account up
    // instead.
    if (pRow)
        CancelOrderRow(hWnd, pRow->Common, nullptr, nMode, bSkipWarning);
}

bool ConfirmOtherUserOrder(HWND hWnd, const tdOrderRowCommon& row, bool bReplace)
{
    // True means go ahead. No question is needed for the login's own order, with the other-users
    // setting off, or without a Portfolio window.
    if (!FindPortfolioWindow() || !PortfolioOtherUsers() || SameUser(row.pszUser))
        return true;
    const char* pszWord = bReplace ? "CANCEL/REPLACE" : "CANCEL";
    char szCaption[64];
    snprintf(szCaption, sizeof szCaption, "%s Warning", pszWord);
    char sz[512];
    snprintf(sz, sizeof sz, "%s %s %s %s \n \"%s %ld %s %s %s\" \n %s", "You are attempting to ", pszWord,
             " the order placed by ", Text(row.pszUser), Text(row.pszAction), (long)row.nShares, Text(row.pszSymbol),
             Text(row.pszType), std::string(row.szPrice, strnlen(row.szPrice, sizeof row.szPrice)).c_str(),
             "Do you want to proceed?");
    return ShowMessageBox(hWnd, sz, szCaption, MB_YESNO | MB_ICONWARNING) == IDYES;
}

// Cancels by table position without a question, and sends the row's own order number without
// resolving spreads or legs. Callers choose the row beforehand.
void CancelOrderByRow(int nPosition, HWND hWnd)
{
    tdWinTableRec* t = TableOf(hWnd, kPendingTable);
    PENDINGREC1 row;
    memset(&row, 0, sizeof row);
    if (!t || WtDo(t, WT_ROW_READAT, nPosition, &row) < 0)
        return;
    char szTrade[5] = {};
    memcpy(szTrade, row.szTradeAcct, sizeof row.szTradeAcct);
    if (RefuseUntradable(hWnd, row.Common, szTrade))
        return;
    tdTradeRec rec;
    FillCancelRecord(&rec, row.Common);
    LogEvent("Click Cancel Order on Row [%d]", nPosition);
    if (!rec.szOrderNo[0]) {
        LogEvent("Cancel not sent: No Order No (blank line)");
        return;
    }
    SendAction a;
    a.hOwner = hWnd;
    SendCancel504(a, rec);
    ReportRefusal(a);
}

namespace {

// The row of the Portfolio window's Pending Orders table with the greatest order number among
// those taken, -1 when none. Order numbers compare as text, byte by byte from the empty text (so
// 99-7 is above 121-0).
template <typename Take>
int NewestPendingRow(tdWinTableRec* t, Take take)
{
    int nCount = WtGet(t, WT_ROW_COUNT, 0, nullptr);
    std::string best;
    int nBest = -1;
    for (int i = 0; i < nCount; ++i) {
        PENDINGREC1 row;
        if (WtDo(t, WT_ROW_READAT, i, &row) < 0 || !take(row.Common))
            continue;
        std::string no = RowOrderNo(row.Common);
        // A strict comparison keeps the first of equal numbers, and a blank number can never win
        // because best starts empty.
        if (no > best) {
            best = no;
            nBest = i;
        }
    }
    return nBest;
}

} // namespace

void CancelLastPendingOrder(const char* pszSymbol, bool bIncludeReplacing)
{
    HWND hPortfolio = FindPortfolioWindow();
    tdWinTableRec* t = TableOf(hPortfolio, kPendingTable);
    if (!t)
        return;
    int nBest = NewestPendingRow(t, [&](const tdOrderRowCommon& c) {
        // Only the login's own orders qualify. Rows whose status starts with "(CR" are passed over
        // unless the caller includes them, and a null symbol takes all symbols.
        return _stricmp(Text(c.pszUser), GetLoginUser()) == 0 &&
               (bIncludeReplacing || strncmp(Text(c.pszStatus), "(CR", 3) != 0) &&
               (!pszSymbol || strcmp(Text(c.pszSymbol), pszSymbol) == 0);
    });
    if (nBest >= 0)
        CancelOrderByRow(nBest, hPortfolio);
}

void CancelMatchingPendingOrder(HWND, tdOrderFormRec* pForm)
{
    if (!pForm)
        return;
    HWND hPortfolio = FindPortfolioWindow();
    tdWinTableRec* t = TableOf(hPortfolio, kPendingTable);
    if (!t)
        return;
    // The extra byte ends the symbol even when it fills the form's field.
    char szSymbol[sizeof pForm->szSymbol + 1] = {};
    memcpy(szSymbol, pForm->szSymbol, sizeof pForm->szSymbol);
    // Child legs and extended orders are never the match.
    int nBest = NewestPendingRow(t, [&](const tdOrderRowCommon& c) {
        return !IsChildLeg(c) && !IsExtendedOrder(RowOrderNo(c).c_str()) && strcmp(Text(c.pszSymbol), szSymbol) == 0 &&
               (c.nShares == pForm->nShares || c.nShares == pForm->nShares2) && c.nActionCode == pForm->bAction;
    });
    // Without a match the form keeps its contents; it is cleared only after a row was found and
    // handed on.
    if (nBest < 0) {
        LogEvent("Cancel matching pending order: none for %s %ld", szSymbol, static_cast<long>(pForm->nShares));
        return;
    }
    CancelOrderByRow(nBest, hPortfolio);
    memset(pForm, 0, sizeof *pForm);
}

void CancelSelectedOrder(int nRow, HWND hWnd, tdWinTableRec* pOrdersTable)
{
    if (!pOrdersTable || WtGet(pOrdersTable, WT_ROW_COUNT, 0, nullptr) <= 0)
        return;
    if (nRow < 0) {
        SetSystemMessageLine(g_szSysMsgLine1, "Please Select an Order first");
        SetSystemMessageLine(g_szSysMsgLine2, "");
        ShowSystemMessage(hWnd, 2, hWnd);
        return;
    }
    ORDERSREC1 row;
    if (WtDo(pOrdersTable, WT_ROW_READ, nRow, &row) < 0)
        return;
    if (strncmp(Text(row.Common.pszType), "Overnight", 9) == 0)
        return;
    // Positive route bits let the order be cancelled from this row. Otherwise it must be marked
    // pending, and its row in the Portfolio window is used. An order with neither is left alone.
    int nBits = GetOrderRouteBits(&row.Common);
    if (nBits <= 0 && row.Common.nPending == 0)
        return;
    LogEvent("Click Cancel Order No From Order Window %s", RowOrderNo(row.Common).c_str());
    if (nBits > 0) {
        CancelOrder(hWnd, &row, CANCEL_MODE_CONFIRM, false);
        return;
    }
    PENDINGREC1 pending;
    // The pending row brings its trade flag along, which CancelOrder then uses. If the row is not
    // found, nothing is sent.
    if (FindPortfolioPendingRow(row.Common.szOrderNo, &pending))
        CancelOrder(hWnd, &pending, CANCEL_MODE_CONFIRM, false);
}

void SendCancelAway(int nRow, HWND hWnd, tdWinTableRec* pOrdersTable)
{
    ORDERSREC1 row;
    if (nRow < 0 || !pOrdersTable || WtDo(pOrdersTable, WT_ROW_READ, nRow, &row) < 0)
        return;
    if (strcmp(Text(row.Common.pszRoute), "AWAY") != 0) {
        LogEvent("Cancel Aborted, Order not an AWAY Order.");
        return;
    }
    tdTradeRec rec;
    // The record is filled before the question, so what goes out is the row as it was when
    // clicked.
    FillCancelRecord(&rec, row.Common);
    std::string orderNo = RowOrderNo(row.Common);
    LogEvent("Click Cancel AWAY Order Number From Order Window %s", orderNo.c_str());
    SetSystemMessageLine(g_szSysMsgLine1, OrderSummary(row.Common).c_str());
    char sz[128];
    snprintf(sz, sizeof sz, "Cancel AWAY Order No %s ", orderNo.c_str());
    SetSystemMessageLine(g_szSysMsgLine2, sz);
    LogEvent("Cancel Away Confirmation Enabled ");
    // This question does not depend on a setting, and any answer but 1 stops the cancel.
    if (ShowShortSaleConfirm(hWnd, 0, hWnd) != 1) {
        LogEvent("Selected Not to Send the Cancel");
        return;
    }
    if (!rec.szOrderNo[0]) {
        LogEvent("Cancel not sent no Order Number");
        return;
    }
    SendAction a;
    a.hOwner = hWnd;
    SendAction519(a, ORDER_ACTION_CANCEL_AWAY, rec);
    ReportRefusal(a);
}

// Returns the window that owns the question, which CancelAllOrders also uses as owner of the
// refusal box, or null when nothing may be cancelled. Without a question to ask, it returns that
// window at once.
HWND ConfirmCancelAll(int nViewType, const char* pszName, HWND hWnd, int nKind)
{
    HWND hPortfolio = FindPortfolioWindow();
    bool bMonitor = hWnd && IsAccountMonitorWindow(hWnd);
    HWND hAnswer = bMonitor ? hWnd : hPortfolio;
    const char* pszSuffix = bMonitor && nKind != CANCEL_KIND_SEL_ACCT ? " - All Accounts" : "";
    if (!hAnswer) {
        // Without the Portfolio window nothing is cancelled, the login's cancel-all included: the
        // trader is told so.
        LogEvent("Cancel All not sent: no Pending Orders page is open");
        ShowWarningMessage(hWnd, "No Pending Orders page is open.", "No order was cancelled.");
        return nullptr;
    }
    if (!pszName)
        LogEvent("Click Cancel All");
    bool bHidden = TableHasHiddenRows(bMonitor ? 30 : nViewType);
    // Hidden rows force the question even when the warning setting is off, because they would be
    // cancelled unseen.
    if (PortfolioWarningBox() || bHidden) {
        char szFirst[160];
        // Kind BUY from the Account Monitor reads "Cancel All BUY Pending Orders - All Accounts?";
        // a selected account is put in front of the word Account instead.
        if (nKind == CANCEL_KIND_SEL_ACCT && pszName)
            snprintf(szFirst, sizeof szFirst, "Cancel All Pending Orders for %s Account?", pszName);
        else if (pszName)
            snprintf(szFirst, sizeof szFirst, "Cancel All %s Pending Orders%s?", pszName, pszSuffix);
        else
            snprintf(szFirst, sizeof szFirst, "Cancel All Pending Orders%s?", pszSuffix);
        const char* pszSecond = bHidden ? "This action will also cancel orders not displayed in the table! (see table filter settings)" : " ";
        std::string text = std::string(szFirst) + pszSecond;
        LogEvent("Cancel All Confirmation Enabled ");
        if (ShowMessageBox(hAnswer, text.c_str(), "Confirm Cancel", MB_YESNO | MB_ICONQUESTION) != IDYES) {
            if (pszName)
                LogEvent("Select Not to Send the Cancel All %s's", pszName);
            else
                LogEvent("Select Not to Send the Cancel All");
            return nullptr;
        }
    }
    if (pszName)
        LogEvent("Cancel All %s's", pszName);
    else
        LogEvent("Cancel All ");
    return hAnswer;
}

// The text belongs to the shared table: for kinds 4 to 6 it changes with the next CancelAllOrders
// of that kind. Numbers outside 0 to 6 give "".
const char* CancelAllKindName(int nKind) { return nKind >= 0 && nKind < 7 ? s_kinds[nKind].szName : ""; }

int CancelAllOrders(int nViewType, int nKind, const char* pszName, HWND hWnd)
{
    // The kind indexes the seven entries of s_kinds below, so anything else is turned away first.
    if (nKind < 0 || nKind > 6)
        return 0;
    const char* pszKindName = nullptr;
    if (nKind >= CANCEL_KIND_BUYS && nKind <= CANCEL_KIND_NON_GTC) {
        pszKindName = s_kinds[nKind].szName;
    } else if (nKind >= CANCEL_KIND_SYMBOL) {
        // The stored name is cut to 39 characters; the question and the row test use the caller's
        // full text.
        CopyText(s_kinds[nKind].szName, sizeof s_kinds[nKind].szName, pszName, sizeof s_kinds[nKind].szName - 1);
        pszKindName = pszName;
    }
    bool bMonitor = hWnd && IsAccountMonitorWindow(hWnd);
    if (bMonitor && nKind == CANCEL_KIND_SEL_ACCT && (!pszName || !*pszName)) {
        // Without an account the selection names nothing: cancelling every account here would
        // take one question for another.
        LogEvent("Cancel All not sent: No Account selected");
        return 0;
    }
    HWND hAnswer = ConfirmCancelAll(nViewType, pszKindName, hWnd, nKind);
    if (!hAnswer)
        return 0;
    if (pszKindName)
        LogEvent("Cancel All %sS", pszKindName);
    // These two Account Monitor requests go out as account-wide messages, so the table's rows are
    // not read.
    if (bMonitor && nKind == CANCEL_KIND_ACCOUNTS)
        return SendCancelAllForAccount(pszName);
    if (bMonitor && nKind == CANCEL_KIND_SEL_ACCT) {
        if (!OrderIsAccountTradable(pszName)) {
            LogEvent("Cancel All refused: account [%s] may not be traded", pszName);
            ShowNotAllowedToTrade(hWnd);
            return 0;
        }
        return SendCancelAllForAccount(pszName);
    }
    // The Account Monitor's own table is walked when the request came from there, otherwise the
    // Portfolio window's.
    tdWinTableRec* t = CancelAllTable(bMonitor ? hWnd : nullptr);
    if (!t)
        return 0;
    SendAction a;
    a.hOwner = hAnswer;
    // Every row the table holds, those its filter hides included (the question said so).
    int nCount = WtGet(t, WT_ROW_COUNT, 0, nullptr);
    for (int i = 0; i < nCount; ++i) {
        PENDINGREC1 row;
        if (WtDo(t, WT_ROW_READAT, i, &row) < 0)
            continue;
        // Rows of untradable accounts are passed over without a box. Legs are left out because the
        // cancel belongs to their parent's row.
        if (row.szTradeAcct[0] == 'N' || IsChildLeg(row.Common))
            continue;
        if (!RowSelected(nKind, pszName, row.Common))
            continue;
        tdTradeRec rec;
        FillCancelRecord(&rec, row.Common);
        if (!rec.szOrderNo[0]) {
            LogEvent("Cancel not send No Order No");
            continue;
        }
        SendCancel504(a, rec);
    }
    ReportRefusal(a);
    // Counts the messages the slot took, not the rows selected: ten selected with two refused
    // gives 8.
    return a.nSent;
}

// The null window makes these three work on the Portfolio window's table.
int CancelAllBuys(int nViewType) { return CancelAllOrders(nViewType, CANCEL_KIND_BUYS, nullptr, nullptr); }
int CancelAllSells(int nViewType) { return CancelAllOrders(nViewType, CANCEL_KIND_SELLS, nullptr, nullptr); }
int CancelAllNonGtc(int nViewType) { return CancelAllOrders(nViewType, CANCEL_KIND_NON_GTC, nullptr, nullptr); }

int CancelAllForSymbol(const char* pszSymbol, int nViewType, HWND hWnd)
{
    // A null symbol is stopped here, because the question would then read "Cancel All Pending
    // Orders?" without naming a symbol.
    return pszSymbol ? CancelAllOrders(nViewType, CANCEL_KIND_SYMBOL, pszSymbol, hWnd) : 0;
}

int SendCancelAllForLogin(HWND hWnd, int nViewType)
{
    // The returned window serves only as a yes here; one message covers the login, and no rows are
    // read.
    if (!ConfirmCancelAll(nViewType, nullptr, hWnd, CANCEL_KIND_ALL))
        return 0;
    SendAction a;
    a.hOwner = hWnd;
    SendCancelAll590(a, GetLoginAccount(), CANCEL_ALL_LOGIN, 0);
    ReportRefusal(a);
    return a.nSent > 0 ? 1 : 0;
}

int SendCancelAllForAccount(const char* pszAccount)
{
    SendAction a;
    if (pszAccount && *pszAccount) {
        // A named account is sent as given; testing whether it may be traded is up to the caller.
        SendCancelAll590(a, pszAccount, CANCEL_ALL_ACCOUNT, 0);
    } else if (g_Host.pfnAccountCount && g_Host.pfnAccountEntry && g_Host.pfnAccountCount() > 0) {
        int n = g_Host.pfnAccountCount();
        for (int i = 0; i < n; ++i) {
            const char* pszName = nullptr;
            unsigned char bActive = 0, bFlags = 0;
            if (!g_Host.pfnAccountEntry(i, &pszName, &bActive, &bFlags) || !pszName || !*pszName)
                continue;
            // Both low flag bits must be set and the account active: flags 0x03 and 0x07 pass,
            // 0x01 does not.
            if ((bFlags & 0x03) == 0x03 && bActive && OrderIsAccountTradable(pszName))
                SendCancelAll590(a, pszName, CANCEL_ALL_ACCOUNT, 0);
        }
    } else if (OrderIsAccountTradable(GetLoginAccount())) {
        // Without a list of accounts from the host, the login's own account stands in, if it may
        // be traded.
        SendCancelAll590(a, GetLoginAccount(), CANCEL_ALL_ACCOUNT, 0);
    }
    ReportRefusal(a);
    return a.nSent;
}

// The form for callers without a SendAction: it makes one for this single message and reports a
// refusal itself.
bool SendCancelAll590(const char* pszAccount, int nKind, int nBatch)
{
    SendAction a;
    bool ok = SendCancelAll590(a, pszAccount, nKind, nBatch);
    ReportRefusal(a);
    return ok;
}

int SendCancelAllBatch(int nSource)
{
    // Source 4 takes the user's highest batch number; any other source, 9 and -1 included, takes
    // the current order batch.
    int nBatch = nSource == 4 ? GetHighestUserBatchNo(true) : GetCurrentOrderBatchNo();
    // A negative result is handed back unchanged and 0 means there is no batch; nothing is sent in
    // either case.
    if (nBatch < 1)
        return nBatch < 0 ? nBatch : 0;
    LogEvent("Cancel All Batch (%ld)", (long)nBatch);
    SendAction a;
    SendCancelAll590(a, GetLoginAccount(), CANCEL_ALL_BATCH, nBatch);
    ReportRefusal(a);
    // Returns the batch asked for even when the message was refused, so a positive result does not
    // show that it was sent.
    return nBatch;
}

// A setting of 0 counts as not set and becomes 9, which leads to the current order batch.
int CancelAllBatchBySetting() { return SendCancelAllBatch(g_nBatchCancelSetting ? g_nBatchCancelSetting : 9); }
int CancelAllLatestBatch() { return SendCancelAllBatch(-1); }

bool ReadPendingRowByOrderNo(tdWinTableRec* t, const char* pszOrderNo, PENDINGREC1* pRow)
{
    if (!t || !pszOrderNo || !*pszOrderNo)
        return false;
    // The order number's column is found by its id, and a table without that column gives no
    // match.
    int nCol = WtFindColumn(t, 1095, 0);
    if (nCol < 0)
        return false;
    char szKey[20] = {};
    // Copies at most 19 characters and leaves the last byte 0, so a number without a terminator
    // can be passed in.
    strncpy(szKey, pszOrderNo, sizeof szKey - 1);
    int nRow = WtFindRow(t, 0, nCol, szKey);
    return nRow >= 0 && WtDo(t, WT_ROW_READ, nRow, pRow) >= 0;
}
