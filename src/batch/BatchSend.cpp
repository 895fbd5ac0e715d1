// The batch send path: SendBatch checks, confirms, numbers and records a batch and hands each
// row to SubmitBatchRow, which turns the row into an order form; QueueBatchOrder submits the
// form at once or, with pacing, keeps a copy that SendQueuedBatchOrders sends a few at a time
// from the links' periodic work. Cancel Last Batch empties the queue of the batch and asks the
// server to cancel its orders (590).
#include "batch/BatchFiles.h"
#include "batch/BatchSend.h"

#include <math.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <strings.h>

#include <string>
#include <vector>

#include "WinTbl.h"
#include "WinTblRec.h"
#include "batch/Batch.h"
#include "batch/BatchDayFile.h"
#include "batch/BatchDialogs.h"
#include "batch/BatchEntry.h"
#include "feed/Feed.h"
#include "feed/QuoteRecord.h"
#include "level2/OrderTypes.h"
#include "level2/TicketValidation.h"
#include "links/AccountDb.h"
#include "links/LinkNeighbours.h"
#include "links/Routes.h"
#include "monitor/AccountTable.h"
#include "orders/CancelRecords.h"
#include "orders/ConfirmKinds.h"
#include "orders/EqCxlRep.h"
#include "orders/OrderGuard.h"
#include "orders/OrderRecords.h"
#include "orders/SubmitOrder.h"
#include "orders/TradeRecords.h"
#include "portfolio/OrderLookups.h"
#include "toolkit/EventLog.h"
#include "toolkit/MsgBox.h"
#include "toolkit/ToolkitHost.h"
#include "../../resources/batch_ids.h"

// Turns the rows of a batch into order forms and submits them at once or through a paced queue.
// SendBatch tidies and counts the rows, asks for confirmation, gives the batch its key and passes
// each row to SubmitBatchRow, which reads the row again from the table, checks it and builds the
// form. QueueBatchOrder either submits that form or stores a copy for SendQueuedBatchOrders. The
// queue and its position are shared by all batch windows, and the batch key in each form lets
// CancelLastBatch pick out its own orders.
char g_aszBatchProgramRoutes[4][8] = {};
// Key of the latest batch: the batch number sits in the upper 16 bits, and SendBatch raises that
// part for each batch it places.
int g_nCurrentBatchNumber = 0;
int g_nBatchRunCount = 0;

