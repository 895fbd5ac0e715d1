// The order entry pane's placement: the order form from the controls, the checks in their fixed
// order, the algorithm text of sub-routes, and the send (at once when confirmations are off,
// else through the parent's confirmation).
#include "orders/OrderEntryPane.h"

#include <math.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "feed/Feed.h"
#include "level2/OrderTypes.h"
#include "links/AccountDb.h"
#include "links/Kdf.h"
#include "links/LinkNeighbours.h"
#include "links/Routes.h"
#include "orders/AlgoParams.h"
#include "orders/AlgoStrategyDlg.h"
#include "orders/AlgoTypes.h"
#include "orders/OrderConfirm.h"
#include "orders/OrderGuard.h"
#include "orders/OrderSend.h"
#include "toolkit/EventLog.h"
#include "toolkit/GwUtil.h"
#include "toolkit/MsgBox.h"
#include "toolkit/ToolkitHost.h"
#include "WinTbl.h"

namespace {

const char kSource[] = ".\\src\\COrderEntry";
const char kPlaceError[] = "Unable to Place Trade.  Contact the Support Desk ";

// Buy to open (1) and buy to close (8) both count as buys, so both take the ask as quote and the
// upper price limit. Sells are 2 and 3.
bool IsBuy(int nAction) { return nAction == 1 || nAction == 8; }

void Lines(const char* pszFirst, const char* pszSecond)
{
    SetSystemMessageLine(g_szSysMsgLine1, pszFirst);
    SetSystemMessageLine(g_szSysMsgLine2, pszSecond);
}

// The result is a malloc block that the caller must free, or null when memory runs out, so callers
// test it before reading.
char* Join(const char* a, const char* b, const char* c)
{
    size_t n = strlen(a) + strlen(b) + strlen(c) + 1;
    char* p = static_cast<char*>(malloc(n));
    if (p)
        snprintf(p, n, "%s%s%s", a, b, c);
    return p;
}

} // namespace

// Works on the text rather than the float, so the digits are kept exactly: "12.05" gives 12 and
// 500000. Null or empty text gives 0 and 0.
void SplitPriceText(const char* pszText, tdOrderFormRec* pForm)
{
    char sz[64];
    snprintf(sz, sizeof sz, "%s", pszText ? pszText : "");
    TrimSpaces(sz);
    char* pDot = strchr(sz, '.');
    if (!pDot) {
        pForm->anTailInt[0] = atoi(sz);
        pForm->anTailInt[1] = 0;
        return;
    }
    *pDot = 0;
    pForm->anTailInt[0] = atoi(sz);
    // The zeros pad a short fraction to seven places, so ".5" reads as 5000000. Digits after the
    // seventh are dropped without rounding, and the first non-digit ends the copy.
    char szFrac[8] = "0000000";
    const char* pDigits = pDot + 1;
    for (int i = 0; i < 7 && pDigits[i] >= '0' && pDigits[i] <= '9'; ++i)
        szFrac[i] = pDigits[i];
    int nFrac = atoi(szFrac);
    // An integer part of 0 can't carry a minus sign, so "-0.25" stores it in the fraction: 0 and
    // -2500000.
    if (strcmp(sz, "-0") == 0)
        nFrac = -nFrac;
    pForm->anTailInt[1] = nFrac;
}

