/*
 * Turns trade, execution and position records into rows of the Order Details, Order Summary and
 * Open Positions tables, and keeps those rows priced by quote callbacks. An order event reaches a
 * handler, which builds a row on the stack; the row is then merged or added in the Portfolio
 * window's table and in the standalone windows of the same kind. A detail row can travel on by
 * window message and become a summary row. Open position changes also feed the symbol totals in
 * the quote buffer. The row options, the last detail row and the quote buffer are shared state
 * without a lock here.
 */
#include "portfolio/PortfolioRowsBuild.h"
#include "portfolio/PortfolioCommands.h"
#include "portfolio/PortfolioExports.h"
#include "portfolio/TradeReports.h"

#include <math.h>
#include <algorithm>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <string>
#include <vector>

#include "WinTbl.h"
#include "feed/Feed.h"
#include "feed/QuoteRecord.h"
#include "links/Kdf.h"
#include "orders/ConfirmKinds.h"
#include "links/LinkNeighbours.h"
#include "links/OrderHost.h"
#include "links/StatusLine.h"
#include "portfolio/FillReports.h"
#include "portfolio/OrderDetailRows.h"
#include "portfolio/OrderTexts.h"
#include "portfolio/Portfolio.h"
#include "portfolio/PositionPages.h"
#include "quotes/QuotePage.h"
#include "portfolio/PortfolioRows.h"
#include "toolkit/EventLog.h"
#include "toolkit/GwTrade.h"
#include "toolkit/GwUtil.h"
#include "toolkit/ToolkitHost.h"
#include "toolkit/ViewRecords.h"

