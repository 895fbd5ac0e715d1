// Cancel/replace and spawn from the rows of the order pages. Nothing reaches the server before
// SendOrder, the change to market's 519 or the spread send: every refusal is a box or a log line.
#include "orders/CxlRep.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <string>

#include "StrategyRec.h"
#include "SpreadTicket.h"
#include "WinTbl.h"
#include "feed/Feed.h"
#include "feed/QuoteRecord.h"
#include "level2/Level2Window.h"
#include "level2/OrderTypes.h"
#include "level2/TicketState.h"
#include "links/Kdf.h"
#include "links/LinkNeighbours.h"
#include "monitor/AccountMonitor.h"
#include "options/SpreadTicketOld.h"
#include "orders/BidOfferTicket.h"
#include "orders/EqCxlRep.h"
#include "orders/OrderConfirm.h"
#include "orders/OrderSend.h"
#include "orders/SpreadStrategy.h"
#include "portfolio/CxlRepConfirm.h"
#include "portfolio/OrderTexts.h"
#include "portfolio/Portfolio.h"
#include "portfolio/PortfolioRows.h"
#include "portfolio/SpreadOrders.h"
#include "toolkit/EventLog.h"
#include "toolkit/GwTrade.h"
#include "toolkit/GwUtil.h"
#include "toolkit/MsgBox.h"
#include "toolkit/ToolkitHost.h"

// Carries a row of the order pages into a cancel/replace, a change to market or a spawned ticket.
// RunCxlRepPageCommand and OnCxlRepPageNotify pass the chosen row or table to CancelReplaceOrder
// or fnCancelAwayOrder. Both look for a spread entry first, then for a single option, and treat
// what is left as a plain order. A plain replace runs through the shared g_BidOfferForm and
// g_BidOfferExt: they are filled, edited by the ticket, confirmed and handed to SendOrder, in that
// order. Strategies built for a spread ticket belong to the function that built them, which frees
// their legs.
bool g_bNewSpreadTicket = true;
// Has an effect just together with g_bNewSpreadTicket: a single option is then replaced through
// the spread ticket instead of the bid/offer ticket. The next flag does the same for spawning.
bool g_bSingleOptionCxlRep = false;
bool g_bSingleOptionSpawn = false;