bool CheckLimitRange(HWND hParent, float fPrice, const TradeDefaults* pDefaults, int nSymbolIndex, int nAction)
{
    // With no defaults, the warning switched off or an invalid index, the order passes unasked.
    // The index test must come before QBuf is read.
    if (!pDefaults || !pDefaults->Flat.wLimitRangeWarning || !IsSymbolIndex(nSymbolIndex))
        return true;
    const tdQBufRec& q = QBuf[nSymbolIndex];
    double dAmount = pDefaults->Flat.fLimitRange;
    double dBuyLimit, dSellLimit;
    // Bit 0x10 makes the limit a percentage of the quote instead of a price amount. With an ask of
    // 2.00 and a limit of 5, buys are questioned above 2.10 with the bit set and above 7.00
    // without it.
    if (pDefaults->Flat.bOrderOptions & 0x10) {
        dBuyLimit = q.fAsk + fabs(dAmount * q.fAsk * 0.01);
        dSellLimit = q.fBid - fabs(dAmount * q.fBid * 0.01);
    } else {
        dBuyLimit = q.fAsk + fabs(dAmount);
        dSellLimit = q.fBid - fabs(dAmount);
    }
    // Prices come as floats: a hair's difference is no excess.
    const double kEps = 1e-5;
    // Only the costly direction is questioned: a buy below the ask or a sell above the bid passes
    // however far away it is.
    if (IsBuy(nAction) && fPrice > dBuyLimit + kEps) {
        Lines("Buy price exceeds limit range!", "Proceed with placing current order?");
        return ShowSystemMessage(hParent, 1, nullptr) == 1;
    }
    if ((nAction == 2 || nAction == 3) && fPrice < dSellLimit - kEps) {
        Lines("Sell/short price exceeds limit range!", "Proceed with placing current order?");
        return ShowSystemMessage(hParent, 1, nullptr) == 1;
    }
    return true;
}