namespace {

// Overwritten by each BuildOrderDetailRow call that has a trade, even when the row is then shown
// nowhere.
DETAILREC s_lastDetailRow;

// Copies a text of at most cchSrc characters into the field, cut to the field and ended there;
// the rest of the field is zero.
template <size_t N> void Put(char (&field)[N], const char* pSrc, size_t cchSrc = (size_t)-1)
{
    // The field is cleared before the source is read, so the source must not lie inside the same
    // field.
    memset(field, 0, N);
    CopyFieldText(field, N, pSrc, cchSrc);
}
// The text of a field that need not hold its zero.
template <size_t N> std::string FieldText(const char (&field)[N])
{
    // strnlen stops at the field's width, so a text that fills all N characters is read whole and
    // not beyond.
    return std::string(field, strnlen(field, N));
}

// Two texts of one field width are the same, each read as far as its zero.
template <size_t N> bool SameField(const char (&a)[N], const char (&b)[N]) { return strncmp(a, b, N) == 0; }

void LogStore(int nLine, const char* pszText, int nCode)
{
    LogEvent("%s,(%d): %s KDFAPI RETCODE:%d", "PortfolioRows", nLine, pszText, nCode);
}

bool HasRowLayout(tdWinTableRec* t, size_t cbRow)
{
    // Rows are read into and written from fixed structs, so a table with another row length must
    // count as no table; otherwise a read or write would use the wrong size.
    return t && WtGet(t, WT_ROW_LENGTH, 0, nullptr) == (int)cbRow;
}

// The table of a page in the window, when its rows have the layout.
tdWinTableRec* PageTable(HWND hWnd, int nCtrlId, size_t cbRow)
{
    tdWinTableRec* t = hWnd ? WtFromWindow(FindPageTable(hWnd, nCtrlId)) : nullptr;
    return HasRowLayout(t, cbRow) ? t : nullptr;
}

std::vector<HWND> ViewsOfType(int nType)
{
    std::vector<HWND> v;
    if (!g_Host.pfnGetViewsOfType) return v;
    // The array bounds the result to 64 windows. The loop tests both n and 64, so a larger
    // returned count can't run past it, and handles of windows that are gone are dropped.
    HWND ah[64];
    int n = g_Host.pfnGetViewsOfType(ah, nType, 64);
    for (int i = 0; i < n && i < 64; ++i)
        if (ah[i] && IsWindow(ah[i])) v.push_back(ah[i]);
    return v;
}

// The table of a page in the Portfolio window and in the standalone window of its kind.
std::vector<tdWinTableRec*> PageTables(HWND hWnd, int nCtrlId, size_t cbRow, int nViewType)
{
    // The given window's table comes first and the others are compared with it. When hWnd is
    // itself one of the standalone windows its table would otherwise be listed twice, and one
    // execution would be added to it twice.
    std::vector<tdWinTableRec*> v;
    if (tdWinTableRec* t = PageTable(hWnd, nCtrlId, cbRow)) v.push_back(t);
    for (HWND h : ViewsOfType(nViewType))
        if (tdWinTableRec* t = PageTable(h, nCtrlId, cbRow))
            if (v.empty() || v[0] != t) v.push_back(t);
    return v;
}

HWND PortfolioOf(HWND hWnd)
{
    return hWnd && IsWindow(hWnd) ? hWnd : FindPortfolioWindow();
}

int SymbolIndex(const char* pszSymbol)
{
    // Not a plain lookup: the symbol, cut to 31 characters, is subscribed to get its index. An
    // empty text gives 0, and the callers take 0 or less as "no symbol".
    char sz[32];
    Put(sz, pszSymbol, 31);
    return sz[0] ? SubscribeSymbol(sz) : 0;
}

double LastPrice(int nIndex)
{
    // Valid indexes run from 1 to g_nSymbolsAdded. Outside them, or before the quote buffer
    // exists, the price is 0.
    if (!QBuf || nIndex < 1 || nIndex > g_nSymbolsAdded) return 0;
    return RoundPriceToFormat(QBuf[nIndex].fLast, (int)QBuf[nIndex].uiFormat);
}

double Multiplier(int nIndex)
{
    return nIndex > 0 ? GetPriceMultiplier(nIndex, 1.0, 100.0, false, 1.0, false) : 1.0;
}

// Total cost / quantity, to 8 decimals.
double AveragePrice(double dCost, int nQty)
{
    // A quantity of 0 gives 0 instead of a division by zero. Example: a cost of 1000 over 3 shares
    // gives 333.33333333.
    return nQty ? atof(FormatPriceRounded(dCost / nQty, 8)) : 0;
}

double TradingPnL(const AGGREC& r, double dMultiplier)
{
    // APrice is the row's total cost, not a price per share. With 100 shares bought for 1000 and a
    // current price of 10.5 the result is (1050 - 1000) * 1 = 50; the same figures on a side
    // starting with 'S' give -50.
    double d = (r.Qty * r.dCurrPrice - r.APrice) * dMultiplier;
    return r.Side[0] == 'S' ? -d : d;
}

// The Order Summary row of an execution into one table: merged into every matching row, else
// added with its side's colour.
static void MergeAggRowInto(tdWinTableRec* t, const AGGREC& r, int nSideCode, int nSymbol)
{
    if (!t) return;
    const tdPortRowOptions& o = PortRowOptions();
    const double dMult = Multiplier(nSymbol);
    bool bFound = false;
    const int nRows = WtGet(t, WT_ROW_COUNT, 0, nullptr);
    for (int nPos = 0; nPos < nRows; ++nPos) {
        AGGREC e;
        // nPos is a place in the display order, while the value returned is the row number that
        // the write, state and colour calls take. The two must not be mixed.
        const int i = WtDo(t, WT_ROW_READAT, nPos, &e);
        if (i < 0) continue;
        const bool bSameSide = SameField(e.Side, r.Side);
        // With bCombineSameSide the first letter is enough: "B" joins "BC" and "S" joins "SS", but
        // a buy row and a sell row stay apart.
        if (!bSameSide && !(o.bCombineSameSide && e.Side[0] == r.Side[0])) continue;
        if (!SameField(e.Symbol, r.Symbol) || !SameField(e.Account, r.Account)) continue;
        // Each combine option lifts one part of the row's key. With all of them off, user,
        // preference and route must match too.
        if (!o.bCombineUsers && !SameField(e.LoginID, r.LoginID)) continue;
        if (!o.bCombinePrefs && !SameField(e.Pref, r.Pref)) continue;
        if (!o.bCombineRoutes && !SameField(e.route, r.route)) continue;
        // Cost and quantity are summed, and the average is taken again from the sums. 100 shares
        // for 1000 plus 300 for 3600 give 400 for 4600, an average of 11.5; averaging the two
        // averages would give 11.
        e.APrice += r.APrice;
        e.Qty += r.Qty;
        // A merged row shows the user, preference, time and route of the execution merged last;
        // this changes something beyond the time only where a combine option let different values
        // through.
        memcpy(e.LoginID, r.LoginID, sizeof e.LoginID);
        memcpy(e.Pref, r.Pref, sizeof e.Pref);
        memcpy(e.LastTime, r.LastTime, sizeof e.LastTime);
        memcpy(e.route, r.route, sizeof e.route);
        // A row that now mixes "B" with "BC", or "S" with "SS", falls back to the plain letter.
        // The colour below is chosen from the new text, so this must come first.
        if (!bSameSide) Put(e.Side, e.Side[0] == 'B' ? "B" : "S");
        e.dAvgPrice = AveragePrice(e.APrice, e.Qty);
        e.dCurrPrice = r.dCurrPrice;
        e.dTradingPnL = TradingPnL(e, dMult);
        WtDo(t, WT_ROW_WRITE, i, &e);
        WtSet(t, WT_ROW_STATE, i, 0, 0);
        // The same codes as in SetSide, read back from the side text: "BC" gives 4, "B" 1, "SS" 3
        // and "S" 2.
        WtSet(t, WT_ROW_COLOR, i, e.Side[0] == 'B' ? (e.Side[1] == 'C' ? 4 : 1) : (e.Side[1] == 'S' ? 3 : 2), 0);
        bFound = true;
    }
    if (bFound) return;
    AGGREC a = r;
    int nRow = WtDo(t, WT_ROW_ADD, -1, &a);
    if (nRow >= 0) {
        // Needs the number of the row just added: the quote callback gets it as its key and finds
        // the row again by it.
        SubscribeAggRecQuote(t->hwnd, nSymbol, nRow);
        WtSet(t, WT_ROW_STATE, nRow, 0, 0);
        WtSet(t, WT_ROW_COLOR, nRow, nSideCode, 0);
    }
}

// The same into the page of the window and of the standalone Order Summary window.
void MergeAggRow(HWND hWnd, const AGGREC& r, int nSideCode, int nSymbol)
{
    for (tdWinTableRec* t : PageTables(hWnd, PORT_TABLE_ORDER_SUMMARY, sizeof(AGGREC), VT_ORDERSUMMARY))
        MergeAggRowInto(t, r, nSideCode, nSymbol);
}

// The columns of a new Order Summary row that both sources fill alike.
void FillAggTexts(AGGREC& r, int nSymbol)
{
    // r.Symbol must be set before this, since the option fields and the currency are derived from
    // it.
    if (QExt && nSymbol > 0) Put(r.FullName, QExt[nSymbol].szCompanyName, 39);
    FillAggRecOptionFields(&r, nSymbol);
    char szCurrency[8] = "";
    GetSymbolCurrency(r.Symbol, szCurrency, nSymbol);
    Put(r.cTradedCurrency, szCurrency);
}

void FinishAggRow(AGGREC& r, int nQty, double dCost, int nSymbol)
{
    // TradingPnL reads the quantity, the total cost, the current price and the first letter of the
    // side. So SetSide must have run before this, and the gain is computed last.
    r.Qty = nQty;
    r.APrice = dCost;
    r.dAvgPrice = AveragePrice(dCost, nQty);
    r.dCurrPrice = LastPrice(nSymbol);
    r.dTradingPnL = TradingPnL(r, Multiplier(nSymbol));
}

// Side texts and colour codes: 1 "B", 2 "S", 3 "SS", 4 "BC".
int SetSide(AGGREC& r, bool bBuy, bool bClosing, bool bSell)
{
    // A buy wins over the other flags, and bClosing matters for buys only. What is neither buy nor
    // sell becomes a short sale, "SS".
    if (bBuy) {
        Put(r.Side, bClosing ? "BC" : "B");
        return bClosing ? 4 : 1;
    }
    Put(r.Side, bSell ? "S" : "SS");
    return bSell ? 2 : 3;
}

// Compares the first 8 characters of the two order numbers only; orders that differ further on
// count as the same day.
bool IsEarlierDay(const tdTradeRec& t)
{
    // Without the trading date the report is today's, as its order record is.
    return t.szFirstOrderNo[0] && strncmp(t.szOrderNo, t.szFirstOrderNo, 8) != 0;
}

// The packed date-time of the table: years since 1970, month, day; time of day 0.
uint32_t PackedDate(int nYear, int nMonth, int nDay)
{
    // The year takes the bits from 26 up, the month bits 22 to 25 and the day bits 17 to 21. Six
    // bits are left for the year, so 1970 to 2033 fit. Example: year 2000, month 3, day 5 gives 30
    // * 2^26 + 3 * 2^22 + 5 * 2^17 = 2026504192. A later date gives a larger number.
    return (uint32_t)(nYear - 1970) << 26 | (uint32_t)nMonth << 22 | (uint32_t)nDay << 17;
}

uint32_t PackedToday()
{
    SYSTEMTIME st;
    GetLocalTime(&st);
    return PackedDate(st.wYear, st.wMonth, st.wDay);
}

// A day part's Date In: the symbol's trade date once its year is known (its month counts from
// 0), else today.
uint32_t DayPartDateIn(int nSymbol)
{
    if (IsSymbolIndex(nSymbol)) {
        const tdTradeTime& d = QBuf[nSymbol].t1;
        // tm_year holds the full year here, unlike the C library's struct tm. A year below 1970
        // would make the year part negative in PackedDate, so it falls through to today.
        if (d.tm_year >= 1970 && d.tm_mon >= 0 && d.tm_mon < 12 && d.tm_mday >= 1 && d.tm_mday <= 31)
            return PackedDate(d.tm_year, d.tm_mon + 1, d.tm_mday);
    }
    return PackedToday();
}

// The store order's average price by order number; 0 when it is not found.
double GetOrderAvgPrice(HWND, const char* pszOrderNo)
{
    int nId = pszOrderNo && *pszOrderNo ? g_Kdf.FindOrderId(pszOrderNo) : 0;
    if (nId <= 0) return 0;
    KDF_ORDER_REC o = {};
    int rc = g_Kdf.GetOrderRec(nId, &o);
    if (rc <= 0 || rc == KDF_ERR_FAIL) {
        LogStore(__LINE__, "KDF_ORDER_REC ERROR*** ", rc);
        return 0;
    }
    return o.adTrade272[0];
}

// The symbol's name is known: its extended record names it, or a description arrived.
bool SymbolNameKnown(int nSymbol)
{
    // The index is checked before anything is read with it; a true result therefore also tells the
    // caller that nSymbol is a valid index.
    if (!IsSymbolIndex(nSymbol)) return false;
    return (QExt && QExt[nSymbol].szCompanyName[0]) || (QBuf[nSymbol].cSymState & SYMS_DESCRIBED);
}

void FillDetailNames(DETAILREC& r, int nSymbol)
{
    // Doesn't check nSymbol itself: AddOrderDetailsRow calls this only after SymbolNameKnown has
    // accepted the index.
    if (QExt) Put(r.FullName, QExt[nSymbol].szCompanyName, 39);
    char szCurrency[8] = "";
    // One character longer than the field, as the row's symbol may fill its field without a
    // closing zero.
    char szSymbol[sizeof r.szSymbol + 1];
    Put(szSymbol, r.szSymbol, sizeof r.szSymbol);
    GetSymbolCurrency(szSymbol, szCurrency, nSymbol);
    Put(r.TradedCurrency, szCurrency);
}

bool StatusIsFill(const char* pszStatus)
{
    return !strcmp(pszStatus, "Part Fill") || !strcmp(pszStatus, "Filled");
}

// A live report's row to the batch monitor (with a batch number), and a fill's without a pending
// cancel to the Order Summary rows and, for the account of the command link's detail feed, to
// the feed's clients.
void SendDetailRowOn(HWND hPortfolio, DETAILREC& row, const tdTradeRec& t, bool bEarlier)
{
    // SendMessageA returns only after the window has handled the message, so passing the address
    // of the caller's row works. A posted message could arrive when the row is gone.
    if (row.BatchOrder > 0)
        for (HWND h : ViewsOfType(VT_BATCHMON)) SendMessageA(h, UM_BATCHDETAILROW, 0, reinterpret_cast<LPARAM>(&row));
    char szStatus[16];
    const bool bFill = GetTradeStatusText(&t, szStatus) != 0 && StatusIsFill(szStatus);
    // Past this point only fills go on; a row that reports another status has reached the batch
    // monitor at most.
    if (!bFill || (t.bAlgoFlags & TRADE_UPD_CANCEL_REQUESTED)) return;
    const WPARAM wEarlier = bEarlier ? 1 : 0;
    for (HWND h : ViewsOfType(VT_ORDERSUMMARY))
        if (h != hPortfolio) SendMessageA(h, UM_ADDAGGROW, wEarlier, reinterpret_cast<LPARAM>(&row));
    if (hPortfolio) SendMessageA(hPortfolio, UM_ADDAGGROW, wEarlier, reinterpret_cast<LPARAM>(&row));
    const char* pszFeed = DetailFeedAccount();
    if (pszFeed && *pszFeed && _stricmp(pszFeed, FieldText(row.Account).c_str()) == 0)
        SendDetailFeedLine(&row);
}

// The symbol's position totals in its quote record, which the quote pages show: the change of
// shares is added; cost, average price, value, gain and day change are summed again over the
// symbol's rows of the Portfolio window's Open Positions table. A total of 0 clears them and,
// with a P&L calculation preference, books the gain of the row that closed it (pClosed, read
// before the change).
void UpdateSymbolTotals(HWND hPortfolio, tdWinTableRec* t, int nSymbol, int nDeltaShares, const OPENREC* pClosed)
{
    if (!IsSymbolIndex(nSymbol)) return;
    tdQBufRec& q = QBuf[nSymbol];
    tdQuotePosition& p = q.position;
    // Shares are carried forward by the change, while the other totals are summed from the rows.
    // The table must therefore already hold the new state, and the change of one row must be
    // reported once only.
    p.nShares += nDeltaShares;
    char szSymbol[QBUF_SYMBOL_CHARS + 1];
    Put(szSymbol, q.szSymbol, sizeof q.szSymbol);
    if (p.nShares == 0) {
        // Clears the whole position part, so no old cost or gain stays on the quote pages after
        // the position is closed.
        memset(&p, 0, sizeof p);
        if (pClosed && PortRowOptions().nPnlCalc != 0)
            BookClosedPositionGain(hPortfolio, pClosed->PandLoss, pClosed->OverNight, pClosed->Change);
    } else {
        double dCost = 0, dValue = 0, dGain = 0, dChange = 0, dMult = 1;
        for (int i = 0, n = WtGet(t, WT_ROW_COUNT, 0, nullptr); i < n; ++i) {
            OPENREC e;
            if (WtDo(t, WT_ROW_READAT, i, &e) < 0 || e.iSymbIdx != nSymbol) continue;
            // A multiplier of 0 counts as 1, which also keeps the division for the entry price
            // below from dividing by zero.
            dMult = e.PMultiplier ? e.PMultiplier : 1.0;
            // Example with multiplier 1: rows of 100 shares at 10 and 50 at 13 sum to 1650; over
            // 150 shares the entry price becomes 11.
            dCost += RoundPriceToFormat(e.fCostPrice, (int)q.uiFormat) * e.Position * dMult;
            dValue += e.MValue;
            dGain += e.PandLoss;
            dChange += e.Change;
        }
        p.fCost = (float)dCost;
        p.fValue = (float)dValue;
        p.fGain = (float)dGain;
        p.fDayChange = (float)dChange;
        p.fEntryPrice = (float)(dCost / (p.nShares * dMult));
    }
    NotifyQuoteSubscribers(szSymbol, 0);
}

// The quote callback of an Open Positions row (keys: its physical row and symbol index).
int __cdecl OnOpenRowQuote(intptr_t nTable, int nRow, int nSymbol, int)
{
    // The table's window handle travels as the callback's integer key. BuildOpenPosRec must
    // unsubscribe with the same function, window, row and symbol that it subscribed with.
    ComputeOpenPosRow(reinterpret_cast<HWND>(nTable), 0, nRow, nSymbol);
    return 0;
}

void OnTrade(const char*, const void* pRecord, int nValue)
{
    // The event's value is handed on as the detail kind, so one handler serves both live trades
    // and reloaded executions.
    BuildOrderDetailRow(FindPortfolioWindow(), nValue, 0, static_cast<const tdBigTradeRec*>(pRecord));
}

void OnLoginTrade(const char*, const void* pRecord, int)
{
    const tdBigTradeRec* p = static_cast<const tdBigTradeRec*>(pRecord);
    // In a reload the summary rows are rebuilt from the account's trades. A live execution of the
    // login account is the trade report itself: its record, the fill alert, the own order in the
    // Level II book.
    if (g_bAccountReloading) UpdatePositionRows(FindPortfolioWindow(), 0, p);
    else if (p) UpdatePortfolioFromTrade(nullptr, static_cast<int8_t>(p->Trade.bStatus) + 100, 0, 0, 0, nullptr, p, nullptr);
    // Runs after the rows are updated, in both branches, and passes the record on even when it is
    // null.
    OnPortfolioOrderEvent(OE_PORTFOLIO_LOGIN_TRADE, p);
}

void OnPosition(const char*, const void* pRecord, int)
{
    // Sent rather than posted, so the record need only live until the call returns. Without a
    // Portfolio window the record is dropped.
    if (HWND h = FindPortfolioWindow())
        SendMessageA(h, UM_POSITIONRECORD, 0, reinterpret_cast<LPARAM>(pRecord));
}

// Carries the wanted control id into EnumChildWindows and the window found back out.
struct FindChild {
    int nId;
    HWND hFound;
};
BOOL CALLBACK FindChildProc(HWND h, LPARAM l)
{
    FindChild* p = reinterpret_cast<FindChild*>(l);
    // TRUE continues the enumeration; FALSE, after a match, ends it, so the first window with the
    // id is taken.
    if (GetDlgCtrlID(h) != p->nId) return TRUE;
    p->hFound = h;
    return FALSE;
}

} // namespace