namespace {

const char kSource[] = ".\\src\\EqCxlRep";
const char kNotOriginatorCxlRep[] = "You were not the originator of this Spread Trade.\nCxl/Rep can not be completed.";
const char kNotOriginatorSpawn[] = "You were not the originator of this Spread Trade.\nSpawn can not be completed.";
const char kSpreadLookupError[] = "Spread Look-up Error";
enum { kPendingTable = 5957 };

// Row texts are pointers that may be null; this lets them be compared, printed or indexed at [0]
// without a test at each use.
const char* Text(const char* p) { return p ? p : ""; }

// Record fields have a fixed width and may be full with no terminator, so the length is bounded by
// the field.
std::string Field(const char* p, size_t n) { return std::string(p, strnlen(p, n)); }

std::string OrderNoOf(const tdOrderRowCommon& c) { return Field(c.szOrderNo, sizeof c.szOrderNo); }

// Clears the whole field, then copies at most nMax characters. One byte stays zero even when nMax
// reaches the field size, so the result is terminated.
void CopyText(char* pszField, size_t cbField, const char* pszText, size_t nMax)
{
    memset(pszField, 0, cbField);
    const char* p = Text(pszText);
    size_t n = strnlen(p, nMax < cbField ? nMax : cbField - 1);
    memcpy(pszField, p, n);
}

void LogKdf(int nLine, const char* pszWhat, int rc) { LogEvent("%s,(%d): %s KDFAPI RETCODE:%d", kSource, nLine, pszWhat, rc); }

// An empty or null symbol gives 0 without a lookup. Callers pass the result through IsSymbolIndex
// before using it on the quote tables.
int SymbolIndexOf(const char* pszSymbol)
{
    char sz[32];
    snprintf(sz, sizeof sz, "%s", Text(pszSymbol));
    return sz[0] ? LookupSymbolIndex(sz, 0) : 0;
}

int ProductKindOf(const char* pszSymbol)
{
    int n = SymbolIndexOf(pszSymbol);
    return IsSymbolIndex(n) && QExt ? QExt[n].eProductType : 0;
}

// A spread's parent row can carry its own number as parent id; it counts as a leg just when the
// two differ.
bool IsChildLeg(const tdOrderRowCommon& c)
{
    const char* p = Text(c.pszComplexParentId);
    return *p && strncmp(p, c.szOrderNo, sizeof c.szOrderNo) != 0;
}

// The row's spread order entry: a complex symbol ('~') is the spread's parent, any other row
// may be one of its legs.
bool LookUpSpread(const tdOrderRowCommon& c, SpreadOrderEntry* pEntry)
{
    // The entry is both question and answer: one order number goes in as the key and the callers
    // read the result from the same record. Clearing it keeps old contents out of the search.
    memset(pEntry, 0, sizeof *pEntry);
    std::string no = OrderNoOf(c);
    if (Text(c.pszSymbol)[0] == '~') {
        CopyText(pEntry->szParentOrderNo, sizeof pEntry->szParentOrderNo, no.c_str(), 23);
        return FindSpreadOrderEntry(pEntry);
    }
    CopyText(pEntry->szLegOrderNo, sizeof pEntry->szLegOrderNo, no.c_str(), 23);
    return FindSpreadOrderEntry2(pEntry);
}

// Row texts are pointers into string pools, so a new text is added to the pool and the field
// pointed at it. A failure is logged and the caller goes on. nLine is the caller's line, so the
// log points there.
void Intern(int nPool, const char* pszText, const char** ppField, const char* pszWhat, int nLine)
{
    int rc = g_Kdf.AddString(nPool, pszText, ppField);
    if (rc < 0)
        LogKdf(nLine, pszWhat, rc);
}

// The table a row lookup goes to: the window's own Pending Orders table with the flag, else the
// Portfolio window's.
tdWinTableRec* PendingTableFor(HWND hWnd, bool bOwnTable)
{
    // The account monitor hands out its table itself; in other windows it is the child control
    // kPendingTable. With no host window the result is null, which callers must expect.
    if (bOwnTable && hWnd && IsAccountMonitorWindow(hWnd))
        return AccountMonitorPendingTable(hWnd);
    HWND hHost = bOwnTable && hWnd ? hWnd : FindPortfolioWindow();
    return hHost ? WtFromWindow(GetDlgItem(hHost, kPendingTable)) : nullptr;
}

// Uses the symbol's own price format, and two decimals when the symbol is unknown or its format is
// 0.
std::string PriceText(const tdOrderFormRec& f)
{
    int n = SymbolIndexOf(f.szSymbol);
    uint32_t uFormat = IsSymbolIndex(n) ? SymbolPriceFormat(n) : 0;
    char sz[32];
    if (uFormat)
        WtFormatFloat(sz, f.fPrice, (int)uFormat);
    else
        snprintf(sz, sizeof sz, "%.2f", (double)f.fPrice);
    return sz;
}

// The discretion value of a row: the Trail/Stp amount raised by 20 for "Disc-Lmt", and for the
// pegs that carry one; 0 (no discretion) otherwise.
float DiscretionOf(const PENDINGREC1& r)
{
    // "0.05" on a "Disc-Lmt" row gives 20.05, an offset FormatOrderTypeTextEx recognises as
    // discretion by being 20 or more. A zero amount still gives 20 for "Disc-Lmt", but 0 for the
    // pegs, where it means there is no discretion.
    const char* pszType = Text(r.Common.pszType);
    char sz[sizeof r.szTrailStop + 1];
    snprintf(sz, sizeof sz, "%.*s", (int)sizeof r.szTrailStop, r.szTrailStop);
    float fAmount = (float)atof(sz);
    if (strstr(pszType, "Disc-Lmt"))
        return fAmount + 20.0f;
    if ((strstr(pszType, "Peg-Prime") || strstr(pszType, "Peg-Mid") || strstr(pszType, "Peg-Win")) && fAmount != 0)
        return fAmount + 20.0f;
    return 0;
}

} // namespace

// Builds the form for a replacement from the pending row. Fields not set here stay zero, the time
// in force among them; ChangeOrderToMarket sets that one itself.
void FillReplaceForm(const PENDINGREC1& r, tdOrderFormRec* pForm)
{
    const tdOrderRowCommon& c = r.Common;
    tdOrderFormRec& f = *pForm;
    memset(&f, 0, sizeof f);
    char szPrice[sizeof c.szPrice + 1];
    snprintf(szPrice, sizeof szPrice, "%.*s", (int)sizeof c.szPrice, c.szPrice);
    ParsePriceText(szPrice, &f);
    // Comes after ParsePriceText so that the number read here is the one that stands in fPrice. A
    // text that is no number, such as "MKT", gives 0.
    f.fPrice = (float)atof(szPrice);
    // The open quantity, not the original one: what has been executed must not be ordered again.
    // An amend puts the full share count back afterwards.
    f.nShares = c.nPending;
    if (c.nBatch > 0)
        f.nExtInt = c.nBatch;
    CopyText(f.szSymbol, sizeof f.szSymbol, c.pszSymbol, 19);
    f.bTicketMode = 5;
    f.bAction = (uint8_t)c.nActionCode;
    int n = SymbolIndexOf(c.pszSymbol);
    // With an unknown symbol the feed type and class stay zero.
    if (IsSymbolIndex(n)) {
        f.bFeedType = (uint8_t)QBuf[n].cExchange;
        f.bClass = (uint8_t)QBuf[n].cRegion;
    }
    f.fOffset = DiscretionOf(r);
    f.bOrderType = (uint8_t)GetOrderPriceKind(c.pszType);
    if (c.nReservedShares > 0)
        f.nShares2 = c.nReservedShares;
    CopyText(f.szAccount, sizeof f.szAccount, c.pszAccount, 15);
}