namespace {

// One waiting order. It keeps its own copy of the form, so the caller's form may go away. State 8
// marks an order the submit step refused.
struct BatchSlip {
    int nSequence;
    int nState;         // 0 queued, bit 0 sent, 4 cancelled
    int nBatch;
    HWND hOwner;
    uint16_t wShort;
    int nOpposite;
    tdOrderFormRec Form;
};

std::vector<BatchSlip>* s_pQueue = nullptr;
// Slips before this index are finished and later ones still wait. Slips are not removed one by
// one, so an index returned by QueueBatchOrder holds until the whole queue is dropped.
size_t s_nNext = 0;
int s_nSequence = 0;
bool s_bDraining = false;
bool s_bSubmitRunning = false;

BatchSubmitFn s_pfnSubmit = nullptr;

// Both the immediate and the paced path submit through here, so IsBatchSubmitRunning covers both.
// A result above 0 counts as sent.
int RunSubmit(tdOrderFormRec* pForm, HWND hOwner, uint16_t wShort, int nOpposite)
{
    s_bSubmitRunning = true;
    int rc = s_pfnSubmit ? s_pfnSubmit(pForm, hOwner, wShort, nOpposite)
                         : SubmitOrderForm(pForm, hOwner, wShort, nOpposite != 0, 0, nullptr);
    s_bSubmitRunning = false;
    return rc;
}

bool IsBlank(const char* psz) { return !psz[0] || !strcmp(psz, " "); }

// The Slip line's side word of an action; null for none.
const char* SlipSide(const char* pszAction)
{
    if (!strcmp(pszAction, "Submit Bid")) return "BUY";     // sent as a buy at the bid
    if (!strcmp(pszAction, "Submit Ask")) return "SELL";    // sent as a sell at the ask
    // Catches "Buy", "Buy Ask" and "Buy To Cover" together; the exact tests above have already
    // dealt with the Submit actions.
    if (strstr(pszAction, "Buy")) return "BUY";
    if (!strcmp(pszAction, "Sell") || !strcmp(pszAction, "Sell Bid")) return "SELL";
    if (!strcmp(pszAction, "Short")) return "SHORT";
    return nullptr;
}

// How an order type's name becomes form fields: code, flag bits, peg bits, and how the Stop Price
// cell is used. SubmitBatchRow applies the matching rule, so a new type name needs an entry here
// or its rows are refused.
struct TypeRule {
    const char* pszName;
    uint8_t bCode, bTypeFlags, bPeg;
    int nPegKind;       // 0 none, 1 fixed value, 2 fixed or stop + 20, 3 stop + 20 when set, 4 stop + 20
    float fPeg;
    int nStopKind;      // 0 none, 1 stop := Stop Price, 2 stop := - Stop Price
    // When the row has no price, the form carries the last price instead.
    bool bLastWhenZero;
};
const TypeRule kTypes[] = {
    {"MKT", 1, 0, 0, 0, 0, 0, true},
    {"LMT", 2, 0, 0, 0, 0, 0, false},
    {"Peg-Best", 2, 0, PEG_BEST, 1, 2.0f, 0, false},
    {"Peg-Mkt", 2, 0, PEG_MKT, 1, 1.0f, 0, false},
    {"Peg-Last", 2, 0, PEG_LAST, 1, 3.0f, 0, false},
    {"Peg-Mid", 2, 0, PEG_MID, 2, 4.0f, 0, false},
    {"Peg-Prime", 2, 0, PEG_PRIME, 2, 5.0f, 0, false},
    {"Peg-Win", 22, 0, 0x20, 3, 0, 0, false},
    {"Disc-Lmt", 2, 0, 0, 4, 0, 0, false},
    {"LMT-INV", 6, 0, 0, 0, 0, 0, false},
    {"MOO", 1, FORM_TYPE_AT_OPEN, 0, 0, 0, 0, true},
    {"MOC", 1, FORM_TYPE_AT_CLOSE, 0, 0, 0, 0, true},
    {"LOO", 2, FORM_TYPE_AT_OPEN, 0, 0, 0, 0, false},
    {"LOC", 2, FORM_TYPE_AT_CLOSE, 0, 0, 0, 0, false},
    {"LMT-Book", 2, FORM_TYPE_BOOK, 0, 0, 0, 0, false},
    {"NDirect+", 2, FORM_TYPE_NDIRECT, 0, 0, 0, 0, false},
    {"XPress", 10, 0, 0, 0, 0, 0, false},
    {"Hunt-Lmt", 11, 0, 0, 0, 0, 0, false},
    {"Hunt-Mkt", 12, 0, 0, 0, 0, 0, false},
    {"VWAP-Lmt", 13, 0, 0, 0, 0, 0, false},
    {"TWAP-Lmt", 14, 0, 0, 0, 0, 0, false},
    {"InLine-Lmt", 15, 0, 0, 0, 0, 0, false},
    {"EOD-Cross-Lmt", 16, 0, 0, 0, 0, 0, false},
    {"EOD-Cross-Mkt", 17, 0, 0, 0, 0, 0, false},
    {"PreOpen-Cross-Mkt", 18, 0, 0, 0, 0, 0, false},
    {"E-Stop-Lmt", 19, 0, 0, 0, 0, 1, false},
    {"E-Stop-Mkt", 20, 0, 0, 0, 0, 1, false},
    {"E-Trail-Stop", 21, 0, 0, 0, 0, 2, false},
    {"Stop-Mkt", 3, 0, 0, 0, 0, 1, false},
    {"Stop-Lmt", 4, 0, 0, 0, 0, 1, false},
    {"Trail-Stop", 5, 0, 0, 0, 0, 2, false},
    {"MPM-Mkt", 1, 0, PEG_MIDPOINT_MATCH, 0, 0, 0, false},
    {"MPM-Lmt", 2, 0, PEG_MIDPOINT_MATCH, 0, 0, 0, false},
};


// The firms whose traders confirm a limit order outside the limit range rather than lose it.
bool IsLimitConfirmFirm(int nType)
{
    return nType == 3 || nType == 120 || nType == 125 || nType == 137 || nType == 140;
}

// Counts the digits after the first point, trailing zeros included: "10.1234" passes with four,
// while "10.12000" has five and is reported.
bool HasFiveDecimals(const char* psz)
{
    const char* dot = strchr(psz, '.');
    if (!dot) return false;
    int n = 0;
    for (const char* c = dot + 1; *c >= '0' && *c <= '9'; ++c) ++n;
    return n >= 5;
}

} // namespace

bool IsBatchSubmitRunning() { return s_bSubmitRunning; }

void ShowBatchMessage(HWND hWnd, const char* pszLine1, const char* pszLine2)
{
    LogEvent("%s", pszLine1);
    LogEvent("%s", pszLine2);
    SetSystemMessageLine(g_szSysMsgLine1, pszLine1);
    SetSystemMessageLine(g_szSysMsgLine2, pszLine2);
    ShowSystemMessage(hWnd, 0, hWnd);
}