int FillAggRecOptionFields(AGGREC* pRow, int nSymbol)
{
    // 0 is returned only for a null row or a negative index. The other exits return 1, also when
    // nothing was filled in.
    if (!pRow || nSymbol < 0) return 0;
    if (!IsSymbolIndex(nSymbol)) return 1;
    AGGREC& r = *pRow;
    char szSymbol[sizeof r.Symbol + 1];
    Put(szSymbol, r.Symbol, sizeof r.Symbol);
    const size_t nLen = strlen(szSymbol);
    // Either the product type or a closing '#' after at least one other character marks an option.
    // A symbol starting with '~' that is no option goes on too, but can get only its underlyer.
    const bool bOption = (QExt && QExt[nSymbol].eProductType == PRODUCTTYPE_OPTION) ||
                         (nLen >= 2 && szSymbol[nLen - 1] == '#');
    if (!bOption && szSymbol[0] != '~') return 1;
    ConfirmOptionFacts f;
    if (!ReadConfirmOptionFacts(nSymbol, &f)) return 1;
    if (bOption) {
        r.fStrike = (float)f.dStrike;
        Put(r.szPutCall, f.cPutCall == 'C' ? " Call" : " Put");
        // An expiration or underlyer already in the row is kept, so the function can run again on
        // each quote without overwriting them.
        if (r.szExpiration == 0 && f.nExpiration > 0) r.szExpiration = f.nExpiration;
    }
    if (!r.szUnderlyer[0] && f.szRoot[0]) Put(r.szUnderlyer, f.szRoot);
    return 1;
}

