// The Pairs Order Entry window's Execute: the pair checked against the entitlement, the accounts,
// the quantities and the route, the confirmation shown when asked for, and the pair sent as one
// PairOrder message (2012) on the monitor slot.
#include "batch/PairsWndInternal.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <string>
#include <vector>

#include "WinTbl.h"
#include "WinTblRec.h"
#include "batch/PairsCalc.h"
#include "batch/PairsOrder.h"
#include "defaults/TradeDefaults.h"
#include "feed/Feed.h"
#include "links/AccountDb.h"
#include "links/ConPort.h"
#include "links/Kdf.h"
#include "links/LinkNeighbours.h"
#include "links/OrderHost.h"
#include "links/Routes.h"
#include "orders/ConfirmKinds.h"
#include "orders/OrderConfirm.h"
#include "orders/OrderGuard.h"
#include "orders/OrderMsg.h"
#include "orders/TradeRecords.h"
#include "toolkit/EventLog.h"
#include "toolkit/MsgBox.h"
#include "toolkit/ToolkitHost.h"
#include "../../resources/pairs_ids.h"

using namespace pairswnd;

namespace {

// Returns true when the pair may go out: either the confirmation is switched off or the dialog
// came back with 1. The state is used without a null test, so the window must still have it, which
// OnExecute checks first. nModel indexes kPairModelNames directly and must be a valid model index.
bool ConfirmPair(HWND hWnd, const PairsLegRow rows[2], int nModel)
{
    CPairsWnd* w = StateOf(hWnd);
    // A replace obeys only CxlRepConfirmEnabled and other modes only OrderConfirmMode, where 5
    // skips the dialog.
    if (w->nMode == PAIRS_MODE_REPLACE ? !CxlRepConfirmEnabled : OrderConfirmMode == 5)
        return true;
    PairsOrderRec p;
    // Fields not filled below, such as the full name of a leg without a valid symbol index, read
    // as empty strings.
    memset(&p, 0, sizeof p);
    lstrcpynA(p.szAccount1, rows[0].szAccount, sizeof p.szAccount1);
    lstrcpynA(p.szAccount2, rows[1].szAccount, sizeof p.szAccount2);
    for (int i = 0; i < 2; ++i) {
        char* pName = i == 0 ? p.szDetailedName1 : p.szDetailedName2;
        if (IsSymbolIndex(rows[i].iSymId) && QExt)
            lstrcpynA(pName, QExt[rows[i].iSymId].szCompanyName, sizeof p.szDetailedName1);
        // Both leg buffers hold 64 bytes, so one size serves either. Side "B", quantity 300 and
        // symbol "XYZ" give "B 300 XYZ"; longer text is cut, still terminated.
        snprintf(i == 0 ? p.szLeg1 : p.szLeg2, sizeof p.szLeg1, "%s %d %s", rows[i].szSide, rows[i].iQuantity,
                 rows[i].szSymbol);
    }
    lstrcpynA(p.szRoute, ItemText(hWnd, IDC_PAIRS_ROUTE, 19).c_str(), sizeof p.szRoute);
    lstrcpynA(p.szStrategy, kPairModelNames[nModel], sizeof p.szStrategy);
    lstrcpynA(p.szTradingRatio, ItemText(hWnd, IDC_PAIRS_RATIO, 127).c_str(), sizeof p.szTradingRatio);
    // A text starting with '%' has that sign replaced by " % Price Change" and keeps the rest. An
    // empty text passes through unchanged, as s[0] is then the terminating zero.
    auto closing = [&](int nId) {
        std::string s = ItemText(hWnd, nId);
        return s[0] == '%' ? " % Price Change" + s.substr(1) : s;
    };
    std::string limit = ItemText(hWnd, IDC_PAIRS_LIMIT);
    if (limit.empty())
        limit = "0";
    // The percent models take the limit as a fraction and show it as a percentage: "0.015" becomes
    // "1.50%". An empty limit was already turned into "0", so it reads "0.00%" here.
    if (nModel == PAIR_SPREAD_PCT || nModel == PAIR_INV_SPREAD_PCT) {
        char sz[32];
        snprintf(sz, sizeof sz, "%.02f%%", atof(limit.c_str()) * 100.0);
        limit = sz;
    }
    std::string formula = "(" + ItemText(hWnd, IDC_PAIRS_COEF1) + ItemText(hWnd, IDC_PAIRS_PRODUCT1) +
                          closing(IDC_PAIRS_CLOSING1) + ItemText(hWnd, IDC_PAIRS_COEF2) + ItemText(hWnd, IDC_PAIRS_PRODUCT2) +
                          closing(IDC_PAIRS_CLOSING2) + " " + ItemText(hWnd, IDC_PAIRS_OFFSET) + " " +
                          ItemText(hWnd, IDC_PAIRS_COMPARISON) + " " + limit;
    lstrcpynA(p.szPairModel, formula.c_str(), sizeof p.szPairModel);
    lstrcpynA(p.szType, "Pair", sizeof p.szType);
    lstrcpynA(p.szTimeInForce, "DAY", sizeof p.szTimeInForce);
    // The temporary string behind c_str() lives until the whole call ends, so the pointer is still
    // valid while lstrcpynA copies from it.
    lstrcpynA(p.szStartTime, IsDlgButtonChecked(hWnd, IDC_PAIRS_STARTCHECK) ? ItemText(hWnd, IDC_PAIRS_START).c_str() : "N/A",
              sizeof p.szStartTime);
    lstrcpynA(p.szFinishTime,
              IsDlgButtonChecked(hWnd, IDC_PAIRS_FINISHCHECK) ? ItemText(hWnd, IDC_PAIRS_FINISH).c_str() : "N/A",
              sizeof p.szFinishTime);
    lstrcpynA(p.szRatioType, w->nQuantityMode == PAIRS_QTY_QUANTITY ? "Quantity" : "Notional", sizeof p.szRatioType);
    p.bReplace = w->nMode == PAIRS_MODE_REPLACE ? 1 : 0;
    CPairConfirmDlg dlg(hWnd, &p);
    return dlg.DoModal() == 1;
}

// Reads the window afresh, builds the message, asks for confirmation and sends. Returns 1 when
// sent, -1 when a leg cannot be read, and 0 when the working pair is not found, the user declines
// or the order guard refuses.
int BuildPairOrder(HWND hWnd)
{
    PairOrderInput in;
    PairsLegRow rows[2];
    if (!ReadLeg(hWnd, 0, &rows[0]) || !ReadLeg(hWnd, 1, &rows[1]))
        return -1;
    in.bAllowShort = AccountAllowsShort(GetLoginAccount());
    // A null user or domain becomes an empty string, because a std::string must not be assigned a
    // null pointer.
    in.user = GetLoginUser() ? GetLoginUser() : "";
    in.domain = GetLoginDomain() ? GetLoginDomain() : "";
    in.route = ItemText(hWnd, IDC_PAIRS_ROUTE, 19);
    in.nModel = (int)SendDlgItemMessageA(hWnd, IDC_PAIRS_MODEL, CB_GETCURSEL, 0, 0);
    in.modelText = ItemText(hWnd, IDC_PAIRS_MODEL, 15);
    in.offset = ItemText(hWnd, IDC_PAIRS_OFFSET, 9);
    in.limit = ItemText(hWnd, IDC_PAIRS_LIMIT, 9);
    in.rebalance = ItemText(hWnd, IDC_PAIRS_REBALANCE, 9);
    in.coef1 = ItemText(hWnd, IDC_PAIRS_COEF1, 15);
    in.coef2 = ItemText(hWnd, IDC_PAIRS_COEF2, 15);
    in.bStartChecked = IsDlgButtonChecked(hWnd, IDC_PAIRS_STARTCHECK) == BST_CHECKED;
    in.bFinishChecked = IsDlgButtonChecked(hWnd, IDC_PAIRS_FINISHCHECK) == BST_CHECKED;
    in.start = ItemText(hWnd, IDC_PAIRS_START, 16);
    in.finish = ItemText(hWnd, IDC_PAIRS_FINISH, 16);
    for (int i = 0; i < 2; ++i) {
        in.legs[i].row = rows[i];
        const tdQBufRec* q = QuoteOf(rows[i].iSymId);
        in.legs[i].bExchangeId = q ? (uint8_t)q->cExchange : 0;
    }
    PairChamPick picks[6];
    int nPicks = 0;
    // The six lists and their labels are paired by offset, so both runs of control ids must stay
    // consecutive and in the same order.
    for (int i = 0; i < 6; ++i) {
        HWND hList = GetDlgItem(hWnd, IDC_PAIRS_CHAM0 + i);
        int n = (int)SendMessageA(hList, CB_GETCURSEL, 0, 0);
        // Hidden lists, lists without a selection (-1) and lists left on their first entry (0) add
        // no pick, so picks is filled without gaps.
        if (!IsWindowVisible(hList) || n <= 0)
            continue;
        // Item data packs the code in bits 16 to 23 and the value in the low 16 bits: 0x00050064
        // gives code 5 and value 100.
        LRESULT d = SendMessageA(hList, CB_GETITEMDATA, n, 0);
        picks[nPicks].label = ItemText(hWnd, IDC_PAIRS_CHAMLABEL0 + i, 63);
        picks[nPicks].nCode = (int)((d >> 16) & 0xFF);
        picks[nPicks].nValue = (int)(d & 0xFFFF);
        ++nPicks;
    }
    AssignPairCham(&in, picks, nPicks);
    CPairsWnd* w = StateOf(hWnd);
    if (w->nMode == PAIRS_MODE_REPLACE) {
        // The working pair read again: a replace without both orders would reach the server as
        // a new pair beside the working one, so nothing is sent.
        PairWorkingOrder loaded, partner;
        if (!ReadPairFromStore(w->nOrderId, &loaded, &partner, 3824, 3799, "POE_BuildPairOrder looking for orderid.", 3821))
            return 0;
        // The order found by id may be either side of the pair. If its action starts with 'S' it
        // is the sell and the partner the buy; otherwise the roles swap.
        const bool bLoadedSells = loaded.action[0] == 'S';
        w->buyOrderNo = (bLoadedSells ? partner : loaded).orderNo;
        w->sellOrderNo = (bLoadedSells ? loaded : partner).orderNo;
        // The order numbers must be in the legs before FillPairLegRecord turns them into records.
        SetPairReplaceNumbers(in.legs, w->buyOrderNo, w->sellOrderNo, w->nPendingBuy, w->nPendingSell);
        LogEvent("Pairs Replace Order  Buy Order no = %s  Sell Order No = %s Buy pending = %d Sell pending = %d",
                 w->buyOrderNo.c_str(), w->sellOrderNo.c_str(), w->nPendingBuy, w->nPendingSell);
    }
    tdBigTradeRec r1, r2;
    FillPairLegRecord(in, 0, &r1);
    FillPairLegRecord(in, 1, &r2);
    CLegOrderMsg m(ORDERMSG_PAIR);
    std::string log;
    BuildPairOrderMessage(in, &r1, &r2, &m, &log);
    // The text goes through "%s" so that percent signs in it are not taken as format codes. It is
    // logged before the confirmation, so a declined pair leaves this entry too.
    LogEvent("%s", log.c_str());
    if (!ConfirmPair(hWnd, rows, in.nModel))
        return 0;
    // Both legs travel in one message, so a refusal of either record stops the whole pair.
    if (!OrderRecordSendAllowed("pairs message 2012", &r1.Trade) || !OrderRecordSendAllowed("pairs message 2012", &r2.Trade))
        return 0;
    // The text carries the two order records with their zero bytes: its length is the byte count
    // the writer produced, never what strlen finds.
    SendConPortMsg(2012, (int)m.TextLength(), m.TextChars(), 9);
    LogEvent("Pairs 2012 order sent down MONITOR_PORT");
    return 1;
}

// Moves the focus to a cell of the given leg; field id 0 means the row alone and lands on column
// 0.
void FocusLegCell(HWND hWnd, int nRow, int nFieldId)
{
    tdWinTableRec* t = Legs(hWnd);
    if (!t)
        return;
    tdWtCellPos pos = {};
    pos.row = nRow;
    // The focus takes a display position: where the field's column stands now.
    const int nCol = nFieldId ? WtFindColumn(t, nFieldId, 0) : -1;
    // A field whose column is not found, or whose display position is negative, falls back to
    // column 0.
    pos.col = nCol < 0 ? 0 : WtGet(t, WT_COL_DISPLAYPOS, nCol, nullptr);
    if (pos.col < 0)
        pos.col = 0;
    WtSetFocusCell(t, &pos);
}

} // namespace