namespace {

bool IsOvernight(const KDF_ORDER_REC* pRec, bool bRead)
{
    // A record that could not be read counts as not overnight.
    return bRead && (pRec->bOrderFlags & KDF_OF_OVERNIGHT) != 0;
}

// Hands a strategy to a spread ticket, which copies it during the message.
void SendStrategy(HWND hTicket, StrategyRec* s)
{
    // SendMessage returns after the ticket has handled the message. A posted message would arrive
    // when the caller has already freed the legs and left the stack frame that holds the record.
    if (hTicket)
        SendMessageA(hTicket, UM_LOADSTRATEGY, 0, reinterpret_cast<LPARAM>(s));
}

// Replaces a spread as a whole, whichever of its rows was chosen. It needs the template file, so a
// user who has none gets the box and nothing else happens. The row is the caller's working copy
// and is changed here.
void CancelReplaceSpreadRow(HWND hWnd, PENDINGREC1& r, const SpreadOrderEntry& e, int nFlags)
{
    char szTemplate[MAX_PATH];
    if (!OwnSpreadTemplate(e, szTemplate, sizeof szTemplate)) {
        ShowMessageBox(hWnd, kNotOriginatorCxlRep, kSpreadLookupError, MB_OK | MB_ICONWARNING);
        return;
    }
    // The ids from the spread entry go into the row first, since the parent lookup below and the
    // older ticket work from the row.
    Intern(IDF_P_ORDER_COMPLEX_ID, e.szComplexOrderId, &r.Common.pszComplexOrderId,
           "Kdf.AddString failed to add IDF_P_ORDER_COMPLEX_ID", __LINE__);
    Intern(IDF_P_ORDER_PARENT_ID, e.szParentOrderNo, &r.Common.pszComplexParentId,
           "Kdf.AddString failed to add IDF_P_ORDER_PARENT_ID", __LINE__);
    tdWinTableRec* t = PendingTableFor(hWnd, (nFlags & CXLREP_OWN_TABLE) != 0);
    if (!t)
        return;
    PENDINGREC1 parent;
    // Open and executed counts are those of the parent order; if its row is not in the table, the
    // chosen row's counts stay.
    if (ReadPendingRowByOrderNo(t, r.Common.pszComplexParentId, &parent)) {
        r.Common.nPending = parent.Common.nPending;
        r.Common.nExecuted = parent.Common.nExecuted;
    }
    if (!g_bNewSpreadTicket) {
        OpenSpreadTkt(hWnd, SPREAD_TKT_CXLREP, &r);
        return;
    }
    StrategyRec s;
    InitStrategyRec(&s);
    // Zero means the template could not be read. The legs are freed on this exit too, as on each
    // exit after InitStrategyRec.
    if (ReadSTWTxtOrderTemplate(&s, szTemplate, e.szParentOrderNo) == 0) {
        LogEvent("File reading error when spawning a spread trade");
        FreeStrategyLegs(&s);
        return;
    }
    CalcSTWLeaves(&s, e);
    // Must follow CalcSTWLeaves, to use the leg amounts as it leaves them. An amount of 20 at
    // ratio 2 gives a spread quantity of 10; the test keeps a zero ratio out of the division.
    if (s.legs && s.legCount > 0 && s.legs[0].Ratio != 0)
        s.Quantity = s.legs[0].Amount / s.legs[0].Ratio;
    SendStrategy(OpenCxlRepSpreadTicket(hWnd, 0, e.szParentOrderNo), &s);
    FreeStrategyLegs(&s);
}

} // namespace

bool SpreadTemplateName(const char* pszParentOrderNo, char* pszOut, int cchOut)
{
    if (!pszOut || cchOut < 1)
        return false;
    // Emptied at once, so a refused name leaves an empty string and not a half-made one.
    pszOut[0] = 0;
    // The parent order number comes from the order server: a name it makes must stay a file of
    // the working folder, else the template counts as missing.
    int n = snprintf(pszOut, (size_t)cchOut, "~%s-%s.dat", Text(pszParentOrderNo), Text(GetLoginDomain()));
    // A name cut to fit could match some other file, so truncation is refused like an empty order
    // number. Order number 123 in domain ABC gives "~123-ABC.dat".
    if (n < 0 || n >= cchOut || !pszParentOrderNo || !*pszParentOrderNo || !IsBareFileName(pszOut)) {
        LogEvent("Spread template name refused: ~%s-%s.dat", Text(pszParentOrderNo), Text(GetLoginDomain()));
        pszOut[0] = 0;
        return false;
    }
    return true;
}