void SubscribeAggRecQuote(HWND hTable, int nSymbol, int nRow)
{
    if (!hTable || !IsSymbolIndex(nSymbol) || nRow < 0) return;
    char szSymbol[QBUF_SYMBOL_CHARS + 1];
    Put(szSymbol, QBuf[nSymbol].szSymbol, sizeof QBuf[nSymbol].szSymbol);
    SubscribeQuote(szSymbol, 0, UpdateAggRecPrice, reinterpret_cast<intptr_t>(hTable), 0, nRow, nSymbol);
    // Called once directly, so the row gets its price now and needn't wait for the next quote.
    UpdateAggRecPrice(reinterpret_cast<intptr_t>(hTable), 0, nRow, nSymbol);
}

int __cdecl UpdateAggRecPrice(intptr_t hTable, int, int nRow, int nSymbol)
{
    // The table is looked up again from its window on each quote, and its row layout is checked
    // before the row is read.
    tdWinTableRec* t = WtFromWindow(reinterpret_cast<HWND>(hTable));
    if (!HasRowLayout(t, sizeof(AGGREC)) || !IsSymbolIndex(nSymbol) || nRow < 0) return 0;
    AGGREC r;
    if (WtDo(t, WT_ROW_READ, nRow, &r) < 0) return 0;
    char szSymbol[QBUF_SYMBOL_CHARS + 1];
    Put(szSymbol, QBuf[nSymbol].szSymbol, sizeof QBuf[nSymbol].szSymbol);
    // A row that went, or whose slot another symbol's row took, is left alone.
    if (FieldText(r.Symbol) != szSymbol) return 0;
    const AGGREC before = r;
    if (!r.FullName[0] && QExt) Put(r.FullName, QExt[nSymbol].szCompanyName, 39);
    if (!r.cTradedCurrency[0]) {
        char szCurrency[8] = "";
        GetSymbolCurrency(szSymbol, szCurrency, nSymbol);
        Put(r.cTradedCurrency, szCurrency);
    }
    FillAggRecOptionFields(&r, nSymbol);
    const double dPrice = LastPrice(nSymbol);
    // The gain is computed again only when the price moved; a change of quantity or cost is
    // handled where the execution is merged.
    if (dPrice != r.dCurrPrice) {
        r.dCurrPrice = dPrice;
        r.dTradingPnL = TradingPnL(r, Multiplier(nSymbol));
    }
    // The row is written back only if something in it changed, which spares the table a write for
    // quotes that don't affect it.
    if (memcmp(&before, &r, sizeof r) != 0) WtDo(t, WT_ROW_WRITE, nRow, &r);
    return 0;
}

tdPortRowOptions& PortRowOptions()
{
    // One set of options for the whole process. The reference is writable, so a change takes
    // effect with the next row built; rows already merged are not split again.
    static tdPortRowOptions s_options;
    return s_options;
}