// Runs the gates in order: display mode, entitlement, ValidatePairs, then BuildPairOrder. Each
// gate that fails ends the call, so nothing is built from input that did not pass the check.
void pairswnd::OnExecute(HWND hWnd)
{
    CPairsWnd* w = StateOf(hWnd);
    if (!w)
        return;
    // In display mode there is nothing to send, and Execute just closes the window.
    if (w->nMode == PAIRS_MODE_DISPLAY) {
        PostMessageA(hWnd, WM_CLOSE, 0, 0);
        return;
    }
    if (!PairsEntitled()) {
        CloseWithBox(hWnd, "No Pairs Entitlement... Closing Pairs Window.", "No Entitlement");
        return;
    }
    PairsCheckInput in;
    in.bRowsRead = ReadLeg(hWnd, 0, &in.rows[0]) && ReadLeg(hWnd, 1, &in.rows[1]);
    for (int i = 0; i < 2; ++i) {
        const tdQBufRec* q = QuoteOf(in.rows[i].iSymId);
        in.abExchangeId[i] = q ? (uint8_t)q->cExchange : 0;
        // A missing quote and a zero exchange character both count as an empty exchange text,
        // matching the id of 0 set above.
        in.abExchangeTextEmpty[i] = !q || !q->cExchange;
        in.anSecurityType[i] = q && QExt ? QExt[in.rows[i].iSymId].eProductType : 0;
    }
    in.nQuantityMode = w->nQuantityMode;
    in.nMode = w->nMode;
    in.coef1 = ItemText(hWnd, IDC_PAIRS_COEF1);
    in.coef2 = ItemText(hWnd, IDC_PAIRS_COEF2);
    in.offset = ItemText(hWnd, IDC_PAIRS_OFFSET);
    in.limit = ItemText(hWnd, IDC_PAIRS_LIMIT);
    in.rebalance = ItemText(hWnd, IDC_PAIRS_REBALANCE);
    in.route = ItemText(hWnd, IDC_PAIRS_ROUTE, 19);
    in.start = ItemText(hWnd, IDC_PAIRS_START);
    in.finish = ItemText(hWnd, IDC_PAIRS_FINISH);
    in.bStartChecked = IsDlgButtonChecked(hWnd, IDC_PAIRS_STARTCHECK) == BST_CHECKED;
    in.bFinishChecked = IsDlgButtonChecked(hWnd, IDC_PAIRS_FINISHCHECK) == BST_CHECKED;
    in.nMaxShares = w->nMaxShares;
    std::string log;
    // ValidatePairs gets the over-maximum question as a callback. The two message lines are set
    // before the box opens, and only an answer of 1 means continue.
    PairsCheckResult r = ValidatePairs(in,
                                       [hWnd] {
                                           SetSystemMessageLine(g_szSysMsgLine1, "Quantity Exceeds Maximum Default Shares.");
                                           SetSystemMessageLine(g_szSysMsgLine2, "Would you like to continue?");
                                           return ShowShortSaleConfirm(hWnd, 0, hWnd) == 1;
                                       },
                                       &log);
    if (!log.empty())
        LogEvent("%s", log.c_str());
    // An empty text means the check failed without a box. Focus is set after the box, since
    // closing a modal box reactivates its owner.
    if (!r.bOk) {
        if (!r.text.empty())
            ShowMessageBox(hWnd, r.text.c_str(), r.caption.c_str(), MB_OK);
        // nFocus is a leg row for the first two kinds but a control id for PAIRS_FOCUS_EDIT.
        if (r.nFocusKind == PAIRS_FOCUS_SYMBOL)
            FocusLegCell(hWnd, r.nFocus, 16052);
        else if (r.nFocusKind == PAIRS_FOCUS_ROW)
            FocusLegCell(hWnd, r.nFocus, 0);
        else if (r.nFocusKind == PAIRS_FOCUS_EDIT)
            SetFocus(GetDlgItem(hWnd, r.nFocus));
        return;
    }
    // A result of 0 leaves a replace window open with its entries, so the user can try again; a
    // new pair's window stays open even after sending.
    if (BuildPairOrder(hWnd) != 0 && w->nMode == PAIRS_MODE_REPLACE)
        PostMessageA(hWnd, WM_CLOSE, 0, 0);
}