bool OwnSpreadTemplate(const SpreadOrderEntry& e, char* pszName, int cchName)
{
    // The name is built just for spreads the entry marks as owned. On success pszName holds it for
    // the caller to read the template.
    if (!e.bOwner || !SpreadTemplateName(e.szParentOrderNo, pszName, cchName))
        return false;
    // Opened just to see that the file is there and readable; the relative name resolves in the
    // working folder.
    FILE* pFile = fopen(pszName, "rb");
    if (pFile)
        fclose(pFile);
    return pFile != nullptr;
}

bool FindPendingRowByOrderNo(HWND hWnd, int nTableId, const char* pszOrderNo, PENDINGREC1* pRow, bool bOwnTable)
{
    if (!pRow)
        return false;
    // The window's own pending table serves the flag or a table id of 0, another id names a child
    // control. When neither yields a table, the Portfolio window's is used.
    tdWinTableRec* t = nullptr;
    if (hWnd && (bOwnTable || nTableId == 0))
        t = PendingTableFor(hWnd, true);
    else if (hWnd)
        t = WtFromWindow(GetDlgItem(hWnd, nTableId));
    if (!t)
        t = PendingTableFor(nullptr, false);
    return ReadPendingRowByOrderNo(t, pszOrderNo, pRow);
}