HWND FindPageTable(HWND hWnd, int nCtrlId)
{
    if (!hWnd) return nullptr;
    // GetDlgItem sees direct children only. When the table lies deeper, inside a page window for
    // example, the enumeration below searches all descendants.
    if (HWND h = GetDlgItem(hWnd, nCtrlId)) return h;
    FindChild f{nCtrlId, nullptr};
    EnumChildWindows(hWnd, FindChildProc, reinterpret_cast<LPARAM>(&f));
    return f.hFound;
}

// Points at the shared static row, which the next trade overwrites. A caller that needs it longer
// must copy it.
const DETAILREC* LastDetailRow() { return &s_lastDetailRow; }

namespace {
const char kDetailFilterProp[] = "KdOrdDetFilter";
} // namespace

int OrderDetailsFilter(HWND hWnd)
{
    // The filter number itself is stored in the property's handle value, so there is nothing to
    // free. A window without the property reads as 0.
    return hWnd ? (int)(INT_PTR)GetPropA(hWnd, kDetailFilterProp) : DETAIL_FILTER_ALL;
}

void SetOrderDetailsFilter(HWND hWnd, int nFilter)
{
    if (!hWnd) return;
    if (nFilter == DETAIL_FILTER_ALL) RemovePropA(hWnd, kDetailFilterProp);
    else SetPropA(hWnd, kDetailFilterProp, (HANDLE)(INT_PTR)nFilter);
}

bool AddOrderDetailsRow(HWND hWnd, const DETAILREC* pRow)
{
    tdWinTableRec* t = pRow ? PageTable(hWnd, PORT_TABLE_ORDER_DETAILS, sizeof(DETAILREC)) : nullptr;
    if (!t) return false;
    // True means the window was handled, not that a row was added: a row held back by the filter,
    // or refused by the table, gives true as well. False means no table, no row or no usable
    // symbol.
    if (!DetailRowPassesFilter(pRow, OrderDetailsFilter(hWnd))) return true;
    const int nSymbol = SymbolIndex(pRow->szSymbol);
    if (nSymbol <= 0) return false;
    DETAILREC r = *pRow;
    const bool bNamed = SymbolNameKnown(nSymbol);
    if (bNamed) FillDetailNames(r, nSymbol);
    // An empty table takes another insert position than a filled one. If the insert fails, the row
    // is still tried with a plain add.
    int nRow = WtDo(t, WT_ROW_INSERT, WtGet(t, WT_ROW_COUNT, 0, nullptr) > 0 ? -3 : -1, &r);
    if (nRow < 0) nRow = WtDo(t, WT_ROW_ADD, -1, &r);
    if (nRow < 0) return true;
    WtSet(t, WT_ROW_STATE, nRow, 0, 0);
    // A quote subscription is needed only while the name is unknown; FillRowNameOnce is to
    // complete the row later.
    if (!bNamed) SubscribeOrderDetailsQuote(t->hwnd, nSymbol, nRow);
    return true;
}

void SubscribeOrderDetailsQuote(HWND hTable, int nSymbol, int nRow)
{
    if (!hTable || !IsSymbolIndex(nSymbol)) return;
    char szSymbol[QBUF_SYMBOL_CHARS + 1];
    Put(szSymbol, QBuf[nSymbol].szSymbol, sizeof QBuf[nSymbol].szSymbol);
    SubscribeQuote(szSymbol, 0, FillRowNameOnce, reinterpret_cast<intptr_t>(hTable), 0, nRow, nSymbol);
    FillRowNameOnce(reinterpret_cast<intptr_t>(hTable), 0, nRow, nSymbol);
}

void AddDetailRowToWindows(const DETAILREC* pRow)
{
    // Each window applies its own filter in AddOrderDetailsRow, so the same row may show in one
    // and not in another.
    for (HWND h : ViewsOfType(VT_ORDERDETAILS)) AddOrderDetailsRow(h, pRow);
}

void BuildOrderDetailRow(HWND hWnd, int nKind, int bNoInsert, const tdBigTradeRec* pTrade)
{
    if (!pTrade) return;
    DETAILREC row;
    const int nResult = BuildDetailRowFromTrade(pTrade, &row, 0);
    char szOrderNo[20];
    Put(szOrderNo, row.OrderNoLong);
    const int nId = szOrderNo[0] ? g_Kdf.FindOrderId(szOrderNo) : 0;
    // The pair label needs both the store order and its record; if either is missing the type text
    // from the trade stays.
    if (nId > 0) {
        KDF_ORDER_REC o = {};
        int rc = g_Kdf.GetOrderRec(nId, &o);
        if (rc <= 0 || rc == KDF_ERR_FAIL) LogStore(__LINE__, "KDF_ORDER_REC ERROR*** ", rc);
        else if (IsPairsOrder(szOrderNo)) Put(row.szType, "Pair");
    }
    s_lastDetailRow = row;
    // The row has been kept for LastDetailRow by now, but a monitor row or a failed build goes no
    // further: no table, message or overnight entry.
    if (nKind == DETAIL_KIND_MONITOR || nResult < 0) return;

    const tdTradeRec& t = pTrade->Trade;
    const bool bEarlier = IsEarlierDay(t);
    // bNoInsert leaves out the tables and the messages only; the overnight list below is still
    // updated.
    if (!bNoInsert) {
        AddDetailRowToWindows(&row);
        HWND hPortfolio = PortfolioOf(hWnd);
        BeginPortfolioReportRows(hPortfolio);
        AddOrderDetailsRow(hPortfolio, &row);
        // During a reload nothing is sent on, since OnLoginTrade rebuilds the summary rows from
        // the trades; sending here too would count fills twice.
        if (!g_bAccountReloading) SendDetailRowOn(hPortfolio, row, t, bEarlier);
    }
    // An earlier day's order: its symbol joins the account's overnight list.
    if (bEarlier && TradeReportSettings().bOvernightPositions) AddOvernightSymbol(FieldText(row.szSymbol).c_str());
}

// The Order Summary row of a trade record; false when the options or the record give none.
static bool AggRecFromTrade(const tdBigTradeRec* pTrade, AGGREC& r, int& nSide, int& nSymbol)
{
    if (!pTrade) return false;
    const tdTradeRec& t = pTrade->Trade;
    const tdPortRowOptions& o = PortRowOptions();
    const bool bEarlier = IsEarlierDay(t);
    if (bEarlier && o.bIntradayOnly) return false;
    if (t.szSymbol[0] == '~' && o.bHideParents) return false;
    // Three cases. With nShares 100 and nExecutedShares 500, an earlier day's record counts 500,
    // today's counts 100 when bStatus is 2, and 500 otherwise. A result of 0 gives no row.
    const int nQty = (int)(bEarlier ? t.nExecutedShares : (t.bStatus == 2 ? t.nShares : t.nExecutedShares));
    if (nQty == 0) return false;
    // r is cleared only after the first checks, so the caller may use r, nSide and nSymbol only
    // when the function returns true.
    memset(&r, 0, sizeof r);
    Put(r.Symbol, t.szSymbol, sizeof t.szSymbol);
    nSymbol = SymbolIndex(r.Symbol);
    if (nSymbol <= 0) return false;
    Put(r.Account, t.szAccount, sizeof t.szAccount);
    Put(r.LastTime, t.szTimeText, 11);
    Put(r.Pref, t.szSubRoute, sizeof t.szSubRoute);
    Put(r.LoginID, t.szUser, sizeof t.szUser);
    Put(r.route, t.szExecMarket, sizeof t.szExecMarket);
    FillAggTexts(r, nSymbol);
    nSide = SetSide(r, t.bAction == ACTION_BUY, (t.bAccountFlags & TRADE_ACCT_CLOSES) != 0, t.bAction == ACTION_SELL);
    FinishAggRow(r, nQty, nQty * t.dAvgPrice, nSymbol);
    return true;
}