// The price goes through the symbol's display format first, so the number and the fields that
// ParsePriceText sets come from the same rounded text.
void SetBatchFormPrice(tdOrderFormRec* f, int n, double dPrice)
{
    char sz[64];
    uint32_t fmt = SymbolPriceFormat(n);
    if (fmt) WtFormatFloat(sz, (float)dPrice, (int)fmt);
    else snprintf(sz, sizeof sz, "%f", dPrice);
    f->fPrice = (float)atof(sz);
    ParsePriceText(sz, f);
}

void SetBatchSubmitter(BatchSubmitFn pfn) { s_pfnSubmit = pfn; }

// Cancelled slips that the sender has not yet passed are still counted.
int BatchQueueCount() { return s_pQueue ? (int)(s_pQueue->size() - s_nNext) : 0; }

int BatchQueueState(int nIndex)
{
    return s_pQueue && nIndex >= 0 && nIndex < (int)s_pQueue->size() ? (*s_pQueue)[nIndex].nState : -1;
}

// Returns 0 for an order submitted at once, the queue index for one stored, and -1 on refusal or
// lack of memory. SubmitBatchRow therefore treats any negative result as a failure.
int QueueBatchOrder(HWND hOwner, const tdOrderFormRec* pForm, uint16_t wShort, int nOpposite)
{
    if (!pForm) return -1;
    if (g_nBatchPacing == -1) {
        tdOrderFormRec f = *pForm;
        return RunSubmit(&f, hOwner, wShort, nOpposite) > 0 ? 0 : -1;
    }
    if (!s_pQueue) s_pQueue = new (std::nothrow) std::vector<BatchSlip>();
    if (!s_pQueue) return -1;
    try {
        // Room grows in steps of 50 slips: at size 0 space is reserved for 50, at size 50 for 100.
        if (s_pQueue->size() % 50 == 0) s_pQueue->reserve(s_pQueue->size() + 50);
        BatchSlip s = {};
        s.nSequence = ++s_nSequence;
        // The form's batch key is copied out so that CancelQueuedBatchOrders can match on it.
        s.nBatch = pForm->nExtInt;
        s.hOwner = hOwner;
        s.wShort = wShort;
        s.nOpposite = nOpposite;
        s.Form = *pForm;
        s_pQueue->push_back(s);
    } catch (...) {
        return -1;
    }
    return (int)s_pQueue->size() - 1;
}

void SendQueuedBatchOrders()
{
    // The flag stops a second run from starting while a submit is still in progress. With pacing
    // at -1, slips already queued stay where they are.
    if (s_bDraining || !s_pQueue || s_nNext >= s_pQueue->size() || g_nBatchPacing < 0) return;
    s_bDraining = true;
    // With a pacing of 5 and 12 slips waiting, successive ticks handle 5, 5 and 2 if none is
    // refused.
    int n = std::min<int>(g_nBatchPacing, (int)(s_pQueue->size() - s_nNext));
    for (int i = 0; i < n && s_nNext < s_pQueue->size(); ++i) {
        // The position moves on before the submit, so a slip is tried once, whether it is sent or
        // refused.
        BatchSlip& s = (*s_pQueue)[s_nNext++];
        if (s.nState != 0) continue;    // cancelled: counts against the tick
        tdOrderFormRec f = s.Form;
        int rc = RunSubmit(&f, s.hOwner, s.wShort, s.nOpposite);
        if (rc > 0) {
            s.nState |= 1;
        } else {
            // Refused by the order checks: marked so, not sent; the next tick goes on.
            s.nState = 8;
            LogEvent("Batch order refused: batch %ld, sequence %ld", (long)s.nBatch, (long)s.nSequence);
            // A refusal ends this tick early; the slips behind it wait for the next one.
            break;
        }
    }
    // Once every slip has been handled the queue is dropped, and BatchQueueState gives -1 until
    // orders are queued again. Sequence numbers carry on and do not restart.
    if (s_nNext >= s_pQueue->size()) {
        delete s_pQueue;
        s_pQueue = nullptr;
        s_nNext = 0;
    }
    s_bDraining = false;
}

// Marks slips that have not been reached yet and returns how many. They stay in the queue so that
// indexes hold, and the sender skips them.
int CancelQueuedBatchOrders(int nBatch)
{
    if (!s_pQueue) return 0;
    int n = 0;
    for (size_t i = s_nNext; i < s_pQueue->size(); ++i) {
        BatchSlip& s = (*s_pQueue)[i];
        if (s.nState == 0 && s.nBatch == nBatch) {
            s.nState = 4;
            ++n;
        }
    }
    return n;
}