// Order of the checks matters: consent for another user's order, spread, leg, single option, pair,
// and then the plain order with its ticket. Each special case returns, so the plain path need not
// think of it.
void CancelReplaceOrder(HWND hWnd, const PENDINGREC1* pRow, int nFlags)
{
    if (!pRow || pRow->Common.iOrderId < 1)
        return;
    // A working copy: the spread path writes ids and counts into it and a leg is swapped for its
    // parent, while the caller's row stays as it was.
    PENDINGREC1 r = *pRow;
    if (!ConfirmOtherUserOrder(hWnd, r.Common, true))
        return;
    const bool bOwnTable = (nFlags & CXLREP_OWN_TABLE) != 0;

    SpreadOrderEntry spread;
    // Comes before the leg test, because a leg with a spread entry must go to the spread ticket.
    // Just a leg without an entry reaches the parent lookup below.
    if (LookUpSpread(r.Common, &spread)) {
        CancelReplaceSpreadRow(hWnd, r, spread, nFlags);
        return;
    }
    // A leg is replaced by its complex order as a whole.
    if (IsChildLeg(r.Common)) {
        PENDINGREC1 parent;
        if (!ReadPendingRowByOrderNo(PendingTableFor(hWnd, bOwnTable), r.Common.pszComplexParentId, &parent)) {
            LogEvent("Cxl/Rep of %s: parent order %s not found", OrderNoOf(r.Common).c_str(), Text(r.Common.pszComplexParentId));
            return;
        }
        // From here on number, symbol and open quantity are the parent's.
        r = parent;
    }
    if (ProductKindOf(r.Common.pszSymbol) == PRODUCTTYPE_OPTION && g_bNewSpreadTicket && g_bSingleOptionCxlRep) {
        StrategyRec s;
        InitStrategyRec(&s);
        if (ConvertOrderRecToStrategyRec(&r.Common, &s, true) < 0)
            ShowMessageBox(hWnd, "Cxl/Rep was not able to open.", "Cxl/Rep Error", MB_OK | MB_ICONWARNING);
        else
            SendStrategy(OpenCxlRepSpreadTicket(hWnd, 0, r.Common.szOrderNo), &s);
        // Done on both branches; by now SendStrategy has returned, so the ticket no longer needs
        // these legs.
        FreeStrategyLegs(&s);
        return;
    }

    KDF_ORDER_REC rec;
    memset(&rec, 0, sizeof rec);
    int rc = g_Kdf.GetOrderRec(r.Common.iOrderId, &rec);
    bool bRead = rc > 0;
    // A failed read is logged and the replace goes on; with bRead false the pair and overnight
    // tests do not match.
    if (!bRead)
        LogKdf(__LINE__, "KDF_ORDER_REC ERROR*** ", rc);
    // A pair order does not reach the bid/offer ticket. It goes to fnPairs while its status code
    // is below 2, and otherwise the request ends here.
    if (bRead && (rec.bPairMarks & KDF_PM_PAIR)) {
        if (r.Common.nStatusCode < 2)
            fnPairs(g_Host.hFrame, 1, r.Common.iOrderId);
        return;
    }

    // OpenBidOfferTicket is not passed the form: it shares this global, so the form must be filled
    // before the call, and the trader's values are read from it afterwards.
    tdOrderFormRec& f = g_BidOfferForm;
    FillReplaceForm(r, &f);
    int nMode = 3;
    if (nFlags & CXLREP_AMEND) {
        // An amend changes the order itself, so it starts from the full share count and not from
        // what is still open.
        f.nShares = r.Common.nShares;
        std::string parentId = Field(r.Common.szParentOrderId, sizeof r.Common.szParentOrderId);
        // A parent id equal to the order's own number does not make it a staged child, so it is
        // left out.
        if (!parentId.empty() && parentId != OrderNoOf(r.Common)) {
            f.bStageFlags |= FORM_STAGE_STAGED;
            CopyText(f.szStageText, sizeof f.szStageText, parentId.c_str(), 19);
        }
        if (IsOvernight(&rec, bRead)) {
            ShowWarningMessage(hWnd, "Overnight Orders Cannot Be Amended", "");
            return;
        }
        nMode = 6;
    }

    std::string orderNo = OrderNoOf(r.Common);
    char szPrice[32] = "";
    // Zero means the trader left the ticket without going on. The shared extension record is
    // cleared so its contents do not turn up with the next order.
    if (OpenBidOfferTicket(hWnd, nMode, orderNo.c_str(), bOwnTable ? 1 : 0, szPrice) == 0) {
        memset(&g_BidOfferExt, 0, sizeof g_BidOfferExt);
        return;
    }
    tdOrderExtRec& x = g_BidOfferExt;
    const char* pszRowAlgo = Text(r.pszAlgoText);
    // Taken before the row's text may be put into the same field further down.
    const bool bTicketAlgo = x.pszAlgoText && *x.pszAlgoText;
    if (CxlRepConfirmEnabled == 1) {
        // The order as it stands beside the ticket's form with its price text; a decline is
        // logged by the confirmation.
        const char* pszAlgo = *pszRowAlgo ? pszRowAlgo : (bTicketAlgo ? x.pszAlgoText : nullptr);
        if (!ConfirmCancelReplace(&r, hWnd, pszAlgo, &f, nullptr, PriceText(f).c_str(), nullptr))
            return;
    }

    // Login and order codes are stamped on after the ticket and the confirmation, just before
    // sending.
    CopyText(f.szDomain, sizeof f.szDomain, GetLoginDomain(), 15);
    CopyText(f.szUser, sizeof f.szUser, GetLoginUser(), 15);
    CopyText(f.szCodeText, sizeof f.szCodeText, r.Common.pszMmOrderId, 23);
    const char* pszPrefix;
    tdOrderExtRec* pExt = nullptr;
    if (nFlags & CXLREP_AMEND) {
        pszPrefix = (nFlags & CXLREP_AMEND_STAGE) ? "AMEND STAGE" : "AMEND";
        pExt = &x;
    } else if (*pszRowAlgo) {
        // The row's algo text decides whether the extension record goes along; a plain replace
        // sends none. The prefix differs so the log shows which way was taken.
        pszPrefix = "CXL RPL VASK ";
        pExt = &x;
        if (!bTicketAlgo) {
            // The ticket kept the order's own parameters: they go with the replace (the form
            // names the symbol, route, shares and side).
            Intern(IDF_P_ALGO_DATA, pszRowAlgo, &x.pszAlgoText, "Kdf.AddString failed to add IDF_P_ALGO_DATA", __LINE__);
        }
    } else {
        pszPrefix = "CXL RPL NON VASK ";
    }
    int nSent = SendOrder(&f, orderNo.c_str(), r.Common.nPending, pExt, nullptr, true);
    // Cleared after SendOrder and not before, because pExt may point to this very record.
    memset(&x, 0, sizeof x);
    if (nSent < 0) {
        // SendOrder told the trader why; the log must not read as if the replace went out.
        LogEvent("%s %s %s not sent", pszPrefix, orderNo.c_str(), Text(r.Common.pszSymbol));
        return;
    }
    // Reached just when SendOrder did not refuse. Price, open quantity and details are those of
    // the row, so the line describes the order being replaced.
    LogEvent("%s %s %s PEND%d %s P%s D%s", pszPrefix, orderNo.c_str(), Text(r.Common.pszSymbol), (int)r.Common.nPending,
             Text(r.Common.pszAction), Field(r.Common.szPrice, sizeof r.Common.szPrice).c_str(),
             Field(r.szDetails, sizeof r.szDetails).c_str());
}