void UpdatePositionRows(HWND hWnd, int, const tdBigTradeRec* pTrade)
{
    HWND hPortfolio = PortfolioOf(hWnd);
    AGGREC r;
    int nSide = 0, nSymbol = 0;
    // Goes to the Portfolio window's table and the standalone summary windows, whereas
    // UpdatePositionRowsOfTable fills just the one table it is given.
    if (hPortfolio && AggRecFromTrade(pTrade, r, nSide, nSymbol)) MergeAggRow(hPortfolio, r, nSide, nSymbol);
}

void UpdatePositionRowsOfTable(tdWinTableRec* t, const tdBigTradeRec* pTrade)
{
    AGGREC r;
    int nSide = 0, nSymbol = 0;
    if (t && AggRecFromTrade(pTrade, r, nSide, nSymbol)) MergeAggRowInto(t, r, nSide, nSymbol);
}

// The Order Summary row of an Order Details row (an execution without its own price takes the
// order's average price); false when the options or the row give none.
static bool AggRecFromDetail(HWND hWnd, int bEarlierDay, const DETAILREC* pRow, AGGREC& r, int& nSide, int& nSymbol)
{
    if (!pRow) return false;
    const tdPortRowOptions& o = PortRowOptions();
    if (bEarlierDay && o.bIntradayOnly) return false;
    if (pRow->szSymbol[0] == '~' && o.bHideParents) return false;
    // An earlier day's order counts with its whole share number, today's with the shares of this
    // execution alone.
    const int nQty = bEarlierDay ? pRow->Shares : pRow->LastShares;
    if (nQty == 0) return false;
    memset(&r, 0, sizeof r);
    Put(r.Symbol, pRow->szSymbol, sizeof pRow->szSymbol);
    nSymbol = SymbolIndex(r.Symbol);
    if (nSymbol <= 0) return false;
    Put(r.Account, pRow->Account, sizeof pRow->Account);
    Put(r.LastTime, pRow->LastTime, sizeof pRow->LastTime);
    Put(r.Pref, pRow->Pref, sizeof pRow->Pref);
    Put(r.LoginID, pRow->User, sizeof pRow->User);
    Put(r.route, pRow->szMMID, sizeof pRow->szMMID);
    FillAggTexts(r, nSymbol);
    const char* a = pRow->szAction;
    // Decided by letters: 'B' first is a buy, 'E' second is a sell as in "SELL", and the rest,
    // such as "SHORT", is a short sale. "BUY" with ClosingTrade "C" becomes "BC", colour 4.
    nSide = SetSide(r, a[0] == 'B', pRow->ClosingTrade[0] == 'C', a[0] && a[1] == 'E');
    char szPrice[sizeof pRow->szExePrice + 1];
    Put(szPrice, pRow->szExePrice, sizeof pRow->szExePrice);
    double dCost = atof(szPrice) * nQty;
    // atof gives 0 for an empty or non-numeric price, and that sends the lookup to the order
    // store. With an average price of 20 and 50 shares the cost becomes 1000; if the order isn't
    // found it stays 0.
    if (dCost == 0) {
        char szOrderNo[20];
        Put(szOrderNo, pRow->OrderNoLong);
        dCost = GetOrderAvgPrice(hWnd, szOrderNo) * nQty;
    }
    FinishAggRow(r, nQty, dCost, nSymbol);
    return true;
}

void BuildAggRec(HWND hWnd, int bEarlierDay, const DETAILREC* pRow)
{
    if (!FindPortfolioWindow() || !hWnd) return;
    AGGREC r;
    int nSide = 0, nSymbol = 0;
    if (AggRecFromDetail(hWnd, bEarlierDay, pRow, r, nSide, nSymbol)) MergeAggRow(hWnd, r, nSide, nSymbol);
}

void BuildAggRecOfTable(tdWinTableRec* t, HWND hWnd, int bEarlierDay, const DETAILREC* pRow)
{
    AGGREC r;
    int nSide = 0, nSymbol = 0;
    if (t && AggRecFromDetail(hWnd, bEarlierDay, pRow, r, nSide, nSymbol)) MergeAggRowInto(t, r, nSide, nSymbol);
}

namespace {

// The symbols of an Open Positions table in its display order, each once (a symbol's day and
// overnight parts are two rows of one position); a record's first 31 characters are its symbol.
std::vector<std::string> OpenPositionSymbols(tdWinTableRec* t)
{
    std::vector<std::string> v;
    for (int i = 0, n = WtGet(t, WT_ROW_COUNT, 0, nullptr); i < n; ++i) {
        OPENREC e;
        if (WtDo(t, WT_ROW_READAT, i, &e) < 0) continue;
        std::string sym = FieldText(e.Symbol);
        // The first appearance decides the place, so a symbol's second row doesn't change the
        // order.
        if (!sym.empty() && std::find(v.begin(), v.end(), sym) == v.end()) v.push_back(sym);
    }
    return v;
}

bool TableHoldsSymbol(tdWinTableRec* t, const std::string& symbol)
{
    for (int i = 0, n = WtGet(t, WT_ROW_COUNT, 0, nullptr); i < n; ++i) {
        OPENREC e;
        if (WtDo(t, WT_ROW_READAT, i, &e) >= 0 && FieldText(e.Symbol) == symbol) return true;
    }
    return false;
}

} // namespace

void ComputeOpenPosRow(HWND hTable, int, int nRow, int nSymbol)
{
    UpdateOpenPositionRow(reinterpret_cast<intptr_t>(hTable), 0, nRow, nSymbol);
}