// Returns 0 when the order was sent or queued, -1 when this row failed, and -2 when a paced order
// could not be queued. SendBatch goes on after -1 but stops at -2. nRow is the table's row number,
// not the display position.
int SubmitBatchRow(HWND hWnd, int nRow, const TradeDefaults& td)
{
    LogEvent("Enter Single Order in Multi Order %ld", (long)(INT_PTR)hWnd);
    tdWinTableRec* t = BatchTableOf(hWnd);
    BatchRow r;
    if (nRow < 0 || !t || WtReadRow(t, 0, nRow, &r) < 0) return -1;
    char sz[128];
    if (!r.szSymbol[0]) {
        ShowBatchMessage(hWnd, "No Symbol Found. Enter a Symbol or", "Click on a Row number to select");
        return -1;
    }
    if (!strcmp(r.szAction, "Ignore")) {
        ShowBatchMessage(hWnd, "No Action Specified.", "Change Action to Sumbit.");
        return -1;
    }
    if (r.szPrice[0] && !IsMarketOrderType(r.szType) && HasFiveDecimals(r.szPrice)) {
        snprintf(sz, sizeof sz, "Please Change Price [Row %d]. Order Canceled.", nRow + 1);
        ShowBatchMessage(hWnd, "Price is greater than 4 decimals!", sz);
        return -1;
    }
    const char* apszMissing[] = {r.szType, r.szTif, r.szFill, r.szRoute};
    const char* apszNames[] = {"Type ", "TIF ", "Fill ", "Route "};
    for (int i = 0; i < 4; ++i)
        if (!apszMissing[i][0]) {
            snprintf(sz, sizeof sz, "Line [%d]: Missing: %s", nRow + 1, apszNames[i]);
            ShowBatchMessage(hWnd, sz, "No Order Placed");
            return -1;
        }
    // The row's size (its sign is not read) a whole number above 0 that the order record carries.
    if (int nReason = CheckOrderQuantity(r.Shares < 0 ? -(long long)r.Shares : (long long)r.Shares)) {
        char szWhy[96];
        OrderQuantityRefusal(nReason, "Shares", szWhy, sizeof szWhy);
        snprintf(sz, sizeof sz, "Line [%d]: %s", nRow + 1, szWhy);
        ShowBatchMessage(hWnd, sz, "No Order Placed");
        return -1;
    }
    // Another account only in trade-in mode and when it is one the login may trade.
    bool bOtherAccount = !IsBlank(r.szTradeInAcct) && strcmp(r.szTradeInAcct, GetLoginAccount()) != 0;
    if (bOtherAccount) {
        static tdRouteEntry s_e;
        if (!RowUsesTradeInAccount(r) || !IsAccountTradable(r.szTradeInAcct, true) ||
            !GetAccountRoute(&s_e, r.szRoute, r.szTradeInAcct, nullptr)) {
            ShowBatchMessage(hWnd, "Account is not allowed to trade on the selected route.", "Please change TradeInAcct or Route.");
            return -1;
        }
    }
    char szSym[32];
    snprintf(szSym, sizeof szSym, "%s", r.szSymbol);
    // The index may be invalid for an unknown symbol, so each later use of the quote is guarded by
    // IsSymbolIndex.
    int n = SubscribeSymbol(szSym);
    // A priced row's price is read whole: letters are refused, never read up to them.
    if (r.szPrice[0] && !IsMarketOrderType(r.szType)) {
        char szPrice[sizeof r.szPrice + 1];
        snprintf(szPrice, sizeof szPrice, "%s", r.szPrice);
        int nPriceError = 0;
        SymbolPriceTextToNumber(szPrice, &nPriceError, n);
        if (nPriceError) {
            snprintf(sz, sizeof sz, "Line [%d]: Price contains an invalid character.", nRow + 1);
            ShowBatchMessage(hWnd, sz, "No Order Placed");
            return -1;
        }
    }
    tdOrderFormRec f;
    // Later steps depend on the zeros: flag bits are added with OR, and unused code slots and
    // fields are left alone.
    memset(&f, 0, sizeof f);
    PutBatchText(f.szSymbol, r.szSymbol);
    if (IsSymbolIndex(n)) {
        PutBatchText(f.szSymbol, QBuf[n].szSymbol);
        f.bFeedType = (uint8_t)QBuf[n].cExchange;
        f.bClass = (uint8_t)QBuf[n].cRegion;
    }
    f.fPrice = (float)atof(r.szPrice);
    ParsePriceText(r.szPrice, &f);
    f.nShares = r.Shares < 0 ? -r.Shares : r.Shares;
    const TypeRule* pType = nullptr;
    for (const TypeRule& k : kTypes)
        if (!strcmp(k.pszName, r.szType)) pType = &k;
    if (!pType) {
        ShowBatchMessage(hWnd, "No Type Selected. Click on a Type to select", "No Order Placed");
        return -1;
    }
    int nErr = 0;
    char szStop[32];
    // "N/A" is turned into an empty text, so the stop value becomes 0 and is not parsed.
    snprintf(szStop, sizeof szStop, "%s", strcmp(r.szStopPrice, "N/A") ? r.szStopPrice : "");
    double dStop = szStop[0] ? SymbolPriceTextToNumber(szStop, &nErr, n) : 0;
    f.bOrderType = pType->bCode;
    f.bTypeFlags |= pType->bTypeFlags;
    f.bPegFlags |= pType->bPeg;
    // A stop value is carried as an offset above 20. "Peg-Mid" with no stop sends 4, and with a
    // stop of 0.05 it sends 20.05. Without a stop, "Peg-Win" leaves the offset at 0 while
    // "Disc-Lmt" sends 20.
    switch (pType->nPegKind) {
    case 1: f.fOffset = pType->fPeg; break;
    case 2: f.fOffset = dStop == 0 ? pType->fPeg : (float)(dStop + 20.0); break;
    case 3: if (dStop != 0) f.fOffset = (float)(dStop + 20.0); break;
    case 4: f.fOffset = (float)(dStop + 20.0); break;
    }
    if (pType->nStopKind == 1) f.fStopPrice = (float)dStop;
    // Trailing types store the stop value negated: 0.50 goes out as -0.50.
    if (pType->nStopKind == 2) f.fStopPrice = (float)-dStop;
    // Applies to MKT, MOO and MOC, the types marked for it in kTypes; a price typed in the row is
    // kept.
    if (pType->bLastWhenZero && f.fPrice == 0 && IsSymbolIndex(n)) SetBatchFormPrice(&f, n, QBuf[n].fLast);
    if (!strcmp(r.szTif, "FOK")) f.bTypeFlags |= FORM_TYPE_FOK;
    else if (!strcmp(r.szTif, "Day+")) f.bExtended = 1;
    else if (!strcmp(r.szTif, "IOC")) f.bTimeInForce = TIF_IOC;
    else if (!strcmp(r.szTif, "Now")) f.bTimeInForce = TIF_NOW;
    else if (!strcmp(r.szTif, "GTC")) {
        f.bTimeInForce = TIF_GTC;
        // The date is asked for on each GTC row. Closing the dialog without a date drops that row
        // alone, and SendBatch goes on with the next.
        int nDate = ShowExpirationDateDlg(hWnd, 0, 0);
        if (nDate == -1) return -1;
        f.nGtcDate = nDate;
    }
    // atoi reads "N/A" and an empty cell alike as 0.
    f.nShares2 = atoi(r.szReserveAmt);
    if (!strcmp(r.szFill, "AON")) f.bTypeFlags |= 0x01;
    const char* pszAccount = bOtherAccount ? r.szTradeInAcct : GetLoginAccount();
    if (!strcmp(r.szAccountType, "Cash")) f.bAccountType = ACCT_TYPE_CASH;
    else if (!strcmp(r.szAccountType, "Short") && AccountAllowsShort(pszAccount)) f.bAccountType = ACCT_TYPE_SHORT;
    float fBid = IsSymbolIndex(n) ? GetEffectiveBid(n) : 0, fAsk = IsSymbolIndex(n) ? GetEffectiveAsk(n) : 0;
    // nSide is 1 for buy, 2 for sell and 3 for short; nQuote is 0 for the row's own price, 1 for
    // the bid and 2 for the ask. "Submit Bid" is thus a buy priced at the bid.
    struct { const char* pszAction; int nSide; int nQuote; } kSides[] = {
        {"Buy", 1, 0}, {"Buy To Cover", 1, 0}, {"Sell", 2, 0}, {"Short", 3, 0},
        {"Buy Ask", 1, 2}, {"Sell Bid", 2, 1}, {"Submit Bid", 1, 1}, {"Submit Ask", 2, 2},
    };
    int nSide = 0;
    for (const auto& s : kSides)
        if (!strcmp(s.pszAction, r.szAction)) {
            nSide = s.nSide;
            if (s.nQuote && IsSymbolIndex(n)) {
                // The quote replaces any price from the row, and the type becomes a limit whatever
                // the type table set above. This must precede the limit range check, which tests
                // both fields.
                SetBatchFormPrice(&f, n, s.nQuote == 1 ? fBid : fAsk);
                f.bOrderType = ORDER_TYPE_LMT;
            }
        }
    if (!nSide) {
        ShowBatchMessage(hWnd, "Invalid Action. Please Select a Valid Action.", "No Order Placed");
        return -1;
    }
    f.bAction = (uint8_t)nSide;
    PutBatchText(f.szRoute, r.szRoute);
    PutBatchText(f.szUser, GetLoginUser());
    PutBatchText(f.szAccount, pszAccount);
    if (td.Flat.wLimitRangeWarning && f.bOrderType == ORDER_TYPE_LMT) {
        bool bPercent = (td.Flat.bOrderOptions & 0x10) != 0;
        double dRange = td.Flat.fLimitRange;
        // Buys are measured up from the ask, sells and shorts down from the bid. With an ask of
        // 50, a range of 2 in percent mode gives a ceiling of 51; as a plain amount it gives 52.
        // With a bid of 50, the percent floor is 49.
        double dLimit = nSide == 1 ? (bPercent ? fAsk + fAsk * dRange * 0.01 : fAsk + dRange)
                                   : (bPercent ? fBid - fBid * dRange * 0.01 : fBid - dRange);
        const char* pszWarn = nullptr;
        if (nSide == 1 && f.fPrice > dLimit) pszWarn = "Buy Price Exceeds Limit Range";
        if (nSide != 1 && f.fPrice < dLimit) pszWarn = "Sell/Short Price Exceeds Limit Range";
        if (pszWarn && IsLimitConfirmFirm(g_Host.nInstallType) && f.nShares > 0) {
            // These firms' traders may still send it once they have seen the order and the warning
            // (an order of no shares is refused below, before any confirmation).
            char szWarn[128];
            snprintf(szWarn, sizeof szWarn, "%s. Continue? Y/N", pszWarn);
            LogEvent(szWarn);
            // The dialog gets a copy, or an empty record when the row has none, so the row's own
            // data is not handed to it.
            tdOrderExtRec ext = r.AwayOrder ? *r.AwayOrder : tdOrderExtRec{};
            COrderConfirmDlg dlg(hWnd, &f, &ext, n);
            dlg.SetWarningText(szWarn);
            if (dlg.DoModal() != 1) return -1;
        } else if (pszWarn) {
            char sz1[128], sz2[128];
            snprintf(sz1, sizeof sz1, "%s!", pszWarn);
            snprintf(sz2, sizeof sz2, "Order Canceled. [%s: Row %d]", r.szSymbol, nRow + 1);
            ShowBatchMessage(hWnd, sz1, sz2);
            return -1;
        }
    }
    TradeDefaultsAssignFrom(&Level2TradeDefaults, &td);
    // The key travels inside the form; the queue copies it from here to find the orders of a
    // batch.
    f.nExtInt = r.BatchOrder;
    if (r.AwayOrder) {
        uint32_t uFlags = SetOrderExtFlags(r.AwayOrder);
        // With flag 1 or 4 the extra data is copied only when its state is valid; flag 2 alone is
        // enough without that.
        if ((((uFlags & 1) || (uFlags & 4)) && (BatchExtState(r.AwayOrder) & BATCH_EXT_VALID)) || (uFlags & 2))
            memcpy(&f.Ext, r.AwayOrder, sizeof f.Ext);
    }
    if (r.OATS) {
        const ManualTicketRec* m = r.OATS;
        if (m->bFlags & MANUAL_TICKET_ON) f.bTicketFlags |= FORM_TICKET_MANUAL_TIME;
        if (m->bFlags & MANUAL_TICKET_DIRECTED) f.bTicketFlags |= FORM_TICKET_MANUAL_TIME2;
        f.nManualTime = m->nOffset;
        f.nManualTimeSpare = m->nSecond;
    }
    // The short-locate and cam-list keys, each in a code slot of its own (kind << 16 | number).
    int nSlot = 0;
    // Zero keys take no slot, so the used slots stay together from the front. Keys beyond the last
    // slot are dropped.
    auto addKey = [&](int nKey) {
        if (nKey && nSlot < (int)(sizeof f.anCodeSlots / sizeof f.anCodeSlots[0])) f.anCodeSlots[nSlot++] = (uint32_t)nKey;
    };
    if (r.CamCode[0] && GetAccountFlag(GetLoginAccount(), 7) > 0) addKey(FindBatchRecCamListKey(r.CamCode, 3));
    const char* apszCams[] = {r.CamCode1, r.CamCode2, r.CamCode3};
    for (int i = 0; i < 3; ++i) {
        if (!apszCams[i][0]) continue;
        int nId = BatchCamListId(i);
        // Without a trade-in account the key comes from the batch's own cam lists, otherwise from
        // the lists of the named account.
        addKey(IsBlank(r.szTradeInAcct) ? FindBatchRecCamListKey(apszCams[i], nId)
                                        : FindAccountCamListKey(apszCams[i], nId, r.szTradeInAcct));
    }
    if (IsBatchAlgoRoute(r.szRoute, bOtherAccount ? r.szTradeInAcct : nullptr)) {
        if (!r.AwayOrder || strstr(r.szInComplete, "ALGO") || !r.szStrategy[0]) {
            ShowBatchMessage(hWnd, "All Algo Routes must have valid parameters.", "Order will not be sent.");
            return -1;
        }
    }
    int rc = QueueBatchOrder(hWnd, &f, (uint16_t)td.Flat.wNoSmartShort, (td.Flat.bOrderOptions & 0x02) != 0);
    // The row is written back whether or not the order was accepted.
    WtWriteRow(t, 0, nRow, &r);
    // Without pacing a refusal concerns this order alone. With pacing it means the queue could not
    // take the slip, so further rows are not worth trying.
    if (rc < 0) return g_nBatchPacing == -1 ? -1 : -2;
    return 0;
}