// Turns a pending order into a market order. pszShares, when not empty, replaces the row's share
// count; text that is no number counts as 0.
void ChangeOrderToMarket(HWND hWnd, int nTableId, const char* pszShares, const char* pszOrderNo, bool bOwnTable)
{
    PENDINGREC1 r;
    memset(&r, 0, sizeof r);
    if (!FindPendingRowByOrderNo(hWnd, nTableId, pszOrderNo, &r, bOwnTable))
        return;
    if (!ConfirmOtherUserOrder(hWnd, r.Common, true))
        return;
    // The row must carry exactly the requested number; a different one ends the request before
    // anything is sent.
    if (pszOrderNo && OrderNoOf(r.Common) != pszOrderNo)
        return;
    if (pszShares && *pszShares)
        r.Common.nShares = atoi(pszShares);
    if (CxlRepConfirmEnabled == 1) {
        // The confirmation shows the order as it stands beside a Day market order of its shares.
        const PENDINGREC1 earlier = r;
        tdOrderFormRec market;
        FillReplaceForm(earlier, &market);
        market.bOrderType = ORDER_TYPE_MKT;
        market.bTimeInForce = TIF_DAY;
        // Type and price are changed in r after earlier was copied, so the confirmation can still
        // show the order's former type and price.
        int rc = g_Kdf.AddString(IDF_P_ORDER_TYPE, "MKT", &r.Common.pszType);
        if (rc < 0)
            LogEvent("%s,(%d): %s KDFAPI RETCODE:%d", kSource, __LINE__, "Kdf.AddString failed to add IDF_P_ORDER_TYPE", rc);
        CopyText(r.Common.szPrice, sizeof r.Common.szPrice, "MKT", 3);
        const char* pszAlgo = r.pszAlgoText && *r.pszAlgoText ? r.pszAlgoText : nullptr;
        if (!ConfirmCancelReplace(&earlier, hWnd, pszAlgo, &market, nullptr, "MKT", nullptr))
            return;
    }
    // An order without a number cannot be addressed, so nothing is sent for it.
    if (r.Common.szOrderNo[0])
        CancelOrder(hWnd, &r, CANCEL_MODE_TO_MARKET, true);
}

namespace {

// The selected row of an order table (a Pending Orders or an Orders row: the part they share
// is read); its physical row, or -1.
int SelectedRow(tdWinTableRec* t, ORDERSREC1* pRow)
{
    memset(pRow, 0, sizeof *pRow);
    tdWtCellPos pos = {};
    if (WtGetCellPos(t, WT_CELL_FOCUS, &pos) < 0 || pos.row < 0)
        return -1;
    // The focus is a position on screen, while reading needs the physical row; the two can differ,
    // for instance in a sorted table.
    int nRow = WtDisplayToRow(t, 0, pos.row);
    if (nRow < 0)
        return -1;
    // A pending row is shorter than an Orders row: read into a buffer that holds either.
    union {
        ORDERSREC1 orders;
        PENDINGREC1 pending;
        unsigned char ab[1024];
    } u;
    memset(&u, 0, sizeof u);
    int nLength = WtGet(t, WT_ROW_LENGTH, 0, nullptr);
    // The table writes a full row into u, so its length is checked against the buffer first.
    if (nLength <= 0 || nLength > (int)sizeof u || WtDo(t, WT_ROW_READ, nRow, &u) < 0)
        return -1;
    // Works for either kind of row as long as Common lies at the same place in both records. The
    // rest of pRow stays zero and must not be relied on.
    pRow->Common = u.orders.Common;
    return nRow;
}

void SpawnFromSpread(HWND hWnd, int nCommand, const SpreadOrderEntry& e)
{
    char szTemplate[MAX_PATH];
    // As with a replace, spawning needs the template, so without one the request ends with the
    // box.
    if (!OwnSpreadTemplate(e, szTemplate, sizeof szTemplate)) {
        ShowMessageBox(hWnd, kNotOriginatorSpawn, kSpreadLookupError, MB_OK | MB_ICONWARNING);
        return;
    }
    if (g_bNewSpreadTicket) {
        StrategyRec s;
        InitStrategyRec(&s);
        if (ReadSTWTxtOrderTemplate(&s, szTemplate, e.szParentOrderNo) == 0) {
            // Leaves are worked out just for the leaves command; the plain spawn keeps the
            // template's quantities. A negative result opens no ticket.
            LogEvent("File reading error when spawning a spread trade");
        } else if (nCommand == CMD_SPAWN_LEAVES_TICKET && CalcSTWLeaves(&s, e) < 0) {
            ShowMessageBox(hWnd, "The leaves quantity for one or more legs of the Spread Order is zero. Unable to Spawn.",
                           "Spawn Error", MB_OK | MB_ICONWARNING);
        } else {
            SendStrategy(OpenSpreadTicket(hWnd, 0, 0), &s);
        }
        FreeStrategyLegs(&s);
        return;
    }
    tdSpreadSpawnEntry spawn;
    memset(&spawn, 0, sizeof spawn);
    spawn.Entry = e;
    if (nCommand == CMD_SPAWN_LEAVES_TICKET) {
        int nId = g_Kdf.FindOrderId(e.szParentOrderNo);
        // Without an order id there is nothing to read the leaves from, so no ticket opens. If
        // just the record cannot be read, the ticket still opens, with nLeaves at -1.
        if (nId < 1) {
            LogKdf(__LINE__, "fnCancelAwayOrder looking for orderid.", nId);
            return;
        }
        KDF_ORDER_REC rec;
        memset(&rec, 0, sizeof rec);
        int rc = g_Kdf.GetOrderRec(nId, &rec);
        if (rc <= 0) {
            LogKdf(__LINE__, "KDF_ORDER_REC ERROR*** ", rc);
            spawn.nLeaves = -1;
        } else {
            spawn.nLeaves = SpawnLeavesQuantity(rec);
        }
    }
    OpenSpreadTkt(g_Host.hFrame, SPREAD_TKT_TEMPLATE, &spawn);
}

} // namespace