void BuildOpenPosRec(HWND hWnd, int, const OPENREC* pRow)
{
    HWND hPortfolio = PortfolioOf(hWnd);
    if (!hPortfolio || !pRow) return;
    const std::string symbol = FieldText(pRow->Symbol);
    const int nSymbol = SymbolIndex(symbol.c_str());
    if (nSymbol <= 0) return;
    std::vector<tdWinTableRec*> tables =
        PageTables(hPortfolio, PORT_TABLE_OPEN_POSITIONS, sizeof(OPENREC), VT_OPENPOS);
    // The symbol's totals follow the Portfolio window's own table.
    tdWinTableRec* pOwn = PageTable(hPortfolio, PORT_TABLE_OPEN_POSITIONS, sizeof(OPENREC));
    // Must be read before the loop changes the table; the comparison at the end tells from it
    // whether the symbol was opened or closed.
    const bool bHeld = pOwn && TableHoldsSymbol(pOwn, symbol);
    for (tdWinTableRec* t : tables) {
        bool bFound = false;
        // Walks from the last position to the first, because deleting a row moves the ones after
        // it and a forward walk would skip some.
        for (int nPos = WtGet(t, WT_ROW_COUNT, 0, nullptr) - 1; nPos >= 0; --nPos) {
            OPENREC e;
            const int i = WtDo(t, WT_ROW_READAT, nPos, &e);
            if (i < 0 || FieldText(e.Symbol) != symbol) continue;
            // Symbol, account type and day/overnight part together identify a row, so the day part
            // can change while the overnight part stays.
            if (e.l1 != pRow->l1 || e.OverNight != pRow->OverNight) continue;
            bFound = true;
            // Signed change of shares: from 100 to 250 it is 150, from 100 to 0 it is -100.
            const int nDelta = pRow->Position - e.Position;
            if (pRow->Position == 0) {
                // Unsubscribed before the delete, while row number i still belongs to this symbol;
                // a later row may take over that number.
                UnsubscribeQuote(symbol.c_str(), 0, OnOpenRowQuote, reinterpret_cast<intptr_t>(t->hwnd), i, nSymbol, 0);
                WtDo(t, WT_ROW_DELETE, i, nullptr);
                // e still holds the row as it was before the delete, which is how the gain of the
                // closed position can be booked.
                if (t == pOwn) UpdateSymbolTotals(hPortfolio, t, nSymbol, nDelta, &e);
                continue;
            }
            // Only the values that a position record brings are replaced; the rest of the row, its
            // entry date among them, is kept.
            e.fCostPrice = pRow->fCostPrice;
            e.Position = pRow->Position;
            e.DayShares = pRow->DayShares;
            e.DayEntryPrice = pRow->DayEntryPrice;
            memcpy(e.strUnderlying, pRow->strUnderlying, sizeof e.strUnderlying);
            WtDo(t, WT_ROW_WRITE, i, &e);
            // The order matters: the row is written, then computed in the table, and only then are
            // the symbol totals summed from it.
            ComputeOpenPosRow(t->hwnd, 0, i, nSymbol);
            if (t == pOwn) UpdateSymbolTotals(hPortfolio, t, nSymbol, nDelta, &e);
        }
        if (bFound || pRow->Position == 0) continue;
        OPENREC r = *pRow;
        const bool bShort = r.Position < 0;
        const char* pszType = r.l1 == 0 ? (bShort ? "Shrt" : "Marg") : r.l1 == 1 ? (bShort ? "shrt" : "Cash") : "Err";
        const char* pszPart = r.OverNight == 2 ? "-CB" : r.OverNight == 1 ? "-OV" : "-DY";
        // Example: account type 0 with a long day part gives "Marg-DY", a short overnight part
        // "Shrt-OV"; type 1 long and combined gives "Cash-CB".
        snprintf(r.AccType, sizeof r.AccType, "%s%s", pszType, pszPart);
        r.Contract = -1;
        r.iSymbIdx = nSymbol;
        // Only a day part gets its date here; the other parts keep the date the caller passed.
        if (r.OverNight == 0) r.DateIn = DayPartDateIn(nSymbol);
        if (QExt) Put(r.FullName, QExt[nSymbol].szCompanyName, 39);
        char szCurrency[8] = "";
        GetSymbolCurrency(r.Symbol, szCurrency, nSymbol);
        Put(r.cTradedCurrency, szCurrency);
        int nRow = WtDo(t, WT_ROW_ADD, -1, &r);
        if (nRow < 0) continue;
        WtSet(t, WT_ROW_STATE, nRow, 0, 0);
        SubscribeQuote(symbol.c_str(), 0, OnOpenRowQuote, reinterpret_cast<intptr_t>(t->hwnd), nRow, nSymbol, 0);
        ComputeOpenPosRow(t->hwnd, 0, nRow, nSymbol);
        // For a new row the whole position is the change, and no closed row is passed.
        if (t == pOwn) UpdateSymbolTotals(hPortfolio, t, nSymbol, r.Position, nullptr);
    }
    // The quote pages' open positions follow the Portfolio window's rows of the symbol: opened
    // with its first row, closed with its last.
    if (!pOwn) return;
    // If the day row goes while the overnight row stays, the symbol is held before and after, and
    // no message is sent.
    const bool bHolds = TableHoldsSymbol(pOwn, symbol);
    if (bHolds && !bHeld) BroadcastPositionToQuotePages(1068, symbol.c_str());
    else if (!bHolds && bHeld) BroadcastPositionToQuotePages(1069, symbol.c_str());
}

int PortfolioOpenPositionCount()
{
    tdWinTableRec* t = PageTable(FindPortfolioWindow(), PORT_TABLE_OPEN_POSITIONS, sizeof(OPENREC));
    // -1 means there is no usable table, which a caller can tell from 0 open positions.
    return t ? static_cast<int>(OpenPositionSymbols(t).size()) : -1;
}

bool PortfolioOpenPositionSymbol(int nIndex, char* pszSymbol32)
{
    tdWinTableRec* t = PageTable(FindPortfolioWindow(), PORT_TABLE_OPEN_POSITIONS, sizeof(OPENREC));
    if (!t || !pszSymbol32 || nIndex < 0) return false;
    const std::vector<std::string> v = OpenPositionSymbols(t);
    if (nIndex >= static_cast<int>(v.size())) return false;
    const std::string& sym = v[static_cast<size_t>(nIndex)];
    // The caller's buffer must hold 32 characters: up to 31 of the symbol and the closing zero.
    // The index follows the display order, so sorting the table between calls can change which
    // symbol it names.
    const size_t n = sym.size() < 31 ? sym.size() : 31;
    memcpy(pszSymbol32, sym.data(), n);
    pszSymbol32[n] = 0;
    return true;
}