// Sends the focused row under the BatchOrder it already holds; no new batch key is made and there
// is no batch confirmation.
void SendSingleBatchRow(HWND hWnd)
{
    tdWinTableRec* t = BatchTableOf(hWnd);
    BatchWindow* w = BatchWindowOf(hWnd);
    if (!t || !w) return;
    tdWtCellPos pos = {};
    if (WtGetCellPos(t, WT_CELL_FOCUS, &pos) < 0) return;
    tdWtPaneRec* p = WtGetPane(t, 0);
    // The focus is a display position, while SubmitBatchRow wants a table row. A position outside
    // the displayed range is passed on unchanged.
    int nRow = p && pos.row >= 0 && pos.row < p->displayCount ? p->display[pos.row] : pos.row;
    SubmitBatchRow(hWnd, nRow, w->Defaults);
}

// Works in two passes: the first tidies, counts and lists the rows, the second numbers and submits
// them. Nothing is submitted until the issue limit and the confirmation have been passed.
void SendBatch(HWND hWnd)
{
    tdWinTableRec* t = BatchTableOf(hWnd);
    BatchWindow* w = BatchWindowOf(hWnd);
    if (!t || !w) return;
    HCURSOR hOld = SetCursor(LoadCursorA(nullptr, IDC_WAIT));
    SetEventLogBatch(true);
    // The destructor restores the cursor, ends batch logging and flushes the log on every way out,
    // including the early returns.
    struct Exit {
        HCURSOR h;
        ~Exit() {
            SetEventLogBatch(false);
            FlushEventLog();
            SetCursor(h);
        }
    } exit = {hOld};
    std::vector<int> rows = BatchDisplayRows(t);
    std::string skipped;
    int nCount = 0;
    std::vector<std::string> issues, programIssues;
    BatchRow r;
    for (int d = 0; d < (int)rows.size(); ++d) {
        int nRow = rows[d];
        if (WtReadRow(t, 0, nRow, &r) < 0) continue;
        char szSym[32];
        snprintf(szSym, sizeof szSym, "%s", r.szSymbol);
        size_t a = strspn(szSym, " "), b = strlen(szSym);
        while (b > a && szSym[b - 1] == ' ') --b;
        szSym[b] = 0;
        // The move includes the final zero: " ibm " becomes "ibm", then "IBM". A symbol of spaces
        // only ends up empty and is skipped just below.
        memmove(szSym, szSym + a, b - a + 1);
        for (char* c = szSym; *c; ++c) *c = (char)toupper((unsigned char)*c);
        PutBatchText(r.szSymbol, szSym);
        if (!r.szSymbol[0] || !strcmp(r.szAction, "Ignore")) {
            char sz[32];
            // Line numbers are display positions counted from 1, so the text reads like " Lines
            // Skipped : 2,5".
            snprintf(sz, sizeof sz, skipped.empty() ? " Lines Skipped : %ld" : ",%ld", (long)(d + 1));
            skipped += sz;
            continue;
        }
        ++nCount;
        // SubmitBatchRow reads the row from the table again, so the tidied symbol has to be stored
        // first.
        WtWriteRow(t, 0, nRow, &r);
        if (g_Host.nInstallType == 120) {
            std::string s = r.szSymbol;
            // Such a symbol is left out of the issue count, but it has already been counted as an
            // order.
            if (s.size() >= 2 && s.back() == '#') continue;
            auto has = [](std::vector<std::string>& v, const std::string& x) {
                for (auto& e : v) if (e == x) return true;
                return false;
            };
            bool bProgram = false;
            for (auto& code : g_aszBatchProgramRoutes)
                if (code[0] && !strcmp(code, r.szRoute)) bProgram = true;
            if (bProgram) {
                if (!has(programIssues, s) && !has(issues, s)) programIssues.push_back(s);
            } else if (!has(issues, s)) {
                issues.push_back(s);
                // A symbol sent both by a program route and by another route counts once, as an
                // ordinary issue.
                for (size_t i = 0; i < programIssues.size(); ++i)
                    if (programIssues[i] == s) { programIssues.erase(programIssues.begin() + i); break; }
            }
        }
    }
    char szName[64] = "";
    GetDlgItemTextA(hWnd, IDC_BE_FILES, szName, sizeof szName);
    int nNext = NextBatchNumber();
    LogEvent("Start Batch Place Order: [%s] %ld: %ld", szName, (long)nNext, (long)(INT_PTR)hWnd);
    char szLine1[128], szLine2[128];
    snprintf(szLine1, sizeof szLine1, "                  %ld Orders from the Batch will be Placed", (long)nCount);
    if (g_Host.nInstallType == 120) {
        // Program issues count only beside at least one ordinary issue; a batch made up of program
        // routes alone counts as 0. Nine ordinary and five program issues make 14, which still
        // passes.
        int nIssues = issues.empty() ? 0 : (int)(issues.size() + programIssues.size());
        if (nIssues > 14) {
            ShowBatchMessage(hWnd, "Batch Order Exceeds 15 Issues", "Please Change Batch and Re-Submit");
            return;
        }
    }
    std::string second = skipped.empty() ? " All lines will be processed" : skipped;
    if (second.size() > 55) {
        // Text longer than 55 characters is cut at the first comma from position 50 on, so no line
        // number is split. With no comma there, it stays whole.
        size_t k = second.find(',', 50);
        if (k != std::string::npos) second = second.substr(0, k) + "...";
    }
    snprintf(szLine2, sizeof szLine2, "%s", second.c_str());
    LogEvent("%s", szLine1);
    LogEvent("%s", szLine2);
    if (!(w->Prefs.bFlags & BATCH_PREF_NO_CONFIRM)) {
        SetSystemMessageLine(g_szSysMsgLine1, szLine1);
        SetSystemMessageLine(g_szSysMsgLine2, szLine2);
        if (ShowShortSaleConfirm(hWnd, 0, hWnd) != 1) {
            LogEvent("Selected No Don't Place All Orders");
            return;
        }
    }
    if (!nCount) return;
    int nKey = nNext > 0 ? nNext : 0;
    // The upper part must grow with each batch. If the current key is 0x00030001 and the next
    // number is 0x00030002, both have 3 there, so the key becomes 0x00040001.
    if ((nKey >> 16) <= (g_nCurrentBatchNumber >> 16)) nKey = (((g_nCurrentBatchNumber >> 16) + 1) << 16) | 1;
    g_nCurrentBatchNumber = nKey;
    WriteBatchLine(szName[0] ? szName : w->szBatchName, nKey, 'N', "NEW");
    // If the slip file does not open, the slip lines are left out but the orders still go.
    FILE* fDay = OpenBatchSlipFile();
    ++g_nBatchRunCount;
    for (int nRow : rows) {
        if (WtReadRow(t, 0, nRow, &r) < 0) continue;
        if (!r.szSymbol[0] || !strcmp(r.szAction, "Ignore")) continue;
        r.BatchOrder = nKey;
        if (fDay) {
            const char* pszSide = SlipSide(r.szAction);
            char szSym[32];
            snprintf(szSym, sizeof szSym, "%s", r.szSymbol);
            int n = SubscribeSymbol(szSym);
            if (pszSide && IsSymbolIndex(n))
                WriteSlipLine(fDay, nKey, r.szSymbol, pszSide, GetEffectiveBid(n), GetEffectiveAsk(n), QBuf[n].fLast);
        }
        // Stores the new batch key before SubmitBatchRow reads the row; otherwise the form would
        // carry the old one.
        WtWriteRow(t, 0, nRow, &r);
        if (SubmitBatchRow(hWnd, nRow, w->Defaults) == -2) break;
    }
    if (fDay) fclose(fDay);
    LogEvent("End Batch Place Order %ld", (long)(INT_PTR)hWnd);
}

void CancelLastBatch(HWND)
{
    int nBatch = GetCurrentOrderBatchNo();
    // Falls back on the last key made here when the order records give no batch number.
    if (nBatch < 1) nBatch = g_nCurrentBatchNumber;
    if (nBatch < 1) return;
    // Waiting slips are cancelled first, so none of them is sent after the server has been asked
    // to cancel the batch.
    CancelQueuedBatchOrders(nBatch);
    if (SendCancelAll590(GetLoginAccount(), CANCEL_ALL_BATCH, nBatch)) LogEvent("Cancel All Batch (%ld)", (long)nBatch);
}