// Serves both spawn commands and the replace of an order routed away. It works from the selected
// row and ends by opening a level 2 ticket with a prepared form, unless the row is a spread or a
// single option bound for the spread ticket. It sends no order itself.
void fnCancelAwayOrder(HWND hWnd, int nCommand, tdWinTableRec* pTable)
{
    if (!pTable || WtGet(pTable, WT_ROW_COUNT, 0, nullptr) <= 0)
        return;
    ORDERSREC1 row;
    if (SelectedRow(pTable, &row) < 0) {
        SetSystemMessageLine(g_szSysMsgLine1, "Please Select an Order first");
        SetSystemMessageLine(g_szSysMsgLine2, "");
        ShowSystemMessage(hWnd, 2, hWnd);
        return;
    }
    const tdOrderRowCommon& c = row.Common;
    std::string orderNo = OrderNoOf(c);
    bool bSpawn = nCommand == CMD_SPAWN_ORDER_TICKET || nCommand == CMD_SPAWN_LEAVES_TICKET;
    // Pairs are refused for the two spawn commands; the away command is checked by route instead.
    if (bSpawn && IsPairsOrder(orderNo.c_str())) {
        ShowPairsSpawnError(hWnd);
        return;
    }
    if (nCommand == CMD_CXLREP_AWAY_ORDER && strcmp(Text(c.pszRoute), "AWAY") != 0) {
        ShowWarningMessage(hWnd, "This Order is not an AWAY Order.", "Cxl/Rep not Executed.");
        return;
    }
    SpreadOrderEntry spread;
    if (LookUpSpread(c, &spread)) {
        SpawnFromSpread(hWnd, nCommand, spread);
        return;
    }
    // The open orders read further down are those of the Portfolio window, so without it the
    // request ends quietly.
    if (!FindPortfolioWindow())
        return;
    // A complex symbol that gets this far had no spread entry, so there is no template to open.
    if (Text(c.pszSymbol)[0] == '~') {
        ShowMessageBox(hWnd, "Spread Trade Template was not found", kSpreadLookupError, MB_OK | MB_ICONWARNING);
        return;
    }
    tdOrderFormRec form;
    BuildOrderFormFromOrderRow(&row, &form);
    // An away replace is a new ticket that carries the number of the order it replaces, the away
    // flag and the same account.
    if (nCommand == CMD_CXLREP_AWAY_ORDER) {
        CopyText(form.szReplaceOrderNo, sizeof form.szReplaceOrderNo, orderNo.c_str(), 19);
        form.bTicketFlags |= FORM_TICKET_AWAY_FROM_WORK;
        CopyText(form.szAccount, sizeof form.szAccount, c.pszAccount, 15);
    }
    if (ProductKindOf(c.pszSymbol) == PRODUCTTYPE_OPTION && g_bNewSpreadTicket && g_bSingleOptionSpawn) {
        StrategyRec s;
        InitStrategyRec(&s);
        if (ConvertOrderRecToStrategyRec(&c, &s, nCommand == CMD_SPAWN_LEAVES_TICKET) < 0)
            ShowMessageBox(hWnd, "Spawn was not able to open.", "Spawn Error", MB_OK | MB_ICONWARNING);
        else
            SendStrategy(OpenSpreadTicket(hWnd, 0, 0), &s);
        FreeStrategyLegs(&s);
        return;
    }
    char szType[64];
    snprintf(szType, sizeof szType, "%s", Text(c.pszType));
    // Holds pointers to orderNo and szType, so both must live until the setup calls below have
    // returned.
    tdSpawnWorkOrder w = {orderNo.c_str(), 0.0f, szType};
    PENDINGREC1 pending;
    // An order no longer in the pending table leaves the offset at 0.
    if (ReadPendingRowByOrderNo(PendingTableFor(nullptr, false), orderNo.c_str(), &pending)) {
        char sz[sizeof pending.szTrailStop + 1];
        snprintf(sz, sizeof sz, "%.*s", (int)sizeof pending.szTrailStop, pending.szTrailStop);
        w.fOffset = (float)atof(sz);
    }
    // The away command matches neither branch and keeps the form as built above.
    if (nCommand == CMD_SPAWN_LEAVES_TICKET)
        SetupSpawnLeavesOrderTicket(&form, w);
    else if (nCommand == CMD_SPAWN_ORDER_TICKET)
        SetupSpawnOrderTicket(w);
    LogEvent("Spawn Order Ticket (%d) from Order No %s", nCommand, orderNo.c_str());
    // The ticket opens beside the page, in the frame the page lives in.
    OpenLevel2ForWorkOrder(hWnd ? GetParent(hWnd) : nullptr, &form);
}