// Fills orderForm and orderExt step by step from the controls. Any failed check or declined
// question returns before the send, leaving a partly filled form that the next call clears.
void COrderEntry::PlaceOrder(int nButtonId)
{
    int nAction;
    // These action codes go into the form and steer the price and limit checks below. Any other id
    // returns before the previous form is touched.
    switch (nButtonId) {
    case IDC_OE_BUY_CLOSE: nAction = 8; break;
    case IDC_OE_BUY_OPEN: nAction = 1; break;
    case IDC_OE_SELL_CLOSE: nAction = 2; break;
    case IDC_OE_SELL_OPEN: nAction = 3; break;
    default: return;
    }
    // The text of the previously prepared order is released first; clearing orderExt below then
    // drops its pointer to that text.
    FreeAlgoText();
    memset(&orderForm, 0, sizeof orderForm);
    memset(&orderExt, 0, sizeof orderExt);
    tdOrderFormRec& f = orderForm;
    f.bAction = static_cast<uint8_t>(nAction);
    snprintf(f.szUser, sizeof f.szUser, "%.15s", GetLoginUser());
    snprintf(f.szDomain, sizeof f.szDomain, "%.15s", GetLoginDomain());
    char szAccount[16] = "";
    GetWindowTextA(Item(IDC_OE_ACCOUNT), szAccount, sizeof szAccount);
    snprintf(f.szAccount, sizeof f.szAccount, "%s", szAccount);
    symbolBox.GetWindowText(f.szSymbol, 20);
    // 3. a symbol
    const tdQBufRec* q = Quote();
    // Index 0 counts as no symbol. This check must precede the first use of q in the next step.
    if (symbolIndex <= 0 || !q) {
        ShowMessageBox(window, "No Symbol has been Selected", "Incomplete Data", MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    // 4. market codes and the preferred market maker
    f.bFeedType = static_cast<uint8_t>(q->cExchange);
    f.bClass = static_cast<uint8_t>(q->cRegion);
    // When the box is disabled or the account lacks the right, szPref and bPrefFlag keep the zeros
    // from the memset.
    if (IsWindowEnabled(Item(IDC_OE_PREFMM)) && AccountAllowsMMIDPref(szAccount)) {
        char szPref[8] = "";
        GetDlgItemTextA(window, IDC_OE_PREFMM, szPref, sizeof szPref);
        WtStrUpper(szPref);
        snprintf(f.szPref, sizeof f.szPref, "%s", szPref);
        if (szPref[0])
            f.bPrefFlag = 1;
    }
    // 5. order type
    char szType[32] = "";
    GetWindowTextA(Item(IDC_OE_TYPE), szType, sizeof szType);
    SetOrderFormType(szType, &f);
    bool bMarket = IsMarketOrderType(szType);
    // 6. ChamCodes
    const int kCham[4] = {IDC_OE_CHAM1, IDC_OE_CHAM2, IDC_OE_CHAM3, IDC_OE_CHAM4};
    int nLastVisible = -1;
    // A hidden box leaves its slot at 0, as does a box with nothing selected (-1) or with its
    // first entry (0) selected.
    for (int i = 0; i < 4; ++i) {
        HWND h = Item(kCham[i]);
        if (!IsWindowVisible(h))
            continue;
        // Remembered for the sub-route step; it stays -1 when no box is visible.
        nLastVisible = i;
        int nSel = static_cast<int>(SendMessageA(h, CB_GETCURSEL, 0, 0));
        if (nSel > 0)
            f.anCodeSlots[i] = static_cast<uint32_t>(SendMessageA(h, CB_GETITEMDATA, nSel, 0));
    }
    // 7. route
    char szRoute[20] = "";
    GetWindowTextA(Item(IDC_OE_ROUTE), szRoute, sizeof szRoute);
    // The form takes at most seven characters, while szRoute keeps the longer text for the
    // strategy key in step 15.
    snprintf(f.szRoute, sizeof f.szRoute, "%.7s", szRoute);
    // 8. the sub-route's algorithm text
    char szSub[20] = "";
    GetWindowTextA(Item(IDC_OE_SUBROUTE), szSub, sizeof szSub);
    tdRouteEntry r;
    bool bRouteRead = false;
    if (szSub[0]) {
        // CB_GETCURSEL returns -1 for no selection. FindRouteIndex then runs before routeIndex is
        // handed to GetRoute.
        if (nLastVisible >= 0 && SendMessageA(Item(kCham[nLastVisible]), CB_GETCURSEL, 0, 0) < 0)
            FindRouteIndex();
        memset(&r, 0, sizeof r);
        // Without an account the look-up is skipped and -8 stands in for its result, so both cases
        // share one error path.
        int rc = accountId > 0 ? g_Kdf.GetRoute(accountId, &r, routeIndex) : -8;
        if (rc < 0) {
            ShowMessageBox(window, kPlaceError, "Error", MB_OK | MB_ICONEXCLAMATION);
            LogEvent("%s,(%d): %s KDFAPI RETCODE:%d", kSource, __LINE__, "Kdf.GetRoute failed", rc);
            return;
        }
        // Step 15 tests this before touching r, which is not initialised when no sub-route is
        // chosen.
        bRouteRead = true;
        char szTrigger[ROUTE_TEXT + 8];
        if (r.szMaxTrigger[0])
            snprintf(szTrigger, sizeof szTrigger, "%s=0|", r.szMaxTrigger);
        else
            snprintf(szTrigger, sizeof szTrigger, "TRIGGERQTY=0|");
        char szParams[sizeof r.szText23 + 1];
        // The precision bounds the read to the field's size, so a field filled to its last byte
        // without a terminator is still copied correctly.
        snprintf(szParams, sizeof szParams, "%.*s", static_cast<int>(sizeof r.szText23), r.szText23);
        pszAlgoText = Join(szParams, szTrigger, "");
        if (pszAlgoText) {
            // ReadAlgoTypeVersion gets a scratch copy, so the order's own text stays intact
            // whatever the call does to its buffer.
            char* pCopy = Join(pszAlgoText, "", "");
            if (pCopy)
                ReadAlgoTypeVersion(pCopy);
            free(pCopy);
        }
    }
    // 9. sizes; the size is read whole (a longer text is not cut to its first digits) and must be
    // a whole number above 0 before anything is asked.
    char sz[24] = "";
    // A disabled box leaves nShares2 at 0, and so does text that doesn't start with a number, such
    // as "Full". With 0 the display check in step 13 is skipped.
    if (IsWindowEnabled(Item(IDC_OE_DISPLAY))) {
        GetDlgItemTextA(window, IDC_OE_DISPLAY, sz, 9);
        f.nShares2 = atoi(sz);
    }
    GetDlgItemTextA(window, IDC_OE_SIZE, sz, sizeof sz);
    // Zero means the quantity was read into nShares; any other value is the reason that
    // OrderQuantityRefusal words for the user.
    if (int nReason = ReadOrderQuantity(sz, &f.nShares)) {
        char szLine[96];
        OrderQuantityRefusal(nReason, "Size", szLine, sizeof szLine);
        Lines(szLine, ORDER_REFUSAL_LINE2);
        ShowSystemMessage(window, 0, nullptr);
        return;
    }
    // 10. maximum size
    int nMax = MaxSize();
    // A size equal to the maximum passes: with 100 allowed, 100 goes on and 101 stops.
    // Full-display installations may continue after a question, the others are refused.
    if (nMax < f.nShares) {
        char szLine[96];
        snprintf(szLine, sizeof szLine, "%ld Shares Exceed Max allowed default Shares", static_cast<long>(f.nShares));
        if (IsFullDisplayInstall()) {
            Lines(szLine, "Do you wish to continue to place the order?");
            if (ShowSystemMessage(window, 1, nullptr) != 1)
                return;
        } else {
            Lines(szLine, "Please check share size and resubmit order");
            ShowSystemMessage(window, 0, nullptr);
            return;
        }
    }
    // 11. price
    char szPrice[32] = "";
    GetDlgItemTextA(window, IDC_OE_PRICE, szPrice, 9);
    // A price typed is a number or refused: letters never fall back to the quote.
    double dTyped = 0;
    // The strspn test is true only for text with something besides spaces, so a blank price skips
    // validation and takes the quote below.
    if (strspn(szPrice, " ") != strlen(szPrice) && !ReadOrderPriceText(szPrice, true, &dTyped)) {
        Lines("Price contains an invalid character.", ORDER_REFUSAL_LINE2);
        ShowSystemMessage(window, 0, nullptr);
        return;
    }
    f.fPrice = static_cast<float>(atof(szPrice));
    // A blank price and a typed 0 both take the quote. It is written into szPrice and read back,
    // so the float and the split integer parts come from the same text.
    if (f.fPrice == 0) {
        float fQuote = IsBuy(nAction) ? q->fAsk : q->fBid;
        if (q->uiFormat)
            WtFormatFloat(szPrice, fQuote, static_cast<int>(q->uiFormat));
        else
            snprintf(szPrice, sizeof szPrice, "%f", fQuote);
        f.fPrice = static_cast<float>(atof(szPrice));
    }
    // 12.
    SplitPriceText(szPrice, &f);
    // 13. display check
    if (IsWindowEnabled(Item(IDC_OE_DISPLAY)) && f.nShares2 != 0) {
        const char* pszWarn = nullptr;
        int nType = g_Host.nInstallType;
        if (f.nShares > f.nShares2) {
            if (!IsFullDisplayInstall() && nType != 1 && nType != 6)
                pszWarn = "Display Reserve Shares Exceeds Volume Shares";
        } else if (f.nShares2 > f.nShares) {
            if (IsFullDisplayInstall())
                pszWarn = "Your Order Qty is smaller than your Qty to Display";
            else if (nType == 1 || nType == 6)
                pszWarn = "Display Reserve Shares Exceeds Volume Shares";
        }
        // Equal quantities match neither branch above, so no question is asked.
        if (pszWarn) {
            Lines(pszWarn, "Do You Wish To Continue w/ This Order?");
            if (ShowShortSaleConfirm(window, 0, nullptr) != 1)
                return;
        }
    }
    // 14. limit range
    if (!bMarket && !CheckLimitRange(window, f.fPrice, &tradeDefaults, symbolIndex, nAction))
        return;
    // 15. algorithm strategy
    int nOutcome = 1;
    // nOutcome is 1 to go on, 0 to drop the order silently and -1 to show the error; without a
    // sub-route it stays 1.
    if (bRouteRead && r.szSubRoute[0]) {
        char szKey[48];
        // Route "AB" with sub-route "C D" becomes the key "AB_CD" once the spaces are removed.
        snprintf(szKey, sizeof szKey, "%s_%s", szRoute, r.szSubRoute);
        RemoveSpaces(szKey);
        int nAlgo = GetAlgoType(szKey);
        // Flag 0x02 makes a known algorithm type mandatory. Without the flag, an unknown type goes
        // on without the dialog.
        if ((r.nFlags & 0x02) && nAlgo < 0)
            nOutcome = -1;
        if (nAlgo == ALGO_TYPE_DELTA_ADJUSTED) {
            // The order as the strategy dialog shows it; the dialog leaves its text in it.
            tdAlgoOrderRec d;
            memset(&d, 0, sizeof d);
            snprintf(d.szSymbol, sizeof d.szSymbol, "%s", f.szSymbol);
            d.nShares = f.nShares;
            d.fPrice = f.fPrice;
            // Both buys are passed as 1 here; sells keep 2 and 3.
            d.bSide = static_cast<uint8_t>(nAction == 8 ? 1 : nAction);
            d.bOrderType = bMarket ? ALGO_ORDER_MARKET : ALGO_ORDER_LIMIT;
            snprintf(d.szRoute, sizeof d.szRoute, "%s", f.szRoute);
            // The layout is the route's and the sub-route's; the delta block names the login
            // account, with no reference price.
            tdAlgoDeltaData delta;
            memset(&delta, 0, sizeof delta);
            snprintf(delta.szAccount, sizeof delta.szAccount, "%.15s", GetLoginAccount());
            char szStrategy[ROUTE_TEXT + 1];
            snprintf(szStrategy, sizeof szStrategy, "%.*s", ROUTE_TEXT, r.szSubRoute);
            int nResult = ShowAlgoStrategyDlg(window, ALGO_TYPE_DELTA_ADJUSTED, &d, "", ALGO_KIND_NEW, szStrategy,
                                              nullptr, &delta);
            // OK sends; closed without a choice drops the order; a refused layout is an error.
            nOutcome = nResult == 1 ? 1 : nResult < 0 ? -1 : 0;
            if (nOutcome > 0) {
                // The dialog's text goes in front of the sub-route's text. The join must come
                // before the free because it reads the old buffer.
                char* pJoined = Join(d.pszAlgoText ? d.pszAlgoText : "", pszAlgoText ? pszAlgoText : "", "");
                free(pszAlgoText);
                pszAlgoText = pJoined;
                char szParams[sizeof r.szText23 + 1];
                snprintf(szParams, sizeof szParams, "%.*s", static_cast<int>(sizeof r.szText23), r.szText23);
                ReadAlgoTypeVersion(szParams);
            }
        }
    }
    // 16.
    if (nOutcome == 0)
        return;
    if (nOutcome < 0) {
        ShowMessageBox(window, kPlaceError, "Error", MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    // Set only now because step 15 may have replaced the buffer. The pane still owns the text, so
    // it must outlive the send.
    orderExt.pszAlgoText = pszAlgoText;
    // 17. send
    if (OrderConfirmMode == kOrderConfirmOff) {
        SendOrder(&orderForm, nullptr, 0, &orderExt, window, false);
        // Must follow SendOrder, since it frees the text that orderExt points to.
        ResetAfterSend();
    } else if (parentWindow) {
        // The form and its text stay in place here, because the parent reads them for its
        // confirmation and sends later with OE_CMD_SEND.
        SendMessageA(parentWindow, WM_COMMAND, OE_NOTIFY_CONFIRM, 0);
    }
}

void COrderEntry::ResetAfterSend()
{
    FreeAlgoText();
    // The text above is freed in any case; the quantities return to their defaults only when the
    // option is on and a symbol is shown.
    if (tradeDefaults.Flat.wResetAfterExec && symbol[0]) {
        SetDlgItemInt(window, IDC_OE_SIZE, static_cast<UINT>(DefaultSize()), TRUE);
        SetDlgItemInt(window, IDC_OE_DISPLAY, static_cast<UINT>(ShowSize()), TRUE);
    }
}