bool BuildClosingOrderForm(tdOrderFormRec* pForm, HWND hPortfolio)
{
    tdWinTableRec* t = pForm ? PageTable(PortfolioOf(hPortfolio), PORT_TABLE_OPEN_POSITIONS, sizeof(OPENREC)) : nullptr;
    if (!t) return false;
    tdWtCellPos cell;
    const int nRow = WtGetFirstSelected(t, &cell);
    OPENREC r;
    // The form is left untouched when no row is selected or the row can't be read; the same holds
    // for an unknown symbol below.
    if (nRow < 0 || WtDo(t, WT_ROW_READ, nRow, &r) < 0) return false;
    const int nSymbol = SymbolIndex(r.Symbol);
    if (nSymbol <= 0) return false;
    tdOrderFormRec& f = *pForm;
    // The share number on the form is positive and the action carries the direction: a position of
    // -300 becomes a buy of 300, one of 300 a sell of 300.
    f.nShares = r.Position < 0 ? -r.Position : r.Position;
    f.bAccountType = strncmp(r.AccType, "Cash", 4) == 0 ? 1 : 0;
    f.bAction = r.Position < 0 ? ACTION_BUY : ACTION_SELL;
    f.bOrderType = 1;   // a market order closes the position
    f.bTimeInForce = TIF_DAY;
    f.bExtended = 0;
    f.fPrice = 0;
    f.anTailInt[0] = f.anTailInt[1] = 0;
    const tdQBufRec& q = QBuf[nSymbol];
    char szSymbol[sizeof f.szSymbol];
    Put(szSymbol, q.szSymbol, sizeof q.szSymbol);
    TrimRight(TrimLeft(szSymbol));
    Put(f.szSymbol, szSymbol);
    f.bFeedType = (uint8_t)q.cExchange;
    f.bMarket = (uint8_t)q.ListingEx;
    // A missing login text is replaced by an empty one; user and account come from the login, not
    // from the row.
    const char* pszUser = GetLoginUser();
    const char* pszAccount = GetLoginAccount();
    Put(f.szUser, pszUser ? pszUser : "", 15);
    Put(f.szAccount, pszAccount ? pszAccount : "", 15);
    return true;
}

void UpdateOpenPosition(HWND hWnd, int, const tdDbPositionRec* pRec)
{
    if (!pRec) return;
    OPENREC r;
    memset(&r, 0, sizeof r);
    r.PMultiplier = pRec->bProductKind == 3 ? 0.01f : 1.0f;
    Put(r.Symbol, pRec->szSymbol, sizeof pRec->szSymbol);
    Put(r.Account, pRec->szAccount, sizeof pRec->szAccount);
    r.l1 = pRec->wAccountType;
    const int nSign = pRec->nSide == 1 ? 1 : -1;
    // One combined row: 100 day shares at 10 and 50 overnight at 13 cost 1650, so the row shows
    // 150 shares at 11. For side 1 the position is 150, otherwise -150.
    if (PortRowOptions().bCombineDayOv) {
        const int nTotal = pRec->nDayShares + pRec->nOvernightShares;
        const double dCost = pRec->nDayShares * pRec->dDayPrice + pRec->nOvernightShares * pRec->dOvernightPrice;
        // The divisor 1 avoids a division by zero. The position is then 0, which makes
        // BuildOpenPosRec remove the row.
        r.fCostPrice = (float)(dCost / (nTotal ? nTotal : 1));
        r.Position = nSign * nTotal;
        r.OverNight = 2;
        r.DayShares = nSign * pRec->nDayShares;
        r.DayEntryPrice = (float)pRec->dDayPrice;
        BuildOpenPosRec(hWnd, 0, &r);
        return;
    }
    r.fCostPrice = (float)pRec->dDayPrice;
    // Each part is sent even when it has no shares, since a position of 0 is what removes an old
    // row of that part.
    r.Position = nSign * pRec->nDayShares;
    r.OverNight = 0;
    BuildOpenPosRec(hWnd, 0, &r);
    r.fCostPrice = (float)pRec->dOvernightPrice;
    r.Position = nSign * pRec->nOvernightShares;
    r.OverNight = 1;
    BuildOpenPosRec(hWnd, 0, &r);
}

void RefreshPendingRows(HWND, int)
{
    tdWinTableRec* t = PageTable(FindPortfolioWindow(), PORT_TABLE_PENDING, sizeof(PENDINGREC1));
    if (!t) return;
    for (int i = 0, n = WtGet(t, WT_ROW_COUNT, 0, nullptr); i < n; ++i) {
        PENDINGREC1 r;
        // Rows that can't be read or have no symbol text are passed over; both parameters of the
        // function are ignored.
        if (WtDo(t, WT_ROW_READAT, i, &r) < 0 || !r.Common.pszSymbol) continue;
        int nSymbol = LookupSymbolIndex(r.Common.pszSymbol, 0);
        if (nSymbol > 0) PostOwnOrderToBook(nSymbol, &r);
    }
}

namespace {
// The least row of a leg (until the order pages' row builders land): what the pages key on.
} // namespace

namespace {
HWND s_hLoadingPopup = nullptr;
HDC s_hLoadingDC = nullptr;
} // namespace

void SetLoadingPopup(HWND hPopup, HDC hDC)
{
    // Hands the popup and its device context over: CloseLoadingPopup releases the one and destroys
    // the other.
    s_hLoadingPopup = hPopup;
    s_hLoadingDC = hDC;
}

void CloseLoadingPopup()
{
    if (s_hLoadingPopup && s_hLoadingDC) {
        // The device context goes first, while its window still exists. Clearing both handles
        // afterwards keeps a second call from releasing them again.
        ReleaseDC(s_hLoadingPopup, s_hLoadingDC);
        if (IsWindow(s_hLoadingPopup)) DestroyWindow(s_hLoadingPopup);
        s_hLoadingPopup = nullptr;
        s_hLoadingDC = nullptr;
    }
    const char* pszAccount = GetLoginAccount();
    // The refresh runs on each call, with or without a popup, but needs a login account.
    if (pszAccount && *pszAccount) ReloadAccountWindow(pszAccount, 0);
    if (!ViewsOfType(VT_ORDERDETAILS).empty()) RefreshCurrentAccount();
    RefreshPendingRows(nullptr, 0);
}

void InstallPortfolioOrderHandlers()
{
    // The status line's last order pane shows the order's pending row texts.
    SetLastOrderRowBuilder(BuildLastOrderRowTexts);
    // OnTrade is registered for two events and tells them apart only by the value that comes with
    // the event.
    SetOrderEventHandler(OE_PORTFOLIO_TRADE, OnTrade);
    SetOrderEventHandler(OE_PORTFOLIO_RELOAD_EXEC, OnTrade);
    SetOrderEventHandler(OE_PORTFOLIO_LOGIN_TRADE, OnLoginTrade);
    SetOrderEventHandler(OE_PORTFOLIO_POSITION, OnPosition);
    // The login account's tag records (810) name the Orders tables' tag columns.
    SetOrderEventHandler(OE_BATCH_ACCOUNTS, [](const char*, const void*, int) { RefreshOrderTagColumns(); });
    InstallPositionPageHandlers();
}