// Toggled by the menu command and read on a double click; off at start.
bool g_bCxlRepOnDoubleClick = false;

namespace {

// Reads the focused row straight into a PENDINGREC1, so hTable must be a Pending Orders table.
// False means no table, no focused row or a failed read.
bool FocusPendingRow(HWND hTable, PENDINGREC1* pRow)
{
    tdWinTableRec* t = WtFromWindow(hTable);
    memset(pRow, 0, sizeof *pRow);
    tdWtCellPos pos = {};
    if (!t || WtGetCellPos(t, WT_CELL_FOCUS, &pos) < 0 || pos.row < 0)
        return false;
    int nRow = WtDisplayToRow(t, 0, pos.row);
    return nRow >= 0 && WtDo(t, WT_ROW_READ, nRow, pRow) >= 0;
}

} // namespace

void AppendCxlRepMenuItems(HMENU hMenu)
{
    AppendMenuA(hMenu, MF_STRING, CMD_CANCEL_REPLACE, "&Cancel / Replace");
    // The check mark is taken from the flag while the menu is being built, so a menu kept across a
    // toggle would show the old state.
    AppendMenuA(hMenu, MF_STRING | (g_bCxlRepOnDoubleClick ? MF_CHECKED : 0), CMD_CXLREP_ON_DBLCLK, "Can/Rep on Dbl Clk");
    AppendMenuA(hMenu, MF_STRING, CMD_SPAWN_ORDER_TICKET, "Spawn Order Ticket");
    AppendMenuA(hMenu, MF_STRING, CMD_SPAWN_LEAVES_TICKET, "Spawn Leaves Order Ticket");
    AppendMenuA(hMenu, MF_STRING, CMD_CXLREP_AWAY_ORDER, "Cxl/Rep AWAY Order");
}

// True means the command belongs here, even when no row was selected and nothing happened.
// Cancel/replace reads the pending table; the spawn and away commands read the orders table.
bool RunCxlRepPageCommand(HWND hWnd, int nCmd, HWND hPendingTable, HWND hOrdersTable)
{
    PENDINGREC1 r;
    switch (nCmd) {
    case CMD_CANCEL_REPLACE:
        if (FocusPendingRow(hPendingTable, &r))
            CancelReplaceOrder(hWnd, &r, 0);
        return true;
    case CMD_CXLREP_ON_DBLCLK: g_bCxlRepOnDoubleClick = !g_bCxlRepOnDoubleClick; return true;
    case CMD_SPAWN_ORDER_TICKET:
    case CMD_SPAWN_LEAVES_TICKET:
    case CMD_CXLREP_AWAY_ORDER: fnCancelAwayOrder(hWnd, nCmd, WtFromWindow(hOrdersTable)); return true;
    default: return false;
    }
}

bool OnCxlRepPageNotify(HWND hWnd, const NMHDR* pHdr, HWND hPendingTable)
{
    // Returning false leaves the message to the caller, so with the option off a double click
    // keeps its usual meaning on the page.
    if (!pHdr || pHdr->hwndFrom != hPendingTable || pHdr->code != (UINT)WTN_LBUTTONDBLCLK || !g_bCxlRepOnDoubleClick)
        return false;
    PENDINGREC1 r;
    if (FocusPendingRow(hPendingTable, &r))
        CancelReplaceOrder(hWnd, &r, 0);
    return true;
}
